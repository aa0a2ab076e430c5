/*
 * These tests drive ValidationCommand through the helper ValidierungsLauf and look at four things:
 * the rule checks that were called, the entries in the result sink, the log lines and the runtime
 * data left behind. The first tests cover the full run and the gate between formal check and
 * rules. The later ones cover the partial run: how given fields become relevant instances, check
 * fields, covered groups and a level mask, and how undecided rules are reported. Forms, modes, log
 * levels and rule callbacks are set up before the first run, because the helper builds its command
 * at first use. In the expected indices a 0 stands for an open position, so [3, 0, 1] fits both
 * [3, 1, 1] and [3, 4, 1].
 */
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "tests/kalvorrules_run/ValidierungsLauf.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kalvorrules_48_0::test {
namespace {

using Stufe = AufzeichnenderLogger::Stufe;
using Ids = std::set<RtInternalIdentifier>;

// The format is a local static because forms are handed its address. It is built on the first call
// and stays valid for every run after that.
const IFormatDefinition& idNrFormat() {
    static const FormatDefinitionVordefiniert format(-1, -1, "IDNr");
    return format;
}

// The gate between formal check and rules, with and without debug output.
TEST(ValidationCommand, TorZwischenFormalerPruefungUndRegeln) {
    // Mode 0 ends after the formal check. Mode 1 runs the rules only when the sink holds no error
    // that counts, so the value with the leading blank closes the gate. Modes 2 and 7 run the
    // rules in spite of errors. A null debugZeile means that the row has no closing line to look
    // for.
    const struct {
        std::uint32_t modus;
        const char* wert;   // of E6000016
        bool vorherFehler;  // an error in the sink before the run
        bool regelnLaufen;
        const char* debugZeile;
    } faelle[] = {
        {0, "gut", false, false, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
        {1, " schlecht", false, false, "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
        {1, "gut", false, true, nullptr},
        {1, "gut", true, false, "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
        {2, " schlecht", false, true, nullptr},
        {7, " schlecht", true, true, nullptr},
    };
    for (const auto& f : faelle) {
        // Each row runs twice because the closing line depends on the debug level while the
        // decision of the gate must not.
        for (bool debug : {true, false}) {
            SCOPED_TRACE("modus " + std::to_string(f.modus) + " '" + f.wert + "' debug " + std::to_string(debug));
            ValidierungsLauf lauf;
            lauf.modus.modus = f.modus;
            lauf.logger.ein[Stufe::Debug] = debug;
            // This error goes into the same sink that the run receives, before the run starts.
            // With the good value and mode 1 it is the sole reason for the rules to stay away,
            // which shows that the gate looks at the whole sink and not just at what this run has
            // found.
            if (f.vorherFehler) {
                lauf.ergebnis.addFehler("vorher", "1", RtExternalIdentifier("E6000016", {1, 1, 1}, -2), "x");
            }
            lauf.wert("E6000016", {1, 1, 1}, f.wert).validiere();
            // A full run that passes the gate calls two checks, checkBeteiligte and checkRegelart,
            // so the count is 2 or 0 and nothing between.
            EXPECT_EQ(lauf.regelwerk.aufrufe.size(), f.regelnLaufen ? 2u : 0u);
            if (f.debugZeile != nullptr) {
                EXPECT_EQ(lauf.hatZeile(Stufe::Debug, f.debugZeile), debug);
            }
            // Written at debug level without asking.
            EXPECT_EQ(lauf.hatZeile(Stufe::Debug, "Starte alleRegeln"), f.regelnLaufen);
        }
    }
}

// The value leaves one entry in the sink, and the command counts that same entry as tolerated.
// Mode 1 still reaches both checks, so the gate has to set tolerated entries off against the
// errors it finds.
TEST(ValidationCommand, TolerierteFehlerSperrenModusEinsNicht) {
    ValidierungsLauf lauf;
    // The form has to know the field before the run, otherwise there is no format to check the
    // value against.
    lauf.meta.addFeld("E6000097", "/UBAR/Allg/E6000097", &idNrFormat());
    lauf.modus.modus = 1;
    lauf.wert("E6000097", {1, 1, 1}, "01374958111").validiere();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(lauf.befehl().getToleratedErrors(), 1u);
    EXPECT_EQ(lauf.regelwerk.aufrufe.size(), 2u);
}

TEST(ValidationCommand, VollerLaufInDieserReihenfolge) {
    ValidierungsLauf lauf;
    lauf.wert("E6000016", {1, 1, 1}, "a").wert("E6000017", {1, 1, 1}, "3,00").validiere();
    // The comparison includes the order: the check of the participants comes before the one that
    // runs the test's rules.
    EXPECT_EQ(lauf.regelwerk.aufrufe, (std::vector<std::string>{"checkBeteiligte", "checkRegelart"}));
    // The formal check had loaded the values and groups before.
    EXPECT_EQ(lauf.regelwerk.werteBeiRegeln, 4u);
    EXPECT_TRUE(lauf.hatZeileMitAnfang(Stufe::Info, "Die Validierung der neuen Schnittstelle benoetigt : "));

    // Info output off removes the timing line but must not change the run itself, hence the second
    // look at the number of calls.
    ValidierungsLauf still;
    still.logger.ein[Stufe::Info] = false;
    still.wert("E6000016", {1, 1, 1}, "a").validiere();
    EXPECT_FALSE(still.hatZeileMitAnfang(Stufe::Info, "Die Validierung"));
    EXPECT_EQ(still.regelwerk.aufrufe.size(), 2u);
}

TEST(ValidationCommand, AnwendungsbedingungenUndDatenInDenLaufzeitdaten) {
    // The condition is declared ahead of the run, so it outlives the map entry and the runtime
    // data that point to it. The test compares addresses and does not evaluate the condition.
    struct Immer : IApplikationsBed {
        bool pruefe(IDaten*, const IIdentifier&, const std::set<IIdentifier*>&, const std::set<const IIdentifier*>&,
                    ILogger*) override {
            return true;
        }
    } immer;
    ValidierungsLauf lauf;
    lauf.bedingungen["immer"] = &immer;
    lauf.validiere();
    EXPECT_EQ(lauf.laufzeit().getApplikationsbedingung("immer"), &immer);
    EXPECT_EQ(lauf.laufzeit().getDaten(), &lauf.daten);
    // A full run has no given fields, so the set that belongs to a partial run stays empty.
    EXPECT_TRUE(lauf.laufzeit().getTeilvalidierungsFelder().empty());
}

// A name the form does not know is kept apart in getUnbekannteFelder and adds no relevant
// instance. The rules are still called once, with an empty map of check fields.
TEST(ValidationCommand, TeilvalidierungUnbekannterFelder) {
    ValidierungsLauf lauf;
    lauf.wert("E6000016", {1, 1, 1}, "a");
    lauf.teilValidiere({RtExternalIdentifier("X1", {1}, -2)});
    EXPECT_TRUE(lauf.laufzeit().getRelevanteInstanzen().empty());
    EXPECT_TRUE(lauf.regelwerk.pruefFelder.empty());
    EXPECT_EQ(lauf.regelwerk.aufrufe, std::vector<std::string>{"checkTeilvalidierung"});
    EXPECT_TRUE(
        lauf.hatZeile(Stufe::Debug, "Ende der formalen Ueberpruefung fuer relevante Felder - 0 Fehler gefunden."));
    EXPECT_EQ(lauf.laufzeit().getUnbekannteFelder().count("X1"), 1u);
    // An empty relevant set restricts nothing: the formal check sees every
    // value; the rules see none (nothing is relevant).
    EXPECT_TRUE(lauf.laufzeit().hatWert(RtInternalIdentifier("E6000016", {1, 1, 1}, -2)));
    EXPECT_FALSE(lauf.laufzeit().istVerfuegbar(RtInternalIdentifier("E6000016", {1, 1, 1}, -2), false));
    EXPECT_TRUE(lauf.hatZeileMitAnfang(Stufe::Info, "Die Teilvalidierung der neuen Schnittstelle benoetigt : "));
}

// Giving /SE [3] makes the container and its members relevant. The members take over the 3 and
// have 0 in the remaining components, such as [3, 0] for Beteiligter_2 and [3, 0, 0] for E6300001
// one group deeper.
TEST(ValidationCommand, ContainerWirdMitPraefixAufgefaechert) {
    ValidierungsLauf lauf;
    lauf.wert("E6300001", {3, 1, 1}, "Anna").wert("E6300001", {4, 1, 1}, "Bert");
    lauf.teilValidiere({RtExternalIdentifier("/SE", {3}, -2)});
    const Ids erwartet{RtInternalIdentifier("/SE", {3}, -2), RtInternalIdentifier("Beteiligter_2", {3, 0}, -2),
                       RtInternalIdentifier("E6300001", {3, 0, 0}, -2), RtInternalIdentifier("E6300010", {3, 0, 0}, -2),
                       RtInternalIdentifier("E6300011", {3, 0, 0}, -2)};
    EXPECT_EQ(lauf.laufzeit().getRelevanteInstanzen(), erwartet);
    EXPECT_TRUE(
        lauf.hatZeile(Stufe::Debug, "Ende der formalen Ueberpruefung fuer relevante Felder - 5 Fehler gefunden."));
    // The pattern [3, 0, 0] matches the value at [3, 1, 1], which is therefore loaded. The value
    // at [4, 1, 1] differs in the first component, where the pattern is fixed, and is left out.
    EXPECT_TRUE(lauf.laufzeit().hatWert(RtInternalIdentifier("E6300001", {3, 1, 1}, -2)));
    EXPECT_FALSE(lauf.laufzeit().hatWert(RtInternalIdentifier("E6300001", {4, 1, 1}, -2)));
    // The map has one entry per name, and the container itself is among the five.
    EXPECT_EQ(lauf.regelwerk.pruefFelder.size(), 5u);
    // Without A12DV the prefix has two components.
    ValidierungsLauf ohne;
    ohne.meta.setA12DV(false);
    ohne.teilValidiere({RtExternalIdentifier("/SE", {3}, -2)});
    EXPECT_EQ(ohne.laufzeit().getRelevanteInstanzen().count(RtInternalIdentifier("E6300001", {3, 0}, -2)), 1u);
}

// The rules receive one identifier per field name, so several given instances have to be merged.
// Components that agree are kept and those that differ become 0: [3, 1, 1] and [3, 4, 1] give [3,
// 0, 1], and the sub-areas 2 and 3 give 0. A field given once keeps its identifier, including the
// sub-area -2.
TEST(ValidationCommand, PruefFelderSetzenAbweichendeKomponentenAufNull) {
    ValidierungsLauf lauf;
    lauf.teilValidiere({RtExternalIdentifier("E6300010", {3, 1, 1}, -2),
                        RtExternalIdentifier("E6300010", {3, 4, 1}, -2), RtExternalIdentifier("E6100001", {1, 1}, 2),
                        RtExternalIdentifier("E6100001", {1, 1}, 3), RtExternalIdentifier("E6000016", {1, 1, 1}, -2)});
    const auto& p = lauf.regelwerk.pruefFelder;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p.at("E6300010"), RtInternalIdentifier("E6300010", {3, 0, 1}, -2));
    EXPECT_EQ(p.at("E6100001"), RtInternalIdentifier("E6100001", {1, 1}, 0));
    EXPECT_EQ(p.at("E6000016"), RtInternalIdentifier("E6000016", {1, 1, 1}, -2));
}

// Sub-area 0 in a given identifier sets the mark on its name, for a container as well as for a
// field. The value -2 does not.
TEST(ValidationCommand, UsbNullMarkiertFelderAlsTeilvalidiert) {
    ValidierungsLauf lauf;
    lauf.teilValidiere({RtExternalIdentifier("E6100001", {1, 1}, 0), RtExternalIdentifier("/SZ", {1}, 0),
                        RtExternalIdentifier("E6000016", {1, 1, 1}, -2)});
    for (const char* name : {"E6100001", "/SZ"}) {
        const RuntimeData::FeldInfo* info = lauf.laufzeit().getFeldInfo(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->teilvalidiert) << name;
    }
    const RuntimeData::FeldInfo* info = lauf.laufzeit().getFeldInfo("E6000016");
    // A field without the mark may have no entry at all, so both forms are accepted.
    EXPECT_TRUE(info == nullptr || !info->teilvalidiert);
}

// E6100001 has four sub-areas. Asking for sub-area 1 alone is incomplete, asking for 1 to 4 is
// complete, and sub-area 0 counts as complete by itself.
TEST(ValidationCommand, UsbUnvollstaendig) {
    const struct {
        std::vector<RtExternalIdentifier> felder;
        bool unvollstaendig;
    } faelle[] = {
        {{RtExternalIdentifier("E6100001", {1, 1}, 1)}, true},
        {{RtExternalIdentifier("E6100001", {1, 1}, 1), RtExternalIdentifier("E6100001", {1, 1}, 2),
          RtExternalIdentifier("E6100001", {1, 1}, 3), RtExternalIdentifier("E6100001", {1, 1}, 4)},
         false},
        {{RtExternalIdentifier("E6100001", {1, 1}, 0)}, false},
    };
    for (const auto& f : faelle) {
        ValidierungsLauf lauf;
        lauf.wert("E6100001", {1, 1}, "1,00", 1);
        lauf.teilValidiere(f.felder);
        // The highest number of sub-areas comes from the form's field and not from the request, so
        // it is 4 in all three cases. With no such field among the given ones it stays at -1, as
        // the last part shows.
        EXPECT_EQ(lauf.befehl().getHighestMaxUsb(), 4);
        EXPECT_EQ(lauf.laufzeit().istUsbUnvollstaendig(), f.unvollstaendig) << f.felder.size();
    }
    // Without any field with sub-areas the flag is not touched.
    ValidierungsLauf ohne;
    ohne.wert("E6000016", {1, 1, 1}, "a").teilValidiere({RtExternalIdentifier("E6000016", {1, 1, 1}, -2)});
    EXPECT_EQ(ohne.befehl().getHighestMaxUsb(), -1);
    EXPECT_FALSE(ohne.laufzeit().istUsbUnvollstaendig());
}

// Each given field also makes its enclosing groups relevant, with one component fewer at each step
// outwards: E6300010 [3, 2, 1] leads to /SE/Liste [3, 2] and then to /SE [3].
TEST(ValidationCommand, RelevanteNachNameMitUmgebendenGruppen) {
    ValidierungsLauf lauf;
    lauf.teilValidiere({RtExternalIdentifier("E6300010", {3, 2, 1}, -2)});
    const auto& r = lauf.laufzeit().getRelevanteNachName();
    EXPECT_EQ(r.at("E6300010"), Ids{RtInternalIdentifier("E6300010", {3, 2, 1}, -2)});
    EXPECT_EQ(r.at("/SE/Liste"), Ids{RtInternalIdentifier("/SE/Liste", {3, 2}, -2)});
    EXPECT_EQ(r.at("/SE"), Ids{RtInternalIdentifier("/SE", {3}, -2)});
    EXPECT_TRUE(lauf.laufzeit().istTeilvalidierung());
    EXPECT_TRUE(lauf.laufzeit().istVerfuegbar(RtInternalIdentifier("E6300010", {3, 2, 1}, -2), false));
    // Row 3 of the list was not given, so asking for it must fail although the same field is
    // relevant in row 2.
    EXPECT_FALSE(lauf.laufzeit().istVerfuegbar(RtInternalIdentifier("E6300010", {3, 3, 1}, -2), false));

    ValidierungsLauf ohne;
    ohne.meta.setA12DV(false);
    ohne.teilValidiere({RtExternalIdentifier("E6300010", {3, 2, 1}, -2)});
    // Without A12DV the nested list does not add a component of its own, so its instance is [3]
    // and not [3, 2]. The set of covered groups also stays empty in this setting.
    EXPECT_EQ(ohne.laufzeit().getRelevanteNachName().at("/SE/Liste"), Ids{RtInternalIdentifier("/SE/Liste", {3}, -2)});
    EXPECT_TRUE(ohne.laufzeit().getVollstaendigeGruppen().empty());
}

// Given fields with fewer indices than their path has levels: the missing
// components are 0, nothing is read past the end.
TEST(ValidationCommand, FehlendeKomponentenSindNull) {
    ValidierungsLauf lauf;
    // The first field has one of its three components, the second has none, and the container has
    // none either. Each of them forces the derivation of the groups to fill in what is missing.
    lauf.teilValidiere({RtExternalIdentifier("E6300010", {3}, -2), RtExternalIdentifier("E6300010", {}, -2),
                        RtExternalIdentifier("/SE/Liste", {}, -2)});
    const auto& r = lauf.laufzeit().getRelevanteNachName();
    // The given container itself, and the groups of the two fields.
    EXPECT_EQ(r.at("/SE/Liste"),
              (Ids{RtInternalIdentifier("/SE/Liste", {}, -2), RtInternalIdentifier("/SE/Liste", {0, 0}, -2),
                   RtInternalIdentifier("/SE/Liste", {3, 0}, -2)}));
    EXPECT_EQ(r.at("/SE"), (Ids{RtInternalIdentifier("/SE", {0}, -2), RtInternalIdentifier("/SE", {3}, -2)}));
    // The identifiers for this field differ in length, and the merged one ends up with no
    // component.
    EXPECT_EQ(lauf.regelwerk.pruefFelder.at("E6300010"), RtInternalIdentifier("E6300010", {}, -2));
    // A container without components expands with the prefix [0].
    EXPECT_EQ(lauf.laufzeit().getRelevanteInstanzen().count(RtInternalIdentifier("E6300011", {0}, -2)), 1u);
}

// The closure of a partial run over the groups /SE (members Beteiligter_2,
// /SE/Bet, /SE/Kurz, /SE/Liste), /SE/Bet (E6300001, one row), /SE/Kurz
// (E6300020, two rows) and /SE/Liste (E6300010 and E6300011, 99 rows).
struct Huelle : ValidierungsLauf {
    // /SE/Kurz has a maximum of two rows, which makes it possible to give every row of a group by
    // hand. It is also a further member of /SE, so /SE is covered only when /SE/Kurz is.
    Huelle() {
        meta.addContainer("/SE/Kurz", 2);
        meta.addFeld("E6300020", "/SE/Kurz/E6300020", &meta.text());
    }
    // Calls the closure directly, without a run, on a grouping built from the given children. The
    // grouping maps group name to group instance to children: E6300010 [3, 2, 1] is filed under
    // "/SE/Liste", then under /SE/Liste [3, 2]. An identifier carries just its name, so the path
    // that leads to its group has to come from the form.
    ValidationCommand::Gruppenmenge huelle(const Ids& kinder) {
        ValidationCommand::Gruppierung g;
        for (const RtInternalIdentifier& k : kinder) {
            auto gruppe = k.getGruppenIdentifier(meta.getPfadName(k.getFeldname()));
            g[gruppe->getFeldname()][*gruppe].insert(k);
        }
        return befehl().vollstaendigeGruppen(g);
    }
};

TEST(ValidationCommand, HuelleGedeckterGruppen) {
    Huelle h;
    // Covered: the one member; a one-row group passes on to its parent.
    auto g = h.huelle({RtInternalIdentifier("E6300001", {3, 1, 1}, -2)});
    EXPECT_EQ(g.at("/SE/Bet"), Ids{RtInternalIdentifier("/SE/Bet", {3, 1}, -2)});
    // An empty set means that the group was looked at and found not covered. Here /SE/Bet was
    // passed on as a child of /SE, but the other members are lacking.
    EXPECT_TRUE(g.at("/SE").empty());

    // Not covered: one of two members.
    g = h.huelle({RtInternalIdentifier("E6300010", {3, 2, 1}, -2)});
    EXPECT_TRUE(g.at("/SE/Liste").empty());
    // No entry at all means that nothing was passed up: the uncovered list does not reach its
    // parent. The previous call did produce an entry for /SE, so this also shows that no result
    // carries over between calls.
    EXPECT_EQ(g.count("/SE"), 0u);

    // Covered by the unification with a pattern instance.
    g = h.huelle({RtInternalIdentifier("E6300010", {3, 0, 1}, -2), RtInternalIdentifier("E6300011", {3, 2, 1}, -2)});
    // One member is given for all rows and the other for row 2, so together they cover row 2
    // alone. The result is [3, 2] and not [3, 0].
    EXPECT_EQ(g.at("/SE/Liste"), Ids{RtInternalIdentifier("/SE/Liste", {3, 2}, -2)});

    // Every row of a two-row group: reduced to row 0 and passed on.
    g = h.huelle({RtInternalIdentifier("E6300020", {3, 1, 1}, -2), RtInternalIdentifier("E6300020", {3, 2, 1}, -2),
                  RtInternalIdentifier("E6300020", {4, 1, 1}, -2)});
    // Instance 3 has rows 1 and 2, which is the maximum, and shrinks to [3, 0]. Instance 4 has row
    // 1 only and keeps its index as [4, 1].
    EXPECT_EQ(g.at("/SE/Kurz"),
              (Ids{RtInternalIdentifier("/SE/Kurz", {3, 0}, -2), RtInternalIdentifier("/SE/Kurz", {4, 1}, -2)}));
    EXPECT_TRUE(g.at("/SE").empty());

    // /SE is processed first, then again with the children its groups pass
    // on, and its entry replaced: now covered.
    g = h.huelle({RtInternalIdentifier("Beteiligter_2", {3, 1}, -2), RtInternalIdentifier("E6300001", {3, 1, 1}, -2),
                  RtInternalIdentifier("E6300010", {3, 0, 1}, -2), RtInternalIdentifier("E6300011", {3, 0, 1}, -2),
                  RtInternalIdentifier("E6300020", {3, 1, 1}, -2), RtInternalIdentifier("E6300020", {3, 2, 1}, -2)});
    // All four members are there for instance 3: Beteiligter_2 directly, /SE/Bet through its one
    // field, /SE/Liste through two patterns and /SE/Kurz through both of its rows.
    EXPECT_EQ(g.at("/SE"), Ids{RtInternalIdentifier("/SE", {3}, -2)});
    EXPECT_EQ(g.at("/SE/Liste"), Ids{RtInternalIdentifier("/SE/Liste", {3, 0}, -2)});
}

// The same closure, now as the run stores it. The second argument of istVerfuegbar decides what is
// asked: with true the group has to be covered completely, with false it is enough that something
// inside it is relevant. That is why /SE [3] answers differently in the last two lines.
TEST(ValidationCommand, HuelleImTeilvalidierungslauf) {
    Huelle h;
    h.teilValidiere({RtExternalIdentifier("E6300001", {3, 1, 1}, -2)});
    const auto& v = h.laufzeit().getVollstaendigeGruppen();
    EXPECT_EQ(v.at("/SE/Bet"), Ids{RtInternalIdentifier("/SE/Bet", {3, 1}, -2)});
    EXPECT_TRUE(h.laufzeit().istVerfuegbar(RtInternalIdentifier("/SE/Bet", {3, 1}, -2), true));
    EXPECT_FALSE(h.laufzeit().istVerfuegbar(RtInternalIdentifier("/SE", {3}, -2), true));
    EXPECT_TRUE(h.laufzeit().istVerfuegbar(RtInternalIdentifier("/SE", {3}, -2), false));
}

// The level mask before the partial checkers.
TEST(ValidationCommand, EbenenmaskeDerTeilvalidierung) {
    // Position 0 of a mask belongs to the sub-area and the following ones to the index levels from
    // the outside in. True leaves a level open and false pins it to the given index. For [3, 0, 1]
    // the second level stays open because its index is 0.
    const struct {
        std::vector<RtExternalIdentifier> felder;
        EbenenMaske maske;
    } faelle[] = {
        {{}, {true, true, true}},
        // Unique field [3, 2, 1] of /SE/Liste: levels 1 and 2 pinned, the row
        // (maximum 1) stays open.
        {{RtExternalIdentifier("E6300010", {3, 2, 1}, -2)}, {true, false, false, true}},
        {{RtExternalIdentifier("E6300010", {3, 0, 1}, -2)}, {true, false, true, true}},
        // A container is not a unique field: one level more.
        {{RtExternalIdentifier("/SE/Liste", {3, 2}, -2)}, {true, false, false, true}},
        // A sub-area pins bit 0 when the field has sub-areas.
        {{RtExternalIdentifier("E6100001", {1, 1}, 2)}, {false, true, true}},
        {{RtExternalIdentifier("E6100001", {1, 1}, 0)}, {true, true, true}},
    };
    for (const auto& f : faelle) {
        ValidierungsLauf lauf;
        EbenenMaske maske;
        // The mask is read from inside the rules, when it has already been set. If the callback
        // did not run, the mask would stay as constructed and the comparison would fail.
        lauf.regelwerk.regeln = [&maske](MainValidatorController* c) { maske = c->getEbenenMaske(); };
        lauf.teilValidiere(f.felder);
        EXPECT_EQ(maske, f.maske) << f.felder.size();
    }
}

// The field has a maximum of 5 rows here, in contrast to the fields with one row above. The given
// row 3 therefore pins the last position, while the two levels with index 1 stay open.
TEST(ValidationCommand, MaxZeileDesEindeutigenFeldesOeffnetDieZeile) {
    ValidierungsLauf lauf;
    lauf.meta.addContainer("/UBAR/Tabelle", 1);
    lauf.meta.addFeld("E6000200", "/UBAR/Tabelle/E6000200", &lauf.meta.text(), 5);
    EbenenMaske maske;
    lauf.regelwerk.regeln = [&maske](MainValidatorController* c) { maske = c->getEbenenMaske(); };
    lauf.teilValidiere({RtExternalIdentifier("E6000200", {1, 1, 3}, -2)});
    EXPECT_EQ(maske, (EbenenMaske{true, true, true, false}));
}

// The sink of a partial run that takes the rules left undecided.
struct TeilErgebnis : ErgebnisFacade, ITeilvalidierungsErgebnis {
    void addUnvollstaendig(const std::string& regelKey, const std::set<std::string>& fehlend,
                           bool nurVollePruefung) override {
        gemeldet.emplace_back(regelKey, fehlend, nurVollePruefung);
    }
    std::vector<std::tuple<std::string, std::set<std::string>, bool>> gemeldet;
};

// A sink that takes them learns, after a partial run's rules, which rules
// asked for what the given fields do not cover; a full run never tells, nor
// does a partial run tell a sink that does not take them.
TEST(ValidationCommand, TeilvalidierungNenntWasRegelnFehlte) {
    const std::int32_t fehler = 0;
    // Of the three questions in R1, the first asks for a given field and the third for the group
    // around the given E6300001 [3, 1, 1]. Both can be answered, which leaves E6000017 as the one
    // name that is lacking.
    const auto regeln = [&fehler](MainValidatorController* c) {
        c->beginRule("/UBAR/R1", &fehler, 0);
        c->istAdressierbar(RtInternalIdentifier("E6000016", {1, 1, 1}, -2), false);
        c->istAdressierbar(RtInternalIdentifier("E6000017", {1, 1, 1}, -2), false);
        c->istAdressierbar(RtInternalIdentifier("/SE", {3}, -2), false);
        // Given, but another instance: lacking too (outside the rule kit's
        // tuples nothing tells whether a finding would stand at the given one).
        c->beginRule("/UBAR/R2", &fehler, 0);
        c->istAdressierbar(RtInternalIdentifier("E6000016", {1, 1, 1}, -2), false);
        c->istAdressierbar(RtInternalIdentifier("E6300001", {4, 1, 1}, -2), false);
        c->beginRule("/SE/R3", &fehler, 0);
        // The number of instances cannot be settled by giving further fields. The rule is
        // therefore reported with an empty set of names and the flag for the full check.
        c->anzahlInstanzen("SE", -2);
    };
    const std::vector<RtExternalIdentifier> felder{RtExternalIdentifier("E6000016", {1, 1, 1}, -2),
                                                   RtExternalIdentifier("E6300001", {3, 1, 1}, -2)};

    ValidierungsLauf lauf;
    lauf.regelwerk.regeln = regeln;
    lauf.wert("E6000016", {1, 1, 1}, "a").wert("E6000017", {1, 1, 1}, "3,00");
    TeilErgebnis ergebnis;
    std::set<IIdentifier*> zeiger;
    // The command takes pointers to identifiers that are not const, so the constant list is
    // copied. The copy must stay alive and unchanged during the run.
    std::vector<RtExternalIdentifier> gegeben = felder;
    for (RtExternalIdentifier& e : gegeben) {
        zeiger.insert(&e);
    }
    // The command is called directly because the helper's teilValidiere passes its own plain sink.
    lauf.befehl().teilValidiere(&lauf.daten, zeiger, lauf.bedingungen, &ergebnis);
    using Eintrag = std::tuple<std::string, std::set<std::string>, bool>;
    // The reports are sorted by rule key, not by the order in which the rules ran: /SE/R3 ran last
    // and comes first.
    EXPECT_EQ(ergebnis.gemeldet,
              (std::vector<Eintrag>{Eintrag{"/SE/R3", {}, true}, Eintrag{"/UBAR/R1", {"E6000017"}, false},
                                    Eintrag{"/UBAR/R2", {"E6300001"}, false}}));

    ValidierungsLauf voll;
    voll.regelwerk.regeln = regeln;
    TeilErgebnis still;
    // The same rules and the same kind of sink in a full run leave no report, so the account
    // depends on the kind of run as well as on the sink.
    voll.befehl().validiere(&voll.daten, voll.bedingungen, &still);
    EXPECT_TRUE(still.gemeldet.empty());
    EXPECT_EQ(voll.laufzeit().getUnbeantwortet(), nullptr);

    // The plain sink: the run keeps no account.
    ValidierungsLauf ohne;
    ohne.regelwerk.regeln = regeln;
    ohne.teilValidiere(felder);
    EXPECT_EQ(ohne.laufzeit().getUnbeantwortet(), nullptr);
}

// A rule that lacked something reports nothing, the others report after the
// rules; what a tuple lacked counts only where its finding would stand at a
// given instance.
TEST(ValidationCommand, TeilvalidierungMeldetNurEntschiedeneRegeln) {
    const std::int32_t fehler = 0;
    // This state has the same -2 and [1, 1, 1] as the given identifier, so each finding below
    // stands at the given field.
    const IterationState zustand(IndexVektor{-2, 1, 1, 1});
    const auto regeln = [&](MainValidatorController* c) {
        RuntimeData& daten = *c->getRuntimeData();
        c->beginRule("/UBAR/R1", &fehler, 0);
        // The question is asked outside a tuple, so it counts against the whole rule and finding
        // "1" is held back.
        c->istAdressierbar(RtInternalIdentifier("E6000017", {1, 1, 1}, -2), false);
        c->reportFinding("E6000016", zustand, "1", "R1");
        c->beginRule("/UBAR/R2", &fehler, 0);
        c->reportFinding("E6000016", zustand, "2", "R2");
        // Lacking in a tuple whose finding stands elsewhere, and at the given field.
        for (const bool zaehlt : {false, true}) {
            c->beginRule(zaehlt ? "/UBAR/R4" : "/UBAR/R3", &fehler, 0);
            // The questions have to lie between beginneTupel and endeTupel to be charged to the
            // tuple first. The argument of endeTupel then decides whether they count for the rule:
            // false lets R3 keep its finding, true makes R4 undecided. The names that were lacking
            // are returned in both cases.
            daten.beginneTupel();
            c->istAdressierbar(RtInternalIdentifier("E6000017", {1, 1, 1}, -2), false);
            EXPECT_TRUE(daten.tupelUnbeantwortet());
            EXPECT_EQ(daten.endeTupel(zaehlt).fehlend, std::set<std::string>{"E6000017"});
            c->reportFinding("E6000016", zustand, zaehlt ? "4" : "3", "R");
        }
    };
    ValidierungsLauf lauf;
    lauf.regelwerk.regeln = regeln;
    lauf.wert("E6000016", {1, 1, 1}, "a").wert("E6000017", {1, 1, 1}, "3,00");
    RtExternalIdentifier gegeben("E6000016", {1, 1, 1}, -2);
    TeilErgebnis ergebnis;
    lauf.befehl().teilValidiere(&lauf.daten, {&gegeben}, lauf.bedingungen, &ergebnis);
    std::vector<std::string> ids;
    for (const ErgebnisFacade::Eintrag& e : ergebnis.getEintraege()) {
        ids.push_back(e.regelId);
    }
    // R2 lacked nothing and R3 lacked something that did not count, so their findings remain. R1
    // and R4 appear among the reports below instead.
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3"}));
    using Eintrag = std::tuple<std::string, std::set<std::string>, bool>;
    EXPECT_EQ(ergebnis.gemeldet, (std::vector<Eintrag>{Eintrag{"/UBAR/R1", {"E6000017"}, false},
                                                       Eintrag{"/UBAR/R4", {"E6000017"}, false}}));
}

}  // namespace
}  // namespace kalvorrules_48_0::test
