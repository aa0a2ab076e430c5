#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "mirtapi/Export.h"
#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/print2/Components.h"

namespace mirt {
namespace print2 {

// The processing-information property list handed to createPdf.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

// The host's print engine as the plug-in's print operation calls it.
class MIRTAPI_EXPORT IPrintEngine {
public:
    virtual ~IPrintEngine();
    // Renders the page description for one data block into the file that the
    // print data names (getAusgabedateiname). 0 when the PDF was made, else
    // the engine's error code. An exception thrown by a print class passes
    // through, after the engine has freed what it holds.
    virtual int createPdf(plugin2::iface::IVerarbeitungsAuftrag* auftrag, plugin2::iface::IPrintDaten* printDaten,
                          ObjectFactory* factory, const PropertyList& properties, const std::string& pageDescription,
                          bool severalBlocks, void* reserved, bool reservedFlag) = 0;
};

// An error of a print class that ends the print run.
class MIRTAPI_EXPORT PrintException : public std::exception {
public:
    PrintException(const std::string& message, const std::string& sourceFile, int sourceLine);
    ~PrintException() override;
    const char* what() const noexcept override;
    const std::string& getMessage() const { return message_; }
    // The message with the place it was raised: "message (file:line)".
    std::string getExceptionStack() const;
    void initMessage(const std::string& message, const std::string& sourceFile, int sourceLine);

private:
    std::string message_;
    std::string sourceFile_;
    int sourceLine_ = 0;
};

// Names of the engine's print variables.
MIRTAPI_EXPORT const std::string& getMIRTPRINT2_CONTEXT_PRINT_MODE();         // int: 1 preview, 2 live, 3 debug
MIRTAPI_EXPORT const std::string& getContext_KEY_LETZTER_SB();                // the last printed Sachbereich
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_WOBIMARKIERUNG();  // "feld.wobimarkierung"
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_VALUE();           // "feld.wert"
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_SBKEY();           // "feld.sbkey"
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_SB();              // "feld.sb"
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_KZ();              // "feld.kz"
MIRTAPI_EXPORT const std::string& getPrintOutput_VAR_FIELD_KZVALUE();         // "feld.kzwert"

// Splits text at every occurrence of separator into out (cleared first);
// each piece is trimmed of blanks, tabs and line ends, empty pieces dropped.
MIRTAPI_EXPORT void PrintUtil_splitStringX(const std::string& text, const std::string& separator,
                                           std::vector<std::string>& out);

}  // namespace print2
}  // namespace mirt
