#include "kalvorrules/meta/DatumDarstellung.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {
namespace {

using Eintraege = std::initializer_list<std::pair<const char*, const char*>>;

DisplayInfoMap karte(Eintraege eintraege) {
    DisplayInfoMap m;
    for (const auto& [key, wert] : eintraege) {
        m.add(key, "", wert);
    }
    return m;
}

DatumDarstellung darstellung(Eintraege eintraege, std::int32_t jahr = 2022) {
    return DatumDarstellung(jahr, karte(eintraege));
}

std::string fehler(Eintraege eintraege) {
    try {
        darstellung(eintraege);
    } catch (const UngueltigeDarstellungsInformationException& e) {
        return e.what();
    }
    return "gueltig";
}

TEST(DisplayInfoMap, EintraegeUndNull) {
    DisplayInfoMap m;
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.get("DatumTrenner"), "null");
    m.add("DatumTrenner", "", ".");
    m.add("DatumTrenner", "", "-");
    m.add("DatumTrenner", "Feld", "/");
    EXPECT_EQ(m.get("DatumTrenner"), "-");
    EXPECT_EQ(m.getQualifiziert("DatumTrenner", "Feld"), "/");
    EXPECT_EQ(m.getQualifiziert("DatumTrenner", "Anderes"), "null");
    try {
        m.add("", "", "x");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = 'x')");
    }
    EXPECT_EQ(m.get(""), "null");
}

TEST(DatumDarstellung, UngueltigeEinstellungen) {
    const std::string alleOderKeiner =
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder 'DatumReihenfolge' ein Wert "
        "spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert spezifiziert werden.";
    struct Fall {
        Eintraege eintraege;
        std::string text;
    };
    const Fall faelle[] = {
        // A bad order wins over every other bad value.
        {{{"DatumReihenfolge", "TTJ"}, {"DatumTrenner", "--"}, {"DatumNullenOptional", "x"}},
         "Ungueltige Reihenfolge 'TTJ' fuer Datumsbestandteile."},
        {{{"DatumReihenfolge", "tmj"}}, "Ungueltige Reihenfolge 'tmj' fuer Datumsbestandteile."},
        {{{"DatumNullenOptional", "ja"}, {"DatumTrenner", "--"}},
         "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'ja'"},
        {{{"DatumTrenner", " "}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "Datumstrenner darf nicht das Leerzeichen sein"},
        {{{"DatumTrenner", "--"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "Datumstrenner darf nur ein Zeichen umfassen ('--')"},
        // Bytes count: a two-byte character is two characters.
        {{{"DatumTrenner", "\xC2\xB7"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "Datumstrenner darf nur ein Zeichen umfassen ('\xC2\xB7')"},
        {{{"DatumTrenner", "."}, {"DatumBereichTrenner", ""}, {"DatumReihenfolge", "TMJ"}},
         "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        {{{"DatumTrenner", "."}, {"DatumBereichTrenner", "--"}}, "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        {{{"DatumTrenner", "."}}, alleOderKeiner},
        {{{"DatumReihenfolge", "TMJ"}}, alleOderKeiner},
        {{{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "null"}}, alleOderKeiner},
        {{{"DatumNullenOptional", "j"}}, "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
        {{{"DatumTrenner", ""},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "TMJ"},
          {"DatumNullenOptional", "j"}},
         "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
        {{{"DatumTrenner", "-"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
         "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
        // Valid settings.
        {{}, "gueltig"},
        {{{"DatumTrenner", "null"}, {"DatumBereichTrenner", "null"}, {"DatumReihenfolge", "null"}}, "gueltig"},
        {{{"DatumTrenner", ""},
          {"DatumBereichTrenner", "-"},
          {"DatumReihenfolge", "TMJ"},
          {"DatumNullenOptional", "n"}},
         "gueltig"},
        {{{"DatumNullenOptional", "n"}}, "gueltig"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fehler(f.eintraege), f.text);
    }
}

TEST(DatumDarstellung, OhneEinstellungen) {
    for (const DatumDarstellung& d :
         {darstellung({}),
          darstellung({{"DatumTrenner", "null"}, {"DatumBereichTrenner", "null"}, {"DatumReihenfolge", "null"}})}) {
        EXPECT_EQ(d.getDarstellungsFormat("dd.MM.yyyy"), "dd.MM.yyyy");
        EXPECT_EQ(d.getDarstellungsFormat("dd.MM."), "dd.MM.");
        EXPECT_EQ(d.getBereichTrenner("-"), "-");
        EXPECT_EQ(d.getBereichTrennerLaenge("--"), 2);
        EXPECT_EQ(d.erlaubtSchlusspunkt("dd.MM."), 0);
        EXPECT_EQ(d.getMinLaenge("dd.MM.yyyy"), 10);
        EXPECT_EQ(d.getMaxLaenge("d.M.yyyy"), 10);
        EXPECT_EQ(d.getMinBereichLaenge("dd.MM.yyyy", "-"), 21);
        EXPECT_EQ(d.konvertiereNachIntern("01.10.2022", "dd.MM.yyyy", false), "01.10.2022");
        EXPECT_EQ(d.konvertiereNachDarstellung("01.10.", "dd.MM.", false), "01.10.");
    }
}

TEST(DatumDarstellung, DarstellungsFormatUndLaengen) {
    const DatumDarstellung tmj = darstellung({{"DatumTrenner", "-"},
                                              {"DatumBereichTrenner", "/"},
                                              {"DatumReihenfolge", "TMJ"},
                                              {"DatumNullenOptional", "n"}});
    EXPECT_EQ(tmj.getDarstellungsFormat("dd.MM.yyyy"), "dd-MM-yyyy");
    EXPECT_EQ(tmj.getDarstellungsFormat("MM.yyyy"), "MM-yyyy");
    EXPECT_EQ(tmj.getDarstellungsFormat("dd.MM"), "dd-MM");
    EXPECT_EQ(tmj.getDarstellungsFormat("d.M.yy"), "dd-MM-yyyy");
    EXPECT_EQ(tmj.getDarstellungsFormat("dd.MM.yyyy HH:mm"), "dd.MM.yyyy HH:mm");
    EXPECT_EQ(tmj.getBereichTrenner("-"), "/");

    const DatumDarstellung jmt = darstellung({{"DatumTrenner", "/"},
                                              {"DatumBereichTrenner", "-"},
                                              {"DatumReihenfolge", "JMT"},
                                              {"DatumNullenOptional", "j"}});
    EXPECT_EQ(jmt.getDarstellungsFormat("dd.MM.yyyy"), "yyyy/M/d");
    EXPECT_EQ(jmt.getMinLaenge("dd.MM.yyyy"), 8);
    EXPECT_EQ(jmt.getMaxLaenge("dd.MM.yyyy"), 10);
    EXPECT_EQ(jmt.getMaxBereichLaenge("dd.MM.yyyy", "bis"), 21);

    const DatumDarstellung ohneTrenner =
        darstellung({{"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}});
    EXPECT_EQ(ohneTrenner.getDarstellungsFormat("dd.MM.yyyy"), "ddMMyyyy");

    const DatumDarstellung punktTmj =
        darstellung({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}});
    EXPECT_EQ(punktTmj.erlaubtSchlusspunkt("dd.MM"), 1);
    EXPECT_EQ(punktTmj.erlaubtSchlusspunkt("dd.MM.yyyy"), 0);
    EXPECT_EQ(punktTmj.getMinLaenge("dd.MM"), 5);
    EXPECT_EQ(punktTmj.getMaxLaenge("dd.MM"), 6);
    const DatumDarstellung punktMtj =
        darstellung({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "MTJ"}});
    EXPECT_EQ(punktMtj.erlaubtSchlusspunkt("dd.MM"), 0);
    EXPECT_EQ(punktMtj.getMinLaenge("dd.MM"), 5);
    EXPECT_EQ(punktMtj.getMaxLaenge("dd.MM"), 5);
    // The day before the month: first the day, or last the month.
    for (const char* reihenfolge : {"TJM", "JTM"}) {
        EXPECT_EQ(darstellung({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", reihenfolge}})
                      .erlaubtSchlusspunkt("dd.MM."),
                  1);
    }
    EXPECT_EQ(darstellung({{"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TMJ"}})
                  .erlaubtSchlusspunkt("dd.MM."),
              0);
}

TEST(DatumDarstellung, DatumUmwandlungHinUndZurueck) {
    const DatumDarstellung tmj = darstellung({{"DatumTrenner", "-"},
                                              {"DatumBereichTrenner", "/"},
                                              {"DatumReihenfolge", "TMJ"},
                                              {"DatumNullenOptional", "n"}});
    EXPECT_EQ(tmj.konvertiereNachDarstellung("01.10.2022", "dd.MM.yyyy", false), "01-10-2022");
    EXPECT_EQ(tmj.konvertiereNachIntern("01-10-2022", "dd.MM.yyyy", false), "01.10.2022");
    EXPECT_EQ(tmj.konvertiereNachDarstellung("01.10.", "dd.MM.", false), "01-10");
    EXPECT_EQ(tmj.konvertiereNachIntern("01-10", "dd.MM.", false), "01.10.");

    const DatumDarstellung jmt = darstellung({{"DatumTrenner", "/"},
                                              {"DatumBereichTrenner", "-"},
                                              {"DatumReihenfolge", "JMT"},
                                              {"DatumNullenOptional", "j"}});
    // Written with two digits; read with or without the leading zero.
    EXPECT_EQ(jmt.konvertiereNachDarstellung("05.03.2022", "dd.MM.yyyy", false), "2022/03/05");
    EXPECT_EQ(jmt.konvertiereNachIntern("2022/3/5", "dd.MM.yyyy", false), "05.03.2022");
    EXPECT_EQ(jmt.konvertiereNachIntern("2022/03/05", "dd.MM.yyyy", false), "05.03.2022");
    // A date without year is written in the settings' year of its own.
    EXPECT_EQ(jmt.konvertiereNachDarstellung("29.02.", "dd.MM.", false, 2024), "02/29");
    EXPECT_EQ(jmt.konvertiereNachIntern("2/29", "dd.MM.", false, 2024), "29.02.");

    // Open parts survive the conversion.
    EXPECT_EQ(tmj.konvertiereNachDarstellung("00.00.0000", "dd.MM.yyyy", true), "00-00-0000");
    EXPECT_EQ(tmj.konvertiereNachIntern("00-05-2022", "dd.MM.yyyy", true), "00.05.2022");
    EXPECT_EQ(jmt.konvertiereNachDarstellung("00.05.0000", "dd.MM.yyyy", true), "0000/05/00");
    EXPECT_EQ(jmt.konvertiereNachIntern("0000/5/00", "dd.MM.yyyy", true), "00.05.0000");
}

TEST(DatumDarstellung, BereichUmwandlungHinUndZurueck) {
    const DatumDarstellung tmj = darstellung({{"DatumTrenner", "-"},
                                              {"DatumBereichTrenner", "/"},
                                              {"DatumReihenfolge", "TMJ"},
                                              {"DatumNullenOptional", "n"}});
    EXPECT_EQ(tmj.konvertiereBereichNachDarstellung("01.01.2022-31.12.2022", "dd.MM.yyyy", "-", 0),
              "01-01-2022/31-12-2022");
    EXPECT_EQ(tmj.konvertiereBereichNachIntern("01-01-2022/31-12-2022", "dd.MM.yyyy", "-", 0), "01.01.2022-31.12.2022");

    const DatumDarstellung jmt = darstellung({{"DatumTrenner", "/"},
                                              {"DatumBereichTrenner", "-"},
                                              {"DatumReihenfolge", "JMT"},
                                              {"DatumNullenOptional", "j"}},
                                             2024);
    // Year-less ranges: each end gets its year by the range-year rule; with
    // option 2 the start lies in 2023 and the end, 29 February, in 2024.
    EXPECT_EQ(jmt.konvertiereBereichNachDarstellung("01.10.~29.02.", "dd.MM.", "~", 2), "10/01-02/29");
    EXPECT_EQ(jmt.konvertiereBereichNachIntern("10/1-2/29", "dd.MM.", "~", 2), "01.10.~29.02.");
    EXPECT_EQ(jmt.konvertiereBereichNachDarstellung("01.03.~28.02.", "dd.MM.", "~", 1), "03/01-02/28");
}

}  // namespace
}  // namespace kalvorrules_48_0
