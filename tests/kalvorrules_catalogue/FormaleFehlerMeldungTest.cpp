/*
 * Tests how a formal error becomes an entry in the result. reportFormalError puts the field text
 * into the message and stores it, while addFormalError stores the text as it is given. Both return
 * a code that depends on the error key, even when the entry itself is suppressed. Umgebung
 * supplies the connected objects that a call needs.
 */
#include "kalvorrules/meta/FormaleFehlerMeldung.h"

#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvorrules_48_0 {
namespace {

// One field instance with its value, data and result sink; the field text
// of E6000017 [1] without sub-area is "/[]/E6000017[1]".
struct Umgebung {
    explicit Umgebung(bool unterdrueckt = false, std::string wert = "12,5")
        : kontext(std::move(wert), &id, &ergebnis, unterdrueckt, nullptr, nullptr, nullptr, &daten) {}

    RtExternalIdentifier id{"E6000017", {1}, -2};
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    // Must stay the last member: its constructor takes the addresses of id, ergebnis and daten,
    // which are thus built before it and destroyed after it.
    FeldPruefKontext kontext;
};

TEST(FormaleFehlerMeldung, ReportFillsTheFieldNameAndAddsUnderTheRuleKey) {
    Umgebung u;
    EXPECT_EQ(reportFormalError("zahlZuLang", "Feld '$<fieldName>$' und '<fieldName>'", u.kontext), 1);
    EXPECT_EQ(reportFormalError("feldLeer", "ohne Platzhalter", u.kontext), 1);
    ASSERT_EQ(u.ergebnis.getEintraege().size(), 2u);
    const auto& erster = u.ergebnis.getEintraege()[0];
    EXPECT_EQ(erster.regelKey, "formalePruefung");
    EXPECT_EQ(erster.regelId, "zahlZuLang");
    EXPECT_EQ(erster.art, 0u);
    // Only <fieldName> is replaced, at both places; the dollar signs around the first one stay.
    EXPECT_EQ(erster.text, "Feld '$/[]/E6000017[1]$' und '/[]/E6000017[1]'");
    EXPECT_EQ(u.ergebnis.getEintraege()[1].text, "ohne Platzhalter");
}

TEST(FormaleFehlerMeldung, ResultDependsOnlyOnTheExactKey) {
    struct Fall {
        const char* key;
        bool unterdrueckt;
        int ergebnis;
    };
    // Only the exact key "testIDNummer" gives 2; a longer key, another case or an empty key gives
    // 1. Suppression drops the entry but leaves the code unchanged.
    const Fall faelle[] = {
        {"testIDNummer", false, 2},  {"testIDNummer", true, 2},  {"feldLeer", true, 1},
        {"testIDNummerX", false, 1}, {"TestIDNummer", false, 1}, {"", false, 1},
    };
    for (const Fall& f : faelle) {
        Umgebung u(f.unterdrueckt);
        EXPECT_EQ(reportFormalError(f.key, "t", u.kontext), f.ergebnis) << f.key;
        EXPECT_EQ(u.ergebnis.getEintraege().size(), f.unterdrueckt ? 0u : 1u) << f.key;
        // This context is not suppressed, so the direct call takes suppression from its own
        // argument alone.
        Umgebung v;
        EXPECT_EQ(addFormalError(&v.ergebnis, f.key, &v.id, "t", f.unterdrueckt), f.ergebnis) << f.key;
        EXPECT_EQ(v.ergebnis.getEintraege().size(), f.unterdrueckt ? 0u : 1u) << f.key;
    }
}

TEST(FormaleFehlerMeldung, AddTakesTheTextAsGiven) {
    Umgebung u;
    addFormalError(&u.ergebnis, "zahlMitPlus", &u.id, "'$<fieldName>$' bleibt", false);
    ASSERT_EQ(u.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(u.ergebnis.getEintraege()[0].text, "'$<fieldName>$' bleibt");
    EXPECT_EQ(u.ergebnis.getEintraege()[0].regelId, "zahlMitPlus");
}

TEST(FormaleFehlerMeldung, FeldPlaceholdersGetTheValueAndTheFieldText) {
    // Each pass leaves what it inserted alone; the field pass runs over the
    // result of the value pass.
    Umgebung u(false, "a$Feld.Wert$b");
    // The value itself contains $Feld.Wert$, which would be expanded again if inserted text were
    // rescanned. $Feld.Wert$ is replaced together with its dollar signs, whereas $Feld$ keeps them
    // around the field text.
    EXPECT_EQ(replaceFeldPlaceholders("Wert '$Feld.Wert$' in $Feld$, $Feld$", u.kontext),
              "Wert 'a$Feld.Wert$b' in $/[]/E6000017[1]$, $/[]/E6000017[1]$");
    EXPECT_EQ(replaceFieldName("<fieldName><fieldName>", u.kontext), "/[]/E6000017[1]/[]/E6000017[1]");
    EXPECT_EQ(fieldKennungstext(u.kontext), "/[]/E6000017[1]");
}

TEST(FormaleFehlerMeldung, CatalogueLookups) {
    EXPECT_EQ(lookupFehlertextById(0), "");
    EXPECT_EQ(lookupFehlertextById(74), "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.");
    EXPECT_EQ(lookupFehlertext("ungueltigeIBAN", 0), "");
    EXPECT_EQ(
        lookupFehlertext("ungueltigeBIC", 101),
        "Feld '$<fieldName>$': Ung\xC3\xBCltiger BIC: Der formale Aufbau des angegebenen BIC ist ung\xC3\xBCltig.");
    // An id that the key does not have throws, unlike id 0 above.
    EXPECT_THROW(lookupFehlertext("ungueltigeBIC", 103), std::runtime_error);
}

}  // namespace
}  // namespace kalvorrules_48_0
