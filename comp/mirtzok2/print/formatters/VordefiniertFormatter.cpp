/*
 * Formats fields of a predefined type and enumerations. The predefined formatter starts with the
 * stored value as both results and lets the field's type replace one of them: the short date types
 * change the Kennzahl value, the number and e-mail types the printed text, through helpers that
 * fall back to the stored value. Enumerations can take their display text from the print data.
 */
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/formatters/Formatter.h"
#include "util/utf8str/Punycode.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::print2::businesslogic::formatter {

namespace iface = plugin2::iface;

namespace {

// The host's processing options, or null without print data.
const iface::IVerarbeitungsOptionen* optionen(const FieldContext& context) {
    return context.printDaten != nullptr ? context.printDaten->getProcessingOptions() : nullptr;
}

std::string steuernummer(const FieldContext& context, const std::string& wert) {
    std::string druckform;
    const iface::IVerarbeitungsOptionen* o = optionen(context);
    // Zero from the host means converted; on another result, or without options, the stored number
    // is printed and no line is logged.
    return o != nullptr && o->konvertiereSteuernummer(wert, druckform) == 0 ? druckform : wert;
}

std::string einheitswertAktenzeichen(const FieldContext& context, const std::string& wert) {
    std::string bescheidform;
    const iface::IVerarbeitungsOptionen* o = optionen(context);
    // The same rule as for the tax number, except that the fallback is logged, also when there are
    // no options at all.
    if (o != nullptr && o->convertToBescheidEWAz(wert, bescheidform) == 0) return bescheidform;
    zok2::getLogger()->log(
        4, "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld " + context.field->getId());
    return wert;
}

// The decoded form is printed only when decoding succeeds and the result passes the character
// check; otherwise a line is logged and the stored address is printed.
std::string email(const FieldContext& context, const std::string& adresse) {
    std::string dekodiert;
    if (!util::utf8str::domainToUnicode(adresse, dekodiert)) {
        zok2::getLogger()->log(4, "VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"" + adresse +
                                      "\" in Feld " + context.field->getId() + " fehlgeschlagen.");
        return adresse;
    }
    if (util::utf8str::isPermittedCharacters(dekodiert, true)) return dekodiert;
    zok2::getLogger()->log(3, "VordefiniertFormatter: Die E-Mail-Addresse \"" + adresse + "\" in Feld " +
                                  context.field->getId() +
                                  " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen "
                                  "ausserhalb von VDM-ZulZeich beinhaltet.");
    return adresse;
}

}  // namespace

// The dispatch is on the type the field reports, not on the name under
// which the registry found this formatter.
std::string VordefiniertFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    // A local target, so that the branches below can change the Kennzahl value whether or not the
    // caller asked for one.
    std::string kz;
    std::string ergebnis = DefaultFormatter::format(context, &kz);
    const std::string typ = context.field->getVordefinierterTyp();
    // Without a type the stored value is still printed, but the Kennzahl value is emptied. A type
    // that no branch names keeps both as stored, without a line.
    if (typ.empty()) {
        zok2::getLogger()->log(4, "Illegales Feldformat für VordefiniertFormatter: " + context.field->getId());
        kz.clear();
    } else if (typ == "DATUM_MMJJ" || typ == "DATUM_TTMMJJ") {
        kz = extractDigits(ergebnis);
    } else if (typ == "Steuernummer") {
        ergebnis = steuernummer(context, ergebnis);
    } else if (typ == "EinheitswertAktenzeichen") {
        ergebnis = einheitswertAktenzeichen(context, ergebnis);
    } else if (typ == "EMail") {
        ergebnis = email(context, ergebnis);
    }
    if (kennzahl != nullptr) *kennzahl = kz;
    return ergebnis;
}

std::string EnumerationFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    if (kennzahl != nullptr) *kennzahl = wert;
    // Only the presence of "oberflaechenwertDrucken" counts, not its text.
    const BaseIntrusivePtr<FormatStateVariables> lokal = variablen(context.formatState, FormatState::kScopeLocal);
    // Without print data the stored key is printed, even when the variable is defined.
    if (lokal && lokal->hasVariable("oberflaechenwertDrucken") && context.printDaten != nullptr)
        return context.printDaten->getOberflaechenwert(context.field->getId(), wert);
    return wert;
}

}  // namespace mirt::print2::businesslogic::formatter
