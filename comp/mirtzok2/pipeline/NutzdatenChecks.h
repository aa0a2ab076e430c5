#pragma once

// Checks of one data block before the rules run: header additions that use
// the plug-in's reserved prefix, fields only the software may insert, and
// the presence of a field against the kind of transmission.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

// No "Zusatz/Info" text of the header begins with "#!" (610301006).
class CheckNdhZusatzInfo : public Schritt<INutzdatenProcessingStep, CheckNdhZusatzInfo> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckNdhZusatzInfo";
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

// No value of the block belongs to a field the meta model marks as inserted
// by the software ("J" or "P"); every such field is logged (610301106).
class CheckEingefuegtKennzeichen : public Schritt<INutzdatenProcessingStep, CheckEingefuegtKennzeichen> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckEingefuegtKennzeichen";
    explicit CheckEingefuegtKennzeichen(const kalvorrules_48_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    const kalvorrules_48_0::IMetaDatenartVZApp* meta_;
};

// An authenticated delivery must carry the field, an unauthenticated one
// must not (10442 / 10441 on the block, 610001002).
class CheckAuthentification : public Schritt<INutzdatenProcessingStep, CheckAuthentification> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::CheckAuthentification";
    explicit CheckAuthentification(const ZOKIdentifier& feld) : feld_(feld) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    ZOKIdentifier feld_;
};

}  // namespace mirt::zok2
