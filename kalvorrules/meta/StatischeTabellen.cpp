/*
 * Embeds the domain list as one string literal, turns it into a lower-case set, and holds the XML
 * replacement table. The set and the table are function-local statics: the first call builds them,
 * once even with several threads, and later calls return the same object.
 */
#include "kalvorrules/meta/StatischeTabellen.h"

#include "kalvorrules/meta/StringHelper.h"

namespace kalvorrules_48_0 {

namespace {
constexpr char kTldText[] =
#include "kalvorrules/meta/TldListe.def"
    ;
}  // namespace

// sizeof counts the literal's closing null byte; without the -1 it would become part of the last
// domain.
const std::string_view TLD_LISTE(kTldText, sizeof kTldText - 1);

void buildTopLevelDomainSet(std::set<std::string>& menge, std::string_view liste) {
    menge.clear();
    std::size_t anfang = 0;
    bool ersteZeile = true;
    while (anfang < liste.size()) {
        std::size_t ende = liste.find('\n', anfang);
        // A last line without a line feed ends at the end of the text.
        if (ende == std::string_view::npos) {
            ende = liste.size();
        }
        const std::string zeile(liste.substr(anfang, ende - anfang));
        anfang = ende + 1;
        if (ersteZeile) {
            ersteZeile = false;
            continue;
        }
        if (!zeile.empty()) {
            menge.insert(toLower(zeile));
        }
    }
}

const std::set<std::string>& TLD_MENGE() {
    static const std::set<std::string> menge = [] {
        std::set<std::string> m;
        buildTopLevelDomainSet(m);
        return m;
    }();
    return menge;
}

const std::map<char, std::string>& XMLEscapeTable() {
    static const std::map<char, std::string> tabelle = {
        {'&', "&amp;"},
        {'"', "&quot;"},
        {'\'', "&apos;"},
        {'<', "&lt;"},
        {'>', "&gt;"},
        // A raw CR reads back as LF: it is written as a character reference.
        {'\r', "&#13;"},
    };
    return tabelle;
}

}  // namespace kalvorrules_48_0
