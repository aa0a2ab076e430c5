#include <memory>

#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/print2/Data.h"

namespace mirt {
namespace print2 {

namespace iface = plugin2::iface;

PropertyIterator::~PropertyIterator() = default;
AbstractDataItem::~AbstractDataItem() = default;
DataItemSetMIRTData2::~DataItemSetMIRTData2() = default;
DataField::~DataField() = default;

#define MIRT_PROPERTY_NAME(getter, text)                \
    const std::string& DataItemSetMIRTData2::getter() { \
        static const std::string name(text);            \
        return name;                                    \
    }
MIRT_PROPERTY_NAME(getPropertyFeldkennung, "Feldkennung")
MIRT_PROPERTY_NAME(getPropertyKennzahl, "Kennzahl")
MIRT_PROPERTY_NAME(getPropertyKennzahl_ignoriert, "KennzahlIgnoriert")
MIRT_PROPERTY_NAME(getPropertyLfdnr_vordruck, "LfdnrVordruck")
MIRT_PROPERTY_NAME(getPropertyMzi, "Mzi")
MIRT_PROPERTY_NAME(getPropertySachbereich, "Sachbereich")
MIRT_PROPERTY_NAME(getPropertySonderdruck, "Sonderdruck")
MIRT_PROPERTY_NAME(getPropertyUntersachbereich, "Untersachbereich")
MIRT_PROPERTY_NAME(getPropertyWert, "Wert")
MIRT_PROPERTY_NAME(getPropertyWertlaenge, "Wertlaenge")
MIRT_PROPERTY_NAME(getPropertyFormat, "Format")
MIRT_PROPERTY_NAME(getPropertyAnzahlnachkommastellen, "Anzahlnachkommastellen")
MIRT_PROPERTY_NAME(getPropertyIndex, "Index")
MIRT_PROPERTY_NAME(getPropertyFeldformat, "Feldformat")
MIRT_PROPERTY_NAME(getPropertyErste_seite_feld, "ErsteSeiteFeld")
MIRT_PROPERTY_NAME(getPropertyReferenzId, "ReferenzId")
#undef MIRT_PROPERTY_NAME

void DataItemSetMIRTData2::set(const std::string& name, const VariableValue& value) {
    for (DataItemProperty& p : properties_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    properties_.push_back({name, value});
}

void DataItemSetMIRTData2::setStringProperty(const std::string& name, const std::string& value) {
    set(name, VariableValue::ofText(value));
}

void DataItemSetMIRTData2::setIntProperty(const std::string& name, int value) {
    set(name, VariableValue::ofInt(value));
}

void DataItemSetMIRTData2::setUnsignedProperty(const std::string& name, unsigned value) {
    set(name, VariableValue::ofUnsigned(value));
}

const VariableValue* DataItemSetMIRTData2::findProperty(const std::string& name) const {
    for (const DataItemProperty& p : properties_)
        if (p.name == name) return &p.value;
    return nullptr;
}

bool DataItemSetMIRTData2::getProperty(const std::string& name, std::string& out) const {
    const VariableValue* v = findProperty(name);
    if (v == nullptr) return false;
    out = v->toText();
    return true;
}

namespace {

class VectorPropertyIterator : public PropertyIterator {
public:
    explicit VectorPropertyIterator(const std::vector<DataItemProperty>& properties) : properties_(properties) {}
    bool hasNext() const override { return position_ < properties_.size(); }
    void next(DataItemProperty& out) override { out = properties_.at(position_++); }

private:
    std::vector<DataItemProperty> properties_;  // a snapshot: the item may change meanwhile
    std::size_t position_ = 0;
};

}  // namespace

PropertyIterator* DataItemSetMIRTData2::createPropertyIterator() const {
    return new VectorPropertyIterator(properties_);
}

std::string DataItemSetMIRTData2::toString() const {
    std::string text = "DataItemSetMIRTData2[";
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (i > 0) text += ", ";
        text += properties_[i].name + "=" + properties_[i].value.toText();
    }
    return text + "]";
}

DataItemDataField::DataItemDataField(BaseIntrusivePtr<DataItemSetMIRTData2> item, bool wobiField)
    : item_(item ? std::move(item) : BaseIntrusivePtr<DataItemSetMIRTData2>(new DataItemSetMIRTData2)),
      wobiField_(wobiField) {}

DataItemDataField::~DataItemDataField() = default;

std::string DataItemDataField::text(const std::string& property) const {
    const VariableValue* v = item_->findProperty(property);
    return v == nullptr ? std::string() : v->toText();
}

std::string DataItemDataField::getId() const { return text(DataItemSetMIRTData2::getPropertyFeldkennung()); }
std::string DataItemDataField::getWert() const { return text(DataItemSetMIRTData2::getPropertyWert()); }
std::string DataItemDataField::getFormat() const { return text(DataItemSetMIRTData2::getPropertyFormat()); }
std::string DataItemDataField::getDatumsformat() const { return getFormat(); }
std::string DataItemDataField::getFeldformat() const { return text(DataItemSetMIRTData2::getPropertyFeldformat()); }
std::string DataItemDataField::getVordefinierterTyp() const { return getFeldformat(); }
std::string DataItemDataField::getKennzahl() const { return text(DataItemSetMIRTData2::getPropertyKennzahl()); }
std::string DataItemDataField::getSachbereich() const { return text(DataItemSetMIRTData2::getPropertySachbereich()); }
bool DataItemDataField::hasKennzahl() const { return !getKennzahl().empty(); }
bool DataItemDataField::hasSachbereich() const { return !getSachbereich().empty(); }
bool DataItemDataField::isWobiField() const { return wobiField_; }

int DataItemDataField::getAnzahlNachkommastellen() const {
    const VariableValue* v = item_->findProperty(DataItemSetMIRTData2::getPropertyAnzahlnachkommastellen());
    if (v == nullptr || v->type == kVariableText) return -1;
    return v->type == kVariableInt ? v->intValue : static_cast<int>(v->unsignedValue);
}

bool DataItemDataField::hasMzi() const {
    const VariableValue* v = item_->findProperty(DataItemSetMIRTData2::getPropertyMzi());
    return v != nullptr && v->type != kVariableText;
}

unsigned DataItemDataField::getMzi() const {
    const VariableValue* v = item_->findProperty(DataItemSetMIRTData2::getPropertyMzi());
    if (v == nullptr || v->type == kVariableText) return 0;
    return v->type == kVariableUnsigned ? v->unsignedValue : static_cast<unsigned>(v->intValue);
}

int DataItemDataField::getUsb() const {
    const VariableValue* v = item_->findProperty(DataItemSetMIRTData2::getPropertyUntersachbereich());
    if (v == nullptr || v->type == kVariableText) return -2;
    return v->type == kVariableInt ? v->intValue : static_cast<int>(v->unsignedValue);
}

bool DataItemDataField::hasUsb() const { return getUsb() != -2; }

BaseIntrusivePtr<AbstractDataItem> DataItemDataField::getDataItem() const { return item_; }

const std::string& DataSetServiceMIRTDataImpl::getDataSetServiceName() {
    static const std::string name("MIRTDataSetService");
    return name;
}

DataSetServiceMIRTDataImpl::DataSetServiceMIRTDataImpl(iface::IPrintDaten* printDaten) : printDaten_(printDaten) {}

DataSetServiceMIRTDataImpl::~DataSetServiceMIRTDataImpl() = default;

bool DataSetServiceMIRTDataImpl::getDataField(const std::string& name, BaseIntrusivePtr<DataField>& out) {
    if (printDaten_ == nullptr) return false;
    std::string path;
    if (!printDaten_->getPfadName(name, path)) return false;
    std::shared_ptr<iface::IPrintDatenIterator> it;
    if (!printDaten_->createIteratorAb(path, it) || !it || !it->hasNext()) return false;
    BaseIntrusivePtr<DataItemSetMIRTData2> item(new DataItemSetMIRTData2);
    item->setStringProperty(DataItemSetMIRTData2::getPropertyFeldkennung(), path);
    item->setStringProperty(DataItemSetMIRTData2::getPropertyWert(), it->getWert());
    out = BaseIntrusivePtr<DataField>(new DataItemDataField(item));
    return true;
}

bool DataSetServiceMIRTDataImpl::getCurrentDataField(BaseIntrusivePtr<DataField>& out) const {
    out = current_;
    return static_cast<bool>(current_);
}

}  // namespace print2

namespace plugin2 {
namespace iface {
IPrintDaten::~IPrintDaten() = default;
}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
