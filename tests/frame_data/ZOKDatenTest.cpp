// The data block with its iterator, the data list and the WOBI part.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDataFixtures.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/data/ZOKWobiDaten.h"

namespace {

using frame_data_test::logZeilen;
using frame_data_test::resetHost;
using frame_data_test::Zeile;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKIdentifier;
using mirt::zok2::ZOKNutzdatenListe;
using mirt::zok2::ZOKWobiDaten;
namespace kr = kalvorrules_48_0;
namespace iface = mirt::plugin2::iface;

// Checks the value store of a block, the list that owns blocks and the reference ids of the WOBI
// part. The store must behave like a map sorted by identifier, so the random tests apply the same
// steps to a ZOKDaten and to a Modell, and vergleiche then compares walk and lookups. Those steps
// cover both kinds of insertion, entry by path number and the release of room between additions.
// Fixed seeds keep the number sequences repeatable. The remaining tests pin down copying,
// equality, log lines, destruction order and the refusal of identifiers without an index.
const char* const kKeinIndex = "Es muss immer mindestens ein Index angegeben werden";

// Collects (identifier, value) through the engine's iterator.
std::vector<std::pair<std::string, std::string>> durchlauf(const ZOKDaten& daten) {
    std::vector<std::pair<std::string, std::string>> out;
    // The iterator comes back as a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<kr::IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        // The short text holds the last path step, the indexes and, unless it is -2, the Usb:
        // /SZ/E1 with {1, 1} and Usb 2 becomes E1/1.1@2. Equal texts can therefore stand for
        // different paths, which is why the value is collected too.
        out.emplace_back(mirt::zok2::erzeugeKurztext(it->getIdentifier()), it->getWert());
    }
    return out;
}

TEST(ZOKDatenTest, AbsentAndEmptyValuesAndOverwriting) {
    ZOKDaten daten("");
    const ZOKIdentifier leer("/UBAR/Allg/E6000016", {1, 1, 1});
    const ZOKIdentifier fehlt("/UBAR/Allg/E6000017", {1, 1, 1});
    // An empty value is still an entry. getWert answers the same for empty and absent, so hatWert
    // is needed to tell them apart.
    daten.addWert(leer, "");
    EXPECT_EQ(daten.getWert(leer), "");
    EXPECT_EQ(daten.getWert(fehlt), "");
    EXPECT_TRUE(daten.hatWert(leer));
    EXPECT_FALSE(daten.hatWert(fehlt));

    // Identifiers of another implementation find the same entry.
    daten.addWert(kr::RtExternalIdentifier("/UBAR/Allg/E6000017", {1, 1, 1}, -2), "erst");
    daten.addWert(fehlt, "zweit");
    EXPECT_EQ(daten.getWert(kr::RtExternalIdentifier("/UBAR/Allg/E6000017", {1, 1, 1}, -2)), "zweit");

    // insertWert reports whether it stored the value and leaves an existing one alone, unlike
    // addWert, which overwrites.
    EXPECT_TRUE(daten.insertWert(ZOKIdentifier("/SE/E1", {1, 1}), "eins"));
    EXPECT_FALSE(daten.insertWert(ZOKIdentifier("/SE/E1", {1, 1}), "zwei"));
    EXPECT_EQ(daten.getWert(ZOKIdentifier("/SE/E1", {1, 1})), "eins");

    // The cast picks the pointer overload; a null identifier gives an empty text, not an
    // exception.
    EXPECT_EQ(daten.getWert(static_cast<const kr::IIdentifier*>(nullptr)), "");
    EXPECT_EQ(daten.toKennungstext(static_cast<const kr::IIdentifier*>(nullptr)), "");
}

TEST(ZOKDatenTest, UsbAndIndexMakeSeparateEntriesInIdentifierOrder) {
    ZOKDaten daten("");
    EXPECT_TRUE(durchlauf(daten).empty());
    daten.addWert(ZOKIdentifier("/SZ/E1", {1, 1}, 2), "usb2");
    daten.addWert(ZOKIdentifier("/SZ/E1", {1, 2}), "zeile2");
    daten.addWert(ZOKIdentifier("/SZ/E1", {1, 1}), "ohne");
    daten.addWert(ZOKIdentifier("/SZ/E1", {1, 1}, -5), "usb-5");
    daten.addWert(ZOKIdentifier("/SE/E1", {1, 1}), "se");
    // The order is path first, then Usb, then indexes. Within /SZ/E1 the Usb runs -5, -2, 2, so
    // row {1, 2} without a Usb of its own comes before {1, 1} with Usb 2.
    EXPECT_EQ(durchlauf(daten), (std::vector<std::pair<std::string, std::string>>{
                                    {"E1/1.1", "se"},
                                    {"E1/1.1@-5", "usb-5"},
                                    {"E1/1.1", "ohne"},
                                    {"E1/1.2", "zeile2"},
                                    {"E1/1.1@2", "usb2"},
                                }));

    // The print iterator walks the same values.
    std::unique_ptr<iface::IPrintDatenIterator> druck(daten.createPrintIterator());
    ASSERT_TRUE(druck->hasNext());
    EXPECT_EQ(druck->getIdentifier().getFeldkennung(), "/SE/E1");
    EXPECT_EQ(druck->getIdentifier().getQualifier(), "DEFAULT");
    EXPECT_EQ(druck->getWert(), "se");
}

using Modell = std::map<ZOKIdentifier, std::string, mirt::zok2::IdentifierLess>;

// A random identifier: paths with bytes above 0x7f, Usb, index vectors
// that are prefixes of one another.
ZOKIdentifier zufallsId(std::mt19937& zufall) {
    static const std::vector<std::string> pfade = {"/UBAR/E1",         "/UBAR/E10", "/UBAR/E2",   "/SE/Bet/E1",
                                                   "/SE/B\xC3\xA4/E1", "/SE",       "/UBAR/E1/x", "/A"};
    // One to four indexes, never none, because the store refuses an identifier without an index.
    std::vector<int> indizes(1 + zufall() % 4);
    // Gives 0 to 2, or about once in seven draws -5 to -3, so negative indexes have to sort
    // correctly too.
    for (int& x : indizes) x = static_cast<int>(zufall() % 3) - (zufall() % 7 == 0 ? 5 : 0);
    // One identifier in five gets a Usb from 0 to 2; the others keep -2, the value of an
    // identifier built without one.
    const int usb = zufall() % 5 == 0 ? static_cast<int>(zufall() % 3) : -2;
    return ZOKIdentifier(pfade[zufall() % pfade.size()], indizes, usb);
}

// Stores a random value under `id` in both, by addWert or insertWert.
void speichere(std::mt19937& zufall, int i, const ZOKIdentifier& id, ZOKDaten& daten, Modell& erwartet) {
    // About one text in fifty has 70000 to 70009 characters, more than a 16-bit length can
    // express; the others have 0 to 23, so empty values occur as well.
    const std::size_t laenge = zufall() % 50 == 0 ? 70000 + zufall() % 10 : zufall() % 24;
    const std::string wert(laenge, static_cast<char>('a' + i % 26));
    if (zufall() % 4 == 0) {
        // Map emplace has the same contract as insertWert: false and no change when the key
        // exists. The two results can thus be compared directly.
        EXPECT_EQ(daten.insertWert(id, wert), erwartet.emplace(id, wert).second);
    } else {
        daten.addWert(id, wert);
        erwartet[id] = wert;
    }
}

// The walk and every lookup answer as the map.
void vergleiche(const ZOKDaten& daten, const Modell& erwartet) {
    // A fatal failure leaves this helper but not the calling test, which goes on with its next
    // step.
    ASSERT_EQ(daten.getWerte().size(), erwartet.size());
    auto soll = erwartet.begin();
    std::unique_ptr<kr::IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next(), ++soll) {
        // Stops before the map's end is dereferenced if the walk yields more entries than
        // expected.
        ASSERT_TRUE(soll != erwartet.end());
        EXPECT_TRUE(soll->first == it->getIdentifier()) << mirt::zok2::erzeugeKurztext(soll->first);
        EXPECT_EQ(it->getWert(), soll->second);
        EXPECT_EQ(daten.getWert(soll->first), soll->second);
    }
    EXPECT_TRUE(soll == erwartet.end());
    // No test using this helper adds the path /UBAR/E3, so the lookup has to miss whatever the
    // random data was.
    EXPECT_FALSE(daten.hatWert(ZOKIdentifier("/UBAR/E3", {1})));
}

// The flat store against the sorted map it replaced: random identifiers,
// values rewritten shorter and longer, long texts, read back in the map's
// order and by lookup, and a copy that compares equal.
TEST(ZOKDatenTest, OrderAndValuesAsASortedMap) {
    std::mt19937 zufall(51);
    Modell erwartet;
    ZOKDaten daten("");
    // Repeats are certain: about 5000 of the draws have a single index, and for those there are at
    // most 192 identifiers (8 paths, 6 index values, 4 Usb values). Overwriting is therefore
    // exercised heavily.
    for (int i = 0; i < 20000; ++i) speichere(zufall, i, zufallsId(zufall), daten, erwartet);
    vergleiche(daten, erwartet);
    const ZOKDaten kopie(daten);
    EXPECT_TRUE(kopie == daten);
}

// After a reading the block gives up its hash table: lookups, additions
// (a few, then enough to bring the table back), walks between them and a
// copy still answer as the map.
TEST(ZOKDatenTest, AfterTheReadingAsASortedMap) {
    std::mt19937 zufall(7);
    Modell erwartet;
    ZOKDaten daten("");
    for (int i = 0; i < 3000; ++i) speichere(zufall, i, zufallsId(zufall), daten, erwartet);
    for (int runde = 0; runde < 6; ++runde) {
        // Called at the start of each round, so the additions and lookups that follow always begin
        // on a block that has just given up its room.
        daten.gibRaumZurueck();
        // Few additions in the first rounds, more than the table waits for later.
        const int schritte = runde < 3 ? 20 : 400;
        for (int i = 0; i < schritte; ++i) {
            const ZOKIdentifier id = zufallsId(zufall);
            if (zufall() % 3 == 0) {
                const auto soll = erwartet.find(id);
                // Random identifiers may or may not be present, so hits and misses are both
                // compared with the map.
                EXPECT_EQ(daten.hatWert(id), soll != erwartet.end()) << mirt::zok2::erzeugeKurztext(id);
                EXPECT_EQ(daten.getWert(id), soll != erwartet.end() ? soll->second : std::string());
            } else {
                // Stored, then found again and not stored twice, before any walk.
                speichere(zufall, i, id, daten, erwartet);
                EXPECT_EQ(daten.getWert(id), erwartet[id]);
                // The refused text must leave no trace; if it replaced the value, vergleiche would
                // find the difference at the end of the round.
                EXPECT_FALSE(daten.insertWert(id, "anders"));
            }
        }
        vergleiche(daten, erwartet);
    }
    const ZOKDaten kopie(daten);
    EXPECT_TRUE(kopie == daten);
}

// Values by path number as a reading enters them: per path mostly each
// after the one before (appended without a lookup), now and then one met
// before (a repeat, an earlier index, a prefix, another Usb), which must
// replace its value or take its place in the order; additions by name and
// lookups between them, also past the many appended without a table, and
// after the block gave its room back.
TEST(ZOKDatenTest, ValuesInReadingOrderByPathAsASortedMap) {
    std::mt19937 zufall(13);
    const std::vector<std::string> pfade = {"/Q/UBAR/E1", "/Q/SE/Bet/E2", "/Q/SE/Bet/Sum/E3", "/Q/A"};
    for (int runde = 0; runde < 4; ++runde) {
        Modell erwartet;
        ZOKDaten daten("");
        kr::IPfadWerte& werte = daten;
        std::vector<std::uint32_t> nummern;
        // The block hands out the path numbers, so they are fetched again for each new ZOKDaten
        // and not carried over between rounds.
        for (const std::string& p : pfade) nummern.push_back(werte.nummerFuerPfad(p));
        // Holds the last regular index vector per path. Starting at {1, 0} makes the first regular
        // step {1, 1}.
        std::vector<std::vector<int>> zuletzt(pfade.size(), std::vector<int>{1, 0});
        for (int i = 0; i < 3000; ++i) {
            const std::size_t p = zufall() % pfade.size();
            std::vector<int> indizes = zuletzt[p];
            // Of 40 equally likely cases, 34 go to the next index, 3 open a new group, and one
            // each gives a repeat or earlier index, a prefix, or another Usb. After {1, 4} these
            // are {1, 5}, then {2, 1}, then {1, 4} down to {1, 2}, then {1}, and {1, 4} with Usb 0
            // or 1.
            const unsigned art = zufall() % 40;
            int usb = -2;
            if (art == 0) {
                indizes.back() -= static_cast<int>(zufall() % 3);  // a repeat or an earlier index
            } else if (art == 1) {
                // The vectors kept in zuletzt have two entries, so one index always remains after
                // this.
                indizes.pop_back();  // a prefix, before its extensions
            } else if (art == 2) {
                usb = static_cast<int>(zufall() % 2);
            } else if (art < 6) {
                indizes = {indizes[0] + 1, 1};  // the next group instance
            } else {
                ++indizes.back();
            }
            // The irregular cases do not move the position, so the next regular value of the path
            // continues where the sequence stood.
            if (art > 2) zuletzt[p] = indizes;
            const ZOKIdentifier id(pfade[p], indizes, usb);
            // The running number makes each written value unique within the round, so an old value
            // left in place is noticed.
            const std::string wert = std::to_string(i);
            // Only the second round mixes in additions by name, which enter entries behind the
            // back of the path numbers.
            if (runde == 1 && zufall() % 50 == 0) {
                daten.addWert(id, wert);
            } else {
                werte.addWertUnterPfad(nummern[p], id, wert);
            }
            erwartet[id] = wert;
            if (runde >= 2 && zufall() % 100 == 0) {
                // Path and indexes are drawn independently, so the question may combine the path
                // of one field with the position of another and miss.
                const ZOKIdentifier frage(pfade[zufall() % pfade.size()], zuletzt[zufall() % pfade.size()], -2);
                const auto soll = erwartet.find(frage);
                EXPECT_EQ(daten.getWert(frage), soll != erwartet.end() ? soll->second : std::string());
            }
        }
        // The last round gives the room back after all additions, so the comparison runs on the
        // reduced block.
        if (runde == 3) daten.gibRaumZurueck();
        vergleiche(daten, erwartet);
    }
}

// Identifiers added during a walk are met when they come after the current
// one, as in a walk over a sorted map; the walk goes on from where it was.
TEST(ZOKDatenTest, AWalkMeetsWhatIsAddedAfterItsPosition) {
    ZOKDaten daten("");
    for (int i : {2, 4, 6}) daten.addWert(ZOKIdentifier("/UBAR/E1", {1, i}), std::to_string(i));
    std::vector<std::string> gesehen;
    std::unique_ptr<kr::IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        gesehen.push_back(it->getWert());
        // The walk stands on 4 at this point. Index 1 lies behind it and is not met, 5 lies ahead
        // and is met, and 6 already exists, so its new text is what the walk finds there.
        if (gesehen.size() == 2) {
            daten.addWert(ZOKIdentifier("/UBAR/E1", {1, 1}), "1");
            daten.addWert(ZOKIdentifier("/UBAR/E1", {1, 5}), "5");
            daten.addWert(ZOKIdentifier("/UBAR/E1", {1, 6}), "sechs");
        }
    }
    EXPECT_EQ(gesehen, (std::vector<std::string>{"2", "4", "5", "sechs"}));
    // The entry 1 was missed by the running walk but is stored: a fresh walk finds 1, 2, 4, 5 and
    // 6.
    EXPECT_EQ(durchlauf(daten).size(), 5u);
}

TEST(ZOKDatenTest, KeyOperationsRefuseAnIdentifierWithoutIndex) {
    ZOKDaten daten("");
    const kr::RtExternalIdentifier ohne("/UBAR/E1", {}, -2);
    // Reading is refused as strictly as writing. An identifier without an index is treated as a
    // wrong call, not as an absent value.
    for (auto op :
         std::vector<std::function<void()>>{[&] { daten.getWert(ohne); }, [&] { daten.addWert(ohne, "x"); },
                                            [&] { daten.insertWert(ohne, "x"); }, [&] { daten.hatWert(ohne); }}) {
        try {
            op();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), kKeinIndex);
        }
    }
    // The refused additions must not leave half an entry behind.
    EXPECT_TRUE(daten.getWerte().empty());
}

TEST(ZOKDatenTest, KennungstextAndForms) {
    ZOKDaten mitPraefix("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]");
    ZOKDaten ohnePraefix("");
    const ZOKIdentifier id("/UBAR/Allg/E6000017", {1, 1, 1});
    // Each path step takes the index at its own position in brackets, and the prefix of the block
    // goes in front unchanged.
    EXPECT_EQ(mitPraefix.toKennungstext(id),
              "/Kalvor[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]/UBAR[1]/Allg[1]/E6000017[1]");
    EXPECT_EQ(ohnePraefix.toKennungstext(id), mirt::zok2::erzeugeKennungstext(id));

    ohnePraefix.addWert(id, "1");
    EXPECT_TRUE(ohnePraefix.enthaeltFormular("UBAR"));
    // The form name has to match the whole first path step; the beginning UBA is not enough.
    EXPECT_FALSE(ohnePraefix.enthaeltFormular("UBA"));
    EXPECT_FALSE(ohnePraefix.enthaeltFormular("SZ"));
}

TEST(ZOKDatenTest, DumpLines) {
    ZOKDaten daten("");
    resetHost();
    daten.dump();
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{{1, "ZOKDaten  Nutzdaten mit 0 Feldern."}}));

    // The values in this test are chosen to show up if they were logged: dump names path, indexes
    // and Usb but not the content. Keep it that way when changing the line format.
    daten.addWert(ZOKIdentifier("/UBAR/Allg/E6000017", {1, 1, 1}), "nicht im Log");
    daten.addWert(ZOKIdentifier("/SZ/E6100001", {-5, 2}, 3), "auch nicht");
    daten.addWert(ZOKIdentifier("/A", {7}), "");
    resetHost();
    daten.dump();
    // The lines follow the identifier order, so /A comes first although it was added last.
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{
                               {1, "ZOKDaten  Nutzdaten mit 3 Feldern."},
                               {1, "ZOKDaten  /A (7), Usb: -2, Index Lieferung: DEFAULT"},
                               {1, "ZOKDaten  /SZ/E6100001 (-5, 2), Usb: 3, Index Lieferung: DEFAULT"},
                               {1, "ZOKDaten  /UBAR/Allg/E6000017 (1, 1, 1), Usb: -2, Index Lieferung: DEFAULT"},
                           }));
}

// Fills the compared texts with values other than the one the equality test writes later, so
// changing any of them makes a real difference.
ZOKDaten volleDaten() {
    ZOKDaten d("P");
    d.setNutzdatenTicket("T1");
    d.setVersion("11");
    d.setNutzdatenVersion("2022");
    d.setNutzdatenArt("Q35");
    d.setEmpfaengerId("F");
    d.setEmpfaenger("9198");
    d.setProduktName("PN");
    d.setProduktVersion("PV");
    d.setDatenLieferant("DL");
    d.addZusatzInfo("Z1");
    d.setAnhaengeVersion("1");
    d.addWert(ZOKIdentifier("/UBAR/E1", {1, 1}), "w");
    d.getWobiDaten().setWobiId("W");
    return d;
}

TEST(ZOKDatenTest, DeepCopyAndEquality) {
    const ZOKDaten original = volleDaten();
    ZOKDaten kopie(original);
    EXPECT_TRUE(kopie == original);
    // Changes to the copy must not reach the original, neither in the values here nor in the WOBI
    // part below.
    kopie.addWert(ZOKIdentifier("/UBAR/E1", {1, 1}), "anders");
    kopie.getWobiDaten().setReferenzId(ZOKIdentifier("/UBAR/E1", {1, 1}), "R");
    EXPECT_EQ(original.getWert(ZOKIdentifier("/UBAR/E1", {1, 1})), "w");
    EXPECT_EQ(original.getWobiDaten().getAnzahlReferenzen(), 0u);
    EXPECT_FALSE(kopie == original);

    // Zusatz texts, attachments version and WOBI part are not compared.
    ZOKDaten ohneNebensachen = volleDaten();
    ohneNebensachen.addZusatzInfo("Z2");
    ohneNebensachen.setAnhaengeVersion("2");
    ohneNebensachen.setWobiDaten(ZOKWobiDaten());
    EXPECT_TRUE(ohneNebensachen == original);

    // Every other text is.
    using Setter = void (ZOKDaten::*)(const std::string&);
    // Pointers to member functions let one loop cover all the setters; they must share this
    // signature. A new text that counts for equality belongs in this list and in volleDaten.
    for (Setter s : {&ZOKDaten::setNutzdatenTicket, &ZOKDaten::setVersion, &ZOKDaten::setNutzdatenVersion,
                     &ZOKDaten::setNutzdatenArt, &ZOKDaten::setEmpfaengerId, &ZOKDaten::setEmpfaenger,
                     &ZOKDaten::setProduktName, &ZOKDaten::setProduktVersion, &ZOKDaten::setDatenLieferant}) {
        ZOKDaten d = volleDaten();
        (d.*s)("geaendert");
        EXPECT_FALSE(d == original);
    }
    // The Kennungspraefix has no setter in the list above, so its part in the comparison is
    // checked through the constructor.
    EXPECT_FALSE(ZOKDaten("Q") == ZOKDaten("P"));
    ZOKDaten anderesUsb = volleDaten();
    ZOKDaten::Werte mitUsb;
    // eintrag looks up or creates the entry for the key, and the first part of its result tells
    // setzeWert where the text goes. The temporary identifier lives until the end of the
    // statement, so its view stays valid for the call.
    mitUsb.setzeWert(mitUsb.eintrag(ZOKIdentifier("/UBAR/E1", {1, 1}, 1).view()).first, "w");
    anderesUsb.setWerte(std::move(mitUsb));
    // Path, indexes and text are the same as in the original; only Usb 1 in place of -2 makes the
    // blocks differ.
    EXPECT_FALSE(anderesUsb == original);
}

TEST(ZOKNutzdatenListeTest, OwnsItsBlocksAndChecksTheIndex) {
    auto liste = ZOKNutzdatenListe::erzeuge();
    resetHost();
    liste->dump();
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{{2, "ZOKNutzdatenListe  Nutzdatenliste mit 0 Nutzdatensaetzen:"}}));
    try {
        liste->getNutzdatenblock(0);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        // The wording is checked as well as the type, so a change to how the index is tested must
        // keep this message.
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }

    liste->fuegeHinzu(std::make_unique<ZOKDaten>("eins"));
    liste->fuegeHinzu(std::make_unique<ZOKDaten>("zwei"));
    // The list keeps ownership; the returned pointer gives access to the stored block, and the
    // change appears in the dump below.
    liste->getNutzdatenblock(1)->addWert(ZOKIdentifier("/A", {1}), "x");
    EXPECT_EQ(liste->getAnzahl(), 2u);
    EXPECT_EQ(liste->getNutzdatenblock(0)->getKennungsPraefix(), "eins");
    // With two blocks the valid indexes are 0 and 1; the count itself is already out of range.
    EXPECT_THROW(liste->getNutzdatenblock(2), std::out_of_range);

    resetHost();
    liste->dump();
    // The log counts from 1, so block 0 appears as number 1, followed directly by the lines of its
    // own dump. The heading is logged at level 2, the rest at level 1.
    EXPECT_EQ(logZeilen(), (std::vector<Zeile>{
                               {2, "ZOKNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen:"},
                               {1, "ZOKNutzdatenListe  - 1. Nutzdatensatz:"},
                               {1, "ZOKDaten  Nutzdaten mit 0 Feldern."},
                               {1, "ZOKNutzdatenListe  - 2. Nutzdatensatz:"},
                               {1, "ZOKDaten  Nutzdaten mit 1 Feldern."},
                               {1, "ZOKDaten  /A (1), Usb: -2, Index Lieferung: DEFAULT"},
                           }));
}

TEST(ZOKNutzdatenListeTest, DestroysTheBlocksInOrder) {
    // Writes its name to the log when destroyed. The base part still exists while the derived
    // destructor body runs, so getKennungsPraefix can be called there.
    struct Gezaehlt : ZOKDaten {
        Gezaehlt(std::vector<std::string>& log, std::string name) : ZOKDaten(name), log(log) {}
        ~Gezaehlt() override { log.push_back(getKennungsPraefix()); }
        std::vector<std::string>& log;
    };
    // Declared outside the inner scope because the blocks hold a reference to it and write to it
    // when the list is destroyed.
    std::vector<std::string> zerstoert;
    {
        ZOKNutzdatenListe liste;
        liste.fuegeHinzu(std::make_unique<Gezaehlt>(zerstoert, "1"));
        liste.fuegeHinzu(std::make_unique<Gezaehlt>(zerstoert, "2"));
        liste.fuegeHinzu(std::make_unique<Gezaehlt>(zerstoert, "3"));
    }
    // The C++ standard does not fix the order in which a vector destroys its elements, so a list
    // that relies on the container alone could differ between libraries.
    EXPECT_EQ(zerstoert, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(ZOKWobiDatenTest, ReferenceIdsAndEmptiness) {
    ZOKWobiDaten wobi;
    EXPECT_TRUE(wobi.istLeer());
    std::unique_ptr<kr::IWobiDatenIterator> leer(wobi.createIterator());
    EXPECT_FALSE(leer->hasNext());
    // A null pointer is answered with an empty text, whereas an identifier without an index
    // throws, as the end of this test shows.
    EXPECT_EQ(wobi.getReferenzId(nullptr), "");

    ZOKWobiDaten nurWobiId;
    nurWobiId.setWobiId("W");
    ZOKWobiDaten nurVerifikation;
    nurVerifikation.setVerifikationsId("V");
    ZOKWobiDaten nurReferenz;
    nurReferenz.setReferenzId(ZOKIdentifier("/A", {1}), "R");
    // Any one of the three parts is enough to make the object count as not empty.
    for (const ZOKWobiDaten* w : {&nurWobiId, &nurVerifikation, &nurReferenz}) EXPECT_FALSE(w->istLeer());

    const kr::RtExternalIdentifier a("/A/E", {1, 2}, -2);
    wobi.setReferenzId(a, "erst");
    wobi.setReferenzId(ZOKIdentifier("/A/E", {1, 2}), "zweit");
    wobi.setReferenzId(ZOKIdentifier("/A/E", {1, 2}, 4), "usb");
    // Three calls give two entries: the second call names the same identifier through another
    // class and overwrites, while Usb 4 makes an entry of its own.
    EXPECT_EQ(wobi.getAnzahlReferenzen(), 2u);
    EXPECT_EQ(wobi.getReferenzId(&a), "zweit");
    const ZOKIdentifier fehlt("/A/E", {1, 3});
    EXPECT_EQ(wobi.getReferenzId(&fehlt), "");

    std::unique_ptr<kr::IWobiDatenIterator> it(wobi.createIterator());
    ASSERT_TRUE(it->hasNext());
    // The references are walked in identifier order, with Usb -2 before 4.
    EXPECT_EQ(it->getIdentifier().getUsb(), -2);
    EXPECT_EQ(it->getReferenzId(), "zweit");
    it->next();
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->getReferenzId(), "usb");
    it->next();
    EXPECT_FALSE(it->hasNext());

    const kr::RtExternalIdentifier ohne("/A/E", {}, -2);
    EXPECT_THROW(wobi.getReferenzId(&ohne), std::invalid_argument);
    EXPECT_THROW(wobi.setReferenzId(ohne, "x"), std::invalid_argument);

    ZOKWobiDaten kopie;
    // Assignment takes a full copy. The changes made to wobi afterwards must not show, so kopie
    // keeps the older reference and the empty WobiId.
    kopie = wobi;
    wobi.setReferenzId(a, "danach");
    wobi.setWobiId("W2");
    EXPECT_EQ(kopie.getReferenzId(&a), "zweit");
    EXPECT_EQ(kopie.getWobiId(), "");
}

}  // namespace
