#pragma once

// The frame of every generated rule. A rule is one free function whose body
// hands its constant description and its condition to `laufe`, which does,
// in this order and nothing else:
//
//   1. beginRule(key, &kind, 0), on every call (beginRuleBleibend: the key
//      is one of the rule's constant texts);
//   2. the range of the description's shape (its tuples, for every shape but
//      the keyed one, taken from the controller's Bereichsablage, where the
//      first rule of the shape under the same restriction walked it);
//   3. for the shapes over repeated levels, enthaelt(restriction): false
//      returns at once, before any reference is built;
//   4. the references, each with a fresh builder, then one list of copies per
//      test, in the order the condition names them; a rule builds them at
//      the first run that walks a tuple and keeps them with its texts, and a
//      later run whose description is the kept one (the same arrays: they
//      are constants of the program) or equals it takes them as they
//      are (the engine reads references only, so a kept reference and a
//      fresh one give the same results; a description that cannot be built
//      throws here on every run, as nothing is kept for it);
//   5. begin(); while hasNext(): next(), the condition, and reportFinding
//      when it is not False (at most one finding per tuple); over a shared
//      range a Vorpruefung that finds the condition False at every tuple
//      from the run's data ends the call before the first tuple;
//   6. step 5 alone runs under a handler for std::runtime_error, which
//      reports reportEvaluationError at the range's firstState and returns;
//      every other exception, and those of steps 1 to 4 and of begin, pass;
//   7. everything else is a local object.
//
// A condition is a callable taking the Auswertung of one tuple; chains of
// tests are written with `kette` (and) and `oder`, each test a lambda, so a
// test and the values it reads are reached only while no earlier test gave
// False.

#include "rules/frame/Bereich.h"
#include "rules/frame/Referenz.h"

#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/ValidationResult.h"
#include "kalvorrules/runtime/ZOKDate.h"
#include "kalvorrules/runtime/ZOKValue.h"
#include "validator/api/R_mirt_q35_2022.h"
#include "validator/api/Wertemenge.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace mirt_q35_2022 {
namespace regelkit {

using kalvorrules_48_0::FeldReferenz;
using kalvorrules_48_0::IterationState;
using kalvorrules_48_0::MainValidatorController;
using kalvorrules_48_0::ValidationResult;
using kalvorrules_48_0::ZOKDate;
using kalvorrules_48_0::ZOKRationalNumber;
using kalvorrules_48_0::ZOKString;

// The identity of a rule: key, kind (0 error, 1 hint), anchor field, rule id
// (a text; not necessarily six digits) and message, as literals.
struct Kopf {
    const char* schluessel;
    std::int32_t art;
    const char* anker;
    const char* id;
    const char* meldung;
};

struct GebauteReferenzen;

// The same as the texts the controller takes; one per rule, made once.
// Beside them the rule keeps the engine references of its description,
// built at its first run that gets that far (`laufe`, step 4) and read by
// every later one; they never change once built.
struct Texte {
    explicit Texte(const Kopf& kopf)
        : schluessel(kopf.schluessel), anker(kopf.anker), id(kopf.id), meldung(kopf.meldung) {}
    Texte(const Texte&) = delete;
    Texte& operator=(const Texte&) = delete;
    ~Texte();
    std::string schluessel;
    std::string anker;
    std::string id;
    std::string meldung;
    mutable std::atomic<const GebauteReferenzen*> referenzen{nullptr};
};

// The texts of a rule whose Kopf is a constant of its source.
template <const Kopf& K>
const Texte& texte() {
    static const Texte t(K);
    return t;
}

// A test's list of references: positions in the rule's references.
inline constexpr std::size_t kMaxListe = 64;
inline constexpr std::size_t kMaxListen = 8;
struct Liste {
    std::uint8_t anzahl;
    std::uint8_t refs[kMaxListe];
};

// What a rule is made of, besides its condition.
struct Beschreibung {
    const Kopf* kopf;
    Bereich bereich;
    const Ref* refs;
    std::size_t anzahlRefs;
    const Liste* listen;
    std::size_t anzahlListen;
};

template <std::size_t NR, std::size_t NL>
constexpr Beschreibung beschreibe(const Kopf& kopf, const Bereich& bereich, const Ref (&refs)[NR],
                                  const Liste (&listen)[NL]) {
    static_assert(NL <= kMaxListen, "too many lists");
    for (const Liste& l : listen) {
        if (l.anzahl > kMaxListe) {
            throw std::invalid_argument("list too long");
        }
        for (std::size_t i = 0; i < l.anzahl; ++i) {
            if (l.refs[i] >= NR) {
                throw std::invalid_argument("a list names no reference of the rule");
            }
        }
    }
    return Beschreibung{&kopf, bereich, refs, NR, listen, NL};
}

// A rule that reads no field, and one whose tests take no list.
constexpr Beschreibung beschreibe(const Kopf& kopf, const Bereich& bereich) {
    return Beschreibung{&kopf, bereich, nullptr, 0, nullptr, 0};
}
template <std::size_t NR>
constexpr Beschreibung beschreibe(const Kopf& kopf, const Bereich& bereich, const Ref (&refs)[NR]) {
    return Beschreibung{&kopf, bereich, refs, NR, nullptr, 0};
}

// The list of the references von, von + 1, ..., von + anzahl - 1.
constexpr Liste folge(std::size_t von, std::size_t anzahl) {
    if (anzahl > kMaxListe) {
        throw std::invalid_argument("list too long");
    }
    Liste l{static_cast<std::uint8_t>(anzahl), {}};
    for (std::size_t i = 0; i < anzahl; ++i) {
        l.refs[i] = static_cast<std::uint8_t>(von + i);
    }
    return l;
}

// The references of a rule that reads a few fields and a list of them.
template <std::size_t N, std::size_t M>
struct Refs {
    Ref refs[N + M];
};
template <std::size_t N, std::size_t M>
constexpr Refs<N, M> verbinde(const Ref (&vorne)[N], const Ref (&liste)[M]) {
    Refs<N, M> r{};
    for (std::size_t i = 0; i < N; ++i) {
        r.refs[i] = vorne[i];
    }
    for (std::size_t i = 0; i < M; ++i) {
        r.refs[N + i] = liste[i];
    }
    return r;
}

// One tuple of a rule's run: the controller, the rule set, the tuple, the
// references and lists, and the rule's tests and values over them under
// the names the rules use. Each reads what it names at the call.
//
// A hand-written body names its positions, never writes them as numbers: a
// local `enum : std::size_t { rName, ... }` in the order of its refs[] (for
// `zahl`, `text`, `inMenge`, `pruefeZeilen`, and in the listen[] initializers)
// and one `enum : std::size_t { lName, ... }` in the order of its listen[]
// (for the presence tests and `summe`); comparison codes by the names below.
class Auswertung {
public:
    Auswertung(MainValidatorController& k, R_mirt_q35_2022* v, const IterationState& z, const FeldReferenz* r,
               const std::vector<FeldReferenz>* l)
        : kontext(k), validator(v), zustand(z), refs(r), listen(l) {}

    // Presence tests over list i.
    ValidationResult alleHabenWert(std::size_t i) const { return kontext.alleHabenWert(zustand, listen[i]); }
    ValidationResult hatWert(std::size_t i) const { return kontext.hatWert(zustand, listen[i]); }
    ValidationResult isLeer(std::size_t i) const { return kontext.isLeer(zustand, listen[i]); }
    // Empty: no value stored under any of the (group) references.
    ValidationResult isLeer2(std::size_t i) const { return kontext.isLeer2(zustand, listen[i]); }
    ValidationResult nichtGemeinsamAngegeben(std::size_t i) const {
        return kontext.nichtGemeinsamAngegeben(zustand, listen[i]);
    }
    // At least one is empty: the engine's einerIstLeer.
    ValidationResult mindestensEinerLeer(std::size_t i) const { return kontext.einerIstLeer(zustand, listen[i]); }

    // Values of reference j, and the sum over list i.
    ZOKRationalNumber zahl(std::size_t j) const { return kontext.getZahl(zustand, refs[j]); }
    ZOKString text(std::size_t j) const { return kontext.getString(zustand, refs[j]); }
    ZOKDate datum(std::size_t j) const { return kontext.getWert(zustand, refs[j]); }
    ZOKRationalNumber summe(std::size_t i) const { return kontext.summe(zustand, listen[i]); }
    // Rounded to `stellen` decimal places towards plus infinity (the engine's rundeAuf).
    ZOKRationalNumber rundeAuf(const ZOKRationalNumber& z, int stellen) const { return kontext.rundeAuf(z, stellen); }

    // Comparisons by operator code (GROESSER, UNGLEICH, ... below).
    ValidationResult vergleiche(std::int32_t code, const ZOKRationalNumber& a, const ZOKRationalNumber& b) const {
        return kontext.vergleiche(&code, a, b);
    }
    ValidationResult vergleicheWerte(std::int32_t code, const ZOKString& a, const std::string& literal) const {
        return kontext.vergleicheWerte(&code, a, literal);
    }
    ValidationResult vergleicheFelder(std::int32_t code, const ZOKString& a, const ZOKString& b) const {
        return kontext.vergleicheFelder(&code, a, b);
    }
    ValidationResult vergleicheDatum(std::int32_t code, const ZOKDate& a, const ZOKDate& b) const {
        return kontext.vergleicheDatum(&code, a, b);
    }

    // The value of reference j (through its table) among the literals, or not.
    template <class... Literale>
    ValidationResult inMenge(std::size_t j, const char* erstes, Literale... weitere) const {
        ValidationResult e = ValidationResult::False;
        return isInWertemenge(&kontext, e, zustand, refs[j], erstes, weitere...);
    }
    template <class... Literale>
    ValidationResult nichtInMenge(std::size_t j, const char* erstes, Literale... weitere) const {
        ValidationResult e = ValidationResult::False;
        return isNichtInWertemenge(&kontext, e, zustand, refs[j], erstes, weitere...);
    }

    // Group tests with the group reference j.
    ValidationResult pruefeZeilen(const std::string& gruppe, int index, int usb, std::size_t j) const {
        return kontext.pruefeZeilen(gruppe, index, usb, zustand, refs[j]);
    }
    ValidationResult pruefeIndexGueltig(const std::string& gruppe, int index, int usb, std::size_t j) const {
        return kontext.pruefeIndexGueltig(gruppe, index, usb, zustand, refs[j]);
    }
    ZOKRationalNumber anzahlInstanzen(const std::string& gruppe, int usb) const {
        return kontext.anzahlInstanzen(gruppe, usb);
    }

    // Rounding to n places towards minus infinity; the smaller and the
    // larger of two numbers (of equal values the first).
    ZOKRationalNumber rundeAb(const ZOKRationalNumber& x, int stellen) const { return kontext.rundeAb(x, stellen); }
    ZOKRationalNumber minimum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const;
    ZOKRationalNumber maximum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const;

    // Dates.
    ZOKDate heute() const { return kontext.heute(); }
    ZOKDate datumAusText(const char* text, const char* muster) const { return kontext.datumAusText(text, muster); }
    ZOKRationalNumber jahr(const ZOKDate& d) const { return kontext.jahrAusDatum(d); }
    ZOKRationalNumber monat(const ZOKDate& d) const { return kontext.monatAusDatum(d); }
    ZOKRationalNumber tag(const ZOKDate& d) const { return kontext.tagAusDatum(d); }

    // The form's assessment year, read anew at every call: the value "VZ"
    // of the run's meta data, which the engine holds (the rule set's own).
    ZOKRationalNumber vz() const;

    MainValidatorController& kontext;
    R_mirt_q35_2022* validator;
    const IterationState& zustand;
    const FeldReferenz* refs;
    const std::vector<FeldReferenz>* listen;
};

// The engine's comparison codes, named by the comparison they make; rows and
// bodies write the names, the engine takes the numbers.
inline constexpr std::int32_t GROESSER = 0;
inline constexpr std::int32_t UNGLEICH = 1;
inline constexpr std::int32_t KLEINER = 2;
inline constexpr std::int32_t GLEICH = 3;
inline constexpr std::int32_t GROESSER_GLEICH = 4;
inline constexpr std::int32_t KLEINER_GLEICH = 5;
// The absolute difference is greater than 10, 5, 2 and 1.
inline constexpr std::int32_t ABSTAND_UEBER_10 = 8;
inline constexpr std::int32_t ABSTAND_UEBER_5 = 9;
inline constexpr std::int32_t ABSTAND_UEBER_2 = 10;
inline constexpr std::int32_t ABSTAND_UEBER_1 = 11;

// A number literal ("0.20").
inline ZOKRationalNumber zahl(const char* literal) { return ZOKRationalNumber(literal); }

inline bool istFalsch(const ValidationResult& e) { return e.getCode() == ValidationResult::False.getCode(); }

// A and B and ...: each test (a callable giving a ValidationResult) only
// while none before gave False; False as soon as one does, else the largest
// code.
template <class Test>
ValidationResult kette(Test&& test) {
    return std::forward<Test>(test)();
}
template <class Test, class... Weitere>
ValidationResult kette(Test&& test, Weitere&&... weitere) {
    const ValidationResult e = std::forward<Test>(test)();
    if (istFalsch(e)) {
        return e;
    }
    const ValidationResult rest = kette(std::forward<Weitere>(weitere)...);
    return istFalsch(rest) || rest.getCode() > e.getCode() ? rest : e;
}

// A or B or ...: the first alternative that does not give False; later ones
// are not evaluated; False when all give False.
template <class Test>
ValidationResult oder(Test&& test) {
    return std::forward<Test>(test)();
}
template <class Test, class... Weitere>
ValidationResult oder(Test&& test, Weitere&&... weitere) {
    const ValidationResult e = std::forward<Test>(test)();
    return istFalsch(e) ? oder(std::forward<Weitere>(weitere)...) : e;
}

// A reference to a condition (a callable object or a function) without
// copying or allocating; the callable must outlive the call of `laufe`.
class Bedingung {
public:
    using Funktion = ValidationResult (*)(const Auswertung&);

    Bedingung(Funktion f) : funktion_(f) {}  // NOLINT(google-explicit-constructor)
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Bedingung> &&
                                                !std::is_function_v<std::remove_reference_t<F>>>>
    Bedingung(const F& f)  // NOLINT(google-explicit-constructor)
        : objekt_(&f), aufruf_([](const void* o, const Auswertung& a) { return (*static_cast<const F*>(o))(a); }) {}

    ValidationResult operator()(const Auswertung& a) const {
        return funktion_ != nullptr ? funktion_(a) : aufruf_(objekt_, a);
    }

private:
    Funktion funktion_ = nullptr;
    const void* objekt_ = nullptr;
    ValidationResult (*aufruf_)(const void*, const Auswertung&) = nullptr;
};

// What a call's look ahead reads of one of the rule's lists, made with its
// references: whether each is plain (RuntimeController::planLaenge) and the
// state's length they need, and the name hashes of its references, those
// of the references that are not repeatable first.
struct Listenschau {
    bool planbar;
    std::size_t laenge;
    std::size_t einzelne;
    std::vector<std::uint64_t> namen;
};

// A test of a whole call before its tuples (step 5 over a shared range):
// given the controller, the look ahead of the rule's lists and the range's
// tuple length, true only where the condition gives False at every tuple
// of the range and its evaluation would raise nothing and change nothing,
// as the run's data tell without reading a tuple. The call then reports
// nothing and walks no tuple. The callable must outlive the call of `laufe`.
// Its answer may only depend on the lists, the length, its `frage`, the
// names that hold values and those with formal errors, and be false unless
// the run is a full one: the rule keeps it for the run (the controller's
// Regelvermerke) and asks again only for another length or `frage`, or once
// another address was marked faulty.
class Vorpruefung {
public:
    Vorpruefung() = default;
    // `frage`: what the answer depends on besides the lists, their length and
    // the names that hold values (a constant of the program, such as the
    // chain's steps); an answer is kept for the same `frage` only.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Vorpruefung>>>
    Vorpruefung(const F& f, const void* frage)
        : frage_(frage),
          objekt_(&f),
          aufruf_([](const void* o, const MainValidatorController& k, const Listenschau* l, std::size_t n) {
              return (*static_cast<const F*>(o))(k, l, n);
          }) {}

    bool immerFalsch(const MainValidatorController& k, const Listenschau* listen, std::size_t laenge) const {
        return aufruf_ != nullptr && aufruf_(objekt_, k, listen, laenge);
    }
    explicit operator bool() const noexcept { return aufruf_ != nullptr; }
    const void* frage() const noexcept { return frage_; }

private:
    const void* frage_ = nullptr;
    const void* objekt_ = nullptr;
    bool (*aufruf_)(const void*, const MainValidatorController&, const Listenschau*, std::size_t) = nullptr;
};

// Steps 1 to 7 for one call of a rule.
void laufe(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator, MainValidatorController* kontext,
           const std::vector<int>* einschraenkung, Bedingung bedingung, Vorpruefung vorpruefung = Vorpruefung());

// The formal error a rule reports in place of a finding: the catalogue's
// error key and text number, made once.
struct Formalfehler {
    std::string schluessel;
    std::uint32_t textnummer;
};

// The condition of a rule that reports formal errors. `beginne` runs once
// per call, after begin() and before the first tuple, with the iterator's
// start value (what a condition owns for one call is made there).
class Formalbedingung {
public:
    virtual void beginne(int position) { static_cast<void>(position); }
    virtual ValidationResult operator()(const Auswertung& a) = 0;

protected:
    ~Formalbedingung() = default;
};

// The steps of `laufe` for the rules that report formal errors: a tuple
// whose condition is not False gives reportFormalError(anchor, tuple, error
// key, text number) instead of reportFinding; an evaluation error is
// reported as in `laufe`, under the texts' id. Nothing else differs.
void laufeFormal(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator,
                 MainValidatorController* kontext, const std::vector<int>* einschraenkung, const Formalfehler& fehler,
                 Formalbedingung& bedingung);

}  // namespace regelkit
}  // namespace mirt_q35_2022
