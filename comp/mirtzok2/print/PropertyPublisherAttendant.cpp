/*
 * Copies the properties of the data item behind a data field into the local variables of the print
 * state, under names chosen by the export mode. beginIteration reads that mode from the
 * configuration, and beginDataField relies on it for each property through getPublishedName, so it
 * has to run first.
 */
#include "comp/mirtzok2/print/PropertyPublisherAttendant.h"

#include <map>
#include <memory>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "util/StringConversion.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::print2 {

namespace {

// Host property name -> published name.
const std::map<std::string, std::string>& mapping() {
    // Built on the first call and kept from then on.
    static const std::map<std::string, std::string> tabelle = [] {
        std::map<std::string, std::string> t;
// Each entry of the included list expands to one assignment, so if a property occurs twice the
// later name wins.
#define MIRT_PROPERTY_MAPPING(getter, name) t[DataItemSetMIRTData2::getter()] = name;
#include "comp/mirtzok2/print/PropertyMapping.def"
#undef MIRT_PROPERTY_MAPPING
        return t;
    }();
    return tabelle;
}

}  // namespace

PropertyPublisherAttendant::~PropertyPublisherAttendant() = default;

void PropertyPublisherAttendant::beginIteration() {
    std::string modus;
    const bool gesetzt = getConfiguration().getStringVariable(std::string(kExportModus), modus);
    // The configured text is compared in upper case, so its spelling in the configuration may
    // vary. A missing or different setting passes the names through unchanged.
    exportModus_ = gesetzt && util::utf8str::toUpper(modus) == kExportModusMapping ? kMapping : kDurchreichen;
}

void PropertyPublisherAttendant::beginDataField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    // Uses the silent lookup: without a local store there is nowhere to publish, and the field is
    // skipped without a log line.
    const BaseIntrusivePtr<FormatStateVariables> lokal = variablen(state, FormatState::kScopeLocal);
    if (!lokal) return;
    // The engine holds the field; no reference of ours is taken on it.
    const auto* feld = dynamic_cast<const DataItemDataField*>(field);
    const BaseIntrusivePtr<AbstractDataItem> item = feld != nullptr ? feld->getDataItem() : nullptr;
    if (!item) {
        zok2::getLogger()->log(4,
                               "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur "
                               "mit dem neuen Data API benutzt werden!");
        return;
    }
    // The iterator belongs to this method and may be null, which the loop condition tests.
    const std::unique_ptr<PropertyIterator> it(item->createPropertyIterator());
    DataItemProperty property;
    std::string published;
    while (it && it->hasNext()) {
        it->next(property);
        if (!getPublishedName(property.name, published)) {
            zok2::getLogger()->log(4, "Fehlende Information, worunter die Property [" + property.name +
                                          "] veroeffentlicht werden soll - wird ignoriert");
            continue;
        }
        // A reserved name in the table marks a property as left out on purpose, so it is skipped
        // without the message for a missing mapping.
        if (published == kWirdNichtExportiert) continue;
        // The variable keeps the type of the property; a type without a case is logged and not
        // published.
        switch (property.value.type) {
            case kVariableText:
                lokal->setStringVariable(published, property.value.text);
                break;
            case kVariableInt:
                lokal->setIntVariable(published, property.value.intValue);
                break;
            case kVariableUnsigned:
                lokal->setUnsignedVariable(published, property.value.unsignedValue);
                break;
            default:
                zok2::getLogger()->log(3, "Unerwartete Typinformation, Property nicht exportiert: " + property.name);
        }
    }
}

bool PropertyPublisherAttendant::getPublishedName(const std::string& property, std::string& published) {
    if (exportModus_ == kDurchreichen) {
        published = property;
        return true;
    }
    if (exportModus_ != kMapping) {
        zok2::getLogger()->log(4, "Unbekannter Exportmodus: " + util::toString<int>(exportModus_));
        return false;
    }
    const std::map<std::string, std::string>& tabelle = mapping();
    const std::string& index = DataItemSetMIRTData2::getPropertyIndex();
    // Index properties are matched by prefix and keep their ending: if the prefix "I" were mapped
    // to "n", "I2" would be published as "n2", and without a mapping as "2".
    if (property.compare(0, index.size(), index) == 0) {
        const std::string suffix = property.substr(index.size());
        const auto it = tabelle.find(index);
        published = it != tabelle.end() ? it->second + suffix : suffix;
        return true;
    }
    const auto it = tabelle.find(property);
    // An empty name in the table counts as no mapping, and the caller then logs the property as
    // ignored.
    if (it == tabelle.end() || it->second.empty()) return false;
    published = it->second;
    return true;
}

}  // namespace mirt::print2
