// Test fixture: a plug-in whose print operation drives the host's engine with
// a small template over one print data object per data block. The blocks are
// the delivery's NutzdatenTicket elements; "FAIL" in the delivery makes the
// processing fail.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "FakePrintDaten.h"
#include "comp/mirtzok2/services/BasePluginService.h"
#include "mirtapi/plugin2/Services.h"
#include "mirtapi/print2/PrintEngine.h"

using namespace mirt::plugin2::iface;
using mirt::zok2::BasePluginService;

namespace {

const char* const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<mirtprint template="test" jahr="2022" formular="Q35" version="8.0">
  <laufdaten>
    <vordruck name="UBAR" vorlageRef="kopf">
      <block name="1" uid="b1">
        <feld id="/UBAR/Allg/E6000016" vorlageRef="feld" zeilennummer="4"/>
      </block>
    </vordruck>
  </laufdaten>
  <formatvorlagen typ="PDF">
    <vorlage id="kopf">
      <HaruDruckText inhalt="Druckmodus ${mirtprint2.context.druckmodus}"/>
      <HaruDruckText inhalt="Betriebsmodus ${mirt.betriebsmodus}"/>
      <HaruDruckText inhalt="Fusstext ${fusstext}"/>
    </vorlage>
    <vorlage id="feld"><HaruDruckText inhalt="Ticket ${feld.ticket}"/></vorlage>
  </formatvorlagen>
</mirtprint>)";

std::vector<std::string> tickets(const std::string& xml) {
    std::vector<std::string> out;
    const std::string open = "<NutzdatenTicket>", close = "</NutzdatenTicket>";
    for (std::size_t p = xml.find(open); p != std::string::npos; p = xml.find(open, p + 1)) {
        const std::size_t b = p + open.size(), e = xml.find(close, b);
        if (e == std::string::npos) break;
        out.push_back(xml.substr(b, e - b));
    }
    return out;
}

// Sets the field's value as a variable of its context, as an attendant would.
class TicketAttendant : public mirt::print2::IteratorAttendant {
public:
    void beginDataField(mirt::print2::FormatState* state, mirt::print2::FormatTemplateInstanceAbstract*,
                        mirt::print2::DataField* field) override {
        mirt::print2::BaseIntrusivePtr<mirt::print2::FormatStateVariables> local;
        if (state->getVariables(local, mirt::print2::FormatState::kScopeLocal))
            local->setStringVariable("feld.ticket", field->getWert());
    }
};

class DataService : public BasePluginService<IKalvorDataProcessingService> {
public:
    using BasePluginService::BasePluginService;
    int readDaten(IVerarbeitungsAuftrag*) override { return 0; }
    int readDaten2(IVerarbeitungsAuftrag*) override { return 0; }
    int writeDaten(IVerarbeitungsAuftrag*) override { return 0; }
    int process(IVerarbeitungsAuftrag* a, IVerarbeitungsOptionen*, IErgebnisListe*) override {
        return a->getXml().find("FAIL") != std::string::npos ? 610001017 : 0;
    }
    int print(IVerarbeitungsAuftrag* a, IVerarbeitungsOptionen* o, mirt::print2::IPrintEngine* engine) override {
        try {
            IVerarbeitungsInformation* info = a->getProcessingObject();
            const std::vector<std::string> blocks = tickets(a->getXml());
            std::string page = kTemplate;
            // The footer reaches the template as a global variable; one attendant
            // publishes the field's value.
            const std::string marker = "<laufdaten>";
            page.insert(page.find(marker), "<globalevariablen><variable varname=\"fusstext\" varstringwert=\"" +
                                               info->getFusstext() + "\"/></globalevariablen>");
            page.insert(page.find(marker),
                        "<konfigurationen><konfiguration klienten=\"swhersteller,server\">"
                        "<komponente name=\"R\" klassenname=\"FormatTemplateRendererIndexed\">"
                        "<variable varname=\"benutzeKomponenten\" varstringwert=\"T\"/></komponente>"
                        "<komponente name=\"T\" klassenname=\"TicketAttendant\"/>"
                        "</konfiguration></konfigurationen>");
            mirt::print2::ObjectFactory factory;
            factory.registerClass("TicketAttendant", new mirt::print2::ObjectAllocator<TicketAttendant>);
            for (const std::string& ticket : blocks) {
                printtest::FakePrintDaten daten;
                daten.add("/UBAR/Allg/E6000016", ticket);
                daten.processingObject = info;
                daten.processingOptions = o;
                const std::string path = info->getPdfOutputPath();
                if (info->isPdfNameOnly() != 0) {
                    daten.ausgabedatei = ticket;
                } else if (blocks.size() > 1) {
                    const std::size_t dot = path.rfind('.');
                    daten.ausgabedatei =
                        path.substr(0, dot) + "_" + ticket + (dot == std::string::npos ? "" : path.substr(dot));
                } else {
                    daten.ausgabedatei = path;
                }
                const int rc = engine->createPdf(a, &daten, &factory, {}, page, blocks.size() > 1, nullptr, false);
                if (rc != 0) return rc;
            }
            return 0;
        } catch (...) {
            return 610001001;
        }
    }
};

}  // namespace

MIRT_PLUGIN_EXPORT bool mirt_plugin2_initialize(IMirtPluginHost* host) {
    host->setPluginVersion("1, 0, 0, 0", "2023, 1, 0, 0", "39.2.0.0");
    host->registerService(kServiceDataProcessing, "printplugin_get_dp", "PRINTPLUGIN", {});
    return true;
}

MIRT_PLUGIN_EXPORT void mirt_plugin_get_types(std::list<int>& types) { types.push_back(kPluginTypeKalvor); }

MIRT_PLUGIN_EXPORT IKalvorDataProcessingService* printplugin_get_dp(IHostHandle* h) { return new DataService(h); }
