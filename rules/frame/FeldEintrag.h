#pragma once

// One field of the form as the rules address it: its name, the number of
// index levels of its path (data group first, the field itself last) and the
// level of the list rows it lies in (the deepest repeated container below the
// data group; -1 for none) and the path of its data group ("/SE"). The table of all fields is generated from the
// form's tables (rules/frame/Formfelder.h) and looked up at compile time.

#include <cstdint>

namespace mirt_q35_2022 {
namespace regelkit {

struct FeldEintrag {
    const char* name;
    std::uint8_t ebenen;
    std::int8_t zeilenEbene;
    const char* gruppe;
};

}  // namespace regelkit
}  // namespace mirt_q35_2022
