/*
 * Gives the control information's destructor its one out-of-line definition.
 */
#include "comp/mirtzok2/adapters/ZokSteuerungsInformation.h"

namespace mirt::zok2 {

ZokSteuerungsInformation::~ZokSteuerungsInformation() = default;

}  // namespace mirt::zok2
