/*
 * Passes log lines to the shared logger under a fixed prefix and reads the rule trace setting
 * once, on construction. All six log methods build their line in the same member string, so calls
 * on one adapter must not overlap.
 */
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"

#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/services/Logger.h"

#include <cstddef>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

bool leseTraceEinstellung(iface::IHostHandle* handle) {
    iface::IEinstellungen* einstellungen = getEinstellungen(handle);
    bool wert = false;
    // A missing settings object, a result other than 0 or a false value all mean off.
    return einstellungen != nullptr && einstellungen->getBoolSetting(traceEinstellung(), wert) == 0 && wert;
}

constexpr char kPraefix[] = "ZOK  ";
// sizeof counts the closing zero: 6 - 1 = 5 characters.
constexpr std::size_t kPraefixLaenge = sizeof kPraefix - 1;

// "ZOK  " + text into `zeile`, whose room is kept from line to line and
// which starts with "ZOK  " all the time.
void melde(std::string& zeile, int level, const std::string& text) {
    // Cuts off the previous message. The string must already begin with the prefix, because resize
    // does not write it.
    zeile.resize(kPraefixLaenge);
    zeile += text;
    getLogger()->log(level, zeile);
}

}  // namespace

// Puts the prefix in place that melde relies on.
ZokLoggerAdapter::ZokLoggerAdapter(iface::IHostHandle* handle)
    : ruleTrace(leseTraceEinstellung(handle)), zeile_(kPraefix) {}

ZokLoggerAdapter::~ZokLoggerAdapter() = default;

void ZokLoggerAdapter::trace(const std::string& text) { melde(zeile_, 1, text); }
void ZokLoggerAdapter::debug(const std::string& text) { melde(zeile_, 1, text); }
void ZokLoggerAdapter::info(const std::string& text) { melde(zeile_, 0, text); }
void ZokLoggerAdapter::warn(const std::string& text) { melde(zeile_, 3, text); }
void ZokLoggerAdapter::error(const std::string& text) { melde(zeile_, 4, text); }
void ZokLoggerAdapter::fatal(const std::string& text) { melde(zeile_, 4, text); }

}  // namespace mirt::zok2
