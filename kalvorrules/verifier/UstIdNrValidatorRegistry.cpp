/*
 * Fills a table from country code to national rule once, from the entries of a .def list, and
 * afterwards only reads it through a const instance.
 */
#include "kalvorrules/verifier/UstIdNrValidatorRegistry.h"

#include <type_traits>

namespace kalvorrules_48_0 {

namespace {

template <typename Klasse>
std::unique_ptr<IUstIdNrValidator> erzeuge(const char* schluessel) {
    // A class constructible from a text receives its key, which lets BritannienValidator serve
    // both "GB" and "XI". It stores the bare pointer, so the keys must outlive the registry.
    if constexpr (std::is_constructible_v<Klasse, const char*>) {
        return std::make_unique<Klasse>(schluessel);
    } else {
        return std::make_unique<Klasse>();
    }
}

}  // namespace

UstIdNrValidatorRegistry::UstIdNrValidatorRegistry() {
#define USTID_EINTRAG(schluessel, Klasse) validatoren_[schluessel] = erzeuge<Klasse>(schluessel);
#include "kalvorrules/verifier/UstIdNrRegistry.def"
#undef USTID_EINTRAG
}

const UstIdNrValidatorRegistry& UstIdNrValidatorRegistry::getInstance() {
    static const UstIdNrValidatorRegistry registry;
    return registry;
}

const IUstIdNrValidator* UstIdNrValidatorRegistry::getValidator(const std::string& laenderkennzeichen) const {
    const auto eintrag = validatoren_.find(laenderkennzeichen);
    // The map keeps ownership; callers must test for null and not delete the result.
    return eintrag == validatoren_.end() ? nullptr : eintrag->second.get();
}

std::vector<std::string> UstIdNrValidatorRegistry::getLaenderkennzeichen() const {
    std::vector<std::string> codes;
    codes.reserve(validatoren_.size());
    for (const auto& eintrag : validatoren_) {
        codes.push_back(eintrag.first);
    }
    return codes;
}

}  // namespace kalvorrules_48_0
