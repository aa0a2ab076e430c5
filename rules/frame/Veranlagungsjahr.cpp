// The form's assessment year as the rules read it. The rule set's type
// information is defined in the validator, which links after the rules (the
// dependency points one way), so this source, the only one that reaches into
// the rule set, is built without the sanitizer's dynamic type check
// (rules/CMakeLists.txt).

#include "rules/frame/Rahmen.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace mirt_q35_2022 {
namespace regelkit {

ZOKRationalNumber vz(const R_mirt_q35_2022* validator) {
    return ZOKRationalNumber(validator->getMeta()->getMetaDataValidierung().getVZ());
}

}  // namespace regelkit
}  // namespace mirt_q35_2022
