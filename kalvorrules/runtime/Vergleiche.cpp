#include "kalvorrules/runtime/Vergleiche.h"

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {

bool vergleicheDaten(int code, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b)
{
    if (a.is_not_a_date_time() || b.is_not_a_date_time()) {
        return false;
    }
    switch (code) {
    case 0:
        return a > b;
    case 1:
        return a != b;
    case 2:
        return a < b;
    case 3:
        return a == b;
    case 4:
        return a >= b;
    case 5:
        return a <= b;
    default:
        throw std::runtime_error("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code)
                                 + ">\n");
    }
}

} // namespace kalvorrules_48_0
