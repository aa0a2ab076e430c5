// The property store of a meta entity: the admissible keys of its kind and
// one value per key. The form, its containers and its fields each embed one.
#pragma once

#include "kalvorrules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvorrules_48_0 {

struct AnnotationRecord;

// The admissible keys of one kind of entity, in list order; one instance per
// kind is shared by every entity of that kind.
class SchluesselListe {
public:
    // From a null-terminated list of key texts that live for the process.
    explicit SchluesselListe(const char* const* texte);
    SchluesselListe(const SchluesselListe&) = delete;
    SchluesselListe& operator=(const SchluesselListe&) = delete;

    const std::set<std::string>& getMenge() const { return menge_; }
    std::size_t anzahl() const { return positionen_.size(); }
    // The key's place in the list; -1 when it is not admissible.
    int position(std::string_view key) const {
        const auto it = positionen_.find(key);
        return it != positionen_.end() ? it->second : -1;
    }

private:
    std::set<std::string> menge_;
    std::unordered_map<std::string_view, int> positionen_;
};

class MetaEntity : public IMetaEntity {
public:
    // `besitzer` is the entity that embeds the store; a refused key names it.
    MetaEntity(const SchluesselListe& schluessel, const IMetaEntity* besitzer);
    MetaEntity(const MetaEntity&) = delete;
    MetaEntity& operator=(const MetaEntity&) = delete;

    const std::set<std::string>& getEigenschaften() const override { return schluessel_.getMenge(); }
    // "MetaEntity"; the embedding classes answer their own names.
    const std::string& getName() const override;
    // The stored value, the process-wide empty value when none is stored;
    // SchluesselNichtDefiniertException for a key outside the list.
    const boost::any& getWert(const std::string& key) const override { return wertAn(pruefe(key)); }
    // Stores a copy, replacing an earlier value.
    void setWert(const std::string& key, boost::any wert) { werte_[pruefe(key)] = std::move(wert); }

    // By position in the key list, for the owner.
    const boost::any& wertAn(std::size_t position) const {
        return werte_[position].empty() ? leererWert() : werte_[position];
    }
    void setzeAn(std::size_t position, boost::any wert) { werte_[position] = std::move(wert); }

    // The position of an admissible key; throws SchluesselNichtDefiniertException.
    std::size_t pruefe(const std::string& key) const;

    // getWertParams("Annotation", parameter): the value of the annotation
    // whose key the single std::string parameter names, else empty.
    boost::any getAnnotation(const std::string& key, const std::vector<boost::any>& parameter) const;

    // The value of an unset key, created once and never changed.
    static const boost::any& leererWert();

private:
    const SchluesselListe& schluessel_;
    const IMetaEntity* besitzer_;
    std::unique_ptr<boost::any[]> werte_;
};

// The annotations of a record list (ended by a null key; a null value is the
// empty text). Of two entries with one key the later text stays.
std::map<std::string, std::string> leseAnnotationen(const AnnotationRecord* annotationen);

// The "Name" of a container or field: the path's text after its last "/",
// the whole path when it has none.
std::string letzterPfadteil(const std::string& pfad);

}  // namespace kalvorrules_48_0
