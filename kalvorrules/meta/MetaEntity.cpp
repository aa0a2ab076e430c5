/*
 * Stores one boost::any per admissible key and turns key texts into array positions. Access by
 * text goes through pruefe, which refuses unknown keys, while owners that know the position use it
 * directly.
 */
#include "kalvorrules/meta/MetaEntity.h"

#include "kalvorrules/meta/MetaRecords.h"
#include "kalvorrules/runtime/Exceptions.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

SchluesselListe::SchluesselListe(const char* const* texte) {
    // The position becomes an index into werte_, which has anzahl() slots, so the list must not
    // name a key twice.
    for (int i = 0; texte[i] != nullptr; ++i) {
        menge_.insert(texte[i]);
        positionen_.emplace(texte[i], i);
    }
}

MetaEntity::MetaEntity(const SchluesselListe& schluessel, const IMetaEntity* besitzer)
    : schluessel_(schluessel), besitzer_(besitzer), werte_(new boost::any[schluessel.anzahl()]) {}

const std::string& MetaEntity::getName() const {
    static const std::string name("MetaEntity");
    return name;
}

// Passes the key and the owning entity to the exception, so a handler can tell which object was
// asked.
std::size_t MetaEntity::pruefe(const std::string& key) const {
    const int position = schluessel_.position(key);
    if (position < 0) {
        throw SchluesselNichtDefiniertException(
            "Unbekannter Schluessel '" + key + "' beim Zugriff auf die Metadatenschnittstelle.", key, besitzer_);
    }
    return static_cast<std::size_t>(position);
}

boost::any MetaEntity::getAnnotation(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (parameter.size() != 1) {
        throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
    }
    const std::string* annotation = boost::any_cast<std::string>(&parameter[0]);
    if (annotation == nullptr) {
        throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
    }
    // The cast gives null for an unset key, so an entity without annotations answers with the
    // empty value.
    const auto* annotationen = boost::any_cast<std::map<std::string, std::string>>(&getWert(key));
    if (annotationen == nullptr) {
        return boost::any();
    }
    const auto it = annotationen->find(*annotation);
    return it != annotationen->end() ? boost::any(it->second) : boost::any();
}

const boost::any& MetaEntity::leererWert() {
    static const boost::any leer;
    return leer;
}

std::map<std::string, std::string> leseAnnotationen(const AnnotationRecord* annotationen) {
    std::map<std::string, std::string> ergebnis;
    for (const AnnotationRecord* a = annotationen; a != nullptr && a->schluessel != nullptr; ++a) {
        ergebnis[a->schluessel] = a->wert != nullptr ? a->wert : "";
    }
    return ergebnis;
}

std::string letzterPfadteil(const std::string& pfad) {
    // "/A/B" gives "B", and a path ending in a slash gives the empty text.
    const std::size_t schraegstrich = pfad.rfind('/');
    return schraegstrich == std::string::npos ? pfad : pfad.substr(schraegstrich + 1);
}

}  // namespace kalvorrules_48_0
