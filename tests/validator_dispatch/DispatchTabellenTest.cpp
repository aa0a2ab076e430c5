// The generated dispatch tables against the lists derived from the rows:
// sizes, the split into error and hint rules, the readable error and hint
// lists, timing keys, the groups, and which entries are built.
#include "validator/DispatchTabellen.h"
#include "validator/RegelStatus.h"
#include "validator/dispatch/Anzahlen.h"
#include "validator/meta/Q35Tabellen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;

// Copies the names into strings, so that two lists compare by text and in order rather than by
// pointer.
std::vector<std::string> namen(const RegelListe& liste) {
    std::vector<std::string> n;
    for (const RegelEintrag& e : liste) n.emplace_back(e.name);
    return n;
}

// A rule name with the index of its list, the same index that selects an entry of alle, fehler and
// hinweis in the tables.
struct Zeile {
    std::size_t liste;
    std::string name;
};

// The error and hint lists as the readable derived table gives them.
const std::vector<Zeile>& zweitquelle(bool hinweis) {
    // Built once, on the first call, by including the definition file inside the lambda. Each of
    // the two lambdas gives one of the row macros a body and leaves the other empty, so the same
    // file yields the error rows here and the hint rows below.
    static const std::vector<Zeile> fehler = [] {
        std::vector<Zeile> z;
// Pastes the list name onto k to get the index constant and turns the rule name into a string: a
// row with the list UBAR and the name Ubar_600022 becomes {kUBAR, "Ubar_600022"}.
#define DISPATCH_FEHLER(liste, position, pfad, name) z.push_back({k##liste, #name});
#define DISPATCH_HINWEIS(liste, position, pfad, name)
#include "validator/dispatch/FehlerHinweis.def"
#undef DISPATCH_FEHLER
#undef DISPATCH_HINWEIS
        return z;
    }();
    static const std::vector<Zeile> hinweise = [] {
        std::vector<Zeile> z;
#define DISPATCH_FEHLER(liste, position, pfad, name)
// The roles are swapped here. This needs the #undef lines after the first include, since
// redefining a macro with a different body is an error.
#define DISPATCH_HINWEIS(liste, position, pfad, name) z.push_back({k##liste, #name});
#include "validator/dispatch/FehlerHinweis.def"
#undef DISPATCH_FEHLER
#undef DISPATCH_HINWEIS
        return z;
    }();
    return hinweis ? hinweise : fehler;
}

// Keeps the file's row order within the list, which the comparisons with the tables depend on.
std::vector<std::string> zweitquelle(bool hinweis, std::size_t liste) {
    std::vector<std::string> n;
    for (const Zeile& z : zweitquelle(hinweis))
        if (z.liste == liste) n.push_back(z.name);
    return n;
}

// The rule names that have a row in rules/**/*.def.
std::set<std::string> regelZeilen() {
    // A set, so a rule with two rows counts once. The size comparisons in the tests would then
    // fail, because the tables would hold more entries than there are names here.
    std::set<std::string> namen;
    // Takes the first argument of a macro call that starts a line: RULE_ANY(Ubar_600022, ...)
    // gives Ubar_600022. The name has to stand on the same line as the macro, because the files
    // are matched line by line.
    const std::regex zeile(R"(^\s*RULE_\w*\s*\(\s*([A-Za-z_]\w*))");
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(MIRT_SOURCE_DIR) + "/rules")) {
        if (e.path().extension() != ".def") continue;
        std::ifstream in(e.path());
        std::string text;
        std::smatch m;
        // The match refers into text, so the name is copied into the set before the next getline
        // overwrites the line.
        while (std::getline(in, text))
            if (std::regex_search(text, m, zeile)) namen.insert(m[1]);
    }
    return namen;
}

TEST(DispatchTabellen, ListSizesOfEveryFamily) {
    const DispatchTabellen& t = generierteTabellen();
    struct Erwartet {
        std::size_t alle, fehler, hinweis;
    };
#define ANZAHLEN(l) \
    { kAnzahlAlle_##l, kAnzahlFehler_##l, kAnzahlHinweis_##l }
    // The position in this array is the list index, so the order here has to follow the k
    // constants. The macro pastes the list name onto the three count constants.
    const Erwartet erwartet[kAnzahlListen] = {ANZAHLEN(Erklaerung), ANZAHLEN(UBAR), ANZAHLEN(AVUBAR),
                                              ANZAHLEN(SZ),         ANZAHLEN(SE),   ANZAHLEN(AVSE),
                                              ANZAHLEN(ER),         ANZAHLEN(LuF),  ANZAHLEN(Vorsatz)};
#undef ANZAHLEN
    std::size_t alle = 0;
    for (std::size_t l = 0; l < kAnzahlListen; ++l) {
        EXPECT_EQ(t.alle[l].anzahl, erwartet[l].alle) << l;
        EXPECT_EQ(t.fehler[l].anzahl, erwartet[l].fehler) << l;
        EXPECT_EQ(t.hinweis[l].anzahl, erwartet[l].hinweis) << l;
        // Error and hint rules together make up the whole list, so an entry left out of both or
        // put in both shifts the sum.
        EXPECT_EQ(t.fehler[l].anzahl + t.hinweis[l].anzahl, t.alle[l].anzahl) << l;
        alle += t.alle[l].anzahl;
    }
    EXPECT_EQ(t.beteiligte.anzahl, kAnzahlBeteiligte);
    // Every row is one entry: the lists and the participant rules hold as
    // many rules as the rule files have rows.
    EXPECT_EQ(alle + t.beteiligte.anzahl, regelZeilen().size());
    EXPECT_EQ(rulesTotal(), regelZeilen().size());
    EXPECT_EQ(kAnzahlRegeln, regelZeilen().size());
}

// Each group's error list followed by its hint list is its all-rules list,
// and both equal the readable derived lists, name for name.
TEST(DispatchTabellen, ErrorThenHintListIsTheAllRulesList) {
    const DispatchTabellen& t = generierteTabellen();
    for (std::size_t l = 0; l < kAnzahlListen; ++l) {
        // The second source has no combined list, so it is put together here: the error names
        // first, then the hint names.
        std::vector<std::string> fehlerDannHinweis = zweitquelle(false, l);
        const std::vector<std::string> hinweise = zweitquelle(true, l);
        fehlerDannHinweis.insert(fehlerDannHinweis.end(), hinweise.begin(), hinweise.end());
        EXPECT_EQ(namen(t.alle[l]), fehlerDannHinweis) << l;
        EXPECT_EQ(namen(t.fehler[l]), zweitquelle(false, l)) << l;
        EXPECT_EQ(namen(t.hinweis[l]), hinweise) << l;
    }
}

TEST(DispatchTabellen, AnchorsOfTheOrder) {
    const DispatchTabellen& t = generierteTabellen();
    const RegelListe& erkl = t.alle[kErklaerung];
    EXPECT_EQ(*erkl.begin()->timingKey, "mvk_Ubar_600044");
    // end() points behind the last entry, so one step back gives the last rule. This needs a list
    // that is not empty.
    EXPECT_EQ(*(erkl.end() - 1)->timingKey, "mvk_SE_630714");
    const std::vector<std::string> ubar = namen(t.alle[kUBAR]);
    EXPECT_EQ(ubar.front(), "Ubar_600022");
    // The last error rule and the last hint rule.
    EXPECT_EQ(ubar[t.fehler[kUBAR].anzahl - 1], "Ubar_600017");
    EXPECT_EQ(ubar.back(), "Ubar_600016");
    EXPECT_EQ(namen(t.hinweis[kVorsatz]), std::vector<std::string>{"Vorsatzdaten_Datum_vor_Veranlagungsjahr"});
    EXPECT_EQ(namen(t.beteiligte),
              (std::vector<std::string>{"vk_vkBeteiligter_req_2", "vk_vkBeteiligter_req_0", "vk_vkBeteiligter_req_1",
                                        "vk_vk_vk_grp_SE_vk_grp_Beteiligter_unq", "vk_vkBeteiligter_solo_2",
                                        "vk_vk_vk_grp_AVSE_vk_grp_Beteiligter_unq", "vk_vkBeteiligter_solo_0",
                                        "vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq", "vk_vkBeteiligter_solo_1"}));
}

TEST(DispatchTabellen, PreliminaryTriosByKeyField) {
    const DispatchTabellen& t = generierteTabellen();
    // Each row pairs a field number with the digit that ends the req and solo rule names. The
    // digits do not follow the order of the groups: SE has 2, AVSE has 0 and ER has 1.
    const std::pair<std::int32_t, const char*> erwartet[] = {{504, "2"}, {765, "0"}, {951, "1"}};
    const char* gruppe[] = {"SE", "AVSE", "ER"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.vorab[i].feldnummer, erwartet[i].first);
        const std::string z = erwartet[i].second;
        // Each trio runs in the order req, unq, solo. Together the three trios hold the same nine
        // names as the participant list, which has them in another order.
        EXPECT_EQ(namen(t.vorab[i].regeln),
                  (std::vector<std::string>{"vk_vkBeteiligter_req_" + z,
                                            std::string("vk_vk_vk_grp_") + gruppe[i] + "_vk_grp_Beteiligter_unq",
                                            "vk_vkBeteiligter_solo_" + z}));
    }
}

// One timing key per rule: "mvk_" + name, the same string object in every
// family that holds the rule.
TEST(DispatchTabellen, TimingKeysOncePerRule) {
    const DispatchTabellen& t = generierteTabellen();
    // Holds addresses, not texts, so two equal strings at different places count as two keys.
    std::set<const std::string*> schluessel;
    std::set<std::string> namenGesehen;
    // A failed ASSERT inside the lambda leaves the lambda alone. The test goes on with the next
    // list, but the null key is not dereferenced.
    auto pruefe = [&](const RegelListe& liste) {
        for (const RegelEintrag& e : liste) {
            ASSERT_NE(e.timingKey, nullptr);
            EXPECT_EQ(*e.timingKey, std::string("mvk_") + e.name);
        }
    };
    for (std::size_t l = 0; l < kAnzahlListen; ++l) {
        pruefe(t.alle[l]);
        pruefe(t.fehler[l]);
        pruefe(t.hinweis[l]);
        for (const RegelEintrag& e : t.alle[l]) {
            schluessel.insert(e.timingKey);
            // insert reports false for a name already present, so a rule that stands in two
            // families, or twice in one, is reported by name.
            EXPECT_TRUE(namenGesehen.insert(e.name).second) << e.name;
        }
        // Has to come after the loop over the all-rules list, which fills the set. An error or
        // hint entry with a key string of its own would not be found, even if the text were equal.
        for (const RegelListe* teil : {&t.fehler[l], &t.hinweis[l]})
            for (const RegelEintrag& e : *teil) EXPECT_TRUE(schluessel.count(e.timingKey)) << e.name;
    }
    pruefe(t.beteiligte);
    for (const RegelEintrag& e : t.beteiligte) EXPECT_TRUE(namenGesehen.insert(e.name).second) << e.name;
    // The participants' keys were not put into the set, so their number is taken off the total.
    // Their names were added, so the next line compares with the full number.
    EXPECT_EQ(schluessel.size(), regelZeilen().size() - t.beteiligte.anzahl);
    EXPECT_EQ(namenGesehen.size(), regelZeilen().size());
}

// Group names and bounds: the groups of the form's container table with
// their highest instance number, in the schema's order.
TEST(DispatchTabellen, GroupsAreTheFormsTopContainers) {
    std::vector<std::pair<std::string, std::int64_t>> obere;
    // The container table ends with an entry whose path is null.
    for (const auto* c = kQ35Container; c->path != nullptr; ++c) {
        const std::string pfad = c->path;
        // The search starts behind the leading slash, so a path with a further slash is a nested
        // container: /SE is kept as SE, while /SE/Bet is passed over.
        if (pfad.find('/', 1) == std::string::npos) obere.emplace_back(pfad.substr(1), c->maxIndex);
    }
    // Ends the test on different sizes, since the loop below indexes both with the same i.
    ASSERT_EQ(obere.size(), kGruppen.size());
    for (std::size_t i = 0; i < kGruppen.size(); ++i) {
        EXPECT_EQ(obere[i].first, kGruppen[i].name);
        EXPECT_EQ(obere[i].second, kGruppen[i].grenze) << kGruppen[i].name;
        // List 0 belongs to Erklaerung, so the first container has list 1.
        EXPECT_EQ(kGruppen[i].liste, i + 1);
    }
}

TEST(DispatchTabellen, EntriesAreBuiltExactlyForTheRowsOfTheRules) {
    const DispatchTabellen& t = generierteTabellen();
    const std::set<std::string> zeilen = regelZeilen();
    std::vector<std::string> fehlend;
    // merke is true for the all-rules lists and the participants. The other lists repeat those
    // entries, and noting them too would put absent rules into fehlend more than once.
    auto pruefe = [&](const RegelListe& liste, bool merke) {
        for (const RegelEintrag& e : liste) {
            // Tests both directions at once: a rule with a row must have a function, and a rule
            // without one must have none.
            EXPECT_EQ(e.fn != nullptr, zeilen.count(e.name) == 1) << e.name;
            if (merke && e.fn == nullptr) fehlend.emplace_back(e.name);
        }
    };
    for (std::size_t l = 0; l < kAnzahlListen; ++l) {
        pruefe(t.alle[l], true);
        pruefe(t.fehler[l], false);
        pruefe(t.hinweis[l], false);
    }
    pruefe(t.beteiligte, true);
    for (const VorabListe& v : t.vorab) pruefe(v.regeln, false);

    EXPECT_EQ(rulesBuilt(), zeilen.size());
    std::vector<std::string> status;
    for (const char* n : missingRules()) status.emplace_back(n);
    // Compares the order too: missingRules() goes through the lists by index and then through the
    // participants, as the loops above do.
    EXPECT_EQ(status, fehlend);
    EXPECT_EQ(rulesBuilt() + status.size(), rulesTotal());
}

}  // namespace
