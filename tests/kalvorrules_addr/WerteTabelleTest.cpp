#include "kalvorrules/runtime/WerteTabelle.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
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

}  // namespace
}  // namespace kalvorrules_48_0
