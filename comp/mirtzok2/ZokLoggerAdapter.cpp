/*
 * Sends log lines to the shared logger, each under a fixed prefix and with the number that belongs
 * to its method. On construction the adapter asks the host's settings whether rule tracing is on
 * and keeps the answer in ruleTrace. The six log methods do not consult that flag; they all go
 * through melde.
 */
#include "comp/mirtzok2/ZokLoggerAdapter.h"

#include "comp/mirtzok2/Logger.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/StringUtils.h"

#include <locale>
#include <sstream>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

// The name of the trace setting, kept unreadable in the library.
const std::string& traceEinstellung() {
    // Decoded on the first call and kept, so later calls return a reference to the same string.
    static const std::string name = util::unscramble(
        std::string("\x4B\x2D\x0F\x2D\x0F\x2D\x1E\x3C\xF0\x3C\xD2\x69\xA5\x2D\xC3\x2D\xB4\x3C", 18));
    return name;
}

bool leseTraceEinstellung(iface::IHostHandle* handle) {
    static const iface::FactoryType<iface::kFactoryEinstellungen>::type factory =
        iface::getFactory<iface::kFactoryEinstellungen>();
    iface::IEinstellungen* einstellungen = factory != nullptr ? factory(handle) : nullptr;
    bool wert = false;
    // On only if the settings exist, the read returns 0 and the value is true; every other outcome
    // means off.
    return einstellungen != nullptr && einstellungen->getBoolSetting(traceEinstellung(), wert) == 0 && wert;
}

void melde(int level, const std::string& text) {
    std::ostringstream zeile;
    zeile.imbue(std::locale::classic());
    zeile << "ZOK  " << text;
    getLogger()->log(level, zeile.str());
}

}  // namespace

ZokLoggerAdapter::ZokLoggerAdapter(iface::IHostHandle* handle) : ruleTrace(leseTraceEinstellung(handle)) {}

ZokLoggerAdapter::~ZokLoggerAdapter() = default;

// Trace and debug share number 1, error and fatal share 4.
void ZokLoggerAdapter::trace(const std::string& text) { melde(1, text); }
void ZokLoggerAdapter::debug(const std::string& text) { melde(1, text); }
void ZokLoggerAdapter::info(const std::string& text) { melde(0, text); }
void ZokLoggerAdapter::warn(const std::string& text) { melde(3, text); }
void ZokLoggerAdapter::error(const std::string& text) { melde(4, text); }
void ZokLoggerAdapter::fatal(const std::string& text) { melde(4, text); }

}  // namespace mirt::zok2
