#pragma once

// The print run of a request: the page description handed to the host's
// print engine, the PDF loop over the request's data blocks, and the output
// file names of the PDFs.

#include <cstddef>
#include <string>

#include "comp/mirtzok2/services/ResultCodes.h"
#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/print2/PrintEngine.h"

namespace kalvorrules_48_0 {
class IKRValidator;
}

namespace mirt::zok2 {

class PrintUtils {
public:
    // The page description: the external template of the settings
    // (druckvorlageEinstellung, Einstellungen.h) when there is one, otherwise the built-in template unpacked from its
    // zlib stream
    // (`gepackt` bytes, `entpackt` bytes unpacked). False when the built-in
    // template does not unpack into exactly `entpackt` bytes; `out` is then
    // empty.
    static bool getPageDescription(mirt::plugin2::iface::IHostHandle* handle, const unsigned char* vorlage,
                                   std::size_t gepackt, std::size_t entpackt, std::string& out);

    // Prints every data block of the request through the engine, one PDF
    // each, in order; stops at the first block that fails. 0, kDruckFehler
    // or the engine's code. An exception of the engine or of a print class
    // ends the run with kDruckFehler; other exceptions (of the print data's
    // numbering, say) leave it. A block without a safe output file name ends
    // the run with kDruckFehler.
    static int createPdfs(mirt::plugin2::iface::IHostHandle* handle,
                          mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, mirt::print2::IPrintEngine* engine,
                          mirt::print2::ObjectFactory* factory, mirt::plugin2::iface::IVerarbeitungsOptionen* optionen,
                          const mirt::print2::PropertyList& properties, const std::string& pageDescription,
                          const kalvorrules_48_0::IKRValidator* validator);

    // The two lines of a print run ended by an exception: its text at level
    // 4, then the failed run's closing line at level 2.
    static void logAusnahme(const std::string& grund);

    // The PDF file of a data block. `name` (the block's ticket) is made safe
    // for a file name first: every byte other than an ASCII letter, a digit,
    // '.', '_' and '-' becomes '_', and so does a leading '.'.
    // - nameOnly: that name, or "Uebertragungsprotokoll" when it is empty;
    // - otherwise, with severalBlocks, the output path with every "%t"
    //   replaced by the name, or, without "%t", with "_" + name inserted
    //   before the extension; with one block the output path unchanged.
    // The empty text when the result would not lie in the directory the
    // output path names.
    static std::string getOutputFilename(const std::string& ausgabePfad, const std::string& name, bool nameOnly,
                                         bool severalBlocks);

    // A text for a file name in the encoding of the file functions: UTF-8,
    // so the text itself.
    static std::string convertToFileCodepage(const std::string& text);

    // No byte is 0x80 or above (true for the empty text).
    static bool isAscii(const std::string& text);
};

}  // namespace mirt::zok2
