#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "mirtapi/Export.h"
#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt {
namespace print2 {

// Creates the objects of one print class.
class MIRTAPI_EXPORT ObjectAllocatorBase {
public:
    virtual ~ObjectAllocatorBase();
    // A new instance that no reference holds yet.
    virtual BaseObject* createInstance() = 0;
    // Called by the factory on every new instance; does nothing here.
    virtual void initInstance(BaseObject* instance);
};

template <class T>
class ObjectAllocator : public ObjectAllocatorBase {
public:
    BaseObject* createInstance() override { return new T(); }
};

// The print classes of one print run by name. The factory owns the
// allocators registered with it.
class MIRTAPI_EXPORT ObjectFactory {
public:
    ObjectFactory();
    virtual ~ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    virtual void dump(std::ostream& out) const;
    virtual bool hasClass(const std::string& name) const;
    // Binds a name to an allocator; a name bound before gets the new one (the
    // old allocator is deleted). A null allocator is ignored.
    virtual void registerClass(const std::string& name, ObjectAllocatorBase* allocator);
    // A new object of the class registered under the name; null for a name
    // without class. Exceptions of the class's constructor pass through.
    virtual BaseIntrusivePtr<BaseObject> createInstance(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
};

namespace formatting {
namespace templates {

// An element of the print template as the engine hands it to the attendants:
// its name (the "name" attribute, else the element name) and its attributes.
class MIRTAPI_EXPORT FormatTemplate : public BaseObject {
public:
    FormatTemplate(std::string name, std::map<std::string, std::string> attributes);
    ~FormatTemplate() override;
    const std::string& getName() const { return name_; }
    bool getAttribute(const std::string& name, std::string& out) const;

private:
    std::string name_;
    std::map<std::string, std::string> attributes_;
};

namespace indexed {

// One use of a template element during a run (a form, a block instance).
class MIRTAPI_EXPORT FormatTemplateInstanceAbstract : public BaseObject {
public:
    explicit FormatTemplateInstanceAbstract(BaseIntrusivePtr<FormatTemplate> tmpl);
    ~FormatTemplateInstanceAbstract() override;
    virtual FormatTemplate* getTemplate() const { return template_.get(); }

private:
    BaseIntrusivePtr<FormatTemplate> template_;
};

}  // namespace indexed
}  // namespace templates

namespace finder {

// A print condition: the engine creates it by name, hands it the attributes
// of the template's condition element and asks evaluate.
class MIRTAPI_EXPORT FormatConditionalAssignmentPredicate : public BaseObject {
public:
    ~FormatConditionalAssignmentPredicate() override;
    virtual bool evaluate(FormatState* state) = 0;
    // False, and out untouched, for a parameter that was not given.
    virtual bool getParameter(const std::string& name, std::string& out) const;
    virtual void setParameters(std::map<std::string, std::string> parameters);

private:
    std::map<std::string, std::string> parameters_;
};

}  // namespace finder
}  // namespace formatting

// A fixation: computes export variables from the print state, its parameter
// map and the data before the template is printed.
class MIRTAPI_EXPORT FormatFixationExternalClass : public BaseObject {
public:
    ~FormatFixationExternalClass() override;
    virtual void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                          SimplyTypedMap* exports) = 0;
    virtual void reset() = 0;
    // Finds the field with the data-set service's getDataField, sets the
    // export variable to prefix + value and answers true. Otherwise answers
    // false; a missing field that is not optional is logged (warning).
    virtual bool exportDataField(FormatState* state, const std::string& fieldName, SimplyTypedMap* exports,
                                 const std::string& variableName, bool optional, const std::string& prefix);

protected:
    bool getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out);
    bool getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out);
};

// A component of the template renderer, configured by its template element.
class MIRTAPI_EXPORT XMLConfigComponent : public BaseObject {
public:
    ~XMLConfigComponent() override;
    virtual const std::string& getName() const { return name_; }
    virtual int getNumber() const { return number_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual void setConfiguration(const SimplyTypedMap& configuration);
    // The configuration variables (empty until set).
    virtual SimplyTypedMap& getConfiguration();
    virtual void setNumber(int number) { number_ = number; }

private:
    std::string name_;
    int number_ = 0;
    BaseIntrusivePtr<SimplyTypedMap> configuration_;
};

using formatting::templates::indexed::FormatTemplateInstanceAbstract;

// A renderer component that the engine calls at the events of a run. Every
// hook does nothing unless a class overrides it.
class MIRTAPI_EXPORT IteratorAttendant : public XMLConfigComponent {
public:
    ~IteratorAttendant() override;
    virtual void beginIteration() {}
    virtual void endIteration() {}
    virtual void beginBlock(FormatState*) {}
    virtual void endBlock(FormatState*) {}
    virtual void beginDataField(FormatState*, FormatTemplateInstanceAbstract*, DataField*) {}
    virtual void endDataField(FormatState*, FormatTemplateInstanceAbstract*, DataField*) {}
    virtual void beginStatischerInhalt(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void endStatischerInhalt(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void beginVorlagentrigger(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void endVorlagentrigger(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void beginVordruck(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void endVordruck(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void beginUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void endUntersachbereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void beginMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void endMziBereich(FormatState*, FormatTemplateInstanceAbstract*, int) {}
    virtual void beginWiederholungsblock(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void endWiederholungsblock(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void beginSeite(FormatState*, int) {}
    virtual void endSeite(FormatState*, int) {}
    virtual void beginAusgabe(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void endAusgabe(FormatState*, FormatTemplateInstanceAbstract*) {}
    virtual void onFormatContext(FormatState*, BaseIntrusivePtr<FormatContext>) {}
};

}  // namespace print2
}  // namespace mirt
