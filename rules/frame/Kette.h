#pragma once

// The chain: the one description every family row expands to, and its one
// run. A chain is a range (its shape), the references and lists it reads,
// and up to eight steps, each of which gives a ValidationResult; the steps
// run in order, the first False ends them, else the largest code is the
// condition's (`kette` of Rahmen.h). The steps:
//
//   presence   alleHabenWert, hatWert, isLeer, isLeer2, mindestensEinerLeer or
//              nichtGemeinsamAngegeben over one list;
//   set        the value of one reference (possibly through a table) in, or
//              not in, one or two literals (isInWertemenge,
//              isNichtInWertemenge);
//   group      pruefeZeilen(name, index, -2, the group's reference), the index
//              the tuple's participant or a fixed one (-6: the key);
//   text       vergleicheWerte(code, getString(ref), literal), or
//              vergleicheFelder(code, getString(a), getString(b)), a read
//              first;
//   compare    vergleiche(code, left, right) over two operands, the right one
//              formed first;
//   unique     istEindeutig of a list over the participant level (the
//              participant-key rule; the only step that keeps state for a
//              call).
//
// An operand is a number: ZAHL (getZahl of a reference), a literal, SUMME
// (summe over a list), a fold (terms, each a reference or a literal, folded
// left to right with + and -), a product (two terms, the left read first,
// optionally divided by a literal and rounded up to the cent), or the left
// operand of the chain's previous comparison (formed once per tuple).
//
// A chain is built at compile time with a fixed capacity (`Kette`) and kept
// in the size it uses (`verdichte`); both run through `laufe`. A chain
// reports findings, or one of the participant-key formal errors (Meldeart).

#include "rules/frame/Rahmen.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

enum class Schrittart : std::uint8_t {
    alleHabenWert,
    hatWert,
    isLeer,
    isLeer2,
    mindestensEinerLeer,
    nichtGemeinsamAngegeben,
    inMenge,
    nichtInMenge,
    gruppe,
    textGleich,
    textVergleich,
    vergleich,
    eindeutig
};

enum class Operandart : std::uint8_t { zahl, literal, summe, faltung, produkt, vorige };

// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Rundung : std::uint8_t { EXACT, ROUND_UP };
// NOLINTEND(readability-identifier-naming)

// What a tuple whose condition is not False gives: a finding, or the formal
// error of a participant-key rule.
enum class Meldeart : std::uint8_t { befund, pflichtfeld, alleinstehend, eindeutig };

inline constexpr std::size_t kMaxKettenRefs = 64;
inline constexpr std::size_t kMaxKettenListen = kMaxListen;
inline constexpr std::size_t kMaxSchritte = 8;
inline constexpr std::size_t kMaxOperanden = 6;
inline constexpr std::size_t kMaxKettenTerme = 48;

// A term of a fold or a product: a reference (its position) or a literal,
// its number made at compile time.
struct GespeicherterTerm {
    bool minus;
    const char* literal;  // null: the reference
    std::uint8_t ref;
    ZOKRationalNumber wert;
};

// A factor of a product as a family names it: a reference (its position)
// or a literal. The product stores it as a term, its number made there.
struct Faktor {
    const char* literal;  // null: the reference
    std::uint8_t ref;
};

struct GespeicherterOperand {
    Operandart art;
    std::uint8_t erster;  // the first of its terms in the chain's terms
    std::uint8_t anzahl;  // its terms
    std::uint8_t liste;   // summe: the list
    Rundung rundung;      // produkt
    const char* teiler;   // produkt: a literal divisor, or null
    ZOKRationalNumber teilerWert;
};

struct Schritt {
    Schrittart art;
    std::uint8_t liste;    // presence steps and unique
    std::uint8_t ref;      // set, group and text steps: the (first) reference
    std::uint8_t ref2;     // textVergleich: the second reference
    bool amTeilnehmer;     // group: the tuple's participant in place of `index`
    std::int32_t index;    // group
    std::int32_t code;     // text steps and compare
    const char* literal;   // set: the first literal; group: its name; textGleich: the literal
    const char* literal2;  // set: a second literal, or null
    std::uint8_t links;    // compare: the operands' positions
    std::uint8_t rechts;
    bool merke;  // compare: its left operand is kept for a later `vorige`
};

namespace detail {
constexpr bool gleicheRef(const Ref& a, const Ref& b) {
    if ((a.name == nullptr) != (b.name == nullptr) || (a.tabelle == nullptr) != (b.tabelle == nullptr) ||
        a.feld != b.feld || a.anzahl != b.anzahl || a.zeilenEbene != b.zeilenEbene) {
        return false;
    }
    if ((a.name != nullptr && regelkit::detail::vergleicheText(a.name, b.name) != 0) ||
        (a.tabelle != nullptr && regelkit::detail::vergleicheText(a.tabelle, b.tabelle) != 0)) {
        return false;
    }
    for (std::size_t i = 0; i < a.anzahl; ++i) {
        if (a.ebenen[i].von != b.ebenen[i].von || a.ebenen[i].bis != b.ebenen[i].bis) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

// References and lists of a chain, filled step by step.
struct Kettenteile {
    Ref refs[kMaxKettenRefs];
    std::uint8_t anzahlRefs;
    Liste listen[kMaxKettenListen];
    std::uint8_t anzahlListen;

    constexpr std::uint8_t neueRef(const Ref& r) {
        // A reference named twice is built once.
        for (std::uint8_t i = 0; i < anzahlRefs; ++i) {
            if (detail::gleicheRef(refs[i], r)) {
                return i;
            }
        }
        if (anzahlRefs >= kMaxKettenRefs) {
            throw std::invalid_argument("too many references in one chain");
        }
        refs[anzahlRefs] = r;
        return anzahlRefs++;
    }
    constexpr std::uint8_t neueListe() {
        if (anzahlListen >= kMaxKettenListen) {
            throw std::invalid_argument("too many lists in one chain");
        }
        listen[anzahlListen] = Liste{0, {}};
        return anzahlListen++;
    }
    // A new list of the references, each added once.
    constexpr std::uint8_t liste(const Ref* r, std::size_t n) {
        if (n > kMaxListe) {
            throw std::invalid_argument("list too long");
        }
        const std::uint8_t l = neueListe();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t j = neueRef(r[i]);
            listen[l].refs[listen[l].anzahl++] = j;
        }
        return l;
    }
    constexpr std::uint8_t liste(const Ref& r) { return liste(&r, 1); }
};

// A chain at its full capacity, as the builders make it.
struct Kette {
    Bereich bereich;
    Kettenteile teile;
    Schritt schritte[kMaxSchritte];
    std::uint8_t anzahlSchritte;
    GespeicherterOperand operanden[kMaxOperanden];
    std::uint8_t anzahlOperanden;
    GespeicherterTerm terme[kMaxKettenTerme];
    std::uint8_t anzahlTerme;
    Meldeart meldung;

    constexpr Schritt& neuerSchritt(Schrittart art) {
        if (anzahlSchritte >= kMaxSchritte) {
            throw std::invalid_argument("too many steps in one chain");
        }
        schritte[anzahlSchritte] = Schritt{art, 0, 0, 0, false, 0, 0, nullptr, nullptr, 0, 0, false};
        return schritte[anzahlSchritte++];
    }

    // A presence step over list l (or the unique step).
    constexpr void test(Schrittart art, std::uint8_t l) {
        if (art == Schrittart::inMenge || art == Schrittart::nichtInMenge || art == Schrittart::gruppe ||
            art == Schrittart::textGleich || art == Schrittart::textVergleich || art == Schrittart::vergleich) {
            throw std::invalid_argument("a presence step over a list");
        }
        if (art == Schrittart::eindeutig && meldung != Meldeart::eindeutig) {
            throw std::invalid_argument("the unique step belongs to the participant-key rule");
        }
        if (l >= teile.anzahlListen) {
            throw std::invalid_argument("a step names no list of the chain");
        }
        neuerSchritt(art).liste = l;
    }
    constexpr void menge(bool in, const Ref& r, const char* erstes, const char* zweites = nullptr) {
        Schritt& s = neuerSchritt(in ? Schrittart::inMenge : Schrittart::nichtInMenge);
        s.ref = teile.neueRef(r);
        s.literal = erstes;
        s.literal2 = zweites;
    }
    // pruefeZeilen(name, index, -2, r); with amTeilnehmer the index is the
    // tuple's participant.
    constexpr void gruppe(const char* name, const Ref& r, bool amTeilnehmer, std::int32_t index = 0) {
        Schritt& s = neuerSchritt(Schrittart::gruppe);
        s.ref = teile.neueRef(r);
        s.literal = name;
        s.amTeilnehmer = amTeilnehmer;
        s.index = index;
    }
    constexpr void textGleich(std::int32_t code, const Ref& r, const char* literal) {
        Schritt& s = neuerSchritt(Schrittart::textGleich);
        s.ref = teile.neueRef(r);
        s.code = code;
        s.literal = literal;
    }
    constexpr void textVergleich(std::int32_t code, const Ref& a, const Ref& b) {
        Schritt& s = neuerSchritt(Schrittart::textVergleich);
        s.ref = teile.neueRef(a);
        s.ref2 = teile.neueRef(b);
        s.code = code;
    }
    constexpr void vergleich(std::int32_t code, std::uint8_t links, std::uint8_t rechts) {
        if (links >= anzahlOperanden || rechts >= anzahlOperanden) {
            throw std::invalid_argument("a comparison names no operand of the chain");
        }
        Schritt& s = neuerSchritt(Schrittart::vergleich);
        s.code = code;
        s.links = links;
        s.rechts = rechts;
    }

    constexpr std::uint8_t term(bool minus, const char* literal, std::uint8_t ref) {
        if (anzahlTerme >= kMaxKettenTerme) {
            throw std::invalid_argument("too many terms in one chain");
        }
        terme[anzahlTerme] = GespeicherterTerm{minus, literal, literal == nullptr ? std::uint8_t{ref} : std::uint8_t{0},
                                               literal == nullptr ? ZOKRationalNumber() : ZOKRationalNumber(literal)};
        return anzahlTerme++;
    }
    constexpr std::uint8_t operand(Operandart art, std::uint8_t erster, std::uint8_t anzahl, std::uint8_t liste = 0) {
        if (anzahlOperanden >= kMaxOperanden) {
            throw std::invalid_argument("too many operands in one chain");
        }
        operanden[anzahlOperanden] =
            GespeicherterOperand{art, erster, anzahl, liste, Rundung::EXACT, nullptr, ZOKRationalNumber()};
        return anzahlOperanden++;
    }
    constexpr std::uint8_t zahl(const Ref& r) {
        return operand(Operandart::zahl, term(false, nullptr, teile.neueRef(r)), 1);
    }
    constexpr std::uint8_t literal(const char* text) { return operand(Operandart::literal, term(false, text, 0), 1); }
    constexpr std::uint8_t summe(std::uint8_t liste) { return operand(Operandart::summe, 0, 0, liste); }
    // The left operand of the previous comparison.
    constexpr std::uint8_t vorige() {
        for (std::size_t i = anzahlSchritte; i-- > 0;) {
            if (schritte[i].art == Schrittart::vergleich) {
                schritte[i].merke = true;
                return operand(Operandart::vorige, 0, 0);
            }
        }
        throw std::invalid_argument("no comparison before the operand that repeats its left one");
    }
    // links x rechts, then / teiler, then rounded up to the cent; a factor is
    // a reference (literal null) or a literal.
    constexpr std::uint8_t produkt(const Faktor& links, const Faktor& rechts, Rundung rundung,
                                   const char* teiler = nullptr) {
        const std::uint8_t erster = term(false, links.literal, links.ref);
        term(false, rechts.literal, rechts.ref);
        const std::uint8_t o = operand(Operandart::produkt, erster, 2);
        operanden[o].rundung = rundung;
        operanden[o].teiler = teiler;
        if (teiler != nullptr) {
            operanden[o].teilerWert = ZOKRationalNumber(teiler);
        }
        return o;
    }
};

constexpr Kette neueKette(const Bereich& b, Meldeart meldung = Meldeart::befund) {
    return Kette{b, {{}, 0, {}, 0}, {}, 0, {}, 0, {}, 0, meldung};
}

// What the run reads of a chain, whatever its size.
struct Kettensicht {
    const Schritt* schritte;
    std::size_t anzahlSchritte;
    const GespeicherterOperand* operanden;
    const GespeicherterTerm* terme;
    Meldeart meldung;
};

// A chain in the size it uses (every array at least one long).
template <std::size_t NR, std::size_t NL, std::size_t NS, std::size_t NO, std::size_t NT>
struct Verdichtet {
    Bereich bereich;
    Ref refs[NR == 0 ? 1 : NR];
    Liste listen[NL == 0 ? 1 : NL];
    Schritt schritte[NS == 0 ? 1 : NS];
    GespeicherterOperand operanden[NO == 0 ? 1 : NO];
    GespeicherterTerm terme[NT == 0 ? 1 : NT];
    Meldeart meldung;
};

template <std::size_t NR, std::size_t NL, std::size_t NS, std::size_t NO, std::size_t NT>
constexpr Verdichtet<NR, NL, NS, NO, NT> verdichte(const Kette& k) {
    if (k.teile.anzahlRefs != NR || k.teile.anzahlListen != NL || k.anzahlSchritte != NS || k.anzahlOperanden != NO ||
        k.anzahlTerme != NT) {
        throw std::invalid_argument("the sizes are not the chain's");
    }
    if (NS == 0) {
        throw std::invalid_argument("a chain has at least one step");
    }
    Verdichtet<NR, NL, NS, NO, NT> v{k.bereich, {}, {}, {}, {}, {}, k.meldung};
    for (std::size_t i = 0; i < NR; ++i) v.refs[i] = k.teile.refs[i];
    for (std::size_t i = 0; i < NL; ++i) v.listen[i] = k.teile.listen[i];
    for (std::size_t i = 0; i < NS; ++i) v.schritte[i] = k.schritte[i];
    for (std::size_t i = 0; i < NO; ++i) v.operanden[i] = k.operanden[i];
    for (std::size_t i = 0; i < NT; ++i) v.terme[i] = k.terme[i];
    return v;
}

// The run of a chain: the frame's `laufe` (or `laufeFormal` for a formal
// error) with the chain's steps as the condition and its look ahead (the
// chain is a constant of the program: its steps' address is what the look
// ahead's answer is kept under).
void laufe(const Beschreibung& b, const Kettensicht& k, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* kontext, const std::vector<int>* e);

inline void laufe(const Kopf& kopf, const Kette& regel, const Texte& texte, R_mirt_q35_2022* v,
                  MainValidatorController* kontext, const std::vector<int>* e) {
    laufe(Beschreibung{&kopf, regel.bereich, regel.teile.refs, regel.teile.anzahlRefs, regel.teile.listen,
                       regel.teile.anzahlListen},
          Kettensicht{regel.schritte, regel.anzahlSchritte, regel.operanden, regel.terme, regel.meldung}, texte, v,
          kontext, e);
}

// What the run reads of a kept chain, made at compile time beside it.
template <std::size_t NR, std::size_t NL, std::size_t NS, std::size_t NO, std::size_t NT>
constexpr Beschreibung beschreibungVon(const Kopf& kopf, const Verdichtet<NR, NL, NS, NO, NT>& regel) {
    return Beschreibung{&kopf, regel.bereich, regel.refs, NR, regel.listen, NL};
}
template <std::size_t NR, std::size_t NL, std::size_t NS, std::size_t NO, std::size_t NT>
constexpr Kettensicht sichtVon(const Verdichtet<NR, NL, NS, NO, NT>& regel) {
    return Kettensicht{regel.schritte, NS, regel.operanden, regel.terme, regel.meldung};
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022

// The kept size of a chain K (a constant).
#define MIRT_KETTE_VERDICHTET(K)                                                                              \
    ::mirt_q35_2022::regelkit::familie::verdichte<K.teile.anzahlRefs, K.teile.anzahlListen, K.anzahlSchritte, \
                                                  K.anzahlOperanden, K.anzahlTerme>(K)
