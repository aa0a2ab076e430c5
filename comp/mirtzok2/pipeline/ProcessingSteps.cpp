#include "comp/mirtzok2/pipeline/ProcessingSteps.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirtapi/plugin2/Factories.h"

#include <cstddef>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

const char* const kNutzdatenNichtImErwartetenFormat =
    "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

int mergeResultCode(int bisher, int naechster) {
    switch (bisher) {
        case 0:
            return naechster;
        case kHinweiseGefunden:
            return naechster != 0 ? naechster : kHinweiseGefunden;
        case kFehlerGefunden:
            return naechster == 0 || naechster == kHinweiseGefunden ? kFehlerGefunden : naechster;
        default:
            return bisher;
    }
}

bool isContinueCode(int code) { return code == 0 || code == kFehlerGefunden || code == kHinweiseGefunden; }

namespace {

// Begin and end lines of a named composite. The end line is written when the
// run returns, not when an exception leaves it.
template <class Lauf>
int benannterLauf(const std::string& name, bool protokollieren, Lauf&& lauf) {
    if (protokollieren) getLogger()->log(1, "Beginne Verarbeitung von " + name);
    const int code = lauf();
    if (protokollieren) getLogger()->log(1, "Beende Verarbeitung von " + name);
    return code;
}

}  // namespace

int ProcessingSteps::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                             iface::IErgebnisListe* ergebnisse) {
    return benannterLauf(name_, true, [&] { return runSchritte(auftrag, kontext, ergebnisse); });
}

int ErklProcessingSteps::process(iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                                 ProcessingContext* kontext, iface::IErgebnisListe* ergebnisse) {
    return benannterLauf(name_, true, [&] { return runSchritte(information, daten, kontext, ergebnisse); });
}

int NutzdatenProcessingSteps::process(iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                                      ProcessingContext* kontext, iface::IErgebnisListe* ergebnisse) {
    return benannterLauf(name_, !name_.empty(), [&] { return runSchritte(information, daten, kontext, ergebnisse); });
}

int ErklProcessingStepAdapter::process(iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                                       ProcessingContext* kontext, iface::IErgebnisListe* ergebnisse) {
    auto* erklaerung = dynamic_cast<ZOKErklDaten*>(daten);
    if (erklaerung == nullptr) {
        getLogger()->log(4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
        return kUnerwartetesDatenformat;
    }
    return schritt_->process(information, erklaerung, kontext, ergebnisse);
}

unsigned ErklProcessingStepAdapter::isA(const std::string& klassenname) const {
    return schritt_->isA(klassenname) + (klassenname == kKlassenname ? 1u : 0u);
}

int LoopNutzdaten::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                           iface::IErgebnisListe* ergebnisse) {
    auto* liste = dynamic_cast<ZOKNutzdatenListe*>(auftrag->getNutzdaten());
    if (liste == nullptr) {
        getLogger()->log(4, kNutzdatenNichtImErwartetenFormat);
        return kUnerwartetesDatenformat;
    }
    iface::IVerarbeitungsInformation* information = auftrag->getProcessingObject();
    const std::size_t anzahl = liste->getAnzahl();

    std::unique_ptr<iface::IFortschritt> fortschritt;
    if (auto fabrik = iface::getFactory<iface::kFactoryFortschritt>()) fortschritt.reset(fabrik(kontext->hostHandle));
    auto melde = [&fortschritt, anzahl](std::size_t stand) {
        if (fortschritt) fortschritt->setFortschritt(30, stand, anzahl);
    };

    int code = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        melde(i);
        code = mergeResultCode(code, schritt_->process(information, liste->getNutzdatenblock(i), kontext, ergebnisse));
        if (!isContinueCode(code)) break;
    }
    melde(anzahl);
    return code;
}

unsigned LoopNutzdaten::isA(const std::string& klassenname) const {
    return schritt_->isA(klassenname) + (klassenname == kKlassenname ? 1u : 0u);
}

}  // namespace mirt::zok2
