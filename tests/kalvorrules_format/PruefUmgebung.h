// A check context over a one-field data source, a collecting result sink and
// display settings, for the format tests.
#pragma once

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/DisplayInfoMap.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace kalvorrules_48_0 {
namespace test {

// The field text of `id` in the messages: "/[]/E6000017[1]".
inline constexpr char kFeldText[] = "/[]/E6000017[1]";

class PruefUmgebung {
public:
    explicit PruefUmgebung(std::initializer_list<std::pair<std::string, std::string>> einstellungen = {},
                           char formularTrenner = ',') {
        for (const auto& [key, wert] : einstellungen) {
            darstellung.add(key, "", wert);
        }
        info = std::make_unique<DarstellungsInformation>(formularTrenner, darstellung, 2022);
    }

    // Runs the check; the findings are in `ergebnis`.
    int pruefe(const IFormatDefinition& format, const std::string& wert, bool unterdrueckt = false,
               const IDefdatenSteuernummer* defdaten = nullptr) {
        FeldPruefKontext kontext(wert, &id, &ergebnis, unterdrueckt, info.get(), defdaten, nullptr, &daten);
        return format.pruefeFormal(kontext, nullptr);
    }

    // Key and text of the only finding, or empty texts when there is none;
    // more than one finding fails the test through `anzahl`.
    std::pair<std::string, std::string> befund() const {
        const auto& e = ergebnis.getEintraege();
        if (e.empty()) {
            return {};
        }
        return {e.back().regelId, e.back().text};
    }
    std::size_t anzahl() const { return ergebnis.getEintraege().size(); }

    RtExternalIdentifier id{"E6000017", {1}, -2};
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    DisplayInfoMap darstellung;
    std::unique_ptr<DarstellungsInformation> info;
};

}  // namespace test
}  // namespace kalvorrules_48_0
