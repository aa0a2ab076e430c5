#pragma once

// The form's data-processing service: reads a request's declaration XML
// into data blocks, runs the form's pipeline over them, writes them back and
// prints them. Every operation runs inside the boundary guard.

#include "comp/mirtzok2/services/KalvorDataProcessingService.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <cstdint>
#include <utility>

namespace mirt::zok2 {
struct Teilpruefung;
}

namespace mirt::ubar_q35 {

class UBARDataProcessingService : public mirt::zok2::KalvorDataProcessingService {
public:
    // The validator and the template bytes are not owned; the handle is.
    UBARDataProcessingService(const kalvorrules_48_0::IKRValidator* validator, const unsigned char* druckvorlage,
                              std::uint64_t druckvorlageGroesse, std::uint64_t druckvorlageEntpackt,
                              mirt::zok2::PluginProperties properties, mirt::plugin2::iface::IHostHandle* handle)
        : KalvorDataProcessingService(std::move(properties), handle),
          validator_(validator),
          druckvorlage_(druckvorlage),
          druckvorlageGroesse_(druckvorlageGroesse),
          druckvorlageEntpackt_(druckvorlageEntpackt) {}

    // The data blocks of the request's XML, as declarations; block 0 gets the
    // five attributes of the return transmission and the copyright.
    int readDaten(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag) override;
    // The same as readDaten.
    int readDaten2(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag) override;
    // The blocks back into the request's XML; the request gets the text only
    // when everything was written.
    int writeDaten(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag) override;
    // A new pipeline named by the request's transfer header, run once.
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag,
                mirt::plugin2::iface::IVerarbeitungsOptionen* optionen,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    int print(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag,
              mirt::plugin2::iface::IVerarbeitungsOptionen* optionen, mirt::print2::IPrintEngine* engine) override;

    // From now on process runs the partial run over the given fields in place
    // of the full run (mirt_teilpruefung; null: the full run again). Not owned.
    void setTeilpruefung(mirt::zok2::Teilpruefung* teil) { teilpruefung_ = teil; }

private:
    int leseDaten(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag);

    const kalvorrules_48_0::IKRValidator* validator_;
    const unsigned char* druckvorlage_;
    std::uint64_t druckvorlageGroesse_;
    std::uint64_t druckvorlageEntpackt_;
    mirt::zok2::Teilpruefung* teilpruefung_ = nullptr;
};

}  // namespace mirt::ubar_q35
