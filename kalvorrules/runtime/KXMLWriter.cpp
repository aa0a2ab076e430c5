/*
 * Escapes text for XML and guards the entry to the kXML write. The escaping runs on a table of 256
 * entries, built on the first call, so that text without special bytes is copied in long runs. The
 * constructor and write reject unsuitable models and parameters with std::invalid_argument; what
 * passes goes to a KXMLWriterInternal, which does the real work.
 */
#include "kalvorrules/runtime/KXMLWriter.h"

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/runtime/KXMLWriterInternal.h"
#include "util/xml/XmlStreamWriter.h"

#include <array>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

namespace sf = schluessel::formular;

// Per byte its replacement (null where the byte stays), and whether the
// byte asks for a look at all: it has a replacement or may begin a
// character written as a reference.
struct Maskierung {
    std::array<const std::string*, 256> ersatz{};
    std::array<bool, 256> besonders{};
};

const Maskierung& maskierung() {
    static const Maskierung tabelle = [] {
        Maskierung t;
        for (const auto& [zeichen, ersatz] : XMLEscapeTable()) {
            // The cast keeps bytes from 128 up from becoming negative indices where char is
            // signed. The table stores addresses, so the strings of XMLEscapeTable must stay in
            // place as long as tabelle is used.
            t.ersatz[static_cast<unsigned char>(zeichen)] = &ersatz;
        }
        for (unsigned b = 0; b < 256; ++b) {
            t.besonders[b] =
                t.ersatz[b] != nullptr || mirt::util::xml::mayBeginReferencedCharacter(static_cast<unsigned char>(b));
        }
        return t;
    }();
    return tabelle;
}

}  // namespace

// lauf marks the start of the run not yet copied. For "a&b" the "&" at 1 first flushes "a", then
// its replacement is appended and lauf becomes 2; the append after the loop brings "b".
void xmlMaskieren(std::string_view text, std::string& ziel) {
    const Maskierung& tabelle = maskierung();
    std::size_t lauf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (!tabelle.besonders[b]) {
            continue;
        }
        if (const std::string* ersatz = tabelle.ersatz[b]) {
            ziel.append(text.data() + lauf, i - lauf);
            ziel += *ersatz;
            lauf = i + 1;
        } else if (unsigned zeichen = 0; mirt::util::xml::mayBeginReferencedCharacter(b)) {
            // A control character of XML 1.1, or its line end U+2028.
            if (const std::size_t n = mirt::util::xml::referencedCharacterAt(text, i, zeichen)) {
                ziel.append(text.data() + lauf, i - lauf);
                mirt::util::xml::appendCharacterReference(zeichen, ziel);
                // The character takes n bytes and the loop adds one itself. With n = 0 nothing
                // happens and the byte stays in the run.
                i += n - 1;
                lauf = i + 1;
            }
        }
    }
    ziel.append(text.data() + lauf, text.size() - lauf);
}

std::string xmlMaskieren(std::string_view text) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    xmlMaskieren(text, ergebnis);
    return ergebnis;
}

KXMLWriter::KXMLWriter(const IMetaDatenartVZApp& meta_) : meta(meta_) {
    const bool* a12dv = wertOderNull<sf::A12DV>(meta);
    if (a12dv == nullptr || !*a12dv) {
        throw std::invalid_argument("The given IMetaDatenartVZApp must not correspond to an H model.");
    }
}

std::string KXMLWriter::write(IDaten* daten, const std::map<std::string, std::string>* zusatzDaten,
                              IWobiDaten* wobiDaten, const XMLWriterModus& modus, ILogger*) const {
    if (zusatzDaten != nullptr && !zusatzDaten->empty()) {
        throw std::invalid_argument("The parameter 'zusatzDaten' must be empty or null.");
    }
    if (!modus.vorsatz.empty()) {
        throw std::invalid_argument("The parameter 'vorsatz' inside the parameter 'parameter' must be empty.");
    }
    if (daten == nullptr) {
        throw std::invalid_argument("Internal error: the method KXMLWriter::write needs data.");
    }
    // A fresh object per call, because it gathers its records and nodes in members.
    KXMLWriterInternal intern(meta);
    return intern.write(*daten, wobiDaten, modus);
}

}  // namespace kalvorrules_48_0
