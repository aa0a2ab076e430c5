#pragma once

// Every object of a form's meta model exposes its meta data as properties
// under German key texts, each value a boost::any.

#include <boost/any.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class DisplayInfoMap;
class IDefdatenSteuernummer;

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
    // The Kennzahl of the SbKz entry that getSbKzEintrag finds; "" when none.
    virtual const std::string& getKennzahl(const std::vector<std::int32_t>& indizes,
                                           const std::string& indexWert) const = 0;
    // A read that takes parameters; for keys without parameters a copy of getWert.
    virtual boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const = 0;
    // The (Sachbereich, Kennzahl) entry for the instance with these indexes
    // and, for a field whose SbKz query needs an index field, that field's
    // value; two empty texts when there is none.
    virtual const std::pair<std::string, std::string>& getSbKzEintrag(const std::vector<std::int32_t>& indizes,
                                                                      const std::string& indexWert) const = 0;
    // Checks the value under the display settings (null: none) and converts
    // it: zurAnzeige true from stored to display form, false the reverse.
    // Throws FormalUngueltigException for a value that is formally invalid.
    virtual std::string konvertiereWert(const std::string& wert, const DisplayInfoMap* darstellung, bool zurAnzeige,
                                        const IDefdatenSteuernummer* defdaten) const = 0;
};

// A container (group) of the form's section tree.
class IMetaContainer : public IMetaEntity {
public:
    virtual boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const = 0;
};

// The meta model of one form, its root.
class IMetaDatenartVZApp : public IMetaEntity {
public:
    virtual boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const = 0;
};

}  // namespace kalvorrules_48_0
