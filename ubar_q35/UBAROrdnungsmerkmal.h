#pragma once

// The form's order feature: recipient, a four-letter code of the kind of
// business, the last two digits of the period and the telephone code.

#include "comp/mirtzok2/pipeline/Ordnungsbegriff.h"

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::ubar_q35 {

class UBAROrdnungsmerkmal : public mirt::zok2::IErklOrdnungsbegriff {
public:
    explicit UBAROrdnungsmerkmal(const kalvorrules_48_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
    // Every missing part is logged; "" when one is missing.
    std::string getOrdnungsbegriff(mirt::plugin2::iface::IVerarbeitungsInformation* information,
                                   mirt::zok2::ZOKErklDaten& daten) override;

private:
    const kalvorrules_48_0::IMetaDatenartVZApp* meta_;
};

}  // namespace mirt::ubar_q35
