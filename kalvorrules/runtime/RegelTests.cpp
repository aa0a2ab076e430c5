// The three-valued presence tests and the tests on the instance structure
// of repeated groups.

#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/meta/EbenenMaske.h"
#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

// The same three degrees that the aggregates number 0 to 2. keine walks the whole range of the
// reference, vorhandene lowers its upper bounds to the data, and streng does so just at the levels
// set in the mask.
enum class Kappung { keine, vorhandene, streng };

// One instance of a walk: found directly (RuntimeData::findeDirekt, then
// available in either mode) or through its identifier.
struct Instanz {
    // The members are borrowed and hold for the duration of one callback: the walks overwrite the
    // same identifier for the next instance, so a callback must not keep an Instanz.
    const RuntimeController& rc;
    const RtInternalIdentifier* id;
    const WertEintrag* eintrag;
    // pruefeFeldinstanz of the instance.
    int stand(bool modus) const {
        // A null id marks an instance found directly. Its entry then decides, with null meaning
        // empty, so state 2 can come only from the path through an identifier.
        if (id == nullptr) {
            return eintrag != nullptr ? 0 : 1;
        }
        return rc.pruefeFeldinstanz(*id, modus);
    }
};

// The rest of an expansion from an instance that findeDirekt leaves to its
// identifier on: each instance directly where it answers, else through one
// identifier kept for the walk. True when f stopped.
template <class F>
[[gnu::noinline]] bool restDerExpansion(const RuntimeController& rc, const RuntimeData& daten,
                                        FeldInstanzIterator::Cursor& c, F& f) {
    RtInternalIdentifier id;
    const WertEintrag* eintrag = nullptr;
    while (c.hasNext()) {
        // A false answer leaves the cursor where it is, so next() below fetches the same instance.
        // The answer may differ from one instance to the next, hence the direct way is tried again
        // on each round.
        if (c.naechsterDirekt(daten, eintrag)) {
            if (f(Instanz{rc, nullptr, eintrag})) {
                return true;
            }
            continue;
        }
        // Overwrites the one identifier instead of building a new one per instance.
        c.next(id);
        if (f(Instanz{rc, &id, nullptr})) {
            return true;
        }
    }
    return false;
}

// The rest of a walk over the tuples of a reference without key template
// from a tuple that findeDirekt leaves to its identifier on, as the
// expansion's cursor gives them (the tuple, its key, the reference's table,
// no spec). True when f stopped.
template <class F>
[[gnu::noinline]] bool restDerTupel(const RuntimeController& rc, const RuntimeData& daten, const FeldReferenz& ref,
                                    IterationsBereich::Iterator& it, F& f) {
    RtInternalIdentifier id;
    const SemanticIndexSpec keine;
    // The step stands in the loop header so that the continue after a direct hit moves on too. The
    // caller's own iterator is moved along, as it comes by reference.
    for (; it.hasNext(); it.weiter()) {
        const WertEintrag* eintrag = nullptr;
        // Tries the tuple alone first and then the tuple together with its key. The identifier is
        // filled only when both leave the instance undecided.
        if (daten.findeDirekt(ref.getNamensHash(), ref.getName(), it.getTupel(), eintrag) ||
            daten.findeMitSchluessel(ref.getNamensHash(), ref.getName(), it.getTupel(), it.getSchluessel(), eintrag)) {
            if (f(Instanz{rc, nullptr, eintrag})) {
                return true;
            }
            continue;
        }
        id.belegeAm(ref.getName(), it.getTupel(), it.getSchluessel(), ref.getTabelle(), keine);
        if (f(Instanz{rc, &id, nullptr})) {
            return true;
        }
    }
    return false;
}

// One instance that findeDirekt leaves to its identifier.
template <class F>
[[gnu::noinline]] bool ueberIdentifikator(const RuntimeController& rc, const FeldReferenz& ref,
                                          const IterationState& zustand, F& f) {
    // Kept out of line with the other identifier paths, so the walks that inline the direct case
    // do not carry an identifier. What f answers is passed on as the sign to stop.
    RtInternalIdentifier id;
    id.belegeAus(ref, zustand);
    return f(Instanz{rc, &id, nullptr});
}

// The range a repeatable reference without key template covers at the state
// (FeldInstanzIterator::bereichVon), clipped as begrenzeBereich clips it,
// when it is a plain box: at most 16 components, no marker bound and, where
// clipped, a fixed Usb. Its walk is the range's: every tuple of the box,
// the last position fastest. False for any other range.
struct Kasten {
    static constexpr std::size_t kMax = FeldReferenz::Kastenplan::kMax;
    // Both bounds are inclusive. Component 0 is the Usb and component p is level p - 1 of the
    // reference; entries from n on have no meaning.
    int unter[kMax];
    int ober[kMax];
    std::size_t n;
};

// On false the box may be half filled and must not be used; the caller then walks the real range.
// The bounds have to agree with what bereichVon and begrenzeBereich would give, because fuerKasten
// may switch to that range in the middle.
bool kastenVon(const RuntimeData& daten, const EbenenMaske& maske, const FeldReferenz& ref,
               const IterationState& zustand, Kappung kappung, Kasten& k) {
    // The fixed bounds come from the reference's plan.
    const FeldReferenz::Kastenplan& plan = ref.getKastenplan();
    // n is the number of levels plus one for the Usb. The loops over n rely on plan.moeglich to
    // rule out more components than the arrays hold.
    k.n = ref.getEbenen().size() + 1;
    if (!plan.moeglich || daten.istTeilvalidierung() || plan.marker) {
        return false;
    }
    // The copies take whole arrays at a fixed size, whatever n is. The assertion stops the build
    // if the plan's arrays and the box's ever differ in size.
    static_assert(sizeof k.unter == sizeof plan.unter && sizeof k.ober == sizeof plan.ober, "the same box");
    std::memcpy(k.unter, plan.unter, sizeof k.unter);
    std::memcpy(k.ober, plan.ober, sizeof k.ober);
    const IndexVektor& tupel = zustand.getIndizes();
    for (std::size_t j = 0; j < plan.anzahlAktuell; ++j) {
        // A component of this kind takes the state's current index as both bounds. With index 3 at
        // component 1 of the state, the box spans 3 to 3 there.
        const std::size_t i = plan.aktuell[j];
        if (i >= tupel.size() || tupel[i] == kAlleInstanzen) {
            return false;  // the range's own error, or a marker bound
        }
        k.unter[i] = k.ober[i] = tupel[i];
    }
    // The unclipped box is complete here, and its Usb may still span several values.
    if (kappung == Kappung::keine) {
        return true;
    }
    // A clipped walk over several Usb is left to the range and its own clipping.
    if (k.unter[0] != k.ober[0]) {
        return false;
    }
    // Only a fixed range has bounds to lower: every other component is a
    // single index.
    const bool streng = kappung == Kappung::streng;
    // In a field the last component is the row and is measured by getMaxZeile; in a group it is
    // one more group level. For n = 3, a field takes anzahl(1) for component 1 and the highest row
    // for component 2, while a group takes anzahl(1) and anzahl(2).
    const std::size_t gruppenEbenen = ref.istFeld() ? k.n - 1 : k.n;
    for (std::size_t j = 0; j < plan.anzahlBereiche; ++j) {
        const std::size_t p = plan.bereiche[j];
        int anzahl = 0;
        // The Usb is a single value by now, so it has no bound to lower.
        if (p == 0) {
            continue;
        }
        if (p < gruppenEbenen) {
            // Under strict clipping a level the mask does not set keeps its full range, so the
            // positions beyond the data are still visited.
            if (streng && !istEbeneGesetzt(maske, p)) {
                continue;
            }
            anzahl = daten.anzahl(static_cast<int>(p));
        } else if (!streng || istLetzteEbeneGesetzt(maske)) {
            anzahl = daten.getMaxZeile();
        } else {
            continue;
        }
        // A count at or above the bound changes nothing. For a range of 1 to 10, a count of 4
        // gives 1 to 4, while a count of 0 gives 1 to 1: the tuple at the lower bound stays and is
        // visited as an empty instance.
        if (anzahl < k.ober[p]) {
            k.ober[p] = std::max(anzahl, k.unter[p]);
        }
    }
    return true;
}

// The odometer's step over the box; false past its last tuple.
bool weiterImKasten(const Kasten& k, int* tupel) {
    // The tuple must lie inside a box that is not empty. With bounds 1 to 1, 1 to 2 and 1 to 3,
    // the tuple (1, 1, 3) goes to (1, 2, 1). After (1, 2, 3) every component is back at its lower
    // bound and the answer is false. The test before the decrement lets the unsigned counter reach
    // 0 without wrapping.
    for (std::size_t e = k.n; e-- > 0;) {
        if (tupel[e] < k.ober[e]) {
            ++tupel[e];
            return true;
        }
        tupel[e] = k.unter[e];
    }
    return false;
}

// The walk of the box from its start, as far as findeDirekt answers; true when
// f stopped. Where findeDirekt leaves a tuple to its identifier, the rest is
// the range's own walk from that tuple.
template <class F>
bool fuerKasten(const RuntimeController& rc, const RuntimeData& daten, const FeldReferenz& ref,
                const IterationState& zustand, Kappung kappung, const Kasten& k, F& f) {
    for (std::size_t i = 0; i < k.n; ++i) {
        // The loop below visits its first tuple before testing anything, so a box with an empty
        // component has to be turned away here.
        if (k.unter[i] > k.ober[i]) {
            return false;
        }
    }
    // A name without values and formal errors is every tuple's instance
    // without entry, unless an index range takes in -6 or -5.
    bool leer = daten.ohneWerteUndFehler(ref.getNamensHash());
    // Starts at component 1, so the Usb does not matter. A range of 1 to 3 lies above both markers
    // and keeps the shortcut; one that takes in a marker gives it up, and the tuples are looked up
    // one by one.
    for (std::size_t i = 1; leer && i < k.n; ++i) {
        leer = k.unter[i] > kSchluesselUnbekannt || k.ober[i] < kAlleInstanzen;
    }
    int tupel[Kasten::kMax];
    std::copy(k.unter, k.unter + k.n, tupel);
    // Counts the tuples f has already seen, so that the slower walk can take over at the right
    // place.
    std::size_t besucht = 0;
    do {
        const WertEintrag* eintrag = nullptr;
        // With leer set, the lookup is skipped and eintrag stays null, so f still gets one empty
        // instance per tuple. The tests for emptiness depend on those calls.
        if (!leer && !daten.findeDirekt(ref.getNamensHash(), ref.getName(), tupel, k.n, eintrag)) {
            // The range is built only now, as it is seldom needed, and with the same clipping as
            // the box.
            IterationsBereich bereich = FeldInstanzIterator::bereichVon(ref, zustand);
            if (kappung != Kappung::keine) {
                regellaufzeit::begrenzeBereich(daten, rc.getEbenenMaske(), bereich, ref.getName(), ref.istFeld(),
                                               kappung == Kappung::streng);
            }
            IterationsBereich::Iterator it = bereich.begin();
            // If four tuples are done, four steps put the iterator on the fifth, the one left
            // open. This holds only while box and range run in the same order with the same
            // bounds; otherwise instances would be visited twice or left out.
            for (std::size_t j = 0; j < besucht; ++j) {
                it.weiter();
            }
            return restDerTupel(rc, daten, ref, it, f);
        }
        if (f(Instanz{rc, nullptr, eintrag})) {
            return true;
        }
        ++besucht;
    } while (weiterImKasten(k, tupel));
    return false;
}

// Visits the instances of the references at the state, in order, until f
// answers true: a reference that is not repeatable is its one instance,
// a repeatable one its expansion, clipped as asked. True when f stopped.
// An identifier is made only for an instance findeDirekt leaves to it.
template <class F>
bool fuerInstanzen(const RuntimeController& rc, const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                   Kappung kappung, F f) {
    // Tries the cheapest way first: a single lookup, then the plain box, then the range, and the
    // full expansion only where a key template has to be resolved. The ways must visit the same
    // instances in the same order, because callbacks count and compare across them.
    const RuntimeData& daten = *rc.getRuntimeData();
    for (const FeldReferenz& ref : refs) {
        const WertEintrag* eintrag = nullptr;
        if (!ref.istWiederholbar()) {
            // Either branch calls f exactly once for the single instance, with the entry if the
            // lookup answers and through an identifier if not.
            if (daten.findeDirekt(ref, zustand, eintrag) ? f(Instanz{rc, nullptr, eintrag})
                                                         : ueberIdentifikator(rc, ref, zustand, f)) {
                return true;
            }
            continue;
        }
        const SemanticIndexTemplate* vorlage = ref.getTemplate();
        // Without a key template the tuples of the range already name the instances, so no
        // expansion is needed.
        if (vorlage == nullptr || vorlage->istLeer()) {
            Kasten kasten;
            if (kastenVon(daten, rc.getEbenenMaske(), ref, zustand, kappung, kasten)) {
                if (fuerKasten(rc, daten, ref, zustand, kappung, kasten, f)) {
                    return true;
                }
                // The box has covered this reference to its end. Going on to the range below would
                // visit its instances a second time.
                continue;
            }
            // The expansion's walk without the expansion: its range, clipped
            // as it would be, and the tuples straight from the range.
            IterationsBereich bereich = FeldInstanzIterator::bereichVon(ref, zustand);
            if (kappung != Kappung::keine) {
                regellaufzeit::begrenzeBereich(daten, rc.getEbenenMaske(), bereich, ref.getName(), ref.istFeld(),
                                               kappung == Kappung::streng);
            }
            IterationsBereich::Iterator it = bereich.begin();
            for (; it.hasNext(); it.weiter()) {
                if (!daten.findeDirekt(ref.getNamensHash(), ref.getName(), it.getTupel(), eintrag)) {
                    // Leaves the iterator on the tuple that got no answer, which has not been
                    // passed to f yet.
                    break;
                }
                if (f(Instanz{rc, nullptr, eintrag})) {
                    return true;
                }
            }
            // hasNext() tells the break apart from a range walked to its end; only after the break
            // is there a rest to visit.
            if (it.hasNext() && restDerTupel(rc, daten, ref, it, f)) {
                return true;
            }
            continue;
        }
        FeldInstanzIterator expansion(ref, zustand);
        if (kappung != Kappung::keine) {
            // Has to happen before the cursor is taken, and the answer whether a bound was lowered
            // is dropped: the presence tests do not ask for it.
            rc.begrenzeBereich(expansion, kappung == Kappung::streng);
        }
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            if (!c.naechsterDirekt(daten, eintrag)) {
                if (restDerExpansion(rc, daten, c, f)) {
                    return true;
                }
                // restDerExpansion has used up the cursor, so nothing of this expansion is left.
                break;
            }
            if (f(Instanz{rc, nullptr, eintrag})) {
                return true;
            }
        }
    }
    return false;
}

// The same walk with every instance's identifier.
template <class F>
bool fuerIdentifikatoren(const RuntimeController& rc, const IterationState& zustand,
                         const std::vector<FeldReferenz>& refs, Kappung kappung, F f) {
    // For tests that read the indices of an instance, which an Instanz found directly does not
    // carry. One identifier serves the whole walk, so f gets it as const and must copy what it
    // wants to keep.
    RtInternalIdentifier id;
    for (const FeldReferenz& ref : refs) {
        if (!ref.istWiederholbar()) {
            id.belegeAus(ref, zustand);
            if (f(static_cast<const RtInternalIdentifier&>(id))) {
                return true;
            }
            continue;
        }
        FeldInstanzIterator expansion(ref, zustand);
        if (kappung != Kappung::keine) {
            rc.begrenzeBereich(expansion, kappung == Kappung::streng);
        }
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            c.next(id);
            if (f(static_cast<const RtInternalIdentifier&>(id))) {
                return true;
            }
        }
    }
    return false;
}

// Gives a copy, or an empty template if the reference has none, so the overloads taking a
// reference need no null check. The temporary lives until the call it is passed to has ended.
SemanticIndexTemplate vorlageVon(const FeldReferenz& ref) {
    return ref.getTemplate() != nullptr ? *ref.getTemplate() : SemanticIndexTemplate();
}

}  // namespace

bool RuntimeController::istAdressierbar(const RtInternalIdentifier& identifier, bool modus) const {
    return regellaufzeit::istAdressierbar(*laufzeitdaten, identifier, modus);
}

// The callers read 0 as a value, 1 as empty and 2 as not addressable. modus true asks strictly;
// several tests do so after a 1, as the strict answer may differ.
int RuntimeController::pruefeFeldinstanz(const RtInternalIdentifier& identifier, bool modus) const {
    return regellaufzeit::pruefeFeldinstanz(*laufzeitdaten, identifier, modus);
}

// The walk is not clipped, so a position the references span but the data lacks counts as missing.
// With rows 1 to 3 spanned and two of them filled, the result is False. An empty list gives True.
ValidationResult RuntimeController::alleHabenWert(const IterationState& zustand,
                                                  const std::vector<FeldReferenz>& refs) const {
    const bool fehlt =
        fuerInstanzen(*this, zustand, refs, Kappung::keine, [](const Instanz& i) { return i.stand(false) != 0; });
    return fehlt ? ValidationResult::False : ValidationResult::True;
}

ValidationResult RuntimeController::alleHabenWert2(const IterationState& zustand,
                                                   const std::vector<FeldReferenz>& refs) const {
    return alleHabenWert(zustand, refs);
}

// One value is enough, so the walk is clipped to the data and stops at the first. Instances that
// are empty or not addressable are treated alike, and the result is True or False but not
// Undecided.
ValidationResult RuntimeController::hatWert(const IterationState& zustand,
                                            const std::vector<FeldReferenz>& refs) const {
    const bool gefunden =
        fuerInstanzen(*this, zustand, refs, Kappung::vorhandene, [](const Instanz& i) { return i.stand(false) == 0; });
    return gefunden ? ValidationResult::True : ValidationResult::False;
}

ValidationResult RuntimeController::hatWert2(const IterationState& zustand,
                                             const std::vector<FeldReferenz>& refs) const {
    return hatWert(zustand, refs);
}

// The positive answer is Undecided, not True, and callers compare with that in mind. A value ends
// the walk, and so does an instance that is not addressable, because it is not known to be empty.
// An empty list counts as empty.
ValidationResult RuntimeController::isLeer(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
    const bool nichtLeer =
        fuerInstanzen(*this, zustand, refs, Kappung::streng, [](const Instanz& i) { return i.stand(true) != 1; });
    return nichtLeer ? ValidationResult::False : ValidationResult::Undecided;
}

ValidationResult RuntimeController::isLeer2(const IterationState& zustand,
                                            const std::vector<FeldReferenz>& refs) const {
    return isLeer(zustand, refs);
}

// Looks at the unclipped range, since a position beyond the data can be the empty one. As in
// isLeer, Undecided stands for yes. An instance that is not addressable does not count as empty.
ValidationResult RuntimeController::einerIstLeer(const IterationState& zustand,
                                                 const std::vector<FeldReferenz>& refs) const {
    const bool leer =
        fuerInstanzen(*this, zustand, refs, Kappung::keine, [](const Instanz& i) { return i.stand(true) == 1; });
    return leer ? ValidationResult::Undecided : ValidationResult::False;
}

ValidationResult RuntimeController::einerIstLeer2(const IterationState& zustand,
                                                  const std::vector<FeldReferenz>& refs) const {
    return einerIstLeer(zustand, refs);
}

// Compares the state of each instance with that of the first one that counts. The states 0, 2, 0,
// 1 give Undecided: the 2 is passed over and the last one differs from the first. If all are
// filled or all are empty, the result is False.
ValidationResult RuntimeController::nichtGemeinsamAngegeben(const IterationState& zustand,
                                                            const std::vector<FeldReferenz>& refs) const {
    int erster = -1;
    const bool verschieden = fuerInstanzen(*this, zustand, refs, Kappung::keine, [&](const Instanz& i) {
        int s = i.stand(false);
        // Asked again strictly, so that an instance which is really not addressable drops out
        // instead of being compared as empty.
        if (s == 1) {
            s = i.stand(true);
        }
        if (s == 2) {
            return false;
        }
        // -1 lies outside the states, so it marks that nothing comparable has been met yet.
        if (erster < 0) {
            erster = s;
        }
        return s != erster;
    });
    return verschieden ? ValidationResult::Undecided : ValidationResult::False;
}

ValidationResult RuntimeController::nichtGemeinsamAngegeben2(const IterationState& zustand,
                                                             const std::vector<FeldReferenz>& refs) const {
    return nichtGemeinsamAngegeben(zustand, refs);
}

ValidationResult RuntimeController::mehrAlsEinerHatWert(const IterationState& zustand,
                                                        const std::vector<FeldReferenz>& refs) const {
    int mitWert = 0;
    // The && lets the counter rise only for filled instances, and the walk stops at the second
    // one.
    const bool zwei = fuerInstanzen(*this, zustand, refs, Kappung::vorhandene,
                                    [&](const Instanz& i) { return i.stand(false) == 0 && ++mitWert == 2; });
    return zwei ? ValidationResult::True : ValidationResult::False;
}

// Undecided if all are empty, True with two or more values and False with exactly one. The
// emptiness test must come first, because mehrAlsEinerHatWert gives False for no value as well as
// for one.
ValidationResult RuntimeController::nichtGenauEinerAngegeben(const IterationState& zustand,
                                                             const std::vector<FeldReferenz>& refs) const {
    if (isLeer(zustand, refs) != ValidationResult::False) {
        return ValidationResult::Undecided;
    }
    return mehrAlsEinerHatWert(zustand, refs);
}

// Can rest on the plain comparison because hatWert does not return Undecided.
bool RuntimeController::keinerHatWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
    return hatWert(zustand, refs) == ValidationResult::False;
}

// -1 says that a key template stands in the way. Otherwise planLaengeAus gets the number of levels
// without the Usb, while the callback answers for the Usb at position 0 and for level p - 1 at
// position p.
int RuntimeController::planLaenge(const FeldReferenz& ref) {
    const SemanticIndexTemplate* vorlage = ref.getTemplate();
    if (vorlage != nullptr && !vorlage->istLeer()) {
        return -1;
    }
    const std::vector<LayerSpec>& ebenen = ref.getEbenen();
    return planLaengeAus(ebenen.size(), [&](std::size_t p) {
        const LayerSpec& k = p == 0 ? ref.getUsb() : ebenen[p - 1];
        return std::pair<int, int>(k.start, k.ende);
    });
}

// --- Structure of repeated groups ------------------------------------------------

ValidationResult RuntimeController::pruefeZeilen(const std::string& gruppe, int kontextnummer, int usb,
                                                 const IterationState& zustand,
                                                 const SemanticIndexTemplate& vorlage) const {
    // A partial run knows the instances of the whole declaration, but finds
    // one by its key only among the given keys.
    if (!ebenenMaske.empty() && (kontextnummer == kAlleInstanzen || kontextnummer == kNachSchluessel)) {
        // Notes the group's single index field as a key the run would need; the check itself goes
        // on with the instances known.
        laufzeitdaten->vermisseSchluessel(laufzeitdaten->getWertespeicher().getEinzigesIndexFeld("/" + gruppe));
    }
    const RuntimeData::TeilInstanzMap* tabelle = laufzeitdaten->getTeilInstanzen(gruppe);
    if (tabelle == nullptr || tabelle->empty()) {
        return ValidationResult::False;
    }
    bool gefunden = false;
    // The number 0 asks for the group as such: with usb 0 a table that is not empty is enough,
    // otherwise that Usb must occur in it.
    if (kontextnummer == 0) {
        gefunden = usb == 0 || tabelle->count(usb) != 0;
    } else if (usb != 0) {
        const auto eintrag = tabelle->find(usb);
        // The number is worked out only if the Usb exists, which spares the key lookup. If Usb 1
        // has the numbers 1 and 2, and Usb 2 just 1, then number 2 is found under Usb 1 but not
        // under Usb 2.
        gefunden = eintrag != tabelle->end() &&
                   eintrag->second.count(bestimmeKontextnummer(gruppe, kontextnummer, zustand, vorlage)) != 0;
    } else {
        // Without a Usb the number may stand under whichever Usb has it. It is compared as passed
        // in, not resolved through a key.
        for (const auto& [u, nummern] : *tabelle) {
            gefunden = gefunden || nummern.count(kontextnummer) != 0;
        }
    }
    return gefunden ? ValidationResult::True : ValidationResult::False;
}

ValidationResult RuntimeController::pruefeZeilen(const std::string& gruppe, int kontextnummer, int usb,
                                                 const IterationState& zustand,
                                                 const FeldReferenz& gruppenReferenz) const {
    return pruefeZeilen(gruppe, kontextnummer, usb, zustand, vorlageVon(gruppenReferenz));
}

ValidationResult RuntimeController::pruefeGruppe(const std::string& gruppe, int kontextnummer, int usb) const {
    return pruefeZeilen(gruppe, kontextnummer, usb, IterationState(), SemanticIndexTemplate());
}

// Plain numbers come back unchanged and without a lookup. The two markers are turned into a
// position through a key: kAlleInstanzen takes it from the name in the state, kNachSchluessel from
// the expanded template.
int RuntimeController::bestimmeKontextnummer(const std::string& gruppe, int kontextnummer,
                                             const IterationState& zustand,
                                             const SemanticIndexTemplate& vorlage) const {
    std::string schluessel;
    if (kontextnummer == kAlleInstanzen) {
        schluessel = zustand.getName();
    } else if (kontextnummer == kNachSchluessel) {
        // The template yields the key as a literal text or as a field whose stored value is the
        // key. If it yields neither, the key stays empty.
        const SemanticIndexSpec spec = vorlage.expandiere(zustand);
        if (spec.isText()) {
            schluessel = spec.getText();
        } else if (const RtInternalIdentifier* id = spec.getIdentifier()) {
            schluessel = laufzeitdaten->getWert(*id);
        }
    } else {
        return kontextnummer;
    }
    // Without a key there is nothing to look up, and the marker itself is returned, so callers can
    // still receive one.
    return schluessel.empty() ? kontextnummer : laufzeitdaten->positionZuSchluessel(gruppe, schluessel);
}

// Undecided means that the instance is not there although its place is strictly addressable. An
// instance that exists and a place that is not addressable both give False.
ValidationResult RuntimeController::pruefeIndexGueltig(const std::string& gruppe, int kontextnummer, int usb,
                                                       const IterationState& zustand,
                                                       const SemanticIndexTemplate& vorlage) const {
    // That something is absent cannot be told from a partial run, so the need for a full one is
    // noted and the test ends before the table is read.
    if (!ebenenMaske.empty()) {
        laufzeitdaten->vermisseVollePruefung();
        return ValidationResult::False;
    }
    if (pruefeZeilen(gruppe, kontextnummer, usb, zustand, vorlage) != ValidationResult::False) {
        return ValidationResult::False;
    }
    // Rebuilds the group's own identifier from the same number that pruefeZeilen looks for, so
    // both tests speak of one place.
    const RtInternalIdentifier gruppenInstanz(
        "/" + gruppe, IndexVektor{bestimmeKontextnummer(gruppe, kontextnummer, zustand, vorlage)}, usb);
    return istAdressierbar(gruppenInstanz, true) ? ValidationResult::Undecided : ValidationResult::False;
}

ValidationResult RuntimeController::pruefeIndexGueltig(const std::string& gruppe, int kontextnummer, int usb,
                                                       const IterationState& zustand,
                                                       const FeldReferenz& gruppenReferenz) const {
    return pruefeIndexGueltig(gruppe, kontextnummer, usb, zustand, vorlageVon(gruppenReferenz));
}

ValidationResult RuntimeController::pruefeIndexGueltigOhneZustand(const std::string& gruppe, int kontextnummer, int usb,
                                                                  const SemanticIndexTemplate& vorlage) const {
    return pruefeIndexGueltig(gruppe, kontextnummer, usb, IterationState(), vorlage);
}

// Undecided when the current row holds a value while the row before it is empty in all references.
// With row 3 filled and row 2 empty it is Undecided, whatever row 1 holds.
ValidationResult RuntimeController::zeilenNichtAufsteigend(const IterationState& zustand,
                                                           const std::vector<FeldReferenz>& refs) const {
    if (logger != nullptr && logger->isTraceEnabled()) {
        logger->trace("zeilenNichtAufsteigend");
    }
    const int zeile = zustand.getIndex(2);
    // The first row has none before it, and a row without a value cannot stand in the wrong order.
    if (zeile == 1 || hatWert(zustand, refs) == ValidationResult::False) {
        return ValidationResult::False;
    }
    // Keeps the first two components and moves the third back by one, so the same references now
    // resolve to the row before.
    const IterationState davor(IndexVektor{zustand.getIndex(0), zustand.getIndex(1), zeile - 1});
    for (const FeldReferenz& ref : refs) {
        // Anything but strictly empty ends the test, including a place that is not addressable.
        // Just the first instance of each reference is asked.
        if (pruefeFeldinstanz(FeldInstanzIterator(ref, davor).ersterIdentifier(), true) != 1) {
            return ValidationResult::False;
        }
    }
    return ValidationResult::Undecided;
}

namespace {

// Undecided when the numbers are not 1 to n without gaps.
ValidationResult lueckenhaft(const std::set<int>& nummern) {
    // In a set the numbers are distinct, so if they start at 1 or above, the largest equals the
    // count exactly when none is missing: {1, 2, 4} has 4 against 3 and is Undecided, {1, 2, 3} is
    // False. Callers must not put in 0 or negative numbers.
    return !nummern.empty() && *nummern.rbegin() != static_cast<int>(nummern.size()) ? ValidationResult::Undecided
                                                                                     : ValidationResult::False;
}

}  // namespace

ValidationResult RuntimeController::zeilenLueckenhaft(const std::string& gruppe) const {
    const RuntimeData::TeilInstanzMap* tabelle = laufzeitdaten->getTeilInstanzen(gruppe);
    if (!ebenenMaske.empty()) {
        laufzeitdaten->vermisseVollePruefung();
        return ValidationResult::False;
    }
    if (tabelle == nullptr || tabelle->empty()) {
        return ValidationResult::False;
    }
    // The gaps are judged on the external numbers. If the internal numbers 1 and 2 stand for 1 and
    // 3 outside, the set {1, 3} has a gap although the internal ones have none.
    const std::map<int, int>& internToExtern = laufzeitdaten->getIndexAbbildung().getInternToExtern();
    std::set<int> extern_;
    for (const auto& [usb, nummern] : *tabelle) {
        const auto e = internToExtern.find(usb);
        // A Usb without an external number is left out and so cannot open or close a gap.
        if (e != internToExtern.end()) {
            extern_.insert(e->second);
        }
    }
    return lueckenhaft(extern_);
}

// Judges the instance numbers under one Usb, without mapping them, whereas zeilenLueckenhaft
// judges the Usb numbers. A Usb that does not occur gives False, as nothing is there to have a
// gap.
ValidationResult RuntimeController::zeileLueckenhaft(const std::string& gruppe, int usb) const {
    const RuntimeData::TeilInstanzMap* tabelle = laufzeitdaten->getTeilInstanzen(gruppe);
    if (!ebenenMaske.empty()) {
        laufzeitdaten->vermisseVollePruefung();
        return ValidationResult::False;
    }
    if (tabelle == nullptr) {
        return ValidationResult::False;
    }
    const auto eintrag = tabelle->find(usb);
    return eintrag == tabelle->end() ? ValidationResult::False : lueckenhaft(eintrag->second);
}

// Turned round against lueckenhaft: rows without gaps give Undecided and a gap gives False. The
// rows {1, 2, 3} are Undecided; {1, 3} fails on the count and {2, 3} on its start. Rows filled in
// several fields count once.
ValidationResult RuntimeController::zeilennummernLueckenlos(const IterationState& zustand,
                                                            const std::vector<FeldReferenz>& refs) const {
    std::set<int> zeilen;
    const bool unadressierbar =
        fuerIdentifikatoren(*this, zustand, refs, Kappung::keine, [&](const RtInternalIdentifier& id) {
            const int s = pruefeFeldinstanz(id, false);
            // The row is the second index, so identifiers with fewer indices are passed over
            // instead of being read past their end.
            if (s == 0 && id.getIndizes().size() > 1) {
                zeilen.insert(id.getIndizes()[1]);
            }
            return s == 2;
        });
    // Tested before the count: with no rows there is no first or last element to read, and the
    // comparison below proves a run without gaps only if it starts at 1.
    if (unadressierbar || zeilen.empty() || *zeilen.begin() != 1) {
        return ValidationResult::False;
    }
    return *zeilen.rbegin() == static_cast<int>(zeilen.size()) ? ValidationResult::Undecided : ValidationResult::False;
}

}  // namespace kalvorrules_48_0
