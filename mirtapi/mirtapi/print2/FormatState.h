#pragma once

#include <map>
#include <string>
#include <vector>

#include "mirtapi/Export.h"
#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/Variables.h"

namespace mirt {
namespace print2 {

// The state of one print run: the global variable store, the stack of
// contexts the engine is in (form, block, repeated instance, field) and the
// named services.
class MIRTAPI_EXPORT FormatState : public BaseObject {
public:
    enum variable_scope_t : int {
        kScopeGlobal = 1,  // the whole print run
        kScopeLocal = 2,   // the current context (reads fall back outwards)
    };

    FormatState();
    ~FormatState() override;

    // Scope 1: the global store; scope 2: the current context's store (the
    // global one outside every context). False for any other scope. Virtual,
    // so that a state of another host (or a test) may lack a store.
    virtual bool getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const;
    // Scope 2: the store of the context that encloses the current one; false
    // outside every context and for any other scope.
    bool getParentVariables(int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
    // True when a service of that name exists and is a data-set service.
    bool getService(const std::string& name, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out) const;

    // Engine side.
    void registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service);
    void removeService(const std::string& name) { services_.erase(name); }
    // A new context inside the current one, made current.
    BaseIntrusivePtr<FormatStateVariables> enterContext();
    // Makes an existing store current until the matching leaveContext.
    void enterContext(const BaseIntrusivePtr<FormatStateVariables>& context);
    void leaveContext();
    // A new store inside the given one, not made current.
    BaseIntrusivePtr<FormatStateVariables> createContext(const BaseIntrusivePtr<FormatStateVariables>& parent);
    const BaseIntrusivePtr<FormatStateVariables>& getGlobalVariables() const { return global_; }
    const BaseIntrusivePtr<FormatStateVariables>& getCurrentVariables() const;
    std::size_t getContextDepth() const { return stack_.size(); }

private:
    unsigned nextContextId_ = 1;
    BaseIntrusivePtr<FormatStateVariables> global_;
    std::vector<BaseIntrusivePtr<FormatStateVariables>> stack_;
    std::map<std::string, BaseIntrusivePtr<BaseObject>> services_;
};

}  // namespace print2
}  // namespace mirt
