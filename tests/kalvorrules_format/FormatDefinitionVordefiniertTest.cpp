/*
 * Exercises the predefined field types for identification number, e-mail address and tax number.
 * The tests build a format from a record or a type name, run values through pruefe() of a
 * PruefUmgebung and read back the result code and the reported entry. Code 0 means accepted, 1
 * rejected, and 2 tolerated with a report. Entries pile up in an environment and befund() gives
 * the latest one, so a count depends on the calls made before it.
 */
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "tests/kalvorrules_format/PruefUmgebung.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

using test::kFeldText;
using test::PruefUmgebung;

const std::string F = std::string("'$") + kFeldText + "$'";

TEST(FormatDefinitionVordefiniert, TestIdentificationNumberIsToleratedButReported) {
    const VordefiniertFormatRecord idnr{11, 11, "IDNr"};
    const FormatDefinitionVordefiniert format(idnr);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "69783104327"), 0);
    EXPECT_EQ(u.anzahl(), 0u);
    EXPECT_EQ(u.pruefe(format, "01374958111"), 2);
    ASSERT_EQ(u.anzahl(), 1u);
    EXPECT_EQ(u.befund().first, "testIDNummer");
    EXPECT_EQ(u.ergebnis.getEintraege()[0].regelKey, "formalePruefung");
    // checkValue() makes no allowance for the test number: it answers 1 where pruefe() gave 2.
    EXPECT_EQ(format.checkValue("01374958111", nullptr), 1);
    EXPECT_EQ(format.checkValue("69783104327", nullptr), 0);

    EXPECT_EQ(u.pruefe(format, "69783104328"), 1);
    EXPECT_EQ(u.befund(), std::make_pair(std::string("ungueltigeIDNummer"),
                                         "Feld " + F + ": Ung\xC3\xBCltige Identifikationsnummer."));
    EXPECT_EQ(format.checkValue("69783104328", nullptr), 1);
    // Suppressed: the same results, nothing added.
    PruefUmgebung still;
    EXPECT_EQ(still.pruefe(format, "01374958111", true), 2);
    EXPECT_EQ(still.pruefe(format, "69783104328", true), 1);
    EXPECT_EQ(still.anzahl(), 0u);
}

TEST(FormatDefinitionVordefiniert, EMailLengthsAfterAValidAddress) {
    const VordefiniertFormatRecord mail{1, 290, "EMail"};
    const FormatDefinitionVordefiniert format(mail);
    const std::string domain = "@beispiel.de";
    // The domain part has 12 characters, so 278 letters bring the address to exactly 290, the
    // maximum. The "b" put in front below makes 291.
    const std::string lang290 = std::string(290 - domain.size(), 'a') + domain;
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, lang290), 0);
    EXPECT_EQ(u.pruefe(format, "b" + lang290), 1);
    EXPECT_EQ(u.befund(),
              std::make_pair(std::string("stringZuLang"), "Das Feld " + F + " darf maximal 290 Zeichen enthalten."));
    // An invalid address is only "ungueltigeEmail", however long.
    PruefUmgebung v;
    // At 310 characters the value also breaks the length limit, but the address check comes first
    // and ends the check, so there is one entry.
    EXPECT_EQ(v.pruefe(format, std::string(300, 'a') + "@x.invalid"), 1);
    ASSERT_EQ(v.anzahl(), 1u);
    EXPECT_EQ(v.befund(),
              std::make_pair(std::string("ungueltigeEmail"), "Feld " + F + ": ung\xC3\xBCltige E-Mail-Adresse."));

    const VordefiniertFormatRecord kurz{20, 30, "EMail"};
    const FormatDefinitionVordefiniert mindestens(kurz);
    EXPECT_EQ(v.pruefe(mindestens, "a@b.de"), 1);
    EXPECT_EQ(v.befund(),
              std::make_pair(std::string("stringZuKurz"), "Das Feld " + F + " muss mindestens 20 Zeichen enthalten."));
    // Other types check no lengths.
    const VordefiniertFormatRecord idnr{20, 30, "IDNr"};
    // The 11 digits lie below this record's minimum of 20, and the value is still accepted.
    EXPECT_EQ(v.pruefe(FormatDefinitionVordefiniert(idnr), "69783104327"), 0);
}

TEST(FormatDefinitionVordefiniert, TaxNumberInDisplayFormIsConvertedFirst) {
    const test::FakeDefdatenSteuernummer daten = test::land28MitNullVerfahren();
    const VordefiniertFormatRecord stnr{13, 13, "Steuernummer"};
    const FormatDefinitionVordefiniert format(stnr);
    const std::string meldung = "Feld " + F + ": Sie haben eine ung\xC3\xBCltige Steuernummer angegeben.";

    // "j" turns conversion on. The same display form is rejected further down in an environment
    // without this setting.
    PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
    EXPECT_EQ(an.pruefe(format, "93815/08150@28", false, &daten), 0);
    EXPECT_EQ(an.anzahl(), 0u);
    EXPECT_EQ(an.pruefe(format, "93815/08151@28", false, &daten), 1);  // converted, then the check digit fails
    EXPECT_EQ(an.befund(), std::make_pair(std::string("ungueltigeSteuernummer"), meldung));
    EXPECT_EQ(an.pruefe(format, "93815/08150", false, &daten), 1);  // cannot be converted
    EXPECT_EQ(an.befund().first, "ungueltigeSteuernummer");
    EXPECT_EQ(an.anzahl(), 2u);
    // The 28 behind the @ moves to the front, followed by 93, an inserted 0, 815 and 08150: 2 + 2
    // + 1 + 3 + 5 gives the 13 digits of the record. The third argument is the direction, false
    // for display to stored form and true for the way back.
    EXPECT_EQ(format.konvertiere("93815/08150@28", *an.info, false, &daten), "2893081508150");
    EXPECT_EQ(format.konvertiere("2893081508150", *an.info, true, &daten), "93815/08150@28");

    PruefUmgebung aus;
    EXPECT_EQ(aus.pruefe(format, "2893081508150", false, &daten), 0);
    EXPECT_EQ(aus.pruefe(format, "93815/08150@28", false, &daten), 1);
    // With conversion off the text comes back unchanged instead of causing an error.
    EXPECT_EQ(format.konvertiere("93815/08150@28", *aus.info, false, &daten), "93815/08150@28");
}

TEST(FormatDefinitionVordefiniert, UnknownTypeAndProperties) {
    // An unknown type name is accepted at construction. The exception comes only when a value is
    // checked, which is why the object is built outside the try block.
    const FormatDefinitionVordefiniert unbekannt(-1, -1, "iban");
    PruefUmgebung u;
    try {
        u.pruefe(unbekannt, "DE89370400440532013000");
        // Reached only if pruefe() returns normally; without this line a missing exception would
        // go unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
    }
    EXPECT_EQ(unbekannt.konvertiere("", *u.info, false, nullptr), "");

    const VordefiniertFormatRecord stnr{13, 13, "Steuernummer"};
    const FormatDefinitionVordefiniert format(stnr);
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Steuernummer");
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 13);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 13);
    // A property that this type does not supply comes back as an empty boost::any, not as an
    // exception.
    EXPECT_TRUE(format.getEigenschaft("Format").empty());
    EXPECT_EQ(format.getTypCode(), 6);
    EXPECT_EQ(format.vergleiche("de", "DE"), 0);
    // Once case is ignored, "AB" is the beginning of "abc", and the shorter text sorts first.
    EXPECT_EQ(format.vergleiche("AB", "abc"), -1);
    EXPECT_EQ(format.konvertiere("2181508150", *u.info, true, nullptr), "2181508150");  // conversion off
}

}  // namespace
}  // namespace kalvorrules_48_0
