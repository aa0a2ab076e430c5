// The registry of the predefined field types and the predefined-type part
// of the predefined format: type names, error keys, conversions and the
// check with a conversion from the display form first.
#include "kalvorrules/verifier/FeldtypVordefiniertRegistry.h"
#include "kalvorrules/verifier/FeldtypVordefiniertTeil.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include "tests/kalvorrules_format/PruefUmgebung.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include "kalvorrules/meta/StringHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {
namespace {

using test::FakeDefdatenSteuernummer;
using test::FakeFormatierung;
using test::PruefUmgebung;
using ::testing::Contains;
using ::testing::Not;

// All registered type names in their exact spelling. The registry test expects one verifier object
// for each, and the conversion test runs through the whole list.
const char* const kTypen[] = {"BIC",
                              "IBAN",
                              "DATUM_MMJJ",
                              "DATUM_TTMMJJ",
                              "IDNr",
                              "WirtschaftsIdentifikationsnummer",
                              "Bundessteuernummer",
                              "Bundesfinanzamtsnummer",
                              "Laenderkuerzel",
                              "EinheitswertAktenzeichen",
                              "EMail",
                              "Steuernummer",
                              "UStIdNr",
                              "deutscheUStIdNr"};

// Expects a std::runtime_error with exactly this text. A call that returns normally is recorded as
// a failure without ending the test; an exception of another type is not caught here and fails the
// test through GoogleTest.
void erwarteFehler(const std::function<void()>& aufruf, const std::string& text) {
    try {
        aufruf();
        ADD_FAILURE() << "no exception, expected " << text;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

TEST(FeldtypVordefiniertRegistry, TypNamenUndVerifier) {
    const auto& registry = FeldtypVordefiniertRegistry::getInstance();
    // Collects addresses, so a size of 14 proves that no two names share a verifier, not even
    // UStIdNr and deutscheUStIdNr.
    std::set<const IFeldtypVordefiniert*> verifier;
    for (const char* typ : kTypen) {
        IFeldtypVordefiniert& v = registry.getFeldtyp(typ);
        EXPECT_EQ(&v, &registry.getFeldtyp(typ)) << typ;
        verifier.insert(&v);
    }
    EXPECT_EQ(verifier.size(), 14u);
    EXPECT_EQ(&registry.getFeldtyp("Steuernummer"), &SteuernummerVerifier::getInstance());
    // The lookup neither ignores case nor trims: a changed capital, a trailing blank and an empty
    // name are all refused.
    for (const char* falsch : {"iban", "Iban", "IBAN ", "", "DeutscheUStIdNr", "Email", "IDNR"}) {
        erwarteFehler([&] { registry.getFeldtyp(falsch); }, "Ungueltiger Vordefinierter Typ");
    }
    // The explicit length 5 keeps the zero byte in the name. A comparison as C strings would stop
    // there and wrongly find IBAN.
    erwarteFehler([&] { registry.getFeldtyp(std::string("IBAN\0", 5)); }, "Ungueltiger Vordefinierter Typ");
}

// The key depends on type and code together. Code 705 gives testIDNummer whatever the type, even
// an unknown one, while 101 and 102 of BIC share one key.
TEST(FeldtypVordefiniertTeil, FehlerKeys) {
    const struct {
        const char* typ;
        std::uint32_t code;
        const char* key;
    } faelle[] = {
        {"IDNr", 701, "ungueltigeIDNummer"},
        {"IDNr", 705, "testIDNummer"},
        {"BIC", 101, "ungueltigeBIC"},
        {"BIC", 102, "ungueltigeBIC"},
        {"BIC", 705, "testIDNummer"},
        {"unbekannt", 705, "testIDNummer"},
        {"DATUM_MMJJ", 401, "ungueltigesDatumMMJJ"},
        {"DATUM_TTMMJJ", 401, "ungueltigesDatumTTMMJJ"},
        {"UStIdNr", 901, "ungueltigeUStIDNr"},
        {"deutscheUStIdNr", 1101, "ungueltigeDeutscheUStIDNr"},
        {"EMail", 501, "ungueltigeEmail"},
        {"Laenderkuerzel", 801, "ungueltigesLaenderkuerzel"},
        {"EinheitswertAktenzeichen", 1601, "ungueltigesEinheitswertAktenzeichen"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(FeldtypVordefiniertTeil(f.typ).getFehlerKey(f.code), f.key) << f.typ << " " << f.code;
    }
    // With any code but 705 the type has to be known; the same unknown name passed in the table
    // above only because of its code.
    erwarteFehler([] { FeldtypVordefiniertTeil("unbekannt").getFehlerKey(101); }, "FeldtypName nicht unterstuetzt!");
    EXPECT_EQ(FeldtypVordefiniertRegistry::fehlerKeys().size(), 14u);
}

// The constructor accepts any name. The lookup and its exception come only when verify or
// checkWithVerifier runs, so a misspelled type shows up at the first check.
TEST(FeldtypVordefiniertTeil, UnbekannterTypWirftErstBeimPruefen) {
    FeldtypVordefiniertTeil teil("iban");
    PruefUmgebung u;
    erwarteFehler([&] { teil.verify("DE89370400440532013000", nullptr); }, "Ungueltiger Vordefinierter Typ");
    FeldPruefKontext kontext("DE89370400440532013000", &u.id, &u.ergebnis, false, u.info.get(), nullptr, nullptr,
                             &u.daten);
    erwarteFehler([&] { teil.checkWithVerifier(kontext); }, "Ungueltiger Vordefinierter Typ");
    // The exception leaves the result object untouched: no finding has been added for the value.
    EXPECT_EQ(u.anzahl(), 0u);
}

TEST(FeldtypVordefiniertTeil, KonvertierungNurDerSteuernummerTypen) {
    PruefUmgebung aus;
    PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
    FakeDefdatenSteuernummer daten;
    for (const char* typ : kTypen) {
        // 14 types, two settings and two directions make 56 combinations, and an empty value gives
        // the same message in each.
        for (const PruefUmgebung* u : {&aus, &an}) {
            for (bool zurAnzeige : {false, true}) {
                const auto ergebnis = FeldtypVordefiniertTeil(typ).convertValue("", *u->info, zurAnzeige, &daten);
                EXPECT_EQ(ergebnis,
                          (IFeldtypVordefiniert::Konvertierung{"", "Wert mit der Laenge 0 wird nicht konvertiert."}))
                    << typ;
            }
        }
    }
    // Unlike the check, a conversion with an unknown type does not throw: an empty value gets the
    // usual message, and "x" below comes back unchanged.
    EXPECT_EQ(FeldtypVordefiniertTeil("unbekannt").convertValue("", *an.info, true, nullptr).second,
              "Wert mit der Laenge 0 wird nicht konvertiert.");
    EXPECT_EQ(FeldtypVordefiniertTeil("unbekannt").convertValue("x", *an.info, true, nullptr),
              (IFeldtypVordefiniert::Konvertierung{"x", ""}));
    EXPECT_EQ(FeldtypVordefiniertTeil("IBAN").convertValue("DE89 3704", *an.info, false, &daten),
              (IFeldtypVordefiniert::Konvertierung{"DE89 3704", ""}));
    // Without the setting even the tax-number types return the display form as it is, in both
    // directions and with no message.
    for (const char* typ : {"Steuernummer", "Bundessteuernummer", "EinheitswertAktenzeichen"}) {
        for (bool zurAnzeige : {false, true}) {
            EXPECT_EQ(FeldtypVordefiniertTeil(typ).convertValue("12/345/67890@28", *aus.info, zurAnzeige, &daten),
                      (IFeldtypVordefiniert::Konvertierung{"12/345/67890@28", ""}))
                << typ;
        }
    }
    // The log is still empty, so none of the conversions above that received this object consulted
    // the definition data.
    EXPECT_TRUE(daten.aufrufe.empty());
}

// State 28 in the stand-in data: display form "FF/BBB/UUUUP@28".
FakeDefdatenSteuernummer baden() {
    FakeDefdatenSteuernummer daten;
    // District length 3, tax office length 2 and distinguishing number length 4, with "/" after
    // the first two parts. The third length stays 0.
    daten.formate[28] = FakeFormatierung(3, 2, 0, 4, "", "/", "/", "");
    // 2812 is state 28 followed by tax office 12, the four digits that open the stored form.
    daten.finanzaemter = {2812};
    return daten;
}

TEST(FeldtypVordefiniertTeil, KonvertierungSteuernummerMitEinstellung) {
    PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
    FakeDefdatenSteuernummer daten = baden();
    const FeldtypVordefiniertTeil teil("Steuernummer");
    // 12/345/67890@28 becomes 28 + 12 + 0 + 345 + 67890: the state moves from the end to the
    // front, a 0 is put before the district, and the separators disappear.
    EXPECT_EQ(teil.convertValue("12/345/67890@28", *an.info, false, &daten),
              (IFeldtypVordefiniert::Konvertierung{"2812034567890", ""}));
    // Towards the display the verifier's own conversion answers.
    EXPECT_EQ(teil.convertValue("2812034567890", *an.info, true, &daten),
              SteuernummerVerifier::getInstance().konvertiereInOberflaeche("2812034567890", &daten));
    // The federal tax number's verifier converts nothing.
    EXPECT_EQ(FeldtypVordefiniertTeil("Bundessteuernummer").convertValue("12/345", *an.info, false, &daten),
              (IFeldtypVordefiniert::Konvertierung{"12/345", ""}));
}

// A failed conversion must yield one finding and end the check there, so that the value is not
// reported a second time by pruefe.
TEST(FeldtypVordefiniertTeil, NichtKonvertierbareAnzeigeformWirdEinmalGemeldet) {
    const struct {
        const char* typ;
        const char* wert;
        const char* key;
    } faelle[] = {
        {"Steuernummer", "12/345/6789X@28", "ungueltigeSteuernummer"},
        {"Steuernummer", "12/345/67890@", "ungueltigeSteuernummer"},
        {"EinheitswertAktenzeichen", "123/456@ZZ", "ungueltigesEinheitswertAktenzeichen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
        FakeDefdatenSteuernummer daten = baden();
        const FeldtypVordefiniertTeil teil(f.typ);
        // The expected message is taken from the verifier itself. The assertion below makes sure
        // the case really fails to convert; otherwise the rest would test nothing.
        const auto konvertiert =
            FeldtypVordefiniertRegistry::getInstance().getFeldtyp(f.typ).konvertiereAusOberflaeche(f.wert, &daten);
        ASSERT_FALSE(konvertiert.second.empty());
        // The direct conversion above may have written to the log. Clearing it leaves only the
        // queries of checkWithVerifier for the assertions at the end.
        daten.aufrufe.clear();

        FeldPruefKontext kontext(f.wert, &an.id, &an.ergebnis, false, an.info.get(), &daten, nullptr, &an.daten);
        const FeldtypPruefErgebnis ergebnis = teil.checkWithVerifier(kontext);
        // geprueft is false because pruefe was never reached; the failure shows in formalErgebnis
        // and in the single finding.
        EXPECT_FALSE(ergebnis.geprueft);
        EXPECT_EQ(ergebnis.formalErgebnis, 1u);
        ASSERT_EQ(an.anzahl(), 1u);
        EXPECT_EQ(an.befund().first, f.key);
        // The verifier's message carries the placeholder <fieldName>, which has to be replaced by
        // the field's text before the finding is stored.
        EXPECT_EQ(an.befund().second, replaceAll(konvertiert.second, "<fieldName>", test::kFeldText));
        // pruefe would have asked for the tax office.
        EXPECT_THAT(daten.aufrufe, Not(Contains(::testing::StartsWith("isBundesfinanzamtsnummerGueltig"))));
        EXPECT_THAT(daten.aufrufe, Not(Contains(::testing::StartsWith("isEWAzFinanzamtGueltig"))));
    }
}

TEST(FeldtypVordefiniertTeil, KonvertierbareAnzeigeformWirdGespeichertGeprueft) {
    PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
    FakeDefdatenSteuernummer daten = baden();
    // Checks the stored form directly to get the reference code, so the test proves equal
    // treatment of both forms without assuming that this number is valid.
    const int erwartet = SteuernummerVerifier::getInstance().pruefe("2812034567890", &daten);
    daten.aufrufe.clear();
    FeldPruefKontext kontext("12/345/67890@28", &an.id, &an.ergebnis, false, an.info.get(), &daten, nullptr, &an.daten);
    const FeldtypPruefErgebnis ergebnis = FeldtypVordefiniertTeil("Steuernummer").checkWithVerifier(kontext);
    EXPECT_TRUE(ergebnis.geprueft);
    EXPECT_EQ(ergebnis.code, static_cast<std::uint32_t>(erwartet));
    // The log was cleared after the direct check, so this query comes from checkWithVerifier and
    // shows that it worked on the converted value.
    EXPECT_THAT(daten.aufrufe, Contains("isBundesfinanzamtsnummerGueltig(2812)"));
    EXPECT_EQ(an.anzahl(), 0u);

    // With the setting off the display form itself is checked: not 13 digits.
    PruefUmgebung aus;
    FeldPruefKontext roh("12/345/67890@28", &aus.id, &aus.ergebnis, false, aus.info.get(), &daten, nullptr, &aus.daten);
    const FeldtypPruefErgebnis direkt = FeldtypVordefiniertTeil("Steuernummer").checkWithVerifier(roh);
    // geprueft says that the check ran, not that the value passed: here it is true together with
    // error code 1001.
    EXPECT_TRUE(direkt.geprueft);
    EXPECT_EQ(direkt.code, 1001u);
}

// With the setting on, types without a tax-number conversion must give the same code through
// checkWithVerifier as through verify.
TEST(FeldtypVordefiniertTeil, AndereTypenIgnorierenDieEinstellung) {
    PruefUmgebung an({{"KonvertiereSteuernummer", "j"}});
    FakeDefdatenSteuernummer daten;
    const struct {
        const char* typ;
        const char* wert;
        std::uint32_t code;
    } faelle[] = {
        {"EMail", "max@beispiel.de", 0},
        {"EMail", "max@beispiel@de", 501},
        {"IBAN", "DE88370400440532013000", 604},
        {"IDNr", "01374958111", 705},
    };
    for (const auto& f : faelle) {
        FeldPruefKontext kontext(f.wert, &an.id, &an.ergebnis, false, an.info.get(), &daten, nullptr, &an.daten);
        const FeldtypVordefiniertTeil teil(f.typ);
        const FeldtypPruefErgebnis ergebnis = teil.checkWithVerifier(kontext);
        EXPECT_TRUE(ergebnis.geprueft) << f.wert;
        // Comparing with the direct call shows that the value arrived unchanged; the fixed code
        // from the table guards against both paths being wrong in the same way.
        const auto direkt = teil.verify(f.wert, &daten);
        EXPECT_EQ(ergebnis.code, direkt.code) << f.wert;
        EXPECT_EQ(ergebnis.code, f.code) << f.wert;
    }
    // Counted over all four cases, three of which return an error code. Once the verifier has run,
    // checkWithVerifier only hands back the code and adds no finding of its own.
    EXPECT_EQ(an.anzahl(), 0u);
}

}  // namespace
}  // namespace kalvorrules_48_0
