// The writer over the real form against the text built straight from the
// form's meta model, on random data: per group instance its fields in the
// order of its field list, then its groups in the order of its container
// list, instances ascending; top-level groups in the form's container order.
// The data reach the writer in random order.

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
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
        for (const IMetaContainer* c : *wurzel) {
            if (c != nullptr && letzteKomponente(*wertOderNull<sc::PfadName>(*c)) != "Anhaenge" && e.ja(40)) {
                e.instanzen(*c, {}, 1, inhalt);
            }
        }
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

}  // namespace
}  // namespace kalvorrules_48_0::test
