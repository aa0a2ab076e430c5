#pragma once

// The questions that the formal check, the runtime data and the rule runtime
// ask about a form, collected in one interface over the form's meta model.
// A "field name" may be a field path (beginning with "/") or a unique name
// ("E6000017", "Beteiligter_2"); a container is named by its path ("/SE").
// Texts are references into the model; name sets are sorted bytewise.

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {

class IFormatDefinition;
class IMetaFeld;

class IMetaDataValidierung {
public:
    virtual ~IMetaDataValidierung() = default;

    // The characters permitted in field values, as 16-bit code points.
    virtual void setZeichensatz(const std::unordered_set<std::uint16_t>& zeichen) = 0;
    virtual const std::unordered_set<std::uint16_t>& getZeichensatz() const = 0;
    // The names of the sub-area index fields; empty when the form maps none.
    virtual const std::vector<std::string>* getUsbIndexFeldNamen() const = 0;
    // 1 January, 00:00, of the form's year.
    virtual const boost::posix_time::ptime* getJahresbeginn() const = 0;
    virtual const std::string& getAnwendung() const = 0;
    virtual const std::string& getDatenart() const = 0;
    virtual bool isVZbasiert() const = 0;
    virtual const std::string& getVZ() const = 0;
    virtual const std::string& getAppVersion() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual char getDezimaltrenner() const = 0;
    // The form's year when it is versioned by year, else 2000.
    virtual std::uint32_t getVeranlagungsjahr() const = 0;
    // The path of the field with that unique name, else of the container with
    // that path; std::invalid_argument "Container <name> in Regelmenge nicht
    // definiert" for anything else.
    virtual const std::string& getPfadName(const std::string& name) const = 0;
    // The field's unique name (from a path or a unique name), a container path
    // unchanged; std::invalid_argument "Feld <name> in Regelmenge nicht
    // definiert" for anything else.
    virtual const std::string& getUniqueName(const std::string& name) const = 0;
    virtual bool isFeld(const std::string& name) const = 0;
    virtual bool isContainer(const std::string& pfad) const = 0;
    // One maximum index per level, outermost first, the row last.
    virtual const std::vector<std::int32_t>& getMaxIndices(const IMetaFeld* feld) const = 0;
    virtual const std::vector<std::int32_t>& getFeldMaxIndices(const std::string& uniqueName) const = 0;
    virtual const std::vector<std::int32_t>& getContainerMaxIndices(const std::string& pfad) const = 0;
    // The internal field number.
    virtual std::int32_t getFeldnummer(const std::string& uniqueName) const = 0;
    virtual bool isEindeutigesFeld(const std::string& uniqueName) const = 0;
    virtual bool isNichtA12DV() const = 0;
    // The index fields of the container; the first carries the key of a keyed group.
    virtual const std::vector<const IMetaFeld*>* getIndexFelder(const std::string& pfad) const = 0;
    virtual bool isIndexFeld(const std::string& uniqueName) const = 0;
    // Some container of the form has index fields.
    virtual bool hatIndexFelder() const = 0;
    virtual bool isExplicitlyMandatory(const std::string& name) const = 0;
    virtual const IMetaFeld* getMetaFeld(const std::string& name) const = 0;
    // The unique names of the container's fields and the paths of its direct
    // sub-containers, in one sorted set; empty for an unknown path.
    virtual std::set<std::string> getUnterelemente(const std::string& pfad) const = 0;
    virtual std::set<std::string> getUnterContainerPfade(const std::string& pfad) const = 0;
    virtual std::set<std::string> getFeldNamen(const std::string& pfad) const = 0;
    // The largest sub-area number; -2 when there is none or the name is unknown.
    virtual std::int32_t getMaxUsb(const std::string& name) const = 0;
    // The field's format definition; null when there is none.
    virtual const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const = 0;
    // The field's largest row; 0 when unknown.
    virtual std::uint32_t getMaxZeile(const std::string& uniqueName) const = 0;
};

}  // namespace kalvorrules_48_0
