// A delivery printed to PDF through the stand-in print engine, as mirthost
// check FILE --no-validate --print PDF runs it: the plug-in's print template,
// its attendants and formatters over the fuzzed data, the engine's layout
// and the PDF library. Every run ends with an exit status of check; a PDF
// that was written is whole (it starts with "%PDF-" and ends with "%%EOF")
// and every text on its pages lies inside the page (PdfTexte.h).
#include "PdfTexte.h"
#include "PruefLauf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static mirt_fuzz::PruefLauf lauf;
    const std::string lieferung(reinterpret_cast<const char*>(data), size);
    mirthost::CheckOptions o;
    o.noValidate = true;
    // The print's modes from the input's size: preview, without document type.
    o.printOptions.push_back(std::string("vorschau=") + (size % 2 == 0 ? "1" : "0"));
    o.printOptions.push_back(std::string("ohneDokumenttyp=") + (size % 3 == 0 ? "1" : "0"));
    const mirt_fuzz::PruefErgebnis e = lauf.pruefe(lieferung, o, true);
    if (e.exitCode != 0 && e.exitCode != 1 && e.exitCode != 3) std::abort();
    if (e.pdf.empty()) return 0;
    std::string fehler;
    if (!mirt_fuzz::pruefePdfTexte(e.pdf, fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
