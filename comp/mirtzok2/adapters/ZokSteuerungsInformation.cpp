#include "comp/mirtzok2/ZokSteuerungsInformation.h"

namespace mirt::zok2 {

ZokSteuerungsInformation::~ZokSteuerungsInformation() = default;

}  // namespace mirt::zok2
