// Thin accessors of a form's meta data for the declaration writer and the
// rule runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

class IMetaDataValidierung;
class IMetaEntity;

class MetaHelper {
public:
    // Text properties of the meta root; "" when not set.
    static std::string getAnhaengeNamespace(const IMetaEntity& root);
    static std::string getAnhaengeVersion(const IMetaEntity& root);
    static std::string getDVLNamespace(const IMetaEntity& root);
    static std::string getRootElementName(const IMetaEntity& root);
    static std::string getSchemaSpecificationVersion(const IMetaEntity& root);
    // Bool properties; false when not set.
    static bool isRootGroupLevelAsRoot(const IMetaEntity& entity);
    static bool isTransientField(const IMetaEntity& entity);

    // The field's unique name.
    static std::string feldname(const std::string& name, const IMetaDataValidierung& meta);
    // The largest sub-area number; a path is first replaced by its unique name.
    static std::int32_t maxUsb(const std::string& name, const IMetaDataValidierung& meta);
    // Entry `ebene` of the field's or container's "MaxIndices";
    // std::out_of_range "invalid vector subscript" past the end.
    static std::int32_t getMaxIndex(const std::string& name, std::size_t ebene, const IMetaDataValidierung& meta);
    // The form maps sub-area numbers.
    static bool hatUsbAbbildung(const IMetaDataValidierung& meta);
    // The category value of an enumeration value, "" when the field has no
    // string format or the value none.
    static std::string kategorieWert(const IMetaDataValidierung& meta, const std::string& feldname,
                                     const std::string& wert, const std::string& kategorie);
    // The field's format exists and is exactly the number format.
    static bool isZahlenfeld(const std::string& feldname, const IMetaDataValidierung& meta);
    // Raises ValidatorException with the form's application, version and data kind.
    [[noreturn]] static void wirfValidatorException(const std::string& text, const IMetaDataValidierung& meta);
};

}  // namespace kalvorrules_48_0
