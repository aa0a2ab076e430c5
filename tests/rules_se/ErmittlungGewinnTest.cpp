// What the host cannot show of the rules of the partners' special profit
// determination (rules/se/ermittlung_gewinn.def): the field-to-rule table,
// partial runs through the validator, restrictions outside the range and
// engine failures inside a rule's loop. The cases over the host are in
// tests/rules_se/faelle_se_eg_*.py.

#include "rules/RegelDeklarationen.h"
#include "tests/partial_check/TeilTabellenHilfen.h"
#include "tests/rules_harness/RegelLauf.h"
#include "tests/rules_harness/ValidatorTeillauf.h"
#include "tests/rules_se/SeRegeltabellen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The 62 rules of these sections.
const std::set<std::string>& eigene() { return ermittlungGewinnNamen(); }

std::vector<std::string> eigeneRegeln(std::int32_t feld) {
    std::vector<std::string> aus;
    for (const std::string& n : fehlerRegeln(feld))
        if (eigene().count(n) != 0) aus.push_back(n);
    return aus;
}

TEST(ErmittlungGewinnZeilen, SindAlleGebaut) {
    EXPECT_EQ(eigene().size(), 62u);
    EXPECT_EQ(gebaut(std::vector<std::string>(eigene().begin(), eigene().end())).size(), 62u);
}

// The rules a partial run starts for a field: the anchor's rules, the
// cross-group rule first where a field has one of both lists.
TEST(ErmittlungGewinnZeilen, FeldZuRegelTabelle) {
    EXPECT_EQ(fehlerRegeln(732), (std::vector<std::string>{"SE_630640", "SE_630648"}));
    EXPECT_EQ(fehlerRegeln(743), (std::vector<std::string>{"SE_630641", "SE_630644"}));
    EXPECT_EQ(fehlerRegeln(745), (std::vector<std::string>{"SE_630642", "SE_630645"}));
    EXPECT_EQ(eigeneRegeln(746), (std::vector<std::string>{"SE_630660"}));
    EXPECT_EQ(eigeneRegeln(678), (std::vector<std::string>{"SE_630505", "SE_630506", "SE_630678", "SE_630680"}));
    EXPECT_EQ(eigeneRegeln(682), (std::vector<std::string>{"SE_630679"}));
    EXPECT_EQ(eigeneRegeln(685), (std::vector<std::string>{"SE_630511", "SE_630512", "SE_630681"}));
    EXPECT_EQ(eigeneRegeln(741), (std::vector<std::string>{"SE_630454", "SE_630455", "SE_630646"}));
    EXPECT_EQ(eigeneRegeln(736), (std::vector<std::string>{"SE_630695", "SE_630696", "SE_630693"}));
    EXPECT_EQ(eigeneRegeln(728), (std::vector<std::string>{"SE_630691", "SE_630692"}));
    EXPECT_EQ(eigeneRegeln(726), (std::vector<std::string>{"SE_630690"}));
    EXPECT_EQ(eigeneRegeln(738), (std::vector<std::string>{"SE_630453"}));
    EXPECT_EQ(eigeneRegeln(757), (std::vector<std::string>{"SE_630467"}));
    EXPECT_EQ(eigeneRegeln(759), (std::vector<std::string>{"SE_630468", "SE_630469"}));
    // An operand of the result lines that totals a list starts its list's
    // rules only; the other operands, the amounts, line 81 and the legal
    // form start none.
    EXPECT_EQ(eigeneRegeln(681), (std::vector<std::string>{"SE_630508", "SE_630509"}));
    EXPECT_EQ(eigeneRegeln(688), (std::vector<std::string>{"SE_630514", "SE_630515"}));
    EXPECT_EQ(eigeneRegeln(722), (std::vector<std::string>{"SE_630445", "SE_630446"}));
    EXPECT_EQ(eigeneRegeln(725), (std::vector<std::string>{"SE_630448", "SE_630449"}));
    EXPECT_EQ(eigeneRegeln(731), (std::vector<std::string>{"SE_630451", "SE_630452"}));
    EXPECT_EQ(eigeneRegeln(737), (std::vector<std::string>{"SE_630697", "SE_630698"}));
    EXPECT_EQ(eigeneRegeln(742), (std::vector<std::string>{"SE_630456", "SE_630457"}));
    for (std::int32_t feld : {674, 675, 689, 694, 727, 739, 740, 744, 758, 9}) {
        EXPECT_THAT(eigeneRegeln(feld), IsEmpty()) << feld;
    }
}

const std::string kEG = "/SE/Sonderberechnung/Ermittlung_Gewinn/";
const std::string kFehlertext = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

// An SE instance with the given content below Ermittlung_Gewinn.
std::string se(int n, const std::string& ermittlung) {
    return "<SE><Beteiligter>" + std::to_string(n) + "</Beteiligter><Bet><E6300001>B" + std::to_string(n) +
           "</E6300001></Bet><Sonderberechnung><Ermittlung_Gewinn>" + ermittlung +
           "</Ermittlung_Gewinn></Sonderberechnung></SE>";
}
// Rows of Gewinnzuschlag_6c_u_6b with an amount and no designation.
std::string ohneBezeichnung(int zeilen) {
    std::string s = "<Gewinnzuschlag_6c_u_6b>";
    for (int r = 1; r <= zeilen; ++r) s += "<Einz><E6306404>" + std::to_string(r) + ",00</E6306404></Einz>";
    return s + "</Gewinnzuschlag_6c_u_6b>";
}
std::string paarBefund(int p, int r) {
    return "Fehler 630444 " + kEG + "Gewinnzuschlag_6c_u_6b/Einz/E6306403(" + std::to_string(p) + ",1,1,1," +
           std::to_string(r) + ",1)";
}

// A restriction above N or a row above 99: the rule begins, and nothing else.
TEST(ErmittlungGewinnLauf, EinschraenkungAusserhalbDesBereichs) {
    const std::string daten = se(1, ohneBezeichnung(2)) + se(2, ohneBezeichnung(1));
    struct Fall {
        RuleFn regel;
        std::vector<int> einschraenkung;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle = {
        {SE_630444, {2}, {paarBefund(2, 1)}},
        {SE_630444, {3}, {}},
        {SE_630444, {1, 1, 1, 1, 2, 1}, {paarBefund(1, 2)}},
        {SE_630444, {1, 1, 1, 1, 100, 1}, {}},
        {SE_630640, {3}, {}},
        {SE_630648, {3}, {}},
        {SE_630458, {1, 1, 1, 1, 1, 1, 100, 1}, {}},
    };
    for (const Fall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(daten).regel(f.regel, f.einschraenkung).lauf();
        EXPECT_EQ(regelBefunde(lauf), f.erwartet) << ::testing::PrintToString(f.einschraenkung);
        EXPECT_EQ(lauf.schluesselNachRegel().size(), 1u);
    }
}

// An engine failure while row 5 of participant 3 reports: one evaluation
// error at row 1 of participant 3, rows 6 and 7 are not evaluated; any other
// exception leaves the rule.
TEST(ErmittlungGewinnLauf, LaufzeitfehlerInZeile5DesDrittenBeteiligten) {
    const std::string daten = se(1, "") + se(2, "") + se(3, ohneBezeichnung(7));
    RegelLauf lauf;
    lauf.daten(daten).wirfBeiEintrag(5, std::make_exception_ptr(std::runtime_error("kaputt"))).regel(SE_630444, {3});
    lauf.lauf();
    EXPECT_THAT(regelBefunde(lauf),
                ElementsAre(paarBefund(3, 1), paarBefund(3, 2), paarBefund(3, 3), paarBefund(3, 4), paarBefund(3, 1)));
    ASSERT_EQ(lauf.befunde().size(), 5u);
    EXPECT_EQ(lauf.befunde().back().text, kFehlertext + "kaputt");

    RegelLauf anders;
    anders.daten(daten)
        .wirfBeiEintrag(5, std::make_exception_ptr(std::invalid_argument("falsch")))
        .regel(SE_630444, {3});
    EXPECT_THROW(anders.lauf(), std::invalid_argument);
    EXPECT_EQ(regelBefunde(anders).size(), 4u);
}

// A cross-group rule walks every participant; an error stands at the first.
TEST(ErmittlungGewinnLauf, LaufzeitfehlerEinerRegelUeberAlleBeteiligten) {
    RegelLauf lauf;
    lauf.daten(se(1, "") + se(2, "") + se(3, ""))
        .wirfBeiEintrag(2, std::make_exception_ptr(std::runtime_error("x")))
        .regel(SE_630641, {0})
        .lauf();
    const std::string zeile93 = "Fehler 630641 " + kEG + "Stpfl_GuV/E6307002(";
    EXPECT_THAT(regelBefunde(lauf), ElementsAre(zeile93 + "1,1,1,1,1)", zeile93 + "1,1,1,1,1)"));
    EXPECT_EQ(lauf.befunde().back().text, kFehlertext + "x");
}

// Arithmetic beyond 64 bits gives the invalid number, and the comparison 2:
// line 89 against a fold that leaves the range is silent (values loaded
// without the formal check, which allows twelve digits).
TEST(ErmittlungGewinnLauf, FaltungAusserhalbDes64BitBereichsSchweigt) {
    const std::string daten = se(1,
                                 "<Uebertrag><E6305501>1,00</E6305501><E6305601>1,00</E6305601></Uebertrag>"
                                 "<Korrektur_GuV><E6306801>1,00</E6306801></Korrektur_GuV>");
    const auto lauf = [&](const char* minuend, const char* subtrahend) {
        RegelLauf l;
        l.daten(daten)
            .ungeprueft(RtExternalIdentifier("E6305501", {1, 1, 1, 1, 1}, -2), minuend)
            .ungeprueft(RtExternalIdentifier("E6305601", {1, 1, 1, 1, 1}, -2), subtrahend)
            .regel(SE_630648, {1})
            .lauf();
        return regelBefunde(l);
    };
    const std::string befund = "Fehler 630648 " + kEG + "Korrektur_GuV/E6306801(1,1,1,1,1)";
    EXPECT_THAT(lauf("9223372036854775807", "-9223372036854775807"), IsEmpty());
    // Within the range the same fold reports.
    EXPECT_THAT(lauf("4611686018427387903", "-4611686018427387903"), ElementsAre(befund));
}

// Partial runs through the validator: the rules anchored at the given field,
// restricted to its instance; only the given instances are addressable.
struct Teillauf : ValidatorTeillauf {
    using ValidatorTeillauf::ValidatorTeillauf;

    // The timing lines of the rules of these sections (or of the named ones).
    std::vector<Zeit> eigeneZeiten(const std::set<std::string>& nur = {}) const {
        return zeitenVon(nur.empty() ? eigene() : nur);
    }
};

RtExternalIdentifier inSE(const char* feld, std::vector<int> indizes) {
    return RtExternalIdentifier(feld, std::move(indizes), -2);
}

TEST(ErmittlungGewinnTeillauf, Zeile89LaeuftPraesenzDannFormelFuerIhrenBeteiligten) {
    // Line 89 of participant 2 with its 18 operands given (an operand outside
    // the given set would read as undefined): 3,00 - 1,00 against 1,00.
    std::vector<RtExternalIdentifier> gegeben;
    for (const char* f : {"E6306801", "E6305501", "E6305601", "E6307205", "E6307208"})
        gegeben.push_back(inSE(f, {2, 1, 1, 1, 1}));
    for (const char* f : {"E6307203", "E6307204", "E6307206", "E6307207", "E6309612", "E6309607", "E6309606",
                          "E6307302", "E6307402", "E6307502", "E6306401", "E6304804", "E6306702", "E6306703"})
        gegeben.push_back(inSE(f, {2, 1, 1, 1, 1, 1}));
    Teillauf t(gegeben);
    t.wert("E6306801", {2, 1, 1, 1, 1}, "1,00").wert("E6305501", {2, 1, 1, 1, 1}, "3,00");
    t.wert("E6305601", {2, 1, 1, 1, 1}, "1,00");
    // Participant 1 is faulty too, and not looked at.
    t.wert("E6306801", {1, 1, 1, 1, 1}, "5,00").wert("E6305501", {1, 1, 1, 1, 1}, "1,00");
    t.lauf();
    // The operands that total a list start their list's rules beside these.
    const std::set<std::string> zeile89{"SE_630640", "SE_630648"};
    EXPECT_EQ(t.eigeneZeiten(zeile89), (std::vector<Zeit>{{"mvk_SE_630640", 2}, {"mvk_SE_630648", 2}}));
    EXPECT_THAT(t.befunde(), ElementsAre("630648"));
    ASSERT_EQ(t.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(t.ergebnis.getEintraege()[0].instanz.getIndizes(), (std::vector<int>{2, 1, 1, 1, 1}));

    // Line 89 given without a value: the presence rule reports, the formula
    // is silent.
    Teillauf leer(gegeben);
    leer.wert("E6305501", {2, 1, 1, 1, 1}, "3,00");
    leer.lauf();
    EXPECT_EQ(leer.eigeneZeiten(zeile89), (std::vector<Zeit>{{"mvk_SE_630640", 2}, {"mvk_SE_630648", 2}}));
    EXPECT_THAT(leer.befunde(), ElementsAre("630640"));
}

TEST(ErmittlungGewinnTeillauf, Zeile78LaeuftDieRechtsformregel) {
    // With the legal form given (a corporation): one finding at participant 2.
    Teillauf mit({inSE("E6307205", {2, 1, 1, 1, 1}), inSE("E6307208", {2, 1, 1, 1, 1}),
                  RtExternalIdentifier("E6000602", {1, 1, 1}, -2)});
    mit.wert("E6000602", {1, 1, 1}, "350").wert("E6307208", {2, 1, 1, 1, 1}, "5,00");
    mit.lauf();
    EXPECT_EQ(mit.eigeneZeiten(), (std::vector<Zeit>{{"mvk_SE_630679", 2}}));
    EXPECT_THAT(mit.befunde(), ElementsAre("630679"));

    // The legal form held but not given: it is not addressable, the rule is silent.
    Teillauf ohne({inSE("E6307205", {2, 1, 1, 1, 1}), inSE("E6307208", {2, 1, 1, 1, 1})});
    ohne.wert("E6000602", {1, 1, 1}, "350").wert("E6307208", {2, 1, 1, 1, 1}, "5,00");
    ohne.lauf();
    EXPECT_EQ(ohne.eigeneZeiten(), (std::vector<Zeit>{{"mvk_SE_630679", 2}}));
    EXPECT_THAT(ohne.befunde(), IsEmpty());
}

TEST(ErmittlungGewinnTeillauf, BezeichnungLaeuftNurDiePaarregelIhrerZeile) {
    // Rows 1 to 3 of participant 2 without designation; row 3 is given.
    Teillauf t({inSE("E6306403", {2, 1, 1, 1, 3, 1}), inSE("E6306404", {2, 1, 1, 1, 3, 1})});
    for (int r = 1; r <= 3; ++r) t.wert("E6306404", {2, 1, 1, 1, r, 1}, std::to_string(r) + ",00");
    t.lauf();
    EXPECT_EQ(t.eigeneZeiten(), (std::vector<Zeit>{{"mvk_SE_630444", 2}}));
    EXPECT_THAT(t.befunde(), ElementsAre("630444"));
    ASSERT_EQ(t.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(t.ergebnis.getEintraege()[0].instanz.getIndizes(), (std::vector<int>{2, 1, 1, 1, 3, 1}));
}

TEST(ErmittlungGewinnTeillauf, ReservezeileLaeuftNurIhrePaarregel) {
    // Release of reserves, row 3 of participant 2 (eight index levels).
    Teillauf t({inSE("E6305906", {2, 1, 1, 1, 1, 1, 3, 1}), inSE("E6305907", {2, 1, 1, 1, 1, 1, 3, 1})});
    for (int r = 1; r <= 3; ++r) t.wert("E6305907", {2, 1, 1, 1, 1, 1, r, 1}, "5,00");
    t.lauf();
    EXPECT_EQ(t.eigeneZeiten(), (std::vector<Zeit>{{"mvk_SE_630467", 2}}));
    EXPECT_THAT(t.befunde(), ElementsAre("630467"));
    ASSERT_EQ(t.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(t.ergebnis.getEintraege()[0].instanz.getIndizes(), (std::vector<int>{2, 1, 1, 1, 1, 1, 3, 1}));
}

TEST(ErmittlungGewinnTeillauf, BetragLaeuftNichts) {
    for (const RtExternalIdentifier& f :
         {inSE("E6306404", {2, 1, 1, 1, 1, 1}), inSE("E6305907", {2, 1, 1, 1, 1, 1, 1, 1}),
          inSE("E6307208", {2, 1, 1, 1, 1}), inSE("E6305501", {2, 1, 1, 1, 1})}) {
        Teillauf t({f});
        t.wert(f.getFeldkennung(), f.getIndizes(), "1,00");
        t.lauf();
        EXPECT_THAT(t.eigeneZeiten(), IsEmpty()) << f.getFeldkennung();
        EXPECT_THAT(t.befunde(), IsEmpty()) << f.getFeldkennung();
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
