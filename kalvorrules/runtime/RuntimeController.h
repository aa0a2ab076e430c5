/*
 * Gives rule code its view of a validation run: borrowed pointers to the run's services, and
 * operations on fields that read through them. An operation usually takes an IterationState and
 * one or more FeldReferenz, and answers with a value (ZOKString, ZOKRationalNumber, ZOKDate) or a
 * ValidationResult, whose Undecided stands beside True and False. Unknown and undefined states
 * travel inside the values, so a rule can pass a result on and test it later. Const on an
 * operation covers the controller's own members; the sink, the logger and the runtime data stay
 * writable through their pointers.
 */
#pragma once

// The object every generated rule is written against: it holds what one
// validation run gives the rules (meta data, result sink, logger, mode,
// runtime data, the partial-run level mask, the reference time). The
// rule-facing operations (tests, value access, comparisons, aggregates)
// are non-virtual members that read these; MainValidatorController adds
// the announcing and reporting of rules.

#include "kalvorrules/meta/EbenenMaske.h"
#include "kalvorrules/runtime/Bereichsablage.h"
#include "kalvorrules/runtime/Combiner.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/ValidationResult.h"
#include "kalvorrules/runtime/ZOKDate.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class FeldInstanzIterator;
class IErgebnis;
class IMetaDataValidierung;
class RepetitionNotUniqueErrorCache;
class RuntimeData;
class ValidationLogger;
class ValidierungsModus;

// Abstract through regelNichtAusgewertet, so a run needs a derived controller. The base holds five
// borrowed pointers, and by value a level mask, a time, a range store and the rule notes; these
// last four begin and end with the object.
class RuntimeController {
public:
    // Nothing is owned; all must outlive the controller.
    RuntimeController(IErgebnis* ergebnis, RuntimeData* laufzeitdaten, ValidationLogger* logger,
                      const ValidierungsModus* modus, const IMetaDataValidierung* meta);
    // Two controllers over one run would share the borrowed data but keep separate masks, range
    // stores and notes, and so could answer differently. Declaring the deleted copy also
    // suppresses the implicit move, so the object stays where it was built.
    RuntimeController(const RuntimeController&) = delete;
    RuntimeController& operator=(const RuntimeController&) = delete;
    virtual ~RuntimeController();

    // Reports that the current rule is not evaluated, with the reason.
    virtual void regelNichtAusgewertet(const std::string& grund) = 0;

    // The accessors hand back the constructor's arguments untested, so a null given there comes
    // out as null here.
    ValidationLogger* getLogger() const noexcept { return logger; }
    RuntimeData* getRuntimeData() const noexcept { return laufzeitdaten; }
    const IMetaDataValidierung* getMeta() const noexcept { return meta; }
    IErgebnis* getErgebnis() const noexcept { return ergebnis; }
    const ValidierungsModus* getModus() const noexcept { return modus; }
    // Empty in a full run; a set bit marks a level the relevant instances
    // of a partial run leave open (bit 0 the sub-area level).
    const EbenenMaske& getEbenenMaske() const noexcept { return ebenenMaske; }
    // Taken from the mode at construction. Without a mode it is a default-built ptime, which Boost
    // defines as not_a_date_time, so date arithmetic on it gives no usable moment and callers
    // should test for that first.
    const boost::posix_time::ptime& getZeitpunkt() const noexcept { return zeitpunkt; }
    // The tuples of the rules' ranges under the current restriction, for the
    // rules of one shape to share.
    Bereichsablage& getBereichsablage() noexcept { return bereichsablage; }
    // One note per rule the rule kit keeps (by the number it gives the
    // rule), for what the kit finds that holds for this run: what it was
    // asked under (a key of the kit's choosing), its answer and the formal
    // errors it was found at (RuntimeData::fehlerstand). Empty at the start
    // of a run.
    struct Regelvermerk {
        // An opaque address, good for comparing only, since a void pointer cannot be read through.
        // Null marks a note nobody has written yet, so a real key must not be null.
        const void* frage = nullptr;
        // Has meaning only beside a matching frage: a fresh note also holds 0, which could
        // otherwise be taken for an answer.
        std::uint32_t antwort = 0;
        // Lets a reader see whether the errors have changed since the answer was found. With 2
        // noted and 3 now, the answer may no longer hold.
        std::size_t fehlerstand = 0;
    };
    // Handed out writable, because the rule kit sizes and fills the list. Growing it may move the
    // notes, so a reference to one note must not be held across a resize.
    std::vector<Regelvermerk>& getRegelvermerke() noexcept { return regelvermerke; }

    // The initial level mask over the relevant instances of the partial run:
    // D + 1 bits, all set, D the largest number of indices (one more for a
    // name that is not a unique field name), at least 2.
    void maxIndexTiefe(EbenenMaske& maske) const;

    // --- Rule-facing operations --------------------------------------------
    // Every operation that takes a state and a reference first forms the
    // internal identifier of the reference at the state. Results are values.

    // Presence and structure (RegelTests.cpp). States of an instance: 0 a
    // value stored, 1 addressable and empty, 2 not addressable.
    bool istAdressierbar(const RtInternalIdentifier& identifier, bool modus) const;
    // The bool named modus is a flag of this call and has nothing to do with the member modus,
    // which points to the run's ValidierungsModus. The int result lets a caller tell an empty
    // instance from one it cannot address, which a bool could not.
    int pruefeFeldinstanz(const RtInternalIdentifier& identifier, bool modus) const;
    // Works for a type W with hatWert, isUndefiniert and isTeilbekannt. Answers only True or
    // False: a value that is stored but partly known gives False here, and False from
    // istLeererWert as well, so the two are no opposites.
    template <class W>
    ValidationResult istBekannterWert(const W& wert) const {
        return wert.hatWert() && !wert.isUndefiniert() && !wert.isTeilbekannt() ? ValidationResult::True
                                                                                : ValidationResult::False;
    }
    // Where nothing is stored, a partly known value might still turn out filled, hence Undecided;
    // a value with none of the three states is empty, hence True.
    template <class W>
    ValidationResult istLeererWert(const W& wert) const {
        // This test must come first. For a value that is both stored and partly known it gives
        // False; with the order turned round the same value would come out Undecided.
        if (wert.hatWert() || wert.isUndefiniert()) return ValidationResult::False;
        return wert.isTeilbekannt() ? ValidationResult::Undecided : ValidationResult::True;
    }
    // The numbered operations are the engine's second entry points of the
    // unnumbered ones, with the same answers: the key-solo rules call
    // isLeer2 (rules/frame/familien/Schluessel.h); the others complete the
    // engine's set of presence tests that a rule may call.
    ValidationResult alleHabenWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult alleHabenWert2(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult hatWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult hatWert2(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult isLeer(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult isLeer2(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult einerIstLeer(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult einerIstLeer2(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    // A second name for einerIstLeer; forwarding keeps both answers the same when that one
    // changes.
    ValidationResult mindestensEinerLeer(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const {
        return einerIstLeer(zustand, refs);
    }
    ValidationResult nichtGemeinsamAngegeben(const IterationState& zustand,
                                             const std::vector<FeldReferenz>& refs) const;
    ValidationResult nichtGemeinsamAngegeben2(const IterationState& zustand,
                                              const std::vector<FeldReferenz>& refs) const;
    ValidationResult mehrAlsEinerHatWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult nichtGenauEinerAngegeben(const IterationState& zustand,
                                              const std::vector<FeldReferenz>& refs) const;
    // Returns bool, unlike the presence tests around it, so it has no way to report Undecided; a
    // caller that needs to tell unknown from empty has to ask another operation.
    bool keinerHatWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    // A reference is plain when it has no key template and no component
    // that asks for all instances or names the unknown key: at a state
    // whose levels are all positive and that is long enough for the
    // positions it takes from it, the presence tests walk it over the
    // stored values alone (findeDirekt, or an identifier without spec),
    // raising nothing and recording nothing in a full run, and in a full
    // run without formal errors an instance of a name that holds no value
    // is available and empty (state 1) wherever it lies. The state's length
    // the plain reference needs (0 for none); -1 for a reference that is
    // not plain.
    static int planLaenge(const FeldReferenz& ref);
    // The key template comes either bare or inside a group reference, which carries its own
    // (FeldReferenz::getTemplate). The last argument alone picks the overload, here and for
    // pruefeIndexGueltig.
    ValidationResult pruefeZeilen(const std::string& gruppe, int kontextnummer, int usb, const IterationState& zustand,
                                  const SemanticIndexTemplate& vorlage) const;
    ValidationResult pruefeZeilen(const std::string& gruppe, int kontextnummer, int usb, const IterationState& zustand,
                                  const FeldReferenz& gruppenReferenz) const;
    ValidationResult pruefeGruppe(const std::string& gruppe, int kontextnummer, int usb) const;
    ValidationResult pruefeIndexGueltig(const std::string& gruppe, int kontextnummer, int usb,
                                        const IterationState& zustand, const SemanticIndexTemplate& vorlage) const;
    ValidationResult pruefeIndexGueltig(const std::string& gruppe, int kontextnummer, int usb,
                                        const IterationState& zustand, const FeldReferenz& gruppenReferenz) const;
    ValidationResult pruefeIndexGueltigOhneZustand(const std::string& gruppe, int kontextnummer, int usb,
                                                   const SemanticIndexTemplate& vorlage) const;
    int bestimmeKontextnummer(const std::string& gruppe, int kontextnummer, const IterationState& zustand,
                              const SemanticIndexTemplate& vorlage) const;
    ValidationResult zeilenNichtAufsteigend(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult zeilenLueckenhaft(const std::string& gruppe) const;
    ValidationResult zeileLueckenhaft(const std::string& gruppe, int usb) const;
    ValidationResult zeilennummernLueckenlos(const IterationState& zustand,
                                             const std::vector<FeldReferenz>& refs) const;

    // Values (RegelWerte.cpp).
    ZOKString leseString(const RtInternalIdentifier& identifier) const;
    // The lese operations start from an identifier that is already formed, the get operations
    // below form it from state and reference. Code that reads one instance several ways can form
    // the identifier once and use these.
    ZOKRationalNumber leseZahl(const RtInternalIdentifier& identifier) const;
    ZOKDate leseDatum(const RtInternalIdentifier& identifier) const;
    std::string leseRohwert(const RtInternalIdentifier& identifier) const;
    ZOKRationalNumber leseZahlGespeichert(const RtInternalIdentifier& identifier) const;
    ZOKString getString(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKString getString2(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKString getStringVertauscht(const FeldReferenz& ref, const IterationState& zustand) const;
    ZOKRationalNumber getZahl(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKDate getWert(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKString stringAusText(std::string text) const { return ZOKString(std::move(text)); }
    ZOKString teilString(const RtInternalIdentifier& identifier, int von, int bis) const;
    ZOKRationalNumber zahlAusString(const RtInternalIdentifier& identifier, int von, int bis) const;
    ZOKRationalNumber laenge(const RtInternalIdentifier& identifier) const;
    ZOKRationalNumber laenge(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKRationalNumber ersterIndex(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKRationalNumber letzterIndex(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKRationalNumber anzahlInstanzen(const std::string& teil, int usb) const;
    ZOKRationalNumber anzahlUsb() const;
    ZOKDate heute() const;
    ZOKDate laufzeitpunkt() const;
    ZOKDate veranlagungsdatum() const;
    ZOKDate datumAusText(const std::string& text, const std::string& muster) const;
    ZOKDate datumAusFeldtext(const RtInternalIdentifier& identifier, bool anfang, const std::string& muster) const;
    ZOKDate bereichsanfang(const RtInternalIdentifier& identifier) const;
    ZOKDate bereichsende(const RtInternalIdentifier& identifier) const;
    // The unit constant tells the ZOKRationalNumber constructor which part of the date to take.
    // Nothing is tested beforehand, so what becomes of an empty or unknown date is settled in that
    // constructor, for all six parts alike.
    ZOKRationalNumber jahrAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::JAHR); }
    ZOKRationalNumber monatAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::MONAT); }
    ZOKRationalNumber tagAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::TAG); }
    ZOKRationalNumber stundeAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::STUNDE); }
    ZOKRationalNumber minuteAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::MINUTE); }
    ZOKRationalNumber sekundeAusDatum(const ZOKDate& d) const { return ZOKRationalNumber(d, ZOKDate::SEKUNDE); }
    ZOKRationalNumber quartalAusDatum(const ZOKDate& d) const;
    // The amount goes to ZOKDate as a rational number, neither rounded nor checked for sign. Cases
    // without one obvious answer, such as 31 January plus one month or plus half a month, are
    // therefore decided in the ZOKDate constructor, and a change there reaches all six plus
    // operations.
    ZOKDate plusJahre(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::JAHR); }
    ZOKDate plusMonate(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::MONAT); }
    ZOKDate plusTage(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::TAG); }
    ZOKDate plusStunden(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::STUNDE); }
    ZOKDate plusMinuten(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::MINUTE); }
    ZOKDate plusSekunden(const ZOKDate& d, const ZOKRationalNumber& n) const { return ZOKDate(d, n, ZOKDate::SEKUNDE); }
    // Both dates are passed on in the order given, and exchanging them at a call compiles without
    // complaint. The six differences vary only in the unit.
    ZOKRationalNumber differenzJahre(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::JAHR);
    }
    ZOKRationalNumber differenzMonate(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::MONAT);
    }
    ZOKRationalNumber differenzTage(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::TAG);
    }
    ZOKRationalNumber differenzStunden(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::STUNDE);
    }
    ZOKRationalNumber differenzMinuten(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::MINUTE);
    }
    ZOKRationalNumber differenzSekunden(const ZOKDate& a, const ZOKDate& b) const {
        return ZOKRationalNumber(a, b, ZOKDate::SEKUNDE);
    }
    // Day, month and year share one type, so the compiler cannot notice an exchanged pair: a call
    // with 3, 4, 2020 means 3 April 2020, not 4 March. The same care applies to the next three
    // operations.
    ZOKDate datumAusZahlen(const ZOKRationalNumber& tag, const ZOKRationalNumber& monat,
                           const ZOKRationalNumber& jahr) const;
    ZOKDate datumAusJahrhundert(const ZOKRationalNumber& tag, const ZOKRationalNumber& monat,
                                const ZOKRationalNumber& jahrhundert, const ZOKRationalNumber& jahrImJahrhundert) const;
    ZOKDate uhrzeit(const ZOKRationalNumber& stunde, const ZOKRationalNumber& minute,
                    const ZOKRationalNumber& sekunde) const;
    ZOKDate kombiniereDatum(const ZOKDate& datum, const ZOKDate& zeit) const;
    ZOKDate nurDatum(const ZOKDate& d) const;
    ZOKDate nurUhrzeit(const ZOKDate& d) const;

    // Aggregates and uniqueness (RegelAggregate.cpp).
    bool begrenzeBereich(FeldInstanzIterator& expansion, bool streng) const;
    bool begrenzeGruppenebene(FeldInstanzIterator& expansion) const;
    static std::string ersterPfadteil(const std::string& pfad);
    // The combiner's type picks the overload: its first type argument is what is read from the
    // fields, its second the type of the result. A combiner from ZOKString to ZOKRationalNumber
    // thus reads texts and yields a number, as a count of texts needs. Being a writable reference,
    // a combiner can gather state while the values pass, so give each aggregate one of its own.
    // Mind the order too: here the references come before the state.
    ZOKRationalNumber combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                              Combiner<ZOKRationalNumber, ZOKRationalNumber>& combiner, bool streng) const;
    ZOKDate combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                    Combiner<ZOKDate, ZOKDate>& combiner, bool streng) const;
    ZOKString combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                      Combiner<ZOKString, ZOKString>& combiner, bool streng) const;
    ZOKRationalNumber combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                              Combiner<ZOKString, ZOKRationalNumber>& combiner, bool streng) const;
    ZOKRationalNumber combine(const std::vector<FeldReferenz>& refs, const IterationState& zustand,
                              Combiner<ZOKDate, ZOKRationalNumber>& combiner, bool streng) const;
    ZOKRationalNumber combineWerte(const ZahlenMenge& werte, NumberCombiner::NumberCombiner& combiner) const;
    ZOKDate combineWerte(const std::vector<ZOKDate>& werte, DateCombiner::DateCombiner& combiner) const;
    ZOKRationalNumber summe(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    // The names ending in Felder read their values from fields at the state; maximum and minimum
    // below take numbers already computed and so need no state. The date operations follow the
    // same split.
    ZOKRationalNumber maximumFelder(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber minimumFelder(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber maximum(const ZahlenMenge& werte) const;
    ZOKRationalNumber minimum(const ZahlenMenge& werte) const;
    ZOKRationalNumber ersteZahl(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKDate spaetestesDatumFelder(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKDate fruehestesDatumFelder(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKDate spaetestesDatum(const std::vector<ZOKDate>& werte) const;
    ZOKDate fruehestesDatum(const std::vector<ZOKDate>& werte) const;
    ZOKDate erstesDatum(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKString ersterText(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber anzahlVerschiedeneZahlen(const IterationState& zustand,
                                               const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber anzahlVerschiedeneTexte(const IterationState& zustand,
                                              const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber anzahlVerschiedeneDaten(const IterationState& zustand,
                                              const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber anzahlMitWert(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber anzahlMitWertAusBereichen(const IterationState& zustand,
                                                const std::map<std::string, std::vector<FeldReferenz>>& bereiche) const;
    // Brings the value sought in both forms, as text and as number, with alsZahl to say which one
    // is compared. The set operations below take their two sets and alsZahlen in the same way.
    ZOKRationalNumber anzahlGleich(const std::string& text, const ZOKRationalNumber& zahl,
                                   const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                   bool alsZahl) const;
    ZOKRationalNumber hoechsterIndex(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ZOKRationalNumber summeDerProdukte(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult hatDoppelteWerte(const IterationState& zustand, const std::vector<FeldReferenz>& refs) const;
    ValidationResult wertInAnderenFeldern(const IterationState& zustand, const std::vector<FeldReferenz>& a,
                                          const std::vector<FeldReferenz>& b) const;
    ValidationResult wertNichtInAnderenFeldern(const IterationState& zustand, const std::vector<FeldReferenz>& a,
                                               const std::vector<FeldReferenz>& b) const;
    ValidationResult keinWertInAnderenFeldern(const IterationState& zustand, const std::vector<FeldReferenz>& a,
                                              const std::vector<FeldReferenz>& b) const;
    ValidationResult einWertInMenge(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                    const ZahlenMenge& zahlen, const std::set<ZOKString>& texte, bool alsZahlen) const;
    ValidationResult einWertNichtInMenge(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                         const ZahlenMenge& zahlen, const std::set<ZOKString>& texte,
                                         bool alsZahlen) const;
    ValidationResult keinWertInMenge(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                     const ZahlenMenge& zahlen, const std::set<ZOKString>& texte, bool alsZahlen) const;
    ValidationResult bereicheUeberschneidenSich(const IterationState& zustand,
                                                const std::vector<FeldReferenz>& refs) const;
    ValidationResult bereichUeberschneidetAndere(const IterationState& zustand, const std::vector<FeldReferenz>& a,
                                                 const std::vector<FeldReferenz>& b) const;
    IterationsBereich eindeutigkeitsBereich(const IterationState& zustand, const std::vector<int>& ebenen,
                                            int position) const;
    // Returns nothing: what it finds can reach the caller through cache, its one writable
    // argument. istEindeutig takes the same type of cache, so the findings of one walk can serve a
    // later question if the caller passes the same object.
    void pruefeEindeutigkeit(const IterationState& zustand, const std::vector<FeldReferenz>& schluessel,
                             const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache, int position) const;
    ValidationResult istEindeutig(const IterationState& zustand, const std::vector<FeldReferenz>& schluessel,
                                  const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache,
                                  int position) const;
    // Passes all five arguments through, cache included, so both entry points work on the same
    // findings and cannot disagree.
    ValidationResult istEindeutig2(const IterationState& zustand, const std::vector<FeldReferenz>& schluessel,
                                   const std::vector<int>& ebenen, RepetitionNotUniqueErrorCache& cache,
                                   int position) const {
        return istEindeutig(zustand, schluessel, ebenen, cache, position);
    }
    // Not const, unlike the other rule-facing operations, so it can change the controller itself
    // and cannot be called through a const reference.
    bool pruefeUsbIndexFelder();

    // Comparisons, literal sets, rounding (RegelVergleiche.cpp). The
    // operator code is read once through its pointer.
    ValidationResult vergleiche(const std::int32_t* code, const ZOKRationalNumber& a, const ZOKRationalNumber& b) const;
    ValidationResult vergleicheDatum(const std::int32_t* code, const ZOKDate& a, const ZOKDate& b) const;
    // This form and the next three differ in which side is a ZOKString, able to be unknown or
    // undefined, and which a plain std::string, which has no such states. Take the form that keeps
    // the operands in their order: for an operator such as less-than, exchanging the sides changes
    // the answer.
    ValidationResult vergleicheWerte(const std::int32_t* code, const ZOKString& a, const std::string& b) const;
    ValidationResult vergleicheFelder(const std::int32_t* code, const ZOKString& a, const ZOKString& b) const;
    ValidationResult vergleicheTextMitWert(const std::int32_t* code, const std::string& a, const ZOKString& b) const;
    ValidationResult vergleicheTexte(const std::int32_t* code, const std::string& a, const std::string& b) const;
    ValidationResult vergleicheMuster(const std::int32_t* code, const ZOKString& wert, const std::string& muster) const;
    // An empty value counts as available here: with neither state set the answer is false,
    // whatever hatWert says.
    bool istNichtVerfuegbar(const ZOKString& wert) const { return wert.isTeilbekannt() || wert.isUndefiniert(); }
    // Does not ask hatWert either, so an empty number passes as fully known. Use istBekannterWert
    // where a stored value is required.
    bool istVollstaendigBekannt(const ZOKRationalNumber& z) const { return !z.isTeilbekannt() && !z.isUndefiniert(); }
    ValidationResult istInListe(const IterationState& zustand, const FeldReferenz& ref,
                                const std::set<ZOKString>& menge) const;
    ValidationResult istNichtInListe(const IterationState& zustand, const FeldReferenz& ref,
                                     const std::set<ZOKString>& menge) const;
    ValidationResult istInZahlenliste(const IterationState& zustand, const FeldReferenz& ref,
                                      const ZahlenMenge& menge) const;
    ValidationResult istNichtInZahlenliste(const IterationState& zustand, const FeldReferenz& ref,
                                           const ZahlenMenge& menge) const;
    // The number of places is handed on untested, so zero or negative counts mean whatever
    // ZOKRationalNumber makes of them. These three round a value already computed; the Feld forms
    // below start from an identifier instead.
    ZOKRationalNumber rundeAuf(const ZOKRationalNumber& z, int stellen) const { return z.rundeAuf(stellen); }
    ZOKRationalNumber rundeAb(const ZOKRationalNumber& z, int stellen) const { return z.rundeAb(stellen); }
    ZOKRationalNumber runde(const ZOKRationalNumber& z, int stellen) const { return z.runde(stellen); }
    ZOKRationalNumber rundeAufFeld(const RtInternalIdentifier& id, int stellen) const;
    ZOKRationalNumber rundeAbFeld(const RtInternalIdentifier& id, int stellen) const;
    ZOKRationalNumber rundeFeld(const RtInternalIdentifier& id, int stellen) const;
    ZOKRationalNumber betrag(const ZOKRationalNumber& z) const { return z.abs(); }
    ZOKRationalNumber betrag(const IterationState& zustand, const FeldReferenz& ref) const;
    ZOKRationalNumber betrag(const RtInternalIdentifier& id) const;
    ValidationResult istGueltigerTypwert(const IterationState& zustand, const FeldReferenz& ref,
                                         const std::string& typ) const;
    ValidationResult istUngueltigerTypwert(const IterationState& zustand, const FeldReferenz& ref,
                                           const std::string& typ) const;
    ValidationResult istInKategorie(const IterationState& zustand, const std::vector<FeldReferenz>& refs,
                                    const std::vector<ZOKString>& kategorien) const;

    // Timing and accessors (RegelZeit.cpp).
    std::int64_t startTimer() const;
    // start is the value startTimer returned before the measured step, so the two calls belong in
    // pairs.
    void logLaufzeit(const std::string& zeitKey, std::int32_t instanz, std::int64_t start) const;
    int getAnzahlWiederholungen(int ebene) const;
    int getMaxZeile() const;
    bool istZahlenfeld(const std::string& feldname) const;

protected:
    // Members are initialised in this order whatever the constructor's list says. zeitpunkt reads
    // the constructor's parameter and not the member modus, so moving these lines does not break
    // it.
    const IMetaDataValidierung* meta;
    IErgebnis* ergebnis;
    ValidationLogger* logger;
    const ValidierungsModus* modus;
    RuntimeData* laufzeitdaten;
    // Left empty by the constructor, which is the state of a full run; for a partial run a derived
    // class can fill it through maxIndexTiefe.
    EbenenMaske ebenenMaske;
    // A copy, so a later change of the mode's time does not reach a controller already built.
    boost::posix_time::ptime zeitpunkt;
    Bereichsablage bereichsablage;
    // Indexed by rule number and empty at first, so a reader must check or grow the size before
    // the first access. Entries added by growing start with a null key, answer 0 and error state
    // 0.
    std::vector<Regelvermerk> regelvermerke;
};

}  // namespace kalvorrules_48_0
