// What the host cannot show of the rules of the balancing items, the reserve
// totals, the transfers and the investment add-backs of SE
// (rules/se/ausgleich_invest.def): the field-to-rule rows of their anchors,
// partial runs through the validator with and without the fields a rule
// reads, the hint checker of a partial run, and an engine failure inside the
// walk of a cross-group ceiling rule. The cases over the host are in
// tests/rules_se/faelle_se_ai_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/partial_check/TeilTabellenHilfen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/ValidatorTeillauf.h"
#include "tests/rules_se/SeRegeltabellen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Namen = std::vector<std::string>;

// The 53 rules of these sections.
const std::set<std::string>& eigene() { return ausgleichInvestNamen(); }

Namen eigeneFehlerRegeln(std::int32_t feld) {
    Namen aus;
    for (const std::string& n : fehlerRegeln(feld))
        if (eigene().count(n) != 0) aus.push_back(n);
    return aus;
}

std::int32_t nummer(const char* feld) { return metaDaten().getFeldnummer(feld); }

// One add-back block: asset, costs, add-back, reduction, total; the rules
// at the asset (1), the costs (2), the reduction (4), the total (3, 5) and
// the hint at the costs (6).
struct Block {
    const char* gruppe;
    const char *a, *k, *h, *r, *s;
    Namen regel1, regel2, regel4, summe;
    const char* hinweis;
};
const Block kBloecke[] = {
    {"InvestAbzugsbetrag_P7g_VZm1",
     "E6307505",
     "E6307506",
     "E6307507",
     "E6307508",
     "E6307502",
     {"SE_630683"},
     {"SE_630684"},
     {"SE_630686"},
     {"SE_630685", "SE_630687"},
     "SE_630714"},
    {"InvestAbzugsbetrag_P7g_VZm2",
     "E6307405",
     "E6307406",
     "E6307407",
     "E6307408",
     "E6307402",
     {"SE_630673"},
     {"SE_630674"},
     {"SE_630676"},
     {"SE_630675", "SE_630677"},
     "SE_630713"},
    {"InvestAbzugsbetrag_P7g_VZm3",
     "E6307305",
     "E6307306",
     "E6307307",
     "E6307308",
     "E6307302",
     {"SE_630663"},
     {"SE_630664", "SE_630688"},
     {"SE_630666"},
     {"SE_630665", "SE_630667"},
     "SE_630712"},
    {"InvestAbzugsbetrag_P7g_VZm4",
     "E6309602",
     "E6309603",
     "E6309604",
     "E6309605",
     "E6309606",
     {"SE_630705"},
     {"SE_630706"},
     {"SE_630707"},
     {"SE_630708", "SE_630709"},
     "SE_630711"},
    {"InvestAbzugsbetrag_P7g_VZm5",
     "E6309608",
     "E6309609",
     "E6309610",
     "E6309611",
     "E6309607",
     {"SE_630715"},
     {"SE_630716"},
     {"SE_630717"},
     {"SE_630720", "SE_630721"},
     "SE_630718"},
    // 2016: the total is a mixed row, with line 81a's admissibility last.
    {"InvestAbzugsbetrag_P7g_VZm6",
     "E6309613",
     "E6309614",
     "E6309615",
     "E6309616",
     "E6309612",
     {"SE_630722"},
     {"SE_630723"},
     {"SE_630724"},
     {"SE_630727", "SE_630728", "SE_630726"},
     "SE_630725"},
};

// The written-out mixed rows of the field-to-rule table, as committed.
struct Gemischt {
    std::int32_t feld;
    const char* regel;
};
#define TEIL_GEMISCHT(FELD, ID, POSITION, NAME, DEKLARATION) {FELD, #NAME},
#define TEIL_HINWEIS(...)
#define TEIL_VORSATZ(...)
#define TEIL_VORSATZ_OHNE(...)
const Gemischt kGemischt[] = {
#include "validator/dispatch/TeilZeilen.def"
};
#undef TEIL_GEMISCHT
#undef TEIL_HINWEIS
#undef TEIL_VORSATZ
#undef TEIL_VORSATZ_OHNE

TEST(AusgleichInvestZeilen, FeldZuRegelTabelle) {
    EXPECT_EQ(gebaut(Namen(eigene().begin(), eigene().end())).size(), 53u);

    // Row 694, the 2016 total: its two block rules, then line 81a's rule of
    // the declaration-wide list, as the mixed row is written out.
    ASSERT_EQ(nummer("E6309612"), 694);
    Namen zeile694;
    for (const Gemischt& g : kGemischt)
        if (g.feld == 694) zeile694.push_back(g.regel);
    EXPECT_EQ(zeile694, (Namen{"SE_630727", "SE_630728", "SE_630726"}));
    EXPECT_EQ(fehlerRegeln(694), zeile694);

    struct Zeile {
        const char* feld;
        std::int32_t nummer;
        Namen regeln;
    };
    const Zeile zeilen[] = {
        {"E6306301", 756, {"SE_630862", "SE_630875", "SE_630859"}},
        {"E6306302", 763, {"SE_630889", "SE_630884", "SE_630990"}},
        {"E6305501", 674, {"SE_634030", "SE_634028", "SE_634029"}},
        {"E6305601", 675, {"SE_634040", "SE_634038", "SE_634039"}},
        {"E6305402", 762, {"SE_630471", "SE_630472", "SE_630872", "SE_630873"}},
        {"E6305401", 755, {"SE_630465", "SE_630466", "SE_630874"}},
    };
    for (const Zeile& z : zeilen) {
        EXPECT_EQ(nummer(z.feld), z.nummer) << z.feld;
        EXPECT_EQ(fehlerRegeln(z.nummer), z.regeln) << z.feld;
    }

    // Each block: the rules at their anchors; the hint stands in the hint
    // table of the costs alone; the add-back starts none.
    const std::int32_t hinweisZeilen[] = {716, 711, 706, 701, 696, 691};
    for (std::size_t i = 0; i < std::size(kBloecke); ++i) {
        const Block& b = kBloecke[i];
        SCOPED_TRACE(b.gruppe);
        EXPECT_EQ(eigeneFehlerRegeln(nummer(b.a)), b.regel1);
        EXPECT_EQ(eigeneFehlerRegeln(nummer(b.k)), b.regel2);
        EXPECT_EQ(eigeneFehlerRegeln(nummer(b.r)), b.regel4);
        EXPECT_EQ(eigeneFehlerRegeln(nummer(b.s)), b.summe);
        EXPECT_THAT(eigeneFehlerRegeln(nummer(b.h)), IsEmpty());
        EXPECT_EQ(nummer(b.k), hinweisZeilen[i]);
        EXPECT_EQ(hinweisRegeln(nummer(b.k)), (Namen{b.hinweis}));
        for (const char* f : {b.a, b.h, b.r, b.s}) EXPECT_THAT(hinweisRegeln(nummer(f)), IsEmpty()) << f;
    }
    // The special income from disposals and the main form's fields these
    // rules read start none of them.
    for (const char* f : {"E6300801", "E6000603", "E6000302", "E6000303"}) {
        EXPECT_THAT(eigeneFehlerRegeln(nummer(f)), IsEmpty()) << f;
        for (const std::string& h : hinweisRegeln(nummer(f))) EXPECT_EQ(eigene().count(h), 0u) << f;
    }
}

// Partial runs through the validator's check. Participants 1 and 2 hold the
// same faulty values; the fields of participant 2 are given.
struct Wert {
    const char* feld;
    std::vector<int> stelle;  // the indices after the participant's
    const char* text;
};

RtExternalIdentifier an(int p, const Wert& w) {
    std::vector<int> i{p};
    i.insert(i.end(), w.stelle.begin(), w.stelle.end());
    return RtExternalIdentifier(w.feld, std::move(i), -2);
}

// The main form's fields have no participant.
bool hauptformular(const Wert& w) { return std::string(w.feld).compare(0, 4, "E600") == 0; }

struct Teillauf : ValidatorTeillauf {
    // The values for participants 1 and 2; of those the first `gegeben`
    // (all: -1) of participant 2 take part in the run. A main-form value
    // is written once.
    Teillauf(const std::vector<Wert>& werte, int gegeben, std::uint32_t regelart = 0) : ValidatorTeillauf({}) {
        modus.regelart = regelart;
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const Wert& w = werte[i];
            if (hauptformular(w)) {
                const RtExternalIdentifier id(w.feld, w.stelle, -2);
                if (w.text != nullptr) daten.addWert(id, w.text);
                if (gegeben < 0 || static_cast<int>(i) < gegeben) felder.push_back(id);
                continue;
            }
            for (int p = 1; p <= 2; ++p) {
                if (w.text != nullptr) daten.addWert(an(p, w), w.text);
            }
            if (gegeben < 0 || static_cast<int>(i) < gegeben) felder.push_back(an(2, w));
        }
        lauf();
    }

    Namen gelaufen() const {
        Namen aus;
        for (const Zeit& z : zeitenVon(eigene()))
            aus.push_back(z.key.substr(4) + "(" + std::to_string(z.instanz) + ")");
        return aus;
    }
    // "kind id field(indices)" of each finding of these rules (the given
    // fields also start rules of other sections and the formal check).
    Namen stellen() const {
        Namen aus;
        for (const auto& e : ergebnis.getEintraege()) {
            if (eigene().count("SE_" + e.regelId) == 0) continue;
            const std::string& pfad = e.instanz.getFeldname();
            std::string s = std::string(e.art == 1 ? "Hinweis " : "Fehler ") + e.regelId + " " +
                            pfad.substr(pfad.rfind('/') + 1) + "(";
            const std::vector<int> i = e.instanz.getIndizes().toVector();
            for (std::size_t n = 0; n < i.size(); ++n) s += (n > 0 ? "," : "") + std::to_string(i[n]);
            aus.push_back(s + ")");
        }
        return aus;
    }
};

const std::vector<int> k4{1, 1, 1, 1};           // level 5 below SE
const std::vector<int> k5{1, 1, 1, 1, 1};        // level 6
const std::vector<int> k6{1, 1, 1, 1, 1, 1};     // level 7
const std::vector<int> k7{1, 1, 1, 1, 1, 1, 1};  // level 8
const std::vector<int> kHaupt{1, 1, 1};          // the main form's fields

std::string stelle(const std::string& art, const std::string& id, const std::string& feld, std::vector<int> i) {
    std::string s = art + " " + id + " " + feld + "(2";
    for (int n : i) s += "," + std::to_string(n);
    return s + ")";
}

// Each field row with the fields its rules read given (the anchor first),
// then with the anchor alone: the anchor starts its rules for participant 2,
// and a rule whose other fields are not in the run is silent.
TEST(AusgleichInvestTeillauf, DieRegelnDesAnkersMitUndOhneIhreFelder) {
    struct Fall {
        const char* name;
        std::vector<Wert> werte;  // the anchor first
        Namen laufen;
        Namen befunde;
    };
    const Fall faelle[] = {
        {"formation total 1500 against 1000 + 400",
         {{"E6306301", k6, "1500,00"},
          {"E6305901", k7, "1000,00"},
          {"E6306901", k7, "400,00"},
          {"E6305401", k7, nullptr}},
         {"SE_630862(2)", "SE_630875(2)", "SE_630859(2)"},
         {stelle("Fehler", "630875", "E6306301", k6)}},
        {"release total 240 against 200 + 50",
         {{"E6306302", k6, "240,00"}, {"E6305902", k7, "200,00"}, {"E6305402", k7, "50,00"}},
         {"SE_630889(2)", "SE_630884(2)", "SE_630990(2)"},
         {stelle("Fehler", "630990", "E6306302", k6)}},
        {"income carried 11999,99 against 12000",
         {{"E6305501", k4, "11999,99"}, {"E6301201", k4, "12000,00"}},
         {"SE_634030(2)", "SE_634028(2)", "SE_634029(2)"},
         {stelle("Fehler", "634030", "E6305501", k4)}},
        {"expenses carried -500 against 500",
         {{"E6305601", k4, "-500,00"}, {"E6305301", k4, "500,00"}},
         {"SE_634040(2)", "SE_634038(2)", "SE_634039(2)"},
         {stelle("Fehler", "634040", "E6305601", k4)}},
        {"release 199,98 of a balancing item of 1000",
         {{"E6305402", k7, "199,98"}, {"E6305401", k7, "1000,00"}},
         {"SE_630872(2)", "SE_630873(2)"},
         {stelle("Fehler", "630873", "E6305402", k7)}},
        {"balancing item 1000 against disposals of 999",
         {{"E6305401", k7, "1000,00"}, {"E6300801", k5, "999,00"}},
         {"SE_630874(2)"},
         {stelle("Fehler", "630874", "E6305401", k7)}},
        {"2016 total with kind of income 3",
         {{"E6309612", k5, "100,00"}, {"E6000603", kHaupt, "3"}},
         {"SE_630727(2)", "SE_630728(2)", "SE_630726(2)"},
         {stelle("Fehler", "630726", "E6309612", k5)}},
        {"2018 costs 1000 with 500 in row 3",
         {{"E6309603", {1, 1, 1, 3, 1}, "1000,00"}, {"E6309604", {1, 1, 1, 3, 1}, "500,00"}, {"E6000603", kHaupt, "2"}},
         {"SE_630706(2)"},
         {stelle("Fehler", "630706", "E6309603", {1, 1, 1, 3, 1})}},
        // 2019 without dates: both dates given empty, the 40 percent rule.
        {"2019 costs 1000 with 450, no dates",
         {{"E6307306", k5, "1000,00"},
          {"E6307307", k5, "450,00"},
          {"E6000603", kHaupt, "2"},
          {"E6000302", kHaupt, nullptr},
          {"E6000303", kHaupt, nullptr}},
         {"SE_630664(2)", "SE_630688(2)"},
         {stelle("Fehler", "630664", "E6307306", k5)}},
        // 2019 with both dates: the 50 percent rule.
        {"2019 costs 1000 with 550, both dates",
         {{"E6307306", k5, "1000,00"},
          {"E6307307", k5, "550,00"},
          {"E6000603", kHaupt, "2"},
          {"E6000302", kHaupt, "01.07."},
          {"E6000303", kHaupt, "30.06.2022"}},
         {"SE_630664(2)", "SE_630688(2)"},
         {stelle("Fehler", "630688", "E6307306", k5)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every given field starts its own rules; the findings are the anchor's.
        const Teillauf mit(f.werte, -1);
        EXPECT_EQ(mit.stellen(), f.befunde);
        const Teillauf ohne(f.werte, 1);
        EXPECT_EQ(ohne.gelaufen(), f.laufen);
        EXPECT_THAT(ohne.stellen(), IsEmpty());
    }
}

// A ceiling needs the kind of income in the run, and for 2019 the dates:
// with the costs and the add-back alone it is silent.
TEST(AusgleichInvestTeillauf, DieGrenzeBrauchtDieEinkunftsartUndDenZeitraum) {
    const std::vector<Wert> werte2018 = {
        {"E6309603", k5, "1000,00"}, {"E6309604", k5, "500,00"}, {"E6000603", kHaupt, "2"}};
    EXPECT_THAT(Teillauf(werte2018, 2).stellen(), IsEmpty());
    EXPECT_THAT(Teillauf(werte2018, 3).stellen(), ElementsAre(stelle("Fehler", "630706", "E6309603", k5)));

    // 2019 without dates, the dates not in the run: neither empty nor given.
    const std::vector<Wert> werte2019 = {{"E6307306", k5, "1000,00"},
                                         {"E6307307", k5, "450,00"},
                                         {"E6000603", kHaupt, "2"},
                                         {"E6000302", kHaupt, nullptr},
                                         {"E6000303", kHaupt, nullptr}};
    EXPECT_THAT(Teillauf(werte2019, 3).stellen(), IsEmpty());
    EXPECT_THAT(Teillauf(werte2019, 4).stellen(), IsEmpty());
    EXPECT_THAT(Teillauf(werte2019, 5).stellen(), ElementsAre(stelle("Fehler", "630664", "E6307306", k5)));
}

// A block total in a partial run: its rows' range is not covered by the given
// instances, so the sum and the presence of the rows are undefined and both
// rules are silent even with every row given; the full run reports.
TEST(AusgleichInvestTeillauf, EineBlocksummeSchweigtImTeillauf) {
    const std::vector<Wert> werte = {
        {"E6307502", k5, "150,49"}, {"E6307507", {1, 1, 1, 1, 1}, "100,00"}, {"E6307507", {1, 1, 1, 2, 1}, "50,50"}};
    const Teillauf teil(werte, -1);
    EXPECT_THAT(teil.gelaufen(), ElementsAre("SE_630685(2)", "SE_630687(2)"));
    EXPECT_THAT(teil.stellen(), IsEmpty());

    RegelLauf voll;
    voll.daten(
            "<SE><Beteiligter>1</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm1>"
            "<Einz><E6307507>100,00</E6307507></Einz><Einz><E6307507>50,50</E6307507></Einz>"
            "<Sum><E6307502>150,49</E6307502></Sum></InvestAbzugsbetrag_P7g_VZm1></Ermittlung_Gewinn>"
            "</Sonderberechnung></SE>")
        .regel(SE_630685, {1})
        .lauf();
    EXPECT_THAT(regelBefunde(voll),
                ElementsAre("Fehler 630685 /SE/Sonderberechnung/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm1/Sum/"
                            "E6307502(1,1,1,1,1,1)"));
}

// The costs of a row over the ceiling with kind of income "1": only the hint
// checker runs the hint, the error checker only the error rule (silent for
// "1"), the checker of all kinds both in that order.
TEST(AusgleichInvestTeillauf, DerHinweisLaeuftNurImHinweisPruefer) {
    const std::vector<Wert> werte = {{"E6309614", k5, "100,01"}, {"E6309615", k5, "40,02"}, {"E6000603", kHaupt, "1"}};
    const std::string hinweis = stelle("Hinweis", "630725", "E6309614", k5);
    const Teillauf fehler(werte, -1, 0);
    EXPECT_THAT(fehler.gelaufen(), ElementsAre("SE_630723(2)"));
    EXPECT_THAT(fehler.stellen(), IsEmpty());
    const Teillauf hinweise(werte, -1, 1);
    EXPECT_THAT(hinweise.gelaufen(), ElementsAre("SE_630725(2)"));
    EXPECT_THAT(hinweise.stellen(), ElementsAre(hinweis));
    const Teillauf alle(werte, -1, 3);
    EXPECT_THAT(alle.gelaufen(), ElementsAre("SE_630723(2)", "SE_630725(2)"));
    EXPECT_THAT(alle.stellen(), ElementsAre(hinweis));

    // Each block's costs start their own hint: 100,01 against one cent over
    // the ceiling rounded up (50,01 at 50 percent, 40,01 at 40); 2019's hint
    // needs both dates.
    for (const Block& b : kBloecke) {
        SCOPED_TRACE(b.gruppe);
        const bool fuenfzig = std::string(b.hinweis) == "SE_630714" || std::string(b.hinweis) == "SE_630713" ||
                              std::string(b.hinweis) == "SE_630712";
        std::vector<Wert> w = {{b.k, k5, "100,01"}, {b.h, k5, fuenfzig ? "50,02" : "40,02"}, {"E6000603", kHaupt, "1"}};
        if (std::string(b.hinweis) == "SE_630712") {
            w.push_back({"E6000302", kHaupt, "01.07."});
            w.push_back({"E6000303", kHaupt, "30.06.2022"});
        }
        const Teillauf lauf(w, -1, 1);
        EXPECT_THAT(lauf.gelaufen(), ElementsAre(std::string(b.hinweis) + "(2)"));
        EXPECT_THAT(lauf.stellen(), ElementsAre(stelle("Hinweis", std::string(b.hinweis).substr(3), b.k, k5)));
        // One cent less stays silent.
        w[1].text = fuenfzig ? "50,01" : "40,01";
        EXPECT_THAT(Teillauf(w, -1, 1).stellen(), IsEmpty());
    }
}

// 2018 rows offending for participants 1 to 4 (kind of income "2"); the sink
// fails at its sixth entry, row 2 of participant 3: the five findings before
// it, then one evaluation error at row 1 of participant 1, and nothing of
// row 3 or of participant 4.
TEST(AusgleichInvestLauf, LaufzeitfehlerInZeile2DesDrittenBeteiligten) {
    const auto teilnehmer = [](int n, int zeilen) {
        std::string s = "<SE><Beteiligter>" + std::to_string(n) +
                        "</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><InvestAbzugsbetrag_P7g_VZm4>";
        for (int r = 1; r <= zeilen; ++r)
            s += "<Einz><E6309602>WG</E6309602><E6309603>1000,00</E6309603><E6309604>500,00</E6309604></Einz>";
        return s + "</InvestAbzugsbetrag_P7g_VZm4></Ermittlung_Gewinn></Sonderberechnung></SE>";
    };
    const std::string daten = "<UBAR><Allg><E6000603>2</E6000603></Allg></UBAR>" + teilnehmer(1, 2) + teilnehmer(2, 2) +
                              teilnehmer(3, 3) + teilnehmer(4, 1);
    const auto kosten = [](int p, int r) {
        return "Fehler 630706 /SE/Sonderberechnung/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm4/Einz/E6309603(" +
               std::to_string(p) + ",1,1,1," + std::to_string(r) + ",1)";
    };
    RegelLauf ohneFehler;
    ohneFehler.daten(daten).regel(SE_630706, {0}).lauf();
    EXPECT_THAT(regelBefunde(ohneFehler), ElementsAre(kosten(1, 1), kosten(1, 2), kosten(2, 1), kosten(2, 2),
                                                      kosten(3, 1), kosten(3, 2), kosten(3, 3), kosten(4, 1)));

    RegelLauf lauf;
    lauf.daten(daten).wirfBeiEintrag(6, std::make_exception_ptr(std::runtime_error("voll"))).regel(SE_630706, {0});
    lauf.lauf();
    EXPECT_THAT(regelBefunde(lauf),
                ElementsAre(kosten(1, 1), kosten(1, 2), kosten(2, 1), kosten(2, 2), kosten(3, 1), kosten(1, 1)));
    ASSERT_FALSE(lauf.befunde().empty());
    EXPECT_EQ(lauf.befunde().back().text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: voll");
}

}  // namespace
}  // namespace mirt_q35_2022::test
