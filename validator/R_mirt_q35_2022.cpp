/*
 * The rule set as the engine calls it: participant checks, all rules of one kind, or the rules of
 * requested fields. A full run goes through the dispatchers and group runs, which read their lists
 * back from this object's tables. A partial run instead creates a checker for the rule kind and
 * feeds it field numbers and index vectors. Rule kinds are 0 error, 1 hint, 2 information and 3
 * all; any other value throws.
 */
#include "validator/api/R_mirt_q35_2022.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "util/Cancellation.h"
#include "validator/Dispatch.h"
#include "validator/Gruppenlaeufe.h"
#include "validator/TVCheckAlle.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <memory>

namespace mirt_q35_2022 {

using kalvorrules_48_0::MainValidatorController;
using kalvorrules_48_0::RuntimeController;
using kalvorrules_48_0::ValidierungsModus;

namespace {

// The engine runs the rule set with its rule controller.
MainValidatorController* regelKontext(RuntimeController* controller) {
    // Unchecked: a controller of another type would be undefined behaviour, so callers must pass a
    // MainValidatorController.
    return static_cast<MainValidatorController*>(controller);
}

// The partial-run checker of the rule kind, given the rule set.
std::unique_ptr<kalvorrules_48_0::ITeilValidierungChecker> erzeugeChecker(std::uint32_t regelart,
                                                                          R_mirt_q35_2022* validator,
                                                                          const TeilTabellen* tabellen) {
    // Both setters run while the concrete checker type is still known; afterwards it is handled
    // only through the interface.
    auto mit = [validator, tabellen](auto checker) {
        checker->setValidator(validator);
        checker->setTabellen(tabellen);
        return std::unique_ptr<kalvorrules_48_0::ITeilValidierungChecker>(std::move(checker));
    };
    switch (regelart) {
        case 0:
            return mit(std::make_unique<TVCheckFehler_mirt_q35_2022>());
        case 1:
            return mit(std::make_unique<TVCheckHinweis_mirt_q35_2022>());
        // The check of this checker is empty, so a partial run of kind 2 comes down to the
        // participant checks alone.
        case 2:
            return mit(std::make_unique<TVCheckInfo_mirt_q35_2022>());
        case 3:
            return mit(std::make_unique<TVCheckAlle_mirt_q35_2022>());
        default:
            regelartNichtUnterstuetzt(regelart);
    }
}

}  // namespace

// A null dispatch table is replaced at once by the generated one. A null partial table is stored
// as it is and resolved later by the checkers.
R_mirt_q35_2022::R_mirt_q35_2022(Meta_mirt_q35_2022* meta, const DispatchTabellen* tabellen,
                                 const TeilTabellen* teilTabellen)
    : meta_(meta), tabellen_(tabellen != nullptr ? tabellen : &generierteTabellen()), teilTabellen_(teilTabellen) {}

void R_mirt_q35_2022::checkBeteiligte(RuntimeController* controller) {
    MainValidatorController* kontext = regelKontext(controller);
    // The participant rules run once per call and not per instance, so they get the fixed
    // restriction {0}.
    const std::vector<int> restriktion{0};
    laufeListe(tabellen_->beteiligte, this, kontext, restriktion);
}

void R_mirt_q35_2022::checkRegelart(RuntimeController* controller, const ValidierungsModus& modus) {
    MainValidatorController* kontext = regelKontext(controller);
    // The declaration-level dispatchers do not ask for cancellation themselves, so it is asked
    // here before them; the group runs ask again before each instance.
    mirt::util::checkCancelled();
    switch (modus.regelart) {
        case 0:
            checkRegelnFehler_Erklaerung(this, kontext);
            checkGruppeFehler_UBAR(this, kontext);
            checkGruppeFehler_AVUBAR(this, kontext);
            checkGruppeFehler_SZ(this, kontext);
            checkGruppeFehler_SE(this, kontext);
            checkGruppeFehler_AVSE(this, kontext);
            checkGruppeFehler_ER(this, kontext);
            checkGruppeFehler_LuF(this, kontext);
            checkGruppeFehler_Vorsatz(this, kontext);
            break;
        // Only these two groups have a hint dispatcher. A hint rule for another group needs an
        // entry in MIRT_Q35_DISPATCHER and a call here, or kind 1 will not reach it.
        case 1:
            checkRegelnHinweis_Erklaerung(this, kontext);
            checkGruppeHinweis_UBAR(this, kontext);
            checkGruppeHinweis_Vorsatz(this, kontext);
            break;
        case 2:
            // The form has no information rules.
            break;
        // Not the same order as kind 0 followed by kind 1: each list holds its own error and hint
        // rules, so the hint rules of UBAR run before the error rules of SZ.
        case 3:
            checkRegelnAlle_Erklaerung(this, kontext);
            checkGruppeAlle_UBAR(this, kontext);
            checkGruppeAlle_AVUBAR(this, kontext);
            checkGruppeAlle_SZ(this, kontext);
            checkGruppeAlle_SE(this, kontext);
            checkGruppeAlle_AVSE(this, kontext);
            checkGruppeAlle_ER(this, kontext);
            checkGruppeAlle_LuF(this, kontext);
            checkGruppeAlle_Vorsatz(this, kontext);
            break;
        default:
            regelartNichtUnterstuetzt(modus.regelart);
    }
}

void R_mirt_q35_2022::checkTeilvalidierung(
    RuntimeController* controller, const ValidierungsModus& modus,
    const std::map<std::string, kalvorrules_48_0::RtInternalIdentifier>& pruefFelder) {
    // Created before anything is checked, so an unsupported rule kind throws before the first
    // participant rule runs.
    const std::unique_ptr<kalvorrules_48_0::ITeilValidierungChecker> checker =
        erzeugeChecker(modus.regelart, this, teilTabellen_);
    // The participant checks of the whole request come before the first
    // rule of the chosen kind.
    TVCheckPreliminary_mirt_q35_2022 vorab;
    // Needs no partial tables, since its lists come from the dispatch tables of the rule set.
    vorab.setValidator(this);

    const kalvorrules_48_0::IMetaDataValidierung& metaDaten = meta_->getMetaDataValidierung();
    // Two full passes over the same map: with fields A and B the calls are vorab A, vorab B,
    // checker A, checker B.
    for (kalvorrules_48_0::ITeilValidierungChecker* pass :
         {static_cast<kalvorrules_48_0::ITeilValidierungChecker*>(&vorab), checker.get()}) {
        // The map is sorted by field name, so this order follows the names and not the field
        // numbers.
        for (const auto& [feldname, instanz] : pruefFelder) {
            // A requested container stands in the map beside the fields it
            // was expanded into; it has no field number and starts no rule.
            if (!metaDaten.isFeld(feldname) && metaDaten.isContainer(feldname)) {
                continue;
            }
            // The index vector becomes the restriction of the rules. A name that is neither field
            // nor container also gets here and is left to getFeldnummer.
            pass->check(controller, metaDaten.getFeldnummer(feldname), instanz.getIndizes().toVector());
        }
    }
}

}  // namespace mirt_q35_2022
