#include "validator/Gruppenlaeufe.h"

#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationResult.h"
#include "util/Cancellation.h"
#include "validator/Dispatch.h"

#include <string>

namespace mirt_q35_2022 {

using kalvorrules_48_0::MainValidatorController;

namespace {

using Familie = std::array<RegelListe, kAnzahlListen> DispatchTabellen::*;
constexpr Familie kFamilieFehler = &DispatchTabellen::fehler;
constexpr Familie kFamilieHinweis = &DispatchTabellen::hinweis;
constexpr Familie kFamilieAlle = &DispatchTabellen::alle;

template <Familie F, Liste L>
void dispatche(R_mirt_q35_2022* validator, MainValidatorController* kontext, const std::vector<int>* restriktion) {
    laufeListe((validator->getTabellen().*F)[L], validator, kontext, *restriktion);
}

template <Familie F>
void dispatcheErklaerung(R_mirt_q35_2022* validator, MainValidatorController* kontext) {
    const std::vector<int> restriktion{0};
    dispatche<F, kErklaerung>(validator, kontext, &restriktion);
}

constexpr const Gruppe& gruppe(Liste liste) { return kGruppen[liste - kUBAR]; }

}  // namespace

// The instance numbers are those the runtime data record for the group under
// any sub-area, which are exactly the numbers n for which the group's
// presence test pruefeGruppe(group, n, 0) holds; walking them gives the calls
// of probing 1 to the bound in turn, without the 99,999 probes. A request
// its caller has given up ends before the next instance.
void laufeGruppe(const Gruppe& gruppe, R_mirt_q35_2022* validator, MainValidatorController* kontext,
                 Dispatcher dispatcher) {
    const std::string name = gruppe.name;
    if (kontext->pruefeGruppe(name, 0, 0) == kalvorrules_48_0::ValidationResult::False) return;
    std::vector<int> restriktion{0};
    for (const int n : kontext->getRuntimeData()->getKontextnummern(name)) {
        if (n < 1) continue;
        if (n > gruppe.grenze) break;
        restriktion[0] = n;
        mirt::util::checkCancelled();
        dispatcher(validator, kontext, &restriktion);
    }
}

#define MIRT_Q35_DEFINIERE_ERKLAERUNG(familie)                                                             \
    void checkRegeln##familie##_Erklaerung(R_mirt_q35_2022* validator, MainValidatorController* kontext) { \
        dispatcheErklaerung<kFamilie##familie>(validator, kontext);                                        \
    }
#define MIRT_Q35_DEFINIERE_GRUPPE(familie, g)                                                       \
    void checkRegeln##familie##_##g(R_mirt_q35_2022* validator, MainValidatorController* kontext,   \
                                    const std::vector<int>* restriktion) {                          \
        dispatche<kFamilie##familie, k##g>(validator, kontext, restriktion);                        \
    }                                                                                               \
    void checkGruppe##familie##_##g(R_mirt_q35_2022* validator, MainValidatorController* kontext) { \
        laufeGruppe(gruppe(k##g), validator, kontext, &checkRegeln##familie##_##g);                 \
    }
MIRT_Q35_DISPATCHER(MIRT_Q35_DEFINIERE_ERKLAERUNG, MIRT_Q35_DEFINIERE_GRUPPE)
#undef MIRT_Q35_DEFINIERE_ERKLAERUNG
#undef MIRT_Q35_DEFINIERE_GRUPPE

}  // namespace mirt_q35_2022
