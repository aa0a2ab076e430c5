/*
 * Turns a field reference or a pattern identifier into the index range it covers at an iteration
 * state and walks it, one identifier per tuple. Position 0 of a tuple is the Usb, position p the
 * level p - 1 of the reference. Bounds are narrowed first, then a cursor is taken, which points
 * back to its iterator. The multi iterator walks the leading reference's range outside and, for
 * each outer tuple, pins the shared positions of its iterators and drains their cursors in turn.
 */
#include "kalvorrules/runtime/FeldInstanzIterator.h"

#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

// The bounds of components at the state: a start of -1 takes the state's
// entry at the same position.
IterationsBereich bereichWert(const LayerSpec& usb, const std::vector<LayerSpec>& ebenen,
                              const IterationState& zustand) {
    // Usb 1 with the levels -1 and 1-5 at the state [1, 3] gives the lower bounds [1, 3, 1] and
    // the upper bounds [1, 3, 5]. The last level is fixed, so the state needs no third entry.
    IndexVektor unter;
    IndexVektor ober;
    const IndexVektor& tupel = zustand.getIndizes();
    for (std::size_t i = 0; i < ebenen.size() + 1; ++i) {
        const LayerSpec& k = i == 0 ? usb : ebenen[i - 1];
        if (k.start == kAktuellerIndex) {
            if (i >= tupel.size()) {
                throw std::invalid_argument(
                    "given iteration state is insufficient to resolve all iterations in given layer spec");
            }
            unter.push_back(tupel[i]);
            ober.push_back(tupel[i]);
        } else {
            unter.push_back(k.start);
            ober.push_back(k.ende);
        }
    }
    IterationsBereich bereich(std::move(unter), std::move(ober));
    if (!zustand.istLeer()) {
        bereich.setFesterName(zustand.getName());
    }
    return bereich;
}

std::unique_ptr<IterationsBereich> bereichAm(const LayerSpec& usb, const std::vector<LayerSpec>& ebenen,
                                             const IterationState& zustand) {
    return std::make_unique<IterationsBereich>(bereichWert(usb, ebenen, zustand));
}

std::vector<LayerSpec> ebenenVon(const RtInternalIdentifier& muster) {
    std::vector<LayerSpec> k;
    for (int i : muster.getIndizes()) {
        k.emplace_back(i, i);
    }
    return k;
}

}  // namespace

FeldInstanzIterator::FeldInstanzIterator(const FeldReferenz& referenz, const IterationState& zustand)
    : Name(referenz.getName()),
      NamensHash(referenz.getNamensHash()),
      Bereich(bereichAm(referenz.getUsb(), referenz.getEbenen(), zustand)),
      IstFeld(referenz.istFeld()),
      Template(referenz.getTemplate() != nullptr ? *referenz.getTemplate() : SemanticIndexTemplate()),
      Tabelle(referenz.getTabelle()),
      Zustand(zustand) {}

FeldInstanzIterator::FeldInstanzIterator(const RtInternalIdentifier& muster, const IterationState& zustand)
    : Name(muster.getFeldname()),
      NamensHash(hash_detail::text(Name)),
      Bereich(bereichAm(LayerSpec(muster.getUsb(), muster.getUsb()), ebenenVon(muster), zustand)),
      IstFeld(!muster.istGruppe()),
      Template(SemanticIndexTemplate::ausSpec(muster.getSpec())),
      Tabelle(muster.getTabelle()),
      Zustand(zustand) {}

IterationsBereich FeldInstanzIterator::bereichVon(const FeldReferenz& referenz, const IterationState& zustand) {
    return bereichWert(referenz.getUsb(), referenz.getEbenen(), zustand);
}

// The key template depends on the state alone, so one expansion serves the whole walk. The cursor
// stores this iterator's address: moving or destroying the iterator makes its cursors unusable.
FeldInstanzIterator::Cursor FeldInstanzIterator::begin() const {
    return Cursor(this, Bereich->begin(), Template.expandiere(Zustand));
}

RtInternalIdentifier FeldInstanzIterator::Cursor::next() {
    const IterationState tupel = Position.next();
    return RtInternalIdentifier::amZustand(Iterator->Name, tupel, Iterator->Tabelle, Spec);
}

void FeldInstanzIterator::Cursor::next(RtInternalIdentifier& aus) {
    if (!Position.hasNext()) {
        throw std::runtime_error("NoSuchElement");
    }
    // The identifier must be filled before the step, since getTupel and getSchluessel speak of the
    // current position.
    aus.belegeAm(Iterator->Name, Position.getTupel(), Position.getSchluessel(), Iterator->Tabelle, Spec);
    Position.weiter();
}

// hasNext is tested before getTupel is read. After false the position is unchanged, so next gives
// the same instance and none is skipped.
bool FeldInstanzIterator::Cursor::naechsterDirekt(const RuntimeData& daten, const WertEintrag*& eintrag) {
    if (!Spec.isEmpty() || !Position.hasNext() ||
        !daten.findeDirekt(Iterator->NamensHash, Iterator->Name, Position.getTupel(), eintrag)) {
        return false;
    }
    Position.weiter();
    return true;
}

RtInternalIdentifier FeldInstanzIterator::ersterIdentifier() const { return begin().next(); }

bool FeldInstanzIterator::istOffen(std::size_t position) const {
    if (position >= Bereich->anzahlEbenen()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return Bereich->getObergrenze()[position] > Bereich->getUntergrenze()[position];
}

bool FeldInstanzIterator::kappeUsb(const RuntimeData& daten) { return kappe(0, daten.getMaxUsb()); }

bool FeldInstanzIterator::kappeZeilen(const RuntimeData& daten) {
    return Bereich->anzahlEbenen() > 0 && kappe(Bereich->anzahlEbenen() - 1, daten.getMaxZeile());
}

// For a field the last position is the row, bounded by getMaxZeile whatever `von` is, and the loop
// stops before it. With three positions, `von` 1 and a full mask, the loop visits position 1 for a
// field, but 1 and 2 for a group.
bool FeldInstanzIterator::kappeAlle(const RuntimeData& daten, const EbenenMaske& maske, std::size_t von) {
    bool gekappt = false;
    if (IstFeld && istLetzteEbeneGesetzt(maske)) {
        gekappt = kappeZeilen(daten);
    }
    const std::size_t n = Bereich->anzahlEbenen();
    const std::size_t bis = IstFeld && n > 0 ? n - 1 : n;
    for (std::size_t p = von; p < bis; ++p) {
        if (istEbeneGesetzt(maske, p)) {
            // kappe stands left of the || so that it still runs after an earlier bound was
            // lowered.
            gekappt = kappe(p, daten.anzahl(static_cast<int>(p))) || gekappt;
        }
    }
    return gekappt;
}

void FeldInstanzIterator::setzeWiederholungstabelleWennGross(RuntimeData& daten) {
    Bereich->setzeWiederholungstabelleWennGross(&daten.getWiederholungstabelle());
}

bool FeldInstanzIterator::nichtAuswertbar(const RuntimeData& daten, bool streng) const {
    const auto& relevant = daten.getRelevanteNachName();
    const auto eintrag = relevant.find(Name);
    if (eintrag == relevant.end()) {
        daten.vermisse(Name);
        return true;
    }
    const IndexVektor& unter = Bereich->getUntergrenze();
    const IndexVektor& ober = Bereich->getObergrenze();
    const std::size_t n = unter.size();
    bool offen = false;
    for (std::size_t p = 0; p < n; ++p) {
        offen = offen || ober[p] > unter[p];
    }
    // A walk over several instances cannot be judged if the relevant set singles out some of them.
    // For the bounds [1, 1] to [1, 5], a relevant [1, 3] lies inside and names a row at the open
    // position, so the answer is true; [1, 0] names no row and [2, 3] lies outside.
    if (offen) {
        IndexVektor v;
        for (const RtInternalIdentifier& r : eintrag->second) {
            v.clear();
            r.alsVektor(v);
            bool innen = true;
            bool anOffenerStelle = false;
            for (std::size_t p = 0; p < n && p < v.size(); ++p) {
                // Zero and negative entries on either side are not compared and so count as
                // inside.
                if (v[p] > 0 && unter[p] > 0 && (v[p] < unter[p] || v[p] > ober[p])) {
                    innen = false;
                    break;
                }
                anOffenerStelle = anOffenerStelle || (ober[p] > unter[p] && v[p] != 0);
            }
            if (innen && anOffenerStelle) {
                daten.vermisse(Name);
                return true;
            }
        }
    }
    if (!daten.istVerfuegbar(ersterIdentifier(), streng)) {
        return true;
    }
    // The field that supplies the key must be evaluable too, by the same rules and at the same
    // state.
    if (Template.getArt() == SemanticIndexTemplate::REFERENZ && !Template.getReferenz().istLeer()) {
        return FeldInstanzIterator(Template.getReferenz(), Zustand).nichtAuswertbar(daten, streng);
    }
    return false;
}

// --- FeldInstanzMultiIterator -----------------------------------------------------

FeldInstanzMultiIterator::FeldInstanzMultiIterator(const std::vector<FeldReferenz>& referenzen,
                                                   const FeldReferenz& leitReferenz, const IterationState& zustand) {
    // leit ends with the constructor, so its range is copied. The iterators must be complete
    // before the walk starts, because cursors hold their addresses.
    FeldInstanzIterator leit(leitReferenz, zustand);
    Aussen = std::make_unique<IterationsBereich>(leit.getBereich());
    Iteratoren.reserve(referenzen.size());
    for (const FeldReferenz& r : referenzen) {
        Iteratoren.emplace_back(r, zustand);
    }
    starte();
}

void FeldInstanzMultiIterator::starte() {
    AussenPosition = std::make_unique<IterationsBereich::Iterator>(Aussen->begin());
    Cursoren.clear();
    Aktuell = 0;
    HatMehr = true;
}

// Shared positions are overwritten, even where the reference has a constant; deeper levels keep
// their bounds. The outer tuple [1, 3] narrows [1, 1, 1] to [1, 9, 4] down to [1, 3, 1] to [1, 3,
// 4]. A cursor is taken only after its range is pinned.
void FeldInstanzMultiIterator::pinne(const IndexVektor& tupel) {
    Cursoren.clear();
    for (FeldInstanzIterator& it : Iteratoren) {
        IterationsBereich& b = it.getBereich();
        for (std::size_t p = 0; p < tupel.size() && p < b.anzahlEbenen(); ++p) {
            b.setzeEbene(p, tupel[p]);
        }
        Cursoren.push_back(it.begin());
    }
    Aktuell = 0;
}

// With two outer tuples, a reference A of two rows and a reference B of one, the order is A A B A
// A B. HatMehr falls only in the call that finds nothing, so a true hatMehr does not promise
// another identifier.
RtInternalIdentifier FeldInstanzMultiIterator::naechsterIdentifier() {
    while (HatMehr) {
        if (Aktuell < Cursoren.size()) {
            if (Cursoren[Aktuell].hasNext()) {
                return Cursoren[Aktuell].next();
            }
            ++Aktuell;
            continue;
        }
        if (!AussenPosition->hasNext()) {
            HatMehr = false;
            break;
        }
        const IterationState aussen = AussenPosition->next();
        pinne(aussen.getIndizes());
    }
    return RtInternalIdentifier(std::string(), IndexVektor(), kKeinUsb);
}

// The iterators are capped from behind the outer levels, since pinne overwrites those anyway. The
// walk starts over at the end, as its old position was taken from the former bounds.
void FeldInstanzMultiIterator::kappe(RuntimeData& daten, const EbenenMaske& maske) {
    for (std::size_t p = 0; p < Aussen->anzahlEbenen(); ++p) {
        if (istEbeneGesetzt(maske, p)) {
            Aussen->kappeObergrenze(p, daten.anzahl(static_cast<int>(p)));
        }
    }
    Aussen->setzeWiederholungstabelleWennGross(&daten.getWiederholungstabelle());
    for (FeldInstanzIterator& it : Iteratoren) {
        it.kappeAlle(daten, maske, Aussen->anzahlEbenen());
        it.setzeWiederholungstabelleWennGross(daten);
    }
    starte();
}

// Judges the iterators at their present bounds, which are the pinned ones once a walk has begun.
// The leading reference itself is not asked.
bool FeldInstanzMultiIterator::nichtAuswertbar(const RuntimeData& daten, bool streng) const {
    for (const FeldInstanzIterator& it : Iteratoren) {
        if (it.nichtAuswertbar(daten, streng)) {
            return true;
        }
    }
    return false;
}

}  // namespace kalvorrules_48_0
