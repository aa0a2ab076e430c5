/*
 * Collects findings of three kinds in one list, in the order of the calls. The add methods differ
 * only in the number they pass to fuegeEin: 0 for errors, 1 for hints, 2 for infos.
 */
#include "kalvorrules/runtime/ErgebnisFacade.h"

#include "kalvorrules/runtime/IIdentifier.h"

namespace kalvorrules_48_0 {

void ErgebnisFacade::addInfo(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                             const std::string& text) {
    fuegeEin(2, regelKey, regelId, id, text);
}

void ErgebnisFacade::addHinweis(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                                const std::string& text) {
    fuegeEin(1, regelKey, regelId, id, text);
}

void ErgebnisFacade::addFehler(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                               const std::string& text) {
    fuegeEin(0, regelKey, regelId, id, text);
}

// The argument is ignored; findings of all kinds count.
std::uint32_t ErgebnisFacade::getAnzahl(const std::string&) const {
    return static_cast<std::uint32_t>(eintraege_.size());
}

void ErgebnisFacade::fuegeEin(std::uint32_t art, const std::string& regelKey, const std::string& regelId,
                              const IIdentifier& id, const std::string& text) {
    // The identifier is rebuilt from its parts, so the entry keeps no reference to the caller's
    // object. The rule id comes before the key here, unlike in the parameters.
    eintraege_.push_back(
        Eintrag{regelId, art, regelKey, text, RtInternalIdentifier(id.getFeldkennung(), id.getIndizes(), id.getUsb())});
}

}  // namespace kalvorrules_48_0
