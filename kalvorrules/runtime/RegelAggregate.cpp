// Aggregates over the instances of repeated fields, counts, value sets,
// date ranges and the uniqueness of keys.

#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/meta/DatumBereich.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/Utf8.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <set>

namespace kalvorrules_48_0 {

namespace {

// The first reference alone decides for the whole list, and an empty list counts as text.
// hatDoppelteWerte and the tests against other fields therefore compare mixed lists in the way of
// the first field.
bool hatZahlformat(const RuntimeData& daten, const std::vector<FeldReferenz>& refs) {
    return !refs.empty() && dynamic_cast<const FormatDefinitionZahl*>(
                                regellaufzeit::formatVon(daten, refs.front().getName())) != nullptr;
}

// The state of an instance, an empty one asked again strictly.
int zustandMitNachfrage(const RuntimeController& rc, const RtInternalIdentifier& id) {
    // States 0 (a value) and 2 (not addressable) stand at the first answer. State 1 (empty) is
    // asked again, and the strict answer replaces it, so an instance that looked empty can still
    // turn out to be 2.
    const int s = rc.pruefeFeldinstanz(id, false);
    return s == 1 ? rc.pruefeFeldinstanz(id, true) : s;
}

// Visits the instances of every reference's expansion at the state, clipped
// as asked (0 not, 1 to the data, 2 strictly), until f answers true; true
// when it did. `gekappt` learns whether a bound was lowered.
template <class F>
bool fuerExpansionen(const RuntimeController& rc, const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                     int kappung, bool& gekappt, F f) {
    for (const FeldReferenz& ref : refs) {
        FeldInstanzIterator expansion(ref, zustand);
        if (kappung != 0) {
            // The call stands left of the || on purpose: with the operands swapped, one clipped
            // reference would leave the later expansions unclipped. The old value of gekappt is
            // kept, so a later reference without clipping does not erase the mark.
            gekappt = rc.begrenzeBereich(expansion, kappung == 2) || gekappt;
        }
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            // A true answer ends the walk over the remaining references too, not just over this
            // expansion.
            if (f(c.next())) {
                return true;
            }
        }
    }
    return false;
}

// The third constructor argument marks a count that could still turn out higher. Callers set it
// when the references reach positions that were not counted but may yet receive a value.
ZOKRationalNumber anzahl(std::int64_t n, bool nachOben) {
    return ZOKRationalNumber(RationalNumber(static_cast<long long>(n)), false, nachOben, false, false);
}

// Lowers True to Undecided and passes the other results on. The reference returned can be the
// argument itself, which the callers hand in as a temporary, so the result has to be copied within
// the same expression, as their return by value does.
const ValidationResult& offenWenn(bool offen, const ValidationResult& r) {
    return offen && r == ValidationResult::True ? ValidationResult::Undecided : r;
}

// A count over the expansion has no value: its Usb is open while the run
// lacks sub-areas, or a partial run does not cover what it reaches.
bool nichtZaehlbar(const RuntimeController& rc, const FeldInstanzIterator& expansion) {
    const RuntimeData& daten = *rc.getRuntimeData();
    // nichtAuswertbar is asked only when a mask is set. In a full run an open Usb with incomplete
    // sub-areas is the one reason left to refuse the count.
    return (expansion.istUsbOffen() && daten.istUsbUnvollstaendig()) ||
           (!rc.getEbenenMaske().empty() && expansion.nichtAuswertbar(daten, false));
}

// The controller's logger, or one with every level off.
const ValidationLogger& loggerOderStumm(const ValidationLogger* logger) {
    // The local static is built once and lives until the program ends, so the reference stays
    // valid for the date ranges that are handed it.
    static const ValidationLogger stumm(nullptr);
    return logger != nullptr ? *logger : stumm;
}

}  // namespace

// --- Clipping and the appliers ---------------------------------------------------------

bool RuntimeController::begrenzeBereich(FeldInstanzIterator& expansion, bool streng) const {
    // Lowers the bounds of the expansion in place. The walks in these sources take their cursor
    // after this call, and that order must be kept for the cursor to start on the clipped range.
    return regellaufzeit::begrenzeBereich(*laufzeitdaten, ebenenMaske, expansion, streng);
}

// Works on the range and the name taken out of the expansion. Neither the mask nor a strictness
// plays a part here, unlike in begrenzeBereich.
bool RuntimeController::begrenzeGruppenebene(FeldInstanzIterator& expansion) const {
    return regellaufzeit::begrenzeGruppenebene(*laufzeitdaten, expansion.getBereich(), expansion.getName());
}

// The namespace qualifier is needed: inside the class the bare name would find this member again
// and the call would recurse without end. The result is copied into a string of its own.
std::string RuntimeController::ersterPfadteil(const std::string& pfad) {
    return std::string(kalvorrules_48_0::ersterPfadteil(pfad));
}

// The overloads differ in what the combiner takes in and what it gives back, and the combiner's
// type picks the one that runs. The combiner comes by non-const reference; the aggregates below
// hand over a fresh local one per call, so nothing is carried from one aggregate into the next.
ZOKRationalNumber RuntimeController::combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                                             Combiner<ZOKRationalNumber, ZOKRationalNumber>& combiner,
                                             bool streng) const {
    return regellaufzeit::combine(*laufzeitdaten, ebenenMaske, refs, zustand, combiner, streng);
}

ZOKDate RuntimeController::combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                                   Combiner<ZOKDate, ZOKDate>& combiner, bool streng) const {
    return regellaufzeit::combine(*laufzeitdaten, ebenenMaske, refs, zustand, combiner, streng);
}

ZOKString RuntimeController::combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                                     Combiner<ZOKString, ZOKString>& combiner, bool streng) const {
    return regellaufzeit::combine(*laufzeitdaten, ebenenMaske, refs, zustand, combiner, streng);
}

// Texts go in and a number comes out, which is the shape that counting different texts needs.
ZOKRationalNumber RuntimeController::combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                                             Combiner<ZOKString, ZOKRationalNumber>& combiner, bool streng) const {
    return regellaufzeit::combine(*laufzeitdaten, ebenenMaske, refs, zustand, combiner, streng);
}

// The counterpart for dates, used by anzahlVerschiedeneDaten.
ZOKRationalNumber RuntimeController::combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                                             Combiner<ZOKDate, ZOKRationalNumber>& combiner, bool streng) const {
    return regellaufzeit::combine(*laufzeitdaten, ebenenMaske, refs, zustand, combiner, streng);
}

// Works on values already read, so no state, mask or clipping is involved. The set holds equal
// numbers once, which makes no difference to a maximum or a minimum but would to a sum or a count.
ZOKRationalNumber RuntimeController::combineWerte(const ZahlenMenge& werte,
                                                  NumberCombiner::NumberCombiner& combiner) const {
    return NumberCombiner::combineWerte(werte, combiner);
}

// The dates come in a vector, so duplicates and their order reach the combiner, unlike with the
// number set.
ZOKDate RuntimeController::combineWerte(const std::vector<ZOKDate>& werte, DateCombiner::DateCombiner& combiner) const {
    return DateCombiner::combineWerte(werte, combiner);
}

// --- Aggregates through combiners -------------------------------------------------------

ZOKRationalNumber RuntimeController::summe(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
    return regellaufzeit::summe(*laufzeitdaten, ebenenMaske, refs, zustand);
}

// Maximum, minimum and the counts of different values clip strictly (the last argument true),
// while the aggregates for a first value pass false. A new aggregate has to make that choice,
// since it decides which positions the combiner gets to see.
ZOKRationalNumber RuntimeController::maximumFelder(const IterationState& zustand,
                                                   const std::vector<FeldReferenz>& refs) const {
    NumberCombiner::MaxWertCombiner c;
    return combine(refs, zustand, c, true);
}

ZOKRationalNumber RuntimeController::minimumFelder(const IterationState& zustand,
                                                   const std::vector<FeldReferenz>& refs) const {
    NumberCombiner::MinWertCombiner c;
    return combine(refs, zustand, c, true);
}

ZOKRationalNumber RuntimeController::maximum(const ZahlenMenge& werte) const {
    NumberCombiner::MaxWertCombiner c;
    return combineWerte(werte, c);
}

ZOKRationalNumber RuntimeController::minimum(const ZahlenMenge& werte) const {
    NumberCombiner::MinWertCombiner c;
    return combineWerte(werte, c);
}

// Clips without strictness, as erstesDatum and ersterText do. With several references, their order
// in the list belongs to the question, so it must not be rearranged.
ZOKRationalNumber RuntimeController::ersteZahl(const IterationState& zustand,
                                               const std::vector<FeldReferenz>& refs) const {
    NumberCombiner::FirstValueCombinerNumber c;
    return combine(refs, zustand, c, false);
}

ZOKDate RuntimeController::spaetestesDatumFelder(const IterationState& zustand,
                                                 const std::vector<FeldReferenz>& refs) const {
    DateCombiner::MaxValueCombiner c;
    return combine(refs, zustand, c, true);
}

ZOKDate RuntimeController::fruehestesDatumFelder(const IterationState& zustand,
                                                 const std::vector<FeldReferenz>& refs) const {
    DateCombiner::MinValueCombiner c;
    return combine(refs, zustand, c, true);
}

ZOKDate RuntimeController::spaetestesDatum(const std::vector<ZOKDate>& werte) const {
    DateCombiner::MaxValueCombiner c;
    return combineWerte(werte, c);
}

ZOKDate RuntimeController::fruehestesDatum(const std::vector<ZOKDate>& werte) const {
    DateCombiner::MinValueCombiner c;
    return combineWerte(werte, c);
}

ZOKDate RuntimeController::erstesDatum(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
    FirstValueCombinerDate c;
    return combine(refs, zustand, c, false);
}

ZOKString RuntimeController::ersterText(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
    FirstValueCombinerString c;
    return combine(refs, zustand, c, false);
}

// Sameness is judged on values of the combiner's type argument, so numbers are told apart as
// numbers here, while anzahlVerschiedeneTexte tells texts apart.
ZOKRationalNumber RuntimeController::anzahlVerschiedeneZahlen(const IterationState& zustand,
                                                              const std::vector<FeldReferenz>& refs) const {
    NumberOfDifferentValuesCombiner<ZOKRationalNumber> c;
    return combine(refs, zustand, c, true);
}

ZOKRationalNumber RuntimeController::anzahlVerschiedeneTexte(const IterationState& zustand,
                                                             const std::vector<FeldReferenz>& refs) const {
    NumberOfDifferentValuesCombiner<ZOKString> c;
    return combine(refs, zustand, c, true);
}

ZOKRationalNumber RuntimeController::anzahlVerschiedeneDaten(const IterationState& zustand,
                                                             const std::vector<FeldReferenz>& refs) const {
    NumberOfDifferentValuesCombiner<ZOKDate> c;
    return combine(refs, zustand, c, true);
}

// --- Counts -------------------------------------------------------------------------------

ZOKRationalNumber RuntimeController::anzahlMitWert(const IterationState& zustand,
                                                   const std::vector<FeldReferenz>& refs) const {
    // gesamt counts the positions the references span, mitWert those holding a value. With five
    // rows spanned, three present and two filled, the result is 2, marked as possibly higher
    // because 5 > 2. With all five filled it is a plain 5, and an empty list gives a plain 0.
    std::int64_t gesamt = 0;
    std::int64_t mitWert = 0;
    for (const FeldReferenz& ref : refs) {
        FeldInstanzIterator expansion(ref, zustand);
        // Tested before anything of this reference is counted: one reference that cannot be
        // counted makes the whole result undefined, whatever the earlier ones gave.
        if (nichtZaehlbar(*this, expansion)) {
            return ZOKRationalNumber::UNDEFINIERT;
        }
        // Must come before the clipping. Taken afterwards, the positions cut off would be missing
        // from gesamt and the count would look final although those positions hold no value.
        gesamt += expansion.anzahlTupel();
        begrenzeBereich(expansion, true);
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            const int s = zustandMitNachfrage(*this, c.next());
            // A single instance that is not addressable discards the count gathered so far.
            if (s == 2) {
                return ZOKRationalNumber::UNDEFINIERT;
            }
            mitWert += s == 0 ? 1 : 0;
        }
    }
    return anzahl(mitWert, gesamt > mitWert);
}

// Joins the lists in the order of the map's keys and leaves the keys themselves unused. Nothing
// removes repeats, so a reference standing in two lists is counted twice, both in the total and
// among the filled ones.
ZOKRationalNumber RuntimeController::anzahlMitWertAusBereichen(
    const IterationState& zustand, const std::map<std::string, std::vector<FeldReferenz>>& bereiche) const {
    std::vector<FeldReferenz> refs;
    for (const auto& [name, liste] : bereiche) {
        refs.insert(refs.end(), liste.begin(), liste.end());
    }
    return anzahlMitWert(zustand, refs);
}

// alsZahl picks which of the two sought values is compared; the other one is ignored. For the
// texts A, B, A and the sought A the result is a plain 2; with a fourth, empty instance it is 2
// marked as possibly higher.
ZOKRationalNumber RuntimeController::anzahlGleich(const std::string& text, const ZOKRationalNumber& zahl,
                                                  const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                                  bool alsZahl) const {
    std::int64_t gleich = 0;
    bool offen = false;
    for (const FeldReferenz& ref : refs) {
        FeldInstanzIterator expansion(ref, zustand);
        if (nichtZaehlbar(*this, expansion)) {
            return ZOKRationalNumber::UNDEFINIERT;
        }
        // Clipped positions have no value yet but could receive the one sought, so a lowered bound
        // leaves the count open.
        offen = begrenzeBereich(expansion, true) || offen;
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            const RtInternalIdentifier id = c.next();
            const int s = zustandMitNachfrage(*this, id);
            if (s == 2) {
                return ZOKRationalNumber::UNDEFINIERT;
            }
            // An empty instance may still take the sought value and opens the count. One with a
            // different value is settled and does not.
            if (s == 1) {
                offen = true;
            } else if (alsZahl ? leseZahl(id) == zahl : laufzeitdaten->getWert(id) == text) {
                ++gleich;
            }
        }
    }
    return anzahl(gleich, offen);
}

// Yields the highest last index that holds a value. The walk is not clipped, so it also passes
// positions beyond the data. With rows 1 to 4 spanned and values in 1 and 2, the result is 2
// marked as possibly higher; a value in row 4 gives a plain 4, even with gaps below it.
ZOKRationalNumber RuntimeController::hoechsterIndex(const IterationState& zustand,
                                                    const std::vector<FeldReferenz>& refs) const {
    int hoechster = 0;
    int hoechsterBesucht = 0;
    bool gekappt = false;
    const bool unadressierbar = fuerExpansionen(*this, zustand, refs, 0, gekappt, [&](const RtInternalIdentifier& id) {
        const int s = pruefeFeldinstanz(id, false);
        if (s == 2) {
            return true;
        }
        // An identifier without indices counts as index 0, because back() must not be called on an
        // empty vector.
        const int letzter = id.getIndizes().empty() ? 0 : id.getIndizes().back();
        hoechsterBesucht = std::max(hoechsterBesucht, letzter);
        if (s == 0) {
            hoechster = std::max(hoechster, letzter);
        }
        return false;
    });
    if (unadressierbar) {
        return ZOKRationalNumber::UNDEFINIERT;
    }
    return anzahl(hoechster, hoechsterBesucht > hoechster);
}

// Walks the first and the last reference in step and adds up the products of their pairs, ending
// with the shorter of the two. The pairs (2, 3) and (4, 5) give 6 + 20 = 26.
ZOKRationalNumber RuntimeController::summeDerProdukte(const IterationState& zustand,
                                                      const std::vector<FeldReferenz>& refs) const {
    // front() and back() below need at least one expansion.
    if (refs.empty()) {
        return ZOKRationalNumber();
    }
    std::vector<FeldInstanzIterator> expansionen;
    bool gekappt = false;
    for (const FeldReferenz& ref : refs) {
        expansionen.emplace_back(ref, zustand);
        gekappt = begrenzeBereich(expansionen.back(), true) || gekappt;
    }
    ZOKRationalNumber summe;
    // The cursors start once the vector is complete, since a growing vector moves its elements.
    // The walk pairs by position in the expansions and does not compare indices, so both
    // references have to span matching rows.
    for (FeldInstanzIterator::Cursor a = expansionen.front().begin(), b = expansionen.back().begin();
         a.hasNext() && b.hasNext();) {
        const RtInternalIdentifier x = a.next();
        const RtInternalIdentifier y = b.next();
        // Addressability is the one condition here. An empty instance is not skipped but enters
        // the product with whatever leseZahlGespeichert yields for it.
        if (!istAdressierbar(x, false) || !istAdressierbar(y, false)) {
            return ZOKRationalNumber::UNDEFINIERT;
        }
        summe = summe + leseZahlGespeichert(x) * leseZahlGespeichert(y);
    }
    if (gekappt) {
        // A clipped walk has left pairs out, so the sum is rebuilt with two of its marks set,
        // where anzahl sets just one. Only the rational number is carried over; the marks the sum
        // had itself are replaced.
        return ZOKRationalNumber(summe.getRationalNumber(), false, true, true, false);
    }
    return summe;
}

// A failed insert into the set is the sign of a duplicate, and the walk stops there. For a number
// field, different spellings of one number count as the same value, while texts must match
// exactly.
ValidationResult RuntimeController::hatDoppelteWerte(const IterationState& zustand,
                                                     const std::vector<FeldReferenz>& refs) const {
    const bool alsZahl = hatZahlformat(*laufzeitdaten, refs);
    ZahlenMenge zahlen;
    std::set<std::string> texte;
    bool gekappt = false;
    const bool doppelt = fuerExpansionen(*this, zustand, refs, 1, gekappt, [&](const RtInternalIdentifier& id) {
        // Instances without a value are passed over, so two empty fields do not count as
        // duplicates.
        if (pruefeFeldinstanz(id, false) != 0) {
            return false;
        }
        return alsZahl ? !zahlen.insert(leseZahl(id)).second : !texte.insert(laufzeitdaten->getWert(id)).second;
    });
    return doppelt ? ValidationResult::True : ValidationResult::False;
}

// --- Value sets -------------------------------------------------------------------------------

namespace {

// The stored texts of the valued instances of the references.
std::set<std::string> sammleWerte(const RuntimeController& rc, const IterationState& zustand,
                                  const std::vector<FeldReferenz>& refs) {
    // Empty instances and those not addressable are both left out without a trace. A caller that
    // has to tell them apart needs sammleWerteMitPruefung.
    std::set<std::string> werte;
    bool gekappt = false;
    fuerExpansionen(rc, zustand, refs, 1, gekappt, [&](const RtInternalIdentifier& id) {
        if (rc.pruefeFeldinstanz(id, false) == 0) {
            werte.insert(rc.getRuntimeData()->getWert(id));
        }
        return false;
    });
    return werte;
}

// sammleWerte that fails on an instance that is not addressable and, in a
// partial run, on an open Usb of a field the run does not cover; `offen`
// rises at an empty instance and at a position the mask had to clip.
bool sammleWerteMitPruefung(const RuntimeController& rc, const IterationState& zustand,
                            const std::vector<FeldReferenz>& refs, std::set<std::string>& werte, bool& offen) {
    const RuntimeData& daten = *rc.getRuntimeData();
    for (const FeldReferenz& ref : refs) {
        FeldInstanzIterator expansion(ref, zustand);
        // In a partial run the values under an open Usb may be known in part only. The field's
        // name is then noted as missing in the run's data before the failure is reported.
        if (expansion.istUsbOffen() && !rc.getEbenenMaske().empty() &&
            !regellaufzeit::istTeilvalidiert(daten, ref.getName())) {
            daten.vermisse(ref.getName());
            return false;
        }
        offen = rc.begrenzeBereich(expansion, true) || offen;
        for (FeldInstanzIterator::Cursor c = expansion.begin(); c.hasNext();) {
            const RtInternalIdentifier id = c.next();
            const int s = rc.pruefeFeldinstanz(id, false);
            // On failure werte may already hold part of the values. Both callers give False at
            // once and do not use it.
            if (s == 2) {
                return false;
            }
            if (s == 1) {
                offen = true;
            } else {
                werte.insert(daten.getWert(id));
            }
        }
    }
    return true;
}

// Different spellings of the same number melt into one entry. Callers build the number set and the
// text set from the same texts and let alsZahlen choose between them, so this also runs where
// liegtIn will look only at the texts.
ZahlenMenge zahlenmenge(const std::set<std::string>& texte) {
    ZahlenMenge zahlen;
    for (const std::string& t : texte) {
        zahlen.insert(ZOKRationalNumber(RationalNumber(std::string_view(t))));
    }
    return zahlen;
}

// Wraps the texts because liegtIn looks up a ZOKString, so membership follows that type's
// ordering.
std::set<ZOKString> textmenge(const std::set<std::string>& texte) {
    std::set<ZOKString> m;
    for (const std::string& t : texte) {
        m.insert(ZOKString(t));
    }
    return m;
}

}  // namespace

namespace {

// Whether the valued instance's value lies in the set (numbers by value).
bool liegtIn(const RuntimeController& rc, const RtInternalIdentifier& id, const ZahlenMenge& zahlen,
             const std::set<ZOKString>& texte, bool alsZahlen) {
    // The instance must hold a value; the callers check that first. find goes by the ordering of
    // the set, and a hit counts only if the plain rational numbers agree as well, so being
    // equivalent in that ordering alone is not enough.
    if (alsZahlen) {
        const ZOKRationalNumber z = rc.leseZahl(id);
        const auto it = zahlen.find(z);
        return it != zahlen.end() && it->getRationalNumber() == z.getRationalNumber();
    }
    return texte.count(ZOKString(rc.getRuntimeData()->getWert(id))) != 0;
}

// An empty text set gives False, also when the values are compared as numbers.
ValidationResult einWert(const RuntimeController& rc, const IterationState& zustand,
                         const std::vector<FeldReferenz>& refs, const ZahlenMenge& zahlen,
                         const std::set<ZOKString>& texte, bool alsZahlen, bool darin) {
    // The text set stands for both sets here, so callers that compare numbers must fill it too, or
    // the test ends before a number is looked at.
    if (texte.empty()) {
        return ValidationResult::False;
    }
    bool gekappt = false;
    // darin turns the search round. With the values A and B and the set {A}, the search with true
    // stops at A and the one with false at B, so einWertInMenge and einWertNichtInMenge can both
    // be True for the same fields. The state is tested first because liegtIn reads the value.
    const bool gefunden = fuerExpansionen(rc, zustand, refs, 1, gekappt, [&](const RtInternalIdentifier& id) {
        return rc.pruefeFeldinstanz(id, false) == 0 && liegtIn(rc, id, zahlen, texte, alsZahlen) == darin;
    });
    return gefunden ? ValidationResult::True : ValidationResult::False;
}

}  // namespace

ValidationResult RuntimeController::einWertInMenge(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                                   const ZahlenMenge& zahlen, const std::set<ZOKString>& texte,
                                                   bool alsZahlen) const {
    return einWert(*this, zustand, refs, zahlen, texte, alsZahlen, true);
}

// Asks for one value outside the set, which is not the opposite of einWertInMenge. An empty set
// gives False here too, although the values do lie outside it.
ValidationResult RuntimeController::einWertNichtInMenge(const IterationState& zustand,
                                                        const std::vector<FeldReferenz>& refs,
                                                        const ZahlenMenge& zahlen, const std::set<ZOKString>& texte,
                                                        bool alsZahlen) const {
    return einWert(*this, zustand, refs, zahlen, texte, alsZahlen, false);
}

// True needs a value in each visited instance and none of them in the set. There is no shortcut
// for an empty set as in einWert: with it, filled fields give True.
ValidationResult RuntimeController::keinWertInMenge(const IterationState& zustand,
                                                    const std::vector<FeldReferenz>& refs, const ZahlenMenge& zahlen,
                                                    const std::set<ZOKString>& texte, bool alsZahlen) const {
    bool offen = false;
    // offen collects two signs: the walk raises it when a bound was lowered, the callback at an
    // empty instance. In both cases a value could still arrive that lies in the set.
    const bool getroffen = fuerExpansionen(*this, zustand, refs, 2, offen, [&](const RtInternalIdentifier& id) {
        const int s = pruefeFeldinstanz(id, false);
        if (s == 1) {
            offen = true;
            return false;
        }
        return s == 2 || liegtIn(*this, id, zahlen, texte, alsZahlen);
    });
    // A hit, or an instance that is not addressable, outweighs open positions, because no later
    // value could undo it.
    if (getroffen) {
        return ValidationResult::False;
    }
    return offen ? ValidationResult::Undecided : ValidationResult::True;
}

// Gathers the values of b and looks for one of them in a. The format of a alone decides whether
// numbers or texts are compared. If b holds no value, the set is empty and the result is False.
ValidationResult RuntimeController::wertInAnderenFeldern(const IterationState& zustand,
                                                         const std::vector<FeldReferenz>& a,
                                                         const std::vector<FeldReferenz>& b) const {
    const std::set<std::string> werte = sammleWerte(*this, zustand, b);
    return einWertInMenge(zustand, a, zahlenmenge(werte), textmenge(werte), hatZahlformat(*laufzeitdaten, a));
}

ValidationResult RuntimeController::wertNichtInAnderenFeldern(const IterationState& zustand,
                                                              const std::vector<FeldReferenz>& a,
                                                              const std::vector<FeldReferenz>& b) const {
    std::set<std::string> werte;
    bool offen = false;
    // The order matters: if a holds no value, b is not read at all and no missing field is noted
    // for it.
    if (keinerHatWert(zustand, a) || !sammleWerteMitPruefung(*this, zustand, b, werte, offen)) {
        return ValidationResult::False;
    }
    // An empty instance in b might still take the very value found missing there. With 5 in a, and
    // 3 and an empty field in b, the search gives True and is lowered to Undecided. False stays
    // False.
    return offenWenn(
        offen, einWertNichtInMenge(zustand, a, zahlenmenge(werte), textmenge(werte), hatZahlformat(*laufzeitdaten, a)));
}

// Unlike wertNichtInAnderenFeldern, this does not ask first whether a holds a value; if a is
// wholly empty, keinWertInMenge gives Undecided. With 3 in both lists the result is False, even if
// b has empty fields besides.
ValidationResult RuntimeController::keinWertInAnderenFeldern(const IterationState& zustand,
                                                             const std::vector<FeldReferenz>& a,
                                                             const std::vector<FeldReferenz>& b) const {
    std::set<std::string> werte;
    bool offen = false;
    if (!sammleWerteMitPruefung(*this, zustand, b, werte, offen)) {
        return ValidationResult::False;
    }
    return offenWenn(
        offen, keinWertInMenge(zustand, a, zahlenmenge(werte), textmenge(werte), hatZahlformat(*laufzeitdaten, a)));
}

// --- Date ranges ---------------------------------------------------------------------------------

ValidationResult RuntimeController::bereicheUeberschneidenSich(const IterationState& zustand,
                                                               const std::vector<FeldReferenz>& refs) const {
    const ValidationLogger& log = loggerOderStumm(logger);
    // Holds the ranges met so far, which have no overlap among themselves, since the walk ends at
    // the first one found.
    std::vector<DatumBereich> gesehen;
    bool gekappt = false;
    const bool ueberschneidung = fuerExpansionen(*this, zustand, refs, 1, gekappt, [&](const RtInternalIdentifier& id) {
        if (pruefeFeldinstanz(id, false) != 0) {
            return false;
        }
        DatumBereich bereich(bereichsanfang(id).getWert(), bereichsende(id).getWert(), log);
        // Tested before the range joins the list, otherwise it would meet itself. After ranges
        // over days 1 to 10 and 11 to 20, one over days 8 to 12 overlaps and ends the walk.
        if (bereich.ueberschneidetEinen(gesehen)) {
            return true;
        }
        gesehen.push_back(std::move(bereich));
        return false;
    });
    return ueberschneidung ? ValidationResult::True : ValidationResult::False;
}

// Only the first reference of a takes part, and of a repeatable one only its first instance.
// Further references and rows of a are not looked at.
ValidationResult RuntimeController::bereichUeberschneidetAndere(const IterationState& zustand,
                                                                const std::vector<FeldReferenz>& a,
                                                                const std::vector<FeldReferenz>& b) const {
    if (a.empty()) {
        return ValidationResult::False;
    }
    // A repeatable reference needs the expansion to name its first instance; a single one is
    // resolved from the state directly.
    const RtInternalIdentifier erster = a.front().istWiederholbar()
                                            ? FeldInstanzIterator(a.front(), zustand).ersterIdentifier()
                                            : RtInternalIdentifier::fromFeldReferenz(a.front(), zustand);
    // Without a value there is no start or end to read, so the result is False before b is
    // visited.
    if (pruefeFeldinstanz(erster, false) != 0) {
        return ValidationResult::False;
    }
    const ValidationLogger& log = loggerOderStumm(logger);
    const DatumBereich bereich(bereichsanfang(erster).getWert(), bereichsende(erster).getWert(), log);
    bool gekappt = false;
    const bool ueberschneidung = fuerExpansionen(*this, zustand, b, 1, gekappt, [&](const RtInternalIdentifier& id) {
        // The state test shields the reading of the range, as instances of b may be empty or not
        // addressable.
        return pruefeFeldinstanz(id, false) == 0 &&
               bereich.ueberschneidetSich(DatumBereich(bereichsanfang(id).getWert(), bereichsende(id).getWert(), log));
    });
    return ueberschneidung ? ValidationResult::True : ValidationResult::False;
}

// --- Uniqueness and the sub-area guard ---------------------------------------------------------------

IterationsBereich RuntimeController::eindeutigkeitsBereich(const IterationState& zustand,
                                                           const std::vector<int>& ebenen, int position) const {
    return regellaufzeit::eindeutigkeitsBereich(*laufzeitdaten, zustand, ebenen, position);
}

// The cache belongs to the caller and comes by non-const reference, so what is recorded in it
// outlives this call. No mask is handed over, unlike with the combiners.
void RuntimeController::pruefeEindeutigkeit(const IterationState& zustand, const std::vector<FeldReferenz>& schluessel,
                                            const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache,
                                            int position) const {
    regellaufzeit::pruefeEindeutigkeit(*laufzeitdaten, zustand, schluessel, ebenen, cache, position);
}

// Takes the same arguments as pruefeEindeutigkeit, the cache included, but gives the outcome back
// as a result. Both calls must get the same key and levels when they speak of one group.
ValidationResult RuntimeController::istEindeutig(const IterationState& zustand,
                                                 const std::vector<FeldReferenz>& schluessel,
                                                 const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache,
                                                 int position) const {
    return regellaufzeit::istEindeutig(*laufzeitdaten, zustand, schluessel, ebenen, cache, position);
}

// A changed index mapping means the rule cannot be evaluated. The reason is reported here, so a
// caller that gets false has to leave the rule without reporting again.
bool RuntimeController::pruefeUsbIndexFelder() {
    if (laufzeitdaten->getIndexAbbildung().isChanged()) {
        regelNichtAusgewertet("Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
        return false;
    }
    return true;
}

}  // namespace kalvorrules_48_0
