#pragma once

// The rule families. A rule is one row of a section's .def file,
//
//     RULE_<FAMILY>(name, "key", kind, "anchor",
//         "id", "message", family arguments...)
//
// with the first four arguments on its first line (the dispatch generator
// and the field-to-rule table read them there). A section source includes
// this header and then its .def inside namespace mirt_q35_2022; every row
// expands to the free function of that name over a constant description.
// RULE_CUSTOM rows expand to the constant Kopf `kopf_<name>` only; the body
// is written in the section's source on the same frame (rules/frame/Rahmen.h).
//
// The first family argument of every family row is its range shape,
// SINGLE(T), ROWS(T, P), GROUP(T), GROUP_ROWS(T, P) or KEYED(T, "/G1", "/G2")
// (rules/frame/Bereich.h); T must be 1 + the levels of the anchor's path.
// A reference in a row is a field name ("E6000601") or a kit reference
// (FELD_ZEILEN("E..."), ...); a list of them is PARTS(...) or EMPTY(...).
// PRESENCE_CHAIN, PRESENCE_COMPARE, TOTAL_RECONCILE, KEY_AGREEMENT,
// CLOSING_VALUE, NONZERO_THEN_EMPTY and TRANSFER resolve their references at
// the shape (anBereich, rules/frame/Bereich.h): the current participant in
// GROUP and GROUP_ROWS, the current row of the list in the row shapes, the
// key's instance in KEYED; a reference into another data group than the
// anchor's (the main form read from SE) stays as written.
// A reference named twice in a chain or comparison is built once.
// Comparison operators are the kit's names (UNGLEICH, ...: Rahmen.h).
//
// Families, with their arguments after the shape:
//   RULE_REQUIRED           isLeer(anchor).
//   RULE_LEGAL_FORM_ENTRY   alleHabenWert(E6000602) and the group of E6000602
//                           through "Rechtsformgruppe" in the set and
//                           alleHabenWert(further field); args: further
//                           field, then the set's one or two literals.
//   RULE_LIST_TRIPLE        the three rules of an itemised list (designation
//                           D, amount A in the rows, total T); args: part,
//                           "D", "A", "T" with part (paar over ROWS or
//                           GROUP_ROWS, the others over SINGLE or GROUP; in
//                           the participant shapes every reference takes the
//                           tuple's participant)
//                             paar       rows of the list:
//                                        nichtGemeinsamAngegeben(D[r], A[r])
//                                        and A[r] != 0, anchor D in the row;
//                             ohneSumme  hatWert(A[1..99]) and isLeer(T);
//                             summe      alleHabenWert(T) and hatWert(A[1..99])
//                                        and getZahl(T) != summe(A[1..99]),
//                                        the sum read before the total.
//   RULE_PRESENCE_CHAIN     one to four steps: presence tests over single
//                           fields, each PRAESENZ(test, "field", ...) with
//                           test one of alleHabenWert, hatWert, isLeer,
//                           mindestensEinerLeer, nichtGemeinsamAngegeben;
//                           set steps IN(ref, "lit") (isInWertemenge) and
//                           NICHT_IN(ref, "lit") (isNichtInWertemenge), ref a
//                           field or TABLE("E...", "Rechtsformgruppe"); the
//                           group step GROUP_PRESENT("G"): pruefeZeilen("G",
//                           the tuple's component 1, -2, "/G"), the
//                           participant in the group shapes ("/G" at -1),
//                           instance 1 in the single and row shapes.
//   RULE_PRESENCE_COMPARE   the steps of PRESENCE_CHAIN, then one comparison
//                           CMP(OP, left, right), the right operand formed
//                           first; operands ZAHL(ref), LIT("x"), SUMME(ref,
//                           ...), FOLD(term, PLUS(term), MINUS(term), ...)
//                           (a term a field, ZAHL(ref) or LIT("x"), folded
//                           left to right with + and -; up to 24 terms).
//   RULE_KEY_AGREEMENT      over KEYED(T, "/OWN", "/OTHER"): pruefeZeilen of
//                           both groups at the key (-6), alleHabenWert(other
//                           field, own field), then getString of both and
//                           vergleicheFelder(UNGLEICH, other, own), byte for
//                           byte; args: "other field", "OWN", "/OWN"; the
//                           anchor is the own field.
//   RULE_ADDBACK_LIMIT      the add-back H of a row against a share P of its
//                           costs K, the anchor, in a rows shape (ROWS, or
//                           GROUP_ROWS: K and H of the tuple's participant); args: "H",
//                           TEXT_OP, PERIOD, "P". Per row: alleHabenWert(K[r],
//                           H[r]); vergleicheWerte(TEXT_OP, getString(
//                           E6000603), "1"); PERIOD NO_PERIOD, PERIOD_GIVEN
//                           (alleHabenWert(E6000302, E6000303)) or
//                           PERIOD_EMPTY (isLeer(E6000302, E6000303)); then
//                           the limit rundeAuf(P x getZahl(K[r]) / 100, 2)
//                           and vergleiche(GROESSER, getZahl(H[r]), limit).
//   RULE_TOTAL_RECONCILE    alleHabenWert(T) and hatWert(parts) and
//                           getZahl(T) != summe(parts), the sum formed before
//                           the total is read (the chain of LIST_TRIPLE's
//                           summe); args: "T", PARTS(...).
//   RULE_NONZERO_THEN_EMPTY alleHabenWert(X) and vergleiche(OP, getZahl(X), 0)
//                           (the literal 0 made first) and isLeer(fields);
//                           args: "X", OP, EMPTY(...).
//   RULE_TRANSFER           a target T, always the anchor, against a source S:
//                           SOURCE_FIELD("R") (present alleHabenWert(R),
//                           empty isLeer(R), value getZahl(R)),
//                           SOURCE_LIST("R", ...) (hatWert, isLeer, summe) or
//                           SOURCE_PLUS("R1", "R2") (hatWert, isLeer,
//                           getZahl(R1) + getZahl(R2)); args: member, source
//                           and optionally WITH_KEY("K"), the step
//                           alleHabenWert(K) after the member's first test;
//                           member
//                             TARGET_ONLY  alleHabenWert(T) and empty(S);
//                             SOURCE_ONLY  present(S) and isLeer(T);
//                             DIFFER       alleHabenWert(T) and present(S)
//                                          and value(S) != getZahl(T), the
//                                          source read first.
//   RULE_CLOSING_VALUE      the declared closing book value (the anchor)
//                           against C, the value of TERMS(first, PLUS(f),
//                           MINUS(f), ...) folded left to right, each term
//                           read with getZahl; args: role, PRESENCE(fields),
//                           TERMS(...) with role
//                             DIFF  alleHabenWert(anchor) and
//                                   hatWert(presence) and C >= 0 and
//                                   getZahl(anchor) != C;
//                             NEG   alleHabenWert(anchor) and
//                                   hatWert(presence) and C < 0;
//                           PRESENCE_ALL(fields) in place of PRESENCE tests
//                           them with alleHabenWert instead of hatWert.
//   RULE_CODE_AND_PRESENCE  alleHabenWert(C) and vergleicheWerte(GLEICH,
//                           getString(C), "lit") and one presence test
//                           (alleHabenWert, hatWert or isLeer) over fields;
//                           args: "C", "lit", PRAESENZ(test, "field", ...).
//   RULE_PRODUCT_CHECK      alleHabenWert(anchor) and TEST (alleHabenWert or
//                           hatWert) over the field factors, then the product
//                           LEFT x RIGHT (each factor a field read with
//                           getZahl, LEFT also LIT("x")), with ROUND_UP
//                           rundeAuf(product, 2), and vergleiche(UNGLEICH,
//                           getZahl(anchor), product), the anchor read last;
//                           args: TEST, LEFT, RIGHT, EXACT or ROUND_UP.
//
//   RULE_KEY_REQUIRED,      the participant-key rules over GROUP(3) at the
//   RULE_KEY_SOLO,          key field; no id and message in the row: they
//   RULE_KEY_UNIQUE         report formal errors (see their descriptions).
//
// FELDLISTE(name, FELD("E..."), FELD_ZEILEN("E..."), ...) makes the constant
// reference list `felder_<name>` for a hand-written rule (FELD_ZEILEN: the
// rows 1 to 99 of its list).

#include "rules/frame/Rahmen.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

inline constexpr const char* kRechtsform = "E6000602";

struct Pflicht {
    Bereich bereich;
    Ref refs[1];
    Liste listen[1];
};

constexpr Pflicht pflicht(const Gestalt& gestalt, const char* anker) {
    return Pflicht{bereichVon(gestalt, anker), {feld(anker)}, {{1, {0}}}};
}

struct Rechtsformeintrag {
    Bereich bereich;
    Ref refs[3];
    Liste listen[2];
    const char* menge[2];
    std::uint8_t anzahlMenge;
};

constexpr Rechtsformeintrag rechtsformeintrag(const Gestalt& gestalt, const char* anker, const char* weiteres,
                                              const char* m1, const char* m2 = nullptr) {
    return Rechtsformeintrag{bereichVon(gestalt, anker),
                             {feld(kRechtsform), mitTabelle(feld(kRechtsform), kRechtsformgruppe), feld(weiteres)},
                             {{1, {0}}, {1, {2}}},
                             {m1, m2},
                             static_cast<std::uint8_t>(m2 == nullptr ? 1 : 2)};
}

enum class Teil : std::uint8_t { paar, ohneSumme, summe };

struct Listendreier {
    Teil teil;
    Bereich bereich;
    Ref refs[2];
    Liste listen[3];
    std::uint8_t anzahlListen;
};

// The pair rule runs over the rows (ROWS or GROUP_ROWS, the row position that
// of the list), the other two over the single tuple or every participant
// (SINGLE or GROUP). In the participant shapes every reference takes the
// tuple's participant: resolved at the range without an anchor, none of
// them counts as another data group's.
constexpr Listendreier listendreier(const Gestalt& gestalt, Teil teil, const char* anker, const char* d, const char* a,
                                    const char* t) {
    if (zeilenEbeneVon(d) != zeilenEbeneVon(a) || zeilenEbeneVon(a) < 1 || zeilenEbeneVon(t) >= 0) {
        throw std::invalid_argument("designation and amount must lie in one list, the total outside it");
    }
    const bool ueberZeilen = gestalt.form == Form::zeilen || gestalt.form == Form::gruppeUndZeilen;
    if (gestalt.form == Form::schluessel || ueberZeilen != (teil == Teil::paar)) {
        throw std::invalid_argument("the pair rule runs over rows, the others over the single tuple or the group");
    }
    if (ueberZeilen && gestalt.position != zeilenEbeneVon(d) + 1) {
        throw std::invalid_argument("the shape's row position is not that of the list");
    }
    const Bereich bereich = bereichVon(gestalt, anker);
    switch (teil) {
        case Teil::paar:
            if (detail::vergleicheText(anker, d) != 0) {
                throw std::invalid_argument("the pair rule anchors at the designation");
            }
            return Listendreier{teil, bereich,
                                {anBereich(aktuelleZeile(feld(d)), bereich),
                                 anBereich(aktuelleZeile(feld(a)), bereich)},
                                {{2, {0, 1}}, {}, {}}, 1};
        case Teil::ohneSumme:
            return Listendreier{teil, bereich,
                                {anBereich(zeilen(feld(a)), bereich), anBereich(feld(t), bereich)},
                                {{1, {0}}, {1, {1}}, {}}, 2};
        case Teil::summe:
            break;
    }
    return Listendreier{teil, bereich, {anBereich(feld(t), bereich), anBereich(zeilen(feld(a)), bereich)},
                        {{1, {0}}, {1, {1}}, {1, {1}}}, 3};
}

// A reference as a row writes it: a field name or a kit Ref.
constexpr Ref alsRef(const char* name) { return feld(name); }
constexpr Ref alsRef(const Ref& r) { return r; }

// A step of a presence chain: a presence test over up to 18 references, a
// set step (one reference, possibly through a table, against one literal:
// isInWertemenge / isNichtInWertemenge), or the group step GROUP_PRESENT("G")
// (pruefeZeilen("G", the tuple's participant, -2, "/G"), its reference the
// group at the current participant; group shapes only).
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

// The steps of a chain as they are stored: the step's kind, its list (the
// references of a presence test; empty for a set step), the reference and
// literal of a set step.
struct Schritte {
    Praesenz art[kMaxPraesenzTests];
    std::uint8_t ref[kMaxPraesenzTests];
    const char* literal[kMaxPraesenzTests];
    std::uint8_t anzahl;
};

inline constexpr std::size_t kMaxKettenRefs = 32;
inline constexpr std::size_t kMaxKettenListen = kMaxPraesenzTests + 2;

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
};

constexpr Schritte schritteAus(Kettenteile& t, const PraesenzTest* tests, std::size_t n) {
    if (n < 1 || n > kMaxPraesenzTests) {
        throw std::invalid_argument("one to four steps");
    }
    Schritte s{{}, {}, {}, static_cast<std::uint8_t>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        const PraesenzTest& test = tests[i];
        s.art[i] = test.art;
        s.literal[i] = test.literal;
        const std::uint8_t liste = t.neueListe();
        if (liste != i) {
            throw std::invalid_argument("the steps' lists come first");
        }
        if (test.art == Praesenz::inMenge || test.art == Praesenz::nichtInMenge || test.art == Praesenz::gruppe) {
            s.ref[i] = t.neueRef(test.felder[0]);
            continue;
        }
        s.ref[i] = 0;
        for (std::size_t j = 0; j < test.anzahl; ++j) {
            const std::uint8_t r = t.neueRef(test.felder[j]);
            t.listen[liste].refs[t.listen[liste].anzahl++] = r;
        }
    }
    return s;
}

// Every reference of a chain resolved at its range (anBereich). The group
// step names the tuple's participant in the group shapes and instance 1 in
// the single and row shapes (component 1 of their tuples is 1); the keyed
// shape has no participant index to give it.
constexpr void anBereich(Kettenteile& t, const Schritte& s, const Bereich& b, const char* anker) {
    for (std::size_t i = 0; i < t.anzahlRefs; ++i) {
        t.refs[i] = regelkit::anBereich(t.refs[i], b, anker);
    }
    for (std::size_t i = 0; i < s.anzahl; ++i) {
        if (s.art[i] == Praesenz::gruppe && b.form == Form::schluessel) {
            throw std::invalid_argument("the group step runs in the single, row and group shapes");
        }
    }
}

struct Praesenzkette {
    Bereich bereich;
    Kettenteile teile;
    Schritte schritte;
};

template <class... Tests>
constexpr Praesenzkette praesenzkette(const Gestalt& gestalt, const char* anker, Tests... tests) {
    static_assert(sizeof...(Tests) >= 1 && sizeof...(Tests) <= kMaxPraesenzTests, "one to four steps");
    const PraesenzTest liste[] = {tests...};
    Praesenzkette k{bereichVon(gestalt, anker), {{}, 0, {}, 0}, {}};
    k.schritte = schritteAus(k.teile, liste, sizeof...(Tests));
    anBereich(k.teile, k.schritte, k.bereich, anker);
    return k;
}

// The comparison of PRESENCE_COMPARE: CMP(code, left, right), each operand
// ZAHL(ref) (getZahl), LIT("x") (the number of the literal), SUMME(ref, ...)
// (summe over the list) or FOLD(term, PLUS(term), MINUS(term), ...) (terms,
// each a reference read with getZahl or a literal, folded left to right).
enum class Operandart : std::uint8_t { zahl, literal, summe, faltung };

inline constexpr std::size_t kMaxTerme = 24;

struct Term {
    bool minus;
    bool literal;
    const char* text;
    Ref ref;
};

struct Operand {
    Operandart art;
    std::uint8_t anzahl;
    Term terme[kMaxTerme];
};

struct CmpArgument {
    std::int32_t code;
    Operand links;
    Operand rechts;
};

// An operand as stored: its terms' reference positions or literals, the
// list of a sum.
struct GespeicherterTerm {
    bool minus;
    const char* literal;  // null: the reference
    std::uint8_t ref;
};

struct GespeicherterOperand {
    Operandart art;
    std::uint8_t anzahl;
    std::uint8_t liste;
    GespeicherterTerm terme[kMaxTerme];
};

constexpr GespeicherterOperand speichere(Kettenteile& t, const Operand& o) {
    GespeicherterOperand g{o.art, o.anzahl, 0, {}};
    if (o.art == Operandart::summe) {
        g.liste = t.neueListe();
    }
    for (std::size_t i = 0; i < o.anzahl; ++i) {
        const Term& term = o.terme[i];
        g.terme[i] = GespeicherterTerm{term.minus, term.literal ? term.text : nullptr, 0};
        if (!term.literal) {
            g.terme[i].ref = t.neueRef(term.ref);
            if (o.art == Operandart::summe) {
                t.listen[g.liste].refs[t.listen[g.liste].anzahl++] = g.terme[i].ref;
            }
        }
    }
    return g;
}

struct Praesenzvergleich {
    Bereich bereich;
    Kettenteile teile;
    Schritte schritte;
    std::int32_t code;
    GespeicherterOperand links;
    GespeicherterOperand rechts;
};

namespace detail {
// The steps and the comparison of a PRESENCE_COMPARE row, in the row's order.
struct Sammler {
    PraesenzTest tests[kMaxPraesenzTests];
    std::size_t anzahl;
    CmpArgument cmp;
    bool mitCmp;

    constexpr void nimm(const PraesenzTest& t) {
        if (mitCmp || anzahl >= kMaxPraesenzTests) {
            throw std::invalid_argument("one to four steps, then the comparison");
        }
        tests[anzahl++] = t;
    }
    constexpr void nimm(const CmpArgument& c) {
        if (mitCmp) {
            throw std::invalid_argument("one comparison");
        }
        cmp = c;
        mitCmp = true;
    }
};
}  // namespace detail

template <class... Argumente>
constexpr Praesenzvergleich praesenzvergleich(const Gestalt& gestalt, const char* anker, Argumente... argumente) {
    detail::Sammler s{{}, 0, {}, false};
    (s.nimm(argumente), ...);
    if (!s.mitCmp || s.anzahl == 0) {
        throw std::invalid_argument("one to four steps, then the comparison");
    }
    Praesenzvergleich v{bereichVon(gestalt, anker), {{}, 0, {}, 0}, {}, s.cmp.code, {}, {}};
    v.schritte = schritteAus(v.teile, s.tests, s.anzahl);
    v.links = speichere(v.teile, s.cmp.links);
    v.rechts = speichere(v.teile, s.cmp.rechts);
    anBereich(v.teile, v.schritte, v.bereich, anker);
    return v;
}

// ADDBACK_LIMIT: the period test of a row (none, both period fields given,
// both empty).
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Zeitraumtest : std::uint8_t { NO_PERIOD, PERIOD_GIVEN, PERIOD_EMPTY };
// NOLINTEND(readability-identifier-naming)

inline constexpr const char* kEinkunftsart = "E6000603";
inline constexpr const char* kZeitraumBeginn = "E6000302";
inline constexpr const char* kZeitraumEnde = "E6000303";

struct Hinzurechnungsgrenze {
    Bereich bereich;
    // K[r], H[r], the kind of income, the begin and the end of the period.
    Ref refs[5];
    // [K[r], H[r]], [begin, end].
    Liste listen[2];
    std::int32_t textCode;
    Zeitraumtest zeitraum;
    const char* anteil;
};

// The anchor is the costs K.
constexpr Hinzurechnungsgrenze hinzurechnungsgrenze(const Gestalt& gestalt, const char* kosten,
                                                    const char* hinzurechnung, std::int32_t textCode,
                                                    Zeitraumtest zeitraum, const char* anteil) {
    const Bereich b = bereichVon(gestalt, kosten);
    if (b.form != Form::zeilen && b.form != Form::gruppeUndZeilen) {
        throw std::invalid_argument("an add-back limit runs over the rows of its list");
    }
    if (zeilenEbeneVon(kosten) != b.zeilenEbene || zeilenEbeneVon(hinzurechnung) != b.zeilenEbene) {
        throw std::invalid_argument("costs and add-back lie in the rows of the shape's list");
    }
    // In the participant shape costs and add-back take the tuple's
    // participant too; the main form's fields keep their single instance.
    const bool teilnehmer = b.form == Form::gruppeUndZeilen;
    const Ref k = teilnehmer ? aktuell(aktuelleZeile(feld(kosten)), 0) : aktuelleZeile(feld(kosten));
    const Ref h = teilnehmer ? aktuell(aktuelleZeile(feld(hinzurechnung)), 0) : aktuelleZeile(feld(hinzurechnung));
    return Hinzurechnungsgrenze{b,
                                {k, h, feld(kEinkunftsart),
                                 feld(kZeitraumBeginn), feld(kZeitraumEnde)},
                                {{2, {0, 1}}, {2, {3, 4}}},
                                textCode,
                                zeitraum,
                                anteil};
}

// The participant key rule: the own appendix and the other one (the shape's
// second group) have an instance with the current key, the other's field and
// the own field (the anchor) both have a value, and their texts differ, byte
// for byte. References: the own group, the other group, the other's field,
// the own field, each at the key (-6); list [other's field, own field].
struct Schluesselabgleich {
    Bereich bereich;
    Ref refs[4];
    Liste listen[1];
    const char* eigeneGruppe;  // "AVSE"
    const char* andereGruppe;  // "SE"
    // The comparison of the two texts; the rows: UNGLEICH.
    std::int32_t vergleich;
};

constexpr Schluesselabgleich schluesselabgleich(const Gestalt& gestalt, const char* anker, const char* anderesFeld,
                                                const char* eigeneGruppe, const char* eigenerPfad,
                                                std::int32_t vergleich = UNGLEICH) {
    const Bereich b = bereichVon(gestalt, anker);
    if (b.form != Form::schluessel || b.anzahlGruppen != 2 || regelkit::detail::vergleicheText(b.gruppen[0], eigenerPfad) != 0 ||
        regelkit::detail::vergleicheText(eigenerPfad + 1, eigeneGruppe) != 0 || ebenenVon(anderesFeld) != ebenenVon(anker)) {
        throw std::invalid_argument("a key agreement runs over KEYED(T, own group, other group) on two fields alike");
    }
    return Schluesselabgleich{b,
                              {anBereich(gruppe(eigenerPfad), b, anker), anBereich(gruppe(b.gruppen[1]), b, anker),
                               anBereich(feld(anderesFeld), b, anker), anBereich(feld(anker), b, anker)},
                              {{2, {2, 3}}},
                              eigenerPfad + 1,
                              b.gruppen[1] + 1,
                              vergleich};
}

// The participant-key rules, over GROUP(T) at the key field of a partner
// appendix (the anchor, its only index field "Beteiligter_k"). They report
// formal errors on the key field (reportFormalError), never findings; an
// evaluation error carries the family's id. Reference 0, list 0: the key of
// the tuple's participant (-1, 1).
//   KEY_REQUIRED  pruefeZeilen("G", the tuple's participant, -2, "/G" at -1)
//                 and isLeer(key): "mandatoryField", text 83;
//   KEY_SOLO      alleHabenWert(key) and isLeer2(the sections, each at the
//                 tuple's participant and 1): "solitaryIndex", text 85;
//   KEY_UNIQUE    istEindeutig(key, levels {1}, the call's cache, the
//                 iterator's start value) not 2, the cache made after
//                 begin() and cleared at the first participant:
//                 "uniqueIndex", text 84 (evaluation errors "uniqueField").
inline constexpr std::size_t kMaxAbschnitte = 16;

namespace detail {
// The anchor is the key field directly under the group path, and the shape GROUP.
constexpr Bereich schluesselfeldBereich(const Gestalt& gestalt, const char* anker) {
    const Bereich b = bereichVon(gestalt, anker);
    if (b.form != Form::gruppe || ebenenVon(anker) != 2) {
        throw std::invalid_argument("a participant-key rule runs over GROUP(3) at the key field of its group");
    }
    return b;
}
constexpr bool beginntMit(const char* text, const char* anfang) {
    for (; *anfang != 0; ++text, ++anfang) {
        if (*text != *anfang) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

struct Schluesselpflicht {
    Bereich bereich;
    Ref refs[2];  // the key, the group
    Liste listen[1];
    const char* gruppe;  // "AVSE"
};

constexpr Schluesselpflicht schluesselpflicht(const Gestalt& gestalt, const char* anker, const char* gruppenname,
                                              const char* pfad) {
    const Bereich b = detail::schluesselfeldBereich(gestalt, anker);
    if (pfad[0] != '/' || regelkit::detail::vergleicheText(pfad + 1, gruppenname) != 0 ||
        regelkit::detail::vergleicheText(datengruppeVon(anker), pfad) != 0) {
        throw std::invalid_argument("the group name and path are those of the key field's group");
    }
    return Schluesselpflicht{b, {aktuell(feld(anker), 0), aktuell(gruppe(pfad), 0)}, {{1, {0}}}, pfad + 1};
}

template <std::size_t N>
struct Schluesselsolo {
    Bereich bereich;
    Ref refs[1 + N];  // the key, the sections
    Liste listen[2];
};

template <class... Pfade>
constexpr auto schluesselsolo(const Gestalt& gestalt, const char* anker, Pfade... pfade) {
    constexpr std::size_t n = sizeof...(Pfade);
    static_assert(n >= 1 && n <= kMaxAbschnitte, "one to sixteen sections");
    const char* liste[] = {pfade...};
    Schluesselsolo<n> s{detail::schluesselfeldBereich(gestalt, anker), {}, {{1, {0}}, folge(1, n)}};
    s.refs[0] = aktuell(feld(anker), 0);
    const char* g = datengruppeVon(anker);
    std::size_t laenge = 0;
    while (g[laenge] != 0) {
        ++laenge;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!detail::beginntMit(liste[i], g) || liste[i][laenge] != '/') {
            throw std::invalid_argument("a section of the solo rule lies outside the key field's group");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (regelkit::detail::vergleicheText(liste[i], liste[j]) == 0) {
                throw std::invalid_argument("a section is named twice");
            }
        }
        s.refs[1 + i] = aktuell(abschnitt(liste[i]), 0);
    }
    return s;
}

struct Schluesseleindeutigkeit {
    Bereich bereich;
    Ref refs[1];  // the key
    Liste listen[1];
};

constexpr Schluesseleindeutigkeit schluesseleindeutigkeit(const Gestalt& gestalt, const char* anker) {
    return Schluesseleindeutigkeit{detail::schluesselfeldBereich(gestalt, anker), {aktuell(feld(anker), 0)}, {{1, {0}}}};
}

// The ids of their evaluation errors.
inline constexpr const char* kIdSchluesselPflicht = "mandatoryField";
inline constexpr const char* kIdSchluesselSolo = "solitaryIndex";
inline constexpr const char* kIdSchluesselEindeutig = "uniqueField";

// A list of references as a row writes it: each a field name or a kit Ref.
template <std::size_t N>
struct RefFolge {
    Ref refs[N];
};

// The lists of N references after the first one: [0], [1..N], [1..N].
template <std::size_t N>
constexpr Liste vorneUndFolge(std::size_t i) {
    return i == 0 ? Liste{1, {0}} : folge(1, N);
}

template <std::size_t N>
struct Summenabgleich {
    Bereich bereich;
    Ref refs[1 + N];
    Liste listen[3];
    // The comparison of the total with the sum; the rows: UNGLEICH.
    std::int32_t vergleich;
};

template <class Summe, std::size_t N>
constexpr Summenabgleich<N> summenabgleich(const Gestalt& gestalt, const char* anker, Summe summe,
                                           const RefFolge<N>& teile, std::int32_t vergleich = UNGLEICH) {
    static_assert(N >= 1, "at least one part");
    Summenabgleich<N> s{bereichVon(gestalt, anker), {}, {vorneUndFolge<N>(0), vorneUndFolge<N>(1), vorneUndFolge<N>(2)},
                        vergleich};
    s.refs[0] = regelkit::anBereich(alsRef(summe), s.bereich, anker);
    for (std::size_t i = 0; i < N; ++i) {
        s.refs[1 + i] = regelkit::anBereich(teile.refs[i], s.bereich, anker);
    }
    return s;
}

template <std::size_t N>
struct WertDannLeer {
    Bereich bereich;
    std::int32_t operator_;
    Ref refs[1 + N];
    Liste listen[2];
};

template <class Wert, std::size_t N>
constexpr WertDannLeer<N> wertDannLeer(const Gestalt& gestalt, const char* anker, Wert wert, std::int32_t op,
                                       const RefFolge<N>& leer) {
    static_assert(N >= 1, "at least one field that must be empty");
    WertDannLeer<N> w{bereichVon(gestalt, anker), op, {}, {vorneUndFolge<N>(0), vorneUndFolge<N>(1)}};
    w.refs[0] = anBereich(alsRef(wert), w.bereich, anker);
    for (std::size_t i = 0; i < N; ++i) {
        w.refs[1 + i] = anBereich(leer.refs[i], w.bereich, anker);
    }
    return w;
}

// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Uebertragsteil : std::uint8_t { TARGET_ONLY, SOURCE_ONLY, DIFFER };
// NOLINTEND(readability-identifier-naming)

// The source of a transfer: one field (present alleHabenWert, empty isLeer,
// value getZahl), a list (hatWert, isLeer, summe) or the sum of two fields
// (hatWert, isLeer, getZahl(a) + getZahl(b), a read first).
enum class Quellart : std::uint8_t { feld, liste, plus };

template <std::size_t N>
struct Quelle {
    Quellart art;
    RefFolge<N> refs;
};

// The key-field step of a transfer: alleHabenWert(key field), between the
// member's first and second presence test.
struct Schluesselfeld {
    const char* name;
};

template <std::size_t N>
struct Uebertrag {
    Uebertragsteil teil;
    Quellart quelle;
    bool mitSchluessel;
    Bereich bereich;
    Ref refs[2 + N];
    Liste listen[3];
};

// The target is the anchor field. References: the target, the sources, the
// key field (when given), each resolved at the shape (anBereich); lists:
// [target], [sources], [key field].
template <std::size_t N>
constexpr Uebertrag<N> uebertrag(const Gestalt& gestalt, const char* anker, Uebertragsteil teil,
                                 const Quelle<N>& quelle, const Schluesselfeld* schluessel = nullptr) {
    Uebertrag<N> u{teil,
                   quelle.art,
                   schluessel != nullptr,
                   bereichVon(gestalt, anker),
                   {},
                   {vorneUndFolge<N>(0), vorneUndFolge<N>(1), Liste{1, {static_cast<std::uint8_t>(1 + N)}}}};
    u.refs[0] = anBereich(feld(anker), u.bereich, anker);
    for (std::size_t i = 0; i < N; ++i) {
        u.refs[1 + i] = anBereich(quelle.refs.refs[i], u.bereich, anker);
    }
    if (schluessel != nullptr) {
        u.refs[1 + N] = anBereich(feld(schluessel->name), u.bereich, anker);
    }
    return u;
}
template <std::size_t N>
constexpr Uebertrag<N> uebertrag(const Gestalt& gestalt, const char* anker, Uebertragsteil teil,
                                 const Quelle<N>& quelle, const Schluesselfeld& schluessel) {
    return uebertrag(gestalt, anker, teil, quelle, &schluessel);
}

// CLOSING_VALUE: the declared closing book value (the anchor) against the
// value C that follows from its terms, the first + or - each further one,
// folded strictly left to right with the engine's operator+ and operator-,
// each term read with getZahl (an empty one counts as 0):
//   DIFF  alleHabenWert(anchor), hatWert(presence), C >= 0, anchor != C;
//   NEG   alleHabenWert(anchor), hatWert(presence), C < 0.
// The presence lists are the rows': DIFF lists the opening value and the
// additions only, NEG every term. So NEG compares as soon as any input is
// declared, DIFF only when the opening value or the additions are, and a
// declared negative closing value is not tested itself (only C >= 0 is).
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Schlussrolle : std::uint8_t { DIFF, NEG };
// NOLINTEND(readability-identifier-naming)

struct Schlusswert {
    Schlussrolle rolle;
    Bereich bereich;
    Kettenteile teile;  // refs: the closing value first; lists: [closing], [presence]
    GespeicherterOperand c;
    // The presence test: alleHabenWert (PRESENCE_ALL) instead of hatWert.
    bool praesenzAlle;
};

// The presence list of PRESENCE_ALL: every field must have a value.
template <std::size_t N>
struct AllePraesenz {
    RefFolge<N> refs;
};

// Every field at the shape's tuple (anBereich); a field that stands in several
// places is one reference.
template <std::size_t N>
constexpr Schlusswert schlusswert(const Gestalt& gestalt, const char* anker, Schlussrolle rolle,
                                  const RefFolge<N>& praesenz, const Operand& terme) {
    static_assert(N >= 1 && N <= kMaxListe, "at least one presence field");
    if (terme.art != Operandart::faltung || terme.anzahl < 1) {
        throw std::invalid_argument("the terms of a closing value are TERMS(first, PLUS(f), MINUS(f), ...)");
    }
    Schlusswert s{rolle, bereichVon(gestalt, anker), {{}, 0, {}, 0}, {Operandart::faltung, terme.anzahl, 0, {}},
                  false};
    s.teile.neueListe();
    s.teile.neueListe();
    s.teile.listen[0] = Liste{1, {s.teile.neueRef(anBereich(feld(anker), s.bereich, anker))}};
    for (std::size_t i = 0; i < N; ++i) {
        s.teile.listen[1].refs[s.teile.listen[1].anzahl++] =
            s.teile.neueRef(anBereich(praesenz.refs[i], s.bereich, anker));
    }
    for (std::size_t i = 0; i < terme.anzahl; ++i) {
        const Term& t = terme.terme[i];
        if (t.literal) {
            throw std::invalid_argument("a term of a closing value is a field");
        }
        s.c.terme[i] = GespeicherterTerm{t.minus, nullptr, s.teile.neueRef(anBereich(t.ref, s.bereich, anker))};
    }
    return s;
}

template <std::size_t N>
constexpr Schlusswert schlusswert(const Gestalt& gestalt, const char* anker, Schlussrolle rolle,
                                  const AllePraesenz<N>& praesenz, const Operand& terme) {
    Schlusswert s = schlusswert(gestalt, anker, rolle, praesenz.refs, terme);
    s.praesenzAlle = true;
    return s;
}

// CODE_AND_PRESENCE: a code field C with a value, its text equal to the
// literal (byte for byte), then one presence test over further fields.
// References: C, then the test's fields; lists: [C], [fields].
struct CodeUndPraesenz {
    Bereich bereich;
    Kettenteile teile;
    const char* literal;
    Praesenz test;
};

constexpr CodeUndPraesenz codeUndPraesenz(const Gestalt& gestalt, const char* anker, const char* code,
                                          const char* literal, const PraesenzTest& test) {
    if (test.art != Praesenz::alleHabenWert && test.art != Praesenz::hatWert && test.art != Praesenz::isLeer) {
        throw std::invalid_argument("the test after the code is alleHabenWert, hatWert or isLeer");
    }
    CodeUndPraesenz c{bereichVon(gestalt, anker), {{}, 0, {}, 0}, literal, test.art};
    c.teile.neueListe();
    c.teile.neueListe();
    c.teile.listen[0] = Liste{1, {c.teile.neueRef(anBereich(feld(code), c.bereich, anker))}};
    for (std::size_t i = 0; i < test.anzahl; ++i) {
        c.teile.listen[1].refs[c.teile.listen[1].anzahl++] = c.teile.neueRef(anBereich(test.felder[i], c.bereich, anker));
    }
    return c;
}

// PRODUCT_CHECK: the anchor against LEFT x RIGHT, exact or rounded up to the
// cent. A factor is a field or a number literal (the left one only).
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Rundung : std::uint8_t { EXACT, ROUND_UP };
// NOLINTEND(readability-identifier-naming)

struct Faktor {
    const char* literal;  // null: the field
    Ref ref;
};

constexpr Faktor faktor(const char* feldname) { return Faktor{nullptr, feld(feldname)}; }
constexpr Faktor faktor(const Operand& o) {
    if (o.art != Operandart::literal) {
        throw std::invalid_argument("a factor is a field or LIT(\"x\")");
    }
    return Faktor{o.terme[0].text, Ref{}};
}

struct Produktpruefung {
    Bereich bereich;
    // References: the anchor, then the field factors; lists: [anchor], [field factors].
    Kettenteile teile;
    Praesenz test;
    GespeicherterTerm links;
    GespeicherterTerm rechts;
    Rundung rundung;
};

template <class Links>
constexpr Produktpruefung produktpruefung(const Gestalt& gestalt, const char* anker, Praesenz test, Links links,
                                          const char* rechts, Rundung rundung) {
    if (test != Praesenz::alleHabenWert && test != Praesenz::hatWert) {
        throw std::invalid_argument("the factors are tested with alleHabenWert or hatWert");
    }
    Produktpruefung p{bereichVon(gestalt, anker), {{}, 0, {}, 0}, test, {}, {}, rundung};
    p.teile.neueListe();
    p.teile.neueListe();
    p.teile.listen[0] = Liste{1, {p.teile.neueRef(anBereich(feld(anker), p.bereich, anker))}};
    const auto nimm = [&p, anker](const Faktor& f) {
        if (f.literal != nullptr) {
            return GespeicherterTerm{false, f.literal, 0};
        }
        const std::uint8_t r = p.teile.neueRef(anBereich(f.ref, p.bereich, anker));
        if (r == 0) {
            throw std::invalid_argument("the anchor is no factor of its own product");
        }
        p.teile.listen[1].refs[p.teile.listen[1].anzahl++] = r;
        return GespeicherterTerm{false, nullptr, r};
    };
    p.links = nimm(faktor(links));
    p.rechts = nimm(faktor(rechts));
    return p;
}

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
    return familie::Operand{familie::Operandart::zahl, 1, {familie::Term{false, false, nullptr, familie::alsRef(ref)}}};
}
constexpr familie::Operand LIT(const char* literal) {
    return familie::Operand{familie::Operandart::literal, 1, {familie::Term{false, true, literal, Ref{}}}};
}
template <class... A>
constexpr familie::Operand SUMME(A... refs) {
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= familie::kMaxTerme, "one to 24 references");
    return familie::Operand{familie::Operandart::summe, static_cast<std::uint8_t>(sizeof...(A)),
                            {familie::Term{false, false, nullptr, familie::alsRef(refs)}...}};
}
namespace detail {
constexpr familie::Term term(const familie::Operand& o, bool minus) {
    if (o.art != familie::Operandart::zahl && o.art != familie::Operandart::literal) {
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
    return familie::Operand{familie::Operandart::faltung, static_cast<std::uint8_t>(1 + sizeof...(Weitere)),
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

namespace familie {

// The run of a row, one per family.
void laufe(const Kopf& kopf, const Schlusswert& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Pflicht& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Rechtsformeintrag& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Listendreier& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Praesenzkette& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Praesenzvergleich& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Schluesselabgleich& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Hinzurechnungsgrenze& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Schluesselpflicht& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Schluesseleindeutigkeit& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufeSchluesselsolo(const Beschreibung& b, const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k,
                         const std::vector<int>* e);
void laufe(const Kopf& kopf, const CodeUndPraesenz& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Produktpruefung& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

// The runs of the families whose descriptions are templates, over their
// descriptions as the frame takes them.
void laufeSummenabgleich(const Beschreibung& b, std::int32_t vergleich, const Texte& texte, R_mirt_q35_2022* v,
                         MainValidatorController* k, const std::vector<int>* e);
void laufeWertDannLeer(const Beschreibung& b, std::int32_t op, const Texte& texte, R_mirt_q35_2022* v,
                       MainValidatorController* k, const std::vector<int>* e);
void laufeUebertrag(const Beschreibung& b, Uebertragsteil teil, Quellart quelle, bool mitSchluessel,
                    const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k, const std::vector<int>* e);

template <std::size_t N>
void laufe(const Kopf& kopf, const Summenabgleich<N>& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    laufeSummenabgleich(Beschreibung{&kopf, regel.bereich, regel.refs, 1 + N, regel.listen, 3}, regel.vergleich, texte,
                        v, k, e);
}
template <std::size_t N>
void laufe(const Kopf& kopf, const WertDannLeer<N>& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    laufeWertDannLeer(Beschreibung{&kopf, regel.bereich, regel.refs, 1 + N, regel.listen, 2}, regel.operator_, texte,
                      v, k, e);
}
template <std::size_t N>
void laufe(const Kopf& kopf, const Schluesselsolo<N>& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    laufeSchluesselsolo(Beschreibung{&kopf, regel.bereich, regel.refs, 1 + N, regel.listen, 2}, texte, v, k, e);
}
template <std::size_t N>
void laufe(const Kopf& kopf, const Uebertrag<N>& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e) {
    laufeUebertrag(Beschreibung{&kopf, regel.bereich, regel.refs, regel.mitSchluessel ? 2 + N : 1 + N, regel.listen,
                                regel.mitSchluessel ? std::size_t{3} : std::size_t{2}},
                   regel.teil, regel.quelle, regel.mitSchluessel, texte, v, k, e);
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022

// The function of a family row: its constant identity, its description made
// at compile time, its texts made once, and the family's run.
#define MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG, BESCHREIBUNG)                                     \
    void NAME(::mirt_q35_2022::R_mirt_q35_2022* validator, ::kalvorrules_48_0::MainValidatorController* kontext, \
              const std::vector<int>* einschraenkung) {                                                        \
        using namespace ::mirt_q35_2022::regelkit::zeile;                                                      \
        static constexpr ::mirt_q35_2022::regelkit::Kopf kopf{KEY, KIND, ANCHOR, ID, MSG};                     \
        static constexpr auto regel = BESCHREIBUNG;                                                            \
        static const ::mirt_q35_2022::regelkit::Texte texte(kopf);                                             \
        ::mirt_q35_2022::regelkit::familie::laufe(kopf, regel, texte, validator, kontext, einschraenkung);     \
    }

// The shape and the argument lists of a row in the kit's namespaces.
#define MIRT_GESTALT(SHAPE) ::mirt_q35_2022::regelkit::gestalt::SHAPE
#define MIRT_ZEILE(ARG) ::mirt_q35_2022::regelkit::zeile::ARG

#define RULE_REQUIRED(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,      \
                        ::mirt_q35_2022::regelkit::familie::pflicht(MIRT_GESTALT(SHAPE), ANCHOR))

#define RULE_LEGAL_FORM_ENTRY(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                   \
                        ::mirt_q35_2022::regelkit::familie::rechtsformeintrag(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_LIST_TRIPLE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, TEIL, D, A, T)                                \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                      \
                        ::mirt_q35_2022::regelkit::familie::listendreier(                                      \
                            MIRT_GESTALT(SHAPE), ::mirt_q35_2022::regelkit::familie::Teil::TEIL, ANCHOR, D, A, T))

#define PRAESENZ(TEST, ...)                                                                                      \
    ::mirt_q35_2022::regelkit::familie::praesenz(::mirt_q35_2022::regelkit::familie::Praesenz::TEST, __VA_ARGS__)

#define RULE_PRESENCE_CHAIN(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                 \
                        ::mirt_q35_2022::regelkit::familie::praesenzkette(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define GROUP_PRESENT(G) ::mirt_q35_2022::regelkit::familie::gruppenPraesenz(G)

#define RULE_KEY_AGREEMENT(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, OTHER_FIELD, OWN_GROUP, OWN_PATH)       \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                     \
                        ::mirt_q35_2022::regelkit::familie::schluesselabgleich(MIRT_GESTALT(SHAPE), ANCHOR,   \
                                                                               OTHER_FIELD, OWN_GROUP, OWN_PATH))

// The participant-key rows carry no id and message: RULE_KEY_REQUIRED(NAME,
// KEY, KIND, ANCHOR, SHAPE, "G", "/G"), RULE_KEY_SOLO(NAME, KEY, KIND,
// ANCHOR, SHAPE, "/G/Section", ...), RULE_KEY_UNIQUE(NAME, KEY, KIND, ANCHOR,
// SHAPE).
#define RULE_KEY_REQUIRED(NAME, KEY, KIND, ANCHOR, SHAPE, GROUP_NAME, GROUP_PATH)                             \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselPflicht, "", \
                        ::mirt_q35_2022::regelkit::familie::schluesselpflicht(MIRT_GESTALT(SHAPE), ANCHOR,     \
                                                                              GROUP_NAME, GROUP_PATH))

#define RULE_KEY_SOLO(NAME, KEY, KIND, ANCHOR, SHAPE, ...)                                                    \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselSolo, "",   \
                        ::mirt_q35_2022::regelkit::familie::schluesselsolo(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_KEY_UNIQUE(NAME, KEY, KIND, ANCHOR, SHAPE)                                                            \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselEindeutig, "", \
                        ::mirt_q35_2022::regelkit::familie::schluesseleindeutigkeit(MIRT_GESTALT(SHAPE), ANCHOR))

#define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, T, PARTS_) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                        \
                        ::mirt_q35_2022::regelkit::familie::summenabgleich(MIRT_GESTALT(SHAPE), ANCHOR, T, \
                                                                           MIRT_ZEILE(PARTS_)))

#define RULE_NONZERO_THEN_EMPTY(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, X, OP, EMPTY_)           \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                         \
                        ::mirt_q35_2022::regelkit::familie::wertDannLeer(MIRT_GESTALT(SHAPE), ANCHOR, X, \
                                                                         ::mirt_q35_2022::regelkit::OP, \
                                                                         MIRT_ZEILE(EMPTY_)))

#define RULE_PRESENCE_COMPARE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                   \
                        ::mirt_q35_2022::regelkit::familie::praesenzvergleich(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_ADDBACK_LIMIT(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, H, TEXT_OP, PERIOD, P)  \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                 \
                        ::mirt_q35_2022::regelkit::familie::hinzurechnungsgrenze(         \
                            MIRT_GESTALT(SHAPE), ANCHOR, H, ::mirt_q35_2022::regelkit::TEXT_OP, \
                            ::mirt_q35_2022::regelkit::familie::Zeitraumtest::PERIOD, P))

// RULE_TRANSFER(..., SHAPE, MEMBER, SOURCE) or (..., SHAPE, MEMBER, SOURCE,
// WITH_KEY("field")); the source and the key step are names of regelkit::zeile,
// which the rule function's body makes visible.
#define RULE_TRANSFER(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, MEMBER, ...)                              \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                               \
                        ::mirt_q35_2022::regelkit::familie::uebertrag(                                  \
                            MIRT_GESTALT(SHAPE), ANCHOR,                                                \
                            ::mirt_q35_2022::regelkit::familie::Uebertragsteil::MEMBER, __VA_ARGS__))

#define RULE_CLOSING_VALUE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ROLE, PRESENCE_, TERMS_)                   \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                      \
                        ::mirt_q35_2022::regelkit::familie::schlusswert(                                       \
                            MIRT_GESTALT(SHAPE), ANCHOR, ::mirt_q35_2022::regelkit::familie::Schlussrolle::ROLE, \
                            MIRT_ZEILE(PRESENCE_), MIRT_ZEILE(TERMS_)))

#define RULE_CODE_AND_PRESENCE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, CODE, LITERAL, TEST) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                       \
                        ::mirt_q35_2022::regelkit::familie::codeUndPraesenz(MIRT_GESTALT(SHAPE), ANCHOR, CODE, \
                                                                            LITERAL, TEST))

// RULE_PRODUCT_CHECK(..., SHAPE, TEST, LEFT, RIGHT, ROUNDING): LEFT a field
// name or LIT("x"), RIGHT a field name, ROUNDING EXACT or ROUND_UP.
#define RULE_PRODUCT_CHECK(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, TEST, LEFT, RIGHT, ROUNDING)               \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                    \
                        ::mirt_q35_2022::regelkit::familie::produktpruefung(                                 \
                            MIRT_GESTALT(SHAPE), ANCHOR, ::mirt_q35_2022::regelkit::familie::Praesenz::TEST, \
                            LEFT, RIGHT, ::mirt_q35_2022::regelkit::familie::Rundung::ROUNDING))

#define RULE_CUSTOM(NAME, KEY, KIND, ANCHOR, ID, MSG) \
    constexpr ::mirt_q35_2022::regelkit::Kopf kopf_##NAME{KEY, KIND, ANCHOR, ID, MSG};

// The head of a hand-written rule: its function with the parameters
// `validator`, `kontext` and `einschraenkung`.
#define MIRT_REGEL(NAME)                                                                                 \
    void NAME(::mirt_q35_2022::R_mirt_q35_2022* validator, ::kalvorrules_48_0::MainValidatorController* kontext, \
              const std::vector<int>* einschraenkung)

#define FELD(F) ::mirt_q35_2022::regelkit::feld(F)
#define FELD_ZEILEN(F) ::mirt_q35_2022::regelkit::zeilen(::mirt_q35_2022::regelkit::feld(F))
#define FELDLISTE(NAME, ...) constexpr ::mirt_q35_2022::regelkit::Ref felder_##NAME[] = {__VA_ARGS__};
