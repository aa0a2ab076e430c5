#pragma once

// Every object of a form's meta model exposes its meta data as properties
// under German key texts, each value a boost::any.

#include <boost/any.hpp>

#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class IMetaEntity {
public:
    virtual ~IMetaEntity() = default;
    // The admissible keys.
    virtual const std::set<std::string>& getEigenschaften() const = 0;
    virtual const std::string& getName() const = 0;
    // The value under the key; an empty any when the key is admissible but not set.
    virtual const boost::any& getWert(const std::string& key) const = 0;
};

// A field of the form ("UniqueName" and "PfadName" are std::string values).
class IMetaFeld : public IMetaEntity {
public:
    // A read that takes parameters; for keys without parameters a copy of getWert.
    virtual boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const = 0;
};

}  // namespace kalvorrules_48_0
