// Every predefined field type (tax number, IdNr, IBAN/BIC, VAT ids, e-mail,
// dates, ...): a check of any text answers 0 or a positive error id and
// never throws; the conversions answer a text and an error text, the input
// unchanged on failure, or raise what the tax number and the unit-value
// file number document without definition data.
#include "kalvorrules/verifier/FeldtypVordefiniertRegistry.h"
#include "kalvorrules/verifier/IFeldtypVordefiniert.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalvorrules_48_0;
    if (size == 0) return 0;
    const auto& typen = FeldtypVordefiniertRegistry::fehlerKeys();
    // The first byte chooses the type, the rest is the value.
    auto it = typen.begin();
    std::advance(it, data[0] % typen.size());
    const std::string wert(reinterpret_cast<const char*>(data) + 1, size - 1);
    IFeldtypVordefiniert& typ = FeldtypVordefiniertRegistry::getInstance().getFeldtyp(it->first);
    // The unit-value file number needs definition data for every operation.
    if (it->first == "EinheitswertAktenzeichen") {
        try {
            (void)typ.pruefe(wert, nullptr);
            std::abort();
        } catch (const std::invalid_argument&) {
        }
        return 0;
    }
    if (typ.pruefe(wert, nullptr) < 0) std::abort();
    const bool steuernummer = it->first == "Steuernummer";
    try {
        const auto aus = typ.konvertiereAusOberflaeche(wert, nullptr);
        if (!aus.second.empty() && aus.first != wert) std::abort();
        (void)typ.konvertiereInOberflaeche(wert, nullptr);
    } catch (const std::runtime_error&) {
        if (!steuernummer) std::abort();
    } catch (const std::out_of_range&) {
        if (!steuernummer) std::abort();
    }
    return 0;
}
