// The national checks against python3-stdnum's verdicts
// (StdnumUstIdNr.inc, written by tests/oracle/gen_ustid_stdnum.py). Where a
// check and stdnum disagree, exactly one of the known differences below must
// explain the row, and every known difference must occur in the table.

#include "UstIdNrTestUhr.h"

#include "kalvorrules/verifier/UstIdNrValidatorRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

struct Orakel {
    const char* code;
    const char* teil;
    bool stdnum;
};

constexpr Orakel kOrakel[] = {
#define ORAKEL(code, teil, gueltig) {code, teil, gueltig != 0},
#include "StdnumUstIdNr.inc"
#undef ORAKEL
};

// One row: the code, the national part, our verdict and stdnum's.
struct Fall {
    std::string_view code;
    std::string_view s;
    bool wir;
    bool stdnum;

    // We accept what stdnum refuses ("+"), or the reverse ("-").
    bool plus() const { return wir && !stdnum; }
    bool minus() const { return stdnum && !wir; }
    bool ist(std::string_view c) const { return code == c; }
};

bool nurZiffern(std::string_view s) {
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !s.empty();
}

long long zahl(std::string_view s) {
    long long n = 0;
    for (const char c : s) {
        n = 10 * n + (c - '0');
    }
    return n;
}

template <std::size_t N>
int summe(std::string_view s, const std::array<int, N>& gewichte) {
    int ergebnis = 0;
    for (std::size_t i = 0; i < N; ++i) {
        ergebnis += gewichte[i] * (s[i] - '0');
    }
    return ergebnis;
}

bool britisch(const Fall& f) {
    return (f.ist("GB") || f.ist("XI")) && (f.s.size() == 9 || f.s.size() == 12) && nurZiffern(f.s);
}

int britischerRest(const Fall& f) { return summe(f.s, std::array<int, 9>{8, 7, 6, 5, 4, 3, 2, 10, 1}) % 97; }

bool zwischen(long long wert, long long von, long long bis) { return wert >= von && wert <= bis; }

// The Latvian legal-entity rule: d10 = 3 - (weighted sum mod 11), or that + 11.
bool lettischeJuristischePerson(std::string_view s) {
    const int c = 3 - summe(s, std::array<int, 10>{9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    const int d10 = s[10] - '0';
    return c != -1 && (d10 == c || d10 == c + 11);
}

bool gueltigesDatumTTMMJJ(std::string_view s) {
    // Two-digit years at the fixed clock: 00-26 are 20xx, 27-99 19xx.
    const long long tag = zahl(s.substr(0, 2));
    const long long monat = zahl(s.substr(2, 2));
    const long long jj = zahl(s.substr(4, 2));
    const long long jahr = jj <= 26 ? 2000 + jj : 1900 + jj;
    static constexpr std::array<int, 12> kTage{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12) {
        return false;
    }
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    const long long laenge = kTage[static_cast<std::size_t>(monat - 1)] + (monat == 2 && schalt ? 1 : 0);
    return tag >= 1 && tag <= laenge;
}

bool luhn(std::string_view s) {
    int summe = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int d = s[s.size() - 1 - i] - '0';
        if (i % 2 == 1) {
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        }
        summe += d;
    }
    return summe % 10 == 0;
}

// The Portuguese check digit: 11 - (weighted sum mod 11), 10 and 11 read as 0.
bool portugiesischePruefziffer(std::string_view s) {
    const int c = 11 - summe(s, std::array<int, 8>{9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return (c >= 10 ? 0 : c) == s[8] - '0';
}

// The Romanian check digit over the number padded with "0" to ten digits.
bool rumaenischePruefziffer(std::string_view s) {
    const std::string zehn = std::string(10 - s.size(), '0') + std::string(s);
    const int c = 10 * summe(zehn, std::array<int, 9>{7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11;
    return (c == 10 ? 0 : c) == zehn[9] - '0';
}

// The Italian office code and the Luhn check.
bool italienischesAmtUndLuhn(std::string_view s) {
    const long long amt = zahl(s.substr(7, 3));
    return (zwischen(amt, 1, 100) || amt == 120 || amt == 121 || amt == 888 || amt == 999) && luhn(s);
}

// The Dutch modulus-97 form: "NL" and the number as digits ("A" to "Z" 10
// to 35, "+" 36, "*" 37) leave remainder 1, the suffix reads 2 to 98.
bool niederlaendischModulo97(std::string_view s) {
    const std::string t = "NL" + std::string(s);
    int rest = 0;
    for (const char c : t) {
        int wert = 0;
        if (c >= '0' && c <= '9') {
            wert = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            wert = c - 'A' + 10;
        } else if (c == '+') {
            wert = 36;
        } else if (c == '*') {
            wert = 37;
        } else {
            return false;
        }
        rest = (rest * (wert >= 10 ? 100 : 10) + wert) % 97;
    }
    return rest == 1 && nurZiffern(s.substr(10)) && zwischen(zahl(s.substr(10)), 2, 98);
}

// The French key as the public rule computes it: digits, (SIREN * 100 + 12)
// mod 97; otherwise the letter key over the alphabet without I and O.
bool franzoesischerSchluessel(std::string_view s) {
    const std::string_view alphabet = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    const long long siren = zahl(s.substr(2));
    if (nurZiffern(s.substr(0, 2))) {
        return zahl(s.substr(0, 2)) == (siren * 100 + 12) % 97;
    }
    const auto a = alphabet.find(s[0]);
    const auto b = alphabet.find(s[1]);
    if (a == std::string_view::npos || b == std::string_view::npos) {
        return false;
    }
    const long long pruef = s[0] >= '0' && s[0] <= '9'
                                ? static_cast<long long>(a) * 24 + static_cast<long long>(b) - 10
                                : static_cast<long long>(a) * 34 + static_cast<long long>(b) - 100;
    return (siren + 1 + pruef / 11) % 11 == pruef % 11;
}

struct Unterschied {
    const char* name;
    bool (*erklaert)(const Fall&);
};

// The known differences between the rules of this library and stdnum 1.18.
// Each one follows from the rule as this library defines it.
const Unterschied kUnterschiede[] = {
    // The British rule: remainder 55 is never valid.
    {"GB: Rest 55", [](const Fall& f) { return f.minus() && britisch(f) && britischerRest(f) == 55; }},
    // The British rule: remainder 0 excludes three ranges of the first seven digits.
    {"GB: Bereiche der Modulo-97-Regel",
     [](const Fall& f) {
         if (!f.minus() || !britisch(f) || britischerRest(f) != 0) {
             return false;
         }
         const long long k = zahl(f.s.substr(0, 7));
         return zwischen(k, 100000, 999999) || zwischen(k, 9490001, 9700000) || zwischen(k, 9990001, 9999999);
     }},
    // The British rule: the "+ 55" scheme takes first seven digits above 1000000 only.
    {"GB: +55 bei 1000000",
     [](const Fall& f) {
         return f.minus() && britisch(f) && britischerRest(f) == 42 && zahl(f.s.substr(0, 7)) == 1000000;
     }},
    // The British rule: the "+ 55" scheme takes first seven digits 0.
    {"GB: +55 bei 0",
     [](const Fall& f) { return f.plus() && britisch(f) && britischerRest(f) == 42 && zahl(f.s.substr(0, 7)) == 0; }},
    // The British rule: the nine-digit number must not be 0.
    {"GB: lauter Nullen", [](const Fall& f) { return f.minus() && britisch(f) && zahl(f.s.substr(0, 9)) == 0; }},
    // The British rule: the branch number must not be 0.
    {"GB: Zweig 000",
     [](const Fall& f) { return f.minus() && britisch(f) && f.s.size() == 12 && f.s.substr(9) == "000"; }},
    // The British rule knows lengths 5, 9 and 12 only.
    {"GB: elfstellige Behoerdennummer",
     [](const Fall& f) {
         return f.minus() && (f.ist("GB") || f.ist("XI")) && f.s.size() == 11 &&
                (f.s.substr(0, 6) == "GD8888" || f.s.substr(0, 6) == "HA8888");
     }},
    // The Belgian rule: the first digit is 0 or 1.
    {"BE: erste Ziffer 2 bis 9",
     [](const Fall& f) { return f.minus() && f.ist("BE") && f.s.size() == 10 && f.s[0] >= '2' && f.s[0] <= '9'; }},
    // The Belgian rule: the check value is exactly 97 - (a mod 97), never 00, 98 or 99.
    {"BE: Pruefwert 00, 98, 99",
     [](const Fall& f) {
         if (!f.minus() || !f.ist("BE") || f.s.size() != 10) {
             return false;
         }
         const long long b = zahl(f.s.substr(8));
         return (b == 0 || b == 98 || b == 99) && (zahl(f.s.substr(0, 8)) + b) % 97 == 0;
     }},
    // The Belgian rule takes ten digits only; stdnum pads nine.
    {"BE: neunstellig", [](const Fall& f) { return f.minus() && f.ist("BE") && f.s.size() == 9; }},
    // The Estonian rule: numbers begin with "10".
    {"EE: Praefix nicht 10", [](const Fall& f) { return f.minus() && f.ist("EE") && f.s.substr(0, 2) != "10"; }},
    // The French rule does not Luhn-check the SIREN part.
    {"FR: SIREN ohne Luhn",
     [](const Fall& f) {
         const auto siren = f.s.substr(2);
         return f.plus() && f.ist("FR") && f.s.size() == 11 && nurZiffern(siren) && siren.substr(0, 3) != "000" &&
                !luhn(siren) && franzoesischerSchluessel(f.s);
     }},
    // The Irish rule: the ninth character is "A" to "I".
    {"IE: neuntes Zeichen",
     [](const Fall& f) {
         return f.minus() && f.ist("IE") && f.s.size() == 9 && (f.s[8] < 'A' || f.s[8] > 'I') &&
                !(f.s[1] >= 'A' && f.s[1] <= 'Z');
     }},
    // The Irish rule: the old form has eight characters.
    {"IE: neun Zeichen mit Buchstabe an Stelle 1",
     [](const Fall& f) { return f.minus() && f.ist("IE") && f.s.size() == 9 && f.s[1] >= 'A' && f.s[1] <= 'Z'; }},
    // The Irish rule: the old form has a capital letter at position 1.
    {"IE: + oder * an Stelle 1",
     [](const Fall& f) { return f.minus() && f.ist("IE") && (f.s[1] == '+' || f.s[1] == '*'); }},
    // The Italian rule does not refuse first seven digits 0.
    {"IT: sieben Nullen",
     [](const Fall& f) {
         return f.plus() && f.ist("IT") && f.s.size() == 11 && nurZiffern(f.s) && f.s.substr(0, 7) == "0000000" &&
                italienischesAmtUndLuhn(f.s);
     }},
    // The Lithuanian rule takes the second pass whenever the first remainder differs.
    {"LT: zweiter Durchgang",
     [](const Fall& f) {
         if (!f.plus() || !f.ist("LT") || !nurZiffern(f.s)) {
             return false;
         }
         const int pruef = f.s.back() - '0';
         const int r1 = f.s.size() == 9 ? summe(f.s, std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}) % 11
                                        : summe(f.s, std::array<int, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11;
         const int r2 = f.s.size() == 9 ? summe(f.s, std::array<int, 8>{3, 4, 5, 6, 7, 8, 9, 1}) % 11
                                        : summe(f.s, std::array<int, 11>{3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11;
         return r1 != 10 && r1 != pruef && r2 % 10 == pruef;
     }},
    // The Latvian rule: the legal-entity check applies to every first digit.
    {"LV: juristische Person mit erster Ziffer 0 bis 3",
     [](const Fall& f) {
         return f.plus() && f.ist("LV") && f.s.size() == 11 && f.s[0] <= '3' && lettischeJuristischePerson(f.s);
     }},
    // The Latvian rule: a valid date "ddMMyy" alone suffices.
    {"LV: gueltiges Datum allein",
     [](const Fall& f) {
         return f.plus() && f.ist("LV") && f.s.size() == 11 && !lettischeJuristischePerson(f.s) &&
                gueltigesDatumTTMMJJ(f.s);
     }},
    // The Maltese rule: the check value is exactly 37 - (s mod 37).
    {"MT: Pruefwert nur kongruent",
     [](const Fall& f) {
         if (!f.minus() || !f.ist("MT") || f.s.size() != 8 || zahl(f.s.substr(0, 6)) <= 100000) {
             return false;
         }
         const int rest = summe(f.s, std::array<int, 6>{3, 4, 6, 7, 8, 9}) % 37;
         return zahl(f.s.substr(6)) != 37 - rest;
     }},
    // The Maltese rule: the first six digits lie above 100000.
    {"MT: 100000", [](const Fall& f) { return f.minus() && f.ist("MT") && f.s.substr(0, 6) == "100000"; }},
    // The Dutch modulus-97 form needs no "B".
    {"NL: Modulo 97 ohne B",
     [](const Fall& f) {
         return f.plus() && f.ist("NL") && f.s.size() == 12 && f.s[9] != 'B' && niederlaendischModulo97(f.s);
     }},
    // The Dutch classic form takes the all-zero number.
    {"NL: lauter Nullen", [](const Fall& f) { return f.plus() && f.ist("NL") && f.s == "000000000B01"; }},
    // The Dutch modulus-97 form needs a suffix of 2 to 98.
    {"NL: Modulo-97-Suffix 01 oder 99",
     [](const Fall& f) {
         return f.minus() && f.ist("NL") && f.s.size() == 12 && (f.s.substr(10) == "01" || f.s.substr(10) == "99");
     }},
    // The Portuguese and Romanian rules take a leading 0.
    {"PT: fuehrende 0",
     [](const Fall& f) {
         return f.plus() && f.ist("PT") && f.s.size() == 9 && nurZiffern(f.s) && f.s[0] == '0' &&
                portugiesischePruefziffer(f.s);
     }},
    {"RO: fuehrende 0",
     [](const Fall& f) {
         return f.plus() && f.ist("RO") && f.s.size() >= 2 && f.s.size() <= 10 && nurZiffern(f.s) && f.s[0] == '0' &&
                rumaenischePruefziffer(f.s);
     }},
    // The Slovak rule knows no birth numbers: the third digit must be 2, 3,
    // 4, 7, 8 or 9 and the first not 0.
    {"SK: Geburtsnummer",
     [](const Fall& f) {
         return f.minus() && f.ist("SK") && f.s.size() == 10 &&
                (f.s[0] == '0' || std::string_view("0156").find(f.s[2]) != std::string_view::npos);
     }},
    // The Spanish rule: N, P, Q, R, S and W have a letter control only.
    {"ES: Ziffernkontrolle bei N, P, Q, R, S, W",
     [](const Fall& f) {
         return f.minus() && f.ist("ES") && std::string_view("NPQRSW").find(f.s[0]) != std::string_view::npos &&
                f.s[8] >= '0' && f.s[8] <= '9';
     }},
    // The Spanish rule: J, U and V have a digit control only.
    {"ES: Buchstabenkontrolle bei J, U, V",
     [](const Fall& f) {
         return f.minus() && f.ist("ES") && std::string_view("JUV").find(f.s[0]) != std::string_view::npos &&
                f.s[8] >= 'A' && f.s[8] <= 'Z';
     }},
    // The Czech rule: nine-digit birth numbers have years up to 53.
    {"CZ: neunstellig mit Jahr 80 bis 99",
     [](const Fall& f) {
         return f.minus() && f.ist("CZ") && f.s.size() == 9 && f.s[0] != '6' && zahl(f.s.substr(0, 2)) >= 80;
     }},
    // The Czech rule: the month of a birth number is MM or MM - 50 only.
    {"CZ: Monat +20 oder +70",
     [](const Fall& f) {
         const long long mm = zahl(f.s.substr(2, 2));
         return f.minus() && f.ist("CZ") && (f.s.size() == 9 || f.s.size() == 10) &&
                (zwischen(mm, 21, 32) || zwischen(mm, 71, 82));
     }},
    // The Czech rule: a ten-digit birth number is divisible by 11, with no
    // exception for remainder 10.
    {"CZ: Rest 10 mit Pruefziffer 0",
     [](const Fall& f) {
         return f.minus() && f.ist("CZ") && f.s.size() == 10 && zahl(f.s.substr(0, 9)) % 11 == 10 && f.s[9] == '0';
     }},
    // The Czech rule: no ten-digit birth number of a year after the current
    // two-digit year and below 54.
    {"CZ: Jahr nach dem aktuellen",
     [](const Fall& f) {
         const long long jj = zahl(f.s.substr(0, 2));
         return f.minus() && f.ist("CZ") && f.s.size() == 10 && jj > 26 && jj < 54;
     }},
    // The Czech and Bulgarian dates read year 00 as 2000, a leap year.
    {"CZ: 29. Februar 00 neunstellig",
     [](const Fall& f) { return f.plus() && f.ist("CZ") && f.s.size() == 9 && f.s.substr(0, 6) == "000229"; }},
    {"BG: 29. Februar 00",
     [](const Fall& f) {
         if (!f.plus() || !f.ist("BG") || f.s.size() != 10 || !nurZiffern(f.s) || f.s.substr(0, 6) != "000229") {
             return false;
         }
         const int r = summe(f.s, std::array<int, 9>{2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
         return (r == 10 ? 0 : r) == f.s[9] - '0';
     }},
    // The Cypriot rule refuses first digits 7 and 8.
    {"CY: erste Ziffer 7 oder 8",
     [](const Fall& f) { return f.minus() && f.ist("CY") && (f.s[0] == '7' || f.s[0] == '8'); }},
};

TEST(UstIdNrOrakel, JedeAbweichungVonStdnumIstGenauEinBekannterUnterschied) {
    const test::FesteUhr uhr;
    const auto& registry = UstIdNrValidatorRegistry::getInstance();
    std::vector<int> treffer(std::size(kUnterschiede), 0);
    int gueltigeZeilen = 0;
    for (const Orakel& zeile : kOrakel) {
        const IUstIdNrValidator* validator = registry.getValidator(zeile.code);
        ASSERT_NE(validator, nullptr) << zeile.code;
        const bool wir = validator->pruefe(zeile.teil);
        gueltigeZeilen += wir ? 1 : 0;
        if (wir == zeile.stdnum) {
            continue;
        }
        const Fall fall{zeile.code, zeile.teil, wir, zeile.stdnum};
        std::vector<const char*> erklaerungen;
        for (std::size_t i = 0; i < std::size(kUnterschiede); ++i) {
            if (kUnterschiede[i].erklaert(fall)) {
                erklaerungen.push_back(kUnterschiede[i].name);
                ++treffer[i];
            }
        }
        std::string namen;
        for (const char* name : erklaerungen) {
            namen += std::string(" [") + name + "]";
        }
        EXPECT_EQ(erklaerungen.size(), 1u)
            << zeile.code << " " << zeile.teil << ": wir " << wir << ", stdnum " << zeile.stdnum << namen;
    }
    for (std::size_t i = 0; i < std::size(kUnterschiede); ++i) {
        EXPECT_GT(treffer[i], 0) << "kein Fall in der Tabelle: " << kUnterschiede[i].name;
    }
    // The table is not all refusals: the check-character variants hold the valid numbers.
    EXPECT_GT(gueltigeZeilen, 1000);
}

}  // namespace
}  // namespace kalvorrules_48_0
