#include "comp/mirtzok2/services/GuardedCall.h"

#include "comp/mirtzok2/services/Logger.h"

#include <string>

namespace mirt::zok2::detail {

void logGrenzfehler(const char* anfang, const char* operation, const char* grund) noexcept {
    try {
        std::string text = std::string(anfang) + operation;
        if (grund != nullptr) text.append(": ").append(grund);
        getLogger()->log(4, text);
    } catch (...) {
        // Out of memory or a failing logger: the failure answer still goes back.
    }
}

}  // namespace mirt::zok2::detail
