#pragma once

// The form's containers and fields by path, through the meta model's
// parameterised read, with one parameter vector that every lookup reuses:
// a lookup copies the path into the text it holds already, so lookups of
// many values allocate nothing for their parameter. One object serves one
// thread.

#include "kalvorrules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace mirt::zok2 {

class MetaPfadAbfrage {
public:
    // The meta model must outlive the object.
    explicit MetaPfadAbfrage(const kalvorrules_48_0::IMetaDatenartVZApp& meta)
        : meta(&meta), parameter{std::string()} {}

    // "MetaContainer": null when the path names no container; the model's
    // exceptions pass, boost::bad_any_cast for an answer of another type.
    const kalvorrules_48_0::IMetaContainer* container(const std::string& pfad) const;
    // "MetaFeld": null when the path names no field; failures as container.
    const kalvorrules_48_0::IMetaFeld* feld(const std::string& pfad) const;

private:
    const std::vector<boost::any>& mit(const std::string& pfad) const;

    const kalvorrules_48_0::IMetaDatenartVZApp* meta;
    mutable std::vector<boost::any> parameter;
};

}  // namespace mirt::zok2
