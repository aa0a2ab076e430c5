/*
 * Checks the error-text catalogue from the generated JSON to the finished message. The generated
 * text is read once by a Python script and once by Boost's JSON reader, then lookups by id and by
 * key are compared with exact texts. Small hand-built catalogues go straight into initFehlertexte
 * to pin down the message of each failure. Fehlertextkatalog objects with a counting text source
 * show when a load happens, how often, and what follows a failed one. Failures are compared as
 * strings through fehlertextVon.
 */
#include "kalvorrules/meta/DefaultFehlerLookup.h"

#include "Gleichzeitig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Starts the message of failures while loading. Lookups of unknown ids or keys in a loaded
// catalogue throw without it.
const std::string kPraefix = "Fehler beim Initialisieren der Fehlertexte: ";

// Returns the message of a thrown runtime_error, so that expected failures can be compared like
// ordinary texts. If nothing is thrown, the fixed text "(kein Fehler)" makes the comparison fail
// visibly. Exceptions of other types pass through and fail the test.
std::string fehlertextVon(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

TEST(Fehlertextkatalog, TextParsesAsJsonWithPython) {
    const std::string pfad = std::string(MIRT_BINARY_DIR) + "/fehlertexte_katalog_test.json";
    {
        // The inner block closes the stream, and so flushes the text, before the script opens the
        // file. Binary mode keeps the bytes as generated.
        std::ofstream aus(pfad, std::ios::binary);
        aus << DefaultFehlerLookup::erzeugeFehlertexteJson();
    }
    const std::string befehl =
        "/usr/bin/python3 " + std::string(MIRT_SOURCE_DIR) + "/tests/kalvorrules_catalogue/pruefe_katalog.py " + pfad;
    // A result of 0 means that the shell could start the script and that the script ended with
    // exit status 0.
    EXPECT_EQ(std::system(befehl.c_str()), 0);
    std::remove(pfad.c_str());
}

TEST(Fehlertextkatalog, TextParsesWithTheLoaderReader) {
    const std::string text = DefaultFehlerLookup::erzeugeFehlertexteJson();
    // The text begins with a line break, and its first record has id 74, so the records do not
    // stand in the order of their ids.
    EXPECT_THAT(text, StartsWith("\n{\n  \"formalErrors\": [\n    {\n      \"runtimeFormalError\": 74,\n"));
    boost::property_tree::ptree dokument;
    std::istringstream ein(text);
    boost::property_tree::read_json(ein, dokument);
    const auto& saetze = dokument.get_child("formalErrors");
    EXPECT_EQ(saetze.size(), 145u);
    EXPECT_EQ(dokument.get_child("parameters").size(), 24u);
    // A multiset keeps repeated ids, so its size can be compared with the number of distinct ids
    // below.
    std::multiset<int> runtime;
    int feldtyp = 0;
    // A ptree has no access to children by position, so pointers to the records are collected for
    // the index checks further down. They stay valid as long as `dokument` is not changed.
    std::vector<const boost::property_tree::ptree*> liste;
    for (const auto& s : saetze) {
        liste.push_back(&s.second);
        // get_optional gives nothing if the node is missing or is not an integer; such records are
        // not counted here.
        if (auto r = s.second.get_optional<int>("runtimeFormalError")) {
            runtime.insert(*r);
        }
        feldtyp += s.second.count("feldTypVordefiniertFehlerId") != 0 ? 1 : 0;
    }
    EXPECT_EQ(runtime.size(), 86u);
    EXPECT_EQ(std::set<int>(runtime.begin(), runtime.end()).size(), 86u);
    EXPECT_EQ(*runtime.begin(), 1);
    // 86 entries, 86 distinct values, smallest 1 and largest 86: together these prove that each id
    // from 1 to 86 occurs exactly once.
    EXPECT_EQ(*runtime.rbegin(), 86);
    // With 86 runtime ids and 27 predefined ones among 145 records, at least 32 records carry
    // neither.
    EXPECT_EQ(feldtyp, 27);
    // Umlauts and the double blank, byte for byte.
    EXPECT_EQ(liste[26]->get<std::string>("description"),
              "Zahl 0 enth\xC3\xA4lt ein  Vorzeichen. Diese Meldung wird nur ausgegeben, wenn der Wert null erlaubt "
              "ist. Sonst wird die spezifischere Fehlermeldung zahlIstNull ausgegeben.");
    // A \x escape takes in every hex digit that follows it. The literal is therefore split before
    // "berschreitet", since its "b" would otherwise become part of the escape. Escapes followed by
    // a letter such as "r" or "l" need no split.
    EXPECT_EQ(liste[1]->get<std::string>("errorText"),
              "Der Wert des Feldes '$<FeldSchluessel>$' \xC3\xBC"
              "berschreitet die maximal erlaubte Anzahl an Zeichen.");
    EXPECT_EQ(liste[118]->get<std::string>("description"),
              "IBAN ist formal falsch aufgebaut. Eine formal korrekte IBAN ist folgenderma\xC3\x9F"
              "en aufgebaut:   Zwei "
              "Gro\xC3\x9F"
              "buchstaben f\xC3\xBCr L\xC3\xA4nderkennung, zwei Pr\xC3\xBC"
              "fziffern, Basic BAN mit 1-30 "
              "Ziffern/Buchstaben.");
}

TEST(Fehlertextkatalog, LookupsByIdAndKey) {
    const DefaultFehlerLookup& lookup = DefaultFehlerLookup::instanz();
    struct Fall {
        int id;
        const char* text;
    };
    // The expected texts are those after placeholder translation, with English names such as
    // <fieldName>. The placeholders themselves are still in place, because a lookup does not fill
    // in field names or values. Id 0 is no error and gives an empty text.
    const Fall faelle[] = {
        {74, "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein."},
        {86, "Das Feld '$Feld$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert."},
        {10,
         "Feld '$<fieldName>$': Unzul\xC3\xA4ssiges Vorzeichen. Der Wert 0 sowie positive Werte m\xC3\xBCssen ohne "
         "Vorzeichen eingetragen werden."},
        {85,
         "Sie haben angegeben, dass Sie Angaben f\xC3\xBCr '$<fieldName>.Value$' machen m\xC3\xB6"
         "chten, haben aber "
         "au\xC3\x9F"
         "er der Angabe im Feld '$<fieldName>$' keine weiteren Angaben get\xC3\xA4tigt."},
        {80,
         "F\xC3\xBCr das Feld '<fieldPathName>' wurden <numberOfIndicesSpecified> Indices spezifiziert, aber "
         "<numberOfIndicesExpected> Indices erwartet."},
        {82,
         "Die Instanznummer f\xC3\xBCr Kontext '<groupName>' wurde mit <groupIndexSpecified> spezifiziert, es sind "
         "aber maximal <maxGroupIndex> erlaubt."},
        {4,
         "Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis <maxNumberOfDecimalPlaces> "
         "Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zul\xC3\xA4ssig."},
        {3,
         "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' oder '-0<decimalSeparator><zeros>' "
         "mit genau <numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind "
         "nicht zul\xC3\xA4ssig."},
        {37,
         "Feld '$<fieldName>$': Unzul\xC3\xA4ssiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive "
         "Betr\xC3\xA4ge m\xC3\xBCssen ohne Vorzeichen eingetragen werden."},
        {49,
         "'$<fieldName>$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur '<trueValue>' (f\xC3\xBCr Ja) oder "
         "'<falseValue>' (f\xC3\xBCr Nein) eingetragen werden."},
        {65,
         "Datumsangaben f\xC3\xBCr das Feld '$<fieldName>$' d\xC3\xBCrfen nicht vor dem Jahr 1900 liegen. "
         "(Erforderliches Format: <timeIntervalFormat>)."},
        {0, ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(lookup.lookupTextById(f.id), f.text) << "id " << f.id;
    }
    // 87 lies just past the last id and -3 below the first. Both throw, and the message ends with
    // a line break.
    EXPECT_EQ(fehlertextVon([&] { lookup.lookupTextById(87); }), "Unbekannte fehlerId '87'\n");
    EXPECT_EQ(fehlertextVon([&] { lookup.lookupTextById(-3); }), "Unbekannte fehlerId '-3'\n");

    const std::string email = "Feld '$<fieldName>$': ung\xC3\xBCltige E-Mail-Adresse.";
    // This key gives the same text for 501 and 1234, whereas ungueltigeIBAN below accepts 602 but
    // throws for 605. Id 0 still gives the empty text here.
    EXPECT_EQ(lookup.lookupText("ungueltigeEmail", 501), email);
    EXPECT_EQ(lookup.lookupText("ungueltigeEmail", 1234), email);
    EXPECT_EQ(lookup.lookupText("ungueltigeEmail", 0), "");
    EXPECT_EQ(lookup.lookupText("ungueltigeIBAN", 602),
              "Feld '$<fieldName>$': Ung\xC3\xBCltige IBAN: Der angegebene L\xC3\xA4nder"
              "code ist ung\xC3\xBCltig oder wird aktuell im KALVOR-Verfahren nicht unterst\xC3\xBCtzt.");
    EXPECT_EQ(fehlertextVon([&] { lookup.lookupText("ungueltigeIBAN", 605); }),
              "Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n");
    EXPECT_EQ(fehlertextVon([&] { lookup.lookupText("zahlZuKurz", 18); }),
              "Unbekannte Kombination aus errorKey 'zahlZuKurz' und fehlerId '18'\n");
    // An empty key gets no special treatment: with an id other than 0 it fails like any other
    // unknown combination.
    EXPECT_EQ(fehlertextVon([&] { lookup.lookupText("", 1); }),
              "Unbekannte Kombination aus errorKey '' und fehlerId '1'\n");

    const std::string test =
        "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur f\xC3\xBCr den "
        "Testbetrieb zugelassen.";
    // The two lookups agree on testIDNummer but differ for ungueltigesEinheitswertAktenzeichen,
    // where the util text lacks the leading "Feld '$<fieldName>$': ".
    const UtilFehlerLookup util;
    EXPECT_EQ(lookup.lookupText("testIDNummer", 705), test);
    EXPECT_EQ(util.lookupText("testIDNummer", 705), test);
    EXPECT_EQ(util.lookupText("ungueltigesEinheitswertAktenzeichen", 1606),
              "Sie haben ein ung\xC3\xBCltiges Aktenzeichen angegeben.");
    EXPECT_EQ(lookup.lookupText("ungueltigesEinheitswertAktenzeichen", 1606),
              "Feld '$<fieldName>$': Sie haben ein ung\xC3\xBCltiges Aktenzeichen angegeben.");
    // UtilFehlerLookup inherits the lookup by id unchanged.
    EXPECT_EQ(util.lookupTextById(10), lookup.lookupTextById(10));
}

TEST(Fehlertextkatalog, IdZeroNeverLoads) {
    int laeufe = 0;
    // The catalogue gets its text from this function, and the counter shows when it is called.
    // Constructing the object does not call it.
    Fehlertextkatalog katalog([&] {
        ++laeufe;
        return DefaultFehlerLookup::erzeugeFehlertexteJson();
    });
    EXPECT_EQ(katalog.textById(0), "");
    EXPECT_EQ(katalog.text("ungueltigeIBAN", 0), "");
    EXPECT_EQ(laeufe, 0);
    EXPECT_EQ(katalog.textById(74), "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.");
    EXPECT_EQ(katalog.text("ungueltigeBIC", 102).substr(0, 5), "Feld ");
    // The lookup by id caused the one load, and the lookup by key used its result: both kinds of
    // lookup share a single load.
    EXPECT_EQ(laeufe, 1);
}

TEST(Fehlertextkatalog, PlaceholderTranslation) {
    struct Fall {
        const char* ein;
        const char* aus;
    };
    // Tokens must match exactly, including case and surrounding characters. <NullWert> becomes 0
    // but <nullwert> stays; <DezimalTrenner> is replaced in "0<DezimalTrenner>00" but not when it
    // stands alone; $<FeldSchluessel>$ needs its dollar signs to be recognised, and
    // $<FeldPfadname>$ loses them.
    const Fall faelle[] = {
        // The value placeholder goes before the plain field name.
        {"$<FeldName>.Wert$ $<FeldName>$ $<FeldSchluessel>$", "$<fieldName>.Value$ $<fieldName>$ $<fieldName>$"},
        // Only the exact whole text of the enumeration record is replaced whole.
        {"Das Feld '$<FeldName>$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert. ",
         "Das Feld '$<fieldName>$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert. "},
        {"0<DezimalTrenner>00 0<DezimalTrenner><Nullen> <DezimalTrenner>",
         "0<decimalSeparator>00 "
         "0<decimalSeparator><zeros> <DezimalTrenner>"},
        {"<NullWert>,<nullwert>,<AnzahlNachkommastellenBis>", "0,<nullwert>,<maxNumberOfDecimalPlaces>"},
        {"<FeldSchluessel> $<FeldPfadname>$", "<FeldSchluessel> <fieldPathName>"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(DefaultFehlerLookup::uebersetzePlatzhalter(f.ein), f.aus) << f.ein;
    }
}

// Catalogue texts for the loader: records given as JSON object bodies.
std::string katalog(const std::vector<std::string>& saetze) {
    // The braces are added here, so callers pass only the members of each object. The bodies A and
    // B give [{A},{B}], and an empty list gives an empty array.
    std::string text = "{\"formalErrors\": [";
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        text += (i == 0 ? "{" : ",{") + saetze[i] + "}";
    }
    return text + "], \"parameters\": []}";
}

// Builds one record for each id from `von` to `bis`, both included. Id 5 gets the text "t5", which
// lets a test see which record supplied a text.
std::vector<std::string> runtimeSaetze(int von, int bis) {
    std::vector<std::string> saetze;
    for (int r = von; r <= bis; ++r) {
        saetze.push_back("\"runtimeFormalError\": " + std::to_string(r) + ", \"errorKey\": \"k\", \"errorText\": \"t" +
                         std::to_string(r) + "\"");
    }
    return saetze;
}

// Appends to its own copy. The added records come last, so the loader has already met the regular
// ones when it reaches them.
std::vector<std::string> mit(std::vector<std::string> saetze, const std::vector<std::string>& weitere) {
    saetze.insert(saetze.end(), weitere.begin(), weitere.end());
    return saetze;
}

// The maps start empty on each call and are thrown away; only the message matters.
std::string ladefehler(const std::string& text) {
    RuntimeFormalErrorZuFehlertextMap runtime;
    ErrorKeyZuFehlertextMap keys;
    return fehlertextVon([&] { DefaultFehlerLookup::initFehlertexte(text, runtime, keys); });
}

TEST(Fehlertextkatalog, BrokenCataloguesFailWithTheirMessages) {
    // Id -1 marks a key without ids and must then be the key's only entry. Both records use the
    // key "x", so they collide in whichever order they are loaded. Two records with -1 are
    // reported as a duplicate id instead.
    const std::string ohneIds = "\"feldTypVordefiniertFehlerId\": -1, \"errorKey\": \"x\", \"errorText\": \"a\"";
    const std::string mitId = "\"feldTypVordefiniertFehlerId\": 601, \"errorKey\": \"x\", \"errorText\": \"b\"";
    const std::string nurEins = kPraefix +
                                "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS mu\xC3\x9F "
                                "einziger Eintrag in der FehlerIdZuFehlertextMap sein";
    struct Fall {
        const char* name;
        std::string text;
        std::string meldung;
    };
    // Most rows start from the full set of 86 runtime records, so that the completeness check is
    // not what fails. The rows with 85 and 87 records aim at that check, which demands exactly 86
    // and not just at least 86. The last row has a surplus id 99 too, but the missing errorText is
    // reported first.
    const Fall faelle[] = {
        {"two records of one runtimeFormalError", katalog(mit(runtimeSaetze(1, 86), runtimeSaetze(5, 5))),
         kPraefix + "Mehrmals verwendeter runtimeFormalError 5"},
        {"-1 after another id", katalog(mit(runtimeSaetze(1, 86), {mitId, ohneIds})), nurEins},
        {"another id after -1", katalog(mit(runtimeSaetze(1, 86), {ohneIds, mitId})), nurEins},
        {"one id twice", katalog(mit(runtimeSaetze(1, 86), {mitId, mitId})),
         kPraefix + "Mehrmals verwendete feldTypVordefiniertFehlerId 601"},
        {"-1 twice", katalog(mit(runtimeSaetze(1, 86), {ohneIds, ohneIds})),
         kPraefix + "Mehrmals verwendete feldTypVordefiniertFehlerId -1"},
        {"85 records", katalog(runtimeSaetze(1, 85)),
         kPraefix + "Nicht f\xC3\xBCr alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden."},
        {"87 records", katalog(runtimeSaetze(1, 87)),
         kPraefix + "Nicht f\xC3\xBCr alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden."},
        {"no formalErrors", "{\"parameters\": []}", kPraefix + "No such node (formalErrors)"},
        {"no errorText", katalog(mit(runtimeSaetze(1, 86), {"\"runtimeFormalError\": 99, \"errorKey\": \"k\""})),
         kPraefix + "No such node (errorText)"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ladefehler(f.text), f.meldung) << f.name;
    }
    const std::string syntax = ladefehler("{\"formalErrors\": [ {\"errorKey\": } ]}");
    EXPECT_THAT(syntax, StartsWith(kPraefix));
    // The rest of the message comes from the JSON parser, so the test only asks that something
    // follows the prefix.
    EXPECT_GT(syntax.size(), kPraefix.size());
}

TEST(Fehlertextkatalog, LoaderSkipsRecordsWithoutUsableIdAndPrefersThePredefinedId) {
    // Both maps start with old entries to show that a load replaces the contents rather than
    // adding to them.
    RuntimeFormalErrorZuFehlertextMap runtime{{999, "alt"}};
    ErrorKeyZuFehlertextMap keys{{"alt", {{1, "alt"}}}};
    DefaultFehlerLookup::initFehlertexte(
        katalog(mit(runtimeSaetze(1, 86),
                    {"\"errorKey\": \"ohne\", \"errorText\": \"x\"",
                     "\"runtimeFormalError\": \"12a\", \"errorKey\": \"halb\", \"errorText\": \"x\"",
                     "\"runtimeFormalError\": 1, \"feldTypVordefiniertFehlerId\": 7, \"errorKey\": \"beide\", "
                     "\"errorText\": \"$<FeldSchluessel>$\""})),
        runtime, keys);
    // The old 999 is gone, and "12a" was skipped rather than read as 12.
    EXPECT_EQ(runtime.size(), 86u);
    // The last record has runtimeFormalError 1 as well, but its predefined id takes precedence. It
    // therefore neither overwrites "t1" nor counts as a duplicate, and goes only into the map by
    // key.
    EXPECT_EQ(runtime.at(1), "t1");
    ASSERT_EQ(keys.size(), 1u);
    // Placeholders are translated during the load, so the map already holds the English name.
    EXPECT_EQ(keys.at("beide").at(7), "$<fieldName>$");
}

TEST(Fehlertextkatalog, FailedLoadIsRetriedByTheNextLookup) {
    int laeufe = 0;
    Fehlertextkatalog katalog([&] {
        // The first call supplies JSON that breaks off, later calls the full catalogue.
        return ++laeufe == 1 ? std::string("{\"formalErrors\": [") : DefaultFehlerLookup::erzeugeFehlertexteJson();
    });
    EXPECT_THAT(fehlertextVon([&] { katalog.textById(74); }), StartsWith(kPraefix));
    EXPECT_EQ(katalog.textById(74), "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.");
    EXPECT_EQ(katalog.textById(76), "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen beginnen.");
    // One failed and one good load; the lookup of 76 reuses the good one.
    EXPECT_EQ(laeufe, 2);
}

TEST(Fehlertextkatalog, ConcurrentFirstLookupsLoadOnce) {
    std::atomic<int> laeufe{0};
    Fehlertextkatalog katalog([&] {
        ++laeufe;
        // Holds the first load open long enough for the other threads to arrive while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return DefaultFehlerLookup::erzeugeFehlertexteJson();
    });
    std::vector<std::string> texte(8);
    // Each thread writes only its own element of a vector that no longer grows, so no lock is
    // needed. The texts are read after all threads have been joined.
    test::gleichzeitig(8, [&](int i) { texte[i] = katalog.text("ungueltigeIBAN", 604); });
    EXPECT_EQ(laeufe.load(), 1);
    for (const std::string& t : texte) {
        EXPECT_EQ(t,
                  "Feld '$<fieldName>$': Ung\xC3\xBCltige IBAN: Die Pr\xC3\xBC"
                  "fziffernberechnung zur angegebenen "
                  "IBAN f\xC3\xBChrt zu einer abweichenden Pr\xC3\xBC"
                  "fziffer.");
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
