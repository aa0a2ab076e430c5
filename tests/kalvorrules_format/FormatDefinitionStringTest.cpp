#include "kalvorrules/meta/FormatDefinitionString.h"
#include "tests/kalvorrules_format/PruefUmgebung.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::kFeldText;
using test::PruefUmgebung;

const std::string F = std::string("'$") + kFeldText + "$'";
const char kPlzFehler[] = "Das Feld '$Feld$' muss eine g\xC3\xBCltige f\xC3\xBCnfstellige deutsche Postleitzahl sein.";

TEST(FormatDefinitionString, PatternThenLengths) {
    const StringFormatRecord plz{5, 5, 5, 5, "[0-9]{5}", kPlzFehler, false, false};
    const FormatDefinitionString format(plz);
    struct Fall {
        std::string wert;
        std::string key;
        std::string text;
    };
    const std::string musterText =
        "Das Feld " + F + " muss eine g\xC3\xBCltige f\xC3\xBCnfstellige deutsche Postleitzahl sein.";
    const Fall faelle[] = {
        {"12345", "", ""},
        {"1234x", "stringFalschesMuster", musterText},
        {"123456", "stringFalschesMuster", musterText},  // pattern and length fail: only the pattern reports
        {"1234", "stringFalschesMuster", musterText},
    };
    for (const Fall& f : faelle) {
        PruefUmgebung u;
        EXPECT_EQ(u.pruefe(format, f.wert), f.key.empty() ? 0 : 1) << f.wert;
        ASSERT_EQ(u.anzahl(), f.key.empty() ? 0u : 1u) << f.wert;
        if (!f.key.empty()) {
            EXPECT_EQ(u.befund(), std::make_pair(f.key, f.text)) << f.wert;
        }
    }
}

TEST(FormatDefinitionString, PostcodeAlternativesAreAnchoredAsAWhole) {
    const StringFormatRecord plz{5, 5, 5, 5, "([0]{1}[1-9]{1}[0-9]{3})|([1-9]{1}[0-9]{4})", "x", false, false};
    const FormatDefinitionString format(plz);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "01234"), 0);
    EXPECT_EQ(u.pruefe(format, "91234"), 0);
    EXPECT_EQ(u.pruefe(format, "01234x"), 1);
    EXPECT_EQ(u.pruefe(format, "x91234"), 1);
    EXPECT_EQ(u.pruefe(format, "00123"), 1);
}

TEST(FormatDefinitionString, InvalidPatternFailsAtEveryCheckNotAtConstruction) {
    const StringFormatRecord kaputt{-1, -1, 1, 10, "([0-9]", "x", false, false};
    const FormatDefinitionString format(kaputt);
    PruefUmgebung u;
    for (int i = 0; i < 2; ++i) {
        try {
            u.pruefe(format, "1");
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Pattern ([0-9] nicht valide");
        }
    }
    EXPECT_EQ(u.anzahl(), 0u);
}

TEST(FormatDefinitionString, PlaceholdersOfTheRecordText) {
    const StringFormatRecord r{-1, -1, 1, 10, "77", "Wert '$Feld.Wert$' in $Feld$ <fieldName>", false, false};
    const FormatDefinitionString format(r);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "78"), 1);
    EXPECT_EQ(u.befund().second, std::string("Wert '78' in $") + kFeldText + "$ " + kFeldText);
}

TEST(FormatDefinitionString, LineBreaksAndCharacterLengths) {
    const StringFormatRecord t30{-1, 30, 1, 30, "", "", false, false};
    const StringFormatRecord t13{13, 13, 13, 13, "", "", true, false};
    const FormatDefinitionString format30(t30);
    const FormatDefinitionString format13(t13);
    std::string dreissig;
    for (int i = 0; i < 30; ++i) {
        dreissig += i % 3 == 0 ? "\xE2\x82\xAC" : (i % 3 == 1 ? "\xC3\x84" : "a");  // euro sign, umlaut, a
    }
    struct Fall {
        const FormatDefinitionString* f;
        std::string wert;
        std::string key;
        std::string text;
    };
    const Fall faelle[] = {
        {&format30, dreissig, "", ""},
        {&format30, dreissig + "x", "stringZuLang", "Das Feld " + F + " darf maximal 30 Zeichen enthalten."},
        {&format30, "", "", ""},  // minimum -1: never too short
        {&format30, "a\nb", "stringMitNewline",
         "Das Feld " + F +
             " darf keine Zeilenumbr\xC3\xBC"
             "che enthalten."},
        {&format30, "a\rb", "stringMitNewline",
         "Das Feld " + F +
             " darf keine Zeilenumbr\xC3\xBC"
             "che enthalten."},
        {&format13, "1234567890\n12", "", ""},  // line breaks allowed
        {&format13, "123456789012", "stringZuKurz", "Das Feld " + F + " muss mindestens 13 Zeichen enthalten."},
        {&format13, "12345678901234", "stringZuLang", "Das Feld " + F + " darf maximal 13 Zeichen enthalten."},
    };
    for (const Fall& f : faelle) {
        PruefUmgebung u;
        EXPECT_EQ(u.pruefe(*f.f, f.wert), f.key.empty() ? 0 : 1) << f.wert;
        ASSERT_EQ(u.anzahl(), f.key.empty() ? 0u : 1u) << f.wert;
        if (!f.key.empty()) {
            EXPECT_EQ(u.befund(), std::make_pair(f.key, f.text)) << f.wert;
        }
    }
    EXPECT_EQ(boost::any_cast<int>(format30.getEigenschaft("MinLaenge")), 1);
    EXPECT_EQ(boost::any_cast<int>(format30.getEigenschaft("MaxLaenge")), 30);
    EXPECT_EQ(boost::any_cast<int>(format13.getEigenschaft("MinLaenge")), 13);
    EXPECT_EQ(boost::any_cast<std::string>(format30.getEigenschaft("Feldtyp")), "String");
    EXPECT_TRUE(format30.getEigenschaft("EnumerationWerte").empty());
    EXPECT_TRUE(format30.getEigenschaft("SValue").empty());
    EXPECT_EQ(format30.getPublizierteMinLaenge(), 1);
    EXPECT_EQ(format30.getPublizierteMaxLaenge(), 30);
    EXPECT_EQ(format30.getTypCode(), 1);
    EXPECT_EQ(format30.vergleiche("abc", "ABD"), -1);
    EXPECT_EQ(format30.vergleiche("ABC", "abc"), 0);
    EXPECT_EQ(format30.vergleiche("abc", "ab"), 1);
}

const char* const kRfWerte[] = {"310", "320", "350", nullptr};
const char* const kRfAnzeige[] = {"Aktiengesellschaft", "Kommanditgesellschaft auf Aktien",
                                  "Gesellschaft mit beschr\xC3\xA4nkter Haftung", nullptr};
const char* const kRfKategorien[] = {"Rechtsformgruppe", "Kurz", nullptr};
const char* const kRfKategorieWerte[] = {"KOE", "AG", "KOE", "KGaA", "KOE", "GmbH", nullptr};

TEST(FormatDefinitionString, ClosedEnumeration) {
    const EnumerationFormatRecord rf{"Das Feld '$Feld$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert.",
                                     kRfWerte,
                                     kRfAnzeige,
                                     kRfKategorien,
                                     kRfKategorieWerte,
                                     ""};
    const FormatDefinitionString format(rf);
    const std::string text = "Das Feld " + F + " enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert.";
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "320"), 0);
    EXPECT_EQ(u.pruefe(format, "330"), 1);
    EXPECT_EQ(u.befund(), std::make_pair(std::string("stringFalschesMuster"), text));
    EXPECT_EQ(u.pruefe(format, "Aktiengesellschaft"), 1);

    PruefUmgebung konv({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(konv.pruefe(format, "Kommanditgesellschaft auf Aktien"), 0);
    EXPECT_EQ(konv.pruefe(format, "320"), 1);
    EXPECT_EQ(format.konvertiere("Kommanditgesellschaft auf Aktien", *konv.info, false, nullptr), "320");
    EXPECT_EQ(format.konvertiere("320", *konv.info, true, nullptr), "Kommanditgesellschaft auf Aktien");
    EXPECT_EQ(format.konvertiere("999", *konv.info, true, nullptr), "999");
    EXPECT_EQ(format.konvertiere("Kommanditgesellschaft auf Aktien", *u.info, false, nullptr),
              "Kommanditgesellschaft auf Aktien");

    EXPECT_EQ(format.getKategorieWert("350", "Kurz"), "GmbH");
    EXPECT_EQ(format.getKategorieWert("310", "Rechtsformgruppe"), "KOE");
    EXPECT_EQ(format.getKategorieWert("999", "Kurz"), "");
    EXPECT_EQ(format.getKategorieWert("310", "Unbekannt"), "");
    EXPECT_TRUE(format.getKategorieWerte({"KOE"}).empty());

    EXPECT_EQ(format.vergleiche("310", "320"), -1);
    EXPECT_EQ(format.vergleiche("320", "310"), 1);
    EXPECT_EQ(format.vergleiche("999", "350"), 1);  // unlisted values after all listed ones
    EXPECT_EQ(format.vergleiche("999", "998"), 0);

    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), -1);
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Enumeration");
    EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationWerte")),
              (std::vector<std::string>{"310", "320", "350"}));
    EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationOberflaechenwerte")).size(),
              3u);
    const auto& kategorien = boost::any_cast<const FormatDefinitionString::KategorieMap&>(
        format.getEigenschaft("EnumerationCategoryValues"));
    EXPECT_EQ(kategorien.at("320").at("Kurz"), "KGaA");
    EXPECT_TRUE(format.getEigenschaft("SValue").empty());  // empty "SValue" text
    EXPECT_EQ(format.getPublizierteMinLaenge(), -1);
    EXPECT_EQ(format.getPublizierteMaxLaenge(), -1);
}

TEST(FormatDefinitionString, EnumerationDetails) {
    // Empty error text: catalogue text 86; the first pair of a repeated key wins.
    const char* const werte[] = {"1", "2", "1", nullptr};
    const char* const anzeige[] = {"eins", "zwei", "drei", nullptr};
    const EnumerationFormatRecord r{"", werte, anzeige, nullptr, nullptr, "2"};
    const FormatDefinitionString format(r);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "4"), 1);
    EXPECT_EQ(u.befund().second,
              "Das Feld '$" + std::string(kFeldText) + "$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert.");
    PruefUmgebung konv({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(format.konvertiere("1", *konv.info, true, nullptr), "eins");
    EXPECT_EQ(format.konvertiere("drei", *konv.info, false, nullptr), "1");
    EXPECT_EQ(format.vergleiche("1", "2"), -1);  // first place of "1"
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("SValue")), "2");

    // Without display texts the values are checked even when conversion is asked for.
    const char* const ea[] = {"1", "2", "3", nullptr};
    const EnumerationFormatRecord ohneAnzeige{"Fehler $Feld$", ea, nullptr, nullptr, nullptr, ""};
    const FormatDefinitionString f2(ohneAnzeige);
    EXPECT_EQ(konv.pruefe(f2, "3"), 0);
    EXPECT_EQ(konv.pruefe(f2, "4"), 1);
    EXPECT_EQ(f2.konvertiere("3", *konv.info, true, nullptr), "3");
}

TEST(FormatDefinitionString, OpenEnumeration) {
    const char* const vorschlaege[] = {"Nord", "Sued", nullptr};
    const OffeneEnumerationFormatRecord r{10, vorschlaege};
    const FormatDefinitionString format(r);
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "Ost"), 0);
    EXPECT_EQ(u.pruefe(format, "Nordnordwest"), 1);
    EXPECT_EQ(u.befund().first, "stringZuLang");
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "NichtAbgeschlosseneEnumeration");
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 10);
    EXPECT_EQ(format.getPublizierteMaxLaenge(), 10);
    EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationWerte")).size(), 2u);
    EXPECT_EQ(format.vergleiche("sued", "NORD"), 1);  // case-insensitive, not by list position

    const OffeneEnumerationFormatRecord ohne{5, nullptr};
    const FormatDefinitionString leer(ohne);
    EXPECT_EQ(u.pruefe(leer, "x"), 0);
}

// A table cache with one table made from CSV text.
class Tabellen {
public:
    explicit Tabellen(const std::string& csv) {
        uLongf laenge = compressBound(csv.size());
        daten_.resize(laenge);
        compress(daten_.data(), &laenge, reinterpret_cast<const Bytef*>(csv.data()), csv.size());
        daten_.resize(laenge);
        records_[0] = {"LAND", static_cast<std::int32_t>(csv.size()), static_cast<std::int32_t>(laenge), daten_.data()};
        records_[1] = {nullptr, 0, 0, nullptr};
        cache_ = std::make_unique<ITableCache>(records_);
    }
    const ITableCache& cache() const { return *cache_; }

private:
    std::vector<unsigned char> daten_;
    TabellenRecord records_[2];
    std::unique_ptr<ITableCache> cache_;
};

const char kLaender[] =
    "code;code_Display;code.region;region;code.iso\n"
    "DE;Deutschland;EU;EU;276\n"
    "FR;Frankreich;EU;EU;250\n"
    "CH;Schweiz;EFTA;EFTA;756\n";

TEST(FormatDefinitionString, TableEnumeration) {
    const Tabellen t(kLaender);
    const char* const kategorien[] = {"region", nullptr};
    const TabellenEnumerationFormatRecord r{"Land $Feld$ unbekannt", "LAND", "code", kategorien};
    const FormatDefinitionString format(r, t.cache());
    PruefUmgebung u;
    EXPECT_EQ(u.pruefe(format, "FR"), 0);
    EXPECT_EQ(u.pruefe(format, "IT"), 1);
    EXPECT_EQ(u.befund().second, std::string("Land $") + kFeldText + "$ unbekannt");
    PruefUmgebung konv({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(konv.pruefe(format, "Schweiz"), 0);
    EXPECT_EQ(format.konvertiere("Schweiz", *konv.info, false, nullptr), "CH");
    EXPECT_EQ(format.konvertiere("DE", *konv.info, true, nullptr), "Deutschland");

    EXPECT_EQ(format.getKategorieWert("CH", "iso"), "756");
    EXPECT_EQ(format.getKategorieWert("CH", "region"), "EFTA");
    EXPECT_EQ(format.getKategorieWert("IT", "iso"), "");
    EXPECT_EQ(format.getKategorieWert("DE", "unbekannt"), "");
    EXPECT_EQ(format.getKategorieWerte({"EU"}), (std::set<std::string>{"DE", "FR"}));
    EXPECT_EQ(format.getKategorieWerte({"EFTA"}), (std::set<std::string>{"CH"}));
    EXPECT_TRUE(format.getKategorieWerte({"ASEAN"}).empty());

    EXPECT_EQ(format.vergleiche("CH", "DE"), 1);  // by table position
    EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationOberflaechenwerte")),
              (std::vector<std::string>{"Deutschland", "Frankreich", "Schweiz"}));
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), -1);
    EXPECT_TRUE(format.getEigenschaft("EnumerationCategoryValues").empty());

    // Without a "_Display" column the value column serves as display column.
    const TabellenEnumerationFormatRecord region{"", "LAND", "region", nullptr};
    const FormatDefinitionString f2(region, t.cache());
    EXPECT_EQ(u.pruefe(f2, "EFTA"), 0);
    EXPECT_EQ(f2.konvertiere("EU", *konv.info, true, nullptr), "EU");
}

TEST(FormatDefinitionString, TableEnumerationErrors) {
    const Tabellen t(kLaender);
    const TabellenEnumerationFormatRecord unbekannteTabelle{"", "XX", "code", nullptr};
    const TabellenEnumerationFormatRecord unbekannteSpalte{"", "LAND", "name", nullptr};
    for (const auto* r : {&unbekannteTabelle, &unbekannteSpalte}) {
        try {
            FormatDefinitionString f(*r, t.cache());
            ADD_FAILURE();
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid map<K, T> key");
        }
    }
    // Two header columns of one name share a column; "code_Display" then has
    // more cells than "code".
    const Tabellen ungleich("code;code_Display;code_Display\nA;a;x\nB;b;y\n");
    const TabellenEnumerationFormatRecord r{"", "LAND", "code", nullptr};
    try {
        FormatDefinitionString f(r, ungleich.cache());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Inconsistent table for columns code and code_Display");
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
