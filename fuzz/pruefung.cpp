// The host's check road as one library call, as mirthost check FILE --output
// runs it: the validation against the schemas the plug-in serves, the
// plug-in's reading, check and write-back, and the splicing of the
// written-back blocks into the envelope (at the places a parse of the input
// gives, whatever markup the envelope holds). Every run ends with an exit
// status of check; a delivery the host accepts and writes back (status 0 or
// 1) is written back as well-formed XML of the input's XML version that holds
// every leaf value of its payloads in their order, each in the namespaces it
// had (the fields the software inserts aside).
#include "Blattwerte.h"
#include "PruefLauf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A field the host or the plug-in inserts into a written-back payload.
bool eingefuegt(const std::string& pfad) {
    for (const char* feld : {"}TeleNummer", "}Ordnungsbegriff"}) {
        const std::string f(feld);
        if (pfad.size() >= f.size() && pfad.compare(pfad.size() - f.size(), f.size(), f) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static mirt_fuzz::PruefLauf lauf;
    const std::string lieferung(reinterpret_cast<const char*>(data), size);
    mirthost::CheckOptions o;
    o.hints = size % 2 == 0;
    o.json = size % 3 == 0;
    o.testCase = size % 5 == 0;
    const mirt_fuzz::PruefErgebnis e = lauf.pruefe(lieferung, o, false);
    if (e.exitCode != 0 && e.exitCode != 1 && e.exitCode != 3) std::abort();
    if (e.exitCode == 3) return 0;
    // Accepted: the schemas passed, so the input is well-formed.
    if (!e.hatZurueck) std::abort();
    const mirt_fuzz::Blattwerte ein = mirt_fuzz::blattwerte(lieferung);
    const mirt_fuzz::Blattwerte aus = mirt_fuzz::blattwerte(e.zurueck);
    if (!ein.wohlgeformt || !aus.wohlgeformt || ein.version != aus.version) {
        std::fprintf(stderr, "the written-back delivery is no well-formed XML %s\n", ein.version.c_str());
        std::abort();
    }
    std::size_t i = 0;
    for (const auto& [pfad, wert] : aus.werte) {
        if (i < ein.werte.size() && ein.werte[i].first == pfad && ein.werte[i].second == wert) {
            ++i;
        } else if (!eingefuegt(pfad)) {
            std::fprintf(stderr, "written back %s '%s' where the input holds %s '%s'\n", pfad.c_str(), wert.c_str(),
                         i < ein.werte.size() ? ein.werte[i].first.c_str() : "nothing",
                         i < ein.werte.size() ? ein.werte[i].second.c_str() : "");
            std::abort();
        }
    }
    if (i != ein.werte.size()) {
        std::fprintf(stderr, "leaf value missing in the written-back delivery: %s '%s'\n", ein.werte[i].first.c_str(),
                     ein.werte[i].second.c_str());
        std::abort();
    }
    return 0;
}
