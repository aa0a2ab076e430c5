#pragma once

#include "kalvorrules/runtime/EngineInterfaces.h"

namespace mirt::ubar_q35 {

// The process-wide validator of the form, created on the first call; the
// registration, the data processing and the select lists share it.
kalvorrules_48_0::IKRValidator* getFormValidator();

}  // namespace mirt::ubar_q35
