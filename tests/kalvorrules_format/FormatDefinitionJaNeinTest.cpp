#include "kalvorrules/meta/FormatDefinitionJaNein.h"
#include "tests/kalvorrules_format/PruefUmgebung.h"

#include <gtest/gtest.h>

namespace kalvorrules_48_0 {
namespace {

using test::kFeldText;
using test::PruefUmgebung;

const JaNeinFormatRecord kJaNein{"1", "2"};
const JaFormatRecord kJa{"1"};

std::string jaNeinText(const std::string& w, const std::string& f) {
    return std::string("'$") + kFeldText + "$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur '" + w +
           "' (f\xC3\xBCr Ja) oder '" + f + "' (f\xC3\xBCr Nein) eingetragen werden.";
}

TEST(FormatDefinitionJaNein, CheckWithRecordAndDisplayValues) {
    const FormatDefinitionJaNein format(kJaNein);
    struct Fall {
        bool anzeige;
        std::string wert;
        bool gueltig;
    };
    const Fall faelle[] = {
        {false, "1", true},   {false, "2", true},   {false, "0", false}, {false, "3", false},
        {false, "11", false}, {false, "ja", false}, {false, "J", false}, {true, "J", true},
        {true, "N", true},    {true, "1", false},   {true, "2", false},
    };
    for (const Fall& f : faelle) {
        PruefUmgebung u = f.anzeige ? PruefUmgebung({{"WertWahr", "J"}, {"WertFalsch", "N"}}) : PruefUmgebung();
        const int ergebnis = u.pruefe(format, f.wert);
        if (f.gueltig) {
            EXPECT_EQ(ergebnis, 0) << f.wert;
            EXPECT_EQ(u.anzahl(), 0u) << f.wert;
        } else {
            EXPECT_EQ(ergebnis, 1) << f.wert;
            ASSERT_EQ(u.anzahl(), 1u) << f.wert;
            EXPECT_EQ(u.befund(), std::make_pair(std::string("feldJaNeinFalsch"),
                                                 f.anzeige ? jaNeinText("J", "N") : jaNeinText("1", "2")))
                << f.wert;
            EXPECT_EQ(u.ergebnis.getEintraege()[0].regelKey, "formalePruefung");
        }
    }
    PruefUmgebung unterdrueckt;
    EXPECT_EQ(unterdrueckt.pruefe(format, "3", true), 1);
    EXPECT_EQ(unterdrueckt.anzahl(), 0u);
}

TEST(FormatDefinitionJa, CheckWithRecordAndDisplayValue) {
    const FormatDefinitionJa format(kJa);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "1"), 0);
    EXPECT_EQ(u.pruefe(format, "2"), 1);
    EXPECT_EQ(u.befund(), std::make_pair(std::string("feldJaFalsch"),
                                         std::string("'$") + kFeldText +
                                             "$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur '1' (f\xC3\xBCr Ja) "
                                             "eingetragen werden."));
    PruefUmgebung j({{"WertWahr", "X"}});
    EXPECT_EQ(j.pruefe(format, "X"), 0);
    EXPECT_EQ(j.pruefe(format, "1"), 1);
    EXPECT_NE(j.befund().second.find("'X'"), std::string::npos);
}

TEST(FormatDefinitionJaNein, Conversion) {
    const FormatDefinitionJaNein format(kJaNein);
    const PruefUmgebung mit({{"WertWahr", "J"}, {"WertFalsch", "N"}});
    const PruefUmgebung ohne;
    struct Fall {
        const PruefUmgebung* u;
        std::string wert;
        bool zurAnzeige;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {&mit, "J", false, "1"},  {&mit, "N", false, "2"}, {&mit, "x", false, "x"},  {&mit, "1", false, "1"},
        {&mit, "1", true, "J"},   {&mit, "2", true, "N"},  {&mit, "J", true, "J"},   {&mit, "", true, ""},
        {&ohne, "J", false, "J"}, {&ohne, "1", true, "1"}, {&ohne, "2", false, "2"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(format.konvertiere(f.wert, *f.u->info, f.zurAnzeige, nullptr), f.erwartet)
            << f.wert << " " << f.zurAnzeige;
    }
    // Equal display texts: both steps apply, each to the value as passed in.
    const PruefUmgebung gleich({{"WertWahr", "X"}, {"WertFalsch", "X"}});
    EXPECT_EQ(format.konvertiere("X", *gleich.info, false, nullptr), "2");
    EXPECT_EQ(format.konvertiere("1", *gleich.info, true, nullptr), "X");
}

TEST(FormatDefinitionJa, Conversion) {
    const FormatDefinitionJa format(kJa);
    const PruefUmgebung mit({{"WertWahr", "X"}});
    const PruefUmgebung ohne;
    EXPECT_EQ(format.konvertiere("X", *mit.info, false, nullptr), "1");
    EXPECT_EQ(format.konvertiere("anything", *mit.info, false, nullptr), "1");
    EXPECT_EQ(format.konvertiere("1", *mit.info, true, nullptr), "X");
    EXPECT_EQ(format.konvertiere("", *mit.info, false, nullptr), "");
    EXPECT_EQ(format.konvertiere("X", *ohne.info, false, nullptr), "X");
}

TEST(FormatDefinitionJaNein, ComparisonAndProperties) {
    const FormatDefinitionJaNein format(kJaNein);
    EXPECT_EQ(format.vergleiche("1", "2"), -1);
    EXPECT_EQ(format.vergleiche("2", "1"), 1);
    EXPECT_EQ(format.vergleiche("2", "x"), 0);
    EXPECT_EQ(format.vergleiche("1", "1"), 0);
    EXPECT_EQ(format.getTypCode(), 5);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 1);
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "JaNein");
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("WertFalsch")), "2");
    EXPECT_TRUE(format.getEigenschaft("Format").empty());

    const JaNeinFormatRecord lang{"ja", "nein"};
    const FormatDefinitionJaNein ungleich(lang);
    EXPECT_EQ(boost::any_cast<int>(ungleich.getEigenschaft("MinLaenge")), 2);
    EXPECT_EQ(boost::any_cast<int>(ungleich.getEigenschaft("MaxLaenge")), 4);

    const FormatDefinitionJa ja(kJa);
    EXPECT_EQ(ja.vergleiche("1", "2"), 0);
    EXPECT_EQ(ja.getTypCode(), 4);
    EXPECT_EQ(boost::any_cast<std::string>(ja.getEigenschaft("Feldtyp")), "Ja");
    EXPECT_EQ(boost::any_cast<int>(ja.getEigenschaft("MaxLaenge")), 1);
    EXPECT_TRUE(ja.getEigenschaft("WertFalsch").empty());
}

}  // namespace
}  // namespace kalvorrules_48_0
