// The real plug-in loaded like the host loads it: versions, registrations,
// information maps, types and the exported symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "mirthost/Commands.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "mirtapi/plugin2/Services.h"
#include "validator/RegelStatus.h"
#include "validator/dispatch/Anzahlen.h"

namespace {

namespace iface = mirt::plugin2::iface;

const std::map<std::string, std::string> kInformation = {{"Datenart", "Q35"},
                                                         {"Label-Information", "8.0"},
                                                         {"Veranlagungszeitraum", "2022"},
                                                         {"ZOK Runtime-Version", "48_0"}};

TEST(EntryPointsTest, VersionsRegistrationsAndInformationMaps) {
    mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    const mirthost::PluginHost& host = plugin.host();
    EXPECT_TRUE(plugin.initialized());
    EXPECT_EQ(host.productVersion, "39, 2, 6, 0");
    EXPECT_EQ(host.fileVersion, "2023, 39, 2, 6");
    EXPECT_EQ(host.interfaceVersion, "39.2.0.0");

    struct Expected {
        int type;
        const char* getter;
    };
    const Expected expected[] = {
        {iface::kServiceSelectList, "mirt_plugin_get_selectlistservice_ubar"},
        {iface::kServiceProcessingInformation, "mirt_plugin_get_processinginformation_service_ubar"},
        {iface::kServiceSchemaResolution, "mirt_plugin_get_schema_resolver_service_ubar"},
        {iface::kServiceDataProcessing, "mirt_plugin_get_dataprocessing_service_ubar"},
    };
    ASSERT_EQ(host.registrations.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const mirthost::Registration& r = host.registrations[i];
        SCOPED_TRACE(r.getterName);
        EXPECT_EQ(r.type, expected[i].type);
        EXPECT_EQ(r.getterName, expected[i].getter);
        EXPECT_EQ(r.pluginName, "UBAR_2022");
        EXPECT_NE(plugin.library().symbol(r.getterName), nullptr) << "the registered getter resolves";
        std::map<std::string, std::string> information = kInformation;
        if (r.type == iface::kServiceDataProcessing) information["Druckvorlage-Information"] = "2022_q35.xml*8.0";
        EXPECT_EQ(r.information, information);
    }
}

TEST(EntryPointsTest, TypesAreAppended) {
    mirthost::PluginLibrary library(PLUGIN_PATH);
    auto getTypes = library.function<iface::PluginGetTypesFunc>("mirt_plugin_get_types");
    std::list<int> types{5};
    getTypes(types);
    EXPECT_EQ(types, (std::list<int>{5, 2}));
}

TEST(EntryPointsTest, NullHostRegistersNothing) {
    mirthost::PluginLibrary library(PLUGIN_PATH);
    auto initialize = library.function<iface::PluginInitializeFunc>("mirt_plugin2_initialize");
    EXPECT_FALSE(initialize(nullptr));
}

TEST(EntryPointsTest, TheDataProcessingServiceOwnsItsHandle) {
    mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    const int before = mirthost::HostHandle::live();
    auto dataProcessing = plugin.getter<iface::DataProcessingServiceGetter>(iface::kServiceDataProcessing);
    auto* handle = new mirthost::HostHandle;
    std::unique_ptr<iface::IKalvorDataProcessingService> service(dataProcessing(handle));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->getHostHandle(), handle);
    EXPECT_EQ(mirthost::HostHandle::live(), before + 1);
    service.reset();
    EXPECT_EQ(mirthost::HostHandle::live(), before);
}

TEST(EntryPointsTest, ExportsOnlyTheEntryPointsAndTheValidatorExports) {
    frame_test::CommandRun nm = frame_test::runCommand(std::string("nm -D --defined-only ") + PLUGIN_PATH);
    ASSERT_EQ(nm.status, 0) << nm.output;
    std::vector<std::string> symbols;
    std::istringstream lines(nm.output);
    std::string address, kind, name;
    while (lines >> address >> kind >> name) symbols.push_back(name);
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols,
              (std::vector<std::string>{
                  "ErzeugeKRValidator_mirt_q35_2022", "ReleaseKRValidator_mirt_q35_2022", "mirt_plugin2_initialize",
                  "mirt_plugin_get_dataprocessing_service_ubar", "mirt_plugin_get_processinginformation_service_ubar",
                  "mirt_plugin_get_schema_resolver_service_ubar", "mirt_plugin_get_selectlistservice_ubar",
                  "mirt_plugin_get_types", "mirt_q35_2022_missing_rule", "mirt_q35_2022_rule_status"}));
}

TEST(EntryPointsTest, BuildStampsStayInTheLibrary) {
    frame_test::CommandRun strings =
        frame_test::runCommand(std::string("grep -c -a -F -e '§MIRTVERSIONPROD=39, 2, 6, 0' ") + PLUGIN_PATH +
                               " && grep -c -a -F -e '§MIRTVERSIONFILE=2023, 39, 2, 6' " + PLUGIN_PATH);
    EXPECT_EQ(strings.status, 0) << strings.output;
}

TEST(EntryPointsTest, InfoCommandOnThePlugin) {
    mirthost::CommonOptions o;
    o.pluginPath = PLUGIN_PATH;
    std::ostringstream out, err;
    ASSERT_EQ(mirthost::runInfo(o, out, err), 0) << err.str();
    const std::string expected =
        "Initialised: yes\n"
        "Product version: 39, 2, 6, 0\n"
        "File version: 2023, 39, 2, 6\n"
        "Interface version: 39.2.0.0\n"
        "Plug-in types: 2\n"
        "Service type 1: getter mirt_plugin_get_selectlistservice_ubar, plug-in UBAR_2022\n"
        "  Datenart = Q35\n  Label-Information = 8.0\n  Veranlagungszeitraum = 2022\n  ZOK Runtime-Version = 48_0\n"
        "Service type 4: getter mirt_plugin_get_processinginformation_service_ubar, plug-in UBAR_2022\n"
        "  Datenart = Q35\n  Label-Information = 8.0\n  Veranlagungszeitraum = 2022\n  ZOK Runtime-Version = 48_0\n"
        "Service type 7: getter mirt_plugin_get_schema_resolver_service_ubar, plug-in UBAR_2022\n"
        "  Datenart = Q35\n  Label-Information = 8.0\n  Veranlagungszeitraum = 2022\n  ZOK Runtime-Version = 48_0\n"
        "Service type 2: getter mirt_plugin_get_dataprocessing_service_ubar, plug-in UBAR_2022\n"
        "  Datenart = Q35\n  Druckvorlage-Information = 2022_q35.xml*8.0\n  Label-Information = 8.0\n"
        "  Veranlagungszeitraum = 2022\n  ZOK Runtime-Version = 48_0\n"
        "Processing properties:\n"
        "  isBetaVersion = false\n  verfahren = KalvorErklaerung\n  datenArt = UBAR\n"
        "  allowNonAuthenticatedTransmission = false\n  allowAuthenticatedTransmission = true\n"
        "  allowPrinting = true\n  allowFirstPagePrinting = false\n  transformNutzdaten = true\n"
        "  allowTransportSchluessel = false\n  validateXmlFull = true\n" +
        std::to_string(mirt_q35_2022::rulesBuilt()) + " of " + std::to_string(mirt_q35_2022::kAnzahlRegeln) +
        " rules built\n";
    const std::string s = out.str();
    ASSERT_NE(s.find('\n'), std::string::npos);
    EXPECT_EQ(s.substr(s.find('\n') + 1), expected);
}

TEST(EntryPointsTest, MirthostBinaryOnThePlugin) {
    frame_test::CommandRun info = frame_test::runCommand(std::string(MIRTHOST_PATH) + " info");
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("Druckvorlage-Information = 2022_q35.xml*8.0"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("validateXmlFull = true"), std::string::npos) << info.output;
}

}  // namespace
