// The section tree and the field records of the form, checked over the
// compiled tables.

#include "Tabellen.h"

#include "validator/meta/Namespaces.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <utility>

using namespace q35test;
using mirt_q35_2022::kAnzahlContainer;
using mirt_q35_2022::kAnzahlFelder;

namespace {

// Expected figures for one top-level section, compared by CountsPerSection with what it counts in
// the tables. The numbers depend on each other: zeilen plus implizit gives container, and letztes
// minus erstes plus 1 gives felder. For /AVUBAR that is 33 + 18 = 51 and 466 - 286 + 1 = 181, so a
// change to one figure usually needs a change to its partners.
struct Abschnitt {
    const char* wurzel;
    std::size_t zeilen;    // containers with fields
    std::size_t implizit;  // containers without fields
    std::size_t container;
    std::size_t listen;  // containers ending in /Einz
    std::size_t felder;
    // Field numbers run on across sections, so each row's erstes is the previous row's letztes
    // plus 1.
    std::uint32_t erstes;
    std::uint32_t letztes;
    // Sum of anzahlSbKz over the section's fields. RecordDefaultsBySection limits that count to 1
    // per field, so this is also the number of fields that have an entry.
    std::size_t sbkz;
};

// In field-table order.
const Abschnitt kAbschnitte[] = {
    {"/UBAR", 166, 90, 256, 74, 286, 0, 285, 100}, {"/AVUBAR", 33, 18, 51, 13, 181, 286, 466, 92},
    {"/SZ", 18, 7, 25, 5, 37, 467, 503, 10},       {"/SE", 162, 84, 246, 72, 261, 504, 764, 95},
    {"/AVSE", 35, 17, 52, 13, 186, 765, 950, 95},  {"/ER", 60, 29, 89, 27, 200, 951, 1150, 91},
    {"/LuF", 13, 3, 16, 0, 27, 1151, 1177, 19},    {"/Vorsatz", 2, 0, 2, 0, 19, 1178, 1196, 0},
};

// Matches on whole path segments through unter, so "/AVSE/Bet" is not taken for part of "/SE". The
// key fields of the three sections match too; a caller that needs them left out must also test
// istTeilnehmerSchluessel.
bool istPartnerAbschnitt(const std::string& pfad) {
    return unter(pfad, "/SE") || unter(pfad, "/AVSE") || unter(pfad, "/ER");
}

// The three keys all end in "Beteiligter" in their paths, so their unique names carry a suffix to
// stay distinct. The test therefore goes by unique name, not by path.
bool istTeilnehmerSchluessel(const MetaFeldRecord* f) {
    const std::string n = f->uniqueName;
    return n == "Beteiligter_0" || n == "Beteiligter_1" || n == "Beteiligter_2";
}

// Collects the direct parent of each field and no higher ancestor: "/SE/Bet/E6300001" adds
// "/SE/Bet" but not "/SE". A container missing from this set may still have fields further down.
std::set<std::string> containerMitFeldern() {
    std::set<std::string> s;
    for (const MetaFeldRecord* f : felder()) s.insert(elternPfad(f->pfadName));
    return s;
}

}  // namespace

// Recounts each section from the tables and compares it with its row in kAbschnitte. The two size
// checks come first and stop the test, since section figures mean little if the totals are already
// off.
TEST(Q35Tabellen, CountsPerSection) {
    ASSERT_EQ(container().size(), kAnzahlContainer);
    ASSERT_EQ(felder().size(), kAnzahlFelder);
    const std::set<std::string> mitFeldern = containerMitFeldern();
    // The local container hides the function of the same name, which is why the loop below calls
    // q35test::container() with its namespace.
    std::size_t container = 0, felderGesamt = 0;
    for (const Abschnitt& a : kAbschnitte) {
        SCOPED_TRACE(a.wurzel);
        std::size_t n = 0, zeilen = 0, listen = 0;
        for (const MetaContainerRecord* c : q35test::container()) {
            if (!unter(c->path, a.wurzel)) continue;
            ++n;
            // count on a set yields 0 or 1, so this adds one for each container that directly
            // holds a field.
            zeilen += mitFeldern.count(c->path);
            const std::string p = c->path;
            // The length test keeps p.size() - 5 from wrapping around for short paths: "/SE" has 3
            // characters, and compare would throw out_of_range for the huge start position.
            listen += p.size() > 5 && p.compare(p.size() - 5, 5, "/Einz") == 0;
        }
        EXPECT_EQ(n, a.container);
        EXPECT_EQ(zeilen, a.zeilen);
        EXPECT_EQ(n - zeilen, a.implizit);
        EXPECT_EQ(listen, a.listen);

        std::vector<std::uint32_t> nummern;
        std::size_t sbkz = 0;
        for (const MetaFeldRecord* f : felder()) {
            if (!unter(f->pfadName, a.wurzel)) continue;
            nummern.push_back(f->feldnummer);
            sbkz += f->anzahlSbKz;
        }
        // Has to stop the test on a mismatch, because front() and back() below are undefined on an
        // empty vector. The felder figures in kAbschnitte are all above zero, so passing here
        // means there is at least one number.
        ASSERT_EQ(nummern.size(), a.felder);
        EXPECT_EQ(nummern.front(), a.erstes);
        EXPECT_EQ(nummern.back(), a.letztes);
        // Checks that the section's numbers span exactly as many values as it has fields, for
        // example 503 - 467 + 1 = 37 for /SZ.
        EXPECT_EQ(nummern.back() - nummern.front() + 1, nummern.size());
        EXPECT_EQ(sbkz, a.sbkz);
        container += n;
        felderGesamt += nummern.size();
    }
    // Catches containers that belong to none of the listed sections, which the loop would pass
    // over silently. The eight rows add up to 737 containers and, for the next check, 1197 fields.
    EXPECT_EQ(container, kAnzahlContainer);
    EXPECT_EQ(felderGesamt, kAnzahlFelder);
}

// Pins the first and last field of each section, plus the fields on both sides of the seams
// between the field arrays, 499/500 and 999/1000. A field inserted or dropped shifts the later
// positions and shows up here by name.
TEST(Q35Tabellen, BoundaryFields) {
    const std::pair<std::uint32_t, const char*> faelle[] = {
        {0, "E6000302"},        {285, "E6000032"},  {286, "E6007011"},      {466, "E6007519"},
        {467, "E6014101"},      {503, "E6013901"},  {504, "Beteiligter_2"}, {764, "E6306320"},
        {765, "Beteiligter_0"}, {950, "E6507519"},  {951, "Beteiligter_1"}, {1150, "E6600889"},
        {1151, "E6700401"},     {1177, "E6701501"}, {1178, "Unterfallart"}, {1196, "AdresseRueckuebermittlung"},
        {499, "E6012303"},      {500, "E6012304"},  {999, "E6607352"},      {1000, "E6607354"},
    };
    for (const auto& [nr, name] : faelle) {
        SCOPED_TRACE(nr);
        // Guards the indexing below, which does no range check of its own.
        ASSERT_LT(nr, felder().size());
        EXPECT_STREQ(felder()[nr]->uniqueName, name);
        EXPECT_EQ(felder()[nr]->feldnummer, nr);
    }
}

TEST(Q35Tabellen, ThreeFieldArraysWithTerminators) {
    // The lengths add up to 1197, the number of fields in all sections. nr is not reset between
    // arrays, so the second array must start at 500 and the third at 1000.
    const std::size_t laengen[] = {500, 500, 197};
    const MetaFeldRecord* const* t = mirt_q35_2022::kQ35FeldTabellen;
    std::uint32_t nr = 0;
    for (std::size_t laenge : laengen) {
        ASSERT_NE(*t, nullptr);
        const MetaFeldRecord* f = *t;
        for (std::size_t i = 0; i < laenge; ++i, ++f, ++nr) {
            // Stops at an early terminator; carrying on would move f past the end of a shorter
            // array. After the full count f stands on the terminator itself, which the checks
            // below read.
            ASSERT_NE(f->pfadName, nullptr) << nr;
            EXPECT_EQ(f->feldnummer, nr);
        }
        // The terminator: null path, type code 10, level -1, all else zero or null.
        EXPECT_EQ(f->pfadName, nullptr);
        EXPECT_EQ(f->uniqueName, nullptr);
        EXPECT_EQ(f->typCode, 10u);
        EXPECT_EQ(f->hierarchyLevel4UsbMapping, -1);
        EXPECT_EQ(f->feldnummer, 0u);
        EXPECT_EQ(f->maxZeile, 0u);
        EXPECT_EQ(f->format, nullptr);
        EXPECT_EQ(f->eingefuegtKennzeichen, nullptr);
        EXPECT_EQ(f->vordruckZeilennummer, nullptr);
        EXPECT_FALSE(f->transientField || f->explicitlyMandatory || f->indexField || f->ersteSeiteFeld);
        EXPECT_EQ(f->anzahlSbKz, 0u);
        EXPECT_EQ(f->sbKz, nullptr);
        EXPECT_EQ(f->anzahlSbKzRepetition1, 0u);
        EXPECT_EQ(f->sbKzRepetition1, nullptr);
        EXPECT_EQ(f->annotationen, nullptr);
        ++t;
    }
    // The outer list of arrays ends with a null pointer, the condition on which felder() stops.
    EXPECT_EQ(*t, nullptr);

    // The entry one past the last container is the terminator. Its null path is what ends the loop
    // in container(); maxUsb could not serve for that, as ordinary containers hold the same
    // 0xFFFFFFFF.
    const MetaContainerRecord& ende = mirt_q35_2022::kQ35Container[kAnzahlContainer];
    EXPECT_EQ(ende.path, nullptr);
    EXPECT_EQ(ende.maxIndex, 0xFFFFFFFFu);
    EXPECT_EQ(ende.maxUsb, 0xFFFFFFFFu);
}

// Checks that parents come before their children and that each subtree is one unbroken run, so a
// reader can find the whole of a subtree by walking on from its root until a path no longer lies
// below it.
TEST(Q35Tabellen, ContainerTableIsPreOrder) {
    const auto& cs = container();
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        // emplace refuses a key that is already there, so a path listed twice fails here instead
        // of overwriting its first position.
        ASSERT_TRUE(position.emplace(cs[i]->path, i).second) << "repeated " << cs[i]->path;
    }
    const std::set<std::string> mitFeldern = containerMitFeldern();
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const std::string pfad = cs[i]->path;
        // Empty for a top-level container: in "/SE" the last slash is at position 0, so nothing
        // remains before it.
        const std::string eltern = elternPfad(pfad);
        if (!eltern.empty()) {
            // Must come before position[eltern], since operator[] on a map would add a missing
            // parent at position 0 and hide the gap.
            ASSERT_TRUE(position.count(eltern)) << pfad;
            EXPECT_LT(position[eltern], i) << pfad;
        }
        // The subtree is the contiguous run that follows the container.
        std::size_t j = i + 1;
        while (j < cs.size() && unter(cs[j]->path, pfad)) ++j;
        // Goes through the rest of the table after the run ends at j, because a later entry below
        // pfad would mean the subtree is split in two.
        for (std::size_t k = j; k < cs.size(); ++k) {
            EXPECT_FALSE(unter(cs[k]->path, pfad)) << cs[k]->path << " outside the run of " << pfad;
        }
        // A container without fields stands directly before its first child.
        if (!mitFeldern.count(pfad)) {
            // Also rules out a container without fields at the very end of the table, where there
            // would be no next entry to read.
            ASSERT_LT(i + 1, cs.size()) << pfad;
            EXPECT_EQ(elternPfad(cs[i + 1]->path), pfad);
        }
    }
    const char* wurzeln[] = {"/UBAR", "/AVUBAR", "/SZ", "/SE", "/AVSE", "/ER", "/LuF", "/Vorsatz"};
    std::vector<std::string> gefunden;
    for (const MetaContainerRecord* c : cs) {
        if (elternPfad(c->path).empty()) gefunden.emplace_back(c->path);
    }
    EXPECT_EQ(gefunden, std::vector<std::string>(std::begin(wurzeln), std::end(wurzeln)));
}

// Ties the two tables together: each field's parent must be a listed container, and fields must
// come in the order of those containers.
TEST(Q35Tabellen, FieldsFollowContainerOrderAndNamesAreUnique) {
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < container().size(); ++i) position[container()[i]->path] = i;
    std::set<std::string> namen, pfade;
    std::size_t letzte = 0;
    for (const MetaFeldRecord* f : felder()) {
        const std::string pfad = f->pfadName;
        SCOPED_TRACE(pfad);
        const std::string eltern = elternPfad(pfad);
        ASSERT_TRUE(position.count(eltern));
        // Equality is allowed because several fields may share a container. Going back to an
        // earlier container fails.
        EXPECT_GE(position[eltern], letzte);
        letzte = position[eltern];
        EXPECT_TRUE(namen.insert(f->uniqueName).second);
        EXPECT_TRUE(pfade.insert(pfad).second);
        EXPECT_FALSE(position.count(pfad)) << "a field path is also a container";
        // A path is normally the container path plus the unique name. For the participant keys the
        // suffix is dropped, so Beteiligter_2 is expected at "/SE/Beteiligter".
        const std::string erwartet =
            istTeilnehmerSchluessel(f) ? eltern + "/Beteiligter" : eltern + "/" + f->uniqueName;
        EXPECT_EQ(pfad, erwartet);
    }
}

TEST(Q35Tabellen, MaximumIndexAndIndexFields) {
    std::size_t listen = 0;
    for (const MetaContainerRecord* c : container()) {
        const std::string p = c->path;
        SCOPED_TRACE(p);
        const bool liste = p.size() > 5 && p.compare(p.size() - 5, 5, "/Einz") == 0;
        const bool gruppe = p == "/SE" || p == "/AVSE" || p == "/ER";
        // Three cases: a path ending in /Einz allows 99, the three participant sections themselves
        // allow 99999, and the rest allow 1. Containers below a section fall back to the first or
        // last case, so "/SE/Bet" has 1.
        EXPECT_EQ(c->maxIndex, liste ? 99u : gruppe ? 99999u : 1u);
        // text turns a null pointer into an empty string, so both forms pass for containers
        // without an index field.
        EXPECT_EQ(text(c->indexFieldNames), gruppe ? "Beteiligter" : "");
        EXPECT_EQ(c->maxUsb, 0xFFFFFFFFu);
        EXPECT_STREQ(c->usbIndexFieldPath, "");
        EXPECT_EQ(c->annotations, nullptr);
        listen += liste;
    }
    // Equals the sum of the listen figures in kAbschnitte: 74 + 13 + 5 + 72 + 13 + 27. Both places
    // need changing together.
    EXPECT_EQ(listen, 204u);
    EXPECT_EQ(containerMitPfad("/UBAR/BEin/Kleinunternehmer/Einz")->maxIndex, 99u);
    EXPECT_EQ(containerMitPfad("/UBAR/BEin/Kleinunternehmer/Sum")->maxIndex, 1u);
    EXPECT_EQ(containerMitPfad("/SE")->maxIndex, 99999u);
}

TEST(Q35Tabellen, RecordDefaultsBySection) {
    for (const MetaFeldRecord* f : felder()) {
        SCOPED_TRACE(f->pfadName);
        EXPECT_EQ(f->maxZeile, 1u);
        EXPECT_STREQ(f->formatKennzeichen, "");
        EXPECT_STREQ(f->sonderdruck, "");
        EXPECT_FALSE(f->ersteSeiteFeld);
        EXPECT_EQ(f->indexFieldRequired4SbKzQuery, nullptr);
        EXPECT_NE(f->format, nullptr);
        EXPECT_LE(f->anzahlSbKz, 1u);
        // Count and pointer must agree, so code that finds anzahlSbKz at 1 can dereference sbKz.
        EXPECT_EQ(f->anzahlSbKz == 0, f->sbKz == nullptr);
        // The key fields lie inside the partner sections but keep the values of the other
        // sections: level -1 and no repetition entry.
        const bool partner = istPartnerAbschnitt(f->pfadName) && !istTeilnehmerSchluessel(f);
        EXPECT_EQ(f->hierarchyLevel4UsbMapping, partner ? 0 : -1);
        if (partner) {
            ASSERT_EQ(f->anzahlSbKzRepetition1, 1u);
            EXPECT_EQ(f->sbKzRepetition1[0], 0u);
        } else {
            EXPECT_EQ(f->anzahlSbKzRepetition1, 0u);
            EXPECT_EQ(f->sbKzRepetition1, nullptr);
        }
        if (f->anzahlSbKz == 1) {
            // The first of the five index slots is 1 in a partner section and -1 elsewhere; the
            // remaining four are -1 in both cases.
            const std::int32_t erstes = partner ? 1 : -1;
            EXPECT_EQ(f->sbKz->indizes[0], erstes);
            for (int i = 1; i < 5; ++i) EXPECT_EQ(f->sbKz->indizes[i], -1);
        }
        // Leaves out the header fields and the participant keys because they do carry marks and
        // flags. ParticipantKeys and HeaderMarksTransientAndAnnotations check those.
        if (!unter(f->pfadName, "/Vorsatz") && !istTeilnehmerSchluessel(f)) {
            EXPECT_STREQ(f->eingefuegtKennzeichen, "");
            EXPECT_FALSE(f->transientField || f->explicitlyMandatory || f->indexField);
            EXPECT_EQ(f->annotationen, nullptr);
        }
    }
}

TEST(Q35Tabellen, ParticipantKeys) {
    const std::pair<const char*, const char*> schluessel[] = {
        {"Beteiligter_2", "/SE/Beteiligter"},
        {"Beteiligter_0", "/AVSE/Beteiligter"},
        {"Beteiligter_1", "/ER/Beteiligter"},
    };
    // Serves as an identity, compared by address: the three keys must share this one format
    // object, and no other field may point to it.
    const void* bn = feld("Beteiligter_2")->format;
    std::size_t schluesselfelder = 0;
    for (const MetaFeldRecord* f : felder()) {
        // Adds the flag as 0 or 1. Together with the comparison to indexField on the next line,
        // the total of 3 leaves no room for a further mandatory or index field.
        schluesselfelder += f->explicitlyMandatory;
        EXPECT_EQ(f->explicitlyMandatory, f->indexField) << f->pfadName;
        EXPECT_EQ(f->format == bn, istTeilnehmerSchluessel(f)) << f->pfadName;
    }
    EXPECT_EQ(schluesselfelder, 3u);
    for (const auto& [name, pfad] : schluessel) {
        const MetaFeldRecord* f = feld(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_STREQ(f->pfadName, pfad);
        EXPECT_EQ(f->typCode, 0u);
        EXPECT_EQ(f->format, bn);
        EXPECT_STREQ(f->eingefuegtKennzeichen, "E");
        EXPECT_TRUE(f->explicitlyMandatory);
        EXPECT_TRUE(f->indexField);
        EXPECT_EQ(f->hierarchyLevel4UsbMapping, -1);
        EXPECT_EQ(f->anzahlSbKz, 0u);
        EXPECT_STREQ(f->vordruckZeilennummer, "0");
    }
}

TEST(Q35Tabellen, HeaderMarksTransientAndAnnotations) {
    std::map<std::string, std::size_t> marken;
    std::vector<std::string> transient;
    std::map<std::string, std::pair<std::string, std::string>> annotationen;
    for (const MetaFeldRecord* f : felder()) {
        if (*f->eingefuegtKennzeichen) ++marken[f->eingefuegtKennzeichen];
        if (f->transientField) transient.emplace_back(f->uniqueName);
        if (f->annotationen) {
            const kalvorrules_48_0::AnnotationRecord* a = f->annotationen;
            // Checked before a[1] is read: if the first entry were already the terminator, the
            // second would lie beyond the list.
            ASSERT_NE(a[0].schluessel, nullptr);
            EXPECT_EQ(a[1].schluessel, nullptr) << "one annotation per field";
            annotationen[f->uniqueName] = {a[0].schluessel, text(a[0].wert)};
        }
        if (unter(f->pfadName, "/Vorsatz")) {
            const std::string n = f->uniqueName;
            const bool j = n == "Ordnungsbegriff" || n == "TeleNummer" || n == "Bundesfinanzamtsnummer";
            EXPECT_STREQ(f->eingefuegtKennzeichen, j ? "J" : "E") << n;
            EXPECT_STREQ(f->vordruckZeilennummer, "0") << n;
            EXPECT_EQ(f->anzahlSbKz, 0u) << n;
        }
    }
    // The 19 header fields give 16 times E and 3 times J; the three participant keys bring E to
    // 19. Fields with an empty mark were skipped above.
    EXPECT_EQ(marken, (std::map<std::string, std::size_t>{{"E", 19}, {"J", 3}}));
    EXPECT_EQ(transient, std::vector<std::string>{"Bundesfinanzamtsnummer"});
    const std::string k = "A12_TDG_UNFILLABLE_OK";
    EXPECT_EQ(annotationen, (std::map<std::string, std::pair<std::string, std::string>>{
                                {"ID", {k, ""}},
                                {"IDEhefrau", {k, ""}},
                                {"SchluesselRueckuebermittlung", {k, "NOT eol"}},
                                {"AdresseRueckuebermittlung", {k, "NOT eol"}},
                            }));
}

TEST(Q35Tabellen, LineNumbers) {
    // regex_match needs the whole string to fit. That allows 0 to 126 without leading zeros and
    // the six lettered lines, so "127", "081" and an empty string all fail.
    const std::regex zeile("[0-9]|[1-9][0-9]|1[01][0-9]|12[0-6]|81[abc]|96[abc]");
    std::set<std::string> mitBuchstabe;
    for (const MetaFeldRecord* f : felder()) {
        const std::string z = f->vordruckZeilennummer;
        EXPECT_TRUE(std::regex_match(z, zeile)) << f->uniqueName << " line " << z;
        if (!z.empty() && (z.back() < '0' || z.back() > '9')) mitBuchstabe.insert(z);
    }
    // The pattern merely permits the lettered lines; this checks that each of the six is really
    // used by some field.
    EXPECT_EQ(mitBuchstabe, (std::set<std::string>{"81a", "81b", "81c", "96a", "96b", "96c"}));
    const std::pair<const char*, const char*> faelle[] = {
        {"E6000026", "0"},  {"OrdNrArt", "0"},  {"Bescheid", "0"},   {"E6000016", "1"}, {"E6000302", "4"},
        {"E6000103", "11"}, {"E6002201", "41"}, {"E6006704", "126"}, {"E6300003", "5"}, {"E6009613", "96a"},
    };
    for (const auto& [name, z] : faelle) EXPECT_STREQ(feld(name)->vordruckZeilennummer, z) << name;
}

TEST(Q35Tabellen, SbKzEntries) {
    const MetaFeldRecord* f = feld("E6300001");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->pfadName, "/SE/Bet/E6300001");
    // Stops the test before sbKz is dereferenced, as the pointer is null for a field without an
    // entry.
    ASSERT_EQ(f->anzahlSbKz, 1u);
    EXPECT_STREQ(f->sbKz->sachbereich, "50");
    EXPECT_STREQ(f->sbKz->kennzahl, "010");
    EXPECT_EQ(feld("E6300003")->anzahlSbKz, 0u);  // a field with a line but no SbKz entry
    EXPECT_STREQ(feld("E6000302")->sbKz->sachbereich, "15");
    EXPECT_STREQ(feld("E6000302")->sbKz->kennzahl, "131");
    EXPECT_STREQ(feld("E6700401")->sbKz->kennzahl, "20");

    // Expected sachbereich values per section. No value appears under two sections, so the check
    // for repeated pairs, made per section below, holds for the whole form as well. /Vorsatz has
    // an empty set because its fields have no entries.
    const std::map<std::string, std::set<std::string>> sachbereiche = {
        {"/UBAR", {"15", "20", "25", "27", "29"}},
        {"/AVUBAR", {"40"}},
        {"/SZ", {"43"}},
        {"/SE", {"50", "51", "52", "53"}},
        {"/AVSE", {"56"}},
        {"/ER", {"55"}},
        {"/LuF", {"13"}},
        {"/Vorsatz", {}},
    };
    for (const auto& [wurzel, erwartet] : sachbereiche) {
        std::set<std::string> gefunden;
        std::set<std::pair<std::string, std::string>> paare;
        for (const MetaFeldRecord* g : felder()) {
            if (!unter(g->pfadName, wurzel) || g->anzahlSbKz == 0) continue;
            gefunden.insert(g->sbKz->sachbereich);
            // A pair may occur once per section. The comparison is on text, so kennzahl "010" and
            // "10" would count as different.
            EXPECT_TRUE(paare.emplace(g->sbKz->sachbereich, g->sbKz->kennzahl).second)
                << g->uniqueName << " repeats " << g->sbKz->sachbereich << "/" << g->sbKz->kennzahl;
        }
        EXPECT_EQ(gefunden, erwartet) << wurzel;
    }
}

TEST(Q35Tabellen, DescriptionRecord) {
    const auto& d = mirt_q35_2022::kQ35Beschreibung;
    EXPECT_STREQ(d.engineVersion, "48.0.0");
    EXPECT_EQ(d.dezimaltrenner, ',');
    EXPECT_STREQ(d.datenart, "Q35");
    EXPECT_EQ(d.vz, 2022u);
    EXPECT_EQ(d.beginnJahr, 2022u);
    EXPECT_STREQ(d.appVersion, "2022");
    EXPECT_STREQ(d.anwendung, "mirt");
    EXPECT_STREQ(d.version, "8.0");
    EXPECT_STREQ(d.branchUrsprung, "");
    EXPECT_TRUE(d.vzBasiert);
    EXPECT_FALSE(d.xmlRootGroupLevelAsRoot);
    EXPECT_STREQ(d.xmlRootElementName, "Q35");
    EXPECT_STREQ(d.xmlSchemaSpecificationVersion, "2.0");
    // Compares the characters, not the addresses, so the record may hold its own copy of the
    // namespace text.
    EXPECT_STREQ(d.dvlNamespace, mirt_q35_2022::kDatenNamespace);
    EXPECT_STREQ(d.anhaengeVersion, "1");
    EXPECT_STREQ(d.anhaengeNamespace, mirt_q35_2022::kAnhaengeNamespace);
    EXPECT_TRUE(d.a12dv);
    EXPECT_EQ(d.annotationen, nullptr);
}
