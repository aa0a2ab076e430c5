/*
 * Runs the EWAzVerifier singleton against fake definition data: the check with its result codes,
 * the conversion to and from the display form, and the static helpers. The fake writes down each
 * query in aufrufe, so the tests can see whether and when the host is asked. Offices in the
 * built-in table are accepted without the host, and the states of check variant 3 are handed on to
 * the tax-number check, which needs a format and a method from the host. Since the verifier is
 * shared, each test builds its own fake and changes only that.
 */
#include "kalvorrules/verifier/EWAzVerifier.h"

#include "kalvorrules/verifier/EWAzTabellen.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::FakeDefdatenSteuernummer;
using test::FakeFormatierung;
using test::FakePruefziffernverfahren;

// Conversion from the display form returns this text as the second part of its result; an empty
// second part means success.
constexpr char kMeldung[] = "Sie haben ein ungültiges Aktenzeichen angegeben.";

// The states with check variant 3 are checked as tax numbers: a format with
// three district digits and "11er-Verfahren" with zero factors for the
// districts used here, so exactly the numbers ending in 0 are valid.
FakeDefdatenSteuernummer defdaten() {
    FakeDefdatenSteuernummer d;
    for (const auto& [kuerzel, nummer] : LAENDERKENNZAHLEN()) {
        d.kuerzel.insert(kuerzel);
    }
    // Twelve factors, one for each digit in front of the check digit of a 13-digit number.
    const FakePruefziffernverfahren nullen("11er-Verfahren", std::vector<int>(12, 0));
    for (int land : {11, 21, 22, 24}) {
        // The arguments are the lengths of district, office, whole number and distinguishing
        // number, then the prefix and the three separators.
        d.formate[land] = FakeFormatierung(3, 2, 13, 4, "", "/", "/", "");
    }
    // The key is state, office and district. The district is read from behind the fifth digit:
    // 1100 0 123 4567 0 gives 123.
    d.verfahren[{11, 1100, 123}] = nullen;
    d.verfahren[{24, 2457, 123}] = nullen;
    d.verfahren[{22, 2216, 123}] = nullen;
    // Districts are numbers, so the leading zeros of 001 are gone in the key. 1 and 898 are the
    // lowest and the highest district that state 21 allows.
    for (int bezirk : {1, 898}) {
        d.verfahren[{21, 2171, bezirk}] = nullen;
    }
    return d;
}

// A valid stored form of each state and its display form.
struct Paar {
    const char* gespeichert;
    const char* anzeige;
};
// The display form drops the digit behind the office and the part of the office that follows from
// the state. 2801 4 12356789012342 becomes 01 12356789012342@BW, and 4151 4 12356789012341 becomes
// 151 12356789012341@TH. The way back has to restore both from the abbreviation.
const Paar kJedesLand[] = {
    {"2801412356789012342", "0112356789012342@BW"},
    {"9102412356789012344", "10212356789012344@BY"},
    {"1100012345670", "0012345670@BE"},
    {"3046412356789012347", "04612356789012347@BB"},
    {"2457012345670", "5712345670@HB"},
    {"2216012345670", "1612345670@HH"},
    {"2601412356789012342", "0112356789012342@HE"},
    {"4072412356789012347", "07212356789012347@MV"},
    {"2313412356789012341", "1312356789012341@NI"},
    {"510151231567899", "1011231567899@NW"},
    {"2701412356789012341", "70112356789012341@RP"},
    {"1010412356789012347", "01012356789012347@SL"},
    {"3202412356789012349", "20212356789012349@SN"},
    {"3102412356789012344", "10212356789012344@ST"},
    {"2171000112340", "7100112340@SH"},
    {"4151412356789012341", "15112356789012341@TH"},
};

TEST(EWAzVerifier, Pruefe) {
    struct Fall {
        const char* wert;
        // 0 is a valid number. 1601 is returned for an unknown state or a wrong form, 1602 for an
        // office that neither the table nor the host accepts, 1603 for a wrong check digit and
        // 1606 for a wrong digit behind the office.
        int code;
    };
    // Where a number has two defects, the code shows which test runs first. 9102512345678901234
    // has a wrong digit at position 4 and gets 1606, whatever its check digit is worth. 1128 lies
    // in a gap of the built-in set for state 11, so it reaches the host and is refused there.
    const Fall faelle[] = {
        // Valid by variants 0, 1, 2, 4 and 0 with three displayed digits.
        {"9102412345678901233", 0},
        {"2801412345678901236", 0},
        {"2313412345678901231", 0},
        {"510151231567899", 0},
        {"4151412345678901230", 0},
        // Another last digit.
        {"9102412345678901234", 1603},
        {"2801412345678901235", 1603},
        {"2313412345678901230", 1603},
        {"510151231567898", 1603},
        {"4151412345678901231", 1603},
        // Position 4 first, even with a wrong check digit.
        {"9102012345678901233", 1606},
        {"9102512345678901234", 1606},
        {"510141231567899", 1606},
        // Variant 3 through the tax-number check.
        {"2171000112340", 0},
        {"2171000112341", 1603},
        // No state: empty, letters, a sign, a blank (first character not a
        // digit), no state 12 or 1.
        {"", 1601},
        {"AB01412345678901233", 1601},
        {"-5101512315678999", 1601},
        {"+9102412345678901233", 1601},
        {" 9102412345678901233", 1601},
        {"1201412345678901233", 1601},
        {"1", 1601},
        // Form and length: 28 with 18 digits; NW with 19.
        {"280141234567890123", 1601},
        {"5101512315678991234", 1601},
        {"91024123456789012X3", 1601},
        // SH: positions 5 to 7 from 001 to 898.
        {"2171000012340", 1601},
        {"2171089912340", 1601},
        {"2171089812340", 0},
        // NW: position 8 is 1 or 3.
        {"510151233567897", 0},
        {"510151230567899", 1601},
        {"510151232567899", 1601},
        // A tax office outside the built-in set (9116) and not accepted.
        {"9116412345678901239", 1602},
        {"1128012345670", 1602},
    };
    const FakeDefdatenSteuernummer d = defdaten();
    EWAzVerifier& v = EWAzVerifier::getInstance();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(v.pruefe(f.wert, &d), f.code);
    }
}

TEST(EWAzVerifier, FinanzamtAusserhalbDerTabelleFragtDenHost) {
    EWAzVerifier& v = EWAzVerifier::getInstance();
    FakeDefdatenSteuernummer d = defdaten();
    EXPECT_EQ(v.pruefe("9102412345678901233", &d), 0);
    EXPECT_TRUE(d.aufrufe.empty()) << "a built-in tax office is not asked for";
    EXPECT_EQ(v.pruefe("9116412345678901239", &d), 1602);
    // The whole list is compared: the first number left no entry, and this one asked exactly once.
    EXPECT_EQ(d.aufrufe, std::vector<std::string>{"isEWAzFinanzamtGueltig(9116)"});
    // With the office accepted by the host, the check goes on to the last digit, so 9 is valid and
    // 0 now gives 1603 instead of 1602.
    d.ewazFinanzaemter.insert(9116);
    EXPECT_EQ(v.pruefe("9116412345678901239", &d), 0);
    EXPECT_EQ(v.pruefe("9116412345678901230", &d), 1603);
}

TEST(EWAzVerifier, Variante3MitDemVerfahrenDesHosts) {
    EWAzVerifier& v = EWAzVerifier::getInstance();
    FakeDefdatenSteuernummer d = defdaten();
    EXPECT_EQ(v.pruefe("2171000112340", &d), 0);
    // 2171 0 001 1234 0 leads to state 21, office 2171 and district 1, which is the key the host's
    // method is looked up by.
    EXPECT_EQ(d.aufrufe.back(), "getPruefziffernverfahren(21,2171,1)");
    // The host's method rejects the number.
    d.verfahren[{21, 2171, 1}] = FakePruefziffernverfahren("11er-Verfahren", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // Only the twelfth digit counts now. It is 4, so the expected check digit is 11 - 4 = 7 and
    // the 0 at the end is wrong.
    EXPECT_EQ(v.pruefe("2171000112340", &d), 1603);
    // A negative pattern of the state.
    d.verfahren[{21, 2171, 1}] = FakePruefziffernverfahren("11er-Verfahren", std::vector<int>(12, 0));
    // The zero factors are back, so the check digit is right again and the rejection comes from
    // the pattern. SteuernummerVerifier reports a negative pattern as 1004; here it comes out as
    // 1603.
    d.negativmuster[21] = {{"2171.*", ""}};
    EXPECT_EQ(v.pruefe("2171000112340", &d), 1603);
}

TEST(EWAzVerifier, OhneDefinitionsdatenWirft) {
    EWAzVerifier& v = EWAzVerifier::getInstance();
    // Definition data is required by each of these entry points, even by pruefe.
    // SteuernummerVerifier differs: its pruefe accepts nullptr and tests the form alone, and its
    // conversions throw std::runtime_error.
    const std::function<void()> aufrufe[] = {
        [&] { v.pruefe("9102412345678901233", nullptr); },
        [&] { v.konvertiereAusOberflaeche("10212345678901233@BY", nullptr); },
        [&] { v.konvertiereInOberflaeche("9102412345678901233", nullptr); },
        [&] { v.pruefeAktenzeichen("9102412345678901233", 9, nullptr); },
    };
    for (const auto& aufruf : aufrufe) {
        try {
            aufruf();
            // Reached only if the call returns normally; without it a missing exception would go
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Der Parameter IDefdatenSteuernummer ist nullptr.");
        }
    }
}

TEST(EWAzVerifier, KonvertierungenJedesLandes) {
    const FakeDefdatenSteuernummer d = defdaten();
    EWAzVerifier& v = EWAzVerifier::getInstance();
    // Guards the loop below: if a state were dropped from the table, the remaining rows would
    // still pass.
    ASSERT_EQ(std::size(kJedesLand), 16u);
    for (const Paar& p : kJedesLand) {
        SCOPED_TRACE(p.gespeichert);
        // The number has to be valid first, because the conversion to the display form refuses
        // invalid ones.
        EXPECT_EQ(v.pruefe(p.gespeichert, &d), 0);
        EXPECT_EQ(v.konvertiereInOberflaeche(p.gespeichert, &d), IFeldtypVordefiniert::Konvertierung(p.anzeige, ""));
        EXPECT_EQ(v.konvertiereAusOberflaeche(p.anzeige, &d), IFeldtypVordefiniert::Konvertierung(p.gespeichert, ""));
    }
    // These go in one direction only. Blanks, slashes, dots and hyphens are accepted on input but
    // not kept, so several display texts lead to the same stored number.
    const Paar weitere[] = {
        {"9102412345678901233", "10212345678901233@BY"},      {"9102412345678901233", "102-123-4567-890-123-3@BY"},
        {"9102412345678901233", "102 123/4567.890-123 3@BY"}, {"2801412345678901236", "0112345678901236@BW"},
        {"2313412345678901231", "1312345678901231@NI"},       {"510151231567899", "1011231567899@NW"},
        {"510151231567899", "101-123-1-56789-9@NW"},          {"4151412345678901230", "15112345678901230@TH"},
    };
    for (const Paar& p : weitere) {
        SCOPED_TRACE(p.anzeige);
        EXPECT_EQ(v.konvertiereAusOberflaeche(p.anzeige, &d), IFeldtypVordefiniert::Konvertierung(p.gespeichert, ""));
    }
    // Back to the display, without separators.
    EXPECT_EQ(v.konvertiereInOberflaeche("9102412345678901233", &d).first, "10212345678901233@BY");
}

TEST(EWAzVerifier, AusDerOberflaecheFehler) {
    FakeDefdatenSteuernummer d = defdaten();
    EWAzVerifier& v = EWAzVerifier::getInstance();
    // Each text is refused for its form, its abbreviation or its office. In the TH row, 251 would
    // make the office 4251, which no longer starts with the state number 41.
    const std::string faelle[] = {
        "10212345678901233",      // no "@"
        "10212345678901233@",     // "@" last
        "10212345678901233@by",   // small letters
        "10212345678901233@XX",   // no state
        "10212345678901233@BY ",  //
        "10212345678901233@NW",   // another state's pattern
        "1021234567890123@BY",    // one digit missing
        "102--123-4567-890-123-3@BY",
        "25112345678901230@TH",  // state 41: the first digit shown must be 1
        "@BY",
    };
    for (const std::string& wert : faelle) {
        SCOPED_TRACE(wert);
        // A failed conversion hands the input back unchanged next to the message, so the user's
        // text is not lost.
        EXPECT_EQ(v.konvertiereAusOberflaeche(wert, &d), IFeldtypVordefiniert::Konvertierung(wert, kMeldung));
    }
    // An abbreviation the host does not accept.
    d.kuerzel.erase("BY");
    // The number is valid and BY is in the verifier's own table, yet the host has the last word on
    // abbreviations. Its refusal ends the conversion, so no further query follows.
    EXPECT_EQ(v.konvertiereAusOberflaeche("10212345678901233@BY", &d).second, kMeldung);
    EXPECT_EQ(d.aufrufe.back(), "isKuerzelGueltig(BY)");
}

TEST(EWAzVerifier, InDieOberflaecheNurGueltige) {
    const FakeDefdatenSteuernummer d = defdaten();
    EWAzVerifier& v = EWAzVerifier::getInstance();
    // One value for each kind of failure: a wrong check digit, no digits at all, letters, an
    // office that is not accepted and a wrong digit behind the office. The codes differ, but the
    // message is the same for all of them.
    for (const char* wert : {"9102412345678901234", "", "AB", "9116412345678901239", "9102012345678901233"}) {
        SCOPED_TRACE(wert);
        EXPECT_EQ(v.konvertiereInOberflaeche(wert, &d),
                  IFeldtypVordefiniert::Konvertierung(
                      wert, "Konvertiere nur gültige Aktenzeichen. Sie haben ein ungültiges Aktenzeichen angegeben."));
    }
}

TEST(EWAzVerifier, Hilfsfunktionen) {
    // A leading 5 or 9 is a complete state number, so 9999 gives 9 and not 99. With a leading 2 a
    // second digit is taken if there is one, and -1 means that the text does not start with a
    // digit.
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("5"), 5);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("9999"), 9);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("2801"), 28);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("2"), 2);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("2X"), 2);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer(""), -1);
    EXPECT_EQ(EWAzVerifier::leseBundeslandnummer("-5"), -1);
    EXPECT_EQ(EWAzVerifier::getBundeslandKuerzel(5), "NW");
    EXPECT_EQ(EWAzVerifier::getBundeslandKuerzel(41), "TH");
    // An unknown state gives an empty text and no exception, unlike the lookups in the tables.
    EXPECT_EQ(EWAzVerifier::getBundeslandKuerzel(12), "");
    // An office number has four digits; what the shown part lacks comes from the front of the
    // state number. With three shown digits one is added, 5 + 101, and with two shown digits two
    // are added, 28 + 01.
    EXPECT_EQ(EWAzVerifier::bildeFinanzamtsnummer(5, "101", 3), "5101");
    // The shown 2 replaces the second digit of state 41 without an error, so the caller has to
    // make sure that the office still belongs to the state.
    EXPECT_EQ(EWAzVerifier::bildeFinanzamtsnummer(41, "251", 3), "4251");
    EXPECT_EQ(EWAzVerifier::bildeFinanzamtsnummer(28, "01", 2), "2801");
    // Variant 3 is a known variant but cannot be computed here, since it needs the host's method;
    // it throws just as the unknown 7 does.
    EXPECT_THROW(EWAzVerifier::pruefePruefziffer("123", 3, 3), std::runtime_error);
    try {
        EWAzVerifier::pruefePruefziffer("123", 3, 7);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Es wird kein Prüfziffernverfahren mit der Bezeichnung \"7\" unterstützt.");
    }
    // Weighted digit sums: 9 * 2 = 18 counts 9.
    EXPECT_TRUE(EWAzVerifier::pruefeGewichteteQuersummen("9", 1, {2}));
    // 5 * 2 = 10 counts 1, and the check digit fills the sum up to the next ten: 1 + 9 = 10.
    EXPECT_TRUE(EWAzVerifier::pruefeGewichteteQuersummen("5", 9, {2}));
    EXPECT_TRUE(EWAzVerifier::pruefeGewichteteSumme("97", 1, {3, 2}));
}

}  // namespace
}  // namespace kalvorrules_48_0
