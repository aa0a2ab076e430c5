// Fields: their 34 keys, "MaxIndices", the SbKz lookup, the lengths under a
// display information and the values computed on first request.

#include "Erwartung.h"
#include "TestFormular.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/DefaultFehlerLookup.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace kalvorrules_48_0 {
namespace {

namespace f = schluessel::feld;
using test::erwarte;
using test::erwarteLeer;
using test::testFormular;

const IMetaFeld& feld(const char* uniqueName) {
    const IMetaFeld* f = testFormular().getMetaFeldByUniqueName(uniqueName);
    EXPECT_NE(f, nullptr) << uniqueName;
    return *f;
}

using Paar = std::pair<std::string, std::string>;

// The checks run in the order of the key list: "DezimalTrenner" is the 13th and "InterneNr" the
// 26th, which are positions 12 and 25 there. A new key belongs at its place in this sequence.
TEST(MetaFeld, EveryKeyOfATextField) {
    const IMetaFeld& t = feld("E6000016");
    EXPECT_EQ(t.getName(), "E6000016");
    erwarte<f::Name>(t, "E6000016");
    erwarte<f::PfadName>(t, "/UBAR/Allg/E6000016");
    erwarte<f::MaxZeile>(t, 1);
    erwarte<f::MaxLaenge>(t, 25);
    erwarte<f::MinLaenge>(t, 1);
    erwarte<f::Feldtyp>(t, "String");
    erwarte<f::Fehlertext>(t, "");
    // A text field admits this key but has no value for it, so it is empty rather than 0.
    erwarteLeer<f::Nachkommastellen>(t);
    erwarteLeer<f::Format>(t);
    erwarteLeer<f::WertWahr>(t);
    erwarteLeer<f::WertFalsch>(t);
    erwarteLeer<f::EnumerationWerte>(t);
    erwarte<f::DezimalTrenner>(t, ',');
    erwarte<f::FormatKennzeichen>(t, "F");
    erwarte<f::UniqueName>(t, "E6000016");
    erwarte<f::Sonderdruck>(t, "S");
    erwarte<f::EingefuegtKennzeichen>(t, "J");
    erwarte<f::ErsteSeiteFeld>(t, true);
    erwarteLeer<f::EnumerationFreitextBezeichnung>(t);
    erwarte<f::VordruckZeilennummer>(t, "1");
    // One maximum each for "/UBAR" and "/UBAR/Allg", then one for the row.
    erwarte<f::MaxIndices>(t, {1, 1, 1});
    erwarteLeer<f::EnumerationOberflaechenwerte>(t);
    erwarteLeer<f::SValue>(t);
    erwarte<f::ExplicitlyMandatory>(t, false);
    erwarte<f::EnumerationCategoryValues>(t, {});  // an empty map, not an empty value
    erwarteLeer<f::InterneNr>(t);
    erwarte<f::Validierung>(t, 0);
    erwarte<f::TransientField>(t, true);
    erwarteLeer<f::SbKzRepetition1>(t);
    erwarte<f::SbKz>(t, {});
    // Holds a null pointer when no index field is needed, so it can be cast without a test for
    // empty.
    erwarte<f::IndexFieldRequired4SbKzQuery>(t, nullptr);
    erwarte<f::IndexField>(t, false);
    erwarte<f::HierarchyLevel4UsbMapping>(t, -1);
    erwarteLeer<f::Annotation>(t);
}

TEST(MetaFeld, KeysOfTheOtherKinds) {
    const IMetaFeld& zahl = feld("E6000017");
    erwarte<f::Feldtyp>(zahl, "GeldBetragMitCent");
    erwarte<f::Nachkommastellen>(zahl, 2);
    erwarte<f::MinLaenge>(zahl, 4);
    erwarte<f::MaxLaenge>(zahl, 16);
    erwarte<f::Validierung>(zahl, 1);

    const IMetaFeld& datum = feld("E6000018");
    erwarte<f::Feldtyp>(datum, "Datum");
    erwarte<f::Format>(datum, "TT.MM.JJJJ");
    // Matches the ten characters of the format "TT.MM.JJJJ".
    erwarte<f::MaxLaenge>(datum, 10);
    erwarte<f::Feldtyp>(feld("E6000019"), "DatumBereich");

    erwarte<f::WertWahr>(feld("E6000020"), "1");
    erwarte<f::WertWahr>(feld("E6000021"), "1");
    erwarte<f::WertFalsch>(feld("E6000021"), "nein");
    erwarte<f::Feldtyp>(feld("E6000021"), "JaNein");

    const IMetaFeld& rechtsform = feld("E6000602");
    erwarte<f::Feldtyp>(rechtsform, "Enumeration");
    // The shortest and longest of these values, "10" and "230", give the lengths 2 and 3 checked
    // below. The display texts in the next line do not count.
    erwarte<f::EnumerationWerte>(rechtsform, {"10", "230"});
    erwarte<f::EnumerationOberflaechenwerte>(rechtsform, {"Einzelunternehmen", "GmbH"});
    erwarte<f::EnumerationCategoryValues>(rechtsform, {{"10", {{"Gruppe", "EU"}}}, {"230", {{"Gruppe", "KOE"}}}});
    // Lengths over the values, in characters.
    erwarte<f::MinLaenge>(rechtsform, 2);
    erwarte<f::MaxLaenge>(rechtsform, 3);
    // Counted in characters: by bytes the minimum would be 2, and no longer differ from "ab".
    erwarte<f::MinLaenge>(feld("E6000603"), 1);  // "Ä", two bytes
    erwarte<f::MaxLaenge>(feld("E6000603"), 2);
    // Without an error text of its own, the catalogue's text 86.
    erwarte<f::Fehlertext>(rechtsform, DefaultFehlerLookup().lookupTextById(86));
    erwarte<f::Fehlertext>(feld("E6000603"), "Nur Ä oder ab im Feld '$Feld$'.");
    // Makes sure the comparison with text 86 above did not just match two empty strings.
    EXPECT_NE(DefaultFehlerLookup().lookupTextById(86), "");

    const IMetaFeld& schluessel = feld("Beteiligter_2");
    // "Name" is the last part of the path "/SE/Beteiligter", not the unique name by which the
    // field was looked up.
    erwarte<f::Name>(schluessel, "Beteiligter");
    erwarte<f::IndexField>(schluessel, true);
    erwarte<f::ExplicitlyMandatory>(schluessel, true);
    erwarte<f::EingefuegtKennzeichen>(schluessel, "E");
    erwarte<f::HierarchyLevel4UsbMapping>(feld("E6300099"), 0);
    // Lists the index levels that count as 1 in an SbKz query; here it is level 0, the repetition
    // of "/SE".
    erwarte<f::SbKzRepetition1>(feld("E6300001"), {0});
    // Holds the index field itself. Its value then has to be passed to the query, as the cases for
    // E6300002 show.
    erwarte<f::IndexFieldRequired4SbKzQuery>(feld("E6300002"), &feld("E6300003"));
    erwarte<f::Annotation>(feld("Adresse"), {{"A12_TDG_UNFILLABLE_OK", "NOT eol"}});

    // A field without format answers nothing for the format keys.
    const IMetaFeld& ohne = feld("E6000099");
    // Without a format even "EnumerationCategoryValues" is empty, whereas a text field answers it
    // with an empty map.
    for (const char* key :
         {"MinLaenge", "MaxLaenge", "Feldtyp", "Fehlertext", "Nachkommastellen", "Format", "WertWahr", "WertFalsch",
          "EnumerationWerte", "EnumerationOberflaechenwerte", "EnumerationCategoryValues", "SValue"}) {
        EXPECT_TRUE(ohne.getWert(key).empty()) << key;
    }
    EXPECT_EQ(static_cast<const MetaFeld&>(ohne).getFormatDefinition(), nullptr);
}

TEST(MetaFeld, FieldsOfOneFormatRecordShareItsFormat) {
    // Returns the address, so the checks below tell one shared format object from two equal ones.
    const auto format = [](const char* name) { return static_cast<const MetaFeld&>(feld(name)).getFormatDefinition(); };
    // E6000017 and E6100001 name one number record, E6000016 a text record.
    ASSERT_NE(format("E6000017"), nullptr);
    // The two fields lie in different containers, so sharing depends on the format record alone.
    EXPECT_EQ(format("E6000017"), format("E6100001"));
    EXPECT_NE(format("E6000017"), format("E6000016"));
    erwarte<f::Feldtyp>(feld("E6100001"), "GeldBetragMitCent");
    erwarte<f::Feldtyp>(feld("E6000016"), "String");
}

TEST(MetaFeld, MaxIndicesAndName) {
    EXPECT_EQ(wertVon<f::MaxIndices>(feld("E6300001")), (std::vector<std::int32_t>{99999, 1, 1}));
    // 99999 for "/SE", 1 for "/SE/Sonderberechnung" and 3 for the field's rows.
    EXPECT_EQ(wertVon<f::MaxIndices>(feld("E6300010")), (std::vector<std::int32_t>{99999, 1, 3}));
    EXPECT_EQ(wertVon<f::MaxIndices>(feld("E6000100")), (std::vector<std::int32_t>{1, 1, 99, 1}));
    // "/SZ" has no "MaxIndex": only the row.
    EXPECT_EQ(wertVon<f::MaxIndices>(feld("E6100001")), (std::vector<std::int32_t>{1}));

    // A path without "/" is its own name.
    static const MetaFeldRecord ohneSchraegstrich = {0,     "X",     "OhneSchraegstrich",
                                                     1,     11,      nullptr,
                                                     "",    "",      "",
                                                     false, "",      false,
                                                     false, nullptr, false,
                                                     -1,    0,       nullptr,
                                                     0,     nullptr, nullptr};
    const MetaFeld einzeln(testFormular(), ohneSchraegstrich, nullptr, {});
    // The name is what follows the last slash; with none, the whole path remains.
    EXPECT_EQ(einzeln.getName(), "OhneSchraegstrich");
}

TEST(MetaFeld, SbKzQueries) {
    struct Fall {
        const char* feld;
        // One index for each container level and a last one for the row, in the order of
        // "MaxIndices".
        std::vector<std::int32_t> indizes;
        // Empty if the field needs no index field. Otherwise its position among the index field's
        // values takes part in the search: "B" is the second value and finds an entry, while "A",
        // "C" and no value find none.
        std::string indexWert;
        Paar erwartet;
    };
    // A pair of empty strings is how a query reports that it found nothing; it does not raise.
    const Paar leer;
    // A query first needs the right number of indices, each from 1 up to its maximum. Then the
    // levels in "SbKzRepetition1" are set to 1 and the result is looked up. For E6300001, {5, 1,
    // 1} becomes {1, 1, 1} and finds "50" and "010". {5, 2, 1} fails because its second index may
    // be at most 1, and {100000, 1, 1} because the first may be at most 99999.
    const std::vector<Fall> faelle = {
        {"E6300001", {5, 1, 1}, "", {"50", "010"}},  // level 0 counts as 1
        {"E6300001", {1, 1, 1}, "", {"50", "010"}},
        {"E6300001", {99999, 1, 1}, "", {"50", "010"}},
        {"E6300001", {5, 1}, "", leer},          // one index too few
        {"E6300001", {5, 1, 1, 1}, "", leer},    // one too many
        {"E6300001", {0, 1, 1}, "", leer},       // index 0
        {"E6300001", {100000, 1, 1}, "", leer},  // above the maximum
        {"E6300001", {5, 2, 1}, "", leer},
        {"E6300001", {5, 1, 1}, "A", leer},          // an index value without index field
        {"E6000017", {1, 1, 1}, "", {"10", "200"}},  // coinciding keys: the later entry
        {"E6000100", {1, 1, 3, 1}, "", leer},        // -1 is no wildcard
        {"E6000100", {1, 1, 1, 1}, "", leer},
        {"E6300002", {7, 1, 1}, "B", {"51", "020"}},  // "B" is value 2 of the index field
        {"E6300002", {7, 1, 1}, "A", leer},
        {"E6300002", {7, 1, 1}, "", leer},
        {"E6300002", {7, 1, 1}, "C", leer},
        {"E6000016", {1, 1, 1}, "", leer},  // no SbKz entries
    };
    for (const Fall& fall : faelle) {
        const IMetaFeld& f = feld(fall.feld);
        EXPECT_EQ(f.getSbKzEintrag(fall.indizes, fall.indexWert), fall.erwartet)
            << fall.feld << " " << ::testing::PrintToString(fall.indizes) << " '" << fall.indexWert << "'";
        // The second half of the same entry, and so an empty string when nothing was found.
        EXPECT_EQ(f.getKennzahl(fall.indizes, fall.indexWert), fall.erwartet.second);
    }
    // The stored keys: -1 stays in the key of a list row.
    EXPECT_EQ(wertVon<f::SbKz>(feld("E6000100")), (metatyp::SbKzMap{{{1, 1, -1, 1}, {"15", "131"}}}));
    // The stored key has 1 at level 0, which is why a query has to set that level to 1 before it
    // searches.
    EXPECT_EQ(wertVon<f::SbKz>(feld("E6300001")), (metatyp::SbKzMap{{{1, 1, 1}, {"50", "010"}}}));
    // The empty pair is one constant.
    EXPECT_EQ(&feld("E6000016").getSbKzEintrag({1}, ""), &feld("E6000017").getSbKzEintrag({}, ""));
}

// Turns pairs of key and text into a display information, so a test names only the entries it
// changes. An empty list leaves the lengths to the field and its format.
DarstellungsInformation info(std::initializer_list<std::pair<const char*, const char*>> eintraege) {
    DisplayInfoMap map;
    for (const auto& [key, wert] : eintraege) {
        map.add(key, "", wert);
    }
    // Separator and year of the caller's information are not used.
    return DarstellungsInformation('.', map, 1999);
}

// Passes the display information as the single parameter. The cast also checks that the length is
// stored as exactly std::int32_t.
std::int32_t laenge(const char* uniqueName, const char* key, const DarstellungsInformation& i) {
    return boost::any_cast<std::int32_t>(feld(uniqueName).getWertParams(key, {i}));
}

TEST(MetaFeld, LengthsUnderADisplayInformation) {
    const DarstellungsInformation ohne = info({});
    const DarstellungsInformation jaNein = info({{"WertWahr", "ja"}});
    const DarstellungsInformation alle = info({{"WertWahr", "Wahr"}, {"WertFalsch", "F"}});
    // Yes: the display's true text, else the format's own lengths.
    EXPECT_EQ(laenge("E6000020", "MaxLaenge", ohne), 1);
    // The field's own true text "1" has length 1; the display replaces it with "ja", so minimum
    // and maximum both become 2.
    EXPECT_EQ(laenge("E6000020", "MinLaenge", jaNein), 2);
    EXPECT_EQ(laenge("E6000020", "MaxLaenge", jaNein), 2);
    // Yes/no: true "ja" (2), false from the field's "nein" (4).
    EXPECT_EQ(laenge("E6000021", "MaxLaenge", jaNein), 4);
    // The smaller of 2 for "ja" and 4 for "nein".
    EXPECT_EQ(laenge("E6000021", "MinLaenge", jaNein), 2);
    // The display replaces both texts: "Wahr" has 4 characters and "F" has 1, so the maximum is 4
    // and the minimum 1.
    EXPECT_EQ(laenge("E6000021", "MaxLaenge", alle), 4);
    EXPECT_EQ(laenge("E6000021", "MinLaenge", alle), 1);
    // With nothing replaced, the field's own "1" and "nein" count, which gives 1.
    EXPECT_EQ(laenge("E6000021", "MinLaenge", ohne), 1);
    // Dates: "dd.MM.yyyy", with optional leading zeros down to d.M.yyyy.
    const DarstellungsInformation nullen = info({{"DatumNullenOptional", "j"},
                                                 {"DatumTrenner", "."},
                                                 {"DatumBereichTrenner", "/"},
                                                 {"DatumReihenfolge", "TMJ"}});
    EXPECT_EQ(laenge("E6000018", "MinLaenge", ohne), 10);
    EXPECT_EQ(laenge("E6000018", "MaxLaenge", ohne), 10);
    // Without leading zeros the shortest date is like 1.1.2022, with 8 characters. The maximum
    // stays 10, as two-digit days and months still occur.
    EXPECT_EQ(laenge("E6000018", "MinLaenge", nullen), 8);
    EXPECT_EQ(laenge("E6000018", "MaxLaenge", nullen), 10);
    // Two dates of 10 characters and one separator: 10 + 1 + 10 = 21.
    EXPECT_EQ(laenge("E6000019", "MinLaenge", ohne), 21);
    // Both dates at their shortest: 8 + 1 + 8 = 17.
    EXPECT_EQ(laenge("E6000019", "MinLaenge", nullen), 17);
    EXPECT_EQ(laenge("E6000019", "MaxLaenge", nullen), 21);
    // Other types ignore the parameter.
    EXPECT_EQ(laenge("E6000017", "MaxLaenge", jaNein), 16);
    // For a text field even a parameter of the wrong type goes through unnoticed; date and yes/no
    // fields raise on it.
    EXPECT_EQ(boost::any_cast<std::int32_t>(feld("E6000016").getWertParams("MaxLaenge", {std::string("x")})), 25);
}

TEST(MetaFeld, LengthParameterErrors) {
    const DarstellungsInformation i = info({});
    try {
        // The count is checked for a text field too, although it ignores a single parameter. "At
        // most 1" is the limit here, while annotation lookups want exactly 1.
        feld("E6000016").getWertParams("MaxLaenge", {i, i});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    }
    // A date and a yes/no field: their lengths depend on the display, so they do look at the
    // parameter's type.
    for (const char* uniqueName : {"E6000018", "E6000021"}) {
        try {
            feld(uniqueName).getWertParams("MinLaenge", {std::string("dd.MM.yyyy")});
            ADD_FAILURE() << uniqueName;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
        }
    }
    // No parameter: the plain value.
    EXPECT_EQ(boost::any_cast<std::int32_t>(feld("E6000018").getWertParams("MaxLaenge", {})), 10);
}

TEST(MetaFeld, LazyValueComputedOnceUnderConcurrentFirstRequests) {
    // A race shows up only in some runs, so the attempt is repeated.
    for (int runde = 0; runde < 20; ++runde) {
        // Needs a new form each round: once the text has been computed it stays, and there would
        // be no first request left to compete for.
        const MetaDatenartVZApp formular(test::kBeschreibung, test::kFeldTabellen, test::kContainer, nullptr);
        const IMetaFeld* rechtsform = formular.getMetaFeldByUniqueName("E6000602");
        std::atomic<int> bereit{0};
        // Sized before the threads start, so each can write its own slot without a lock and the
        // vector never reallocates.
        std::vector<const std::string*> gesehen(8);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < gesehen.size(); ++i) {
            // The index is captured by value because the loop goes on changing it while the
            // threads run; the rest is shared by reference.
            threads.emplace_back([&, i] {
                ++bereit;
                // Holds each thread until all 8 have arrived, so that their first requests fall as
                // close together as possible.
                while (bereit.load() < static_cast<int>(gesehen.size())) {
                }
                // Keeps the address and not the text, since two separate computations would give
                // equal texts.
                gesehen[i] = &wertVon<f::Fehlertext>(*rechtsform);
            });
        }
        // Joined before the slots are read, and before the form that the threads use goes out of
        // scope.
        for (std::thread& t : threads) {
            t.join();
        }
        // One computation: every thread saw the same stored text, which stays.
        const std::string* danach = &wertVon<f::Fehlertext>(*rechtsform);
        for (const std::string* g : gesehen) {
            EXPECT_EQ(g, danach);
        }
        // Equal addresses alone would not show that the shared text is also the right one.
        EXPECT_EQ(*danach, DefaultFehlerLookup().lookupTextById(86));
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
