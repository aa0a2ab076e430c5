/*
 * Checks, converts and compares plain numbers and money amounts by the digit, sign, length and
 * range rules of a record. The constructor prepares the rules for both decimal separators, since
 * the separator is known only when a value is checked. pruefeFormal first tries
 * bestehtGewoehnlich, which accepts an ordinary value in one pass; if that says false, the single
 * checks run in a fixed order and melde reports the first one that fails. Both ways must express
 * the same rules, so a change to one needs the matching change in the other.
 */
#include "kalvorrules/meta/FormatDefinitionZahl.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kalvorrules_48_0 {

namespace {

// In each pair, index 0 holds the text id for formats without negative numbers and index 1 the one
// for formats with them. meldungsId passes over ids that are not above 0 and goes on to the next
// source.
struct MeldungsZeile {
    const char* key;
    int zahl[2];      // by negativErlaubt; {0, 0}: the computed first row
    int zahlGanz[2];  // plain number with N 0 and M < 1, where it differs
    int geld[2];      // money amount, N not 2
    int geldCent[2];  // money amount, N 2; {-1, -1}: cannot occur
};

// Each entry of the included list becomes one row. The macro turns the key's name into text, and
// that text must equal the FehlerKeys constant for meldungsId to find the row.
constexpr MeldungsZeile kMeldungen[] = {
#define KR_ZAHL_MELDUNG(key, z0, z1, a0, a1, g0, g1, c0, c1) {#key, {z0, z1}, {a0, a1}, {g0, g1}, {c0, c1}},
#include "kalvorrules/meta/ZahlMeldungen.def"
#undef KR_ZAHL_MELDUNG
};

// The catalogue id of "stelligkeitZuLang"; its text takes the limit of 15 digits.
constexpr int kStelligkeitZuLangId = 6;
// Counts the digits on both sides of the separator, without sign and separator: "1234567890123,45"
// has 13 + 2 = 15 and still passes.
constexpr std::size_t kMaxStellen = 15;

// Index 0 stands for "." and index 1 for ",", here and in all arrays of two below. The point is
// escaped because a bare one matches any character in a pattern. The second array names the
// separator that is wrong for that index.
const char* const kTrennerMuster[2] = {"\\.", ","};
const char* const kTrennerUngueltig[2] = {"Kommata", "Punkte"};

// The shapes of ZAHL_MIT_PLUS_* and ZAHL_* by separator index.
Zahlform plusForm(int index) {
    Zahlform f;
    f.plus = true;
    f.trenner = index == 0 ? '.' : ',';
    return f;
}

Zahlform zahlForm(int index) {
    Zahlform f;
    f.trenner = index == 0 ? '.' : ',';
    return f;
}

// The largest bound a pattern's repetition takes.
constexpr std::int64_t kMusterGrenze = 65535;

bool enthaelt(std::string_view text, char zeichen) { return text.find(zeichen) != std::string_view::npos; }

// The record's bounds are written with a point; in a message "1.5" becomes "1,5" when the comma is
// in use.
std::string trennerErsetzt(const std::string& text, char trenner) {
    return trenner == '.' ? text : replaceChar(text, '.', trenner);
}

}  // namespace

FormatDefinitionZahl::FormatDefinitionZahl(const ZahlFormatRecord& record)
    : vorkommastellen_(record.anzahlVorkommastellen),
      nachkommastellen_(record.anzahlNachkommastellen),
      nachkommastellenBis_(record.anzahlNachkommastellenBis),
      minLaenge_(record.minLaenge),
      maxLaenge_(record.maxLaenge),
      negativErlaubt_(record.negativErlaubt),
      nullErlaubt_(record.nullErlaubt),
      fuehrendeNullenErlaubt_(record.fuehrendeNullenErlaubt),
      istZahl_(!record.istGeldbetrag),
      minWertText_(record.minWert != nullptr ? record.minWert : ""),
      maxWertText_(record.maxWert != nullptr ? record.maxWert : "") {
    // The record's own values, kept because the loop below may change nachkommastellen_. -1 means
    // not given.
    const std::int32_t n = nachkommastellen_;
    const std::int32_t m = nachkommastellenBis_;
    eigenschaften_.setze("Feldtyp",
                         std::string(istZahl_ ? "Zahl" : (n == 0 ? "GeldBetragOhneCent" : "GeldBetragMitCent")));
    eigenschaften_.setze("Nachkommastellen", static_cast<int>(n == -1 ? 0 : n));
    eigenschaften_.setze("MinLaenge", static_cast<int>(record.minLaengeEigenschaft));
    eigenschaften_.setze("MaxLaenge", static_cast<int>(record.maxLaengeEigenschaft));

    for (int i = 0; i < 2; ++i) {
        const std::string s = kTrennerMuster[i];
        const char trenner = i == 0 ? '.' : ',';
        // A fixed number of decimals: n 2 with m 2 or -1 demands exactly two, as in "12,50".
        // nullen_ becomes "00", which getText and the messages use.
        if (n > 0 && (m == n || m == -1)) {
            exaktMuster_[i] = MusterVerweis("[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "}");
            nullen_.assign(static_cast<std::size_t>(n), '0');
            exaktForm_[i].form.trenner = trenner;
            exaktForm_[i].form.art = Zahlform::Trenner::Pflicht;
            exaktForm_[i].form.nachMin = exaktForm_[i].form.nachMax = static_cast<std::size_t>(n);
            // The hand-written form stands in for the pattern only within the pattern's repetition
            // limit; beyond it passt asks the pattern itself.
            exaktForm_[i].vonHand = n <= kMusterGrenze;
        }
        // Only an upper limit is given: with m 2, "1", "1,5" and "1,55" fit. An unset count
        // becomes 0 here, because the later checks ask for n == 0. The condition reads the member
        // and accepts 0, so the second round still gets in after the first has changed it.
        if (m > 0 && (nachkommastellen_ == -1 || nachkommastellen_ == 0)) {
            nachkommastellen_ = 0;
            bisMuster_[i] = MusterVerweis("[-]?[0-9]+(" + s + "[0-9]{0," + std::to_string(m) + "})?");
            bisForm_[i].form.trenner = trenner;
            bisForm_[i].form.nachMin = 0;
            bisForm_[i].form.nachMax = static_cast<std::size_t>(m);
            bisForm_[i].vonHand = m <= kMusterGrenze;
        }
        // At least n and at most m decimals, with the separator required. This is also built when
        // m equals n, and it is then the one pruefeFormal uses, as the exact form is asked only
        // for m == -1.
        if (m > 0 && nachkommastellen_ > 0) {
            bereichMuster_[i] = MusterVerweis("[-]?[0-9]+" + s + "[0-9]{" + std::to_string(nachkommastellen_) + "," +
                                              std::to_string(m) + "}");
            bereichForm_[i].form.trenner = trenner;
            bereichForm_[i].form.art = Zahlform::Trenner::Pflicht;
            bereichForm_[i].form.nachMin = static_cast<std::size_t>(nachkommastellen_);
            bereichForm_[i].form.nachMax = static_cast<std::size_t>(m);
            bereichForm_[i].vonHand = nachkommastellen_ <= m && m <= kMusterGrenze;
        }
    }
    if (vorkommastellen_ > 0) {
        vorkommaMuster_ = MusterVerweis("[-]?[0-9]{1," + std::to_string(vorkommastellen_) + "}");
        vorkommaForm_.form.vorMax = static_cast<std::size_t>(vorkommastellen_);
        vorkommaForm_.form.art = Zahlform::Trenner::Keiner;
        vorkommaForm_.vonHand = vorkommastellen_ <= kMusterGrenze;
    }
    // A missing bound leaves its number at the default, so the checks must ask whether the text is
    // empty, not what the number is.
    if (!minWertText_.empty()) {
        minWert_ = RationalNumber(minWertText_);
    }
    if (!maxWertText_.empty()) {
        maxWert_ = RationalNumber(maxWertText_);
    }
}

bool FormatDefinitionZahl::passt(const Form& form, const MusterVerweis& muster, std::string_view text) {
    return form.vonHand ? form.form.passt(text) : muster.matches(text);
}

// True means that the value keeps every rule. False means only that this pass did not settle it,
// and pruefeFormal must then go through its checks to find the error or still accept the value.
bool FormatDefinitionZahl::bestehtGewoehnlich(std::string_view v, char trenner, int index,
                                              const RationalNumber& q) const {
    if (trenner != '.' && trenner != ',') {
        return false;
    }
    const bool minus = !v.empty() && v[0] == '-';
    // k is the index of the first digit. For "-12,50" the pass finds k 1, vor 2 and nach 2. null
    // stays true as long as only zeros are seen, so "0,00" counts as zero.
    const std::size_t k = minus ? 1 : 0;
    std::size_t i = k;
    bool null = true;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
        null = null && v[i] == '0';
        ++i;
    }
    const std::size_t vor = i - k;
    std::size_t nach = 0;
    // Whatever follows the first run of digits must be the separator with at least one digit after
    // it and nothing else; "12," is left to the full checks.
    const bool mitTrenner = i < v.size();
    if (mitTrenner) {
        if (v[i] != trenner) {
            return false;
        }
        for (++i; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
            null = null && v[i] == '0';
            ++nach;
        }
        if (i != v.size() || nach == 0) {
            return false;
        }
    }
    if (vor == 0 || vor + nach > kMaxStellen) {
        return false;
    }
    // The checks of pruefeFormal in its order, on what the pass found.
    if (minus && (!negativErlaubt_ || null)) {
        return false;
    }
    const std::int32_t n = nachkommastellen_;
    const std::int32_t m = nachkommastellenBis_;
    if ((n == 0 && m < 1 && mitTrenner) || (n > 0 && !mitTrenner)) {
        return false;
    }
    // n may be -1, which turns into a huge number here; nachkomma is therefore used only behind a
    // test that n is positive.
    const auto nachkomma = static_cast<std::size_t>(n);
    if (n >= 1 && m == -1 && (!exaktForm_[index].vonHand || nach != nachkomma)) {
        return false;
    }
    if (m > 0) {
        const auto bis = static_cast<std::size_t>(m);
        if (n == 0 && (!bisForm_[index].vonHand || nach > bis)) {
            return false;
        }
        if (n > 0 && (!bereichForm_[index].vonHand || nach < nachkomma || nach > bis)) {
            return false;
        }
    }
    // -1 means no limit on the digits before the separator. For 0 the constructor builds no form,
    // so such formats always take the full checks.
    if (vorkommastellen_ >= 0 &&
        (!vorkommaForm_.vonHand || vorkommastellen_ == 0 || vor > static_cast<std::size_t>(vorkommastellen_))) {
        return false;
    }
    // A leading zero matters only with more digits before the separator: "0,5" passes, "05" does
    // not.
    if ((null && !nullErlaubt_) || (!fuehrendeNullenErlaubt_ && vor > 1 && v[k] == '0')) {
        return false;
    }
    // The length includes sign and separator, so "-12,50" counts 6. Only ASCII characters get this
    // far, which makes bytes and characters the same.
    const auto laenge = static_cast<std::int64_t>(v.size());
    if ((minLaenge_ != -1 && laenge < minLaenge_) || (maxLaenge_ != -1 && laenge > maxLaenge_)) {
        return false;
    }
    // Both bounds are inclusive: a value equal to the minimum or maximum passes.
    return (minWertText_.empty() || !(q < minWert_)) && (maxWertText_.empty() || !(q > maxWert_));
}

// The order of the checks decides which error a value with several faults gets, and later checks
// rely on earlier ones having passed. A successful value returns 0.
int FormatDefinitionZahl::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* /*meta*/) const {
    const std::string& v = kontext.getWert();
    const char c = kontext.getDarstellungsInformation()->getDezimalTrenner();
    const int i = c == '.' ? 0 : 1;
    const RationalNumber q(v);
    // The stored text (konvertiere) differs at most in the decimal separator,
    // which the number reads as either of "." and ",": its number is q.
    const DarstellungsInformation& info = *kontext.getDarstellungsInformation();
    if (!info.hatDezimalTrenner() || info.getFormularDezimalTrenner() == '.' ||
        info.getFormularDezimalTrenner() == ',') {
        // Done before any check, so the context receives the number even if the value is refused
        // below.
        kontext.legeZahlAb(q);
    }
    if (bestehtGewoehnlich(v, c, i, q)) {
        return 0;
    }
    const bool hatMinus = enthaelt(v, '-');
    const bool hatTrenner = enthaelt(v, c);

    // Asked before the general form, so that a value of this shape gets the message about the plus
    // sign and not the one about invalid characters.
    if (plusForm(i).passt(v)) {
        return melde(FehlerKeys::zahlMitPlus, kontext, c, i);
    }
    if (!zahlForm(i).passt(v)) {
        return melde(FehlerKeys::zahlHatUngueltigeZeichen, kontext, c, i);
    }
    // Subtracting signs and separators leaves the digits only because the form has just been
    // confirmed: "-12,50" gives 6 - 1 - 1 = 4.
    const std::size_t stellen = v.size() - countChar(v, '-') - countChar(v, c);
    if (stellen > kMaxStellen) {
        const std::string text =
            replaceAll(lookupFehlertextById(kStelligkeitZuLangId), "<maxLength>", std::to_string(kMaxStellen));
        return reportFormalError(FehlerKeys::stelligkeitZuLang, text, kontext);
    }
    // Reached by "-0" only where both zero and negative numbers are allowed. If zero is forbidden
    // but negatives are not, it goes on to the zero check further down.
    if (q == 0 && nullErlaubt_ && negativErlaubt_ && hatMinus) {
        return melde(FehlerKeys::zahlNullEnthaeltVorzeichen, kontext, c, i);
    }
    if (!negativErlaubt_ && hatMinus) {
        // For a money amount "-0,00" is reported as a zero if zero is forbidden too; a plain
        // number gets the message about the sign.
        const bool nullNichtErlaubt = q == 0 && !nullErlaubt_ && !istZahl_;
        return melde(nullNichtErlaubt ? FehlerKeys::zahlIstNull : FehlerKeys::zahlMitVorzeichen, kontext, c, i);
    }
    const std::int32_t n = nachkommastellen_;
    const std::int32_t m = nachkommastellenBis_;
    if (n == 0 && m < 1 && hatTrenner) {
        return melde(FehlerKeys::zahlHatDezimalTrenner, kontext, c, i);
    }
    if (n > 0 && !hatTrenner) {
        return melde(FehlerKeys::zahlOhneDezimalTrenner, kontext, c, i);
    }
    if (n >= 1 && m == -1 && !passt(exaktForm_[i], exaktMuster_[i], v)) {
        return melde(FehlerKeys::zahlFalscheAnzahlNachkommastellen, kontext, c, i);
    }
    // Covers each format with an upper limit, including m equal to n: with 2 and 2 the range form
    // demands exactly two decimals.
    if (m > 0 && ((n == 0 && !passt(bisForm_[i], bisMuster_[i], v)) ||
                  (n > 0 && !passt(bereichForm_[i], bereichMuster_[i], v)))) {
        return melde(FehlerKeys::zahlFalscheAnzahlNachkommastellen, kontext, c, i);
    }
    if (vorkommastellen_ >= 0) {
        // Without a separator find returns npos and substr yields the whole value. The sign stays
        // in the piece, which the pattern allows for.
        const std::string_view vorkomma = std::string_view(v).substr(0, v.find(c));
        if (!passt(vorkommaForm_, vorkommaMuster_, vorkomma)) {
            return melde(FehlerKeys::zahlZuvieleVorkommastellen, kontext, c, i);
        }
    }
    if (q == 0 && !nullErlaubt_) {
        return melde(FehlerKeys::zahlIstNull, kontext, c, i);
    }
    if (!fuehrendeNullenErlaubt_) {
        // k skips the sign. "0" alone and "0,5" pass because no digit follows the zero; "-05" is
        // reported.
        const std::size_t k = !v.empty() && (v[0] == '+' || v[0] == '-') ? 1 : 0;
        if (v.size() > k + 1 && v[k] == '0' && v[k + 1] != c) {
            return melde(FehlerKeys::zahlHatFuehrendeNullen, kontext, c, i);
        }
    }
    const auto laenge = static_cast<std::int64_t>(v.size());
    if (minLaenge_ != -1 && laenge < minLaenge_) {
        return melde(FehlerKeys::zahlZuKurz, kontext, c, i);
    }
    if (maxLaenge_ != -1 && laenge > maxLaenge_) {
        return melde(FehlerKeys::zahlZuLang, kontext, c, i);
    }
    if (!minWertText_.empty() && q < minWert_) {
        return melde(FehlerKeys::zahlZuKlein, kontext, c, i);
    }
    if (!maxWertText_.empty() && q > maxWert_) {
        return melde(FehlerKeys::zahlZuGross, kontext, c, i);
    }
    return 0;
}

// Picks the text id for an error by the kind of format. The key must have a row in kMeldungen, as
// the row found is read straight away.
int FormatDefinitionZahl::meldungsId(const char* fehlerKey) const {
    const MeldungsZeile* zeile =
        std::find_if(std::begin(kMeldungen), std::end(kMeldungen),
                     [&](const MeldungsZeile& z) { return std::strcmp(z.key, fehlerKey) == 0; });
    const int neg = negativErlaubt_ ? 1 : 0;
    const std::int32_t n = nachkommastellen_;
    const std::int32_t m = nachkommastellenBis_;
    if (!istZahl_) {
        // With two decimals the cent column comes first; an id there that is not positive falls
        // back to the general money column.
        const int id = n == 2 ? zeile->geldCent[neg] : zeile->geld[neg];
        return id > 0 ? id : zeile->geld[neg];
    }
    if (zeile->zahlGanz[neg] > 0 && n == 0 && m < 1) {
        return zeile->zahlGanz[neg];
    }
    if (zeile->zahl[neg] > 0) {
        return zeile->zahl[neg];
    }
    // From here the id is computed, for rows whose plain number id is 0. n 0 with m -1 gives 1, n
    // 1 with m 3 gives 4, and n 2 with m -1 gives 3 with negatives allowed and 2 without. What is
    // left, such as both unset, gives 5.
    if (n == 0 && (m == 0 || m == -1)) {
        return 1;
    }
    if (m > 0 && m != n) {
        return 4;
    }
    if (n > 0 && (m == n || m == -1)) {
        return negativErlaubt_ ? 3 : 2;
    }
    return 5;
}

int FormatDefinitionZahl::melde(const char* fehlerKey, FeldPruefKontext& kontext, char trenner, int index) const {
    const std::string c(1, trenner);
    std::string text = lookupFehlertextById(meldungsId(fehlerKey));
    // Each text uses only some of the placeholders, so all are tried. The closing bracket keeps
    // this one from matching inside "<decimalSeparatorInvalid>".
    text = replaceAll(text, "<decimalSeparator>", c);
    text = replaceAll(text, "<decimalSeparatorInvalid>", kTrennerUngueltig[index]);
    text = replaceAll(text, "<zeros>", nullen_);
    text = replaceAll(text, "<numberOfDecimalPlaces>", std::to_string(nachkommastellen_));
    text = replaceAll(text, "<maxNumberOfDecimalPlaces>", std::to_string(nachkommastellenBis_));
    text = replaceAll(text, "<numberOfDigitsBeforeDecimalPoint>", std::to_string(vorkommastellen_));
    text = replaceAll(text, "<minLength>", std::to_string(minLaenge_));
    text = replaceAll(text, "<maxLength>", std::to_string(maxLaenge_));
    text = replaceAll(text, "<minValue>", trennerErsetzt(minWertText_, trenner));
    text = replaceAll(text, "<maxValue>", trennerErsetzt(maxWertText_, trenner));
    // The plus sign error is added directly, with replaceFieldName and the context's suppression
    // flag; all other keys go through reportFormalError.
    if (std::strcmp(fehlerKey, FehlerKeys::zahlMitPlus) == 0) {
        return addFormalError(kontext.getErgebnis(), fehlerKey, kontext.getIdentifier(),
                              replaceFieldName(text, kontext), kontext.isFehlerUnterdrueckt());
    }
    return reportFormalError(fehlerKey, text, kontext);
}

const boost::any& FormatDefinitionZahl::getEigenschaft(const std::string& key) const {
    return eigenschaften_.get(key, leererWert());
}

std::string FormatDefinitionZahl::getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const {
    // nullen_ is filled only for a fixed number of decimals, so other formats show a plain "0".
    // Beyond this point meta is dereferenced and must not be null.
    if (nullen_.empty()) {
        return "0";
    }
    const DarstellungsInformation info(meta->getDezimaltrenner(), darstellung, meta->getVeranlagungsjahr());
    return "0" + std::string(1, info.getDezimalTrenner()) + nullen_;
}

std::string FormatDefinitionZahl::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                              bool zurAnzeige, const IDefdatenSteuernummer* /*defdaten*/) const {
    if (wert.empty() || !info.hatDezimalTrenner()) {
        return wert;
    }
    // With a display separator "," and a stored ".", "12.5" is shown as "12,5" and turned back on
    // the way in. Without a separator in the settings the value was already returned unchanged
    // above.
    const char anzeige = info.getDezimalTrenner();
    const char gespeichert = info.getFormularDezimalTrenner();
    return zurAnzeige ? replaceChar(wert, gespeichert, anzeige) : replaceChar(wert, anzeige, gespeichert);
}

// Compares the numbers and not the texts, so "1,50" and "1,5" are equal and "9" comes before "10".
int FormatDefinitionZahl::vergleiche(const std::string& a, const std::string& b) const {
    const RationalNumber x(a);
    const RationalNumber y(b);
    if (x < y) {
        return -1;
    }
    if (y < x) {
        return 1;
    }
    return 0;
}

}  // namespace kalvorrules_48_0
