#include "comp/mirtzok2/print/TeleNummer.h"

#include "util/RandomGenerator.h"

namespace mirt::zok2 {

std::string& generateTeleNummer(std::string& out, const std::set<std::string>& ausgeschlossen) {
    util::RandomGenerator generator;
    out = generator.generateCode(3, ausgeschlossen);
    return out;
}

}  // namespace mirt::zok2
