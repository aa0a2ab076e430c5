/*
 * Reaches the host's settings object through a factory and supplies the setting names, each
 * restored from its scrambled bytes on the first call and then kept for the life of the process.
 */
#include "comp/mirtzok2/services/Einstellungen.h"

#include "util/StringUtils.h"

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

iface::IEinstellungen* getEinstellungen(iface::IHostHandle* handle) {
    // A null result is kept as well: a factory the host offers only after the first call is not
    // noticed.
    static const iface::FactoryType<iface::kFactoryEinstellungen>::type factory =
        iface::getFactory<iface::kFactoryEinstellungen>();
    return factory != nullptr ? factory(handle) : nullptr;
}

const std::string& traceEinstellung() {
    static const std::string name =
        util::unscramble(std::string("\x4B\x2D\x0F\x2D\x0F\x2D\x1E\x3C\xF0\x3C\xD2\x69\xA5\x2D\xC3\x2D\xB4\x3C", 18));
    return name;
}

const std::string& testDatumEinstellung() {
    static const std::string name = util::unscramble(
        std::string("\xD2\x2D\xD2\x3C\xE1\x3C\x96\x2D\x69\x2D\xC3\x69\xC3\x3C\x96\x3C\xD2\x2D\x4B\x3C", 20));
    return name;
}

const std::string& druckvorlageEinstellung() {
    // The two adjacent literals form one text, and 42 counts the bytes of both, 21 each; the count
    // must match whenever the bytes change.
    static const std::string name = util::unscramble(
        std::string("\x2D\x1E\x0F\x1E\x69\x1E\x1E\x1E\xD2\x0F\x2D\x1E\x1E\x2D\x69\x3C\xC3\x1E\x2D\x0F\x5A"
                    "\x2D\x3C\x3C\x0F\x2D\x87\x69\x4B\x69\xC3\x2D\x0F\x2D\xF0\x2D\x69\x3C\x5A\x3C\x2D\x2D",
                    42));
    return name;
}

}  // namespace mirt::zok2
