#pragma once

// The registry of the 14 predefined field types: the verifier and the error
// key of a type name. Type names are compared byte for byte.

#include <map>
#include <string>

namespace kalvorrules_48_0 {

class IFeldtypVordefiniert;

class FeldtypVordefiniertRegistry {
public:
    static const FeldtypVordefiniertRegistry& getInstance();

    // The process-wide verifier of the type; std::runtime_error
    // "Ungueltiger Vordefinierter Typ" for any other name.
    IFeldtypVordefiniert& getFeldtyp(const std::string& typName) const;

    // Every type name with its error key (the IDNr's is
    // "ungueltigeIDNummer"), built once.
    static const std::map<std::string, std::string>& fehlerKeys();

private:
    FeldtypVordefiniertRegistry() = default;
};

}  // namespace kalvorrules_48_0
