/*
 * Prints a request by unpacking the page description, filling a fresh object factory with the
 * print classes and handing both to the PDF creation. Exceptions from these steps are turned into
 * a result code and a log entry, since drucke is noexcept and an escaping exception would end the
 * process.
 */
#include "ubar_q35/UBARDruck.h"

#include <exception>
#include <new>
#include <string>

#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"
#include "comp/mirtzok2/print/BlockVariableAttendant.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "comp/mirtzok2/print/PropertyPublisherAttendant.h"
#include "comp/mirtzok2/print/expressions/Bedingungen.h"
#include "ubar_q35/UBAR_Q35_Vorbereitung.h"

namespace mirt::ubar_q35 {

namespace iface = mirt::plugin2::iface;

void registriereDruckklassen(mirt::print2::ObjectFactory& factory) {
#define MIRT_DRUCKKLASSE(name, klasse) factory.registerClass(name, new mirt::print2::ObjectAllocator<klasse>);
#include "ubar_q35/Druckklassen.def"
#undef MIRT_DRUCKKLASSE
}

int drucke(iface::IHostHandle* handle, iface::IVerarbeitungsAuftrag* auftrag, iface::IVerarbeitungsOptionen* optionen,
           mirt::print2::IPrintEngine* engine, const mirt::print2::PropertyList& properties,
           const kalvorrules_48_0::IKRValidator* validator, const unsigned char* vorlage, std::size_t gepackt,
           std::size_t entpackt) noexcept {
    std::string grund;
    // Handlers that leave this value alone report a print failure; only running out of memory
    // replaces it.
    int code = mirt::zok2::kDruckFehler;
    try {
        std::string seite;
        if (!mirt::zok2::PrintUtils::getPageDescription(handle, vorlage, gepackt, entpackt, seite))
            return mirt::zok2::kDruckFehler;
        // The factory is local to one print call and has to stay alive until createPdfs returns,
        // as the page description is printed with its classes.
        mirt::print2::ObjectFactory factory;
        registriereDruckklassen(factory);
        return mirt::zok2::PrintUtils::createPdfs(handle, auftrag, engine, &factory, optionen, properties, seite,
                                                  validator);
    } catch (const std::bad_alloc& e) {
        // Out of memory is an internal failure, not one of the print.
        grund = e.what();
        code = mirt::zok2::kInternerFehler;
    } catch (const std::exception& e) {
        grund = e.what();
    } catch (...) {
        grund = "unbekannte Ausnahme";
    }
    // Logging may itself throw, for instance when memory is short. That exception is dropped so
    // that the code found above still reaches the caller.
    try {
        mirt::zok2::PrintUtils::logAusnahme(grund);
    } catch (...) {
    }
    return code;
}

}  // namespace mirt::ubar_q35
