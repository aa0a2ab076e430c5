/*
 * Keeps named texts in a map behind the plug-in boundary, where the first text stored under a name
 * stays.
 */
#include "comp/mirtzok2/services/ProcessingInfoService.h"

#include "comp/mirtzok2/services/GuardedCall.h"

namespace mirt::zok2 {

// False stands for a missing name and for a caught exception alike; only the log tells them apart.
bool ProcessingInfoService::getProperty(const std::string& name, std::string& value) {
    return guardedCall("mirt::zok2::ProcessingInfoService::getProperty", false, [&] {
        auto it = properties_.find(name);
        if (it == properties_.end()) return false;
        value = it->second;
        return true;
    });
}

void ProcessingInfoService::setProperty(const std::string& name, const std::string& value) {
    guardedCall("mirt::zok2::ProcessingInfoService::setProperty", [&] { properties_.emplace(name, value); });
}

}  // namespace mirt::zok2
