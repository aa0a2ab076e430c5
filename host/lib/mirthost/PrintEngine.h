#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mirtapi/print2/PrintEngine.h"

namespace mirthost {

// The modes the host runs the print in.
struct PrintEngineSettings {
    int druckmodus = 2;               // 1 preview, 2 live, 3 debug
    std::string betriebsmodus = "2";  // 1 server, 2 client; empty: not set
    // The host's check of each PDF file before it is written; false with the
    // reason refuses the file. Unset: every file is written.
    std::function<bool(const std::string& pdf, std::string& reason)> zielPruefung;
};

// The stand-in print engine: reads the print template, drives the print
// classes that the plug-in registered and renders one PDF per call.
class PrintEngine : public mirt::print2::IPrintEngine {
public:
    static constexpr int kCodeVorlage = 620000001;  // not XML, a DOCTYPE, or no mirtprint root
    static constexpr int kCodeKlasse = 620000002;   // a print class unknown or of the wrong kind
    static constexpr int kCodeAusgabe = 620000003;  // the PDF file cannot be written
    static constexpr int kCodePdf = 620000004;      // the PDF library failed
    // Another program holds the PDF file locked: the plug-in frame's code for
    // a PDF file that cannot be written.
    static constexpr int kCodeGesperrt = 610501004;

    explicit PrintEngine(PrintEngineSettings settings = {}) : settings_(std::move(settings)) {}

    int createPdf(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, mirt::plugin2::iface::IPrintDaten* printDaten,
                  mirt::print2::ObjectFactory* factory, const mirt::print2::PropertyList& properties,
                  const std::string& pageDescription, bool severalBlocks, void* reserved, bool reservedFlag) override;

    // The PDF files written so far, in order.
    const std::vector<std::string>& writtenFiles() const { return files_; }
    int calls() const { return calls_; }

private:
    PrintEngineSettings settings_;
    std::vector<std::string> files_;
    int calls_ = 0;
};

}  // namespace mirthost
