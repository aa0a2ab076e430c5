// Every predefined field type with the host's definition data, as a
// validator run hands it over (the framework's DefdatenSteuernummerImpl over
// the stand-in host's processing options): the tax number's formats and
// check-digit methods of every state and the unit-value file number run in
// full. A check answers 0 or a positive error id, nothing throws, and a
// valid stored value converts to its display form and back to itself.
#include "comp/mirtzok2/adapters/DefdatenSteuernummerImpl.h"
#include "kalvorrules/verifier/FeldtypVordefiniertRegistry.h"
#include "kalvorrules/verifier/IFeldtypVordefiniert.h"
#include "mirthost/Request.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

const mirthost::VerarbeitungsOptionen& optionen() {
    static const mirthost::VerarbeitungsOptionen o;
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalvorrules_48_0;
    if (size == 0) return 0;
    const auto& typen = FeldtypVordefiniertRegistry::fehlerKeys();
    // The first byte chooses the type, the rest is the value.
    auto it = typen.begin();
    std::advance(it, data[0] % typen.size());
    const std::string wert(reinterpret_cast<const char*>(data) + 1, size - 1);
    IFeldtypVordefiniert& typ = FeldtypVordefiniertRegistry::getInstance().getFeldtyp(it->first);
    // One object per run, as the framework makes it.
    const mirt::zok2::DefdatenSteuernummerImpl defdaten(&optionen());
    try {
        const int code = typ.pruefe(wert, &defdaten);
        if (code < 0) std::abort();
        const auto aus = typ.konvertiereAusOberflaeche(wert, &defdaten);
        if (!aus.second.empty() && aus.first != wert) std::abort();
        const auto in = typ.konvertiereInOberflaeche(wert, &defdaten);
        if (!in.second.empty() && in.first != wert) std::abort();
        if (code == 0) {
            if (!in.second.empty()) std::abort();
            const auto zurueck = typ.konvertiereAusOberflaeche(in.first, &defdaten);
            if (!zurueck.second.empty() || zurueck.first != wert) std::abort();
        }
    } catch (...) {
        std::abort();  // with definition data every operation answers
    }
    return 0;
}
