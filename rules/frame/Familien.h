#pragma once

// The rule families. A rule is one row of a section's .def file,
//
//     RULE_<FAMILY>(name, "key", kind, "anchor",
//         "id", "message", family arguments...)
//
// with the first four arguments on its first line (the dispatch generator
// and the field-to-rule table read them there). A section source includes
// this header and then its .def files inside namespace mirt_q35_2022,
// between two includes of rules/frame/Zeilenmakros.h (which undefines the
// row macros after them); every row expands to the free function of that
// name over a constant description.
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
// Every family is a thin builder of one chain of steps over operands
// (rules/frame/Kette.h): the families differ only in the steps they make of
// their arguments, and every row runs through the chain's one run. The
// builders are in rules/frame/familien/ (one header per kind), the row
// arguments in rules/frame/Zeile.h.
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

#include "rules/frame/Kette.h"
#include "rules/frame/Rahmen.h"
#include "rules/frame/Zeile.h"
#include "rules/frame/familien/Praesenz.h"
#include "rules/frame/familien/Schluessel.h"
#include "rules/frame/familien/Summen.h"
#include "rules/frame/familien/Uebertrag.h"
#include "rules/frame/familien/Werte.h"

// The function of a family row: its constant identity, its chain made at
// compile time and kept in the size it uses, its texts made once, and the
// chain's run.
#define MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG, BESCHREIBUNG)                                        \
    void NAME(::mirt_q35_2022::R_mirt_q35_2022* validator, ::kalvorrules_48_0::MainValidatorController* kontext,   \
              const std::vector<int>* einschraenkung) {                                                            \
        using namespace ::mirt_q35_2022::regelkit::zeile;                                                          \
        static constexpr ::mirt_q35_2022::regelkit::Kopf kopf{KEY, KIND, ANCHOR, ID, MSG};                         \
        static constexpr ::mirt_q35_2022::regelkit::familie::Kette kette = BESCHREIBUNG;                           \
        static constexpr auto regel = MIRT_KETTE_VERDICHTET(kette);                                                \
        static constexpr auto beschreibung = ::mirt_q35_2022::regelkit::familie::beschreibungVon(kopf, regel);     \
        static constexpr auto sicht = ::mirt_q35_2022::regelkit::familie::sichtVon(regel);                         \
        static const ::mirt_q35_2022::regelkit::Texte texte(kopf);                                                 \
        ::mirt_q35_2022::regelkit::familie::laufe(beschreibung, sicht, texte, validator, kontext, einschraenkung); \
    }

// The shape and the argument lists of a row in the kit's namespaces.
#define MIRT_GESTALT(SHAPE) ::mirt_q35_2022::regelkit::gestalt::SHAPE
#define MIRT_ZEILE(ARG) ::mirt_q35_2022::regelkit::zeile::ARG

#define RULE_REQUIRED(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,      \
                        ::mirt_q35_2022::regelkit::familie::pflicht(MIRT_GESTALT(SHAPE), ANCHOR))

#define RULE_LEGAL_FORM_ENTRY(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(                                                    \
        NAME, KEY, KIND, ANCHOR, ID, MSG,                                   \
        ::mirt_q35_2022::regelkit::familie::rechtsformeintrag(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_LIST_TRIPLE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, TEIL, D, A, T) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                        \
                        ::mirt_q35_2022::regelkit::familie::listendreier(        \
                            MIRT_GESTALT(SHAPE), ::mirt_q35_2022::regelkit::familie::Teil::TEIL, ANCHOR, D, A, T))

#define PRAESENZ(TEST, ...) \
    ::mirt_q35_2022::regelkit::familie::praesenz(::mirt_q35_2022::regelkit::familie::Praesenz::TEST, __VA_ARGS__)

#define RULE_PRESENCE_CHAIN(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                 \
                        ::mirt_q35_2022::regelkit::familie::praesenzkette(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define GROUP_PRESENT(G) ::mirt_q35_2022::regelkit::familie::gruppenPraesenz(G)

#define RULE_KEY_AGREEMENT(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, OTHER_FIELD, OWN_GROUP, OWN_PATH)       \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                   \
                        ::mirt_q35_2022::regelkit::familie::schluesselabgleich(MIRT_GESTALT(SHAPE), ANCHOR, \
                                                                               OTHER_FIELD, OWN_GROUP, OWN_PATH))

// The participant-key rows carry no id and message: RULE_KEY_REQUIRED(NAME,
// KEY, KIND, ANCHOR, SHAPE, "G", "/G"), RULE_KEY_SOLO(NAME, KEY, KIND,
// ANCHOR, SHAPE, "/G/Section", ...), RULE_KEY_UNIQUE(NAME, KEY, KIND, ANCHOR,
// SHAPE).
#define RULE_KEY_REQUIRED(NAME, KEY, KIND, ANCHOR, SHAPE, GROUP_NAME, GROUP_PATH)              \
    MIRT_REGEL_FUNKTION(                                                                       \
        NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselPflicht, "", \
        ::mirt_q35_2022::regelkit::familie::schluesselpflicht(MIRT_GESTALT(SHAPE), ANCHOR, GROUP_NAME, GROUP_PATH))

#define RULE_KEY_SOLO(NAME, KEY, KIND, ANCHOR, SHAPE, ...)                                                  \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselSolo, "", \
                        ::mirt_q35_2022::regelkit::familie::schluesselsolo(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_KEY_UNIQUE(NAME, KEY, KIND, ANCHOR, SHAPE)                                                          \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ::mirt_q35_2022::regelkit::familie::kIdSchluesselEindeutig, "", \
                        ::mirt_q35_2022::regelkit::familie::schluesseleindeutigkeit(MIRT_GESTALT(SHAPE), ANCHOR))

#define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, T, PARTS_) \
    MIRT_REGEL_FUNKTION(                                                         \
        NAME, KEY, KIND, ANCHOR, ID, MSG,                                        \
        ::mirt_q35_2022::regelkit::familie::summenabgleich(MIRT_GESTALT(SHAPE), ANCHOR, T, MIRT_ZEILE(PARTS_)))

#define RULE_NONZERO_THEN_EMPTY(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, X, OP, EMPTY_) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                               \
                        ::mirt_q35_2022::regelkit::familie::wertDannLeer(               \
                            MIRT_GESTALT(SHAPE), ANCHOR, X, ::mirt_q35_2022::regelkit::OP, MIRT_ZEILE(EMPTY_)))

#define RULE_PRESENCE_COMPARE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    MIRT_REGEL_FUNKTION(                                                    \
        NAME, KEY, KIND, ANCHOR, ID, MSG,                                   \
        ::mirt_q35_2022::regelkit::familie::praesenzvergleich(MIRT_GESTALT(SHAPE), ANCHOR, __VA_ARGS__))

#define RULE_ADDBACK_LIMIT(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, H, TEXT_OP, PERIOD, P)      \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                       \
                        ::mirt_q35_2022::regelkit::familie::hinzurechnungsgrenze(               \
                            MIRT_GESTALT(SHAPE), ANCHOR, H, ::mirt_q35_2022::regelkit::TEXT_OP, \
                            ::mirt_q35_2022::regelkit::familie::Zeitraumtest::PERIOD, P))

// RULE_TRANSFER(..., SHAPE, MEMBER, SOURCE) or (..., SHAPE, MEMBER, SOURCE,
// WITH_KEY("field")); the source and the key step are names of regelkit::zeile,
// which the rule function's body makes visible.
#define RULE_TRANSFER(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, MEMBER, ...) \
    MIRT_REGEL_FUNKTION(                                                    \
        NAME, KEY, KIND, ANCHOR, ID, MSG,                                   \
        ::mirt_q35_2022::regelkit::familie::uebertrag(                      \
            MIRT_GESTALT(SHAPE), ANCHOR, ::mirt_q35_2022::regelkit::familie::Uebertragsteil::MEMBER, __VA_ARGS__))

#define RULE_CLOSING_VALUE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ROLE, PRESENCE_, TERMS_)                     \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                        \
                        ::mirt_q35_2022::regelkit::familie::schlusswert(                                         \
                            MIRT_GESTALT(SHAPE), ANCHOR, ::mirt_q35_2022::regelkit::familie::Schlussrolle::ROLE, \
                            MIRT_ZEILE(PRESENCE_), MIRT_ZEILE(TERMS_)))

#define RULE_CODE_AND_PRESENCE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, CODE, LITERAL, TEST) \
    MIRT_REGEL_FUNKTION(                                                                     \
        NAME, KEY, KIND, ANCHOR, ID, MSG,                                                    \
        ::mirt_q35_2022::regelkit::familie::codeUndPraesenz(MIRT_GESTALT(SHAPE), ANCHOR, CODE, LITERAL, TEST))

// RULE_PRODUCT_CHECK(..., SHAPE, TEST, LEFT, RIGHT, ROUNDING): LEFT a field
// name or LIT("x"), RIGHT a field name, ROUNDING EXACT or ROUND_UP.
#define RULE_PRODUCT_CHECK(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, TEST, LEFT, RIGHT, ROUNDING)                   \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                          \
                        ::mirt_q35_2022::regelkit::familie::produktpruefung(                                       \
                            MIRT_GESTALT(SHAPE), ANCHOR, ::mirt_q35_2022::regelkit::familie::Praesenz::TEST, LEFT, \
                            RIGHT, ::mirt_q35_2022::regelkit::familie::Rundung::ROUNDING))

#define RULE_CUSTOM(NAME, KEY, KIND, ANCHOR, ID, MSG) \
    constexpr ::mirt_q35_2022::regelkit::Kopf kopf_##NAME{KEY, KIND, ANCHOR, ID, MSG};

// The head of a hand-written rule: its function with the parameters
// `validator`, `kontext` and `einschraenkung`.
#define MIRT_REGEL(NAME)                                                                                         \
    void NAME(::mirt_q35_2022::R_mirt_q35_2022* validator, ::kalvorrules_48_0::MainValidatorController* kontext, \
              const std::vector<int>* einschraenkung)

#define FELD(F) ::mirt_q35_2022::regelkit::feld(F)
#define FELD_ZEILEN(F) ::mirt_q35_2022::regelkit::zeilen(::mirt_q35_2022::regelkit::feld(F))
#define FELDLISTE(NAME, ...) constexpr ::mirt_q35_2022::regelkit::Ref felder_##NAME[] = {__VA_ARGS__};
