/*
 * Fills the export map with the variables a tax declaration print needs: tax office, names, dates,
 * block texts, tax number or other reference, period, adviser phone and PDF file name. evaluate
 * drives everything. It first checks its maps, the data-set service, the print data and the
 * declaration header, and only then lets a local BaseFixation2 write the common variables. After
 * that it adds the declaration's own values, partly through that helper and partly through the
 * export methods below it. These take their input from the header, the parameter map or single
 * data fields, and the export map is the state they share.
 */
#include "comp/mirtzok2/print/fixations/ErklVorbereitung.h"

#include <ctime>
#include <stdexcept>
#include <string>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/fixations/BaseFixation2.h"
#include "util/MirtDate.h"
#include "util/NumberText.h"
#include "util/StringUtils.h"

namespace mirt::print2 {

namespace iface = plugin2::iface;
using businesslogic::BaseFixation2;

namespace {

const char* const kUnbekanntesFormat = "Steuerfalldaten liegen in einem unbekannten Format vor";

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

// The cast yields null both when there is no data block and when the block is of another type, so
// callers must test the result. The pointer is only borrowed from the print data.
const zok2::ZOKErklDaten* erklaerung(const iface::IPrintDaten& printDaten) {
    return dynamic_cast<const zok2::ZOKErklDaten*>(printDaten.getNutzdatenblock());
}

// Today's local date, "%d.%m.%Y".
std::string lokalesDatum() {
    // The buffer holds exactly ten characters such as "31.12.2024" plus the terminating zero.
    // strftime returns the length without that zero, or 0 if the text does not fit, which would
    // give an empty string.
    std::tm jetzt{};
    util::localNow(jetzt);
    char text[11];
    const std::size_t laenge = std::strftime(text, sizeof text, "%d.%m.%Y", &jetzt);
    return std::string(text, laenge);
}

}  // namespace

ErklVorbereitung::~ErklVorbereitung() = default;

// evaluate keeps its working values in locals and puts its results in the export map, so there is
// nothing to clear between runs.
void ErklVorbereitung::reset() {}

// Missing maps throw, while a missing service, missing print data or a foreign data format just
// end the call with nothing exported. Exceptions from later steps pass through to the caller, and
// variables set up to then stay in the map.
void ErklVorbereitung::evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                                SimplyTypedMap* exports) {
    businesslogic::requireMaps(parameters, exports, "ErklVorbereitung");
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service) || !service) return;
    iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr) {
        log(4, "Keine Steuerfalldaten vorhanden. Besteht eine MIRTData Anbindung? Klasse nicht funktionsfaehig!");
        return;
    }
    const zok2::ZOKErklDaten* header = erklaerung(*printDaten);
    if (header == nullptr) {
        log(4, kUnbekanntesFormat);
        return;
    }

    // The base is a local object, not a parent class, so its virtual calls reach BaseFixation2's
    // own methods. Overriding one of them in this class would not change what it writes.
    BaseFixation2 basis;
    basis.evaluate(state, arguments, parameters, exports);
    basis.exportTaxOfficeName(printDaten, exports);
    basis.exportTaxpayerNames(service, parameters, exports);
    basis.exportSubcaseType(header->getVorsatzUnterfallart(), exports);

    // Read after the base has run, so a transmission date already in the exports by now takes
    // precedence. The local clock is only the fallback.
    std::string datum = textVariable(exports, kExportMetaDatenuebermittlungDatum);
    if (datum.empty()) {
        log(2, "Lokale Rechnerzeit ermitteln.");
        datum = lokalesDatum();
    }
    exports->setStringVariable("export.meta.ausfertigungsdatum", datum);

    // Stays empty when the field is missing. The long text is chosen if the header says "ja" or
    // "1", or if the field holds "1"; either source is enough.
    std::string langtextFeld;
    const bool feldGefunden = getDataFieldValue(state, "0100076", langtextFeld);
    const std::string& bescheid = header->getBescheid();
    const bool lang = bescheid == "ja" || bescheid == "1" || (feldGefunden && langtextFeld == "1");
    // Key order is signed long, signed short, unsigned long, unsigned short, signature line.
    // requireSteuerfall throws PrintException if there is no tax case, which skips all exports
    // below.
    basis.exportBlockTexts(businesslogic::requireSteuerfall(printDaten).isSigniert(), lang, "1031_lang", "1031_kurz",
                           "1030_lang", "1030_kurz", "1030_unterschriftlinie", parameters, exports);

    exportTaxNumberOrOrderTerm(service, printDaten, parameters, exports);
    exports->setStringVariable("export.meta.telenummer", header->getTeleNummer());
    exports->setStringVariable("export.meta.vorgang", header->getVorsatzVorgang());
    exportAssessmentPeriod(header->getVorsatzZeitraum(), exports);
    exportAdviserPhone(service, parameters, exports);
    exports->setStringVariable("export.meta.copyright", header->getCopyright());
    exportPdfFilename(printDaten->getProcessingObject(), *header, exports);
}

// On false, out is left untouched, so callers should pass in a variable that already holds their
// default.
bool ErklVorbereitung::getDataFieldValue(FormatState* state, const std::string& fieldName, std::string& out) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    BaseIntrusivePtr<DataField> field;
    if (!getDataSetService(state, service) || !service || !service->getDataField(fieldName, field) || !field)
        return false;
    out = field->getWert();
    return true;
}

// The header's kind code selects the source: "S" tax number, "O" order term, "A" file number. For
// another code, or a failed file number conversion, none of the three page variables is set.
void ErklVorbereitung::exportTaxNumberOrOrderTerm(BaseIntrusivePtr<DataSetServiceMIRTDataImpl>,
                                                  iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                                                  SimplyTypedMap* exports) {
    const zok2::ZOKErklDaten* header = erklaerung(*printDaten);
    if (header == nullptr) {
        log(4, kUnbekanntesFormat);
        return;
    }
    // Sets the three page variables together, so that a branch cannot leave one of them out.
    auto schreibe = [exports](const std::string& seite1, const std::string& seite1Sb, const std::string& seite2ff) {
        exports->setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", seite1);
        exports->setStringVariable("steuernummer_oder_ordnungsbegriff_seite1_sb", seite1Sb);
        exports->setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", seite2ff);
    };
    const iface::IVerarbeitungsOptionen* options = printDaten->getProcessingOptions();
    const std::string art = header->getVorsatzOrdNrArt();
    if (art == "S") {
        // Whatever the conversion leaves in its output counts, whatever its code.
        std::string druckform;
        // Without options druckform stays empty and the lines consist of the prefix alone.
        if (options != nullptr) options->konvertiereSteuernummer(header->getVorsatzStNr(), druckform);
        const std::string zeile = textVariable(parameters, kPrefixSteuernummer) + util::trim(druckform, util::kTrimSet);
        schreibe(zeile, zeile, zeile);
    } else if (art == "O") {
        const std::string prefix = textVariable(parameters, "prefix.ordnungsbegriff");
        const std::string ersteSeite = textVariable(parameters, "ordnungsbegriff.text.stb_erste_seite_druck");
        const std::string ordnungsbegriff = header->getVorsatzStNr();
        // The substitute text affects page one only; later pages carry the term itself. With
        // prefix "P ", term "77" and no substitute, page one and the following pages both get "P
        // 77", and the "_sb" variable gets a single blank.
        schreibe(prefix + (ersteSeite.empty() ? ordnungsbegriff : ersteSeite), " ", prefix + ordnungsbegriff);
    } else if (art == "A") {
        const std::string aktenzeichen = header->getWert(zok2::ZOKIdentifier("/Vorsatz/Aktenzeichen", true));
        std::string bescheidform;
        if (options != nullptr && options->convertToBescheidEWAz(aktenzeichen, bescheidform) == 0) {
            const std::string zeile = "Aktenzeichen: " + bescheidform;
            schreibe(zeile, zeile, zeile);
        } else {
            // The file number is personal data: only the label is logged.
            log(4, "convertToBescheidEWAz: ");
        }
    } else {
        log(4, "Weder Steuernummer oder Einheitswert-Aktenzeichen noch Ordnungsbegriff sind verfuegbar!");
    }
}

void ErklVorbereitung::exportAssessmentPeriod(const std::string& period, SimplyTypedMap* exports) {
    // Set before the length check, so the full period remains exported even if the exception
    // follows.
    exports->setStringVariable(std::string(kExportMetaVeranlagungszeitraum), period);
    // A period shorter than two characters has no short form: std::out_of_range,
    // with a text that names the field and its value.
    if (period.size() < 2)
        throw std::out_of_range("Der Veranlagungszeitraum '" + period +
                                "' (Vorsatz/Zeitraum) hat weniger als zwei Zeichen und kann nicht gedruckt werden");
    // Takes the third and fourth characters: "2022" gives "22". A period of exactly two characters
    // is allowed and gives an empty short form.
    exports->setStringVariable(std::string(kExportMetaVeranlagungszeitraum) + ".kurzform", period.substr(2, 2));
}

void ErklVorbereitung::exportAdviserPhone(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service,
                                          SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    std::string feldId;
    const bool definiert = parameters->getStringVariable("mitwirkung.telefon.feldid", feldId);
    BaseIntrusivePtr<DataField> field;
    // The order matters: the service is tested before it is used, and the field pointer only after
    // the lookup. In each failing case no phone variable is written.
    if (!definiert || !service || !service->getDataField(feldId, field) || !field) {
        log(1, "Daten für das Feld " + feldId + " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
        return;
    }
    const std::string prefix = textVariable(parameters, "mitwirkung.telefon.prefixWennNumerisch");
    const std::string nummer = field->getWert();
    // The prefix goes only before a value that passes as an integer; other text is exported
    // unchanged. An empty prefix makes the test pointless.
    const bool numerisch = !prefix.empty() && util::isInteger(nummer);
    // The document type, looked up in the exports, decides which of the two variables receives the
    // number; the other is not touched here.
    const std::string ziel = dokumentTypIstFZDoderKEeU(exports) ? "export.mitwirkung.aufbereiteteTelefonNr.ende"
                                                                : "export.mitwirkung.aufbereiteteTelefonNr";
    exports->setStringVariable(ziel, numerisch ? prefix + nummer : nummer);
}

void ErklVorbereitung::exportPdfFilename(iface::IVerarbeitungsInformation* processing, const zok2::ZOKErklDaten& header,
                                         SimplyTypedMap* exports) {
    // Each identifier brings its own underscore, so an empty one leaves no gap: number "1" with
    // ids "2" and "3" gives "1_2_3", and without the first id "1_3".
    std::string suffix = header.getVorsatzStNr();
    const std::string id = header.getVorsatzID();
    if (!id.empty()) suffix += "_" + id;
    const std::string idEhefrau = header.getVorsatzIDEhefrau();
    if (!idEhefrau.empty()) suffix += "_" + idEhefrau;
    BaseFixation2 dateiname;
    // The period serves as the file name's prefix. The helper is used without a prior evaluate, so
    // the common variables are not written a second time.
    dateiname.exportOutputFilename(processing, header.getVorsatzZeitraum(), suffix, exports);
}

}  // namespace mirt::print2
