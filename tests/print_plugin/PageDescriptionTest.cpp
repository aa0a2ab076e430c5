#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "PrintPluginSupport.h"
#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "ubar_q35/Druckvorlage.h"

namespace {

using mirt::ubar_q35::kDruckvorlage;
using mirt::ubar_q35::kDruckvorlageEntpackt;
using mirt::ubar_q35::kDruckvorlageGepackt;
using mirt::zok2::PrintUtils;

constexpr const char* kExtern = "mirt::zok2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet";

class PageDescription : public printplugin::HostTest {
protected:
    bool describe(std::string& out) {
        return PrintUtils::getPageDescription(nullptr, kDruckvorlage, kDruckvorlageGepackt, kDruckvorlageEntpackt, out);
    }
    static void setzeVorlage(const std::string& wert) {
        env().settings().set(mirt::zok2::druckvorlageEinstellung(), wert);
    }
};

TEST_F(PageDescription, SettingNameIsTheDocumentedOne) {
    EXPECT_EQ(mirt::zok2::druckvorlageEinstellung(), "UBAR_Q35_Druckvorlage");
}

TEST_F(PageDescription, EmptySettingGivesTheBuiltInTemplateSilently) {
    setzeVorlage("");
    std::string out = "alt";
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out.size(), kDruckvorlageEntpackt);
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(out.find("<mirtprint template=\"ubar_q35\" jahr=\"2022\" formular=\"Q35\" version=\"8.0\">"),
              std::string::npos);
    EXPECT_TRUE(log().empty());
}

TEST_F(PageDescription, UnsetSettingIsLoggedAndFallsBack) {
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out.size(), kDruckvorlageEntpackt);
    EXPECT_EQ(log(), std::vector<std::string>{
                         "4 Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden"});
}

TEST_F(PageDescription, XmlAnywhereInTheSettingIsTheTemplate) {
    // After a byte-order mark and blanks: the test is containment.
    const std::string vorlage = "\xEF\xBB\xBF  <?xml version=\"1.0\"?><mirtprint/>";
    setzeVorlage(vorlage);
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out, vorlage);
    EXPECT_EQ(log(), std::vector<std::string>{std::string("2 ") + kExtern});
}

TEST_F(PageDescription, FilePathIsRead) {
    const std::string pfad = testing::TempDir() + "print_plugin_vorlage.xml";
    {
        std::ofstream f(pfad, std::ios::binary);
        f << "<mirtprint template=\"extern\"/>";
    }
    setzeVorlage(pfad);
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out, "<mirtprint template=\"extern\"/>");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "2 Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
                         "Interpretiere sie als Dateipfad.",
                         std::string("2 ") + kExtern}));
    std::remove(pfad.c_str());
}

TEST_F(PageDescription, MissingFileIsPassedToTheEngine) {
    setzeVorlage("/nicht/vorhanden/vorlage.xml");
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out, "/nicht/vorhanden/vorlage.xml");
    EXPECT_EQ(log(), std::vector<std::string>{std::string("2 ") + kExtern});
}

TEST_F(PageDescription, WithoutSettingsFactoryBothErrorsThenBuiltIn) {
    env().withdraw(mirt::plugin2::iface::kFactoryEinstellungen);
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out.size(), kDruckvorlageEntpackt);
    EXPECT_EQ(log(), (std::vector<std::string>{"4 Factory fuer MIRT-Einstellungen koennen nicht instanziiert werden",
                                               "4 Kann Objekt fuer MIRT-Einstellungen nicht instanziieren"}));
}

TEST_F(PageDescription, WithoutFileSystemObjectTheTextStays) {
    env().factoriesYieldingNull.insert(mirt::plugin2::iface::kFactoryFileSystem);
    setzeVorlage("vorlage.xml");
    std::string out;
    ASSERT_TRUE(describe(out));
    EXPECT_EQ(out, "vorlage.xml");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "4 Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden",
                         std::string("2 ") + kExtern}));
}

TEST_F(PageDescription, CorruptOrShortStreamIsAFailure) {
    setzeVorlage("");
    std::string kaputt(reinterpret_cast<const char*>(kDruckvorlage), kDruckvorlageGepackt);
    kaputt[kaputt.size() / 2] = static_cast<char>(kaputt[kaputt.size() / 2] ^ 0x55);
    const std::string gekuerzt = kaputt.substr(0, 100);
    for (const std::string& strom : {kaputt, gekuerzt}) {
        env().logger().clear();
        std::string out;
        EXPECT_FALSE(PrintUtils::getPageDescription(nullptr, reinterpret_cast<const unsigned char*>(strom.data()),
                                                    strom.size(), kDruckvorlageEntpackt, out));
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(log(), std::vector<std::string>{"4 Die eingebaute Druckvorlage konnte nicht entpackt werden"});
    }
    // A stream that unpacks into fewer bytes than announced is no template either.
    std::string out;
    EXPECT_FALSE(
        PrintUtils::getPageDescription(nullptr, kDruckvorlage, kDruckvorlageGepackt, kDruckvorlageEntpackt + 1, out));
}

}  // namespace
