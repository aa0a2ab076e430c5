#include "kalvorrules/runtime/WerteTabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Adresse = std::tuple<std::string, int, std::vector<int>>;

struct Erwartet {
    std::string wert;
    std::string intern;
    std::size_t reihenfolge;
};

// The table against a map over many addresses: names short, of 8 to 16 bytes
// and longer, index vectors up to 8 long (beyond the entry's own room), texts
// short and long, values replaced, several growths of the table and more
// entries than one block holds.
TEST(WerteTabelle, AgreesWithAMapOverManyAddresses) {
    const std::vector<std::string> namen{
        "E1", "E6000017", "E6300010", "Beteiligter_2", "/SE/Liste", "E6000017_mit_einem_langen_Namen", "E6300011"};
    std::mt19937 zufall(51);
    std::map<Adresse, Erwartet> karte;
    WerteTabelle tabelle;
    for (int i = 0; i < 6000; ++i) {
        const std::string& name = namen[zufall() % (namen.size() - 1)];  // the last name never entered
        std::vector<int> indizes(zufall() % 9);
        for (int& k : indizes) {
            k = static_cast<int>(zufall() % 4) + 1;
        }
        const int usb = static_cast<int>(zufall() % 3) - 2;
        const std::string intern = zufall() % 5 == 0 ? std::string(40, 'x') + std::to_string(i) : std::to_string(i);
        const std::string wert = zufall() % 3 == 0 ? intern + ",00" : intern;
        tabelle.setze(RtInternalIdentifier(name, IndexVektor(indizes.begin(), indizes.end()), usb), wert, intern,
                      false);
        const Adresse a{name, usb, indizes};
        const auto it = karte.find(a);
        karte[a] = Erwartet{wert, intern, it == karte.end() ? karte.size() : it->second.reihenfolge};
    }
    ASSERT_EQ(tabelle.size(), karte.size());
    ASSERT_GT(karte.size(), 1024u);
    std::vector<const Erwartet*> nachReihenfolge(karte.size());
    for (const auto& [a, e] : karte) {
        const auto& [name, usb, indizes] = a;
        const WertEintrag* w = tabelle.finde(name, usb, indizes.data(), indizes.size());
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->getFeldname(), name);
        EXPECT_EQ(w->getUsb(), usb);
        EXPECT_EQ(std::vector<int>(w->getIndizes(), w->getIndizes() + w->getAnzahlIndizes()), indizes);
        EXPECT_EQ(w->getWert(), e.wert);
        EXPECT_EQ(w->getIntern(), e.intern);
        nachReihenfolge[e.reihenfolge] = &e;
        // The same indices under a name never entered, one index more, and
        // another Usb are absent unless entered.
        EXPECT_EQ(tabelle.finde(namen.back(), usb, indizes.data(), indizes.size()), nullptr);
        std::vector<int> laenger(indizes);
        laenger.push_back(9);
        EXPECT_EQ(tabelle.finde(name, usb, laenger.data(), laenger.size()), nullptr);
        EXPECT_EQ(tabelle.finde(name, usb + 7, indizes.data(), indizes.size()), nullptr);
    }
    // Every entry in load order, a replaced value at its first place.
    std::size_t i = 0;
    tabelle.fuerAlle([&](const WertEintrag& w) {
        ASSERT_LT(i, nachReihenfolge.size());
        EXPECT_EQ(w.getIntern(), nachReihenfolge[i]->intern) << i;
        ++i;
    });
    EXPECT_EQ(i, karte.size());
}

// The address hash is a sum of terms: any order of adding them, a part added
// ahead (a reference's fixed components), and positions beyond the table of
// factors give tabellenHash. The addresses of a dense grid (and their index
// vectors reversed, values moved between positions) hash apart.
TEST(WerteTabelle, AddressHashIsASumOfTermsThatSpreadsADenseGrid) {
    const std::uint64_t name = hash_detail::text("E6300010");
    std::vector<int> lang(20);
    for (std::size_t i = 0; i < lang.size(); ++i) {
        lang[i] = static_cast<int>(i * 7 % 5) - 1;
    }
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{20}}) {
        std::uint64_t vorwaerts = adresshash::anfang(name, n) + adresshash::teil(0, -2);
        std::uint64_t rueckwaerts = 0;
        for (std::size_t i = 0; i < n; ++i) {
            vorwaerts += adresshash::teil(i + 1, lang[i]);
            rueckwaerts += adresshash::teil(n - i, lang[n - 1 - i]);
        }
        rueckwaerts += adresshash::teil(0, -2) + adresshash::anfang(name, n);
        EXPECT_EQ(adresshash::ende(vorwaerts), tabellenHash(name, -2, lang.data(), n)) << n;
        EXPECT_EQ(adresshash::ende(rueckwaerts), tabellenHash(name, -2, lang.data(), n)) << n;
    }
    std::set<std::uint64_t> hashes;
    std::size_t adressen = 0;
    for (int usb = -2; usb <= 1; ++usb) {
        for (int a = 1; a <= 40; ++a) {
            for (int b = 1; b <= 40; ++b) {
                for (int c = 1; c <= 40; ++c) {
                    const int vor[] = {a, b, c};
                    const int zurueck[] = {c, b, a};
                    hashes.insert(tabellenHash(name, usb, vor, 3));
                    hashes.insert(tabellenHash(hash_detail::text("E6300011"), usb, zurueck, 3));
                    adressen += 2;
                }
            }
        }
    }
    EXPECT_EQ(hashes.size(), adressen);
    // The low bits a place is chosen by: eight addresses per value of a
    // 16-bit mask on average, nearly every value taken and none crowded.
    std::vector<int> jePlatz(0x10000);
    for (const std::uint64_t h : hashes) {
        ++jePlatz[h & 0xffff];
    }
    std::size_t belegt = 0;
    int meiste = 0;
    for (const int k : jePlatz) {
        belegt += k != 0 ? 1 : 0;
        meiste = std::max(meiste, k);
    }
    EXPECT_GE(belegt, 65000u);
    EXPECT_LE(meiste, 40);
}

TEST(WerteTabelle, NumbersAreParsedOnceAndNamesInternedOnce) {
    WerteTabelle tabelle;
    const std::vector<int> eins{1};
    EXPECT_EQ(tabelle.finde("E6000017", -2, eins.data(), 1), nullptr);  // empty table
    const std::string_view name = tabelle.name("E6000017");
    EXPECT_EQ(tabelle.name(std::string("E6000017")).data(), name.data());
    tabelle.setzeInterniert(name, -2, eins.data(), 1, "12,50", "12.50", true);
    tabelle.setze(RtInternalIdentifier("E6000017", IndexVektor{2}, -2), "", "", false);
    const WertEintrag* w = tabelle.finde("E6000017", -2, eins.data(), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getFeldname().data(), name.data());
    ASSERT_NE(w->getZahl(), nullptr);
    EXPECT_TRUE(*w->getZahl() == RationalNumber(std::string_view("12.50")));
    const std::vector<int> zwei{2};
    const WertEintrag* leer = tabelle.finde("E6000017", -2, zwei.data(), 1);
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(leer->getZahl(), nullptr);
    EXPECT_TRUE(leer->getIntern().empty());
    // Replaced by a number: the entry keeps its place and parses the new text.
    tabelle.setze(RtInternalIdentifier("E6000017", IndexVektor{2}, -2), "3", "3", true);
    EXPECT_EQ(tabelle.finde("E6000017", -2, zwei.data(), 1), leer);
    ASSERT_NE(leer->getZahl(), nullptr);
    EXPECT_TRUE(*leer->getZahl() == RationalNumber(3));
    EXPECT_EQ(tabelle.size(), 2u);
}

// Entries prepared first and entered later in another order, as the formal
// check loads its values: each answers as setzeInterniert would have entered
// it, a prepared entry at an address the table holds gives that entry its
// texts, and entries neither entered nor found stay out of every walk.
TEST(WerteTabelle, PreparedEntriesEnterAsValuesSetInTheirOrder) {
    struct Fall {
        std::vector<int> indizes;
        std::string wert;
        std::string intern;
        bool zahlVorgemerkt;
        bool zahl;
    };
    const std::vector<Fall> faelle{
        {{1, 1}, "12,50", "12.50", true, true},
        {{1, 2}, "7", "7", false, true},  // number room not kept ahead
        {{1, 3}, "Text", "Text", true, false},
        {{2, 1, 1, 1, 1, 1, 1, 3}, "langer Wert " + std::string(40, 'x'), "intern", false, false},
        {{2, 2}, "", "", true, true},
        {{1, 1}, "99", "99", true, true},  // the address of the first: replaces it
        {{3, 1}, "nie", "nie", false, false},
    };
    WerteTabelle tabelle;
    WerteTabelle vergleich;
    tabelle.setze(RtInternalIdentifier("E1", IndexVektor{9}, -2), "vorher", "vorher", false);
    std::vector<std::uint32_t> nummern;
    for (const Fall& f : faelle) {
        nummern.push_back(tabelle.bereite(5, f.indizes.data(), f.indizes.size()));
        if (&f == &faelle[2]) {
            tabelle.setzeVorhanden(nummern.back());
        } else {
            tabelle.setzeTexte(nummern.back(), f.wert, f.intern, f.zahlVorgemerkt);
        }
    }
    // Prepared entries are not found yet, and the checker sees them as made.
    EXPECT_EQ(tabelle.finde("E6000017", 5, faelle[0].indizes.data(), 2), nullptr);
    EXPECT_EQ(tabelle.size(), 1u);
    EXPECT_EQ(tabelle.gemacht(), 1u + faelle.size());
    EXPECT_EQ(tabelle.nachNummer(nummern[3]).getAnzahlIndizes(), 8u);
    const std::string_view name = tabelle.name("E6000017");
    vergleich.setze(RtInternalIdentifier("E1", IndexVektor{9}, -2), "vorher", "vorher", false);
    for (const std::size_t i : {4u, 2u, 0u, 5u, 1u, 3u}) {  // the last case is never entered
        tabelle.trageEin(nummern[i], name, -2, faelle[i].zahl);
        const Fall& f = faelle[i];
        const bool vorhanden = i == 2;
        vergleich.setze(RtInternalIdentifier("E6000017", IndexVektor(f.indizes.begin(), f.indizes.end()), -2),
                        vorhanden ? "X" : f.wert, vorhanden ? "X" : f.intern, f.zahl);
    }
    ASSERT_EQ(tabelle.size(), vergleich.size());
    ASSERT_EQ(tabelle.size(), 6u);
    vergleich.fuerAlle([&](const WertEintrag& v) {
        const WertEintrag* w = tabelle.finde(v.getFeldname(), v.getUsb(), v.getIndizes(), v.getAnzahlIndizes());
        ASSERT_NE(w, nullptr) << v.getIntern();
        EXPECT_EQ(w->getFeldname(), v.getFeldname());
        EXPECT_EQ(w->getUsb(), v.getUsb());
        EXPECT_EQ(w->getWert(), v.getWert());
        EXPECT_EQ(w->getIntern(), v.getIntern());
        ASSERT_EQ(w->getZahl() == nullptr, v.getZahl() == nullptr) << v.getIntern();
        if (w->getZahl() != nullptr) {
            ASSERT_EQ(w->getZahl()->isWertUngueltig(), v.getZahl()->isWertUngueltig()) << v.getIntern();
            EXPECT_TRUE(w->getZahl()->isWertUngueltig() || *w->getZahl() == *v.getZahl()) << v.getIntern();
        }
    });
    const WertEintrag* ersetzt = tabelle.finde(name, -2, faelle[0].indizes.data(), 2);
    ASSERT_NE(ersetzt, nullptr);
    EXPECT_EQ(ersetzt->getIntern(), "99");
    EXPECT_TRUE(*ersetzt->getZahl() == RationalNumber(99));
    EXPECT_EQ(&tabelle.nachNummer(nummern[0]), ersetzt);
    // The walk meets the entered entries once each, in the order they were
    // made, and neither the replacing nor the unentered one.
    std::vector<std::string> gesehen;
    tabelle.fuerAlle([&](const WertEintrag& w) { gesehen.emplace_back(w.getIntern()); });
    EXPECT_EQ(gesehen, (std::vector<std::string>{"vorher", "99", "7", "X", "intern", ""}));
    // Growing the slots keeps every entry found.
    tabelle.reserve(5000);
    for (const std::size_t i : {0u, 1u, 2u, 3u, 4u}) {
        EXPECT_NE(tabelle.finde(name, -2, faelle[i].indizes.data(), faelle[i].indizes.size()), nullptr) << i;
    }
    EXPECT_EQ(tabelle.finde(name, 5, faelle[6].indizes.data(), 2), nullptr);
}

}  // namespace
}  // namespace kalvorrules_48_0
