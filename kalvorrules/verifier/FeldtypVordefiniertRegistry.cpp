/*
 * Maps a type name to its verifier and its error key from one constant table, which the
 * preprocessor fills from FeldtypTabelle.def. Both lookups read that table, so a name that
 * getFeldtyp accepts also has an entry in fehlerKeys.
 */
#include "kalvorrules/verifier/FeldtypVordefiniertRegistry.h"

#include "kalvorrules/verifier/BankVerifier.h"
#include "kalvorrules/verifier/DatumKurzVerifier.h"
#include "kalvorrules/verifier/EMailVerifier.h"
#include "kalvorrules/verifier/EWAzVerifier.h"
#include "kalvorrules/verifier/IdentifikationsnummerVerifier.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"
#include "kalvorrules/verifier/UStIdNrVerifier.h"

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace kalvorrules_48_0 {

namespace {

template <class Verifier>
IFeldtypVordefiniert& instanz() {
    return Verifier::getInstance();
}

struct Feldtyp {
    std::string_view name;
    IFeldtypVordefiniert& (*verifier)();
    std::string_view fehlerKey;
};

// Each row holds the address of an instanz function, not a verifier, so the table can be a
// compile-time constant and building it creates no verifier.
constexpr Feldtyp kFeldtypen[] = {
#define FELDTYP(name, klasse, fehlerKey) {name, &instanz<klasse>, fehlerKey},
#include "kalvorrules/verifier/FeldtypTabelle.def"
#undef FELDTYP
};
// Adding or removing a row in the .def file stops the build until this count is changed with it.
static_assert(std::size(kFeldtypen) == 14);

}  // namespace

const FeldtypVordefiniertRegistry& FeldtypVordefiniertRegistry::getInstance() {
    static const FeldtypVordefiniertRegistry registry;
    return registry;
}

IFeldtypVordefiniert& FeldtypVordefiniertRegistry::getFeldtyp(const std::string& typName) const {
    for (const Feldtyp& typ : kFeldtypen) {
        if (typ.name == typName) {
            return typ.verifier();
        }
    }
    throw std::runtime_error("Ungueltiger Vordefinierter Typ");
}

const std::map<std::string, std::string>& FeldtypVordefiniertRegistry::fehlerKeys() {
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> m;
        for (const Feldtyp& typ : kFeldtypen) {
            m.emplace(typ.name, typ.fehlerKey);
        }
        return m;
    }();
    return keys;
}

}  // namespace kalvorrules_48_0
