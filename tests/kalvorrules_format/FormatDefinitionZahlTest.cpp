/*
 * Pins down how numeric and money formats are checked, converted, compared and described. A
 * ZahlFormatRecord sets the rules, and a table pairs records with values and the one message
 * expected for each. The check runs its steps in a fixed order and stops at the first failure, so
 * a value must pass the earlier steps to reach the one it is meant for. The expected texts are
 * built at namespace scope around the field placeholder F, and the table copies them. The
 * remaining tests use the same records, plus a few of their own, for suppressed reporting,
 * properties, conversion and comparison.
 */
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "tests/kalvorrules_format/MetaDatenFake.h"
#include "tests/kalvorrules_format/PruefUmgebung.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

using test::kFeldText;
using test::PruefUmgebung;

// Record kinds of this form's field table (negatives / zero / leading zeros
// allowed, V, N, M, enforced min and max length, published min and max,
// money, min value, max value).
constexpr ZahlFormatRecord A{false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
// The four length slots alternate: enforced minimum, published minimum, enforced maximum,
// published maximum. Here -1, 4, -1, 16 enforces no length and publishes 4 to 16. The 16 is 12
// digits, a separator, 2 places and a sign; without the sign, record A publishes 15.
constexpr ZahlFormatRecord S{true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
// For "-0,00" this record reports a zero value, not a forbidden sign, whereas BN reports the sign
// for "-0". The table holds both cases.
constexpr ZahlFormatRecord AP{false, false, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
// Zero is forbidden but negatives are allowed, so the message asks for a value other than 0. AP,
// without negatives, asks for one greater than 0.
constexpr ZahlFormatRecord SN{true, false, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
// Value limits are texts with a point. A message repeats the text as written, with only the
// separator replaced, so this limit appears as "200000,00" and keeps its zeros.
constexpr ZahlFormatRecord AH{false, true, false, 6, 2, 2, 4, 4, 9, 9, true, "", "200000.00"};
constexpr ZahlFormatRecord AW{false, true, false, 12, 0, 0, -1, 1, -1, 12, true, "", ""};
// "12,00" has 5 bytes and also breaks the enforced maximum of 4, but the step for digits before
// the separator comes earlier and reports it.
constexpr ZahlFormatRecord FK{false, false, false, 1, 2, 2, -1, 4, 4, 4, true, "", ""};
// V is -1, so the digits before the separator have no limit of their own. The general limit of 15
// digits still applies: 15 pass and 16 fail.
constexpr ZahlFormatRecord GZ{false, true, false, -1, 0, 0, -1, 1, -1, 15, false, "", ""};
// The only record in which leading zeros are allowed: "007" passes here and fails with GZ.
constexpr ZahlFormatRecord BN{false, false, true, -1, 0, 0, -1, 1, 5, 5, false, "", ""};
// Synthetic records for the remaining cells.
constexpr ZahlFormatRecord ZahlN2{false, true, false, -1, 2, 2, -1, 4, -1, 16, false, "", ""};
// M is -1 while N is 2, which asks for exactly two places in a step of its own. A record such as A
// with N and M both 2 goes through the range step instead.
constexpr ZahlFormatRecord ZahlExaktNeg{true, true, false, -1, 2, -1, -1, 4, -1, 16, false, "-10.5", "100"};
constexpr ZahlFormatRecord ZahlN2M4{false, true, false, -1, 2, 4, -1, 4, -1, 16, false, "", ""};
// With N 0 the separator is optional: "5" and "5,5" pass, while "5,555" has one place too many.
constexpr ZahlFormatRecord ZahlN0M2{false, true, false, -1, 0, 2, -1, 1, -1, 16, false, "", ""};
// With N and M both -1 the number of places is free, and both "12" and "1,23456789" pass. The
// published maximum of 16 is not enforced: "-1234567890123,45" has 17 bytes and is valid, because
// its 15 digits are what counts.
constexpr ZahlFormatRecord ZahlOffen{true, true, false, -1, -1, -1, -1, 1, -1, 16, false, "", ""};
constexpr ZahlFormatRecord ZahlNeg{true, true, false, -1, 0, 0, -1, 1, -1, 16, false, "", ""};
constexpr ZahlFormatRecord ZahlNegOhneNull{true, false, false, -1, 0, 0, -1, 1, -1, 16, false, "", ""};
constexpr ZahlFormatRecord ZahlV3{false, true, false, 3, 0, 0, -1, 1, -1, 4, false, "", ""};
constexpr ZahlFormatRecord ZahlV3Neg{true, true, false, 3, 0, 0, -1, 1, -1, 4, false, "", ""};
constexpr ZahlFormatRecord ZahlV3N2{false, true, false, 3, 2, 2, -1, 4, -1, 6, false, "", ""};
constexpr ZahlFormatRecord ZahlV3N2Neg{true, true, false, 3, 2, 2, -1, 4, -1, 7, false, "", ""};
// Sets the enforced minimum to 3, so "12" is too short. In the records with -1 in that slot the
// published minimum rejects nothing.
constexpr ZahlFormatRecord ZahlMin3{false, true, false, -1, 0, 0, 3, 3, -1, 16, false, "", ""};
constexpr ZahlFormatRecord GeldNeg{true, true, false, 12, 0, 0, -1, 1, -1, 13, true, "", ""};
constexpr ZahlFormatRecord GeldOhneNull{false, false, false, 12, 0, 0, -1, 1, -1, 12, true, "", ""};
// Lengths and limits are chosen so that each step can be reached. "5" is too short and "12345" too
// long, and neither gets as far as the value limits. "99" and "5001" have allowed lengths and fail
// only against 100 and 5000.
constexpr ZahlFormatRecord GeldGrenzen{false, true, false, -1, 0, 0, 2, 2, 4, 4, true, "100", "5000"};
// The minimum is compared as a number: "10,49" passes although, as text, it would sort before
// "1.5". "01,49" is also below the minimum, but the step for leading zeros reports it first.
constexpr ZahlFormatRecord CentGrenzen{false, true, false, -1, 2, 2, 4, 4, 6, 6, true, "1.5", ""};
// With two places required, the shortest value that gets this far has 4 bytes, as in "1,00". The
// minimum must therefore be 5 for the length step to reject anything.
constexpr ZahlFormatRecord CentKurz{false, true, false, -1, 2, 2, 5, 5, -1, 6, true, "", ""};
// V 0 is a real limit, unlike -1: even the single digit of "0,00" is one too many.
constexpr ZahlFormatRecord CentV0{false, true, false, 0, 2, 2, -1, 4, -1, 15, true, "", ""};

// Texts of the catalogue with the field filled in.
const std::string F = std::string("'$") + kFeldText + "$'";
// This and the following texts are joined with F and must stay below it, because namespace-scope
// objects in one file are initialised in the order of their definitions.
const std::string kVorzeichenGeld = "Feld " + F +
                                    ": Unzul\xC3\xA4ssiges Vorzeichen. Geldbetr\xC3\xA4ge m\xC3\xBCssen ohne "
                                    "Vorzeichen eingetragen werden.";
const std::string kVorzeichenZahl = "Feld " + F +
                                    ": Unzul\xC3\xA4ssiges Vorzeichen. Werte m\xC3\xBCssen ohne "
                                    "Vorzeichen eingetragen werden.";
// Plain numbers use this one text both for a plus sign and for a signed zero. Money amounts have
// separate texts for the two cases.
const std::string kNullVorzeichenZahl = "Feld " + F +
                                        ": Unzul\xC3\xA4ssiges Vorzeichen. Der Wert 0 sowie positive "
                                        "Werte m\xC3\xBCssen ohne Vorzeichen eingetragen werden.";
const std::string kNullVorzeichenGeld = "Feld " + F +
                                        ": Unzul\xC3\xA4ssiges Vorzeichen. Der Betrag 0 sowie positive "
                                        "Betr\xC3\xA4ge m\xC3\xBCssen ohne Vorzeichen eingegeben werden.";
// Expected for "-0,00". The amount is written with a comma, so the text fits only the comma as
// display separator.
const std::string kNullVorzeichenCent = "Feld " + F +
                                        ": Unzul\xC3\xA4ssiges Vorzeichen. Der Betrag 0,00 sowie "
                                        "positive Betr\xC3\xA4ge m\xC3\xBCssen ohne Vorzeichen eingegeben werden.";
// The plus-sign texts of money amounts that may be negative say "eingetragen".
const std::string kPlusGeldNeg = "Feld " + F +
                                 ": Unzul\xC3\xA4ssiges Vorzeichen. Der Betrag 0 sowie positive "
                                 "Betr\xC3\xA4ge m\xC3\xBCssen ohne Vorzeichen eingetragen werden.";
const std::string kPlusCentNeg = "Feld " + F +
                                 ": Unzul\xC3\xA4ssiges Vorzeichen. Der Betrag 0,00 sowie positive "
                                 "Betr\xC3\xA4ge m\xC3\xBCssen ohne Vorzeichen eingetragen werden.";
// The sample format and the forbidden characters both follow the display separator. This is the
// comma version; the table spells out the one for a point, with '0.00' and "Kommata".
const std::string kCentFormat = "Feld " + F +
                                ": Geldbetr\xC3\xA4ge m\xC3\xBCssen vom Format '0,00' mit genau 2 "
                                "Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zul\xC3\xA4ssig.";
const std::string kCentFormatNeg = "Feld " + F +
                                   ": Geldbetr\xC3\xA4ge m\xC3\xBCssen vom Format '0,00' oder '-0,00' "
                                   "mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
                                   "zul\xC3\xA4ssig.";
// Expected from two steps: "1x" fails on its characters, and "5,5" on a separator in a format
// without places.
const std::string kVollGeld = "Feld " + F +
                              ": Volle Geldbetr\xC3\xA4ge m\xC3\xBCssen als Ziffernfolge ohne Punkt, "
                              "Leerzeichen oder Komma eingetragen werden. Negative Geldbetr\xC3\xA4ge sind nicht "
                              "zul\xC3\xA4ssig.";
const std::string kVollGeldNeg = "Feld " + F +
                                 ": Volle Geldbetr\xC3\xA4ge m\xC3\xBCssen als Ziffernfolge ohne Punkt, "
                                 "Leerzeichen oder Komma eingetragen werden. Negativen Geldbetr\xC3\xA4gen ist ein "
                                 "negatives Vorzeichen voranzustellen.";
// Two catalogue ids, 1 and 9, lead to this same text, so comparing the text cannot tell them
// apart. The key can.
const std::string kGanzzahl = "Das Feld " + F + " darf nur einen ganzzahligen Wert enthalten.";
// The literal is split after \x9F on purpose. A hex escape takes in every hex digit that follows,
// and the "e" of "er" would become part of it.
const std::string kGroesserNull = "Der im Feld " + F +
                                  " eingegebene Wert muss gr\xC3\xB6\xC3\x9F"
                                  "er als 0 sein.";
const std::string kUngleichNull = "Der im Feld " + F + " eingegebene Wert muss ungleich 0 sein.";
const std::string kFuehrendeNullen = "Im Feld " + F + " sind f\xC3\xBChrende Nullen nicht zul\xC3\xA4ssig.";

// For formats with decimal places. The extra phrase about a negative sign appears when the record
// allows negatives, whether or not the value has one.
std::string vorkomma(const char* n, bool negativ) {
    return "Das Feld " + F + " darf maximal " + n + " Vorkommastellen " +
           (negativ ? "und ein negatives Vorzeichen " : "") + "enthalten.";
}
// The counterpart for formats without places, where the text speaks of digits in general because
// nothing follows a separator.
std::string stellen(const char* n, bool negativ) {
    return "Das Feld " + F + " darf maximal " + n + " Stellen " + (negativ ? "und ein negatives Vorzeichen " : "") +
           "enthalten.";
}
std::string mindestens(const char* n) { return "Das Feld " + F + " muss mindestens " + n + " Zeichen enthalten."; }
std::string maximal(const char* n) { return "Das Feld " + F + " darf maximal " + n + " Zeichen enthalten."; }
// The caller passes the limit in display form, for example "-10,5" for a stored "-10.5". The
// literal is split after the hex escape here too.
std::string groesserGleich(const char* n) {
    return "Der im Feld " + F +
           " eingegebene Wert muss gr\xC3\xB6\xC3\x9F"
           "er oder gleich " +
           n + " sein.";
}
std::string kleinerGleich(const char* n) {
    return "Der im Feld " + F + " eingegebene Wert muss kleiner oder gleich " + n + " sein.";
}

// One table row. The rows are filled by position, so a new or moved field means changing all of
// them.
struct Fall {
    // Points to one of the constants above, which live for the whole program, so the table can
    // hold the address.
    const ZahlFormatRecord* record;
    // Null builds the environment without the setting, which is not the same as passing ","
    // explicitly.
    const char* trenner;  // the display setting "DezimalTrenner"; null: the form's ","
    // The value must be clean up to the step under test. "1234567890123,00" has 15 digits, passes
    // the general digit limit and so reaches the limit of 12 before the separator.
    std::string wert;
    // An empty key makes the test expect code 0 and no entry; id and text are then ignored.
    std::string key;  // empty: valid
    // Not compared with anything: the number appears only in the failure message, to help find the
    // catalogue text.
    int id;           // the catalogue text the message is built from
    std::string text;
};

// In the order of the check's steps; each step with every message cell it can reach.
const std::vector<Fall>& faelle() {
    // Built on the first call, from inside a test, and then kept, so the returned reference stays
    // valid. Some rows fix the order between steps. "+5x" counts as invalid characters, not as a
    // plus sign, so the plus step takes only a well-formed number. "5," and ",5" are invalid
    // characters as well, since a separator needs digits on both sides. Rows with an empty key
    // mark the edge that still passes: "-10,50" equals the minimum of -10.5 and is valid, so
    // limits are inclusive.
    static const std::vector<Fall> f = {
        // 2: plus sign
        {&A, nullptr, "+5", "zahlMitPlus", 36, kVorzeichenGeld},
        {&S, nullptr, "+5,00", "zahlMitPlus", 37, kPlusCentNeg},
        {&AW, nullptr, "+5", "zahlMitPlus", 24, kVorzeichenGeld},
        {&GeldNeg, nullptr, "+5", "zahlMitPlus", 25, kPlusGeldNeg},
        {&BN, nullptr, "+5", "zahlMitPlus", 7, kVorzeichenZahl},
        {&ZahlNeg, nullptr, "+5", "zahlMitPlus", 8, kNullVorzeichenZahl},
        // 3: invalid characters
        {&A, nullptr, "12.50", "zahlHatUngueltigeZeichen", 34, kCentFormat},
        {&A, ".", "12,50", "zahlHatUngueltigeZeichen", 34,
         "Feld " + F +
             ": Geldbetr\xC3\xA4ge m\xC3\xBCssen vom Format '0.00' mit genau 2 Nachkommastellen sein. "
             "Leerzeichen oder Kommata sind nicht zul\xC3\xA4ssig."},
        {&A, nullptr, "+5x", "zahlHatUngueltigeZeichen", 34, kCentFormat},
        {&A, nullptr, "5,", "zahlHatUngueltigeZeichen", 34, kCentFormat},
        {&A, nullptr, ",5", "zahlHatUngueltigeZeichen", 34, kCentFormat},
        {&A, nullptr, "1.000,00", "zahlHatUngueltigeZeichen", 34, kCentFormat},
        {&S, nullptr, "1 000,00", "zahlHatUngueltigeZeichen", 35, kCentFormatNeg},
        {&AW, nullptr, "1x", "zahlHatUngueltigeZeichen", 22, kVollGeld},
        {&GeldNeg, nullptr, "1x", "zahlHatUngueltigeZeichen", 23, kVollGeldNeg},
        {&BN, nullptr, "1.5", "zahlHatUngueltigeZeichen", 1, kGanzzahl},
        {&ZahlN2, nullptr, "5x", "zahlHatUngueltigeZeichen", 2,
         "Das Feld " + F +
             " muss vom Format '0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte "
             "sind nicht zul\xC3\xA4ssig."},
        {&ZahlExaktNeg, nullptr, "--5", "zahlHatUngueltigeZeichen", 3,
         "Das Feld " + F +
             " muss vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen "
             "oder Punkte sind nicht zul\xC3\xA4ssig."},
        {&ZahlN2M4, nullptr, "5-", "zahlHatUngueltigeZeichen", 4,
         "Das Feld " + F +
             " muss eine Zahl mit 2 bis 4 Nachkommastellen sein. Leerzeichen oder Punkte sind "
             "nicht zul\xC3\xA4ssig."},
        {&ZahlOffen, ".", "1,5", "zahlHatUngueltigeZeichen", 5,
         "Das Feld " + F + " muss eine Zahl sein. Leerzeichen oder Kommata sind nicht zul\xC3\xA4ssig."},
        // 4: more than 15 digits
        {&GZ, nullptr, "1234567890123456", "stelligkeitZuLang", 6,
         "Das Feld " + F + " darf nur maximal 15 Stellen umfassen."},
        {&ZahlOffen, nullptr, "-1234567890123,45", "", 0, ""},
        // 5: zero with a sign
        {&S, nullptr, "-0,00", "zahlNullEnthaeltVorzeichen", 38, kNullVorzeichenCent},
        {&GeldNeg, nullptr, "-0", "zahlNullEnthaeltVorzeichen", 26, kNullVorzeichenGeld},
        {&ZahlNeg, nullptr, "-0", "zahlNullEnthaeltVorzeichen", 10, kNullVorzeichenZahl},
        // 6: a sign where negatives are not allowed
        {&A, nullptr, "-5,00", "zahlMitVorzeichen", 36, kVorzeichenGeld},
        {&AW, nullptr, "-5", "zahlMitVorzeichen", 24, kVorzeichenGeld},
        {&BN, nullptr, "-5", "zahlMitVorzeichen", 7, kVorzeichenZahl},
        {&BN, nullptr, "-0", "zahlMitVorzeichen", 7, kVorzeichenZahl},
        {&AP, nullptr, "-0,00", "zahlIstNull", 15, kGroesserNull},
        // 7: a separator where none is allowed
        {&GZ, nullptr, "5,5", "zahlHatDezimalTrenner", 9, kGanzzahl},
        {&AW, nullptr, "5,5", "zahlHatDezimalTrenner", 22, kVollGeld},
        {&GeldNeg, nullptr, "-5,5", "zahlHatDezimalTrenner", 23, kVollGeldNeg},
        // 8: no separator
        {&A, nullptr, "5", "zahlOhneDezimalTrenner", 34, kCentFormat},
        {&A, nullptr, "0", "zahlOhneDezimalTrenner", 34, kCentFormat},
        {&S, nullptr, "-5", "zahlOhneDezimalTrenner", 35, kCentFormatNeg},
        // 9: exactly N places
        {&ZahlExaktNeg, nullptr, "5,5", "zahlFalscheAnzahlNachkommastellen", 3,
         "Das Feld " + F +
             " muss vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen "
             "oder Punkte sind nicht zul\xC3\xA4ssig."},
        // 10: N to M places
        {&A, nullptr, "5,5", "zahlFalscheAnzahlNachkommastellen", 34, kCentFormat},
        {&A, nullptr, "5,555", "zahlFalscheAnzahlNachkommastellen", 34, kCentFormat},
        {&A, nullptr, "5,50", "", 0, ""},
        {&ZahlN2M4, nullptr, "5,55555", "zahlFalscheAnzahlNachkommastellen", 4,
         "Das Feld " + F +
             " muss eine Zahl mit 2 bis 4 Nachkommastellen sein. Leerzeichen oder Punkte sind "
             "nicht zul\xC3\xA4ssig."},
        {&ZahlN2M4, nullptr, "5,5555", "", 0, ""},
        {&ZahlN0M2, nullptr, "5,555", "zahlFalscheAnzahlNachkommastellen", 4,
         "Das Feld " + F +
             " muss eine Zahl mit 0 bis 2 Nachkommastellen sein. Leerzeichen oder Punkte sind "
             "nicht zul\xC3\xA4ssig."},
        {&ZahlN0M2, nullptr, "5", "", 0, ""},
        {&ZahlN0M2, nullptr, "5,5", "", 0, ""},
        // 11: digits before the separator
        {&A, nullptr, "1234567890123,00", "zahlZuvieleVorkommastellen", 39, vorkomma("12", false)},
        {&S, nullptr, "-1234567890123,00", "zahlZuvieleVorkommastellen", 40, vorkomma("12", true)},
        {&S, nullptr, "-123456789012,00", "", 0, ""},
        {&FK, nullptr, "12,00", "zahlZuvieleVorkommastellen", 39, vorkomma("1", false)},
        {&AW, nullptr, "1234567890123", "zahlZuvieleVorkommastellen", 27, stellen("12", false)},
        {&GeldNeg, nullptr, "-1234567890123", "zahlZuvieleVorkommastellen", 28, stellen("12", true)},
        {&ZahlV3N2, nullptr, "1234,00", "zahlZuvieleVorkommastellen", 11, vorkomma("3", false)},
        {&ZahlV3N2Neg, nullptr, "-1234,00", "zahlZuvieleVorkommastellen", 12, vorkomma("3", true)},
        {&ZahlV3, nullptr, "1234", "zahlZuvieleVorkommastellen", 13, stellen("3", false)},
        {&ZahlV3Neg, nullptr, "-1234", "zahlZuvieleVorkommastellen", 14, stellen("3", true)},
        {&CentV0, nullptr, "0,00", "zahlZuvieleVorkommastellen", 39, vorkomma("0", false)},
        // 12: zero not allowed
        {&BN, nullptr, "0", "zahlIstNull", 15, kGroesserNull},
        {&AP, nullptr, "0,00", "zahlIstNull", 15, kGroesserNull},
        {&SN, nullptr, "0,00", "zahlIstNull", 16, kUngleichNull},
        {&ZahlNegOhneNull, nullptr, "0", "zahlIstNull", 16, kUngleichNull},
        {&GeldOhneNull, nullptr, "0", "zahlIstNull", 15, kGroesserNull},
        // 13: leading zeros
        {&GZ, nullptr, "007", "zahlHatFuehrendeNullen", 17, kFuehrendeNullen},
        {&GZ, nullptr, "0", "", 0, ""},
        {&AW, nullptr, "01", "zahlHatFuehrendeNullen", 29, kFuehrendeNullen},
        {&S, nullptr, "-05,00", "zahlHatFuehrendeNullen", 41, kFuehrendeNullen},
        {&A, nullptr, "0,50", "", 0, ""},
        {&S, nullptr, "-0,50", "", 0, ""},
        {&BN, nullptr, "007", "", 0, ""},
        // 14, 15: lengths in bytes, sign and separator included
        {&ZahlMin3, nullptr, "12", "zahlZuKurz", 18, mindestens("3")},
        {&GeldGrenzen, nullptr, "5", "zahlZuKurz", 30, mindestens("2")},
        {&CentKurz, nullptr, "1,00", "zahlZuKurz", 42, mindestens("5")},
        {&BN, nullptr, "123456", "zahlZuLang", 19, maximal("5")},
        {&GeldGrenzen, nullptr, "12345", "zahlZuLang", 31, maximal("4")},
        {&CentGrenzen, nullptr, "1234,00", "zahlZuLang", 43, maximal("6")},
        // 16, 17: value limits, shown with the display separator
        {&ZahlExaktNeg, nullptr, "-10,51", "zahlZuKlein", 20, groesserGleich("-10,5")},
        {&ZahlExaktNeg, nullptr, "-10,50", "", 0, ""},
        {&ZahlExaktNeg, ".", "-10.51", "zahlZuKlein", 20, groesserGleich("-10.5")},
        {&ZahlExaktNeg, nullptr, "100,01", "zahlZuGross", 21, kleinerGleich("100")},
        {&GeldGrenzen, nullptr, "99", "zahlZuKlein", 32, groesserGleich("100")},
        {&GeldGrenzen, nullptr, "5001", "zahlZuGross", 33, kleinerGleich("5000")},
        {&CentGrenzen, nullptr, "01,49", "zahlHatFuehrendeNullen", 41, kFuehrendeNullen},
        {&CentGrenzen, nullptr, "1,49", "zahlZuKlein", 44, groesserGleich("1,5")},
        {&CentGrenzen, ".", "1.49", "zahlZuKlein", 44, groesserGleich("1.5")},
        {&CentGrenzen, nullptr, "1,50", "", 0, ""},
        {&CentGrenzen, nullptr, "10,49", "", 0, ""},
        {&AH, nullptr, "200000,01", "zahlZuGross", 45, kleinerGleich("200000,00")},
        {&AH, nullptr, "200000,00", "", 0, ""},
        {&AH, ".", "200000.01", "zahlZuGross", 45, kleinerGleich("200000.00")},
        // valid values
        {&A, nullptr, "1234,56", "", 0, ""},
        {&A, ".", "1234.56", "", 0, ""},
        {&S, nullptr, "-1234,56", "", 0, ""},
        {&ZahlOffen, nullptr, "1,23456789", "", 0, ""},
        {&ZahlOffen, nullptr, "12", "", 0, ""},
        {&GZ, nullptr, "123456789012345", "", 0, ""},
    };
    return f;
}

// Checks the code, the number of entries, the key, the full text and the rule key for each row.
TEST(FormatDefinitionZahl, OneErrorPerValueInStepOrder) {
    for (const Fall& f : faelle()) {
        // A fresh environment for each row lets the count start at zero; a shared one would carry
        // entries over.
        PruefUmgebung u = f.trenner != nullptr ? PruefUmgebung({{"DezimalTrenner", f.trenner}}) : PruefUmgebung();
        const FormatDefinitionZahl format(*f.record);
        const int ergebnis = u.pruefe(format, f.wert);
        if (f.key.empty()) {
            EXPECT_EQ(ergebnis, 0) << f.wert;
            // The text after << is evaluated only when the expectation fails, so befund() is
            // called only if there is an entry to show.
            EXPECT_EQ(u.anzahl(), 0u) << f.wert << ": " << u.befund().first;
            continue;
        }
        EXPECT_EQ(ergebnis, 1) << f.wert;
        // ASSERT stops here because the lines below read the entry. It leaves the whole test, so
        // the remaining rows are not run after such a failure.
        ASSERT_EQ(u.anzahl(), 1u) << f.wert;
        EXPECT_EQ(u.befund(), std::make_pair(f.key, f.text)) << f.wert << " (id " << f.id << ")";
        EXPECT_EQ(u.ergebnis.getEintraege()[0].regelKey, "formalePruefung");
    }
}

TEST(FormatDefinitionZahl, SuppressedContextStillRejects) {
    const FormatDefinitionZahl format(A);
    PruefUmgebung u;
    // Suppression drops the entry but keeps the verdict. The two values fail in different steps,
    // the plus sign and the missing separator, and so cover both ways of reporting.
    EXPECT_EQ(u.pruefe(format, "+5", true), 1);  // through addFormalError
    EXPECT_EQ(u.pruefe(format, "5", true), 1);   // through reportFormalError
    EXPECT_EQ(u.anzahl(), 0u);
}

TEST(FormatDefinitionZahl, RecordWithFewerMaximumThanMinimumPlaces) {
    // Accepted at construction; its range pattern does not compile, which the
    // check raises when it reaches that step.
    constexpr ZahlFormatRecord verkehrt{false, true, false, -1, 3, 2, -1, 1, -1, 9, false, "", ""};
    // The bad pair is N 3 with M 2. Construction does not compile the range pattern, so nothing is
    // raised here.
    const FormatDefinitionZahl format(verkehrt);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "5"), 1);  // no separator: reported before the range step
    try {
        // This value has a separator and gets as far as the range step, where the pattern is
        // compiled.
        u.pruefe(format, "5,00");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // The pattern contains the separator in use and the places as {N,M}. The sign is optional
        // in it even though this record forbids negatives, because signs are dealt with in an
        // earlier step.
        EXPECT_STREQ(e.what(), "Pattern [-]?[0-9]+,[0-9]{3,2} nicht valide");
    }
}

TEST(FormatDefinitionZahl, PropertiesAndConstruction) {
    // Hides the Fall of the table above within this test.
    struct Fall {
        const ZahlFormatRecord* r;
        const char* feldtyp;
        int nachkomma;
        int min;
        int max;
    };
    // The expected lengths are the published ones: A gives 4 and 15 although it enforces neither.
    // ZahlOffen has N -1 and reports 0 places.
    const Fall faelle[] = {
        {&A, "GeldBetragMitCent", 2, 4, 15},
        {&AW, "GeldBetragOhneCent", 0, 1, 12},
        {&BN, "Zahl", 0, 1, 5},
        {&ZahlOffen, "Zahl", 0, 1, 16},
    };
    for (const Fall& f : faelle) {
        const FormatDefinitionZahl format(*f.r);
        EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), f.feldtyp);
        EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("Nachkommastellen")), f.nachkomma);
        EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), f.min);
        EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), f.max);
        EXPECT_TRUE(format.getEigenschaft("Format").empty());
        EXPECT_EQ(format.getTypCode(), 0);
    }
    // Money with N -1 counts as with cents; M > 0 with N -1 holds N 0 afterwards.
    constexpr ZahlFormatRecord geld{false, true, false, -1, -1, 2, -1, 1, -1, 9, true, "", ""};
    // The money flag alone does not decide the field type. AW with N 0 counts as without cents,
    // this record with N -1 as with cents.
    const FormatDefinitionZahl format(geld);
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "GeldBetragMitCent");
    EXPECT_EQ(format.getAnzahlNachkommastellen(), 0);
    EXPECT_TRUE(FormatDefinitionZahl(S).isNegativErlaubt());
    EXPECT_FALSE(FormatDefinitionZahl(A).isNegativErlaubt());
}

TEST(FormatDefinitionZahl, ConversionOnlyWithDisplaySeparator) {
    const FormatDefinitionZahl format(A);
    const PruefUmgebung punkt({{"DezimalTrenner", "."}});
    const PruefUmgebung komma({{"DezimalTrenner", ","}});
    const PruefUmgebung ohne;
    // With false the display separator becomes the comma of the stored form; with true, in the
    // next line, the comma becomes the display separator.
    EXPECT_EQ(format.konvertiere("1234.56", *punkt.info, false, nullptr), "1234,56");
    EXPECT_EQ(format.konvertiere("1234,56", *punkt.info, true, nullptr), "1234.56");
    EXPECT_EQ(format.konvertiere("1234,56", *komma.info, false, nullptr), "1234,56");
    // Without the setting nothing is replaced, so the point stays in the text.
    EXPECT_EQ(format.konvertiere("1234.56", *ohne.info, false, nullptr), "1234.56");
    EXPECT_EQ(format.konvertiere("", *punkt.info, false, nullptr), "");
}

TEST(FormatDefinitionZahl, ZeroInDisplayForm) {
    // The fake supplies the comma as the form's own separator. It is used while the display map is
    // empty, and an entry for "DezimalTrenner" takes precedence over it.
    const test::MetaDatenFake meta(',');
    DisplayInfoMap leer;
    DisplayInfoMap punkt;
    punkt.add("DezimalTrenner", "", ".");
    EXPECT_EQ(FormatDefinitionZahl(A).getText(&meta, leer), "0,00");
    EXPECT_EQ(FormatDefinitionZahl(A).getText(&meta, punkt), "0.00");
    EXPECT_EQ(FormatDefinitionZahl(AW).getText(&meta, punkt), "0");
    EXPECT_EQ(FormatDefinitionZahl(ZahlN0M2).getText(&meta, leer), "0");  // no zeros built for N 0
    constexpr ZahlFormatRecord drei{false, true, false, -1, 3, -1, -1, 1, -1, 9, false, "", ""};
    // The number of zeros follows N, so three places give "0,000".
    EXPECT_EQ(FormatDefinitionZahl(drei).getText(&meta, leer), "0,000");
}

TEST(FormatDefinitionZahl, ExactComparison) {
    // S requires two places, but comparing does not apply that rule: values with none, one or
    // eleven places are compared by their numeric value.
    const FormatDefinitionZahl format(S);
    struct Fall {
        const char* a;
        const char* b;
        int erwartet;
    };
    // Comma and point are both read as the separator, and trailing zeros do not matter. A result
    // of 0 does not prove equality, since a value that cannot be read gives 0 too. In the last row
    // the values differ by only 0.00000000001 and are still told apart, so there is no rounding
    // tolerance.
    const Fall faelle[] = {
        {"1,50", "1.5", 0},
        {"-2", "1", -1},
        {"1", "-2", 1},
        {"0,10", "0,1", 0},
        {"99999999999999999999", "1", 0},  // invalid compares equal
        {"0,3", "0,29999999999", 1},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(format.vergleiche(f.a, f.b), f.erwartet) << f.a << " / " << f.b;
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
