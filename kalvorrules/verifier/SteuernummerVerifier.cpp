/*
 * Checks 13-digit stored tax numbers and converts them to and from the display form, whose layout
 * comes from the definition data. Both public checks end in pruefeKern, which tests tax office,
 * district, negative patterns and check digit in that order. The conversion to the display form
 * runs pruefe first; the one from the display form does not, so its result still has to be
 * checked. Compiled patterns are kept in two caches that share one mutex.
 */
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/verifier/Pruefziffer.h"
#include "util/StringConversion.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

constexpr char kOhneDefdaten[] =
    "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! (IMetafeld::convert)";
constexpr char kNurGueltige[] = "Konvertiere nur gültige Steuernummmern.";

const Pattern& finanzamtMuster() {
    static const Pattern muster(BUNDESSTEUERNUMMER_MUSTER);
    return muster;
}

// The integer of a digit text; -1 for an empty text (or one that is not a
// number, which the callers' patterns never capture).
int zahlOderMinusEins(const std::string& ziffern) {
    // At most nine digits are read, because 999999999 still fits a 32-bit int; a longer text
    // counts as no number.
    if (ziffern.empty() || ziffern.size() > 9) {
        return -1;
    }
    int zahl = 0;
    for (const char c : ziffern) {
        if (c < '0' || c > '9') {
            return -1;
        }
        zahl = zahl * 10 + (c - '0');
    }
    return zahl;
}

// `laenge` characters of `text` from `anfang`, shortened at the end; a
// position or length that does not fit throws std::out_of_range.
std::string ausschnitt(const std::string& text, std::int64_t anfang, std::int64_t laenge) {
    // Negative numbers must be caught before the casts below, which would turn them into huge
    // unsigned values. A start equal to the text's size is allowed and gives an empty piece.
    if (anfang < 0 || laenge < 0 || static_cast<std::uint64_t>(anfang) > text.size()) {
        throw std::out_of_range("Steuernummer: Ausschnitt ausserhalb des Werts");
    }
    return text.substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(laenge));
}

// The name must match byte for byte. An unknown name returns false, which pruefeKern reports as
// 1005 like a wrong check digit.
bool pruefeVerfahren(const IPruefziffernverfahrenDefinition& verfahren, const std::string& wert, int pruefziffer) {
    const std::string& name = verfahren.getName();
    const std::vector<int>& faktoren = verfahren.getFaktoren();
    if (name == "11er-Verfahren") {
        return pruefeElferVerfahren(wert, pruefziffer, faktoren);
    }
    if (name == "2er-Verfahren") {
        return pruefeZweierVerfahren(wert, pruefziffer, faktoren, verfahren.getSummanden());
    }
    if (name == "modifiziertes 11er-Verfahren") {
        return pruefeModifiziertesElferVerfahren(wert, pruefziffer, faktoren);
    }
    if (name == "11er-Verfahren-NRW") {
        return pruefeElferVerfahrenNrw(wert, pruefziffer, faktoren);
    }
    return false;
}

}  // namespace

SteuernummerVerifier& SteuernummerVerifier::getInstance() {
    static SteuernummerVerifier instanz;
    return instanz;
}

int SteuernummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    // A whole match of the tax-office pattern is 13 digits, so groups 1 and
    // 2 are its first four characters; no Matcher (and no match data) is
    // needed on this path.
    if (!finanzamtMuster().matches(wert)) {
        return Ids::STEUERNUMMER_1001;
    }
    // Without definition data only the form is checked, so 13 matching digits count as valid here.
    if (defdaten == nullptr) {
        return Ids::KEIN_FEHLER;
    }
    const int finanzamt = zahlOderMinusEins(wert.substr(0, 4));
    return pruefeKern(wert, *defdaten, finanzamt, defdaten->isBundesfinanzamtsnummerGueltig(finanzamt));
}

// Unlike pruefe, this tests for missing definition data before the form, so without the data even
// a malformed value returns KEIN_FEHLER. The caller decides finanzamtGueltig; the definition data
// is not asked for it here.
int SteuernummerVerifier::pruefeBundessteuernummer(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                                                   const Pattern& finanzamtMuster, bool finanzamtGueltig) {
    if (defdaten == nullptr) {
        return Ids::KEIN_FEHLER;
    }
    Matcher treffer(finanzamtMuster, wert);
    if (!treffer.matches()) {
        return Ids::STEUERNUMMER_1001;
    }
    return pruefeKern(wert, *defdaten, zahlOderMinusEins(treffer.group(1) + treffer.group(2)), finanzamtGueltig);
}

int SteuernummerVerifier::pruefeKern(const std::string& wert, const IDefdatenSteuernummer& defdaten, int finanzamt,
                                     bool finanzamtGueltig) {
    if (!finanzamtGueltig) {
        return Ids::STEUERNUMMER_1002;
    }
    static const Pattern dreizehnZiffern("([0-9]{2})[0-9]{11}");
    if (!dreizehnZiffern.matches(wert)) {
        return Ids::STEUERNUMMER_1002;
    }
    // Group 1 of the whole match: the first two digits.
    const int land = zahlOderMinusEins(wert.substr(0, 2));

    // The district follows the four digits of the tax office and the fixed fifth digit, so it
    // starts at index 5. With a length of 3, 1234000005678 has district 000 and ends with 1003. A
    // length of 0 yields -1 instead of 0, so a state without districts passes this test.
    const int laengeBezirk = defdaten.getFormatierung(land).getLaengeBezirksnummer();
    const int bezirk =
        laengeBezirk > 0 ? zahlOderMinusEins(wert.substr(5, static_cast<std::size_t>(laengeBezirk))) : -1;
    if (bezirk == 0) {
        return Ids::STEUERNUMMER_1003;
    }

    // One matching pattern is enough to reject the number. A pattern that cannot be compiled
    // throws from negativmuster and leaves this method, as the try block below covers only the
    // check-digit method.
    for (const auto& eintrag : defdaten.getNegativmuster(land)) {
        if (negativmuster(eintrag.first).matches(wert)) {
            return Ids::STEUERNUMMER_1004;
        }
    }

    const IPruefziffernverfahrenDefinition& verfahren = defdaten.getPruefziffernverfahren(land, finanzamt, bezirk);
    // Twelve factors weigh the twelve digits before the check digit. The methods that read
    // positions with at rely on this, since a list longer than the value would make them throw.
    if (verfahren.getFaktoren().size() != 12) {
        return Ids::STEUERNUMMER_1005;
    }
    const char letzte = wert.at(12);
    const int pruefziffer = letzte >= '0' && letzte <= '9' ? letzte - '0' : 0;
    try {
        return pruefeVerfahren(verfahren, wert, pruefziffer) ? Ids::KEIN_FEHLER : Ids::STEUERNUMMER_1005;
    } catch (const std::domain_error&) {
        // A negative digit plus summand or product of "2er-Verfahren".
        return Ids::STEUERNUMMER_1005;
    }
}

// Splits the display form by a pattern built for the state after the separator and joins the
// pieces to 13 digits. With state 12 and lengths 3, 3 and 4, the groups 234, 567, 8901 and 2
// become 1234, 0, 567, 8901, 2, that is 1234056789012. Apart from missing definition data, which
// throws, a malformed input comes back unchanged with the conversion message.
IFeldtypVordefiniert::Konvertierung SteuernummerVerifier::konvertiereAusOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    if (defdaten == nullptr) {
        throw std::runtime_error(kOhneDefdaten);
    }
    const auto fehler = [&wert] { return Konvertierung(wert, STEUERNUMMER_MELDUNG_KONVERTIERUNG); };
    const std::size_t at = wert.find(STEUERNUMMER_TRENNER);
    if (at == std::string::npos || at + 1 == wert.size()) {
        return fehler();
    }
    const std::string schluesselText = wert.substr(at + 1);
    int schluessel = 0;
    try {
        schluessel = mirt::util::toInt(schluesselText);
    } catch (const std::exception&) {
        return fehler();
    }
    // A std::runtime_error on the way, such as a display pattern that does not compile, becomes an
    // ordinary conversion failure. Exceptions derived from std::logic_error are not caught here.
    try {
        const IFormatierung& format = defdaten->getFormatierung(schluessel);
        const int ziffernFinanzamt = format.getLaengeFinanzamtsnummer();
        Matcher treffer(getOberflaechenMuster(format), wert);
        if (!treffer.matches()) {
            return fehler();
        }
        // The tax office: the leading 4 - f digits of the key, then the
        // digits shown.
        const std::string schluesselDezimal = std::to_string(schluessel);
        const std::int64_t vorne = 4 - static_cast<std::int64_t>(ziffernFinanzamt);
        std::string finanzamt =
            vorne > 0 ? schluesselDezimal.substr(0, static_cast<std::size_t>(vorne)) : std::string();
        finanzamt += treffer.group(1);
        // The digits shown can contradict the key: with key 12 and three digits shown, 934 gives
        // tax office 1934, which does not start with 12.
        if (finanzamt.size() < 2 || finanzamt.compare(0, 2, schluesselText) != 0) {
            return fehler();
        }
        // The display form leaves out the fifth digit, so it is put back as 0.
        return {finanzamt + "0" + treffer.group(2) + treffer.group(3) + treffer.group(4), std::string()};
    } catch (const std::runtime_error&) {
        return fehler();
    }
}

IFeldtypVordefiniert::Konvertierung SteuernummerVerifier::konvertiereInOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    if (defdaten == nullptr) {
        throw std::runtime_error(kOhneDefdaten);
    }
    // The check comes first because the cuts below count on 13 digits. An empty text means that
    // pruefe found no error.
    const std::string text = getFehlertext(pruefe(wert, defdaten));
    if (!text.empty() && text != "null") {
        return {wert, kNurGueltige};
    }
    Matcher treffer(finanzamtMuster(), wert);
    // The result can be ignored, as pruefe has matched the same pattern; the call is needed to
    // fill the groups.
    treffer.matches();
    const std::string schluesselText = treffer.group(1);
    const IFormatierung& format = defdaten->getFormatierung(zahlOderMinusEins(schluesselText));
    const std::int64_t b = format.getLaengeBezirksnummer();
    const std::int64_t f = format.getLaengeFinanzamtsnummer();
    const std::int64_t u = format.getLaengeUnterscheidungsnummer();
    std::string anzeige = format.getPraefix();
    // Shows the last f of the four tax office digits: with f = 3, 1234 is shown as 234. An f above
    // 4 makes the start negative and ausschnitt throws. Index 4, the fixed digit, is skipped by
    // the next cut.
    anzeige += ausschnitt(wert, 4 - f, f);
    anzeige += format.getTrenner1();
    anzeige += ausschnitt(wert, 5, b);
    anzeige += format.getTrenner2();
    anzeige += ausschnitt(wert, 5 + b, u);
    anzeige += format.getTrenner3();
    // Takes everything up to the end. Only when b + u is 7 is that a single digit, the form
    // getOberflaechenMuster can read back.
    anzeige += ausschnitt(wert, 5 + b + u, std::numeric_limits<std::int64_t>::max());
    anzeige += STEUERNUMMER_TRENNER;
    anzeige += schluesselText;
    return {anzeige, std::string()};
}

// Builds the pattern text from the layout and uses it as the cache key, so layouts with equal
// texts share one compiled pattern. Groups 1 to 4 are tax office, district, distinguishing number
// and check digit; group 5 is the state.
const Pattern& SteuernummerVerifier::getOberflaechenMuster(const IFormatierung& format) {
    std::string text = format.getPraefix();
    text += "([0-9]{" + std::to_string(format.getLaengeFinanzamtsnummer()) + "})";
    text += format.getTrenner1();
    text += "([0-9]{" + std::to_string(format.getLaengeBezirksnummer()) + "})";
    text += format.getTrenner2();
    text += "([0-9]{" + std::to_string(format.getLaengeUnterscheidungsnummer()) + "})";
    text += format.getTrenner3();
    text += "([0-9]{1})@([0-9]{2})";

    // The verifier is one instance for the whole process, so lookup and insertion must happen
    // under one lock. The returned reference is used after the lock is released; entries must
    // therefore not be erased, and the container must keep references valid when others are added.
    const std::lock_guard<std::mutex> sperre(mutex_);
    auto it = oberflaechenMuster_.find(text);
    if (it == oberflaechenMuster_.end()) {
        Pattern muster(text);
        it = oberflaechenMuster_.emplace(text, std::move(muster)).first;
    }
    return it->second;
}

const Pattern& SteuernummerVerifier::negativmuster(const std::string& text) {
    const std::lock_guard<std::mutex> sperre(mutex_);
    auto it = negativmuster_.find(text);
    if (it == negativmuster_.end()) {
        // A failed compilation stores nothing, so each later use of the same text tries again and
        // throws again. The new exception names the pattern, which helps to find it in the
        // definition data.
        try {
            Pattern muster(text);
            it = negativmuster_.emplace(text, std::move(muster)).first;
        } catch (const std::runtime_error&) {
            throw std::runtime_error("Das Negativmuster \"" + text + "\" hat eine ungueltige Syntax.");
        }
    }
    return it->second;
}

std::string SteuernummerVerifier::getFehlertext(int code) {
    switch (code) {
        case Ids::STEUERNUMMER_1001:
            return STEUERNUMMER_MELDUNG_1001;
        case Ids::STEUERNUMMER_1002:
            return STEUERNUMMER_MELDUNG_1002;
        case Ids::STEUERNUMMER_1003:
            return STEUERNUMMER_MELDUNG_1003;
        case Ids::STEUERNUMMER_1004:
            return STEUERNUMMER_MELDUNG_1004;
        case Ids::STEUERNUMMER_1005:
            return STEUERNUMMER_MELDUNG_1005;
        // KEIN_FEHLER ends here too, which is why konvertiereInOberflaeche can take an empty text
        // as success.
        default:
            return std::string();
    }
}

std::size_t SteuernummerVerifier::anzahlOberflaechenMuster() const {
    // Reading the size needs the lock as well, because another thread may be inserting a pattern.
    const std::lock_guard<std::mutex> sperre(mutex_);
    return oberflaechenMuster_.size();
}

}  // namespace kalvorrules_48_0
