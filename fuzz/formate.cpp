// The form's field formats through the meta model, one field for each
// format record of the form (numbers, dates, date ranges, texts, yes and
// yes/no, predefined types, enumerations): a value is checked ("Validierung")
// and converted to and from its display form under one of the display
// settings. A check answers valid or raises std::runtime_error; a value the
// check accepts converts to its display form, that converts back, and the
// stored form it gives shows as the same display text.
#include "comp/mirtzok2/adapters/DefdatenSteuernummerImpl.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "mirthost/Request.h"
#include "validator/meta/Meta_mirt_q35_2022.h"
#include "validator/meta/Q35Tabellen.h"

#include <boost/any.hpp>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace kr = kalvorrules_48_0;

// One field per format record, in table order.
const std::vector<const kr::IMetaFeld*>& felder() {
    static const std::vector<const kr::IMetaFeld*> liste = [] {
        std::vector<const kr::IMetaFeld*> l;
        std::set<std::pair<std::uint32_t, const void*>> gesehen;
        const auto& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
        for (const kr::MetaFeldRecord* const* t = mirt_q35_2022::kQ35FeldTabellen; *t != nullptr; ++t)
            for (const kr::MetaFeldRecord* r = *t; r->pfadName != nullptr; ++r) {
                if (!gesehen.insert({r->typCode, r->format}).second) continue;
                const auto* feld =
                    boost::any_cast<const kr::IMetaFeld*>(meta.getWertParams("MetaFeld", {std::string(r->pfadName)}));
                const auto* metaFeld = dynamic_cast<const kr::MetaFeld*>(feld);
                if (metaFeld == nullptr) std::abort();
                if (metaFeld->getFormatDefinition() != nullptr) l.push_back(feld);
            }
        return l;
    }();
    return liste;
}

kr::DisplayInfoMap darstellung(unsigned art) {
    kr::DisplayInfoMap m;
    if (art & 1) m.add("DezimalTrenner", "", ".");
    if (art & 2) m.add("KonvertiereEnumerationen", "", "j");
    if (art & 4) m.add("KonvertiereSteuernummer", "", "j");
    return m;
}

const mirthost::VerarbeitungsOptionen& optionen() {
    static const mirthost::VerarbeitungsOptionen o;
    return o;
}

// Converts, or answers false for a refused value (std::runtime_error);
// anything else thrown is a fault.
bool konvertiere(const kr::IMetaFeld& feld, const std::string& wert, const kr::DisplayInfoMap& m, bool zurAnzeige,
                 const kr::IDefdatenSteuernummer* defdaten, std::string& aus) {
    try {
        aus = feld.konvertiereWert(wert, &m, zurAnzeige, defdaten);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)felder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Byte 0 the field, byte 1 the display settings and whether definition
    // data is given; the rest is the value.
    const kr::IMetaFeld& feld = *felder()[data[0] % felder().size()];
    const kr::DisplayInfoMap m = darstellung(data[1] & 7);
    const mirt::zok2::DefdatenSteuernummerImpl host(&optionen());
    const kr::IDefdatenSteuernummer* defdaten = (data[1] & 8) ? &host : nullptr;
    const std::string wert(reinterpret_cast<const char*>(data) + 2, size - 2);
    try {
        bool gueltig = false;
        try {
            const boost::any ergebnis = feld.getWertParams("Validierung", {wert, defdaten});
            gueltig = ergebnis.type() == typeid(bool) && boost::any_cast<bool>(ergebnis);
            if (!gueltig && ergebnis.type() != typeid(kr::ValidType)) std::abort();
        } catch (const std::runtime_error&) {
        }
        std::string anzeige, gespeichert, wieder;
        const bool zurAnzeige = konvertiere(feld, wert, m, true, defdaten, anzeige);
        (void)konvertiere(feld, wert, m, false, defdaten, gespeichert);
        if (gueltig) {
            if (!zurAnzeige) std::abort();
            if (!konvertiere(feld, anzeige, m, false, defdaten, gespeichert)) std::abort();
            if (!konvertiere(feld, gespeichert, m, true, defdaten, wieder) || wieder != anzeige) std::abort();
        }
    } catch (...) {
        std::abort();  // only a refused value raises, and only std::runtime_error
    }
    return 0;
}
