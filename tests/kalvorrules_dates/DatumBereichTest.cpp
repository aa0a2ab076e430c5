#include "kalvorrules/meta/DatumBereich.h"
#include "kalvorrules/runtime/Vergleiche.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

namespace gr = boost::gregorian;
namespace pt = boost::posix_time;

std::vector<std::string> teile(const std::string& wert, const std::string& trenner) {
    std::vector<std::string> ergebnis{"vorher"};
    teileBereich(wert, trenner, ergebnis);
    ergebnis.erase(ergebnis.begin());
    return ergebnis;
}

TEST(DatumBereich, TeileBereich) {
    EXPECT_EQ(teile("01.01.2022-31.12.2022", "-"), (std::vector<std::string>{"01.01.2022", "31.12.2022"}));
    EXPECT_EQ(teile("0101", ""), (std::vector<std::string>{"01", "01"}));
    EXPECT_EQ(teile("01011", ""), (std::vector<std::string>{"01", "011"}));
    EXPECT_EQ(teile("01.01.2022", "-"), (std::vector<std::string>{"01.01.2022", "01.01.2022"}));
    EXPECT_EQ(teile("01.01.2022-", "-"), (std::vector<std::string>{"01.01.2022", ""}));
    EXPECT_EQ(teile("a-b-c", "-"), (std::vector<std::string>{"a", "b-c"}));
    EXPECT_EQ(teile("a--b", "--"), (std::vector<std::string>{"a", "b"}));
    // Appends to the caller's list.
    std::vector<std::string> liste{"x"};
    teileBereich("a-b", "-", liste);
    EXPECT_EQ(liste.size(), 3u);
}

std::vector<std::string> enden(std::uint32_t option, const std::string& wert = "01.10.-31.03.",
                               std::uint32_t jahr = 2022) {
    std::vector<TeilbekanntesDatum> daten{TeilbekanntesDatum("alt", "alt")};
    parseDatumBereich(wert, "-", "dd.MM.", true, jahr, option, daten);
    std::vector<std::string> texte;
    for (const TeilbekanntesDatum& d : daten) {
        EXPECT_EQ(d.getFormat(), "dd.MM.yyyy");
        texte.push_back(d.getWert());
    }
    return texte;
}

TEST(DatumBereich, BereichsjahreUndParse) {
    EXPECT_EQ(enden(2), (std::vector<std::string>{"01.10.2021", "31.03.2022"}));
    EXPECT_EQ(enden(1), (std::vector<std::string>{"01.10.2022", "31.03.2023"}));
    EXPECT_EQ(enden(0), (std::vector<std::string>{"01.10.2022", "31.03.2022"}));
    EXPECT_EQ(enden(1, "01.03.-28.02.", 2023), (std::vector<std::string>{"01.03.2023", "28.02.2024"}));
    // In order: no year changes.
    EXPECT_EQ(enden(1, "01.01.-31.03."), (std::vector<std::string>{"01.01.2022", "31.03.2022"}));
    // The test runs in 2000, so 29 February is accepted there.
    EXPECT_EQ(enden(2, "01.03.-29.02.", 2023), (std::vector<std::string>{"01.03.2022", "29.02.2023"}));

    EXPECT_FALSE(isEndeVorAnfang("01.10.", "31.03.", "dd.MM.", true, 0));
    EXPECT_TRUE(isEndeVorAnfang("01.10.", "31.03.", "dd.MM.", true, 1));
    EXPECT_FALSE(isEndeVorAnfang("01.10.", "kaputt", "dd.MM.", true, 1));
    EXPECT_FALSE(isEndeVorAnfang("32.10.", "31.03.", "dd.MM.", true, 1));

    // A full-date format keeps its years.
    const auto jahre = bestimmeBereichsjahre("dd.MM.yyyy", {"01.10.2022", "31.03.2022"}, 1, 2022, false);
    EXPECT_EQ(jahre.second, 2023u);
    std::vector<TeilbekanntesDatum> voll;
    parseDatumBereich("01.10.2022-31.03.2022", "-", "dd.MM.yyyy", false, 2022, 1, voll);
    ASSERT_EQ(voll.size(), 2u);
    EXPECT_EQ(voll[1].getWert(), "31.03.2022");
}

DatumBereich bereich(int vonMonat, int vonTag, int bisMonat, int bisTag) {
    return DatumBereich(pt::ptime(gr::date(2022, vonMonat, vonTag)), pt::ptime(gr::date(2022, bisMonat, bisTag)),
                        ValidationLogger(nullptr));
}

TEST(DatumBereich, Ueberschneidungen) {
    const DatumBereich januar = bereich(1, 1, 1, 31);
    const DatumBereich februar = bereich(1, 31, 2, 28);
    const DatumBereich bisDreissigster = bereich(1, 1, 1, 30);
    const DatumBereich verkehrt = bereich(2, 28, 1, 1);
    EXPECT_TRUE(januar.isGueltig());
    EXPECT_FALSE(verkehrt.isGueltig());
    EXPECT_TRUE(januar.ueberschneidetSich(februar));
    EXPECT_TRUE(februar.ueberschneidetSich(januar));
    EXPECT_FALSE(bisDreissigster.ueberschneidetSich(februar));
    EXPECT_FALSE(verkehrt.ueberschneidetSich(januar));
    EXPECT_FALSE(januar.ueberschneidetSich(verkehrt));
    EXPECT_FALSE(verkehrt.ueberschneidetSich(verkehrt));
    EXPECT_TRUE(bisDreissigster.ueberschneidetEinen({verkehrt, februar, januar}));
    EXPECT_FALSE(bisDreissigster.ueberschneidetEinen({verkehrt, februar}));
    EXPECT_FALSE(januar.ueberschneidetEinen({}));

    try {
        DatumBereich(pt::ptime(), pt::ptime(gr::date(2022, 1, 1)), ValidationLogger(nullptr));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
    }
    EXPECT_THROW(DatumBereich(pt::ptime(gr::date(2022, 1, 1)), pt::ptime(), ValidationLogger(nullptr)),
                 std::runtime_error);
}

TEST(DatumVergleich, OperatorCodes) {
    const pt::ptime a(gr::date(2022, 1, 1));
    const pt::ptime b(gr::date(2022, 1, 2));
    const bool erwartet[6][3] = {
        // a < b, a == a, b > a
        {false, false, true}, {true, false, true}, {true, false, false},
        {false, true, false}, {false, true, true}, {true, true, false},
    };
    for (int code = 0; code <= 5; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(vergleicheDaten(code, a, b), erwartet[code][0]);
        EXPECT_EQ(vergleicheDaten(code, a, a), erwartet[code][1]);
        EXPECT_EQ(vergleicheDaten(code, b, a), erwartet[code][2]);
        EXPECT_FALSE(vergleicheDaten(code, pt::ptime(), a));
        EXPECT_FALSE(vergleicheDaten(code, a, pt::ptime()));
    }
    try {
        vergleicheDaten(7, a, b);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>\n");
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
