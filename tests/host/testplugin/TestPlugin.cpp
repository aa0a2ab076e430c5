// Test fixture: a plug-in with one scripted data-processing service, a
// processing-information service and a registered but unexported getter.
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "comp/mirtzok2/services/BasePluginService.h"
#include "mirtapi/plugin2/Factories.h"
#include "mirtapi/plugin2/Services.h"

using namespace mirt::plugin2::iface;
using mirt::zok2::BasePluginService;

namespace {

// Asks for the logger factory on each call; without one the line is dropped.
void log(int level, const std::string& text) {
    auto factory = getFactory<kFactoryLogger>();
    if (factory) factory()->log(level, text);
}

// An empty payload, so that a request which was read has an object to carry.
class DataList : public INutzdaten {
public:
    void dump() override {}
};

class InfoService : public BasePluginService<IProcessingInfoService> {
public:
    using BasePluginService::BasePluginService;
    // An unknown name returns false and leaves value untouched.
    bool getProperty(const std::string& name, std::string& value) override {
        auto it = props_.find(name);
        if (it == props_.end()) return false;
        value = it->second;
        return true;
    }
    void setProperty(const std::string& name, const std::string& value) override { props_.emplace(name, value); }

private:
    // Belongs to one service object, so each new one starts with these two entries.
    std::map<std::string, std::string> props_{{"datenArt", "TEST"}, {"allowPrinting", "true"}};
};

// Scripted by markers in the delivery text: ERROR, HINT, BADXML, THROW.
class DataService : public BasePluginService<IKalvorDataProcessingService> {
public:
    using BasePluginService::BasePluginService;
    int readDaten(IVerarbeitungsAuftrag* a) override {
        // Returns before a payload is set, so a delivery with this marker leaves none on the
        // request.
        if (a->getXml().find("BADXML") != std::string::npos) return 610301006;
        a->setNutzdaten(new DataList);
        if (auto progress = getFactory<kFactoryFortschritt>()) {
            // The progress object is owned here and deleted after its single report. The factory
            // itself may be absent or may answer null, hence the two checks.
            std::unique_ptr<IFortschritt> p(progress(getHostHandle()));
            if (p) p->setFortschritt(10, 1, 1);
        }
        return 0;
    }
    int readDaten2(IVerarbeitungsAuftrag* a) override { return readDaten(a); }
    int writeDaten(IVerarbeitungsAuftrag* a) override {
        a->setXml("<written>" + a->getProcessingObject()->getTransferHeader()->getName() + "</written>");
        return 0;
    }
    // Markers are looked for independently: THROW ends the run before any result is added, while
    // ERROR and HINT can both apply to one delivery.
    int process(IVerarbeitungsAuftrag* a, IVerarbeitungsOptionen*, IErgebnisListe* results) override {
        const std::string& xml = a->getXml();
        if (xml.find("THROW") != std::string::npos) throw std::runtime_error("scripted failure");
        if (auto settings = getFactory<kFactoryEinstellungen>()) {
            std::string v;
            // Logs only when the host answers 0; a setting of "abc" gives the line "echo abc".
            // This happens before the results, so ERROR and HINT runs log it too.
            if (settings(getHostHandle())->getStringSetting("testplugin.echo", v) == 0) log(2, "echo " + v);
        }
        int code = 0;
        if (xml.find("ERROR") != std::string::npos) {
            std::unique_ptr<IErgebnisEintrag> e;
            // The result list creates the entry, but the unique_ptr here owns it and destroys it
            // at the end of the block; addFehler gets it by reference.
            results->createEintrag(e);
            e->setNutzdatenTicket("T1");
            e->setFeldkennung("E6000017");
            e->setIndex("2");
            e->setErsterIndex("1");
            e->setZeilennummer("5");
            // Apart from the rule and the error id, the fields hold different values, so one that
            // ends up in the wrong place can be noticed.
            e->setIndexfelder({{"Beteiligter", "3"}});
            e->setUsb("0");
            e->setPrivateKennnummer("P7");
            e->setRegel("100001");
            e->setFehlerId("100001");
            // Quotes and a non-ASCII letter put escaping and encoding to the test wherever this
            // text is rendered.
            e->setText("Bitte \"prüfen\"");
            results->addFehler(*e);
            // Uses the same ticket as the entry above, which ties the code to that finding.
            results->addFehlercode("T1", 10150);
            code = 610001002;
        }
        if (xml.find("HINT") != std::string::npos) {
            std::unique_ptr<IErgebnisEintrag> e;
            results->createEintrag(e);
            e->setRegel("200002");
            e->setText("Hinweis");
            results->addHinweis(*e);
            // An error outranks a hint: with both markers both entries are added and 610001002
            // stays; HINT alone gives 610001003, neither gives 0.
            if (code == 0) code = 610001003;
        }
        if (a->getProcessingObject()->isHintCheckRequested()) log(1, "hints requested");
        return code;
    }
    int print(IVerarbeitungsAuftrag*, IVerarbeitungsOptionen*, mirt::print2::IPrintEngine*) override { return 0; }
};

}  // namespace

// Services are registered by the name of their getter, so these strings must match the exported
// functions at the end exactly.
MIRT_PLUGIN_EXPORT bool mirt_plugin2_initialize(IMirtPluginHost* host) {
    host->setPluginVersion("1, 0, 0, 0", "2023, 1, 0, 0", "39.2.0.0");
    std::map<std::string, std::string> info{{"Datenart", "TEST"}};
    host->registerService(kServiceProcessingInformation, "testplugin_get_info", "TESTPLUGIN", info);
    host->registerService(kServiceSelectList, "testplugin_get_missing", "TESTPLUGIN", info);
    host->registerService(kServiceDataProcessing, "testplugin_get_dp", "TESTPLUGIN", info);
    return true;
}

#ifndef TESTPLUGIN_WITHOUT_TYPES
// Appends to the caller's list; defining TESTPLUGIN_WITHOUT_TYPES builds the plug-in without this
// entry point.
MIRT_PLUGIN_EXPORT void mirt_plugin_get_types(std::list<int>& types) { types.push_back(kPluginTypeKalvor); }
#endif

// Each call creates a new service that nothing here keeps or deletes, so it is the caller's to
// release.
MIRT_PLUGIN_EXPORT IProcessingInfoService* testplugin_get_info(IHostHandle* h) { return new InfoService(h); }
MIRT_PLUGIN_EXPORT IKalvorDataProcessingService* testplugin_get_dp(IHostHandle* h) { return new DataService(h); }
