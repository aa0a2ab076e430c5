#pragma once

// What the rule operations do over the runtime data of a run: availability
// and the state of one instance, the reading of values with their knowledge
// flags, the clipping of expansions to the data present, and the applier
// that folds the instances of references into a combiner. The rule
// controller's operations of the same names call these with its runtime
// data and its partial-validation level mask.

#include "kalvorrules/meta/EbenenMaske.h"
#include "kalvorrules/runtime/Combiner.h"
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/ValidationResult.h"
#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ZOKDate.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

class IFormatDefinition;

namespace regellaufzeit {

// Strict availability (`modus` true) only where the form sets "A12DV".
bool istAdressierbar(const RuntimeData& daten, const RtInternalIdentifier& identifier, bool modus);
// 0 addressable with a stored value, 1 addressable without, 2 not addressable.
int pruefeFeldinstanz(const RuntimeData& daten, const RtInternalIdentifier& identifier, bool modus);

// UNDEFINIERT when not addressable; TEILBEKANNT for an empty instance; else
// the stored text (through the identifier's table) with clear flags.
ZOKString leseString(const RuntimeData& daten, const RtInternalIdentifier& identifier);
// The number of leseString under the field's format.
ZOKRationalNumber leseZahl(const RuntimeData& daten, const RtInternalIdentifier& identifier);
// The date of the field's date format (not-a-date-time without one); an
// open year is UNDEFINIERT; open parts filled from the start where the
// format admits them; the year completed with the assessment year.
ZOKDate leseDatum(const RuntimeData& daten, const RtInternalIdentifier& identifier);
// The field's format; null for a name the form does not know as a field.
const IFormatDefinition* formatVon(const RuntimeData& daten, const std::string& feldname);

// Lowers the upper bounds of the range [Usb, levels..., row (fields)] to the
// counts of the data. Not strict: the Usb to the largest one of the field's
// form part, every level to its count, the row to the largest row. Strict:
// the positions the level mask selects (all with an empty mask) to their
// counts, the row to the largest row when the mask is empty or its last bit
// set. True when a bound was lowered.
bool begrenzeBereich(const RuntimeData& daten, const EbenenMaske& maske, IterationsBereich& bereich,
                     const std::string& name, bool istFeld, bool streng);
bool begrenzeBereich(const RuntimeData& daten, const EbenenMaske& maske, FeldInstanzIterator& iterator, bool streng);
// The Usb position to the largest Usb that the field's form part records.
bool begrenzeGruppenebene(const RuntimeData& daten, IterationsBereich& bereich, const std::string& name);

inline ZOKRationalNumber lese(const RuntimeData& d, const RtInternalIdentifier& id, const ZOKRationalNumber*) {
    return leseZahl(d, id);
}
inline ZOKDate lese(const RuntimeData& d, const RtInternalIdentifier& id, const ZOKDate*) { return leseDatum(d, id); }
inline ZOKString lese(const RuntimeData& d, const RtInternalIdentifier& id, const ZOKString*) {
    return leseString(d, id);
}

// The partial run covers the field (its entry is marked).
bool istTeilvalidiert(const RuntimeData& daten, const std::string& feldname);

// One reference of combine: expands it at the state (n, the tuple count
// before any clipping), clips it, and folds its instances into the
// combiner. A lowered bound, or fewer tuples than n (`streng`), makes the
// result partly known. False when the aggregate is undefined: an instance
// that is not addressable, or a partial run reaching beyond what it covers.
template <class T, class R>
bool kombiniereReferenz(RuntimeData& daten, const EbenenMaske& maske, const FeldReferenz& referenz,
                        const IterationState& zustand, Combiner<T, R>& combiner, bool streng) {
    FeldInstanzIterator iterator(referenz, zustand);
    const std::int64_t n = iterator.anzahlTupel();
    const IFormatDefinition* format = formatVon(daten, referenz.getName());
    if (iterator.istUsbOffen() && iterator.kappeUsb(daten)) {
        if (!maske.empty() && !istTeilvalidiert(daten, referenz.getName())) {
            daten.vermisse(referenz.getName());
            return false;
        }
        combiner.markiereTeilbekannt(format);
    }
    if (begrenzeBereich(daten, maske, iterator, true)) {
        combiner.markiereTeilbekannt(format);
    }
    if (streng) {
        iterator.setzeWiederholungstabelleWennGross(daten);
        if (!maske.empty() && iterator.nichtAuswertbar(daten, false)) {
            return false;
        }
    }
    std::int64_t anzahl = 0;
    for (FeldInstanzIterator::Cursor c = iterator.begin(); c.hasNext(); ++anzahl) {
        const RtInternalIdentifier id = c.next();
        if (!istAdressierbar(daten, id, false)) {
            return false;
        }
        combiner.kombiniere(lese(daten, id, static_cast<const T*>(nullptr)), format, true);
    }
    if (streng && anzahl < n) {
        combiner.markiereTeilbekannt(format);
    }
    return true;
}

// The references in list order through kombiniereReferenz; the combiner's
// undefined result as soon as one is undefined, else getErgebnis(false)
// (at once for an empty list).
template <class T, class R>
R combine(RuntimeData& daten, const EbenenMaske& maske, const std::vector<FeldReferenz>& referenzen,
          const IterationState& zustand, Combiner<T, R>& combiner, bool streng) {
    for (const FeldReferenz& referenz : referenzen) {
        if (!kombiniereReferenz(daten, maske, referenz, zustand, combiner, streng)) {
            return combiner.getUndefiniert();
        }
    }
    return combiner.getErgebnis(false);
}

// The sum of the references at the state: combine with a SummeCombiner,
// value and flags. In a full run a plain field reference (no key template,
// no table, a fixed Usb, positive level bounds) is summed from the stored
// values in its clipped range, the count of its produced tuples and the
// formal errors in it, without visiting every tuple.
ZOKRationalNumber summe(RuntimeData& daten, const EbenenMaske& maske, const std::vector<FeldReferenz>& referenzen,
                        const IterationState& zustand);

// The field's format is exactly the number format (no derived class).
bool istZahlenfeld(const RuntimeData& daten, const std::string& feldname);

// One position of a row's key: a number (fields with number format) or a
// text, with its presence.
struct Schluesselteil {
    bool vorhanden = false;
    bool istZahl = false;
    RationalNumber zahl;
    std::string text;
};
// Empty for a row that takes no part: an instance not addressable, or no
// key field with a value.
using Schluessel = std::vector<Schluesselteil>;

Schluessel sammleSchluessel(const RuntimeData& daten, const IterationState& zustand,
                            const std::vector<FeldReferenz>& schluesselFelder);
// False when either key is empty, the presence differs at a position, or
// two present values differ (an invalid number equals nothing); True when
// every position is present and equal; Undecided when equal where present.
ValidationResult vergleicheSchluessel(const Schluessel& a, const Schluessel& b);
// The rows a uniqueness test compares: the state's tuple with each listed
// position running from 1 to its count and the last position from 1 to the
// largest row, checked against the instance index from `position` on.
IterationsBereich eindeutigkeitsBereich(RuntimeData& daten, const IterationState& zustand,
                                        const std::vector<int>& ebenen, int position);
// The scan: every two rows of the range whose keys compare True or
// Undecided are recorded in the cache, which is then marked scanned. Rows
// are grouped by presence and canonical values, so the scan is linear in
// the rows; the cache ends as the comparison of every row with every
// earlier one leaves it.
void pruefeEindeutigkeit(RuntimeData& daten, const IterationState& zustand,
                         const std::vector<FeldReferenz>& schluesselFelder, const std::vector<int>& ebenen,
                         RepetitionNotUniqueErrorCache& cache, int position);
// Scans on the first call; True when the state's tuple repeats another row's key.
ValidationResult istEindeutig(RuntimeData& daten, const IterationState& zustand,
                              const std::vector<FeldReferenz>& schluesselFelder, const std::vector<int>& ebenen,
                              RepetitionNotUniqueErrorCache& cache, int position);

}  // namespace regellaufzeit
}  // namespace kalvorrules_48_0
