// The participant-key rules in process: what the host cannot show of them.
// A run of hint rules, partial runs (only the given key instances count),
// the order of the preliminary checker, failures of the result sink, a key
// the formal check would refuse, and what a key set aside does to the
// rules that match AVSE with SE by key. The cases through the host are the
// table faelle_beteiligter_schluessel.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSubsetOf;

const std::string kFehlerText = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

std::string er(const std::string& schluessel, const std::string& name = "Anna") {
    return "<ER><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6600001>" + name + "</E6600001></Bet></ER>";
}
std::string erOhneSchluessel() { return "<ER><Bet><E6600001>Anna</E6600001></Bet></ER>"; }
std::string se(const std::string& schluessel, const std::string& rest = "") {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6300001>B</E6300001></Bet>" + rest + "</SE>";
}
std::string seNurSchluessel(const std::string& schluessel) {
    return "<SE><Beteiligter>" + schluessel + "</Beteiligter></SE>";
}
std::string avse(const std::string& schluessel, const std::string& rest = "") {
    return "<AVSE><Beteiligter>" + schluessel + "</Beteiligter><Bet><E6500001>B</E6500001></Bet>" + rest + "</AVSE>";
}

RtExternalIdentifier schluesselfeld(const char* name, int p) { return RtExternalIdentifier(name, {p, 1}, -2); }

// The formal errors of a run, compactly.
std::vector<std::string> formal(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const Befund& b : lauf.befunde()) {
        if (b.regelKey == "formalePruefung") aus.push_back(kurz(b));
    }
    return aus;
}

const char* const kNeun[] = {"mvk_vk_vkBeteiligter_req_2",  "mvk_vk_vkBeteiligter_req_0",
                             "mvk_vk_vkBeteiligter_req_1",  "mvk_vk_vk_vk_grp_SE_vk_grp_Beteiligter_unq",
                             "mvk_vk_vkBeteiligter_solo_2", "mvk_vk_vk_vk_grp_AVSE_vk_grp_Beteiligter_unq",
                             "mvk_vk_vkBeteiligter_solo_0", "mvk_vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq",
                             "mvk_vk_vkBeteiligter_solo_1"};

// A missing, a repeated and a lone key at once.
const std::string kAlleDrei = er("7") + er("8") + er("7") + erOhneSchluessel() + seNurSchluessel("5");

TEST(Schluesselregeln, LaufenVorAllenRegelnUndMeldenNurBeiFehlerregeln) {
    // In the participant check's order: the missing ER key, the lone SE key,
    // then the repeated ER keys.
    for (std::uint32_t regelart : {0u, 1u, 3u}) {
        RegelLauf lauf;
        lauf.modus.regelart = regelart;
        lauf.daten(kAlleDrei).formularRegeln().lauf();
        const std::vector<std::string> zeiten = lauf.gelaufen();
        ASSERT_GE(zeiten.size(), 9u) << regelart;
        EXPECT_EQ(std::vector<std::string>(zeiten.begin(), zeiten.begin() + 9),
                  std::vector<std::string>(std::begin(kNeun), std::end(kNeun)))
            << regelart;
        if (regelart == 1) {
            EXPECT_THAT(formal(lauf), IsEmpty());
        } else {
            EXPECT_THAT(
                formal(lauf),
                ElementsAre("Fehler mandatoryField /ER/Beteiligter(4,1)", "Fehler solitaryIndex /SE/Beteiligter(1,1)",
                            "Fehler uniqueIndex /ER/Beteiligter(1,1)", "Fehler uniqueIndex /ER/Beteiligter(3,1)"))
                << regelart;
        }
    }
}

// A partial run sees only the key instances it is given: repeated keys
// among them, none with an instance that is not given, and a key given
// alone is no lone key (its sections are not addressable).
TEST(Schluesselregeln, TeillaufSiehtNurDieGegebenenSchluessel) {
    struct Fall {
        const char* name;
        std::vector<RtExternalIdentifier> gegeben;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"1 und 3 gegeben",
         {schluesselfeld("Beteiligter_1", 1), schluesselfeld("Beteiligter_1", 3)},
         {"Fehler uniqueIndex /ER/Beteiligter(1,1)", "Fehler uniqueIndex /ER/Beteiligter(3,1)"}},
        {"nur 3 gegeben", {schluesselfeld("Beteiligter_1", 3)}, {}},
        {"der einzelne Schlüssel gegeben", {schluesselfeld("Beteiligter_2", 1)}, {}},
        // With its section given as well the lone key is seen.
        {"Schlüssel und Abschnitt gegeben",
         {schluesselfeld("Beteiligter_2", 1), RtExternalIdentifier("/SE/Bet", {1, 1}, -2),
          RtExternalIdentifier("/SE/Sonderberechnung", {1, 1}, -2)},
         {"Fehler solitaryIndex /SE/Beteiligter(1,1)"}},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(er("7") + er("8") + er("7") + seNurSchluessel("5")).formularRegeln().teilweise(f.gegeben).lauf();
        EXPECT_EQ(formal(lauf), f.erwartet) << f.name;
    }
}

TEST(Schluesselregeln, VorabReihenfolgePflichtEindeutigAllein) {
    RegelLauf lauf;
    lauf.daten(er("7") + er("8")).formularRegeln().teilweise({schluesselfeld("Beteiligter_1", 2)}).lauf();
    const std::vector<std::string> zeiten = lauf.gelaufen();
    ASSERT_GE(zeiten.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(zeiten.begin(), zeiten.begin() + 3),
                ElementsAre("mvk_vk_vkBeteiligter_req_1", "mvk_vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq",
                            "mvk_vk_vkBeteiligter_solo_1"));
}

// The result sink fails at its first entry: the rule reports one
// evaluation error at the key field of the range's first participant,
// under its own id, and evaluates no further participant.
TEST(Schluesselregeln, AuswertungsfehlerUnterDerIdDerRegel) {
    struct Fall {
        RuleFn regel;
        std::string daten;
        std::string erwartet;
    };
    const std::vector<Fall> faelle = {
        {vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq, er("7") + er("8") + er("7"),
         "Fehler uniqueField /ER/Beteiligter(1,1)"},
        {vk_vkBeteiligter_req_1, er("7") + erOhneSchluessel() + erOhneSchluessel(),
         "Fehler mandatoryField /ER/Beteiligter(1,1)"},
        {vk_vkBeteiligter_solo_2, se("4") + seNurSchluessel("5") + seNurSchluessel("6"),
         "Fehler solitaryIndex /SE/Beteiligter(1,1)"},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(f.daten)
            .wirfBeiEintrag(1, std::make_exception_ptr(std::runtime_error("Ergebnis nicht schreibbar")))
            .regel(f.regel)
            .lauf();
        ASSERT_EQ(lauf.befunde().size(), 1u) << f.erwartet;
        EXPECT_EQ(kurz(lauf.befunde()[0]), f.erwartet);
        EXPECT_EQ(lauf.befunde()[0].text, kFehlerText + "Ergebnis nicht schreibbar");
        EXPECT_NE(lauf.befunde()[0].regelKey, "formalePruefung");
    }
}

// The rules compare keys as numbers: "+7", which the formal check refuses,
// repeats 7 when it is loaded all the same; "7,0" repeats 7.
TEST(Schluesselregeln, SchluesselAlsZahlen) {
    for (const char* wert : {"+7", "7,0", "07"}) {
        RegelLauf lauf;
        lauf.daten(er("7") + er("8"))
            .ungeprueft(schluesselfeld("Beteiligter_1", 2), wert)
            .regel(vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq)
            .lauf();
        EXPECT_THAT(formal(lauf),
                    ElementsAre("Fehler uniqueIndex /ER/Beteiligter(1,1)", "Fehler uniqueIndex /ER/Beteiligter(2,1)"))
            << wert;
    }
}

// An SE key "7,0" (which the formal check refuses: no decimals) finds the
// AVSE of key 7: the transfer rule compares the two, and neither counts as
// lacking the other. The SE instance comes without key, so that "7,0" is
// its only one.
TEST(Schluesselregeln, SchluesselMitNachkommanullenTrifftDenGanzzahligen) {
    const std::string grundstueck = "<Grundstueck><GesamtSum><E6507071>100,00</E6507071></GesamtSum></Grundstueck>";
    const std::string afa =
        "<Sonderberechnung><Sonder_BAus><AfA><E6301901>90,00</E6301901></AfA></Sonder_BAus>"
        "</Sonderberechnung>";
    RegelLauf lauf;
    lauf.daten("<SE><Bet><E6300001>B</E6300001></Bet>" + afa + "</SE>" + avse("7", grundstueck))
        .ungeprueft(schluesselfeld("Beteiligter_2", 1), "7,0")
        .regel(SE_636846)
        .regel(SE_636840)
        .regel(SE_637901)
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 636846 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(1,1,1,1,1)"));
}

// A key that gets a formal error is not addressable for the rules after it,
// and a key of an appendix set aside makes that appendix's fields at the
// keys it lacks not addressable: AVSE key 5 with its land depreciation and
// no SE of key 5 draws SE_636840 (a source without its target) only while
// no SE key was set aside; SE key 6 with its target and no AVSE of key 6
// draws SE_637901 only while no AVSE key was set aside.
TEST(Schluesselregeln, AbgelehnterSchluesselMachtDieFehlendenUnadressierbar) {
    const std::string grundstueck = "<Grundstueck><GesamtSum><E6507071>100,00</E6507071></GesamtSum></Grundstueck>";
    const std::string afa =
        "<Sonderberechnung><Sonder_BAus><AfA><E6301901>100,00</E6301901></AfA></Sonder_BAus>"
        "</Sonderberechnung>";
    struct Fall {
        const char* name;
        std::string daten;
        std::vector<RuleFn> vorher;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"keiner abgelehnt",
         avse("5", grundstueck) + se("3") + se("6", afa) + avse("4"),
         {},
         {"Fehler 636840 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(-5,1,1,1,1)",
          "Fehler 637901 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(2,1,1,1,1)"}},
        // The formal check refuses 0 as a key.
        {"SE-Schlüssel 0",
         avse("5", grundstueck) + se("0") + se("6", afa) + avse("4"),
         {},
         {"Fehler 637901 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(2,1,1,1,1)"}},
        {"AVSE-Schlüssel 0",
         avse("5", grundstueck) + se("3") + se("6", afa) + avse("0"),
         {},
         {"Fehler 636840 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(-5,1,1,1,1)"}},
        // The SE uniqueness rule sets both keys 3 aside.
        {"SE-Schlüssel doppelt",
         avse("5", grundstueck) + se("3") + se("3") + se("6", afa) + avse("4"),
         {vk_vk_vk_grp_SE_vk_grp_Beteiligter_unq},
         {"Fehler uniqueIndex /SE/Beteiligter(1,1)", "Fehler uniqueIndex /SE/Beteiligter(2,1)",
          "Fehler 637901 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(3,1,1,1,1)"}},
        // A lone AVSE key, set aside by the solo rule.
        {"AVSE-Schlüssel allein",
         avse("5", grundstueck) + se("3") + se("6", afa) + "<AVSE><Beteiligter>4</Beteiligter></AVSE>",
         {vk_vkBeteiligter_solo_0},
         {"Fehler solitaryIndex /AVSE/Beteiligter(2,1)",
          "Fehler 636840 /SE/Sonderberechnung/Sonder_BAus/AfA/E6301901(-5,1,1,1,1)"}},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(f.daten);
        for (RuleFn r : f.vorher) lauf.regel(r);
        lauf.regel(SE_636840).regel(SE_637901).lauf();
        std::vector<std::string> alle;
        for (const Befund& b : lauf.befunde()) {
            if (b.regelKey == "formalePruefung" && b.regelId != "uniqueIndex" && b.regelId != "solitaryIndex") continue;
            alle.push_back(kurz(b));
        }
        EXPECT_EQ(alle, f.erwartet) << f.name;
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
