/*
 * Holds a small form as constant records and hands out one model built from them. The field rows
 * point to the format, SbKz, repetition and annotation records above them, so a shared format
 * record affects every field that points to it. Annotation lists, value lists, field tables and
 * the container list end with a null entry, while SbKz and repetition lists have a count beside
 * their pointer in the field row. The description, the table list and the containers are visible
 * to other tests through the header; the rest stays in the unnamed namespace. The first call of
 * testFormular() joins them into the model, and later calls return the same object.
 */
#include "TestFormular.h"

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatRecords.h"

namespace kalvorrules_48_0::test {

namespace {

// The pair of null pointers closes the list, as no length is stored with it.
constexpr AnnotationRecord kFormularAnnotationen[] = {{"Formular", "ja"}, {nullptr, nullptr}};
// "Leer" has a null value but a name. The end of a list is therefore marked by the null name;
// stopping at the first null value would lose this entry.
constexpr AnnotationRecord kAllgAnnotationen[] = {{"Gruppe", "allgemein"}, {"Leer", nullptr}, {nullptr, nullptr}};
constexpr AnnotationRecord kIdAnnotationen[] = {{"A12_TDG_UNFILLABLE_OK", ""}, {nullptr, nullptr}};
// The same name appears twice with different values, so a list may hold duplicates and a map from
// name to a single value could not represent it.
constexpr AnnotationRecord kAdresseAnnotationen[] = {
    {"A12_TDG_UNFILLABLE_OK", "eol"}, {"A12_TDG_UNFILLABLE_OK", "NOT eol"}, {nullptr, nullptr}};

// Shared by E6000017, E6000100, E6300010 and the three fields under /SZ, so a change here reaches
// all six. The value tests rely on it accepting "-5,00", "5,00" and "12,50".
constexpr ZahlFormatRecord kZahl = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
constexpr ZahlFormatRecord kSchluessel = {false, false, true, -1, 0, 0, -1, 1, 5, 5, false, "", ""};
// The last two flags are for line breaks and presence-only. Both are off here, so "a\r\nb" is
// refused in E6000016 although it is far shorter than 25 characters.
constexpr StringFormatRecord kText = {-1, 25, 1, 25, "", "", false, false};
// Has a pattern and a message of its own: "12345" matches the five digits. '$Feld$' in the message
// is a placeholder for the field.
constexpr StringFormatRecord kPlz = {-1,    5,    5, 5, "[0-9]{5}", "Das Feld '$Feld$' braucht eine Postleitzahl.",
                                     false, false};
// The last flag makes the field presence-only. The conversion tests pass "viel zu lang\r\n", 14
// characters, through it unchanged despite the 5 given here.
constexpr StringFormatRecord kVorhanden = {-1, 5, 1, 5, "", "", false, true};
// The limit of 3 is chosen so that the form of a line break decides: "a\nb" has 3 characters and
// fits, "a\r\nb" has 4 and fits only after normalising.
constexpr StringFormatRecord kMehrzeilig = {-1, 3, 1, 3, "", "", true, false};
// This record and the next belong to fields with the same type code 6, so the type name in the
// record is what tells them apart. The lengths fit the test values: "2893081508150" has 13 digits,
// "01374958111" has 11.
constexpr VordefiniertFormatRecord kSteuernummer = {13, 13, "Steuernummer"};
constexpr VordefiniertFormatRecord kIdNr = {11, 11, "IDNr"};
// The pattern alone does not make a value valid: "29.02.2020" passes, while "30.02.2020" has the
// same shape and is refused because there is no such day.
constexpr DatumFormatRecord kDatum = {"dd.MM.yyyy", true, 0};
constexpr DatumBereichFormatRecord kBereich = {"dd.MM.yyyy", true, "-", 0};
constexpr JaFormatRecord kJa = {"1"};
constexpr JaNeinFormatRecord kJaNein = {"1", "nein"};
// Values and texts are parallel arrays matched by position: "230" and "GmbH" both stand at index
// 1, so converting for display turns one into the other. Entries must be added to both at the same
// place.
constexpr const char* kRechtsformWerte[] = {"10", "230", nullptr};
constexpr const char* kRechtsformTexte[] = {"Einzelunternehmen", "GmbH", nullptr};
constexpr const char* kRechtsformKategorien[] = {"Gruppe", nullptr};
// One category and two values give two entries here, in step with kRechtsformWerte.
constexpr const char* kRechtsformKategorieWerte[] = {"EU", "KOE", nullptr};
constexpr EnumerationFormatRecord kRechtsform = {
    "", kRechtsformWerte, kRechtsformTexte, kRechtsformKategorien, kRechtsformKategorieWerte, ""};
// Written as UTF-8 bytes, so the value does not depend on the encoding of the source file. It is
// one character but two bytes, as long in bytes as "ab", which shows up code that confuses the two
// lengths.
constexpr const char* kUmlautWerte[] = {"\xC3\x84", "ab", nullptr};
// Supplies its own message with the '$Feld$' placeholder. The null pointers mean there are neither
// display texts nor categories.
constexpr EnumerationFormatRecord kUmlaut = {
    "Nur Ä oder ab im Feld '$Feld$'.", kUmlautWerte, nullptr, nullptr, nullptr, ""};
// Values of E6300003, the field that E6300002 names as its SbKz index field.
constexpr const char* kArtWerte[] = {"A", "B", nullptr};
constexpr EnumerationFormatRecord kArt = {"", kArtWerte, nullptr, nullptr, nullptr, ""};
constexpr const char* kVorschlaege[] = {"x", "y", nullptr};
constexpr OffeneEnumerationFormatRecord kOffen = {20, kVorschlaege};

// Field rows point into this array and give a count, so the order matters: E6000017 takes two
// entries from index 0, E6000100 one from index 2, E6300001 index 3 and E6300002 index 4. An entry
// inserted further up shifts every later reference without a compile error.
constexpr SbKzRecord kSbKz[] = {
    {{-1, -1, -1, -1, -1}, "10", "100"},  // E6000017: both entries get the key (1, 1, 1)
    {{5, -1, -1, -1, -1}, "10", "200"},  {{-1, -1, -1, -1, -1}, "15", "131"},  // E6000100
    {{1, -1, -1, -1, -1}, "50", "010"},                                        // E6300001
    {{2, -1, -1, -1, -1}, "51", "020"},                                        // E6300002
};
// Has no end mark; the 1 before the pointer in the row of E6300001 is its length and must change
// with it.
constexpr std::uint32_t kWiederholung1[] = {0};

// number, unique name, path, MaxZeile, type code, format, format mark, special
// print, inserted mark, first page, line, transient, mandatory, SbKz index
// field, index field, hierarchy level, repetition list, SbKz, annotations
constexpr MetaFeldRecord kFelderUbar[] = {
    {0,     "E6000016", "/UBAR/Allg/E6000016",
     1,     1,          &kText,
     "F",   "S",        "J",
     true,  "1",        true,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {1,     "E6000017", "/UBAR/Allg/E6000017",
     1,     0,          &kZahl,
     "",    "",         "",
     false, "2",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     2,     &kSbKz[0],  nullptr},
    {2,     "E6000018", "/UBAR/Allg/E6000018",
     1,     2,          &kDatum,
     "",    "",         "",
     false, "3",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {3,     "E6000019", "/UBAR/Allg/E6000019",
     1,     3,          &kBereich,
     "",    "",         "",
     false, "4",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {4,     "E6000020", "/UBAR/Allg/E6000020",
     1,     4,          &kJa,
     "",    "",         "",
     false, "5",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {5,     "E6000021", "/UBAR/Allg/E6000021",
     1,     5,          &kJaNein,
     "",    "",         "",
     false, "6",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {6,     "E6000602", "/UBAR/Allg/E6000602",
     1,     7,          &kRechtsform,
     "",    "",         "",
     false, "7",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {7,     "E6000603", "/UBAR/Allg/E6000603",
     1,     7,          &kUmlaut,
     "",    "",         "",
     false, "8",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {8,     "E6000604", "/UBAR/Allg/E6000604",
     1,     8,          &kOffen,
     "",    "",         "",
     false, "9",        false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {9,     "E6000605", "/UBAR/Allg/E6000605",
     1,     1,          &kVorhanden,
     "",    "",         "",
     false, "10",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {10,    "E6000099", "/UBAR/Allg/E6000099",
     1,     11,         nullptr,
     "",    "",         "",
     false, "11",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {11,    "E6000100", "/UBAR/Liste/Einz/E6000100",
     1,     0,          &kZahl,
     "",    "",         "",
     false, "12",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     1,     &kSbKz[2],  nullptr},
    {12,    "E6000101", "/UBAR/Liste/Einz/E6000101",
     1,     1,          &kPlz,
     "",    "",         "",
     false, "13",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {0,     nullptr, nullptr, 0,     10, nullptr, nullptr, nullptr, nullptr, false,  nullptr,
     false, false,   nullptr, false, -1, 0,       nullptr, 0,       nullptr, nullptr},
};

// The numbers run on from the first table, 0 to 12 there and 13 to 26 here. Numbers 24 to 26 lie
// under /UBAR/Allg again, so the fields of one container can be spread over both tables.
// Beteiligter_2 has the path /SE/Beteiligter, so a unique name cannot be derived from the path's
// last part. The closing row has number 0 like E6000016, so only its null name and path mark the
// end.
constexpr MetaFeldRecord kFelderRest[] = {
    {13,
     "Beteiligter_2",
     "/SE/Beteiligter",
     1,
     0,
     &kSchluessel,
     "",
     "",
     "E",
     false,
     "0",
     false,
     true,
     nullptr,
     true,
     -1,
     0,
     nullptr,
     0,
     nullptr,
     nullptr},
    {14,    "E6300099", "/SE/Beteiligter2",
     1,     1,          &kText,
     "",    "",         "",
     false, "1",        false,
     false, nullptr,    false,
     0,     0,          nullptr,
     0,     nullptr,    nullptr},
    {15,    "E6300003", "/SE/E6300003", 1,     7, &kArt, "",      "", "",      false,  "2",
     false, false,      nullptr,        false, 0, 0,     nullptr, 0,  nullptr, nullptr},
    {16, "E6300001", "/SE/Bet/E6300001", 1, 1,         &kText, "", "", "", false, "4", false, false, nullptr, false,
     0,  1,          kWiederholung1,     1, &kSbKz[3], nullptr},
    {17,    "E6300002", "/SE/Bet/E6300002", 1,     1, &kText, "",      "", "",        false,  "5",
     false, false,      "E6300003",         false, 0, 0,      nullptr, 1,  &kSbKz[4], nullptr},
    {18,    "E6300010", "/SE/Sonderberechnung/E6300010",
     3,     0,          &kZahl,
     "",    "",         "",
     false, "6",        false,
     false, nullptr,    false,
     0,     0,          nullptr,
     0,     nullptr,    nullptr},
    {19,    "E6100001", "/SZ/E6100001", 1,     0,  &kZahl, "",      "", "",      false,  "1",
     false, false,      nullptr,        false, -1, 0,      nullptr, 0,  nullptr, nullptr},
    {20,    "E6100002", "/SZ/E6100002", 1,     0,  &kZahl, "",      "", "",      false,  "2",
     false, false,      nullptr,        false, -1, 0,      nullptr, 0,  nullptr, nullptr},
    {21,    "E6100003", "/SZ/E6100003", 1,     0,  &kZahl, "",      "", "",      false,  "3",
     false, false,      nullptr,        false, -1, 0,      nullptr, 0,  nullptr, nullptr},
    {22,    "ID",  "/Vorsatz/ID", 1,     1,  &kText, "",      "", "E",     false,          "0",
     false, false, nullptr,       false, -1, 0,      nullptr, 0,  nullptr, kIdAnnotationen},
    {23,    "Adresse", "/Vorsatz/Adresse",
     1,     1,         &kText,
     "",    "",        "E",
     false, "0",       false,
     false, nullptr,   false,
     -1,    0,         nullptr,
     0,     nullptr,   kAdresseAnnotationen},
    {24,    "E6000022", "/UBAR/Allg/E6000022",
     1,     1,          &kMehrzeilig,
     "",    "",         "",
     false, "14",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {25,    "E6000030", "/UBAR/Allg/E6000030",
     1,     6,          &kSteuernummer,
     "",    "",         "",
     false, "15",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {26,    "E6000031", "/UBAR/Allg/E6000031",
     1,     6,          &kIdNr,
     "",    "",         "",
     false, "16",       false,
     false, nullptr,    false,
     -1,    0,          nullptr,
     0,     nullptr,    nullptr},
    {0,     nullptr, nullptr, 0,     10, nullptr, nullptr, nullptr, nullptr, false,  nullptr,
     false, false,   nullptr, false, -1, 0,       nullptr, 0,       nullptr, nullptr},
};

}  // namespace

// The header's extern declaration, included above, gives this constant external linkage; a
// constexpr object without it would be local to this source file. The same holds for kContainer
// and kFeldTabellen.
constexpr MetaDatenartRecord kBeschreibung = {"48.0.0", ',',
                                              "Q35",    2022,
                                              2022,     "2022",
                                              "mirt",   "8.0",
                                              "",       true,
                                              false,    "Q35",
                                              "2.0",    "urn:test:daten",
                                              "1",      "urn:test:anhaenge",
                                              true,     kFormularAnnotationen};

// Parents stand before their children, and a null path closes the list. The index fields of /SZ
// mix a bare name with a full path and end in a comma, so a plain split at commas yields
// "E6100001", "/SZ/E6100002" and an empty piece. /UBAR/Allg has a null pointer in that column
// where most others have an empty string, so both forms occur.
constexpr MetaContainerRecord kContainer[] = {
    {"/UBAR", 1, "", -1, "", nullptr},
    {"/UBAR/Allg", 1, nullptr, -1, "", kAllgAnnotationen},
    {"/UBAR/Liste", 1, "", -1, "", nullptr},
    {"/UBAR/Liste/Einz", 99, "", -1, "", nullptr},
    {"/SE", 99999, "Beteiligter", -1, "", nullptr},
    {"/SE/Bet", 1, "", -1, "", nullptr},
    {"/SE/Sonderberechnung", 1, "", -1, "", nullptr},
    {"/SZ", 0, "E6100001,/SZ/E6100002,", 0, "", nullptr},
    {"/Vorsatz", 1, "", -1, "", nullptr},
    {nullptr, 0xFFFFFFFFu, nullptr, -1, nullptr, nullptr},
};

// A further table must go before the closing null pointer, with field numbers that follow on from
// 26.
constexpr MetaFeldTable kFeldTabellen = {kFelderUbar, kFelderRest, nullptr};

const MetaDatenartVZApp& testFormular() {
    // A local static is built on the first call, and the language makes that safe across threads.
    // The records it is given are compile-time constants with static lifetime, so they are ready
    // even if the call comes during the start-up of another source file, and they outlive every
    // test.
    static const MetaDatenartVZApp formular(kBeschreibung, kFeldTabellen, kContainer, nullptr);
    return formular;
}

}  // namespace kalvorrules_48_0::test
