/*
 * Tests the tax-number check and its conversions against fake definition data whose recorded
 * queries show how far a check got. The check runs in a fixed order: form, office, district,
 * negative patterns, check digit. A conversion to the display form first needs a valid number, and
 * one from the display form builds a pattern from the state's format and keeps it in a cache
 * inside the verifier. Tests that count cache entries therefore create their own
 * SteuernummerVerifier, while the others share the singleton.
 */
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include "kalvorrules/meta/StatischeTabellen.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::FakeDefdatenSteuernummer;
using test::FakeFormatierung;
using test::FakePruefziffernverfahren;

// The same text serves all five error codes. The field name is still a placeholder in it, so the
// text has to be compared with the placeholder in place.
constexpr char kMeldung[] = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

// The zeros switch off the two state digits and the fifth digit, so they have no influence on the
// check digit. Both lists need one entry for each of the first twelve digits to stay aligned.
const std::vector<int> kFaktorenBW{0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};
const std::vector<int> kSummandenBW{0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};

// State 28 with its format FFBBB/UUUUP, the tax office 2893, the method of
// district 815 and the negative pattern "distinguishing number 0000".
FakeDefdatenSteuernummer basis() {
    FakeDefdatenSteuernummer d;
    // District 3, office 2, whole number 13 and distinguishing number 4 digits, then the prefix
    // and the three separators, of which only the second is set.
    d.formate[28] = FakeFormatierung(3, 2, 13, 4, "", "", "/", "");
    d.finanzaemter = {2893};
    // Found for 2893 0 815 0815 2: state 28, office 2893, and the district behind the fixed 0.
    d.verfahren[{28, 2893, 815}] = FakePruefziffernverfahren("2er-Verfahren", kFaktorenBW, kSummandenBW);
    // The pattern describes all 13 digits: eight up to the district, the four zeros and one check
    // digit.
    d.negativmuster[28] = {{"[0-9]{8}0000[0-9]", "Unterscheidungsnummer 0000"}};
    return d;
}

// Replaces the method under the one key the test numbers lead to, so the rest of the fake stays as
// basis() made it.
void setzeVerfahren(FakeDefdatenSteuernummer& d, FakePruefziffernverfahren v) {
    d.verfahren[{28, 2893, 815}] = std::move(v);
}

TEST(SteuernummerVerifier, PruefeSchrittFuerSchritt) {
    struct Fall {
        const char* wert;
        // Changes the fake of this one case before the check runs.
        std::function<void(FakeDefdatenSteuernummer&)> aendere;
        int code;
        // The last query of the definition data; "" for none.
        std::string letzteAnfrage;
    };
    const auto nichts = [](FakeDefdatenSteuernummer&) {};
    // The last query marks the step that ended the check: none for a wrong form, then the office,
    // the format for the district, the negative patterns and the method. For the first row the
    // reduced products add up to 28, so the check digit is 2.
    const Fall faelle[] = {
        {"2893081508152", nichts, 0, "getPruefziffernverfahren(28,2893,815)"},
        // Shape.
        {"", nichts, 1001, ""},
        {"289308150815", nichts, 1001, ""},
        {"28930815081520", nichts, 1001, ""},
        {"2893181508152", nichts, 1001, ""},
        {"28930815O8152", nichts, 1001, ""},
        {" 2893081508152", nichts, 1001, ""},
        // Tax office.
        {"2894081508152", nichts, 1002, "isBundesfinanzamtsnummerGueltig(2894)"},
        // District 0 comes before the negative patterns (a malformed one
        // would throw).
        {"2893000008152",
         [](auto& d) {
             d.negativmuster[28] = {{"((", ""}};
         },
         1003, "getFormatierung(28)"},
        // Negative patterns: the first match ends the check; the malformed
        // entry behind it is never compiled.
        {"2893081500002", nichts, 1004, "getNegativmuster(28)"},
        {"2893081500002",
         [](auto& d) {
             d.negativmuster[28] = {{"1[0-9]*", ""}, {"[0-9]{8}0000[0-9]", ""}, {"((", ""}};
         },
         1004, "getNegativmuster(28)"},
        // Check digit and method.
        {"2893081508153", nichts, 1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508152",
         [](auto& d) {
             // A method name that is not known makes the number invalid; it does not throw.
             setzeVerfahren(d, {"3er-Verfahren", kFaktorenBW, kSummandenBW});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508152",
         [](auto& d) {
             // Names are compared exactly, so a small v is already another name.
             setzeVerfahren(d, {"2er-verfahren", kFaktorenBW, kSummandenBW});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508152", [](auto& d) { d.verfahren.clear(); }, 1005, "getPruefziffernverfahren(28,2893,815)"},
        // Host lists that do not fit: 11 and 13 factors, 13 summands, a
        // negative digit plus summand.
        {"2893081508152",
         [](auto& d) {
             setzeVerfahren(d, {"11er-Verfahren", std::vector<int>(11, 0)});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508150",
         [](auto& d) {
             // With zero factors a final 0 would be right, so the 13th factor is what makes this
             // number invalid.
             setzeVerfahren(d, {"11er-Verfahren", std::vector<int>(13, 0)});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508152",
         [](auto& d) {
             auto summanden = kSummandenBW;
             // The 13th summand has no factor beside it, and the "2er" method refuses such a pair
             // of lists.
             summanden.push_back(0);
             setzeVerfahren(d, {"2er-Verfahren", kFaktorenBW, summanden});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        {"2893081508152",
         [](auto& d) {
             auto summanden = kSummandenBW;
             // The digit at this place is 8, and 8 - 9 = -1 makes the "2er" method throw
             // std::domain_error. The verifier has to turn that into 1005, so that unusable host
             // data does not escape from pruefe as an exception.
             summanden[5] = -9;
             setzeVerfahren(d, {"2er-Verfahren", kFaktorenBW, summanden});
         },
         1005, "getPruefziffernverfahren(28,2893,815)"},
        // The other three methods by their names.
        {"2893081508150",
         [](auto& d) {
             setzeVerfahren(d, {"11er-Verfahren", std::vector<int>(12, 0)});
         },
         0, ""},
        {"2893081508155",
         [](auto& d) {
             // 9 + 6 + 8 + 2 + 5 + 0 + 8 + 2 + 5 = 45, so the check digit is 5.
             setzeVerfahren(d, {"modifiziertes 11er-Verfahren", {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1}});
         },
         0, ""},
        {"2893081508159",
         [](auto& d) {
             // The weighted sum is 163, and 163 mod 11 = 9 is the check digit itself.
             setzeVerfahren(d, {"11er-Verfahren-NRW", {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1}});
         },
         0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        // A new fake for each case: the changes of one case must not reach the next, and aufrufe
        // has to start empty.
        FakeDefdatenSteuernummer d = basis();
        f.aendere(d);
        EXPECT_EQ(SteuernummerVerifier::getInstance().pruefe(f.wert, &d), f.code);
        // For a valid number an empty expectation means "not compared"; for an invalid one it
        // means that nothing was asked.
        if (f.code != 0 || !f.letzteAnfrage.empty()) {
            // back() on an empty vector is undefined, so the empty case is handled first.
            EXPECT_EQ(d.aufrufe.empty() ? std::string() : d.aufrufe.back(), f.letzteAnfrage);
        }
    }
}

// Without definition data the form is all that can be tested: 13 digits with a 0 in fifth place.
// That is why 0000000000000 passes and 9999199999999 does not.
TEST(SteuernummerVerifier, OhneDefinitionsdatenNurDieForm) {
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    for (const char* wert : {"2893081508152", "0000000000000", "9999099999999"}) {
        EXPECT_EQ(v.pruefe(wert, nullptr), 0) << wert;
    }
    EXPECT_EQ(v.pruefe("9999199999999", nullptr), 1001);
    EXPECT_EQ(v.pruefe("999909999999", nullptr), 1001);
    // Called directly without definition data, pruefeBundessteuernummer answers 0 before it looks
    // at the pattern, which "x" does not match. The form test of the lines above therefore belongs
    // to pruefe.
    EXPECT_EQ(v.pruefeBundessteuernummer("x", nullptr, Pattern("[0-9]"), false), 0);
}

TEST(SteuernummerVerifier, UngueltigesNegativmusterWirft) {
    FakeDefdatenSteuernummer d = basis();
    // The second entry would match the number, but the first one throws before it is reached.
    d.negativmuster[28] = {{"[0-9", ""}, {"[0-9]{13}", ""}};
    // The second round makes sure that a failed compile is not remembered as a usable pattern: the
    // same error has to come again.
    for (int mal = 0; mal < 2; ++mal) {
        try {
            SteuernummerVerifier::getInstance().pruefe("2893081508152", &d);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Das Negativmuster \"[0-9\" hat eine ungueltige Syntax.");
        }
    }
}

TEST(SteuernummerVerifier, EigenesFinanzamtsmuster) {
    // As the federal tax number uses it: its own pattern, the office valid.
    FakeDefdatenSteuernummer d = basis();
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // The two groups together form the office, 28 and 93 giving 2893. A caller's own pattern has
    // to be grouped this way if the office is to be known later.
    const Pattern bund("([0-9]{2})(93)0[0-9]{8}");
    EXPECT_EQ(v.pruefeBundessteuernummer("2893081508152", &d, bund, true), 0);
    // 2894 does not fit the caller's pattern, so this is an error of form, 1001, and not one of
    // the office.
    EXPECT_EQ(v.pruefeBundessteuernummer("2894081508152", &d, bund, true), 1001);
    // The fake accepts 2893, yet the result is 1002: with an own pattern the flag of the caller
    // decides about the office.
    EXPECT_EQ(v.pruefeBundessteuernummer("2893081508152", &d, bund, false), 1002);
    // A pattern without groups: the office stays -1.
    d.verfahren[{28, -1, 815}] = FakePruefziffernverfahren("2er-Verfahren", kFaktorenBW, kSummandenBW);
    EXPECT_EQ(v.pruefeBundessteuernummer("2893081508152", &d, Pattern("2893[0-9]{9}"), true), 0);
    // Longer than 13 digits: the pattern matches, the 13-digit test does not.
    EXPECT_EQ(v.pruefeBundessteuernummer("28930815081521", &d, Pattern("([0-9]{2})([0-9]{2})[0-9]*"), true), 1002);
}

TEST(SteuernummerVerifier, Fehlertexte) {
    for (int code = 1001; code <= 1005; ++code) {
        EXPECT_EQ(SteuernummerVerifier::getFehlertext(code), kMeldung);
    }
    // Codes outside 1001 to 1005 have no text, and that includes 0 for success.
    EXPECT_EQ(SteuernummerVerifier::getFehlertext(0), "");
    EXPECT_EQ(SteuernummerVerifier::getFehlertext(1006), "");
}

// The fake of the conversions: the 16 regional layouts of python3-stdnum,
// every tax office accepted, no negative patterns, "11er-Verfahren" with
// twelve zero factors (exactly the numbers ending in 0 are valid).
struct StdnumFall {
    int schluessel;
    // The display form without "@" and the state key, which the tests append.
    const char* anzeige;
    const char* bund;
};

// The .def file is a list of macro calls that is included twice: here each case row becomes an
// initializer and the format rows vanish, and in stdnumLaender it is the other way round. Both
// macros have to be defined before each include, and they are undefined afterwards so that the
// next definition does not clash.
const StdnumFall kStdnumFaelle[] = {
#define KR_STDNUM_FORMAT(schluessel, b, f, u, praefix)
#define KR_STDNUM_FALL(schluessel, anzeige, bund) {schluessel, anzeige, bund},
#include "tests/kalvorrules_stnr/StdnumSteuernummern.def"
#undef KR_STDNUM_FORMAT
#undef KR_STDNUM_FALL
};

FakeDefdatenSteuernummer stdnumLaender() {
    FakeDefdatenSteuernummer d;
#define KR_STDNUM_FORMAT(schluessel, b, f, u, praefix) \
    d.formate[schluessel] = FakeFormatierung(b, f, 13, u, praefix, "/", "/", "");
// Empty this time, because only the format rows are wanted inside the function.
#define KR_STDNUM_FALL(schluessel, anzeige, bund)
#include "tests/kalvorrules_stnr/StdnumSteuernummern.def"
#undef KR_STDNUM_FORMAT
#undef KR_STDNUM_FALL
    // Accepts each four-digit office, so a failing conversion in these tests is not caused by the
    // office list.
    for (int finanzamt = 1000; finanzamt <= 9999; ++finanzamt) {
        d.finanzaemter.insert(finanzamt);
    }
    // Needs the formats filled in above, since the length of the district differs between states.
    for (const StdnumFall& f : kStdnumFaelle) {
        const std::string bund = f.bund;
        const int finanzamt = std::stoi(bund.substr(0, 4));
        const int b = d.formate[f.schluessel].getLaengeBezirksnummer();
        // The district starts behind the fixed 0 in fifth place: 2882 0 415 1573 0 gives 415.
        // std::stoi drops leading zeros, which fits the numeric key.
        const int bezirk = std::stoi(bund.substr(5, static_cast<std::size_t>(b)));
        d.verfahren[{f.schluessel, finanzamt, bezirk}] =
            FakePruefziffernverfahren("11er-Verfahren", std::vector<int>(12, 0));
    }
    return d;
}

TEST(SteuernummerVerifier, KonvertierungenWieStdnum) {
    const FakeDefdatenSteuernummer d = stdnumLaender();
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // Protects the loop: if the include delivered fewer rows or none, the remaining checks would
    // pass without a word.
    ASSERT_EQ(std::size(kStdnumFaelle), 96u);
    for (const StdnumFall& f : kStdnumFaelle) {
        // The state key follows the "@" as a plain number, so this is the exact text both
        // conversions have to agree on.
        const std::string anzeige = std::string(f.anzeige) + "@" + std::to_string(f.schluessel);
        SCOPED_TRACE(anzeige);
        EXPECT_EQ(v.pruefe(f.bund, &d), 0);
        EXPECT_EQ(v.konvertiereAusOberflaeche(anzeige, &d), IFeldtypVordefiniert::Konvertierung(f.bund, ""));
        EXPECT_EQ(v.konvertiereInOberflaeche(f.bund, &d), IFeldtypVordefiniert::Konvertierung(anzeige, ""));
        // Round trip through the display form.
        const auto zurueck = v.konvertiereAusOberflaeche(v.konvertiereInOberflaeche(f.bund, &d).first, &d);
        // Compares only the number; an error on the way would show here as a different text,
        // because a failed conversion returns its input.
        EXPECT_EQ(zurueck.first, f.bund);
    }
}

TEST(SteuernummerVerifier, AusDerOberflaecheFehler) {
    const FakeDefdatenSteuernummer d = stdnumLaender();
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    const std::string faelle[] = {
        "82/415/15730@",       // "@" last
        "82/415/15730",        // no "@"
        "",                    //
        "@28",                 //
        "82/415/15730@8",      // key of one digit
        "82/415/15730@028",    // three digits
        "82/415/15730@+28",    // the display pattern wants two digits
        "82/415/15730@2x",     // no number
        "82/415/15730@99",     // a state without a format: nothing matches
        "82/415/1573@28",      // digit groups that do not fit
        "82-415-15730@28",     // other separators
        "082/415/15730@28",    //
        "255/437/58130@91",    // f = 3: the first digit must repeat the key's second
        "155/437/58130@92",    //
        "0055/437/58130@10",   // one digit too many after the prefix "0"
        "48/815/08155@30",     // the prefix "0" of state 30 is missing
        "2882041515730@28",    // already the federal form
        "82/415/15730@28@28",  // the key text is "28@28"
    };
    for (const std::string& wert : faelle) {
        SCOPED_TRACE(wert);
        // On failure the input comes back as it was typed, next to the message.
        EXPECT_EQ(v.konvertiereAusOberflaeche(wert, &d), IFeldtypVordefiniert::Konvertierung(wert, kMeldung));
    }
    // A key typed with a leading zero is compared as typed.
    FakeDefdatenSteuernummer null5 = stdnumLaender();
    null5.formate[5] = FakeFormatierung(4, 3, 13, 3, "", "/", "/", "");
    EXPECT_EQ(v.konvertiereAusOberflaeche("133/8150/8150@05", &null5).second, kMeldung);
    // A conversion needs the format of the state, so a missing definition is an error of the
    // caller and throws; pruefe accepts nullptr. The block below expects the same type from the
    // other direction, with its exact text.
    EXPECT_THROW(v.konvertiereAusOberflaeche("82/415/15730@28", nullptr), std::runtime_error);
    try {
        v.konvertiereInOberflaeche("2882041515730", nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige "
                     "defdatenSteuernummer! (IMetafeld::convert)");
    }
}

TEST(SteuernummerVerifier, InDieOberflaecheNurGueltige) {
    const FakeDefdatenSteuernummer d = stdnumLaender();
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // A wrong check digit, twelve digits, no digits, a 1 in fifth place and district 000: each
    // fails at another point of the check, yet all get the same message.
    for (const char* wert : {"2882041515731", "288204151573", "", "2882141515730", "2882000015730"}) {
        SCOPED_TRACE(wert);
        EXPECT_EQ(v.konvertiereInOberflaeche(wert, &d),
                  IFeldtypVordefiniert::Konvertierung(wert, "Konvertiere nur gültige Steuernummmern."));
    }
}

TEST(SteuernummerVerifier, HostTexteAlsRegulaererAusdruck) {
    FakeDefdatenSteuernummer d = stdnumLaender();
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // A separator "." matches any character.
    d.formate[28] = FakeFormatierung(3, 2, 13, 4, "", ".", ".", "");
    EXPECT_EQ(v.konvertiereAusOberflaeche("82x415y15730@28", &d).first, "2882041515730");
    // On the way out the separator is plain text, not an expression, so the dots appear as dots.
    EXPECT_EQ(v.konvertiereInOberflaeche("2882041515730", &d).first, "82.415.15730@28");
    // A separator that does not compile: the conversion fails, nothing is
    // cached.
    SteuernummerVerifier eigener;
    d.formate[28] = FakeFormatierung(3, 2, 13, 4, "", "(", "/", "");
    // The broken pattern is the host's fault, but the conversion reports it like a wrong number
    // and does not throw. getOberflaechenMuster, called directly below, does throw.
    EXPECT_EQ(eigener.konvertiereAusOberflaeche("82(415/15730@28", &d).second, kMeldung);
    EXPECT_EQ(eigener.anzahlOberflaechenMuster(), 0u);
    FakeFormatierung kaputt(3, 2, 13, 4, "", "(", "/", "");
    EXPECT_THROW(eigener.getOberflaechenMuster(kaputt), std::runtime_error);
    // Lengths that do not fit the 13 digits.
    d.formate[28] = FakeFormatierung(3, 5, 13, 4, "", "/", "/", "");
    // The number is valid and passes the check; the exception comes from cutting it up, as five
    // office digits are more than the four it has.
    EXPECT_THROW(v.konvertiereInOberflaeche("2882041515730", &d), std::out_of_range);
    // Five digits come before the district, three belong to it, and nine more would end at digit
    // 17 of 13.
    d.formate[28] = FakeFormatierung(3, 2, 13, 9, "", "/", "/", "");
    EXPECT_THROW(v.konvertiereInOberflaeche("2882041515730", &d), std::out_of_range);
}

TEST(SteuernummerVerifier, OberflaechenmusterTextUndCache) {
    SteuernummerVerifier eigener;
    const FakeFormatierung nrw(4, 3, 13, 3, "", "/", "/", "");
    const Pattern& p = eigener.getOberflaechenMuster(nrw);
    // A new format object with another total length still finds the same pattern. The cache
    // therefore compares the texts and lengths that go into the pattern, not the object, and the
    // total length is not one of them.
    EXPECT_EQ(&eigener.getOberflaechenMuster(FakeFormatierung(4, 3, 0, 3, "", "/", "/", "")), &p);
    EXPECT_EQ(eigener.anzahlOberflaechenMuster(), 1u);
    EXPECT_TRUE(p.matches("133/8150/8159@51"));
    // The display pattern wants two digits behind the "@", so a state key of one digit cannot
    // match.
    EXPECT_FALSE(p.matches("133/8150/8159@5"));
    // Prefix, separator 3 and the text of the pattern.
    const Pattern& q = eigener.getOberflaechenMuster(FakeFormatierung(3, 2, 13, 4, "0", " ", " ", "-"));
    // Read from the left: prefix 0, office 12, district 345, distinguishing number 6789, separator
    // "-", check digit 0 and the key.
    EXPECT_TRUE(q.matches("012 345 6789-0@26"));
    EXPECT_FALSE(q.matches("12 345 6789-0@26"));
    EXPECT_EQ(eigener.anzahlOberflaechenMuster(), 2u);
}

TEST(SteuernummerVerifier, CacheUnterLast) {
    SteuernummerVerifier eigener;
    // Four state formats: 28, 91, 30 and 51.
    std::vector<const StdnumFall*> faelle;
    // Cuts the list down to four formats, so that many calls meet at few cache entries. The
    // pointers stay valid because the array is static.
    for (const StdnumFall& f : kStdnumFaelle) {
        if (f.schluessel == 28 || f.schluessel == 91 || f.schluessel == 30 || f.schluessel == 51) {
            faelle.push_back(&f);
        }
    }
    std::vector<IFeldtypVordefiniert::Konvertierung> erwartet;
    {
        const FakeDefdatenSteuernummer d = stdnumLaender();
        // The expected results come from another instance, in a single thread. Using eigener here
        // would fill its cache before the threads start, and they could no longer compete for the
        // first entry.
        SteuernummerVerifier& einzeln = SteuernummerVerifier::getInstance();
        for (const StdnumFall* f : faelle) {
            erwartet.push_back(
                einzeln.konvertiereAusOberflaeche(std::string(f->anzeige) + "@" + std::to_string(f->schluessel), &d));
        }
    }
    // One counter for each thread: they write to different elements, so no lock is needed.
    std::vector<int> abweichungen(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it; the shared data is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Each thread needs its own fake, since it records queries even through const methods
            // and sharing one would be a data race. Only the verifier is shared.
            const FakeDefdatenSteuernummer d = stdnumLaender();
            for (int runde = 0; runde < 50; ++runde) {
                for (std::size_t i = 0; i < faelle.size(); ++i) {
                    // Thread t starts at row t, so the threads ask for different formats at the
                    // same time. The expected value below has to use the same shifted index.
                    const StdnumFall* f = faelle[(i + static_cast<std::size_t>(t)) % faelle.size()];
                    const auto ist = eigener.konvertiereAusOberflaeche(
                        std::string(f->anzeige) + "@" + std::to_string(f->schluessel), &d);
                    if (ist != erwartet[(i + static_cast<std::size_t>(t)) % faelle.size()]) {
                        ++abweichungen[static_cast<std::size_t>(t)];
                    }
                }
            }
        });
    }
    // The counters may be read only after all threads have ended.
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(abweichungen, std::vector<int>(8, 0));
    // Exactly four entries: threads that built the same pattern at the same time must not have
    // stored it twice.
    EXPECT_EQ(eigener.anzahlOberflaechenMuster(), 4u);
}

}  // namespace
}  // namespace kalvorrules_48_0
