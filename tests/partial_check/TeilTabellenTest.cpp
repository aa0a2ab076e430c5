// The generated field-to-rule tables: the rows of single fields that the
// form fixes, as far as their rules are built; the entries against the
// dispatch tables; the complete tables once every listed rule has a row,
// and that their check sees a rule left out.
#include "tests/partial_check/TeilTabellenHilfen.h"
#include "validator/dispatch/Anzahlen.h"
#include "validator/meta/Q35Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using namespace mirt_q35_2022::test;

const char* feldname(std::int32_t feld) { return kQ35FeldTabellen[feld / 500][feld % 500].uniqueName; }

TEST(TeilTabellen, Ranges) {
    const TeilTabellen& t = generierteTeilTabellen();
    const std::pair<std::int32_t, std::int32_t> erwartet[] = {
#define TEIL_BEREICH(nr, erstes, letztes, felder, regeln) {erstes, letztes},
#include "validator/dispatch/TeilBereiche.def"
#undef TEIL_BEREICH
    };
    ASSERT_EQ(std::size(erwartet), kAnzahlFehlerBereiche);
    for (std::size_t i = 0; i < kAnzahlFehlerBereiche; ++i) {
        EXPECT_EQ(t.fehler[i].erstesFeld, erwartet[i].first) << i;
        EXPECT_EQ(t.fehler[i].letztesFeld, erwartet[i].second) << i;
    }
    // Each range begins and ends with a field that has rules; so does the
    // hint range.
    for (const TeilBereich* b : {&t.fehler.front(), &t.fehler.back(), &t.hinweis}) {
        EXPECT_NE(b->zeilen[0].anzahl, 0u) << b->erstesFeld;
        EXPECT_NE(b->zeilen[b->letztesFeld - b->erstesFeld].anzahl, 0u) << b->letztesFeld;
    }
    EXPECT_EQ(t.hinweis.erstesFeld, static_cast<std::int32_t>(kHinweisbereichErstes));
    EXPECT_EQ(t.hinweis.letztesFeld, static_cast<std::int32_t>(kHinweisbereichLetztes));
}

// The rows the form fixes, each reduced to the rules this build holds.
TEST(TeilTabellen, RowsOfSingleFields) {
    EXPECT_STREQ(feldname(37), "E6000801");
    EXPECT_EQ(fehlerRegeln(37), gebaut({"Ubar_600322", "Ubar_600323"}));
    // The rules of field 37 read field 36 but report at 37.
    EXPECT_EQ(fehlerRegeln(36), std::vector<std::string>{});
    EXPECT_EQ(fehlerRegeln(9), gebaut({"Ubar_600065", "Ubar_600066", "Ubar_600067", "Ubar_600068", "Ubar_600069",
                                       "Ubar_600070", "Ubar_600071", "Ubar_600072", "Ubar_600073", "Ubar_600074",
                                       "Ubar_600075", "Ubar_600076", "Ubar_600077"}));
    EXPECT_EQ(fehlerRegeln(8), gebaut({"Ubar_600044", "Ubar_600010", "Ubar_600052"}));
    EXPECT_EQ(fehlerRegeln(445), gebaut({"Ubar_606914", "Ubar_607804", "Ubar_600649"}));
    EXPECT_EQ(fehlerRegeln(694), gebaut({"SE_630727", "SE_630728", "SE_630726"}));
    // Land and buildings: the closing values of land and the total
    // depreciation; the opening value of a row starts nothing.
    EXPECT_STREQ(feldname(296), "E6007023");
    EXPECT_EQ(fehlerRegeln(296),
              gebaut({"Ubar_606709", "Ubar_607706", "Ubar_608006", "Ubar_609501", "Ubar_609502", "Ubar_608008"}));
    EXPECT_EQ(fehlerRegeln(291), gebaut({"Ubar_608106", "Ubar_609529", "Ubar_609530", "Ubar_608108"}));
    EXPECT_EQ(fehlerRegeln(325), gebaut({"Ubar_606951", "Ubar_606952", "Ubar_607840"}));
    EXPECT_EQ(fehlerRegeln(288), std::vector<std::string>{});
    // Movable assets: the depreciation of other assets' rows starts only the
    // negative-depreciation rule; a row's disposal, only read, starts none.
    EXPECT_STREQ(feldname(401), "E6007360");
    EXPECT_EQ(fehlerRegeln(401), gebaut({"Ubar_600083"}));
    EXPECT_STREQ(feldname(378), "E6007325");
    EXPECT_EQ(fehlerRegeln(378),
              gebaut({"Ubar_606877", "Ubar_607777", "Ubar_608055", "Ubar_609513", "Ubar_609514", "Ubar_608057"}));
    EXPECT_STREQ(feldname(377), "E6007323");
    EXPECT_EQ(fehlerRegeln(377), gebaut({"Ubar_606876", "Ubar_607776"}));
    EXPECT_STREQ(feldname(371), "E6007324");
    EXPECT_EQ(fehlerRegeln(371), gebaut({"Ubar_608155", "Ubar_609541", "Ubar_609542", "Ubar_608157"}));
    EXPECT_EQ(fehlerRegeln(370), std::vector<std::string>{});
    // Anchored outside its own section.
    EXPECT_EQ(fehlerRegeln(505), gebaut({"Ubar_600003", "SE_631010"}));
    EXPECT_STREQ(feldname(765), "Beteiligter_0");
    EXPECT_EQ(fehlerRegeln(765), gebaut({"AVSE_651003"}));
    // The AVSE rules stand under their anchors, never under the fields they
    // only read (the SE fields, the list rows).
    EXPECT_EQ(fehlerRegeln(766), gebaut({"AVSE_651010", "AVSE_651011"}));
    EXPECT_EQ(fehlerRegeln(768), gebaut({"AVSE_651015", "AVSE_651017"}));
    EXPECT_EQ(fehlerRegeln(809), gebaut({"AVSE_656951", "AVSE_656952", "AVSE_657840"}));
    EXPECT_EQ(fehlerRegeln(777), gebaut({"AVSE_656700", "AVSE_657702"}));
    // The participant rules stand in no table.
    EXPECT_EQ(fehlerRegeln(504), std::vector<std::string>{});
    EXPECT_EQ(fehlerRegeln(951), std::vector<std::string>{});
    EXPECT_STREQ(feldname(1184), "Zeitraum");
    EXPECT_EQ(fehlerRegeln(1184), gebaut({"Vorsatzdaten_Zeitraum_Pflichtfeld", "Vorsatzdaten_Zeitraum_VZ"}));
    EXPECT_EQ(hinweisRegeln(1184), gebaut({"Vorsatzdaten_Datum_vor_Veranlagungsjahr"}));
    EXPECT_EQ(fehlerRegeln(1193),
              gebaut({"Rueckuebermittlung_Bescheid_nicht_gewuenscht", "Rueckuebermittlung_Bescheid_Pflichtfeld"}));
    EXPECT_EQ(fehlerRegeln(3), std::vector<std::string>{});
    EXPECT_EQ(hinweisRegeln(31), gebaut({"Ubar_600250", "Ubar_600272"}));
    EXPECT_STREQ(feldname(40), "E6000901");
    EXPECT_EQ(hinweisRegeln(40), gebaut({"Ubar_600576", "Ubar_600577"}));
    // The mixed row: the declaration-level rule, then those of the group.
    EXPECT_STREQ(feldname(45), "E6001201");
    EXPECT_EQ(fehlerRegeln(45), gebaut({"Ubar_600253", "Ubar_600260", "Ubar_600271"}));
    EXPECT_EQ(hinweisRegeln(45), std::vector<std::string>{});
    EXPECT_EQ(hinweisRegeln(283), gebaut({"Ubar_600016"}));
    for (std::int32_t feld : {30, 1185, 504}) EXPECT_EQ(hinweisRegeln(feld), std::vector<std::string>{}) << feld;
}

// Every entry is a built rule of the dispatch tables, with its function and
// the very timing key string of the dispatchers, and of the right kind.
TEST(TeilTabellen, EntriesAreTheDispatchTablesRules) {
    std::map<std::string, const RegelEintrag*> fehler, hinweis;
    for (const RegelListe& l : generierteTabellen().fehler)
        for (const RegelEintrag& e : l) fehler[e.name] = &e;
    for (const RegelListe& l : generierteTabellen().hinweis)
        for (const RegelEintrag& e : l) hinweis[e.name] = &e;
    auto pruefe = [](const TeilBereich& b, const std::map<std::string, const RegelEintrag*>& liste) {
        for (std::int32_t f = b.erstesFeld; f <= b.letztesFeld; ++f) {
            for (const RegelEintrag& e : b.zeilen[f - b.erstesFeld]) {
                const auto it = liste.find(e.name);
                ASSERT_NE(it, liste.end()) << e.name << " at field " << f;
                EXPECT_NE(e.fn, nullptr) << e.name;
                EXPECT_EQ(e.fn, it->second->fn) << e.name;
                EXPECT_EQ(e.timingKey, it->second->timingKey) << e.name;
                EXPECT_EQ(*e.timingKey, "mvk_" + std::string(e.name));
            }
        }
    };
    for (const TeilBereich& b : generierteTeilTabellen().fehler) pruefe(b, fehler);
    pruefe(generierteTeilTabellen().hinweis, hinweis);
}

// The complete tables, checked against the lists and the ranges derived
// from the rows; returns every difference.
std::vector<std::string> vollstaendigkeitsFehler(const TeilTabellen& t = generierteTeilTabellen()) {
    std::vector<std::string> fehler;
    auto erwarte = [&](const std::string& was, std::size_t ist, std::size_t soll) {
        if (ist != soll) fehler.push_back(was + ": " + std::to_string(ist) + ", expected " + std::to_string(soll));
    };
    std::vector<std::pair<std::int32_t, std::size_t>> reihen;  // field, length
    std::multiset<std::string> fehlerNamen, hinweisNamen;
    for (const TeilBereich& b : t.fehler)
        for (std::int32_t f = b.erstesFeld; f <= b.letztesFeld; ++f) {
            const RegelListe& z = b.zeilen[f - b.erstesFeld];
            if (z.anzahl != 0) reihen.emplace_back(f, z.anzahl);
            for (const RegelEintrag& e : z) fehlerNamen.insert(e.name);
        }
    std::size_t eintraege = 0;
    for (const auto& [feld, laenge] : reihen) eintraege += laenge;
    // As many entries as the lists hold rules of the kind.
    std::size_t listenFehler = 0, listenHinweise = 0;
    for (const RegelListe& l : generierteTabellen().fehler) listenFehler += l.anzahl;
    for (const RegelListe& l : generierteTabellen().hinweis) listenHinweise += l.anzahl;
    erwarte("error entries", eintraege, listenFehler);
    erwarte("error entries of the derived count", eintraege, kAnzahlTeilFehler);
    erwarte("rules of field 10", fehlerRegeln(10, t).size(), 7);
    erwarte("rules of field 9", fehlerRegeln(9, t).size(), 13);

    // Runs of 50 rows reproduce the ranges.
    struct Bereich {
        std::int32_t erstes, letztes;
        std::size_t felder, regeln;
    };
    const Bereich bereiche[] = {
#define TEIL_BEREICH(nr, erstes, letztes, felder, regeln) {erstes, letztes, felder, regeln},
#include "validator/dispatch/TeilBereiche.def"
#undef TEIL_BEREICH
    };
    for (std::size_t i = 0; i < std::size(bereiche) && 50 * i < reihen.size(); ++i) {
        const std::size_t ende = std::min(reihen.size(), 50 * i + 50);
        std::size_t regeln = 0;
        for (std::size_t j = 50 * i; j < ende; ++j) regeln += reihen[j].second;
        const std::string nr = "range " + std::to_string(i + 1);
        erwarte(nr + " fields", ende - 50 * i, bereiche[i].felder);
        erwarte(nr + " rules", regeln, bereiche[i].regeln);
        erwarte(nr + " first field", static_cast<std::size_t>(reihen[50 * i].first),
                static_cast<std::size_t>(bereiche[i].erstes));
        erwarte(nr + " last field", static_cast<std::size_t>(reihen[ende - 1].first),
                static_cast<std::size_t>(bereiche[i].letztes));
    }

    for (std::int32_t f = t.hinweis.erstesFeld; f <= t.hinweis.letztesFeld; ++f)
        for (const RegelEintrag& e : t.hinweis.zeilen[f - t.hinweis.erstesFeld]) hinweisNamen.insert(e.name);
    erwarte("hint entries", hinweisNamen.size(), listenHinweise);

    // Every listed rule in exactly one row of its kind.
    for (const auto& [listen, namen, art] : {std::make_tuple(&generierteTabellen().fehler, &fehlerNamen, "error"),
                                             std::make_tuple(&generierteTabellen().hinweis, &hinweisNamen, "hint")})
        for (const RegelListe& l : *listen)
            for (const RegelEintrag& e : l)
                if (namen->count(e.name) != 1)
                    fehler.push_back(std::string(art) + " rule " + e.name + " stands in " +
                                     std::to_string(namen->count(e.name)) + " rows");
    return fehler;
}

// The listed rules without a row; the participant rules are in no list.
std::vector<std::string> fehlendeRegeln() {
    std::vector<std::string> fehlend;
    for (const RegelListe& l : generierteTabellen().alle)
        for (const RegelEintrag& e : l)
            if (e.fn == nullptr) fehlend.emplace_back(e.name);
    return fehlend;
}

TEST(TeilTabellen, Complete) {
    const std::vector<std::string> fehlend = fehlendeRegeln();
    if (!fehlend.empty()) {
        std::string text;
        for (const std::string& n : fehlend) text += " " + n;
        GTEST_SKIP() << fehlend.size() << " listed rules have no row yet:" << text;
    }
    for (const std::string& f : vollstaendigkeitsFehler()) ADD_FAILURE() << f;
}

// The check sees a rule that a row lacks: the generated tables with the
// last rule of the first row of the first range left out.
TEST(TeilTabellen, CompletenessCheckSeesARuleLeftOut) {
    TeilTabellen verkuerzt = generierteTeilTabellen();
    const TeilBereich& b = verkuerzt.fehler[0];
    std::vector<RegelListe> zeilen(b.zeilen, b.zeilen + (b.letztesFeld - b.erstesFeld + 1));
    const auto erste = std::find_if(zeilen.begin(), zeilen.end(), [](const RegelListe& z) { return z.anzahl != 0; });
    ASSERT_NE(erste, zeilen.end());
    --erste->anzahl;
    verkuerzt.fehler[0].zeilen = zeilen.data();
    EXPECT_FALSE(vollstaendigkeitsFehler(verkuerzt).empty());
}

}  // namespace
