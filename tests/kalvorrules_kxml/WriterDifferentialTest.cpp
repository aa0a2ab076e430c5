// The writer over the real form against the text built straight from the
// form's meta model, on random data: per group instance its fields in the
// order of its field list, then its groups in the order of its container
// list, instances ascending; top-level groups in the form's container order.
// The data reach the writer in random order.

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "kalvorrules/runtime/KXMLWriterInternal.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"
#include "tests/kalvorrules_kxml/KxmlFormular.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

namespace sf = schluessel::formular;
namespace sc = schluessel::container;
namespace sfe = schluessel::feld;
using mirt_q35_2022::Meta_mirt_q35_2022;

struct Wert {
    const char* text;
    const char* geschrieben;
};

const Wert kWerte[] = {
    {"1", "1"},
    {"", ""},
    {" 12,50 ", " 12,50 "},
    {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
    {"M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x98\x80", "M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x98\x80"},
};

std::string letzteKomponente(const std::string& pfad) { return pfad.substr(pfad.rfind('/') + 1); }

struct Erzeugung {
    std::mt19937 gen;
    std::vector<std::pair<std::string, std::pair<std::vector<int>, std::string>>> daten;

    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }

    // Instances of the top-level containers but the attachments, each with
    // a chance of 40 %; the text the writer must give into `xml`.
    void formular(const std::vector<const IMetaContainer*>& wurzel, std::string& xml) {
        for (const IMetaContainer* c : wurzel) {
            if (c != nullptr && letzteKomponente(*wertOderNull<sc::PfadName>(*c)) != "Anhaenge" && ja(40)) {
                instanzen(*c, {}, 1, xml);
            }
        }
    }

    // The instances 1, 2, ... of a container below the indices, as long as
    // each yields a value (so the data have no gaps).
    void instanzen(const IMetaContainer& c, const std::vector<int>& indizes, int tiefe, std::string& xml) {
        const std::int32_t* max = wertOderNull<sc::MaxIndex>(c);
        const int n = zahl(1, std::min(max != nullptr ? *max : 1, 3));
        const std::string name = letzteKomponente(*wertOderNull<sc::PfadName>(c));
        for (int i = 1; i <= n; ++i) {
            std::vector<int> eigene = indizes;
            eigene.push_back(i);
            std::string inhalt;
            if (!instanz(c, eigene, tiefe, inhalt)) {
                return;
            }
            xml += "<" + name + ">" + inhalt + "</" + name + ">";
        }
    }

    // One instance: some of its fields, then some of its groups; false when
    // it yields no value.
    bool instanz(const IMetaContainer& c, const std::vector<int>& indizes, int tiefe, std::string& xml) {
        std::vector<const IMetaFeld*> felder;
        if (const auto* liste = wertOderNull<sc::FelderListe>(c)) {
            for (const IMetaFeld* f : *liste) {
                if (f != nullptr && !MetaHelper::isTransientField(*f)) {
                    felder.push_back(f);
                }
            }
        }
        std::vector<bool> gewaehlt(felder.size());
        bool irgendeins = false;
        for (std::size_t i = 0; i < felder.size(); ++i) {
            gewaehlt[i] = ja(felder.size() > 8 ? 15 : 40);
            irgendeins = irgendeins || gewaehlt[i];
        }
        std::string gruppen;
        if (const auto* liste = wertOderNull<sc::ContainerListe>(c)) {
            for (const IMetaContainer* u : *liste) {
                if (u != nullptr && tiefe < 5 && ja(tiefe < 2 ? 40 : 25)) {
                    instanzen(*u, indizes, tiefe + 1, gruppen);
                }
            }
        }
        if (!irgendeins && gruppen.empty()) {
            if (felder.empty()) {
                return false;
            }
            gewaehlt[zahl(0, static_cast<int>(felder.size()) - 1)] = true;
        }
        for (std::size_t i = 0; i < felder.size(); ++i) {
            if (!gewaehlt[i]) {
                continue;
            }
            const std::string& pfad = *wertOderNull<sfe::PfadName>(*felder[i]);
            const Wert& w = kWerte[zahl(0, static_cast<int>(std::size(kWerte)) - 1)];
            std::vector<int> feld = indizes;
            feld.push_back(1);
            daten.push_back({pfad, {feld, w.text}});
            const std::string name = letzteKomponente(pfad);
            xml += "<" + name + ">" + w.geschrieben + "</" + name + ">";
        }
        xml += gruppen;
        return true;
    }
};

TEST(WriterDifferential, TextWieAusDemMetamodell) {
    const IMetaDatenartVZApp& form = Meta_mirt_q35_2022::getInstance();
    const IXMLWriter& writer = *wertVon<sf::XMLWriter>(form);
    const auto* wurzel = wertOderNull<sf::ContainerListe>(form);
    ASSERT_NE(wurzel, nullptr);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Erzeugung e{std::mt19937(seed), {}};
        std::string inhalt;
        e.formular(*wurzel, inhalt);
        std::shuffle(e.daten.begin(), e.daten.end(), e.gen);
        AufzeichnendeDaten daten;
        for (const auto& [name, eintrag] : e.daten) {
            daten.add(name, eintrag.first, eintrag.second);
        }
        const std::string text = writer.write(&daten, nullptr, nullptr, XMLWriterModus(), nullptr);
        EXPECT_EQ(text, "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">" + inhalt + "</Q35>");
        if (seed % 10 == 0) {
            erwarteWohlgeformt(text);
        }
    }
}

// The regular write against the element tree, on random data of the form
// with the faults that the tree refuses or orders apart: an instance moved
// (gaps), an index more or less than the path has segments, an instance
// given once more with a Usb. Text or refusal must be the same; data in the
// regular shape, also with gaps, must take the regular write.
TEST(WriterDifferential, GeordnetWieImBaum) {
    const IMetaDatenartVZApp& form = Meta_mirt_q35_2022::getInstance();
    const auto* wurzel = wertOderNull<sf::ContainerListe>(form);
    ASSERT_NE(wurzel, nullptr);
    struct Ausgang {
        std::string text;
        bool geordnet;
    };
    const auto schreibe = [&form](const IDaten& d, bool nurBaum) {
        KXMLWriterInternal intern(form);
        try {
            std::string text = intern.write(d, nullptr, XMLWriterModus(), nurBaum);
            return Ausgang{text, intern.geordnetGeschrieben()};
        } catch (const std::invalid_argument& e) {
            return Ausgang{std::string("refused: ") + e.what(), intern.geordnetGeschrieben()};
        }
    };
    int geschrieben = 0;
    int abgelehnt = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Erzeugung e{std::mt19937(seed), {}};
        std::string inhalt;
        e.formular(*wurzel, inhalt);
        if (e.daten.empty()) {
            continue;
        }
        const int fehler = static_cast<int>(seed % 6);
        std::vector<int>& indizes = e.daten[e.zahl(0, static_cast<int>(e.daten.size()) - 1)].second.first;
        switch (fehler) {
            case 1:
                indizes.back() += 1;
                break;
            case 2:
                indizes[e.zahl(0, static_cast<int>(indizes.size()) - 1)] += e.zahl(1, 2);
                break;
            case 3:
                indizes.push_back(1);
                break;
            case 4:
                indizes.pop_back();
                break;
            default:
                break;
        }
        std::shuffle(e.daten.begin(), e.daten.end(), e.gen);
        AufzeichnendeDaten daten;
        for (const auto& [name, eintrag] : e.daten) {
            daten.add(name, eintrag.first, eintrag.second);
        }
        if (fehler == 5) {
            const auto& [name, eintrag] = e.daten[e.zahl(0, static_cast<int>(e.daten.size()) - 1)];
            daten.addWert(RtExternalIdentifier(name, eintrag.first, 3), "mit Usb");
        }
        const Ausgang baum = schreibe(daten, true);
        const Ausgang geordnet = schreibe(daten, false);
        EXPECT_EQ(geordnet.text, baum.text);
        EXPECT_FALSE(baum.geordnet);
        if (fehler == 0 || fehler == 1 || fehler == 2 || fehler == 5) {
            EXPECT_TRUE(geordnet.geordnet);
        } else {
            EXPECT_FALSE(geordnet.geordnet);
        }
        ++(baum.text.rfind("refused: ", 0) == 0 ? abgelehnt : geschrieben);
    }
    EXPECT_GT(geschrieben, 40);
    EXPECT_GT(abgelehnt, 20);
}

// The regular write against the element tree where top-level groups repeat
// one shape: instances that have, in the order of arrival, the same fields
// at the same indices below the top level, beside instances that differ
// from the one before in one name or one index only, and other shapes.
TEST(WriterDifferential, GruppenGleicherGestaltWieImBaum) {
    const IMetaDatenartVZApp& form = Meta_mirt_q35_2022::getInstance();
    const auto* wurzel = wertOderNull<sf::ContainerListe>(form);
    ASSERT_NE(wurzel, nullptr);
    const IMetaContainer* se = nullptr;
    for (const IMetaContainer* c : *wurzel) {
        if (c != nullptr && *wertOderNull<sc::PfadName>(*c) == "/SE") se = c;
    }
    ASSERT_NE(se, nullptr);
    using Satz = std::pair<std::string, std::vector<int>>;
    const auto gestalt = [se](unsigned seed) {
        Erzeugung e{std::mt19937(seed), {}};
        std::string xml;
        while (e.daten.size() < 3) {
            e.daten.clear();
            e.instanz(*se, {1}, 1, xml);
        }
        std::vector<Satz> saetze;
        for (const auto& [name, eintrag] : e.daten) saetze.push_back({name, eintrag.first});
        return saetze;
    };
    int geordnet = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Satz> a = gestalt(2 * seed);
        const std::vector<Satz> b = gestalt(2 * seed + 1);
        // A' differs from A in the names of two records (swapped between
        // two of A's records with as many indices, no instance twice) or in
        // one index below the top level.
        std::vector<Satz> a2 = a;
        std::mt19937 gen(seed);
        const auto zufall = [&gen](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
        bool getauscht = false;
        for (std::size_t i = 0; seed % 2 == 0 && !getauscht && i < a2.size(); ++i) {
            for (std::size_t j = i + 1; !getauscht && j < a2.size(); ++j) {
                if (a2[i].first == a2[j].first || a2[i].second.size() != a2[j].second.size()) continue;
                std::swap(a2[i].first, a2[j].first);
                const std::set<Satz> verschieden(a2.begin(), a2.end());
                getauscht = verschieden.size() == a2.size();
                if (!getauscht) std::swap(a2[i].first, a2[j].first);
            }
        }
        if (!getauscht) {
            Satz& geaendert = a2[zufall(a2.size())];
            geaendert.second[1 + zufall(geaendert.second.size() - 1)] += 1;
        }
        const std::vector<Satz>* instanzen[] = {&a, &a, &a2, &a2, &a, &b, &b, &a};
        AufzeichnendeDaten daten;
        for (std::size_t i = 0; i < std::size(instanzen); ++i) {
            for (const Satz& satz : *instanzen[i]) {
                std::vector<int> indizes = satz.second;
                indizes[0] = static_cast<int>(i + 1);
                daten.add(satz.first, indizes, "w" + std::to_string(i));
            }
        }
        std::string text[2];
        bool regulaer = false;
        for (const bool nurBaum : {false, true}) {
            KXMLWriterInternal intern(form);
            try {
                text[nurBaum] = intern.write(daten, nullptr, XMLWriterModus(), nurBaum);
            } catch (const std::invalid_argument& e) {
                text[nurBaum] = std::string("refused: ") + e.what();
            }
            if (!nurBaum) regulaer = intern.geordnetGeschrieben();
        }
        EXPECT_EQ(text[0], text[1]);
        geordnet += regulaer && text[1].rfind("refused: ", 0) != 0;
    }
    EXPECT_GT(geordnet, 20);
}

// The same on the small test forms, for what the form above lacks: WOBI
// reference ids, attachments (nested from specification 2.0 on) and the
// root group as the root element. Random subsets in random order.
TEST(WriterDifferential, GeordnetWieImBaumAufDenTestformularen) {
    TestWobiDaten wobi;
    wobi.wobiId = "W";
    wobi.verifikationsId = "V";
    wobi.setReferenzId(RtExternalIdentifier("/UBAR/Allg/E6000016", {1, 1, 1}, -2), "R<1>");
    wobi.setReferenzId(RtExternalIdentifier("/Anhaenge/Anhaenge/Dokument/Name", {1, 1, 2, 1}, -2), "R2");
    const std::pair<const char*, std::vector<int>> werte[] = {
        {"/UBAR/Allg/E6000016", {1, 1, 1}},
        {"/UBAR/Allg/E6000017", {1, 1, 1}},
        {"/UBAR/Liste/Einz/E6000100", {1, 1, 2, 1}},
        {"/UBAR/Liste/Einz/E6000100", {1, 1, 1, 1}},
        {"/UBAR/Liste/Einz/E6000101", {1, 1, 1, 1}},
        {"/SE/Beteiligter", {2, 1}},
        {"/SE/Bet/E6300001", {1, 1, 1}},
        {"/SE/Beteiligter", {1, 1}},
        {"/Anhaenge/Dokument/Name", {1, 2, 1}},
        {"/Anhaenge/Dokument/Name", {1, 1, 1}},
        {"/Anhaenge/Anhaenge/Dokument/Name", {1, 1, 2, 1}},
        {"/Anhaenge/Anhaenge/Dokument/Name", {1, 1, 1, 1}},
        {"/Anhaenge/Anhaenge/Dokument/Name", {1, 2, 1, 1}},
    };
    const IMetaDatenartVZApp* formen[] = {&formularQ35(), &formularWobi(), &formularWurzelgruppe()};
    std::mt19937 gen(7);
    int geschrieben = 0;
    for (const IMetaDatenartVZApp* form : formen) {
        for (int runde = 0; runde < 40; ++runde) {
            AufzeichnendeDaten daten;
            std::vector<std::size_t> folge(std::size(werte));
            std::iota(folge.begin(), folge.end(), std::size_t{0});
            std::shuffle(folge.begin(), folge.end(), gen);
            for (const std::size_t i : folge) {
                if (std::uniform_int_distribution<int>(1, 10)(gen) <= 8) {
                    daten.add(werte[i].first, werte[i].second, "w" + std::to_string(i) + "&");
                }
            }
            std::string text[2];
            for (const bool nurBaum : {false, true}) {
                KXMLWriterInternal intern(*form);
                try {
                    text[nurBaum] = intern.write(daten, &wobi, XMLWriterModus(), nurBaum);
                } catch (const std::invalid_argument& e) {
                    text[nurBaum] = std::string("refused: ") + e.what();
                }
                EXPECT_EQ(intern.geordnetGeschrieben(), !nurBaum);
            }
            EXPECT_EQ(text[0], text[1]);
            geschrieben += text[1].rfind("refused: ", 0) != 0 && text[1].find("Anhaenge") != std::string::npos;
        }
    }
    EXPECT_GT(geschrieben, 10);
}

}  // namespace
}  // namespace kalvorrules_48_0::test
