/*
 * Folds values one by one and tracks how unknown inputs could still move the aggregate. For
 * numbers, verknuepfe does the folding, unknown inputs are only noted, and getErgebnis turns the
 * notes into flags for larger and smaller. The first-date combiner instead stops taking input once
 * it holds a value.
 */
#include "kalvorrules/runtime/Combiner.h"

namespace kalvorrules_48_0 {

namespace NumberCombiner {

void NumberCombiner::kombiniere(const ZOKRationalNumber& wert, const IFormatDefinition* format,
                                bool ueberspringeUnbekannte) {
    // An unknown input: a held 0 that is undefined or partly known. A partly
    // known value other than 0 (computed from a partly known field) is
    // folded in and carries its flags.
    if (ueberspringeUnbekannte && wert.getRationalNumber() == 0 && (wert.isUndefiniert() || wert.isTeilbekannt())) {
        markiereTeilbekannt(format);
        return;
    }
    akkumulator = verknuepfe(wert);
    // Cleared only after the fold, because verknuepfe reads it: a minimum whose first value is 5
    // must take the 5, not min(0, 5) = 0.
    nochKeinWert = false;
}

void NumberCombiner::markiereTeilbekannt(const IFormatDefinition* format) {
    // Set before kannKleinerWerden is asked, since the first-value combiner answers from this
    // flag.
    teilbekanntGesehen = true;
    if (!kleinerMoeglich) kleinerMoeglich = kannKleinerWerden(format);
}

ZOKRationalNumber NumberCombiner::getErgebnis(bool teilbekannt) const {
    const RationalNumber& wert = akkumulator.getRationalNumber();
    if (teilbekannt) return ZOKRationalNumber(wert, false, true, true, false);
    if (teilbekanntGesehen) {
        // A sum of 5 and one skipped input whose format excludes negatives may become larger but
        // not smaller. With no value folded in yet, both directions stay open.
        return ZOKRationalNumber(wert, false, nochKeinWert || kannGroesserWerden(), kleinerMoeglich || nochKeinWert,
                                 false);
    }
    return akkumulator;
}

ZOKRationalNumber combineWerte(const ZahlenMenge& werte, NumberCombiner& combiner) {
    for (const ZOKRationalNumber& w : werte) {
        // Bypasses kombiniere, so an undefined or partly known 0 is folded in as well.
        combiner.akkumulator = combiner.verknuepfe(w);
        combiner.nochKeinWert = false;
    }
    return combiner.getErgebnis(false);
}

}  // namespace NumberCombiner

namespace DateCombiner {

ZOKDate combineWerte(const std::vector<ZOKDate>& werte, DateCombiner& combiner) {
    for (const ZOKDate& w : werte) combiner.kombiniere(w, nullptr, false);
    return combiner.getErgebnis(false);
}

}  // namespace DateCombiner

void FirstValueCombinerDate::kombiniere(const ZOKDate& w, const IFormatDefinition*, bool) {
    // Once a date is held, later inputs change neither it nor the flags.
    if (!wert.is_not_a_date_time()) return;
    if (w.isTeilbekannt()) teilbekannt = true;
    if (w.isUndefiniert()) undefiniert = true;
    if (w.hatWert()) wert = w.getWert();
}

ZOKDate FirstValueCombinerDate::getErgebnis(bool t) const {
    if (undefiniert) return ZOKDate::UNDEFINIERT;
    const bool keinWert = wert.is_not_a_date_time();
    // A noted unknown input counts only while no date was found.
    return ZOKDate(wert, teilbekannt || t || (keinWert && teilbekanntGesehen), false);
}

template class NumberOfDifferentValuesCombiner<ZOKRationalNumber>;
template class NumberOfDifferentValuesCombiner<ZOKString>;
template class NumberOfDifferentValuesCombiner<ZOKDate>;

}  // namespace kalvorrules_48_0
