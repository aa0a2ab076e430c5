#pragma once

// The walks of the rule-facing operations over the instances a field
// reference covers at an iteration state, alone or in step with other
// references that share the outer levels of a leading reference.

#include "kalvorrules/meta/EbenenMaske.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <memory>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class RuntimeData;
class WertEintrag;

class FeldInstanzIterator {
public:
    class Cursor;

    // The range of the reference's components [Usb, levels...] at the state:
    // a -1 takes the state's entry at its position (std::invalid_argument
    // when the state is too short), the state's key runs the marker level.
    FeldInstanzIterator(const FeldReferenz& referenz, const IterationState& zustand);
    // The same over an identifier as pattern.
    FeldInstanzIterator(const RtInternalIdentifier& muster, const IterationState& zustand);
    FeldInstanzIterator(FeldInstanzIterator&&) noexcept = default;
    FeldInstanzIterator& operator=(FeldInstanzIterator&&) noexcept = default;

    // The range the iterator of the reference at the state walks, by value
    // (for a walk without the iterator).
    static IterationsBereich bereichVon(const FeldReferenz& referenz, const IterationState& zustand);

    Cursor begin() const;
    // The identifier at the first tuple; std::runtime_error "NoSuchElement"
    // when the range yields none.
    RtInternalIdentifier ersterIdentifier() const;

    std::int64_t anzahlTupel() const noexcept { return Bereich->anzahlTupel(); }
    std::size_t anzahlEbenen() const noexcept { return Bereich->anzahlEbenen(); }
    bool istOffen(std::size_t position) const;
    bool istUsbOffen() const { return istOffen(0); }
    bool istFeld() const noexcept { return IstFeld; }
    const std::string& getName() const noexcept { return Name; }
    const IterationsBereich& getBereich() const noexcept { return *Bereich; }
    IterationsBereich& getBereich() noexcept { return *Bereich; }
    const IterationState& getZustand() const noexcept { return Zustand; }
    const SemanticIndexTemplate& getTemplate() const noexcept { return Template; }

    // Narrowing before a walk; each answers whether a bound was lowered.
    bool kappe(std::size_t position, int anzahl) { return Bereich->kappeObergrenze(position, anzahl); }
    bool kappeUsb(const RuntimeData& daten);
    bool kappeZeilen(const RuntimeData& daten);
    // For a field with the row bit of the mask set, the rows; then every
    // position from `von` on (the row excluded for fields) that the mask
    // selects, to the runtime data's count of the position.
    bool kappeAlle(const RuntimeData& daten, const EbenenMaske& maske, std::size_t von);
    void setzeWiederholungstabelleWennGross(RuntimeData& daten);

    // In a partial run: whether the instances cannot be judged from the
    // relevant set (see the runtime data's availability).
    bool nichtAuswertbar(const RuntimeData& daten, bool streng) const;

private:
    std::string Name;
    std::uint64_t NamensHash = 0;
    std::unique_ptr<IterationsBereich> Bereich;
    bool IstFeld = false;
    SemanticIndexTemplate Template;
    std::string Tabelle;
    IterationState Zustand;
};

class FeldInstanzIterator::Cursor {
public:
    bool hasNext() const noexcept { return Position.hasNext(); }
    // The identifier of the next tuple.
    RtInternalIdentifier next();
    // The same into an existing identifier.
    void next(RtInternalIdentifier& aus);
    // The next instance through RuntimeData::findeDirekt, without its
    // identifier: true, advanced, with `eintrag` its stored entry or null,
    // when the instance needs no key and findeDirekt answers for it; false,
    // not advanced, where next must give the identifier.
    bool naechsterDirekt(const RuntimeData& daten, const WertEintrag*& eintrag);

private:
    friend class FeldInstanzIterator;
    Cursor(const FeldInstanzIterator* iterator, IterationsBereich::Iterator position, SemanticIndexSpec spec)
        : Iterator(iterator), Position(std::move(position)), Spec(std::move(spec)) {}

    const FeldInstanzIterator* Iterator;
    IterationsBereich::Iterator Position;
    // The template expanded at the iterator's state, the same for every tuple.
    SemanticIndexSpec Spec;
};

class FeldInstanzMultiIterator {
public:
    FeldInstanzMultiIterator(const std::vector<FeldReferenz>& referenzen, const FeldReferenz& leitReferenz,
                             const IterationState& zustand);

    // The next identifier of the references in turn, under each tuple of
    // the leading reference's range; at the end the empty identifier (empty
    // name, Usb -2).
    RtInternalIdentifier naechsterIdentifier();
    bool hatMehr() const noexcept { return HatMehr; }
    void kappe(RuntimeData& daten, const EbenenMaske& maske);
    bool nichtAuswertbar(const RuntimeData& daten, bool streng) const;

private:
    void starte();
    void pinne(const IndexVektor& tupel);

    std::unique_ptr<IterationsBereich> Aussen;
    std::unique_ptr<IterationsBereich::Iterator> AussenPosition;
    std::vector<FeldInstanzIterator> Iteratoren;
    std::vector<FeldInstanzIterator::Cursor> Cursoren;
    std::size_t Aktuell = 0;
    bool HatMehr = true;
};

}  // namespace kalvorrules_48_0
