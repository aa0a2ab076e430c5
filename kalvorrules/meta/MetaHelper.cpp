/*
 * Answers questions about a form by reading properties of an IMetaEntity or asking an
 * IMetaDataValidierung, and keeps no state between calls. The property getters go through two
 * local readers that turn a value of another type into a default instead of an exception. The
 * format queries and maxUsb first normalise the field name, so callers may pass a path or a unique
 * name.
 */
#include "kalvorrules/meta/MetaHelper.h"

#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/Exceptions.h"

#include <stdexcept>
#include <typeinfo>

namespace kalvorrules_48_0 {

namespace {

// The pointer form of any_cast yields null on a type mismatch, so an empty boost::any or one
// holding a bool also gives "". The match is exact: a stored const char* is not read as text.
std::string text(const IMetaEntity& entity, const char* key) {
    const boost::any& wert = entity.getWert(key);
    const std::string* t = boost::any_cast<std::string>(&wert);
    return t != nullptr ? *t : std::string();
}

bool wahr(const IMetaEntity& entity, const char* key) {
    const boost::any& wert = entity.getWert(key);
    const bool* b = boost::any_cast<bool>(&wert);
    return b != nullptr && *b;
}

// A path ("/...") becomes its unique name; any other name stays.
std::string eindeutig(const std::string& name, const IMetaDataValidierung& meta) {
    // The empty test must come first, because name[0] is meaningful only for a non-empty name.
    // "/A/B" is looked up, "B" is returned unchanged.
    return !name.empty() && name[0] == '/' ? meta.getUniqueName(name) : name;
}

}  // namespace

std::string MetaHelper::getAnhaengeNamespace(const IMetaEntity& root) { return text(root, "AnhaengeNamespace"); }

std::string MetaHelper::getAnhaengeVersion(const IMetaEntity& root) { return text(root, "AnhaengeVersion"); }

std::string MetaHelper::getDVLNamespace(const IMetaEntity& root) { return text(root, "DVLNamespace"); }

std::string MetaHelper::getRootElementName(const IMetaEntity& root) { return text(root, "kXMLRootElementName"); }

std::string MetaHelper::getSchemaSpecificationVersion(const IMetaEntity& root) {
    return text(root, "kXMLSchemaSpecificationVersion");
}

bool MetaHelper::isRootGroupLevelAsRoot(const IMetaEntity& entity) { return wahr(entity, "kXMLRootGroupLevelAsRoot"); }

bool MetaHelper::isTransientField(const IMetaEntity& entity) { return wahr(entity, "TransientField"); }

std::string MetaHelper::feldname(const std::string& name, const IMetaDataValidierung& meta) {
    return meta.getUniqueName(name);
}

std::int32_t MetaHelper::maxUsb(const std::string& name, const IMetaDataValidierung& meta) {
    return meta.getMaxUsb(eindeutig(name, meta));
}

std::int32_t MetaHelper::getMaxIndex(const std::string& name, std::size_t ebene, const IMetaDataValidierung& meta) {
    // The name is classified as it was passed in; only a field's name is then converted, a
    // container's goes on unchanged.
    const std::vector<std::int32_t>& indizes =
        meta.isFeld(name) ? meta.getFeldMaxIndices(meta.getUniqueName(name)) : meta.getContainerMaxIndices(name);
    // Levels count from 0: with {3, 5}, level 1 gives 5 and level 2 throws.
    if (ebene >= indizes.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return indizes[ebene];
}

bool MetaHelper::hatUsbAbbildung(const IMetaDataValidierung& meta) {
    const std::vector<std::string>* felder = meta.getUsbIndexFeldNamen();
    return felder != nullptr && !felder->empty();
}

std::string MetaHelper::kategorieWert(const IMetaDataValidierung& meta, const std::string& feldname,
                                      const std::string& wert, const std::string& kategorie) {
    // The cast gives null both for a missing format and for one of another kind, so one test
    // covers both.
    const auto* format =
        dynamic_cast<const FormatDefinitionString*>(meta.getFormatDefinition(eindeutig(feldname, meta)));
    return format != nullptr ? format->getKategorieWert(wert, kategorie) : std::string();
}

bool MetaHelper::isZahlenfeld(const std::string& feldname, const IMetaDataValidierung& meta) {
    const IFormatDefinition* format = meta.getFormatDefinition(eindeutig(feldname, meta));
    // Unlike the dynamic_cast in kategorieWert, typeid rejects classes derived from
    // FormatDefinitionZahl. The null test must stay in front, since typeid on a dereferenced null
    // pointer throws std::bad_typeid.
    return format != nullptr && typeid(*format) == typeid(FormatDefinitionZahl);
}

void MetaHelper::wirfValidatorException(const std::string& text, const IMetaDataValidierung& meta) {
    throw ValidatorException(meta.getAnwendung(), meta.getAppVersion(), meta.getDatenart(), text);
}

}  // namespace kalvorrules_48_0
