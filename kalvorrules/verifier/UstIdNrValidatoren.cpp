// The national check rules of the member states. Notation: s is the national
// part, d0, d1, ... the digits of the text named (zuZiffern; an empty list
// makes the rule answer false), Q the Luhn doubling step. Each rule tests its
// length first. Pieces read as integers use the strict reader; a piece that
// does not read makes the rule answer false.

#include "kalvorrules/verifier/UstIdNrValidator.h"

#include "kalvorrules/runtime/GermanClock.h"

#include <boost/lexical_cast.hpp>

#include <array>
#include <cstddef>

namespace kalvorrules_48_0 {

namespace {

using Basis = UstIdNrValidatorBase;

// sum of gewichte[i] * d[ab + i]; the caller has checked the length.
template <std::size_t N>
int gewichteteSumme(const std::array<int, N>& gewichte, const std::vector<int>& d, std::size_t ab = 0) {
    int summe = 0;
    for (std::size_t i = 0; i < N; ++i) {
        summe += gewichte[i] * d[ab + i];
    }
    return summe;
}

std::string_view stueck(const std::string& s, std::size_t ab, std::size_t laenge) {
    return std::string_view(s).substr(ab, laenge);
}

bool liegtIn(std::int32_t wert, std::int32_t von, std::int32_t bis) { return wert >= von && wert <= bis; }

bool einesVon(char c, std::string_view zeichen) { return zeichen.find(c) != std::string_view::npos; }

bool nurZiffern(const std::string& s) {
    for (const char c : s) {
        if (!Basis::istZiffer(c)) {
            return false;
        }
    }
    return true;
}

// ISO 7064 MOD 11,10: the check digit of the first `anzahl` digits.
int pruefzifferMod1110(const std::vector<int>& d, std::size_t anzahl) {
    int p = 10;
    for (std::size_t i = 0; i < anzahl; ++i) {
        int t = (d[i] + p) % 10;
        if (t == 0) {
            t = 10;
        }
        p = (2 * t) % 11;
    }
    return p == 1 ? 0 : 11 - p;
}

// The date check of a birth number whose month may carry an offset: the
// text s[0..1], the two-digit month and s[4..5] in the layout "yyMMdd".
bool pruefeGeburtsdatum(const std::string& s, int monat) {
    if (monat < 0 || monat > 99) {
        return false;
    }
    std::string text = s.substr(0, 2);
    text += static_cast<char>('0' + monat / 10);
    text += static_cast<char>('0' + monat % 10);
    text += s.substr(4, 2);
    return Basis::pruefeDatum("yyMMdd", text);
}

// The month of a Czech birth number: women's months carry 50.
int tschechischerMonat(std::int32_t mm) { return mm <= 12 ? mm : mm - 50; }

// --- Belgium

bool pruefeModulo97(const std::string& s) {
    const auto a = Basis::ganzzahl(stueck(s, 0, 8));
    const auto b = Basis::ganzzahl(stueck(s, 8, 2));
    return a && b && *b == 97 - *a % 97;
}

// --- Great Britain and Northern Ireland

bool pruefeBehoerdennummer(const std::string& s) {
    const auto k = Basis::ganzzahl(stueck(s, 2, 3));
    if (!k) {
        return false;
    }
    // Compared unsigned: a negative number is never valid.
    const auto wert = static_cast<std::uint32_t>(*k);
    if (s.compare(0, 2, "GD") == 0) {
        return wert <= 499;
    }
    if (s.compare(0, 2, "HA") == 0) {
        return wert >= 500 && wert <= 999;
    }
    return false;
}

constexpr std::array<int, 9> kGewichteGb{8, 7, 6, 5, 4, 3, 2, 10, 1};

// Public checkers accept remainder 55 as well, apply no ranges to the
// modulus-97 scheme, take the "+ 55" scheme (remainder 42) from 100 0000 on
// instead of above it, ignore the branch number and accept all zeros. This
// rule keeps its own ranges: remainder 0 unless the first seven digits lie
// in 100000-999999, 9490001-9700000 or 9990001-9999999; remainder 42 only
// for first seven digits 0 or above 1000000.
bool pruefeNummer(const std::string& s) {
    if (s.size() == 12) {
        const auto zweig = Basis::ganzzahl(stueck(s, 9, 3));
        if (!zweig || *zweig == 0) {
            return false;
        }
    }
    const auto nummer = Basis::ganzzahl(stueck(s, 0, 9));
    if (!nummer || *nummer == 0) {
        return false;
    }
    const auto d = Basis::zuZiffern(s.substr(0, 9));
    if (d.empty()) {
        return false;
    }
    const int summe = gewichteteSumme(kGewichteGb, d);
    const std::int32_t k = *Basis::ganzzahl(stueck(s, 0, 7));
    if (summe % 97 == 0) {
        return !(liegtIn(k, 100000, 999999) || liegtIn(k, 9490001, 9700000) || liegtIn(k, 9990001, 9999999));
    }
    if ((summe + 55) % 97 == 0) {
        return !(liegtIn(k, 1, 100000) || liegtIn(k, 100001, 1000000));
    }
    return false;
}

// --- Bulgaria

constexpr std::array<int, 8> kGewichteBgNeun{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 8> kGewichteBgNeunErsatz{3, 4, 5, 6, 7, 8, 9, 10};

bool pruefeNeunstellig(const std::vector<int>& d) {
    const int r = gewichteteSumme(kGewichteBgNeun, d) % 11;
    if (r != 10) {
        return r == d[8];
    }
    int r2 = gewichteteSumme(kGewichteBgNeunErsatz, d) % 11;
    if (r2 == 10) {
        r2 = 0;
    }
    return r2 == d[8];
}

constexpr std::array<int, 9> kGewichteBgPerson{2, 4, 8, 5, 10, 9, 7, 3, 6};

bool pruefePersonennummer(const std::string& s, const std::vector<int>& d) {
    const int m = 10 * d[2] + d[3];
    int monat = 0;
    if (liegtIn(m, 1, 12)) {
        monat = m;
    } else if (liegtIn(m, 21, 32)) {
        monat = m - 20;
    } else if (liegtIn(m, 41, 52)) {
        monat = m - 40;
    } else {
        return false;
    }
    if (!pruefeGeburtsdatum(s, monat)) {
        return false;
    }
    int r = gewichteteSumme(kGewichteBgPerson, d) % 11;
    if (r == 10) {
        r = 0;
    }
    return r == d[9];
}

constexpr std::array<int, 9> kGewichteBgAuslaender{21, 19, 17, 13, 11, 9, 7, 3, 1};

bool pruefeAuslaendernummer(const std::vector<int>& d) {
    return gewichteteSumme(kGewichteBgAuslaender, d) % 10 == d[9];
}

constexpr std::array<int, 9> kGewichteBgSonstige{4, 3, 2, 7, 6, 5, 4, 3, 2};

bool pruefeSonstigeNummer(const std::vector<int>& d) {
    const int r = gewichteteSumme(kGewichteBgSonstige, d) % 11;
    if (r == 1) {
        return false;
    }
    return (r == 0 ? 0 : 11 - r) == d[9];
}

// --- France

// "0".."9" 0..9, "A".."H" 10..17, "J".."N" 18..22, "P".."Z" 23..33; 42 for
// every other character ("I", "O", small letters, punctuation).
int zeichenwert(char c) {
    if (Basis::istZiffer(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'H') {
        return c - 'A' + 10;
    }
    if (c >= 'J' && c <= 'N') {
        return c - 'J' + 18;
    }
    if (c >= 'P' && c <= 'Z') {
        return c - 'P' + 23;
    }
    return 42;
}

// The SIREN part is not Luhn-checked.
bool pruefeNumerischenSchluessel(const std::string& s) {
    for (std::size_t i = 2; i < 11; ++i) {
        if (!Basis::istZiffer(s[i])) {
            return false;
        }
    }
    const auto schluessel = Basis::ganzzahl(stueck(s, 0, 2));
    const auto n = Basis::ganzzahl64(stueck(s, 2, 9));
    return schluessel && n && *schluessel == (100 * *n + 12) % 97;
}

bool pruefeAlphanumerischenSchluessel(const std::string& s) {
    const int w0 = zeichenwert(s[0]);
    const int w1 = zeichenwert(s[1]);
    if (w0 == 42 || w1 == 42) {
        return false;
    }
    int summe = 0;
    if (Basis::istZiffer(s[0])) {
        if (!Basis::istBuchstabe(s[1])) {
            return false;
        }
        summe = 24 * w0 - 10 + w1;
    } else {
        if (!Basis::istBuchstabe(s[0])) {
            return false;
        }
        summe = 34 * w0 - 100 + w1;
    }
    const auto n = Basis::ganzzahl(stueck(s, 2, 9));
    return n && summe % 11 == (*n + 1 + summe / 11) % 11;
}

// --- Netherlands

constexpr std::array<int, 8> kGewichteNl{9, 8, 7, 6, 5, 4, 3, 2};

// --- Czech Republic

constexpr std::array<int, 7> kGewichteCz{8, 7, 6, 5, 4, 3, 2};

// Birth numbers of people born before 1954; no check digit.
bool pruefeAltePersonennummer(const std::string& s) {
    const auto yy = Basis::ganzzahl(stueck(s, 0, 2));
    const auto mm = Basis::ganzzahl(stueck(s, 2, 2));
    if (!yy || !mm || !Basis::ganzzahl(stueck(s, 6, 3)) || *yy > 53) {
        return false;
    }
    return pruefeGeburtsdatum(s, tschechischerMonat(*mm));
}

bool pruefeSondernummer(const std::string& s) {
    if (s[0] != '6') {
        return false;
    }
    const auto e = Basis::zuZiffern(s.substr(1, 8));
    if (e.empty()) {
        return false;
    }
    const int c = 11 - gewichteteSumme(kGewichteCz, e) % 11;
    const int erwartet = c <= 9 ? 9 - c : (c == 10 ? 9 : 8);
    return erwartet == e[7];
}

}  // namespace

bool DeutschlandValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    const auto d = zuZiffern(s);
    return !d.empty() && d[0] != 0 && pruefzifferMod1110(d, 8) == d[8];
}

bool AustriaValidator::pruefe(const std::string& s) const {
    if (s.size() != 9 || s[0] != 'U') {
        return false;
    }
    const auto d = zuZiffern(s.substr(1));
    if (d.empty()) {
        return false;
    }
    const int summe =
        d[0] + d[2] + d[4] + d[6] + quersummeDoppelt(d[1]) + quersummeDoppelt(d[3]) + quersummeDoppelt(d[5]) + 4;
    return (10 - summe % 10) % 10 == d[7];
}

// The first digit must be 0 or 1, and the check value is exactly
// 97 - (a mod 97), 1 to 97 (never 00).
bool BelgienValidator::pruefe(const std::string& s) const {
    if (s.size() != 10) {
        return false;
    }
    try {
        const int erste = zifferWert(s[0]);
        if (erste != 0 && erste != 1) {
            return false;
        }
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
    return pruefeModulo97(s);
}

bool BritannienValidator::pruefe(const std::string& s) const {
    if (s.size() == 5) {
        return pruefeBehoerdennummer(s);
    }
    if (s.size() == 9 || s.size() == 12) {
        return pruefeNummer(s);
    }
    return false;
}

// Ten digits: a person, a foreigner or another number, tried in this order.
bool BulgarienValidator::pruefe(const std::string& s) const {
    if (s.size() != 9 && s.size() != 10) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    if (s.size() == 9) {
        return pruefeNeunstellig(d);
    }
    return pruefePersonennummer(s, d) || pruefeAuslaendernummer(d) || pruefeSonstigeNummer(d);
}

constexpr std::array<int, 8> kGewichteDk{2, 7, 6, 5, 4, 3, 2, 1};

bool DaenemarkValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto d = zuZiffern(s);
    return !d.empty() && d[0] != 0 && gewichteteSumme(kGewichteDk, d) % 11 == 0;
}

constexpr std::array<int, 8> kGewichteEe{3, 7, 1, 3, 7, 1, 3, 7};

// Numbers must begin with "10".
bool EstlandValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty() || d[0] != 1 || d[1] != 0) {
        return false;
    }
    return (10 - gewichteteSumme(kGewichteEe, d) % 10) % 10 == d[8];
}

constexpr std::array<int, 7> kGewichteFi{7, 9, 10, 5, 8, 4, 2};

bool FinnlandValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    const int r = gewichteteSumme(kGewichteFi, d) % 11;
    return r != 1 && (r == 0 ? 0 : 11 - r) == d[7];
}

bool FrankreichValidator::pruefe(const std::string& s) const {
    return s.size() == 11 && (pruefeNumerischenSchluessel(s) || pruefeAlphanumerischenSchluessel(s));
}

constexpr std::array<int, 8> kGewichteEl{256, 128, 64, 32, 16, 8, 4, 2};

bool GriechenlandValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    const auto d = zuZiffern(s);
    return !d.empty() && gewichteteSumme(kGewichteEl, d) % 11 % 10 == d[8];
}

constexpr std::array<int, 7> kGewichteIe{8, 7, 6, 5, 4, 3, 2};

// Three forms: eight characters with a letter (old form) or a digit at
// position 1, nine characters whose last one is "A" to "I" only. The check
// letter is "W" for 0, "A" to "V" for 1 to 22.
bool IrlandValidator::pruefe(const std::string& s) const {
    std::vector<int> e;
    int zusatz = 0;
    if (s.size() == 8) {
        if (istBuchstabe(s[1])) {
            std::string alteForm = "0" + s.substr(2, 5);
            alteForm += s[0];
            e = zuZiffern(alteForm);
        } else if (istZiffer(s[1])) {
            e = zuZiffern(s.substr(0, 7));
        } else {
            return false;
        }
    } else if (s.size() == 9) {
        if (s[8] < 'A' || s[8] > 'I') {
            return false;
        }
        zusatz = s[8] - 'A' + 1;
        e = zuZiffern(s.substr(0, 7));
    } else {
        return false;
    }
    if (e.empty()) {
        return false;
    }
    int pruefwert = 0;
    if (s[7] == 'W') {
        pruefwert = 0;
    } else if (s[7] >= 'A' && s[7] <= 'V') {
        pruefwert = s[7] - 'A' + 1;
    } else {
        return false;
    }
    return (gewichteteSumme(kGewichteIe, e) + 9 * zusatz) % 23 == pruefwert;
}

bool ItalienValidator::pruefe(const std::string& s) const {
    if (s.size() != 11) {
        return false;
    }
    const auto amt = ganzzahl(stueck(s, 7, 3));
    if (!amt || !(liegtIn(*amt, 1, 100) || *amt == 120 || *amt == 121 || *amt == 888 || *amt == 999)) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    const int summe = d[0] + d[2] + d[4] + d[6] + d[8] + quersummeDoppelt(d[1]) + quersummeDoppelt(d[3]) +
                      quersummeDoppelt(d[5]) + quersummeDoppelt(d[7]) + quersummeDoppelt(d[9]);
    return d[10] == (10 - summe % 10) % 10;
}

constexpr std::array<int, 10> kGewichteLv{9, 1, 4, 8, 3, 10, 2, 5, 7, 6};

// Valid when the legal-entity rule holds, for any first digit, or when the
// first six digits are a date "ddMMyy". The public rule applies the
// legal-entity check only to a first digit above 3 and for the others
// requires the birth date with its century digit and a check digit.
bool LettlandValidator::pruefe(const std::string& s) const {
    if (s.size() != 11) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    const int c = 3 - gewichteteSumme(kGewichteLv, d) % 11;
    if (c != -1 && (d[10] == c || d[10] == c + 11)) {
        return true;
    }
    return pruefeDatum("ddMMyy", s.substr(0, 6));
}

constexpr std::array<int, 8> kGewichteLtNeun{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 8> kGewichteLtNeunZweiter{3, 4, 5, 6, 7, 8, 9, 1};
constexpr std::array<int, 11> kGewichteLtZwoelf{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2};
constexpr std::array<int, 11> kGewichteLtZwoelfZweiter{3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4};

// The second pass is taken whenever the first remainder differs from the
// check digit; the public rule takes it only for a first remainder of 10.
bool LitauenValidator::pruefe(const std::string& s) const {
    if (s.size() != 9 && s.size() != 12) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    if (s.size() == 9) {
        if (d[7] != 1) {
            return false;
        }
        return gewichteteSumme(kGewichteLtNeun, d) % 11 == d[8] ||
               gewichteteSumme(kGewichteLtNeunZweiter, d) % 11 % 10 == d[8];
    }
    if (d[10] != 1) {
        return false;
    }
    return gewichteteSumme(kGewichteLtZwoelf, d) % 11 == d[11] ||
           gewichteteSumme(kGewichteLtZwoelfZweiter, d) % 11 % 10 == d[11];
}

bool LuxemburgValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto nummer = ganzzahl(stueck(s, 0, 6));
    const auto pruefwert = ganzzahl(stueck(s, 6, 2));
    return nummer && pruefwert && *nummer % 89 == *pruefwert;
}

constexpr std::array<int, 6> kGewichteMt{3, 4, 6, 7, 8, 9};

// The first six digits must lie above 100000 and the check value is
// exactly 37 - (s mod 37).
bool MaltaValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto nummer = ganzzahl(stueck(s, 0, 6));
    if (!nummer || *nummer <= 100000) {
        return false;
    }
    const auto d = zuZiffern(s.substr(0, 6));
    const auto pruefwert = ganzzahl(stueck(s, 6, 2));
    return !d.empty() && pruefwert && *pruefwert == 37 - gewichteteSumme(kGewichteMt, d) % 37;
}

// The classic form (nine digits with a modulus-11 check, "B", a suffix not
// 0) or else the modulus-97 form over "NL" and the number, which needs no
// "B" and a suffix of 2 to 98. "+" and "*" take part only in the latter.
bool NiederlandeValidator::pruefe(const std::string& s) const {
    if (s.size() != 12) {
        return false;
    }
    const auto suffix = ganzzahl(stueck(s, 10, 2));
    if (!suffix || *suffix == 0) {
        return false;
    }
    const auto e = zuZiffern(s.substr(0, 9));
    if (!e.empty()) {
        const int r = gewichteteSumme(kGewichteNl, e) % 11;
        if (r != 10 && r == e[8] && s[9] == 'B') {
            return true;
        }
    }
    const std::string t = zuNumerisch("NL" + s);
    return !t.empty() && restModulo(t, 97) == 1 && liegtIn(*suffix, 2, 98);
}

constexpr std::array<int, 9> kGewichtePl{6, 5, 7, 2, 3, 4, 5, 6, 7};

bool PolenValidator::pruefe(const std::string& s) const {
    if (s.size() != 10) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    const int r = gewichteteSumme(kGewichtePl, d) % 11;
    return r != 10 && r == d[9];
}

constexpr std::array<int, 8> kGewichtePt{9, 8, 7, 6, 5, 4, 3, 2};

bool PortugalValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty()) {
        return false;
    }
    int c = 11 - gewichteteSumme(kGewichtePt, d) % 11;
    if (c >= 10) {
        c = 0;
    }
    return c == d[8];
}

constexpr std::array<int, 9> kGewichteRo{7, 5, 3, 2, 1, 7, 5, 3, 2};

// Five to ten digits, checked as if padded with "0" to ten.
bool RumaenienValidator::pruefe(const std::string& s) const {
    if (s.size() < 5 || s.size() > 10) {
        return false;
    }
    const auto d = zuZiffern(std::string(10 - s.size(), '0') + s);
    if (d.empty()) {
        return false;
    }
    int c = 10 * gewichteteSumme(kGewichteRo, d) % 11;
    if (c == 10) {
        c = 0;
    }
    return c == d[9];
}

// Ten digits with a Luhn check and a suffix that reads as the integer 1.
bool SchwedenValidator::pruefe(const std::string& s) const {
    if (s.size() != 12) {
        return false;
    }
    const auto d = zuZiffern(s.substr(0, 10));
    if (d.empty()) {
        return false;
    }
    const int summe = quersummeDoppelt(d[0]) + d[1] + quersummeDoppelt(d[2]) + d[3] + quersummeDoppelt(d[4]) + d[5] +
                      quersummeDoppelt(d[6]) + d[7] + quersummeDoppelt(d[8]);
    const auto suffix = ganzzahl(stueck(s, 10, 2));
    return d[9] == (10 - summe % 10) % 10 && suffix && *suffix == 1;
}

bool SlowakeiValidator::pruefe(const std::string& s) const {
    if (s.size() != 10 || !einesVon(s[2], "234789") || !nurZiffern(s)) {
        return false;
    }
    const auto n = ganzzahl64(s);
    return n && *n >= 1000000000 && *n % 11 == 0;
}

constexpr std::array<int, 7> kGewichteSi{8, 7, 6, 5, 4, 3, 2};

bool SlowenienValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto d = zuZiffern(s);
    if (d.empty() || d[0] == 0) {
        return false;
    }
    const int c = 11 - gewichteteSumme(kGewichteSi, d) % 11;
    if (c == 11) {
        return false;
    }
    return (c == 10 ? 0 : c) == d[7];
}

// The first and last character choose the control: a letter control for
// legal entities "A" to "H", "N", "P", "Q", "R", "S", "W"; the letter of
// the personal number for digits and "K", "L", "M", "X", "Y", "Z"; a digit
// control for "A" to "H", "J", "U", "V".
bool SpanienValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    for (std::size_t i = 1; i <= 7; ++i) {
        if (!istZiffer(s[i])) {
            return false;
        }
    }
    const char f = s[0];
    const char z = s[8];
    const auto e = zuZiffern(s.substr(1, 7));
    const int summe = quersummeDoppelt(e[0]) + e[1] + quersummeDoppelt(e[2]) + e[3] + quersummeDoppelt(e[4]) + e[5] +
                      quersummeDoppelt(e[6]);
    const int c = 10 - summe % 10;
    const bool organisation = f >= 'A' && f <= 'H';
    if (istBuchstabe(z)) {
        if (organisation || einesVon(f, "NPQRSW")) {
            return z == 'A' + c - 1;
        }
        if (istZiffer(f) || einesVon(f, "KLMXYZ")) {
            std::string nummerText;
            if (istZiffer(f)) {
                nummerText = s.substr(0, 8);
            } else {
                nummerText = f == 'Y' ? "1" : (f == 'Z' ? "2" : "");
                nummerText += s.substr(1, 7);
            }
            static constexpr char kBuchstaben[] = "TRWAGMYFPDXBNJZSQVHLCKE";
            const auto n = ganzzahl(nummerText);
            return n && z == kBuchstaben[*n % 23];
        }
        return false;
    }
    if (!istZiffer(z)) {
        return false;
    }
    return (organisation || einesVon(f, "JUV")) && z - '0' == c % 10;
}

// Legal entities (8 digits), birth numbers before 1954 or special numbers
// (9), birth numbers (10). The month of a birth number is MM or MM - 50;
// offsets of 20 or 70 are not accepted, and a ten-digit number must be
// divisible by 11.
bool TschechienValidator::pruefe(const std::string& s) const {
    if (s.size() == 8) {
        const auto d = zuZiffern(s);
        if (d.empty() || d[0] == 9) {
            return false;
        }
        const int c = 11 - gewichteteSumme(kGewichteCz, d) % 11;
        return c % 10 == d[7];
    }
    if (s.size() == 9) {
        return pruefeAltePersonennummer(s) || pruefeSondernummer(s);
    }
    if (s.size() != 10 || !nurZiffern(s)) {
        return false;
    }
    const auto n = ganzzahl64(s);
    if (!n || *n % 11 != 0) {
        return false;
    }
    const auto yy = ganzzahl(stueck(s, 0, 2));
    const auto mm = ganzzahl(stueck(s, 2, 2));
    if (!yy || !mm) {
        return false;
    }
    int aktuellesJahr = 0;
    try {
        aktuellesJahr = GermanClock::utcNow().date().year() % 100;
    } catch (...) {
        return false;
    }
    if (*yy > aktuellesJahr && *yy < 54) {
        return false;
    }
    return pruefeGeburtsdatum(s, tschechischerMonat(*mm));
}

constexpr std::array<int, 7> kGewichteHu{9, 7, 3, 1, 9, 7, 3};

bool UngarnValidator::pruefe(const std::string& s) const {
    if (s.size() != 8) {
        return false;
    }
    const auto d = zuZiffern(s);
    return !d.empty() && d[7] == (10 - gewichteteSumme(kGewichteHu, d) % 10) % 10;
}

constexpr std::array<int, 10> kUmsetzungCy{1, 0, 5, 7, 9, 13, 15, 17, 19, 21};

// Numbers beginning with 7, 8 or "12" are refused.
bool ZypernValidator::pruefe(const std::string& s) const {
    if (s.size() != 9) {
        return false;
    }
    const auto d = zuZiffern(s.substr(0, 8));
    if (d.empty() || d[0] == 7 || d[0] == 8 || (d[0] == 1 && d[1] == 2)) {
        return false;
    }
    int summe = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        summe += i % 2 == 0 ? kUmsetzungCy[static_cast<std::size_t>(d[i])] : d[i];
    }
    return s[8] == 'A' + summe % 26;
}

bool KroatienValidator::pruefe(const std::string& s) const {
    if (s.size() != 11) {
        return false;
    }
    const auto d = zuZiffern(s);
    return !d.empty() && pruefzifferMod1110(d, 10) == d[10];
}

}  // namespace kalvorrules_48_0
