/*
 * Runs a service operation while its steps can ask the host whether the request has been given up,
 * and turns the resulting exception into a result code.
 */
#include "comp/mirtzok2/services/Abbruchfrage.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/Cancellation.h"

#include <memory>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

int mitAbbruchfrage(iface::IHostHandle* handle, const std::function<int()>& body) {
    std::unique_ptr<iface::IAbbruch> frage;
    if (const auto fabrik = iface::getFactory<iface::kFactoryAbbruch>()) frage.reset(fabrik(handle));
    iface::IAbbruch* f = frage.get();
    // Declared after frage and so destroyed before it: the question calls through the raw pointer
    // f.
    const util::CancelQuestion gestellt(f != nullptr ? std::function<bool()>([f] { return f->isAbgebrochen(); })
                                                     : std::function<bool()>());
    try {
        // Only util::Cancelled is caught below; other exceptions of the body reach the caller.
        return body();
    } catch (const util::Cancelled&) {
        getLogger()->log(2, "Die Verarbeitung wurde abgebrochen, da der Aufrufer sie aufgegeben hat.");
        return kVerarbeitungAbgebrochen;
    }
}

}  // namespace mirt::zok2
