// The reader against the tree it reads, on random payloads: groups repeated
// and interleaved with their siblings, transparent "Nutzdaten" elements
// between the levels, namespace prefixes, and values written with entity and
// character references, CDATA sections, comments and characters beyond the
// basic plane. The expected path, indices and value of each field follow
// from the tree: the index of a level is the element's ordinal among its
// siblings of the same name.

#include "kalvorrules/runtime/KXMLReader.h"
#include "tests/kalvorrules_kxml/KxmlFakes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

struct Wurf {
    std::mt19937 gen;
    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
};

// A field value: how it is written and what it reads as.
struct Text {
    const char* geschrieben;
    const char* gelesen;
};

const Text kTexte[] = {
    {"", ""},
    {" 12 ", " 12 "},
    {"a&amp;b &lt;c&gt; &quot;d&apos;", "a&b <c> \"d'"},
    {"&#x20AC;&#228;", "\xE2\x82\xAC\xC3\xA4"},
    {"<![CDATA[<x>&amp;]]>y", "<x>&amp;y"},
    {"ab<!-- c -->cd", "abcd"},
    {"M\xC3\xBCnchen \xF0\x9F\x98\x80", "M\xC3\xBCnchen \xF0\x9F\x98\x80"},
    {"a\n\tb", "a\n\tb"},
};

struct Erzeugung {
    Wurf w;
    std::string praefix;
    std::string xml;
    std::vector<std::string> erwartet;

    std::string name(const std::string& n) const { return praefix + n; }

    // The children of the root or a group at `pfad` with the indices down to
    // it; at least one, since an element without children is a field.
    void kinder(const std::string& pfad, const std::vector<int>& indizes, int tiefe) {
        std::map<std::string, int> ordinal;
        const int n = w.zahl(1, tiefe > 3 ? 3 : 4);
        bool offen = false;  // inside a transparent "Nutzdaten"
        for (int i = 0; i < n; ++i) {
            if (!offen && w.ja(10)) {
                xml += "<" + name("Nutzdaten") + ">";
                offen = true;
            }
            const bool gruppe = tiefe < 4 && w.ja(tiefe == 1 ? 90 : 45);
            const std::string element =
                gruppe ? "G" + std::to_string(w.zahl(1, 2)) : "F" + std::to_string(w.zahl(1, 3));
            std::vector<int> eigene = indizes;
            eigene.push_back(++ordinal[element]);
            const std::string eigenerPfad = pfad + "/" + element;
            if (gruppe) {
                xml += "<" + name(element) + ">";
                kinder(eigenerPfad, eigene, tiefe + 1);
                xml += "</" + name(element) + ">";
            } else {
                const Text& t = kTexte[w.zahl(0, static_cast<int>(std::size(kTexte)) - 1)];
                xml += "<" + name(element) + ">" + t.geschrieben + "</" + name(element) + ">";
                erwartet.push_back(eigenerPfad + indexText(eigene) + "=" + t.gelesen);
            }
            if (offen && w.ja(40)) {
                xml += "</" + name("Nutzdaten") + ">";
                offen = false;
            }
        }
        if (offen) {
            xml += "</" + name("Nutzdaten") + ">";
        }
    }

    static std::string indexText(const std::vector<int>& indizes) {
        std::string t = "(";
        for (std::size_t i = 0; i < indizes.size(); ++i) {
            t += (i == 0 ? "" : ",") + std::to_string(indizes[i]);
        }
        return t + ")";
    }
};

TEST(ReaderDifferential, PfadeIndizesUndWerteWieImBaum) {
    const KXMLReader reader("Q35", "", false, "", false, false);
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Erzeugung e{Wurf{std::mt19937(seed)}, "", "", {}};
        e.praefix = e.w.ja(25) ? "k:" : "";
        const std::string ns = e.praefix.empty() ? "xmlns" : "xmlns:k";
        e.xml = "<" + e.name("Q35") + " " + ns + "=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">";
        e.kinder("", {}, 1);
        e.xml += "</" + e.name("Q35") + ">";
        if (e.w.ja(30)) {
            e.xml = "<Nutzdaten>" + e.xml + "</Nutzdaten>";
        }
        Lesung l;
        l.lies(reader, e.xml, nullptr);
        EXPECT_EQ(l.daten.texte(), e.erwartet) << e.xml;
        EXPECT_TRUE(l.fehler.empty()) << e.xml;
    }
}

}  // namespace
}  // namespace kalvorrules_48_0::test
