#include <climits>
#include <ostream>
#include <typeinfo>
#include <utility>

#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt {
namespace print2 {

BaseObject::~BaseObject() = default;

void BaseObject::dump(std::ostream& out) const { out << typeid(*this).name(); }

std::string VariableValue::toText() const {
    switch (type) {
        case kVariableInt:
            return std::to_string(intValue);
        case kVariableUnsigned:
            return std::to_string(unsignedValue);
        default:
            return text;
    }
}

VariableValue VariableValue::ofText(std::string value) {
    VariableValue v;
    v.text = std::move(value);
    return v;
}

VariableValue VariableValue::ofInt(int value) {
    VariableValue v;
    v.type = kVariableInt;
    v.intValue = value;
    return v;
}

VariableValue VariableValue::ofUnsigned(unsigned value) {
    VariableValue v;
    v.type = kVariableUnsigned;
    v.unsignedValue = value;
    return v;
}

EntryMap::~EntryMap() = default;
SimplyTypedMap::~SimplyTypedMap() = default;
FormatContext::~FormatContext() = default;

const VariableValue* EntryMap::lookup(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool EntryMap::getStringVariable(const std::string& name, std::string& out) const {
    const VariableValue* v = lookup(name);
    if (v == nullptr) return false;
    out = v->toText();
    return true;
}

bool EntryMap::getIntVariable(const std::string& name, int& out) const {
    const VariableValue* v = lookup(name);
    if (v == nullptr) return false;
    if (v->type == kVariableInt) {
        out = v->intValue;
        return true;
    }
    if (v->type == kVariableUnsigned && v->unsignedValue <= static_cast<unsigned>(INT_MAX)) {
        out = static_cast<int>(v->unsignedValue);
        return true;
    }
    return false;
}

bool EntryMap::getUnsignedVariable(const std::string& name, unsigned& out) const {
    const VariableValue* v = lookup(name);
    if (v == nullptr) return false;
    if (v->type == kVariableUnsigned) {
        out = v->unsignedValue;
        return true;
    }
    if (v->type == kVariableInt && v->intValue >= 0) {
        out = static_cast<unsigned>(v->intValue);
        return true;
    }
    return false;
}

void EntryMap::setStringVariable(const std::string& name, const std::string& value) {
    entries_[name] = VariableValue::ofText(value);
}

void EntryMap::setIntVariable(const std::string& name, int value) { entries_[name] = VariableValue::ofInt(value); }

void EntryMap::setUnsignedVariable(const std::string& name, unsigned value) {
    entries_[name] = VariableValue::ofUnsigned(value);
}

bool EntryMap::removeVariable(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

FormatStateVariables::FormatStateVariables(unsigned contextId, BaseIntrusivePtr<FormatStateVariables> parent)
    : contextId_(contextId), parent_(std::move(parent)) {}

FormatStateVariables::~FormatStateVariables() = default;

const VariableValue* FormatStateVariables::lookup(const std::string& name) const {
    for (const FormatStateVariables* s = this; s != nullptr; s = s->parent_.get()) {
        if (const VariableValue* v = s->EntryMap::lookup(name)) return v;
    }
    return nullptr;
}

FormatState::FormatState() : global_(new FormatStateVariables(0, nullptr)) {}

FormatState::~FormatState() = default;

const BaseIntrusivePtr<FormatStateVariables>& FormatState::getCurrentVariables() const {
    return stack_.empty() ? global_ : stack_.back();
}

bool FormatState::getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const {
    if (scope == kScopeGlobal) {
        out = global_;
        return true;
    }
    if (scope == kScopeLocal) {
        out = getCurrentVariables();
        return true;
    }
    return false;
}

bool FormatState::getParentVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& out) const {
    if (scope != kScopeLocal) return false;
    const BaseIntrusivePtr<FormatStateVariables>& parent = getCurrentVariables()->getParent();
    if (!parent) return false;
    out = parent;
    return true;
}

bool FormatState::getService(const std::string& name, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out) const {
    auto it = services_.find(name);
    if (it == services_.end()) return false;
    auto* service = dynamic_cast<DataSetServiceMIRTDataImpl*>(it->second.get());
    if (service == nullptr) return false;
    out = service;
    return true;
}

void FormatState::registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service) {
    services_[name] = std::move(service);
}

BaseIntrusivePtr<FormatStateVariables> FormatState::createContext(
    const BaseIntrusivePtr<FormatStateVariables>& parent) {
    return BaseIntrusivePtr<FormatStateVariables>(new FormatStateVariables(nextContextId_++, parent));
}

BaseIntrusivePtr<FormatStateVariables> FormatState::enterContext() {
    BaseIntrusivePtr<FormatStateVariables> context = createContext(getCurrentVariables());
    stack_.push_back(context);
    return context;
}

void FormatState::enterContext(const BaseIntrusivePtr<FormatStateVariables>& context) { stack_.push_back(context); }

void FormatState::leaveContext() {
    if (!stack_.empty()) stack_.pop_back();
}

}  // namespace print2
}  // namespace mirt
