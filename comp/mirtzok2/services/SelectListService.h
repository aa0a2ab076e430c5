#pragma once

// Type 1: the suggested values of open enumerations ("NichtAbgeschlossene-
// Enumeration"), for one field or for every field of the form, as an XML
// answer built from the form's meta model.

#include "comp/mirtzok2/services/BasePluginService.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "mirtapi/plugin2/Services.h"

#include <string>

namespace mirt::zok2 {

class SelectListService : public BasePluginService<mirt::plugin2::iface::ISelectListService> {
public:
    // Takes the meta model from the validator's getMeta once (a null one is a
    // std::runtime_error); owns the handle from the start.
    SelectListService(const kalvorrules_48_0::IKRValidator* validator, mirt::plugin2::iface::IHostHandle* handle);

    // An empty id asks for every field of the form, named by "PfadName" when
    // the form's "A12DV" is true, else by "Name". Appends the answer to the
    // output and returns 0; 610001008 when there is nothing to answer (the
    // output stays as passed); 610001032 when a field has no name (the
    // lists found before it are written), when the output is null or when an
    // exception leaves the meta model.
    int getSelectList(const std::string& feldkennung, std::string* ausgabe) override;

private:
    const kalvorrules_48_0::IMetaDatenartVZApp* meta_;
};

}  // namespace mirt::zok2
