#pragma once

// Checks of a delivery as a whole, run before any data block is looked at:
// the number of blocks, distinct tickets, and that every PDF file of a
// requested print can be written.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"

#include <cstdint>
#include <string>

namespace mirt::zok2 {

class DataProcessingInfo;

// No more blocks than "allowMultipleData" admits (1 without it). Above a
// limit of 1 a non-zero surplus code is reported on the first surplus block.
class CheckMaxNumSammeldaten : public Schritt<IProcessingStep, CheckMaxNumSammeldaten> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckMaxNumSammeldaten";

    // The limit is read here: a property that is no unsigned number throws.
    CheckMaxNumSammeldaten(const DataProcessingInfo& info, std::uint32_t surplusCode);
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    std::uint64_t maxBlocks_;
    std::uint32_t surplusCode_;
};

// No ticket occurs twice (byte-wise; empty tickets count like others).
class CheckNutzdatenTickets : public Schritt<IProcessingStep, CheckNutzdatenTickets> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckNutzdatenTickets";
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

// With a print requested (and not a bare file name), the PDF file of every
// block can be created, or exists, may be written and is held by no one
// else. A missing file is created empty and stays.
class CheckPrintWriteAccess : public Schritt<IProcessingStep, CheckPrintWriteAccess> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckPrintWriteAccess";
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

// True when the existing file opens for reading and writing and no other
// descriptor holds a lock on it (flock, or a POSIX record lock of another
// process); the file is closed again at once.
bool istExklusivBeschreibbar(const std::string& pfad);

}  // namespace mirt::zok2
