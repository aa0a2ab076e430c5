// The reader and writer the form's meta object publishes, over the example
// deliveries.

#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

using mirt_q35_2022::Meta_mirt_q35_2022;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The contents of every Nutzdaten element of the file.
std::vector<std::string> nutzdaten(const std::string& datei) {
    // A file that can't be opened leaves the text empty, so the result is an empty vector, which
    // the callers must catch themselves.
    std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/examples/" + datei);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::vector<std::string> bloecke;
    // The loop header has no step: the body moves pos past each block, and the search resumes
    // there. Only the bare tag matches, without prefix or attributes.
    for (std::size_t pos = 0; (pos = text.find("<Nutzdaten>", pos)) != std::string::npos;) {
        // 11 is the length of "<Nutzdaten>", so the block starts right behind the tag.
        pos += 11;
        const std::size_t ende = text.find("</Nutzdaten>", pos);
        bloecke.push_back(text.substr(pos, ende - pos));
        pos = ende;
    }
    return bloecke;
}

const IXMLReader& reader() { return *wertVon<schluessel::formular::XMLReader>(Meta_mirt_q35_2022::getInstance()); }
const IXMLWriter& writer() { return *wertVon<schluessel::formular::XMLWriter>(Meta_mirt_q35_2022::getInstance()); }

TEST(Q35Formular, BeispieleLesenUndZurueckschreiben) {
    for (const char* datei : {"ubar_2022_einzelunternehmen.xml", "ubar_2022_mitunternehmer.xml"}) {
        const std::vector<std::string> bloecke = nutzdaten(datei);
        ASSERT_FALSE(bloecke.empty()) << datei;
        for (const std::string& block : bloecke) {
            Lesung erste;
            erste.lies(reader(), block, nullptr);
            EXPECT_THAT(erste.fehler, IsEmpty()) << datei;
            EXPECT_EQ(erste.steuerung.datenart, "Q35");
            EXPECT_EQ(erste.steuerung.version, "2022");
            // Keeps the round trip below from passing by comparing two nearly empty lists.
            ASSERT_GT(erste.daten.eintraege.size(), 10U) << datei;

            const std::string text = writer().write(&erste.daten, nullptr, nullptr, XMLWriterModus(), nullptr);
            EXPECT_THAT(text, StartsWith("<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\"><UBAR>"));
            erwarteWohlgeformt(text);
            Lesung zweite;
            zweite.lies(reader(), text, nullptr);
            EXPECT_THAT(zweite.fehler, IsEmpty());
            // The writer puts out fields in the form's order, which may differ from the order in
            // the delivery. Sorting drops the order but keeps duplicates, so a field lost or
            // written twice still shows.
            auto sortiert = [](std::vector<std::string> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            EXPECT_EQ(sortiert(zweite.daten.texte()), sortiert(erste.daten.texte())) << datei;
        }
    }
}

TEST(Q35Formular, ZweiBeteiligte) {
    Lesung l;
    // at(0) throws when no block was found, which fails the test instead of reading past the end.
    l.lies(reader(), nutzdaten("ubar_2022_mitunternehmer.xml").at(0), nullptr);
    // One index per path segment: (2,1) is the second SE element and the first Beteiligter in it.
    EXPECT_THAT(l.daten.texte(), Contains(StartsWith("/SE/Beteiligter(2,1)=")));
    // In (1,1,1,2,1) the 2 belongs to the fourth segment, the second Einz.
    EXPECT_THAT(l.daten.texte(), Contains(StartsWith("/UBAR/BEin/USt_StPflicht/Einz/E6000402(1,1,1,2,1)=Reparaturen")));
}

}  // namespace
}  // namespace kalvorrules_48_0::test
