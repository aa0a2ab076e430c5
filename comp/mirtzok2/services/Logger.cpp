/*
 * Gives the frame a logger that can be used without a null check, and a scope object that brackets
 * an operation with an entry and an exit line.
 */
#include "comp/mirtzok2/services/Logger.h"

#include <locale>
#include <sstream>
#include <string>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

class VerwerfenderLogger : public iface::IHostLogger {
public:
    void log(int, const std::string&) override {}
};

// For the name "f" and the entry prefix this gives "{{ Einstieg >>f<<".
std::string traceZeile(const char* richtung, const char* name) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << richtung << name << "<<";
    return text.str();
}

}  // namespace

iface::IHostLogger* getLogger() {
    static const iface::FactoryType<iface::kFactoryLogger>::type factory = iface::getFactory<iface::kFactoryLogger>();
    static VerwerfenderLogger verwerfend;
    iface::IHostLogger* logger = factory != nullptr ? factory() : nullptr;
    return logger != nullptr ? logger : &verwerfend;
}

// The logger is fetched once and kept, so both lines go to the same one, which must outlive the
// scope. If this first log call throws, the object never exists and no exit line follows.
TraceEinstieg::TraceEinstieg(std::uint32_t level, const char* name) : logger_(getLogger()), level_(level), name_(name) {
    logger_->log(static_cast<int>(level_), traceZeile("{{ Einstieg >>", name_));
}

TraceEinstieg::~TraceEinstieg() noexcept {
    try {
        logger_->log(static_cast<int>(level_), traceZeile("}} Ausstieg >>", name_));
    } catch (...) {
        // A failing logger must not end the process during unwinding.
    }
}

}  // namespace mirt::zok2
