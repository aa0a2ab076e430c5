#pragma once

// The mapping between the sub-area numbers (Usb) as the data gives them and
// the consecutive internal numbers 1, 2, 3, ... the rules work with. Indexed
// mode (the form names sub-area index fields): the external number is the
// value of the index field, kept per instance of a form part. Otherwise the
// external number is the identifier's own Usb. Internal numbers come from one
// counter over all keys; 0 and -2 are never translated.

#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace kalvorrules_48_0 {

class IMetaDataValidierung;

class IndexAbbildung {
public:
    explicit IndexAbbildung(const IMetaDataValidierung* meta);

    // Called for every newly stored value of a field with sub-areas. In
    // indexed mode the value of a sub-area index field must be a decimal
    // int32, else boost::bad_lexical_cast.
    void registerSubArea(const RtInternalIdentifier& identifier, const std::string& wert);
    // The internal number for the identifier's given Usb; unknown numbers get
    // new internal numbers.
    int toInternalIndex(const RtInternalIdentifier& identifier);
    // The external number for the identifier's internal Usb; 1 when unknown.
    int toExternalIndex(const RtInternalIdentifier& identifier) const;
    // Appends the external number of an internal one as text, "0" when unknown.
    void writeTrace(std::string& aus, int intern) const;
    // Every identifier with its Usb translated by toInternalIndex.
    void mapIdentifiers(const std::set<RtInternalIdentifier>& quelle, std::set<RtInternalIdentifier>& ziel);

    const std::map<int, int>& getInternToExtern() const noexcept { return internToExtern; }
    const std::map<int, int>& getExternToIntern() const noexcept { return externToIntern; }
    bool isChanged() const noexcept { return changed; }
    bool isIndexed() const noexcept { return indexed; }

private:
    // The form part of the identifier's field, in indexed mode followed by
    // "$" and the first index (0 read as 1 when `nullAlsEins`).
    std::string schluessel(const RtInternalIdentifier& identifier, bool nullAlsEins) const;
    void registriere(const std::string& key, int gegeben, int extern_);
    // The internal number of an external one, a new one when unknown.
    int internFuer(int extern_);

    std::map<std::string, std::map<int, int>> forward;   // internal -> given
    std::map<std::string, std::map<int, int>> backward;  // given -> internal
    std::map<int, int> internToExtern;
    std::map<int, int> externToIntern;
    std::uint32_t counter = 0;
    bool indexed = false;
    bool changed = false;
    const IMetaDataValidierung* meta;
};

}  // namespace kalvorrules_48_0
