// Checking and converting single values through a field, outside a run.

#include "Erwartung.h"
#include "TestFormular.h"

#include "kalvorrules/meta/DefaultFehlerLookup.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

using test::testFormular;

// Takes a unique name such as "E6000017", not a path. EXPECT_NE is used because ASSERT_NE works
// only in functions that return void.
const IMetaFeld& feld(const char* uniqueName) {
    const IMetaFeld* f = testFormular().getMetaFeldByUniqueName(uniqueName);
    EXPECT_NE(f, nullptr) << uniqueName;
    return *f;
}

// Passes a single parameter, the value as std::string, and so no definition data. The result holds
// a bool after a check and a ValidType if nothing was checked; callers must look at the type
// before casting.
boost::any validiere(const char* uniqueName, const std::string& wert) {
    return feld(uniqueName).getWertParams("Validierung", {wert});
}

// Turns the outcome into text, so that one EXPECT_EQ covers both the kind of exception and its
// message.
std::string fehler(const char* uniqueName, const std::string& wert) {
    try {
        validiere(uniqueName, wert);
    } catch (const FormalUngueltigException&) {
        // Caught before std::runtime_error and replaced by a fixed marker, so this type can never
        // match an expected message by its text.
        return "(FormalUngueltigException)";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // Means only that nothing was thrown, as the result is dropped. A tax number without
    // definition data, which is not checked at all, would also end here.
    return "(valid)";
}

// Builds the display settings from pairs of key and value. konvertiereWert takes the map by
// pointer, so the tests keep the result in a local variable first.
DisplayInfoMap map(std::initializer_list<std::pair<const char*, const char*>> eintraege) {
    DisplayInfoMap m;
    for (const auto& [key, wert] : eintraege) {
        m.add(key, "", wert);
    }
    return m;
}

TEST(Validierung, ValidValuesGiveTrue) {
    for (const auto& [name, wert] : std::vector<std::pair<const char*, std::string>>{{"E6000017", "-5,00"},
                                                                                     {"E6000016", "Text"},
                                                                                     {"E6000018", "29.02.2020"},
                                                                                     {"E6000602", "230"},
                                                                                     {"E6000021", "nein"},
                                                                                     {"E6000101", "12345"}}) {
        const boost::any ergebnis = validiere(name, wert);
        // Checked before the cast, because any_cast<bool> throws if the result holds a ValidType.
        // ASSERT ends the test here and names the field.
        ASSERT_EQ(ergebnis.type(), typeid(bool)) << name;
        EXPECT_TRUE(boost::any_cast<bool>(ergebnis));
    }
}

TEST(Validierung, InvalidValuesRaiseARuntimeError) {
    // Not a FormalUngueltigException.
    EXPECT_EQ(fehler("E6000017", "abc"), "Der Wert 'abc' ist fuer das Feld '/UBAR/Allg/E6000017' nicht gueltig.");
    // Fits dd.MM.yyyy but is not a calendar day, so the refusal shows that the date itself is
    // checked.
    EXPECT_EQ(fehler("E6000018", "30.02.2020"),
              "Der Wert '30.02.2020' ist fuer das Feld '/UBAR/Allg/E6000018' nicht gueltig.");
    // This route reports the full path and no reason, whereas the messages of konvertiereWert add
    // the text of the finding.
    EXPECT_EQ(fehler("E6000602", "999"), "Der Wert '999' ist fuer das Feld '/UBAR/Allg/E6000602' nicht gueltig.");
    // Line breaks are not normalised: CR LF counts two characters.
    EXPECT_EQ(fehler("E6000022", "a\nb"), "(valid)");
    // The characters a, CR, LF and b make 4, one over the limit of 3. konvertiereWert accepts the
    // same input, since it normalises first.
    EXPECT_EQ(fehler("E6000022", "a\r\nb"), "Der Wert 'a\r\nb' ist fuer das Feld '/UBAR/Allg/E6000022' nicht gueltig.");
}

TEST(Validierung, TaxNumberNeedsDefinitionData) {
    const IMetaFeld& stnr = feld("E6000030");
    // Not checked without definition data, whatever the value.
    const boost::any ungeprueft = validiere("E6000030", "abc");
    // The type itself is the point here: an unchecked value gives a ValidType, not the bool true,
    // so a caller can tell it from a valid one.
    ASSERT_EQ(ungeprueft.type(), typeid(ValidType));
    EXPECT_EQ(boost::any_cast<ValidType>(ungeprueft), ValidType::NichtGeprueft);
    const test::FakeDefdatenSteuernummer daten = test::land28MitNullVerfahren();
    // boost::any stores the static type, and any_cast needs exactly that type. The pointer is
    // therefore converted to the interface type first; &daten would be stored as a pointer to the
    // fake class.
    const IDefdatenSteuernummer* d = &daten;
    try {
        stnr.getWertParams("Validierung", {std::string("abc"), d});
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Der Wert 'abc' ist fuer das Feld '/UBAR/Allg/E6000030' nicht gueltig.");
    }
    EXPECT_TRUE(boost::any_cast<bool>(stnr.getWertParams("Validierung", {std::string("2893081508150"), d})));
    // Other predefined types are checked without definition data.
    EXPECT_EQ(fehler("E6000031", "69783104328"),
              "Der Wert '69783104328' ist fuer das Feld '/UBAR/Allg/E6000031' nicht gueltig.");
}

TEST(Validierung, ToleratedResultCountsAsValid) {
    // A test identification number: reported under "testIDNummer", result 2.
    EXPECT_TRUE(boost::any_cast<bool>(validiere("E6000031", "01374958111")));
    // The conversion runs its own check and throws on an invalid value, so getting the number back
    // unchanged shows that it tolerates this result as well.
    EXPECT_EQ(feld("E6000031").konvertiereWert("01374958111", nullptr, false, nullptr), "01374958111");
}

TEST(Validierung, ParameterErrors) {
    const IMetaFeld& zahl = feld("E6000017");
    try {
        // An empty list is reported as a std::runtime_error with the internal key, unlike the
        // wrong parameter types below, which end in a bad_any_cast.
        zahl.getWertParams("Validierung", {});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
    }
    // The 5 is stored as an int and is not converted to a string. boost::bad_any_cast is not a
    // std::runtime_error, so fehler() would not catch it.
    EXPECT_THROW(zahl.getWertParams("Validierung", {5}), boost::bad_any_cast);
    // The second parameter is cast even for a number field, which has no use for definition data.
    EXPECT_THROW(zahl.getWertParams("Validierung", {std::string("5"), std::string("x")}), boost::bad_any_cast);
    // Definition data as the second parameter; further ones are ignored.
    const IDefdatenSteuernummer* keine = nullptr;
    // A null pointer of the interface type is accepted as "no definition data". It needs the typed
    // variable, because a bare nullptr would be stored with its own type.
    EXPECT_TRUE(boost::any_cast<bool>(zahl.getWertParams("Validierung", {std::string("5,00"), keine, 1})));
    // Without a format there is no type to check by.
    EXPECT_THROW(feld("E6000099").getWertParams("Validierung", {std::string("5")}), boost::bad_any_cast);
}

// With zurAnzeige true the stored form is turned into the display form, with false the other way
// round. Definition data is always null here, so the tax number tests call konvertiereWert
// directly.
std::string konvertiere(const char* uniqueName, const std::string& wert, const DisplayInfoMap* m, bool zurAnzeige) {
    return feld(uniqueName).konvertiereWert(wert, m, zurAnzeige, nullptr);
}

// Returns the message of the expected FormalUngueltigException; the converted value is not used.
std::string ungueltig(const char* uniqueName, const std::string& wert, const DisplayInfoMap* m, bool zurAnzeige) {
    return test::ausnahmeText<FormalUngueltigException>([&] { konvertiere(uniqueName, wert, m, zurAnzeige); });
}

TEST(KonvertiereWert, ChecksThenConverts) {
    const DisplayInfoMap punkt = map({{"DezimalTrenner", "."}});
    const DisplayInfoMap enumerationen = map({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(konvertiere("E6000017", "12,50", &punkt, true), "12.50");
    EXPECT_EQ(konvertiere("E6000017", "12.50", &punkt, false), "12,50");
    // Without a map the default display applies, in which the decimal comma stays.
    EXPECT_EQ(konvertiere("E6000017", "12,50", nullptr, true), "12,50");
    // "230" is the second value of the enumeration and "GmbH" the second text; the next line takes
    // the same pair backwards.
    EXPECT_EQ(konvertiere("E6000602", "230", &enumerationen, true), "GmbH");
    EXPECT_EQ(konvertiere("E6000602", "GmbH", &enumerationen, false), "230");
    // Towards display the stored form is checked under the default display,
    // so the caller's point does not refuse "12,50"; towards the stored form
    // the caller's display holds.
    EXPECT_EQ(ungueltig("E6000017", "12,50", &punkt, false)
                  .rfind("Der Wert '12,50' ist mit der gegebenen Darstellungsinformation formal ungueltig: ", 0),
              0u);
    // "GmbH" is a display text, not a stored value, so it is refused in this direction. rfind with
    // position 0 can match only at the start, which makes it a prefix test and leaves the reason
    // that follows open.
    EXPECT_EQ(ungueltig("E6000602", "GmbH", nullptr, true).rfind("Der Wert 'GmbH' ist mit", 0), 0u);
}

TEST(KonvertiereWert, TaxNumberIsConvertedBeforeTheCheck) {
    const test::FakeDefdatenSteuernummer daten = test::land28MitNullVerfahren();
    const DisplayInfoMap konvertieren = map({{"KonvertiereSteuernummer", "j"}});
    const IMetaFeld& stnr = feld("E6000030");
    // The stored number is put together from the parts: 28 from behind the @, then 93, an inserted
    // 0, 815 and 08150, which gives 2893081508150. The next line takes it apart again.
    EXPECT_EQ(stnr.konvertiereWert("93815/08150@28", &konvertieren, false, &daten), "2893081508150");
    EXPECT_EQ(stnr.konvertiereWert("2893081508150", &konvertieren, true, &daten), "93815/08150@28");
    // The conversion's own error reaches the caller unchanged, before any check.
    try {
        stnr.konvertiereWert("93815/08150@28", &konvertieren, false, nullptr);
        ADD_FAILURE();
    } catch (const FormalUngueltigException&) {
        // Stands before the std::runtime_error handler, so that a failed check cannot pass for the
        // conversion's own error.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige "
                     "defdatenSteuernummer! (IMetafeld::convert)");
    }
    // Converted, then the check digit fails.
    const std::string text = test::ausnahmeText<FormalUngueltigException>(
        [&] { stnr.konvertiereWert("93815/08151@28", &konvertieren, false, &daten); });
    // The message quotes the value as the caller gave it, not the converted 13 digits. Only the
    // last digit before the @ differs from the valid number above.
    EXPECT_EQ(
        text.rfind("Der Wert '93815/08151@28' ist mit der gegebenen Darstellungsinformation formal ungueltig: ", 0), 0u)
        << text;
}

TEST(KonvertiereWert, LineBreaksAreNormalised) {
    EXPECT_EQ(konvertiere("E6000022", "a\r\nb", nullptr, false), "a\nb");
    // The four characters would exceed the limit of 3; normalised they are two. Line breaks are
    // thus also replaced on the way to the display.
    EXPECT_EQ(konvertiere("E6000022", "\r\n\r\n", nullptr, true), "\n\n");
    EXPECT_EQ(konvertiere("E6000022", "", nullptr, true), "");
    // The exception shows the normalised value and the finding's text, in
    // which the field is named by its name without sub-area.
    std::string meldung = DefaultFehlerLookup().lookupTextById(48);
    // The expected text is read from the catalogue and its placeholder filled in here, so the test
    // follows changes of wording. The ASSERT below is needed because replace() throws if the
    // position is npos.
    const std::size_t platzhalter = meldung.find("<fieldName>");
    ASSERT_NE(platzhalter, std::string::npos) << meldung;
    meldung.replace(platzhalter, std::string("<fieldName>").size(), "/[]/E6000016[1]");
    // Three characters are well within the 25 of this field, so the line break is the reason for
    // the refusal.
    EXPECT_EQ(ungueltig("E6000016", "a\r\nb", nullptr, false),
              "Der Wert 'a\nb' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + meldung);
    // A presence-only field keeps every value as it is.
    EXPECT_EQ(konvertiere("E6000605", "viel zu lang\r\n", nullptr, false), "viel zu lang\r\n");
    // Line breaks stay as they are in both directions, unlike in E6000022.
    EXPECT_EQ(konvertiere("E6000605", "a\r\nb", nullptr, true), "a\r\nb");
}

TEST(KonvertiereWert, ErrorTextNamesTheField) {
    // Catalogue text 86 with the field in place of "$Feld$".
    std::string erwartet = DefaultFehlerLookup().lookupTextById(86);
    const std::size_t platzhalter = erwartet.find("$Feld$");
    ASSERT_NE(platzhalter, std::string::npos) << erwartet;
    // Replaces the 6 characters of "$Feld$" but keeps a dollar sign on either side of the field
    // name, as the real message does.
    erwartet.replace(platzhalter, 6, "$/[]/E6000602[1]$");
    EXPECT_EQ(ungueltig("E6000602", "999", nullptr, false),
              "Der Wert '999' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + erwartet);
}

}  // namespace
}  // namespace kalvorrules_48_0
