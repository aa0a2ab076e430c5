// Comparisons by the operator codes of the generated rules: 0 a > b,
// 1 a != b, 2 a < b, 3 a == b, 4 a >= b, 5 a <= b.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace kalvorrules_48_0 {

// False when either date-time is not-a-date-time; codes 0 to 5 as above;
// any other code raises std::runtime_error "Fehlerhafte Codeerzeugung:
// Unbekannter Vergleichsoperator <" + code + ">" and a line break.
bool vergleicheDaten(int code, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b);

} // namespace kalvorrules_48_0
