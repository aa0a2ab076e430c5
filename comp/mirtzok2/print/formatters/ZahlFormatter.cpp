#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/formatters/Formatter.h"
#include "util/NumberText.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::print2::businesslogic::formatter {

namespace utf8str = util::utf8str;

std::string ZahlFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    const std::string format = context.field->getFormat();
    if (format == "ha/a/m") {
        std::string flaeche = formatFlaeche(wert);
        if (kennzahl != nullptr) *kennzahl = flaeche;
        return flaeche;
    }
    if (format == "JJJJ") return wert;  // the Kennzahl target keeps what it holds
    // A key (a participant's number) is no amount: as stored, without
    // thousands points. Only the presence of "alsSchluessel" counts.
    const BaseIntrusivePtr<FormatStateVariables> lokal = variablen(context.formatState, FormatState::kScopeLocal);
    if (lokal && lokal->hasVariable("alsSchluessel")) {
        if (kennzahl != nullptr) *kennzahl = wert;
        return wert;
    }
    const int nachkommastellen = context.field->getAnzahlNachkommastellen();
    std::string text = toDezimalkomma(wert);
    if (nachkommastellen == 2) text = ergaenzeCent(text);
    std::string ergebnis = util::insertThousandsSeparators(text);
    if (kennzahl != nullptr) *kennzahl = ergebnis;
    return ergebnis;
}

std::string ZahlFormatter::formatFlaeche(const std::string& wert) {
    const std::string text = utf8str::padLeft(wert, 5, U'0');
    return utf8str::dropRight(text, 4) + "/" + utf8str::right(utf8str::dropRight(text, 2), 2) + "/" +
           utf8str::right(text, 2);
}

std::string ZahlFormatter::toDezimalkomma(const std::string& wert) {
    std::string text = wert;
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string ZahlFormatter::ergaenzeCent(const std::string& wert) {
    // The sign is kept apart, so that "-5" reads as -0,05 like "5" as 0,05.
    const bool vorzeichen = !wert.empty() && (wert[0] == '-' || wert[0] == '+');
    const std::string zahl = vorzeichen ? wert.substr(1) : wert;
    std::string ergebnis;
    switch (zahl.size()) {
        case 0:
            ergebnis = "0,00";
            break;
        case 1:
            ergebnis = "0,0" + zahl;
            break;
        case 2:
            ergebnis = "0," + zahl;
            break;
        default:
            if (zahl.find(',') != std::string::npos) {
                ergebnis = zahl;
            } else {
                // The length in bytes, the cut in characters: the same for digits.
                ergebnis = utf8str::left(zahl, zahl.size() - 2) + "," + utf8str::right(zahl, 2);
            }
    }
    return vorzeichen ? wert.substr(0, 1) + ergebnis : ergebnis;
}

}  // namespace mirt::print2::businesslogic::formatter
