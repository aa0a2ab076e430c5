// What the host cannot show of the rules of the financial assets, the
// current assets, the pooled items and the total of releases of the asset
// register: the rows against the form's meta model, the rules a partial run
// starts at each anchor, the restriction of the rows rules at levels 2 and 3,
// the disposal of company shares in a partial run with and without the main
// form's fields, values the formal check marks or would refuse, and engine
// failures while a finding is inserted. The cases over the host are in the
// tables tests/rules_avubar/faelle_avubar_fin_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/Regeltabelle.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The rules as their rows name them.
const DefRegel kRegeln[] = {
#include "tests/rules_harness/DefRegelnAn.h"
#include "rules/avubar/Finanzanlage.def"
#include "rules/avubar/Sammelposten.def"
#include "rules/avubar/Umlaufvermoegen.def"
#include "tests/rules_harness/DefRegelnAus.h"
};

const kalvorrules_48_0::IMetaDataValidierung& meta() {
    return Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
}

std::vector<std::string> elemente(const std::string& pfad) {
    std::vector<std::string> aus;
    std::stringstream s(pfad.substr(1));
    for (std::string e; std::getline(s, e, '/');) aus.push_back(e);
    return aus;
}

std::string avubar(const std::string& inhalt) { return "<AVUBAR>" + inhalt + "</AVUBAR>"; }
std::string anteile(const std::string& inhalt) {
    return avubar("<Finanzanlage><Unternehmensanteile>" + inhalt + "</Unternehmensanteile></Finanzanlage>");
}

// Every row's shape follows its anchor's path in the form's meta model: one
// tuple position per path element after the Usb, the rows at the position of
// the list; every anchor lies in its key's section and has the internal
// number the register's field map gives it.
TEST(FinanzSammelpostenTest, DieZeilenGegenDasMetamodell) {
    ASSERT_EQ(std::size(kRegeln), 89u);
    for (const DefRegel& r : kRegeln) {
        SCOPED_TRACE(r.name);
        const std::string pfad = meta().getPfadName(r.anker);
        const std::vector<std::string> e = elemente(pfad);
        EXPECT_EQ(r.laenge, 1 + static_cast<int>(e.size()));
        const std::string key = r.key;
        const std::string abschnitt = key.substr(0, key.size() - std::string(r.name).size());
        EXPECT_EQ(pfad.compare(0, abschnitt.size(), abschnitt), 0) << pfad << " outside " << abschnitt;
        if (r.position > 0) {
            EXPECT_EQ(e.at(static_cast<std::size_t>(r.position - 1)), "Einz");
        } else {
            EXPECT_EQ(pfad.find("/Einz/"), std::string::npos);
        }
    }
    // The anchors with their numbers (designations, closing values, sums,
    // the pools, the total), from the register's field map.
    const std::map<std::string, int> nummern = {
        {"E6007381", 413}, {"E6007386", 416}, {"E6007393", 417}, {"E6007394", 418}, {"E6007395", 419},
        {"E6017394", 423}, {"E6017398", 427}, {"E6017403", 431}, {"E6017406", 434}, {"E6017399", 435},
        {"E6007411", 436}, {"E6007422", 441}, {"E6007413", 442}, {"E6007415", 443}, {"E6007417", 444},
        {"E6007421", 445}, {"E6007423", 446}, {"E6007431", 447}, {"E6007442", 452}, {"E6007433", 453},
        {"E6007435", 454}, {"E6007437", 455}, {"E6007441", 456}, {"E6007443", 457}, {"E6007511", 458},
        {"E6007518", 462}, {"E6007513", 463}, {"E6007515", 464}, {"E6007517", 465}, {"E6007519", 466}};
    std::map<std::string, int> anker;
    for (const DefRegel& r : kRegeln) anker[r.anker] = meta().getFeldnummer(r.anker);
    EXPECT_EQ(anker, nummern);
}

// A partial run starts the rules of a field's anchor, in the order of the
// register's list (a group's negative-value rule after its presence rules).
TEST(FinanzSammelpostenTest, TeillaeufeStartenDieRegelnIhresAnkers) {
    struct Fall {
        const char* feld;
        std::vector<int> index;
        std::vector<std::string> regeln;
    };
    const Fall faelle[] = {
        {"E6007421", {1, 1, 1, 1, 1}, {"Ubar_606914", "Ubar_607804", "Ubar_600649"}},
        {"E6007423",
         {1, 1, 1, 1, 1},
         {"Ubar_606915", "Ubar_607805", "Ubar_608070", "Ubar_609523", "Ubar_609524", "Ubar_608073"}},
        {"E6017394", {1, 1, 1}, {"Ubar_608068", "Ubar_609521", "Ubar_609522", "Ubar_608090"}},
        {"E6007386", {1, 1, 3, 1}, {"Ubar_608167", "Ubar_609547", "Ubar_609548", "Ubar_608164"}},
        {"E6017399", {1, 1, 1}, {"Ubar_606960", "Ubar_609005", "Ubar_609006"}},
        {"E6017406", {1, 1, 1}, {"Ubar_606959", "Ubar_609003", "Ubar_609004"}},
        // A field that is only read starts none of these rules.
        {"E6017393", {1, 1, 1}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        RegelLauf lauf;
        lauf.daten(avubar("<GesamtSum><E6017399>1,00</E6017399></GesamtSum>"))
            .formularRegeln()
            .teilweise({RtExternalIdentifier(f.feld, f.index, -2)})
            .lauf();
        EXPECT_THAT(gelaufenMit(lauf, "Ubar_"), ElementsAreArray(f.regeln));
    }
}

// The rows rules of each list, over five rows on each of which three of them
// report: (1) evaluates every row, a restriction naming row 3 row 3 only,
// (2) and a row beyond the list nothing.
TEST(FinanzSammelpostenTest, DieEinschraenkungDerZeilenregeln) {
    struct Fall {
        const char* liste;  // the anchors' list
        std::string daten;
        std::vector<int> zeile3;
        std::vector<int> zeile120;
    };
    const Fall faelle[] = {
        {"/AVUBAR/Sammelposten_VZ/Einz/",
         avubar("<Sammelposten_VZ>" + einzZeilen(5, "<E6007385>1,00</E6007385>") + "</Sammelposten_VZ>"),
         {1, 1, 3},
         {1, 1, 120}},
        {"/AVUBAR/Umlaufvermoegen/Einz/",
         avubar("<Umlaufvermoegen>" + einzZeilen(5, "<E6007516>1,00</E6007516>") + "</Umlaufvermoegen>"),
         {1, 1, 3},
         {1, 1, 120}},
        {"/AVUBAR/Finanzanlage/Unternehmensanteile/Einz/",
         anteile(einzZeilen(5, "<E6007420>1,00</E6007420>")),
         {1, 1, 1, 3},
         {1, 1, 1, 120}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.liste);
        std::vector<const DefRegel*> liste;
        for (const DefRegel& r : kRegeln) {
            if (std::string(r.key).rfind(f.liste, 0) == 0) liste.push_back(&r);
        }
        ASSERT_GE(liste.size(), 5u);
        const auto lauf = [&](const std::vector<int>& einschraenkung) {
            RegelLauf l;
            l.daten(f.daten).regeln(liste, einschraenkung).lauf();
            return l.befunde();
        };
        EXPECT_EQ(lauf({1}).size(), 15u);
        const std::vector<Befund> drei = lauf(f.zeile3);
        ASSERT_EQ(drei.size(), 3u);
        for (const Befund& b : drei) {
            EXPECT_EQ(b.indizes.at(f.zeile3.size() - 1), 3) << kurz(b);
        }
        EXPECT_THAT(lauf({2}), IsEmpty());
        EXPECT_THAT(lauf(f.zeile120), IsEmpty());
    }
}

// In a partial run for the disposals sum alone the main form's correction
// fields are not addressable, so their emptiness is not decided; handed over
// too, they are empty and the rule reports, as in the full run.
TEST(FinanzSammelpostenTest, AnteilsabgangImTeillauf) {
    const std::string daten = anteile("<Sum><E6007421>5000,00</E6007421></Sum>");
    const RtExternalIdentifier abgang("E6007421", {1, 1, 1, 1, 1}, -2);
    const RtExternalIdentifier gesamt("E6006902", {1, 1, 1, 1, 1}, -2);
    const RtExternalIdentifier korrektur("E6006903", {1, 1, 1, 1, 1}, -2);
    const char befund[] = "Fehler 600649 /AVUBAR/Finanzanlage/Unternehmensanteile/Sum/E6007421(1,1,1,1,1)";

    RegelLauf allein;
    allein.daten(daten).formularRegeln().teilweise({abgang}).lauf();
    EXPECT_THAT(gelaufenMit(allein, "Ubar_"), ElementsAre("Ubar_606914", "Ubar_607804", "Ubar_600649"));
    EXPECT_THAT(allein.befundeVon("600649"), IsEmpty());

    RegelLauf mitHauptformular;
    mitHauptformular.daten(daten).formularRegeln().teilweise({abgang, gesamt, korrektur}).lauf();
    EXPECT_THAT(kurz(mitHauptformular.befundeVon("600649")), ElementsAre(befund));

    RegelLauf voll;
    voll.daten(daten).regel(Ubar_600649, {0}).lauf();
    EXPECT_THAT(kurz(voll.befunde()), ElementsAre(befund));
}

// A value the formal check marks is neither given nor empty: a faulty
// residual value silences both presence rules of its pool, a faulty row the
// reconciliation of its column. Each beside the same data without the fault.
TEST(FinanzSammelpostenTest, FormalFehlerhafteWerteSchweigen) {
    const auto pool = [](const std::string& rest) {
        RegelLauf lauf;
        lauf.daten(avubar("<Sammelposten_VZm1><E6017392>10,00</E6017392>" + rest + "</Sammelposten_VZm1>"))
            .regel(Ubar_609521, {1})
            .regel(Ubar_609522, {1})
            .lauf();
        return regelBefunde(lauf);
    };
    EXPECT_THAT(pool(""), ElementsAre("Fehler 609521 /AVUBAR/Sammelposten_VZm1/E6017394(1,1,1)"));
    EXPECT_THAT(pool("<E6017394>zehn</E6017394>"), IsEmpty());
    EXPECT_THAT(pool("<E6017393>10,00</E6017393><E6017394>zehn</E6017394>"), IsEmpty());

    const auto spalte = [](const std::string& zeile2) {
        RegelLauf lauf;
        lauf.daten(anteile("<Einz><E6007411>a</E6007411><E6007414>100,00</E6007414></Einz>"
                           "<Einz><E6007411>b</E6007411>" +
                           zeile2 + "</Einz><Sum><E6007415>999,00</E6007415></Sum>"))
            .regel(Ubar_607802, {1})
            .lauf();
        return std::make_pair(lauf.befunde().size(), regelBefunde(lauf));
    };
    EXPECT_THAT(spalte("<E6007414>200,00</E6007414>").second,
                ElementsAre("Fehler 607802 /AVUBAR/Finanzanlage/Unternehmensanteile/Sum/E6007415(1,1,1,1,1)"));
    // The formal check's finding alone.
    const auto fehlerhaft = spalte("<E6007414>zweihundert</E6007414>");
    EXPECT_EQ(fehlerhaft.first, 1u);
    EXPECT_THAT(fehlerhaft.second, IsEmpty());
}

// A negative release of the fourth earlier pool (format A: refused by the
// formal check) loaded without the check is not 0: the missing opening value
// is reported.
TEST(FinanzSammelpostenTest, EinNegativerAufloesungsbetragOhneFormalePruefung) {
    RegelLauf lauf;
    lauf.daten(avubar("<Sammelposten_VZm4><E6017406>5,00</E6017406></Sammelposten_VZm4>"))
        .ungeprueft(RtExternalIdentifier("E6017406", {1, 1, 1}, -2), "-5,00")
        .regel(Ubar_609003, {1})
        .regel(Ubar_609004, {1})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 609003 /AVUBAR/Sammelposten_VZm4/E6017406(1,1,1)"));
}

// The sink fails at the first insertion: one evaluation-error finding at the
// range's first tuple, with the rule's anchor and id; in the rows the error
// arises at row 2 (row 1 is consistent) and names row 1, row 3 is not
// evaluated.
TEST(FinanzSammelpostenTest, EinFehlerBeimEinfuegen) {
    struct Fall {
        RuleFn fn;
        const char* key;
        std::string daten;
        const char* befund;
    };
    const Fall faelle[] = {
        {Ubar_608167, "/AVUBAR/Sammelposten_VZ/Einz/Ubar_608167",
         avubar("<Sammelposten_VZ><Einz><E6007384>10,00</E6007384><E6007386>10,00</E6007386></Einz>" +
                einzZeilen(2, "<E6007384>10,00</E6007384><E6007386>9,00</E6007386>") + "</Sammelposten_VZ>"),
         "Fehler 608167 /AVUBAR/Sammelposten_VZ/Einz/E6007386(1,1,1,1)"},
        {Ubar_609003, "/AVUBAR/Sammelposten_VZm4/Ubar_609003",
         avubar("<Sammelposten_VZm4><E6017406>5,00</E6017406></Sammelposten_VZm4>"),
         "Fehler 609003 /AVUBAR/Sammelposten_VZm4/E6017406(1,1,1)"},
        {Ubar_600649, "/AVUBAR/Finanzanlage/Unternehmensanteile/Sum/Ubar_600649",
         anteile("<Sum><E6007421>1,00</E6007421></Sum>"),
         "Fehler 600649 /AVUBAR/Finanzanlage/Unternehmensanteile/Sum/E6007421(1,1,1,1,1)"},
        {Ubar_606959, "/AVUBAR/Sammelposten_VZm4/Ubar_606959",
         avubar("<Sammelposten_VZm4><E6017405>600,00</E6017405><E6017406>500,00</E6017406></Sammelposten_VZm4>"),
         "Fehler 606959 /AVUBAR/Sammelposten_VZm4/E6017406(1,1,1)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        RegelLauf ohneFehler;
        ohneFehler.daten(f.daten).regel(f.fn, {1}).lauf();
        EXPECT_FALSE(ohneFehler.befunde().empty());

        RegelLauf lauf;
        lauf.daten(f.daten).ergebnisVollBei(1).regel(f.fn, {1}).lauf();
        ASSERT_THAT(kurz(lauf.befunde()), ElementsAre(f.befund));
        EXPECT_EQ(lauf.befunde()[0].text, kErgebnisVoll);
        EXPECT_EQ(lauf.befunde()[0].regelKey, f.key);
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
