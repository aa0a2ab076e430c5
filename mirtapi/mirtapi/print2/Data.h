#pragma once

#include <string>
#include <vector>

#include "mirtapi/Export.h"
#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/Variables.h"

namespace mirt {
namespace plugin2 {
namespace iface {
class IPrintDaten;
}
}  // namespace plugin2

namespace print2 {

// One property of a data item: its name and typed value (the value's type is
// the property's type code: 1 text, 2 int, 3 unsigned).
struct MIRTAPI_EXPORT DataItemProperty {
    std::string name;
    VariableValue value;
};

// Walk over the properties of a data item. Created by the item; the caller
// deletes it.
class MIRTAPI_EXPORT PropertyIterator {
public:
    virtual ~PropertyIterator();
    virtual bool hasNext() const = 0;
    virtual void next(DataItemProperty& out) = 0;
};

// The data behind a printed field: named, typed properties.
class MIRTAPI_EXPORT AbstractDataItem : public BaseObject {
public:
    ~AbstractDataItem() override;
    // Text of a property (numbers in decimal); false when it is not set.
    virtual bool getProperty(const std::string& name, std::string& out) const = 0;
    virtual PropertyIterator* createPropertyIterator() const = 0;
    // A one-line description of the item for log lines.
    virtual std::string toString() const = 0;
};

// The data item of one field of a declaration. The static getters name its
// properties; the index of nesting level n is the property getPropertyIndex()
// followed by n ("Index0", "Index1", ...).
class MIRTAPI_EXPORT DataItemSetMIRTData2 : public AbstractDataItem {
public:
    ~DataItemSetMIRTData2() override;

    static const std::string& getPropertyFeldkennung();
    static const std::string& getPropertyKennzahl();
    static const std::string& getPropertyKennzahl_ignoriert();
    static const std::string& getPropertyLfdnr_vordruck();
    static const std::string& getPropertyMzi();
    static const std::string& getPropertySachbereich();
    static const std::string& getPropertySonderdruck();
    static const std::string& getPropertyUntersachbereich();
    static const std::string& getPropertyWert();
    static const std::string& getPropertyWertlaenge();
    static const std::string& getPropertyFormat();
    static const std::string& getPropertyAnzahlnachkommastellen();
    static const std::string& getPropertyIndex();
    static const std::string& getPropertyFeldformat();
    static const std::string& getPropertyErste_seite_feld();
    static const std::string& getPropertyReferenzId();

    // Sets a property; a property set before keeps its place in the order.
    void setStringProperty(const std::string& name, const std::string& value);
    void setIntProperty(const std::string& name, int value);
    void setUnsignedProperty(const std::string& name, unsigned value);
    // The property's value, or null.
    const VariableValue* findProperty(const std::string& name) const;

    bool getProperty(const std::string& name, std::string& out) const override;
    PropertyIterator* createPropertyIterator() const override;
    std::string toString() const override;

    const std::vector<DataItemProperty>& getProperties() const { return properties_; }

private:
    void set(const std::string& name, const VariableValue& value);
    std::vector<DataItemProperty> properties_;
};

// A field as the engine prints it.
class MIRTAPI_EXPORT DataField : public BaseObject {
public:
    ~DataField() override;
    // The field's template id: its path, such as "/UBAR/Allg/E6000016".
    virtual std::string getId() const = 0;
    virtual std::string getWert() const = 0;
    virtual std::string getFormat() const = 0;
    virtual int getAnzahlNachkommastellen() const = 0;
    virtual std::string getDatumsformat() const = 0;
    virtual std::string getVordefinierterTyp() const = 0;
    // The field-format name ("Zahl", "Datum", ...).
    virtual std::string getFeldformat() const = 0;
    virtual bool hasKennzahl() const = 0;
    virtual std::string getKennzahl() const = 0;
    virtual bool hasSachbereich() const = 0;
    virtual std::string getSachbereich() const = 0;
    virtual bool hasMzi() const = 0;
    virtual unsigned getMzi() const = 0;
    // The field carries the WOBI marker.
    virtual bool isWobiField() const = 0;
};

// A field backed by a data item: every query answers from the item's
// properties. Kennzahl and Sachbereich are absent when not set or empty; the
// Usb is absent when not set or -2; the number of decimal places is -1 when
// not set. The format serves as date pattern, the field format as the name
// of the predefined type.
class MIRTAPI_EXPORT DataItemDataField : public DataField {
public:
    explicit DataItemDataField(BaseIntrusivePtr<DataItemSetMIRTData2> item, bool wobiField = false);
    ~DataItemDataField() override;

    std::string getId() const override;
    std::string getWert() const override;
    std::string getFormat() const override;
    int getAnzahlNachkommastellen() const override;
    std::string getDatumsformat() const override;
    std::string getVordefinierterTyp() const override;
    std::string getFeldformat() const override;
    bool hasKennzahl() const override;
    std::string getKennzahl() const override;
    bool hasSachbereich() const override;
    std::string getSachbereich() const override;
    bool hasMzi() const override;
    unsigned getMzi() const override;
    bool isWobiField() const override;

    virtual bool hasUsb() const;
    virtual int getUsb() const;
    virtual BaseIntrusivePtr<AbstractDataItem> getDataItem() const;

private:
    std::string text(const std::string& property) const;
    BaseIntrusivePtr<DataItemSetMIRTData2> item_;
    bool wobiField_;
};

// The print state's access to the declaration data: the run's print data,
// the field being printed and the lookup of fields by name.
class MIRTAPI_EXPORT DataSetServiceMIRTDataImpl : public BaseObject {
public:
    // The name under which the print state holds this service.
    static const std::string& getDataSetServiceName();

    explicit DataSetServiceMIRTDataImpl(plugin2::iface::IPrintDaten* printDaten);
    ~DataSetServiceMIRTDataImpl() override;

    plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }

    // The field of a path or a bare field name (its first instance); false,
    // and out unchanged, when the print data holds no value for it. This base
    // resolves the name with getPfadName and reads the first instance with
    // createIteratorAb.
    virtual bool getDataField(const std::string& name, BaseIntrusivePtr<DataField>& out);

    // The field the engine is printing; false (and out null) between fields.
    bool getCurrentDataField(BaseIntrusivePtr<DataField>& out) const;
    void setCurrentDataField(BaseIntrusivePtr<DataField> field) { current_ = std::move(field); }

private:
    plugin2::iface::IPrintDaten* printDaten_;
    BaseIntrusivePtr<DataField> current_;
};

}  // namespace print2
}  // namespace mirt
