// Comparisons by operator code, tests against literal sets, rounding of
// fields, and the type and category tests.

#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "kalvorrules/runtime/Vergleiche.h"

namespace kalvorrules_48_0 {

namespace {

// Yields only True or False. The methods that can also answer Undecided return that value
// themselves, before or instead of calling this.
const ValidationResult& alsErgebnis(bool b) { return b ? ValidationResult::True : ValidationResult::False; }

}  // namespace

ValidationResult RuntimeController::vergleiche(const std::int32_t* code, const ZOKRationalNumber& a,
                                               const ZOKRationalNumber& b) const {
    // Only the first integer behind code is read, as in the other comparisons here, so the pointer
    // must not be null.
    return vergleicheZahlen(*code, a, b);
}

ValidationResult RuntimeController::vergleicheDatum(const std::int32_t* code, const ZOKDate& a,
                                                    const ZOKDate& b) const {
    // The order of the tests fixes the result. A comparison that fails, or an undefined side,
    // gives False even if a date is only partly known; a partly known date turns only a comparison
    // that holds into Undecided. The comparison runs before the flags are read, so vergleicheDaten
    // also receives the stored moment of an undefined date.
    if (!vergleicheDaten(*code, a.getWert(), b.getWert()) || a.isUndefiniert() || b.isUndefiniert()) {
        return ValidationResult::False;
    }
    return a.isTeilbekannt() || b.isTeilbekannt() ? ValidationResult::Undecided : ValidationResult::True;
}

ValidationResult RuntimeController::vergleicheWerte(const std::int32_t* code, const ZOKString& a,
                                                    const std::string& b) const {
    // A value that is not available gives False for each operator, including one that tests for
    // inequality. Negating the operator therefore does not negate the result.
    if (istNichtVerfuegbar(a)) {
        return ValidationResult::False;
    }
    // The namespace is needed here: inside the class a plain vergleicheTexte would find the member
    // of that name, which takes a pointer, and hide the free function that takes the operator
    // itself.
    return alsErgebnis(kalvorrules_48_0::vergleicheTexte(*code, a.getText(), b));
}

ValidationResult RuntimeController::vergleicheFelder(const std::int32_t* code, const ZOKString& a,
                                                     const ZOKString& b) const {
    if (istNichtVerfuegbar(a) || istNichtVerfuegbar(b)) {
        return ValidationResult::False;
    }
    return alsErgebnis(kalvorrules_48_0::vergleicheTexte(*code, a.getText(), b.getText()));
}

ValidationResult RuntimeController::vergleicheTextMitWert(const std::int32_t* code, const std::string& a,
                                                          const ZOKString& b) const {
    if (istNichtVerfuegbar(b)) {
        return ValidationResult::False;
    }
    return alsErgebnis(kalvorrules_48_0::vergleicheTexte(*code, a, b.getText()));
}

ValidationResult RuntimeController::vergleicheTexte(const std::int32_t* code, const std::string& a,
                                                    const std::string& b) const {
    return alsErgebnis(kalvorrules_48_0::vergleicheTexte(*code, a, b));
}

ValidationResult RuntimeController::vergleicheMuster(const std::int32_t* code, const ZOKString& wert,
                                                     const std::string& muster) const {
    // Operator 12 is the negated match; each other code is treated as a plain match. The missing
    // value is tested first, so a field without value gives False under 12 too, although it does
    // not match the pattern.
    const int c = *code;
    if (!wert.hatWert()) {
        return ValidationResult::False;
    }
    // Pattern texts come from the generated code only, so the cache stays small.
    const bool passt = PatternCache::get(muster).matches(wert.getText());
    return alsErgebnis(c == 12 ? !passt : passt);
}

// --- Literal sets ----------------------------------------------------------------------------

ValidationResult RuntimeController::istInListe(const IterationState& zustand, const FeldReferenz& ref,
                                               const std::set<ZOKString>& menge) const {
    const ZOKString v = leseString(RtInternalIdentifier::ausFeldReferenz(ref, zustand));
    // An empty text is never a member, even if the set holds an empty element.
    return alsErgebnis(!v.getText().empty() && menge.count(v) != 0);
}

ValidationResult RuntimeController::istNichtInListe(const IterationState& zustand, const FeldReferenz& ref,
                                                    const std::set<ZOKString>& menge) const {
    const ZOKString v = leseString(RtInternalIdentifier::ausFeldReferenz(ref, zustand));
    // Not the negation of istInListe: an empty field gives False in both tests, so a rule on a
    // missing value fires in neither direction.
    if (v.getText().empty() || menge.count(v) != 0) {
        return ValidationResult::False;
    }
    // The field's text is not in the set at this point, but an element that is not fully known
    // could still stand for it. The first such element in set order decides, undefined as False
    // and partly known as Undecided. True needs a set without either kind.
    for (const ZOKString& element : menge) {
        if (element.isUndefiniert()) {
            return ValidationResult::False;
        }
        if (element.isTeilbekannt()) {
            return ValidationResult::Undecided;
        }
    }
    return ValidationResult::True;
}

ValidationResult RuntimeController::istInZahlenliste(const IterationState& zustand, const FeldReferenz& ref,
                                                     const ZahlenMenge& menge) const {
    const std::string roh = leseRohwert(RtInternalIdentifier::ausFeldReferenz(ref, zustand));
    if (roh.empty()) {
        return ValidationResult::False;
    }
    const ZOKRationalNumber n{RationalNumber(std::string_view(roh))};
    const auto it = menge.find(n);
    // A hit under the set's own ordering is not enough: the rational numbers must be equal as
    // well, and the element found must be fully known. Otherwise the answer is False, not
    // Undecided.
    return alsErgebnis(it != menge.end() && it->getRationalNumber() == n.getRationalNumber() &&
                       istVollstaendigBekannt(*it));
}

ValidationResult RuntimeController::istNichtInZahlenliste(const IterationState& zustand, const FeldReferenz& ref,
                                                          const ZahlenMenge& menge) const {
    const std::string roh = leseRohwert(RtInternalIdentifier::ausFeldReferenz(ref, zustand));
    if (roh.empty()) {
        return ValidationResult::False;
    }
    // The braces matter. With parentheses the line would declare a function named n with a
    // parameter roh instead of parsing the text.
    const RationalNumber n{std::string_view(roh)};
    bool teilbekannt = false;
    // The loop goes on after a partly known element because a later exact hit must still win. With
    // a partly known 5 and a known 7 in the set, a field holding 7 gives False, while 8 gives
    // Undecided, and so does 5, since the number of a partly known element is not compared. An
    // undefined element ends the test with False.
    for (const ZOKRationalNumber& element : menge) {
        if (element.isUndefiniert()) {
            return ValidationResult::False;
        }
        if (element.isTeilbekannt()) {
            teilbekannt = true;
        } else if (element.getRationalNumber() == n) {
            return ValidationResult::False;
        }
    }
    return teilbekannt ? ValidationResult::Undecided : ValidationResult::True;
}

// --- Rounding and absolute values of fields --------------------------------------------------

ZOKRationalNumber RuntimeController::rundeAufFeld(const RtInternalIdentifier& id, int stellen) const {
    // The number is read first and then rounded as a ZOKRationalNumber, so that type decides what
    // becomes of the knowledge flags. The same holds for the two roundings below and for betrag.
    return leseZahl(id).rundeAuf(stellen);
}

ZOKRationalNumber RuntimeController::rundeAbFeld(const RtInternalIdentifier& id, int stellen) const {
    return leseZahl(id).rundeAb(stellen);
}

ZOKRationalNumber RuntimeController::rundeFeld(const RtInternalIdentifier& id, int stellen) const {
    return leseZahl(id).runde(stellen);
}

ZOKRationalNumber RuntimeController::betrag(const IterationState& zustand, const FeldReferenz& ref) const {
    // Fixes the reference to the instance of the current iteration and leaves the rest to the
    // overload for identifiers.
    return betrag(RtInternalIdentifier::ausFeldReferenz(ref, zustand));
}

ZOKRationalNumber RuntimeController::betrag(const RtInternalIdentifier& id) const { return leseZahl(id).abs(); }

// --- Type and category tests --------------------------------------------------------------------

namespace {

// 0 valid, 1 invalid, -1 for an instance without value.
int typpruefung(const RuntimeController& rc, const IterationState& zustand, const FeldReferenz& ref,
                const std::string& typ) {
    const RtInternalIdentifier id = RtInternalIdentifier::ausFeldReferenz(ref, zustand);
    // The instance is checked before its value is fetched below. Any result other than 0 counts as
    // no value, which keeps such an instance apart from an invalid one.
    if (rc.pruefeFeldinstanz(id, false) != 0) {
        return -1;
    }
    const FormatDefinitionVordefiniert format(-1, -1, typ);
    // The controller may have no modus; checkValue then gets a null pointer in place of the
    // defdatenSteuernummer.
    const ValidierungsModus* modus = rc.getModus();
    return format.checkValue(rc.getRuntimeData()->getWert(id),
                             modus != nullptr ? modus->defdatenSteuernummer : nullptr) == 0
               ? 0
               : 1;
}

}  // namespace

ValidationResult RuntimeController::istGueltigerTypwert(const IterationState& zustand, const FeldReferenz& ref,
                                                        const std::string& typ) const {
    return alsErgebnis(typpruefung(*this, zustand, ref, typ) == 0);
}

ValidationResult RuntimeController::istUngueltigerTypwert(const IterationState& zustand, const FeldReferenz& ref,
                                                          const std::string& typ) const {
    // Compares with 1 rather than negating istGueltigerTypwert: for an instance without value
    // typpruefung returns -1, and both tests give False.
    return alsErgebnis(typpruefung(*this, zustand, ref, typ) == 1);
}

ValidationResult RuntimeController::istInKategorie(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                                   const std::vector<ZOKString>& kategorien) const {
    std::vector<std::string> werte;
    // Each category must be fully known and have a value. A single one that is not gives False,
    // even if the field would match another category in the list.
    for (const ZOKString& k : kategorien) {
        if (k.isTeilbekannt() || k.isUndefiniert() || !k.hatWert()) {
            return ValidationResult::False;
        }
        werte.push_back(k.getText());
    }
    if (refs.empty()) {
        return ValidationResult::False;
    }
    // Only the first reference is evaluated, for the value here and for the format below; further
    // entries in refs have no effect. The test for an empty list above has to come first, because
    // front() on an empty vector is undefined.
    const ZOKString v = getString(zustand, refs.front());
    if (v.isTeilbekannt() || v.isUndefiniert() || !v.hatWert()) {
        return ValidationResult::False;
    }
    // The cast gives null for a field whose format is not a string format, and the result is then
    // False. Otherwise the text must be among the values that the format lists for the given
    // categories.
    const auto* format =
        dynamic_cast<const FormatDefinitionString*>(regellaufzeit::formatVon(*laufzeitdaten, refs.front().getName()));
    return alsErgebnis(format != nullptr && format->getKategorieWerte(werte).count(v.getText()) != 0);
}

}  // namespace kalvorrules_48_0
