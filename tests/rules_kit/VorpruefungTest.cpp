// The look ahead of a chain call: where a leading presence step is False at
// every tuple because its names hold no value, the call ends before its
// tuples; everywhere else the chain runs. Fixture rows whose findings differ
// as soon as a step is taken for False that is not: a list with one name
// holding a value, isLeer and mindestensEinerLeer over names without values
// (they do not give False), a step behind an undecided one, and the same
// delivery with a formal error elsewhere or in a name of the step.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_kit/KitDaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

#define T_KEY(NAME) "/UBAR/Vorpruefung/" #NAME
// E6005902 and E6005402: the two reserve totals; E6006302 their grand
// total; E6001101 line 21.
RULE_PRESENCE_CHAIN(VHat, T_KEY(VHat), 0, "E6005902", "95001", "hat", SINGLE(8),
                    PRAESENZ(hatWert, "E6005902", "E6005402"))
RULE_PRESENCE_CHAIN(VAlle, T_KEY(VAlle), 0, "E6005902", "95002", "alle", SINGLE(8),
                    PRAESENZ(alleHabenWert, "E6005902", "E6005402"))
RULE_PRESENCE_CHAIN(VNichtGemeinsam, T_KEY(VNichtGemeinsam), 0, "E6005902", "95003", "nicht gemeinsam", SINGLE(8),
                    PRAESENZ(nichtGemeinsamAngegeben, "E6005902", "E6005402"))
RULE_PRESENCE_CHAIN(VLeer, T_KEY(VLeer), 0, "E6005902", "95004", "leer", SINGLE(8), PRAESENZ(isLeer, "E6005902"))
RULE_PRESENCE_CHAIN(VEinerLeer, T_KEY(VEinerLeer), 0, "E6005902", "95005", "einer leer", SINGLE(8),
                    PRAESENZ(mindestensEinerLeer, "E6005902", "E6005402"))
// An undecided step, then one that may be False.
RULE_PRESENCE_CHAIN(VLeerDannHat, T_KEY(VLeerDannHat), 0, "E6001101", "95006", "leer dann hat", SINGLE(5),
                    PRAESENZ(isLeer, "E6001101"), PRAESENZ(hatWert, "E6006302"))
// A step after the presence test that the engine refuses: reaching it is an
// evaluation error, which a skipped call never reports.
RULE_PRESENCE_COMPARE(VFehlerDahinter, T_KEY(VFehlerDahinter), 0, "E6001101", "95007", "dahinter", SINGLE(5),
                      PRAESENZ(alleHabenWert, "E6006302"), CMP(7, LIT("1"), LIT("2")))
#undef T_KEY

// Two chains over the same reference under one rule's texts: the look
// ahead's answer kept for the first (hatWert: False at every tuple) is not
// the second's (isLeer: Undecided).
constexpr regelkit::Kopf kopf_VZweiKetten{"/UBAR/Vorpruefung/VZweiKetten", 0, "E6005902", "95008", "zwei"};
void VZweiKettenHat(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static constexpr auto kette =
        regelkit::familie::praesenzkette(regelkit::gestalt::SINGLE(8), "E6005902",
                                         regelkit::familie::praesenz(regelkit::familie::Praesenz::hatWert, "E6005902"));
    regelkit::familie::laufe(kopf_VZweiKetten, kette, regelkit::texte<kopf_VZweiKetten>(), v, k, e);
}
void VZweiKettenLeer(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static constexpr auto kette =
        regelkit::familie::praesenzkette(regelkit::gestalt::SINGLE(8), "E6005902",
                                         regelkit::familie::praesenz(regelkit::familie::Praesenz::isLeer, "E6005902"));
    regelkit::familie::laufe(kopf_VZweiKetten, kette, regelkit::texte<kopf_VZweiKetten>(), v, k, e);
}

namespace test {
namespace {

TEST(VorpruefungTest, NurEinSchrittOhneWerteInAllenNamenEndetDenAufruf) {
    struct Fall {
        const char* name;
        const char* zeile21;
        const char* ruecklage;
        const char* ausgleich;
        const char* gesamt;
        Ids erwartet;
    };
    const Fall faelle[] = {
        {"nichts", nullptr, nullptr, nullptr, nullptr, {"95004", "95005"}},
        {"nur das erste Glied", nullptr, "60,00", nullptr, nullptr, {"95001", "95003", "95005"}},
        {"nur das zweite Glied", nullptr, nullptr, "40,00", nullptr, {"95001", "95003", "95004", "95005"}},
        {"beide Glieder", nullptr, "60,00", "40,00", nullptr, {"95001", "95002"}},
        {"nur die Gesamtsumme", nullptr, nullptr, nullptr, "100,00", {"95004", "95005", "95006", "95007"}},
        {"Zeile 21 und Gesamtsumme", "1,00", nullptr, nullptr, "100,00", {"95004", "95005", "95007"}},
        // A formal error elsewhere: the calls over other names look ahead
        // as before; the faulty line 21 is not addressable, so isLeer over
        // it is False.
        {"Formfehler in Zeile 21", "abc", nullptr, nullptr, nullptr, {"95004", "95005"}},
        {"Formfehler und ein Glied", "abc", nullptr, "40,00", nullptr, {"95001", "95003", "95004", "95005"}},
        // A formal error in a name of the step itself: its calls run their
        // tuples.
        {"Formfehler im ersten Glied", nullptr, "abc", nullptr, nullptr, {"95005"}},
        {"Formfehler im ersten Glied, Wert im zweiten", nullptr, "abc", "40,00", nullptr, {"95001"}},
        {"Formfehler in der Gesamtsumme", "1,00", nullptr, nullptr, "abc", {"95004", "95005"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(daten(f.zeile21, f.ruecklage, f.ausgleich, f.gesamt));
        for (RuleFn r : {VHat, VAlle, VNichtGemeinsam, VLeer, VEinerLeer, VLeerDannHat, VFehlerDahinter}) {
            lauf.regel(r);
        }
        lauf.lauf();
        EXPECT_EQ(ids(lauf, "950"), f.erwartet);
    }
}

TEST(VorpruefungTest, DieAntwortGiltNurFuerDieKetteDieSieGab) {
    RegelLauf lauf;
    lauf.daten(daten(nullptr, nullptr, nullptr, "100,00"));
    lauf.regel(VZweiKettenHat).regel(VZweiKettenLeer).lauf();
    EXPECT_EQ(ids(lauf, "950"), Ids{"95008"});
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
