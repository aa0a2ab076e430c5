#pragma once

#include <map>
#include <string>

#include "mirtapi/Export.h"
#include "mirtapi/print2/BaseObject.h"

namespace mirt {
namespace print2 {

// Type codes of variables and of data-item properties.
enum VariableType : int {
    kVariableText = 1,
    kVariableInt = 2,
    kVariableUnsigned = 3,
};

// One typed value of a variable store.
struct MIRTAPI_EXPORT VariableValue {
    int type = kVariableText;
    std::string text;
    int intValue = 0;
    unsigned unsignedValue = 0;

    // The value as text: numbers in decimal.
    std::string toText() const;

    // A value of each type, the other members at their defaults.
    static VariableValue ofText(std::string value);
    static VariableValue ofInt(int value);
    static VariableValue ofUnsigned(unsigned value);
};

// A store of named, typed variables (text, int, unsigned). A getter answers
// false and leaves its target untouched when the name is undefined; a setter
// defines or overwrites.
class MIRTAPI_EXPORT EntryMap : public BaseObject {
public:
    using Entries = std::map<std::string, VariableValue, std::less<>>;

    ~EntryMap() override;

    bool hasVariable(const std::string& name) const { return lookup(name) != nullptr; }
    // Text of the variable; a number is answered in decimal.
    bool getStringVariable(const std::string& name, std::string& out) const;
    // An int, or an unsigned value that fits into int.
    bool getIntVariable(const std::string& name, int& out) const;
    // An unsigned, or an int value that is not negative.
    bool getUnsignedVariable(const std::string& name, unsigned& out) const;

    void setStringVariable(const std::string& name, const std::string& value);
    void setIntVariable(const std::string& name, int value);
    void setUnsignedVariable(const std::string& name, unsigned value);
    void setVariable(const std::string& name, const VariableValue& value) { entries_[name] = value; }
    bool removeVariable(const std::string& name);
    void clear() { entries_.clear(); }

    // The variables defined in this store itself, by name.
    const Entries& getEntries() const { return entries_; }

    // The value of a name as the getters see it, or null.
    virtual const VariableValue* lookup(const std::string& name) const;

private:
    Entries entries_;
};

// The variable maps of a fixation (its parameters and its exports) and the
// configuration of a component.
class MIRTAPI_EXPORT SimplyTypedMap : public EntryMap {
public:
    ~SimplyTypedMap() override;
};

// The text variables handed with a format context ("block.text", "kontext",
// ...) to the attendants.
class MIRTAPI_EXPORT FormatContext : public EntryMap {
public:
    ~FormatContext() override;
};

// The variable store of one context of the print state. A read that the
// store cannot answer itself goes on to the enclosing context and so on to
// the global store; a write always goes to this store.
class MIRTAPI_EXPORT FormatStateVariables : public EntryMap {
public:
    FormatStateVariables(unsigned contextId, BaseIntrusivePtr<FormatStateVariables> parent);
    ~FormatStateVariables() override;

    unsigned getContextId() const { return contextId_; }
    // The enclosing context's store; null for the global store.
    const BaseIntrusivePtr<FormatStateVariables>& getParent() const { return parent_; }

    const VariableValue* lookup(const std::string& name) const override;

private:
    unsigned contextId_;
    BaseIntrusivePtr<FormatStateVariables> parent_;
};

}  // namespace print2
}  // namespace mirt
