#pragma once
// Combiners fold the values of a repeated field, one instance after the
// other, into one aggregate: sum, smallest and largest value, earliest and
// latest date, first value, number of different values.
//
// An instance whose value is undefined or partly known is not simply
// skipped: it makes the aggregate partly known in the direction in which it
// could move it (a sum may become larger, and smaller where the field
// admits negative values; a maximum larger; a minimum smaller). A combiner
// lives on the stack of one rule operation, is fed by one applier and asked
// once for its result.

#include <set>
#include <string>
#include <vector>

#include "kalvorrules/runtime/ZOKDate.h"
#include "kalvorrules/runtime/ZOKValue.h"

namespace kalvorrules_48_0 {

class IFormatDefinition;

template <class T, class R>
class Combiner {
public:
    virtual ~Combiner() = default;
    // The result for an aggregate that cannot be determined.
    virtual R getUndefiniert() const = 0;
    // The aggregate; `teilbekannt` forces a partly known result.
    virtual R getErgebnis(bool teilbekannt) const = 0;
    // Folds one value in. `ueberspringeUnbekannte`: an unknown zero (0 that
    // is undefined or partly known) is noted instead of folded in.
    virtual void kombiniere(const T& wert, const IFormatDefinition* format, bool ueberspringeUnbekannte) = 0;
    // Notes that an input was missing or partly known.
    virtual void markiereTeilbekannt(const IFormatDefinition* format) = 0;
};

namespace NumberCombiner {

class NumberCombiner : public Combiner<ZOKRationalNumber, ZOKRationalNumber> {
public:
    ZOKRationalNumber getUndefiniert() const override { return ZOKRationalNumber::UNDEFINIERT; }
    ZOKRationalNumber getErgebnis(bool teilbekannt) const override;
    void kombiniere(const ZOKRationalNumber& wert, const IFormatDefinition* format,
                    bool ueberspringeUnbekannte) override;
    void markiereTeilbekannt(const IFormatDefinition* format) override;

    // The fold step of the kind: the new accumulator for one more value.
    virtual ZOKRationalNumber verknuepfe(const ZOKRationalNumber& wert) const = 0;
    // Whether a missing input could make the result larger, or smaller.
    virtual bool kannGroesserWerden() const = 0;
    virtual bool kannKleinerWerden(const IFormatDefinition* format) const = 0;

protected:
    bool teilbekanntGesehen = false;
    bool kleinerMoeglich = false;
    bool nochKeinWert = true;
    ZOKRationalNumber akkumulator;  // 0, every flag clear: a sum over nothing is 0

    friend ZOKRationalNumber combineWerte(const ZahlenMenge& werte, NumberCombiner& combiner);
};

class SummeCombiner : public NumberCombiner {
public:
    ZOKRationalNumber verknuepfe(const ZOKRationalNumber& wert) const override { return akkumulator + wert; }
    bool kannGroesserWerden() const override { return true; }
    // Smaller only where the field admits negative values.
    bool kannKleinerWerden(const IFormatDefinition* format) const override {
        return !istZahlformatOhneNegative(format);
    }
};

class MinWertCombiner : public NumberCombiner {
public:
    ZOKRationalNumber verknuepfe(const ZOKRationalNumber& wert) const override {
        return nochKeinWert ? wert : min(akkumulator, wert);
    }
    bool kannGroesserWerden() const override { return false; }
    bool kannKleinerWerden(const IFormatDefinition*) const override { return true; }
};

class MaxWertCombiner : public NumberCombiner {
public:
    ZOKRationalNumber verknuepfe(const ZOKRationalNumber& wert) const override {
        return nochKeinWert ? wert : max(akkumulator, wert);
    }
    bool kannGroesserWerden() const override { return true; }
    bool kannKleinerWerden(const IFormatDefinition*) const override { return false; }
};

// The first value; an unknown instance before it leaves it open in both
// directions (asked when the unknown input arrives, and at the end).
class FirstValueCombinerNumber : public NumberCombiner {
public:
    ZOKRationalNumber verknuepfe(const ZOKRationalNumber& wert) const override {
        return nochKeinWert ? wert : akkumulator;
    }
    bool kannGroesserWerden() const override { return nochKeinWert && teilbekanntGesehen; }
    bool kannKleinerWerden(const IFormatDefinition*) const override { return nochKeinWert && teilbekanntGesehen; }
};

// Folds the numbers of a set in ascending order by verknuepfe alone.
ZOKRationalNumber combineWerte(const ZahlenMenge& werte, NumberCombiner& combiner);

}  // namespace NumberCombiner

namespace DateCombiner {

class DateCombiner : public Combiner<ZOKDate, ZOKDate> {
public:
    ZOKDate getUndefiniert() const override { return ZOKDate::UNDEFINIERT; }
    ZOKDate getErgebnis(bool teilbekannt) const override {
        return teilbekannt || teilbekanntGesehen ? akkumulator.mitTeilbekannt() : akkumulator;
    }
    void kombiniere(const ZOKDate& wert, const IFormatDefinition*, bool) override { akkumulator = verknuepfe(wert); }
    void markiereTeilbekannt(const IFormatDefinition*) override { teilbekanntGesehen = true; }

    virtual ZOKDate verknuepfe(const ZOKDate& wert) const = 0;

protected:
    ZOKDate akkumulator = ZOKDate::LEER;
    bool teilbekanntGesehen = false;
};

class MinValueCombiner : public DateCombiner {
public:
    ZOKDate verknuepfe(const ZOKDate& wert) const override { return min(akkumulator, wert); }
};

class MaxValueCombiner : public DateCombiner {
public:
    ZOKDate verknuepfe(const ZOKDate& wert) const override { return max(akkumulator, wert); }
};

// Folds the dates of a list in list order by verknuepfe alone.
ZOKDate combineWerte(const std::vector<ZOKDate>& werte, DateCombiner& combiner);

}  // namespace DateCombiner

class FirstValueCombinerDate : public Combiner<ZOKDate, ZOKDate> {
public:
    ZOKDate getUndefiniert() const override { return ZOKDate::UNDEFINIERT; }
    ZOKDate getErgebnis(bool teilbekannt) const override;
    void kombiniere(const ZOKDate& wert, const IFormatDefinition* format, bool ueberspringeUnbekannte) override;
    void markiereTeilbekannt(const IFormatDefinition*) override { teilbekanntGesehen = true; }

private:
    ZOKDate::Zeitpunkt wert;  // not-a-date-time
    bool teilbekannt = false;
    bool undefiniert = false;
    bool teilbekanntGesehen = false;
};

class FirstValueCombinerString : public Combiner<ZOKString, ZOKString> {
public:
    ZOKString getUndefiniert() const override { return ZOKString::UNDEFINIERT; }
    ZOKString getErgebnis(bool) const override { return wert; }
    void kombiniere(const ZOKString& w, const IFormatDefinition*, bool) override {
        if (nochKeinWert && !w.getText().empty()) {
            wert = w;
            nochKeinWert = false;
        }
    }
    void markiereTeilbekannt(const IFormatDefinition*) override {}

private:
    ZOKString wert = ZOKString::TEILBEKANNT;
    bool nochKeinWert = true;
};

// The ordered sets of the distinct-values combiner: numbers by held value
// (invalid values first, equal among themselves), texts byte-wise, dates by
// value and flags.
template <class T>
struct WerteMenge {
    using Typ = std::set<T>;
};
template <>
struct WerteMenge<ZOKRationalNumber> {
    using Typ = ZahlenMenge;
};

// The number of different values; equal numbers count once whatever their
// flags, dates with different flags twice.
template <class T>
class NumberOfDifferentValuesCombiner : public Combiner<T, ZOKRationalNumber> {
public:
    ZOKRationalNumber getUndefiniert() const override { return ZOKRationalNumber::UNDEFINIERT; }
    ZOKRationalNumber getErgebnis(bool teilbekannt) const override {
        bool undefiniert = false;
        bool elementTeilbekannt = false;
        for (const T& w : werte) {
            undefiniert = undefiniert || w.isUndefiniert();
            elementTeilbekannt = elementTeilbekannt || w.isTeilbekannt();
        }
        const RationalNumber anzahl(static_cast<long long>(werte.size()));
        if (teilbekannt) return ZOKRationalNumber(anzahl, undefiniert, true, true, false);
        return ZOKRationalNumber(anzahl, undefiniert, teilbekanntGesehen || elementTeilbekannt, elementTeilbekannt,
                                 false);
    }
    void kombiniere(const T& wert, const IFormatDefinition*, bool) override {
        if (wert.hatWert())
            werte.insert(wert);
        else
            teilbekanntGesehen = true;
    }
    void markiereTeilbekannt(const IFormatDefinition*) override { teilbekanntGesehen = true; }

private:
    typename WerteMenge<T>::Typ werte;
    bool teilbekanntGesehen = false;
};

extern template class NumberOfDifferentValuesCombiner<ZOKRationalNumber>;
extern template class NumberOfDifferentValuesCombiner<ZOKString>;
extern template class NumberOfDifferentValuesCombiner<ZOKDate>;

}  // namespace kalvorrules_48_0
