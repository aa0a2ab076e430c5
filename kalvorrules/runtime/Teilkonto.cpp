// The account of a partial run (RuntimeData::fuehreKonto): what the rules
// asked for and the given fields do not cover, per rule, and the given
// instances a finding may stand at.

#include "kalvorrules/runtime/RuntimeData.h"

#include "kalvorrules/runtime/IIdentifier.h"

#include <algorithm>

namespace kalvorrules_48_0 {

Unbeantwortet::Eintrag* RuntimeData::kontoEintrag() const {
    if (!Unbeantwortete || Unbeantwortete->regel == nullptr) {
        return nullptr;
    }
    if (Unbeantwortete->umleitung != nullptr) {
        return Unbeantwortete->umleitung;
    }
    if (Unbeantwortete->imTupel) {
        return &Unbeantwortete->tupel;
    }
    return &Unbeantwortete->nachRegel[*Unbeantwortete->regel];
}

void RuntimeData::vermisse(const std::string& name) const {
    if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
        eintrag->fehlend.insert(name);
    }
}

void RuntimeData::vermisseVollePruefung() const {
    if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
        eintrag->nurVollePruefung = true;
    }
}

bool RuntimeData::alleSchluesselGegeben(const std::string& schluesselfeld) const {
    const auto it = RelevanteNachName.find(schluesselfeld);
    return it != RelevanteNachName.end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const RtInternalIdentifier& gegeben) {
               return !gegeben.getIndizes().empty() && gegeben.getIndizes().front() == kBeliebig;
           });
}

void RuntimeData::vermisseSchluessel(const std::string& schluesselfeld) const {
    if (Unbeantwortete && !schluesselfeld.empty() && !alleSchluesselGegeben(schluesselfeld)) {
        vermisse(schluesselfeld);
    }
}

void RuntimeData::beginneTupel() const {
    if (Unbeantwortete) {
        Unbeantwortete->imTupel = true;
        Unbeantwortete->tupel = Unbeantwortet::Eintrag();
    }
}

void RuntimeData::endeTupel(bool zaehlt) const {
    if (!Unbeantwortete || !Unbeantwortete->imTupel) {
        return;
    }
    Unbeantwortete->imTupel = false;
    Unbeantwortet::Eintrag& tupel = Unbeantwortete->tupel;
    if (zaehlt && Unbeantwortete->regel != nullptr && (!tupel.fehlend.empty() || tupel.nurVollePruefung)) {
        Unbeantwortet::Eintrag& regel = Unbeantwortete->nachRegel[*Unbeantwortete->regel];
        regel.fehlend.insert(tupel.fehlend.begin(), tupel.fehlend.end());
        regel.nurVollePruefung = regel.nurVollePruefung || tupel.nurVollePruefung;
    }
    tupel = Unbeantwortet::Eintrag();
}

bool RuntimeData::istGegebeneInstanz(const IIdentifier& instanz) const {
    return std::any_of(TeilvalidierungsFelder.begin(), TeilvalidierungsFelder.end(),
                       [&instanz](const IIdentifier* gegeben) { return stehtFuer(*gegeben, instanz); });
}

}  // namespace kalvorrules_48_0
