/*
 * Prepares the variables a print template needs: plug-in name and version, document type and the
 * co-operation fields. The period of the declaration selects one of two paths. Before 2022 the
 * general ErklVorbereitung runs first and the old fields follow; from 2022 on the adviser field
 * and the signature decide the document type, the type decides the variable names, and
 * ErklVorbereitung runs last. Without print data or a declaration header evaluate returns early
 * and exports nothing itself.
 */
#include "ubar_q35/UBAR_Q35_Vorbereitung.h"

#include <memory>
#include <string>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/fixations/BaseFixation2.h"
#include "comp/mirtzok2/print/fixations/ErklVorbereitung.h"
#include "mirtapi/plugin2/IPrintDaten.h"
#include "ubar_q35/PluginKonstanten.h"
#include "util/StringConversion.h"

namespace mirt::ubar_q35 {

namespace iface = mirt::plugin2::iface;
namespace p2 = mirt::print2;

namespace {

void log(int level, const std::string& text) { mirt::zok2::getLogger()->log(level, text); }

// The co-operation fields from the 2022 layout on: field path, plain
// variable; the release documents add ".ende" to the variable.
struct MitwirkungsFeld {
    const char* pfad;
    const char* variable;
};
constexpr MitwirkungsFeld kMitwirkung[] = {
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000028", "export.mitwirkung.nachname"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000029", "export.mitwirkung.vorname"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000030", "export.mitwirkung.strasse"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000031", "export.mitwirkung.ort"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000032", "export.mitwirkung.freitext"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000034", "export.mitwirkung.bearbeiterk"},
    {"/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000022", "export.mitwirkung.mandantennummer"},
};
// The layout before 2022, plain variables only.
constexpr MitwirkungsFeld kMitwirkungAlt[] = {
    {"/UBAR/Mitwirkung/E6000028", "export.mitwirkung.nachname"},
    {"/UBAR/Mitwirkung/E6000029", "export.mitwirkung.vorname"},
    {"/UBAR/Mitwirkung/E6000030", "export.mitwirkung.strasse"},
    {"/UBAR/Mitwirkung/E6000031", "export.mitwirkung.ort"},
    {"/UBAR/Mitwirkung/E6000032", "export.mitwirkung.freitext"},
};
// Lies one level above the fields in kMitwirkung, outside "Anfertigung", and is read only as a
// switch.
const char* const kBeraterFeld = "/UBAR/Steuerberater/Mitwirkung/E6000035";
constexpr int kErstesJahrNeuesLayout = 2022;

// The adviser field is present and its first instance holds "1".
bool mitBerater(const iface::IPrintDaten& printDaten) {
    std::shared_ptr<iface::IPrintDatenIterator> it;
    // The order of the conditions protects the iterator: it is used only after it was created, is
    // not null and has an element. The comparison is exact, so "01" does not count as an adviser.
    return printDaten.createIteratorAb(kBeraterFeld, it) && it && it->hasNext() && it->getWert() == "1";
}

}  // namespace

UBAR_Q35_Vorbereitung::~UBAR_Q35_Vorbereitung() = default;

void UBAR_Q35_Vorbereitung::reset() {}

void UBAR_Q35_Vorbereitung::evaluate(p2::FormatState* state, std::list<std::string> arguments,
                                     p2::SimplyTypedMap* parameters, p2::SimplyTypedMap* exports) {
    mirt::zok2::TraceEinstieg trace(0, "mirt::ubar_q35::UBAR_Q35_Vorbereitung::evaluate");
    p2::businesslogic::requireMaps(parameters, exports, "UBAR_Q35_Vorbereitung");
    p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> service;
    // Without the data service there is nothing to prepare, so this return comes before any
    // variable is set.
    if (!getDataSetService(state, service) || !service) return;
    p2::BaseIntrusivePtr<p2::FormatStateVariables> globals;
    // The global variables are optional: when they can't be had, name and version are left out and
    // the preparation goes on.
    if (getVariables(state, p2::FormatState::kScopeGlobal, globals) && globals) {
        globals->setStringVariable("mirt.print.PluginName", "check" + kPluginName);
        globals->setStringVariable("mirt.print.PluginVersion", produktVersion());
    }
    iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        log(4, "Keine Steuerfalldaten vorhanden. Besteht eine MIRTData Anbindung? Klasse nicht funktionsfaehig!");
        return;
    }
    // The cast also gives null when there is no data block, so both cases end in the same message.
    const auto* header = dynamic_cast<const mirt::zok2::ZOKErklDaten*>(printDaten->getNutzdatenblock());
    if (header == nullptr) {
        log(4, "Steuerfalldaten liegen nicht im erwarteten Format vor");
        return;
    }
    // A period of "2021" takes the old path below, "2022" the new one.
    const int jahr = mirt::util::toInt(header->getVorsatzZeitraum());

    if (jahr < kErstesJahrNeuesLayout) {
        p2::ErklVorbereitung erklaerung;
        erklaerung.evaluate(state, arguments, parameters, exports);
        for (const MitwirkungsFeld& feld : kMitwirkungAlt)
            exportDataField(state, feld.pfad, exports, feld.variable, true, "");
        return;
    }

    const bool berater = mitBerater(*printDaten);
    if (berater)
        exports->setStringVariable("export.mitwirkung.berater", p2::textVariable(parameters, "mitwirkung.berater"));

    iface::IVerarbeitungsInformation* processing = printDaten->getProcessingObject();
    std::string typ;
    // This test has priority: a case without document type gets the empty text even with an
    // adviser or a signature, and its code numbers are not suppressed here. A missing processing
    // object counts as a case with document type.
    if (processing != nullptr && processing->isOhneDokumenttyp()) {
        typ = p2::kLeererText;
    } else if (berater) {
        typ = p2::kDokumentTypFZD;
        // The flag is set on the print data itself, and no branch here takes it back.
        printDaten->setKennzahlenUnterdrueckt(true);
    } else if (p2::businesslogic::requireSteuerfall(printDaten).isSigniert()) {
        typ = p2::kDokumentTypFZDoMStB;
        printDaten->setKennzahlenUnterdrueckt(true);
    } else {
        typ = p2::kDokumentTypKE;
    }

    // Written in both cases, so with an adviser the template finds an empty text and not an
    // undefined variable.
    exports->setStringVariable(
        "export.block103031.beschreibung.zusatz",
        berater ? std::string() : p2::textVariable(parameters, "block103031_beschreibung_zusatz"));
    exports->setStringVariable(std::string(p2::kExportDokumentTyp), typ);

    // The type decides the names: the surname goes to "export.mitwirkung.nachname.ende" here and
    // to "export.mitwirkung.nachname" in the other branch, so a run fills one of the two sets.
    if (p2::istFZDoderKEeU(typ)) {
        bool exportiert = false;
        // The |= calls exportDataField for every row; a short-circuiting || would stop exporting
        // after the first field found.
        for (const MitwirkungsFeld& feld : kMitwirkung)
            exportiert |= exportDataField(state, feld.pfad, exports, std::string(feld.variable) + ".ende", true, "");
        // For kDokumentTypFZD the closing section is switched on even when no field was exported;
        // other types in this branch need at least one.
        if (exportiert || typ == p2::kDokumentTypFZD)
            exports->setStringVariable("export.mitwirkung.ende", std::string(p2::kJa));
    } else {
        for (const MitwirkungsFeld& feld : kMitwirkung)
            exportDataField(state, feld.pfad, exports, feld.variable, true, "");
    }

    // Runs after the exports above, so it gets a map that already holds the document type and the
    // co-operation fields.
    p2::ErklVorbereitung erklaerung;
    erklaerung.evaluate(state, arguments, parameters, exports);
}

}  // namespace mirt::ubar_q35
