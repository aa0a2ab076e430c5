#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kalvorrules_48_0 {
namespace {

DisplayInfoMap karte(std::initializer_list<std::pair<const char*, const char*>> eintraege) {
    DisplayInfoMap m;
    for (const auto& [k, v] : eintraege) {
        m.add(k, "", v);
    }
    return m;
}

TEST(DarstellungsInformation, EmptyMap) {
    const DarstellungsInformation info(',', DisplayInfoMap(), 2022);
    EXPECT_FALSE(info.isKonvertiereSteuernummer());
    EXPECT_FALSE(info.isKonvertiereEnumerationen());
    EXPECT_FALSE(info.hatDezimalTrenner());
    EXPECT_EQ(info.getDezimalTrenner(), ',');
    EXPECT_EQ(info.getFormularDezimalTrenner(), ',');
    EXPECT_TRUE(info.isDezimalTrennerNichtPunkt());
    EXPECT_EQ(info.getWertWahr(), "null");
    EXPECT_EQ(info.getWertFalsch(), "null");
    EXPECT_EQ(info.getEintrag("DatumTrenner"), "null");
    EXPECT_EQ(info.getDatumFormat("dd.MM.yyyy"), "dd.MM.yyyy");
    EXPECT_EQ(info.getBereichTrenner("-"), "-");
    EXPECT_FALSE(info.isDatumNullenOptional("dd.MM."));
    // Conversions return their input unchanged, valid date or not.
    EXPECT_EQ(info.konvertiereDatumZuIntern("31.02.2022", "dd.MM.yyyy", false), "31.02.2022");
    EXPECT_EQ(info.konvertiereDatumZuAnzeige("kein Datum", "dd.MM.yyyy", true), "kein Datum");
    EXPECT_EQ(info.konvertiereBereichZuIntern("x-y", "dd.MM.", "-", 1), "x-y");
    EXPECT_EQ(info.konvertiereBereichZuAnzeige("x-y", "dd.MM.", "-", 2), "x-y");
    EXPECT_EQ(info.minLaengeDatum("dd.MM.yyyy"), 10);
    EXPECT_EQ(info.maxLaengeBereich("dd.MM.yyyy", "-"), 21);
}

TEST(DarstellungsInformation, DecimalSeparator) {
    const DarstellungsInformation punkt(',', karte({{"DezimalTrenner", "."}}), 2022);
    EXPECT_TRUE(punkt.hatDezimalTrenner());
    EXPECT_EQ(punkt.getDezimalTrenner(), '.');
    EXPECT_EQ(punkt.getFormularDezimalTrenner(), ',');
    EXPECT_FALSE(punkt.isDezimalTrennerNichtPunkt());
    const DarstellungsInformation komma('.', karte({{"DezimalTrenner", ","}}), 2022);
    EXPECT_EQ(komma.getDezimalTrenner(), ',');
    EXPECT_EQ(komma.getFormularDezimalTrenner(), '.');

    for (const char* falsch : {";", "", ",,", "null "}) {
        try {
            DarstellungsInformation info(',', karte({{"DezimalTrenner", falsch}}), 2022);
            ADD_FAILURE() << falsch;
        } catch (const UngueltigeDarstellungsInformationException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Ungueltiger Dezimaltrenner '") + falsch + "' in Darstellungsinformation.");
        }
    }
    EXPECT_EQ(DarstellungsInformation::dezimalTrennerMuster(0), "\\.");
    EXPECT_EQ(DarstellungsInformation::dezimalTrennerMuster(0).size(), 2u);
    EXPECT_EQ(DarstellungsInformation::dezimalTrennerMuster(1), ",");
}

TEST(DarstellungsInformation, FlagsAndTexts) {
    struct Fall {
        const char* wert;
        bool an;
    };
    for (const Fall& f : {Fall{"j", true}, Fall{"J", false}, Fall{"ja", false}, Fall{"", false}, Fall{"n", false}}) {
        const DarstellungsInformation info(
            ',', karte({{"KonvertiereEnumerationen", f.wert}, {"KonvertiereSteuernummer", f.wert}}), 2022);
        EXPECT_EQ(info.isKonvertiereEnumerationen(), f.an) << f.wert;
        EXPECT_EQ(info.isKonvertiereSteuernummer(), f.an) << f.wert;
    }
    const DarstellungsInformation info(',', karte({{"WertWahr", "J"}, {"WertFalsch", "N"}}), 2022);
    EXPECT_EQ(info.getWertWahr(), "J");
    EXPECT_EQ(info.getWertFalsch(), "N");
    EXPECT_EQ(info.getEintrag("WertWahr"), "J");
    EXPECT_EQ(info.getDisplayInfoMap().get("WertFalsch"), "N");
}

TEST(DarstellungsInformation, DateSettingsAreForwarded) {
    const DarstellungsInformation info(',',
                                       karte({{"DatumTrenner", "."},
                                              {"DatumBereichTrenner", "-"},
                                              {"DatumReihenfolge", "TMJ"},
                                              {"DatumNullenOptional", "n"}}),
                                       2022);
    EXPECT_EQ(info.getDatumFormat("dd.MM.yyyy"), "dd.MM.yyyy");
    EXPECT_TRUE(info.isDatumNullenOptional("dd.MM"));
    EXPECT_FALSE(info.isDatumNullenOptional("dd.MM.yyyy"));
    EXPECT_EQ(info.minLaengeDatum("dd.MM"), 5);
    EXPECT_EQ(info.maxLaengeDatum("dd.MM"), 6);

    const DarstellungsInformation jmt(',',
                                      karte({{"DatumTrenner", "/"},
                                             {"DatumBereichTrenner", "-"},
                                             {"DatumReihenfolge", "JMT"},
                                             {"DatumNullenOptional", "j"}}),
                                      2022);
    EXPECT_EQ(jmt.getDatumFormat("dd.MM.yyyy"), "yyyy/M/d");
    const std::string anzeige = jmt.konvertiereDatumZuAnzeige("05.03.2022", "dd.MM.yyyy", false);
    EXPECT_EQ(anzeige.substr(0, 5), "2022/");
    EXPECT_EQ(jmt.konvertiereDatumZuIntern(anzeige, "dd.MM.yyyy", false), "05.03.2022");
    EXPECT_EQ(jmt.konvertiereDatumZuIntern("2022/3/5", "dd.MM.yyyy", false), "05.03.2022");
    EXPECT_FALSE(jmt.isDatumNullenOptional("dd.MM."));  // the closing-dot test: separator "/" is not "."

    // Invalid date settings end the construction.
    EXPECT_THROW(DarstellungsInformation(',', karte({{"DatumTrenner", "."}}), 2022),
                 UngueltigeDarstellungsInformationException);
}

}  // namespace
}  // namespace kalvorrules_48_0
