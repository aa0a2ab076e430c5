#pragma once

// The arguments of the rows as the families take them: the presence tests
// (PRAESENZ, IN, NICHT_IN, GROUP_PRESENT), the operands of a comparison
// (ZAHL, LIT, SUMME, FOLD with PLUS and MINUS) and CMP, the lists of
// references (PARTS, EMPTY, PRESENCE, PRESENCE_ALL), the terms of a closing
// value (TERMS) and the sources of a transfer (SOURCE_FIELD, SOURCE_LIST,
// SOURCE_PLUS, WITH_KEY); and how a test or an operand of a row becomes a
// step or an operand of its chain (rules/frame/Kette.h).

#include "rules/frame/Kette.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

// A reference as a row writes it: a field name or a kit Ref.
constexpr Ref alsRef(const char* name) { return feld(name); }
constexpr Ref alsRef(const Ref& r) { return r; }

// The tests a row names: a presence test over up to 18 references, a set
// step (one reference, possibly through a table, against one literal), or
// the group step GROUP_PRESENT("G").
enum class Praesenz : std::uint8_t {
    alleHabenWert,
    hatWert,
    isLeer,
    mindestensEinerLeer,
    nichtGemeinsamAngegeben,
    inMenge,
    nichtInMenge,
    gruppe
};

inline constexpr std::size_t kMaxPraesenzFelder = 18;
inline constexpr std::size_t kMaxPraesenzTests = 4;

struct PraesenzTest {
    Praesenz art;
    std::uint8_t anzahl;
    Ref felder[kMaxPraesenzFelder];
    const char* literal;
};

template <class... Felder>
constexpr PraesenzTest praesenz(Praesenz art, Felder... felder) {
    static_assert(sizeof...(Felder) >= 1 && sizeof...(Felder) <= kMaxPraesenzFelder, "one to 18 fields");
    return PraesenzTest{art, static_cast<std::uint8_t>(sizeof...(Felder)), {alsRef(felder)...}, nullptr};
}

// The group step over the data group "/" + name (the name without "/"); the
// group name is kept as the step's literal.
constexpr PraesenzTest gruppenPraesenz(const char* name) {
    for (const char* g : kGruppen) {
        if (regelkit::detail::vergleicheText(g + 1, name) == 0) {
            return PraesenzTest{Praesenz::gruppe, 1, {gruppe(g)}, g + 1};
        }
    }
    throw std::invalid_argument("the form has no such data group");
}

constexpr Schrittart schrittart(Praesenz p) {
    switch (p) {
        case Praesenz::alleHabenWert:
            return Schrittart::alleHabenWert;
        case Praesenz::hatWert:
            return Schrittart::hatWert;
        case Praesenz::isLeer:
            return Schrittart::isLeer;
        case Praesenz::mindestensEinerLeer:
            return Schrittart::mindestensEinerLeer;
        case Praesenz::nichtGemeinsamAngegeben:
            return Schrittart::nichtGemeinsamAngegeben;
        default:
            break;
    }
    throw std::invalid_argument("not a presence test");
}

// A row's test as the chain's next step. The group step names the tuple's
// participant (instance 1 in the single and row shapes, whose tuples have 1
// there).
constexpr void nimmTest(Kette& k, const PraesenzTest& t) {
    switch (t.art) {
        case Praesenz::inMenge:
            k.menge(true, t.felder[0], t.literal);
            return;
        case Praesenz::nichtInMenge:
            k.menge(false, t.felder[0], t.literal);
            return;
        case Praesenz::gruppe:
            k.gruppe(t.literal, t.felder[0], true);
            return;
        default:
            break;
    }
    k.test(schrittart(t.art), k.teile.liste(t.felder, t.anzahl));
}

// The operands of a comparison as a row writes them: ZAHL(ref) (getZahl),
// LIT("x") (the number of the literal), SUMME(ref, ...) (summe over the
// list) or FOLD(term, PLUS(term), MINUS(term), ...) (terms, each a reference
// read with getZahl or a literal, folded left to right).
enum class Operandform : std::uint8_t { zahl, literal, summe, faltung };

inline constexpr std::size_t kMaxTerme = 24;

struct Term {
    bool minus;
    bool literal;
    const char* text;
    Ref ref;
};

struct Operand {
    Operandform art;
    std::uint8_t anzahl;
    Term terme[kMaxTerme];
};

struct CmpArgument {
    std::int32_t code;
    Operand links;
    Operand rechts;
};

// A row's operand as an operand of the chain.
constexpr std::uint8_t nimmOperand(Kette& k, const Operand& o) {
    switch (o.art) {
        case Operandform::zahl:
            return k.zahl(o.terme[0].ref);
        case Operandform::literal:
            return k.literal(o.terme[0].text);
        case Operandform::summe: {
            Ref refs[kMaxTerme] = {};
            for (std::size_t i = 0; i < o.anzahl; ++i) {
                refs[i] = o.terme[i].ref;
            }
            return k.summe(k.teile.liste(refs, o.anzahl));
        }
        case Operandform::faltung:
            break;
    }
    std::uint8_t erster = 0;
    for (std::size_t i = 0; i < o.anzahl; ++i) {
        const Term& t = o.terme[i];
        const std::uint8_t j =
            k.term(t.minus, t.literal ? t.text : nullptr, t.literal ? std::uint8_t{0} : k.teile.neueRef(t.ref));
        if (i == 0) {
            erster = j;
        }
    }
    return k.operand(Operandart::faltung, erster, o.anzahl);
}

// A comparison of a row as the chain's next step.
constexpr void nimmVergleich(Kette& k, const CmpArgument& c) {
    const std::uint8_t links = nimmOperand(k, c.links);
    const std::uint8_t rechts = nimmOperand(k, c.rechts);
    k.vergleich(c.code, links, rechts);
}

// A list of references as a row writes it: each a field name or a kit Ref.
template <std::size_t N>
struct RefFolge {
    Ref refs[N];
};

// The presence list of PRESENCE_ALL: every field must have a value.
template <std::size_t N>
struct AllePraesenz {
    RefFolge<N> refs;
};

// The source of a transfer: one field, a list, or the sum of two fields.
enum class Quellart : std::uint8_t { feld, liste, plus };

template <std::size_t N>
struct Quelle {
    Quellart art;
    RefFolge<N> refs;
};

// The key-field step of a transfer.
struct Schluesselfeld {
    const char* name;
};

}  // namespace familie

// The argument lists of the rows.
namespace zeile {
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
template <class... A>
constexpr familie::RefFolge<sizeof...(A)> PARTS(A... a) {
    return familie::RefFolge<sizeof...(A)>{{familie::alsRef(a)...}};
}
template <class... A>
constexpr familie::RefFolge<sizeof...(A)> EMPTY(A... a) {
    return familie::RefFolge<sizeof...(A)>{{familie::alsRef(a)...}};
}
// A set step of PRESENCE_CHAIN and PRESENCE_COMPARE, and a reference read
// through a lookup table.
template <class A>
constexpr familie::PraesenzTest IN(A ref, const char* literal) {
    return familie::PraesenzTest{familie::Praesenz::inMenge, 1, {familie::alsRef(ref)}, literal};
}
template <class A>
constexpr familie::PraesenzTest NICHT_IN(A ref, const char* literal) {
    return familie::PraesenzTest{familie::Praesenz::nichtInMenge, 1, {familie::alsRef(ref)}, literal};
}
constexpr Ref TABLE(const char* name, const char* tabelle) { return mitTabelle(feld(name), tabelle); }

// The comparison of PRESENCE_COMPARE and its operands.
template <class A>
constexpr familie::Operand ZAHL(A ref) {
    return familie::Operand{
        familie::Operandform::zahl, 1, {familie::Term{false, false, nullptr, familie::alsRef(ref)}}};
}
constexpr familie::Operand LIT(const char* literal) {
    return familie::Operand{familie::Operandform::literal, 1, {familie::Term{false, true, literal, Ref{}}}};
}
template <class... A>
constexpr familie::Operand SUMME(A... refs) {
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= familie::kMaxTerme, "one to 24 references");
    return familie::Operand{familie::Operandform::summe,
                            static_cast<std::uint8_t>(sizeof...(A)),
                            {familie::Term{false, false, nullptr, familie::alsRef(refs)}...}};
}
namespace detail {
constexpr familie::Term term(const familie::Operand& o, bool minus) {
    if (o.art != familie::Operandform::zahl && o.art != familie::Operandform::literal) {
        throw std::invalid_argument("a term is a reference or a literal");
    }
    familie::Term t = o.terme[0];
    t.minus = minus;
    return t;
}
constexpr familie::Term term(const char* feldname, bool minus) {
    return familie::Term{minus, false, nullptr, familie::alsRef(feldname)};
}
constexpr familie::Term term(const familie::Term& t, bool) { return t; }
}  // namespace detail
template <class A>
constexpr familie::Term PLUS(A a) {
    return detail::term(a, false);
}
template <class A>
constexpr familie::Term MINUS(A a) {
    return detail::term(a, true);
}
template <class Erster, class... Weitere>
constexpr familie::Operand FOLD(Erster erster, Weitere... weitere) {
    static_assert(1 + sizeof...(Weitere) <= familie::kMaxTerme, "at most 24 terms");
    return familie::Operand{familie::Operandform::faltung,
                            static_cast<std::uint8_t>(1 + sizeof...(Weitere)),
                            {detail::term(erster, false), detail::term(weitere, false)...}};
}
constexpr familie::CmpArgument CMP(std::int32_t code, const familie::Operand& links, const familie::Operand& rechts) {
    return familie::CmpArgument{code, links, rechts};
}
// The comparison codes by name, for CMP in a row.
using regelkit::ABSTAND_UEBER_1;
using regelkit::ABSTAND_UEBER_10;
using regelkit::ABSTAND_UEBER_2;
using regelkit::ABSTAND_UEBER_5;
using regelkit::GLEICH;
using regelkit::GROESSER;
using regelkit::GROESSER_GLEICH;
using regelkit::KLEINER;
using regelkit::KLEINER_GLEICH;
using regelkit::UNGLEICH;

// CLOSING_VALUE: the fields of its presence test, and its terms, the first
// added, each further one PLUS(f) or MINUS(f).
template <class... A>
constexpr familie::RefFolge<sizeof...(A)> PRESENCE(A... a) {
    return familie::RefFolge<sizeof...(A)>{{familie::alsRef(a)...}};
}
template <class... A>
constexpr familie::AllePraesenz<sizeof...(A)> PRESENCE_ALL(A... a) {
    return familie::AllePraesenz<sizeof...(A)>{{{familie::alsRef(a)...}}};
}
template <class Erster, class... Weitere>
constexpr familie::Operand TERMS(Erster erster, Weitere... weitere) {
    return FOLD(erster, weitere...);
}
template <class A>
constexpr familie::Quelle<1> SOURCE_FIELD(A a) {
    return familie::Quelle<1>{familie::Quellart::feld, {{familie::alsRef(a)}}};
}
template <class... A>
constexpr familie::Quelle<sizeof...(A)> SOURCE_LIST(A... a) {
    return familie::Quelle<sizeof...(A)>{familie::Quellart::liste, {{familie::alsRef(a)...}}};
}
template <class A, class B>
constexpr familie::Quelle<2> SOURCE_PLUS(A a, B b) {
    return familie::Quelle<2>{familie::Quellart::plus, {{familie::alsRef(a), familie::alsRef(b)}}};
}
constexpr familie::Schluesselfeld WITH_KEY(const char* feldname) { return familie::Schluesselfeld{feldname}; }
// NOLINTEND(readability-identifier-naming)
}  // namespace zeile
}  // namespace regelkit
}  // namespace mirt_q35_2022
