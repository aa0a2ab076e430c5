#pragma once

// The form's processing pipeline: delivery checks, then per data block the
// block and header checks, the rules and the enrichments, then the recipient
// of the transmission.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <string>

namespace mirt::zok2 {
class DataProcessingInfo;
}

namespace mirt::ubar_q35 {

class UBARProcessingSteps : public mirt::zok2::IProcessingStep {
public:
    // The root is named name + "-Verarbeitung"; the meta model is asked for
    // once. Throws when the meta model's "VZ" is no number.
    UBARProcessingSteps(const kalvorrules_48_0::IKRValidator* validator, const std::string& name,
                        const mirt::zok2::DataProcessingInfo& info);

    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, mirt::zok2::ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override {
        return wurzel_.process(auftrag, kontext, ergebnisse);
    }
    unsigned isA(const std::string& klassenname) const override { return wurzel_.isA(klassenname); }

    const mirt::zok2::ProcessingSteps& getWurzel() const { return wurzel_; }

private:
    mirt::zok2::ProcessingSteps wurzel_;
};

}  // namespace mirt::ubar_q35
