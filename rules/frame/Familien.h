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
// Families:
//   RULE_REQUIRED           isLeer(anchor).
//   RULE_LEGAL_FORM_ENTRY   alleHabenWert(E6000602) and the group of E6000602
//                           through "Rechtsformgruppe" in the set and
//                           alleHabenWert(further field); args: further
//                           field, then the set's one or two literals.
//   RULE_LIST_TRIPLE        the three rules of an itemised list (designation
//                           D, amount A in the rows, total T); args: part,
//                           "D", "A", "T" with part
//                             paar       rows of the list:
//                                        nichtGemeinsamAngegeben(D[r], A[r])
//                                        and A[r] != 0, anchor D in the row;
//                             ohneSumme  hatWert(A[1..99]) and isLeer(T);
//                             summe      alleHabenWert(T) and hatWert(A[1..99])
//                                        and getZahl(T) != summe(A[1..99]),
//                                        the sum read before the total.
//   RULE_PRESENCE_CHAIN     one to three presence tests over single fields,
//                           each PRAESENZ(test, "field", ...) with test one
//                           of alleHabenWert, hatWert, isLeer,
//                           mindestensEinerLeer, nichtGemeinsamAngegeben.
//   RULE_TOTAL_RECONCILE    alleHabenWert(T) and hatWert(parts) and
//                           getZahl(T) != summe(parts); args: "T", parts.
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

constexpr Pflicht pflicht(const char* anker) {
    return Pflicht{einzeln(anker), {feld(anker)}, {{1, {0}}}};
}

struct Rechtsformeintrag {
    Bereich bereich;
    Ref refs[3];
    Liste listen[2];
    const char* menge[2];
    std::uint8_t anzahlMenge;
};

constexpr Rechtsformeintrag rechtsformeintrag(const char* anker, const char* weiteres, const char* m1,
                                              const char* m2 = nullptr) {
    return Rechtsformeintrag{einzeln(anker),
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

constexpr Listendreier listendreier(Teil teil, const char* anker, const char* d, const char* a, const char* t) {
    if (zeilenEbeneVon(d) != zeilenEbeneVon(a) || zeilenEbeneVon(a) < 1 || zeilenEbeneVon(t) >= 0) {
        throw std::invalid_argument("designation and amount must lie in one list, the total outside it");
    }
    switch (teil) {
        case Teil::paar:
            if (detail::vergleicheText(anker, d) != 0) {
                throw std::invalid_argument("the pair rule anchors at the designation");
            }
            return Listendreier{teil, zeilenVon(anker), {aktuelleZeile(feld(d)), aktuelleZeile(feld(a))},
                                {{2, {0, 1}}, {}, {}}, 1};
        case Teil::ohneSumme:
            return Listendreier{teil, einzeln(anker), {zeilen(feld(a)), feld(t)}, {{1, {0}}, {1, {1}}, {}}, 2};
        case Teil::summe:
            break;
    }
    return Listendreier{teil, einzeln(anker), {feld(t), zeilen(feld(a))}, {{1, {0}}, {1, {1}}, {1, {1}}}, 3};
}

enum class Praesenz : std::uint8_t { alleHabenWert, hatWert, isLeer, mindestensEinerLeer, nichtGemeinsamAngegeben };

inline constexpr std::size_t kMaxPraesenzFelder = 6;
inline constexpr std::size_t kMaxPraesenzTests = 3;

struct PraesenzTest {
    Praesenz art;
    std::uint8_t anzahl;
    const char* felder[kMaxPraesenzFelder];
};

template <class... Felder>
constexpr PraesenzTest praesenz(Praesenz art, Felder... felder) {
    static_assert(sizeof...(Felder) >= 1 && sizeof...(Felder) <= kMaxPraesenzFelder, "one to six fields");
    return PraesenzTest{art, static_cast<std::uint8_t>(sizeof...(Felder)), {felder...}};
}

struct Praesenzkette {
    Bereich bereich;
    Ref refs[kMaxPraesenzFelder * kMaxPraesenzTests];
    std::uint8_t anzahlRefs;
    Liste listen[kMaxPraesenzTests];
    Praesenz tests[kMaxPraesenzTests];
    std::uint8_t anzahlTests;
};

template <class... Tests>
constexpr Praesenzkette praesenzkette(const char* anker, Tests... tests) {
    static_assert(sizeof...(Tests) >= 1 && sizeof...(Tests) <= kMaxPraesenzTests, "one to three tests");
    const PraesenzTest liste[] = {tests...};
    Praesenzkette k{einzeln(anker), {}, 0, {}, {}, static_cast<std::uint8_t>(sizeof...(Tests))};
    for (std::size_t i = 0; i < sizeof...(Tests); ++i) {
        k.tests[i] = liste[i].art;
        k.listen[i].anzahl = liste[i].anzahl;
        for (std::size_t j = 0; j < liste[i].anzahl; ++j) {
            k.listen[i].refs[j] = k.anzahlRefs;
            k.refs[k.anzahlRefs++] = feld(liste[i].felder[j]);
        }
    }
    return k;
}

inline constexpr std::size_t kMaxTeilsummen = 6;

struct Summenabgleich {
    Bereich bereich;
    Ref refs[1 + kMaxTeilsummen];
    std::uint8_t anzahlRefs;
    Liste listen[3];
};

template <class... Teile>
constexpr Summenabgleich summenabgleich(const char* anker, const char* summe, Teile... teile) {
    static_assert(sizeof...(Teile) >= 1 && sizeof...(Teile) <= kMaxTeilsummen, "one to six parts");
    const char* namen[] = {summe, teile...};
    Summenabgleich s{einzeln(anker), {}, static_cast<std::uint8_t>(1 + sizeof...(Teile)), {{1, {0}}, {}, {}}};
    for (std::size_t i = 0; i <= sizeof...(Teile); ++i) {
        s.refs[i] = feld(namen[i]);
    }
    for (std::size_t l = 1; l <= 2; ++l) {
        s.listen[l].anzahl = static_cast<std::uint8_t>(sizeof...(Teile));
        for (std::size_t i = 0; i < sizeof...(Teile); ++i) {
            s.listen[l].refs[i] = static_cast<std::uint8_t>(i + 1);
        }
    }
    return s;
}

// The run of a row, one per family.
void laufe(const Kopf& kopf, const Pflicht& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Rechtsformeintrag& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Listendreier& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Praesenzkette& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);
void laufe(const Kopf& kopf, const Summenabgleich& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022

// The function of a family row: its constant identity, its description made
// at compile time, its texts made once, and the family's run.
#define MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG, BESCHREIBUNG)                                     \
    void NAME(::mirt_q35_2022::R_mirt_q35_2022* validator, ::kalvorrules_48_0::MainValidatorController* kontext, \
              const std::vector<int>* einschraenkung) {                                                        \
        static constexpr ::mirt_q35_2022::regelkit::Kopf kopf{KEY, KIND, ANCHOR, ID, MSG};                     \
        static constexpr auto regel = BESCHREIBUNG;                                                            \
        static const ::mirt_q35_2022::regelkit::Texte texte(kopf);                                             \
        ::mirt_q35_2022::regelkit::familie::laufe(kopf, regel, texte, validator, kontext, einschraenkung);     \
    }

#define RULE_REQUIRED(NAME, KEY, KIND, ANCHOR, ID, MSG) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG, ::mirt_q35_2022::regelkit::familie::pflicht(ANCHOR))

#define RULE_LEGAL_FORM_ENTRY(NAME, KEY, KIND, ANCHOR, ID, MSG, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,            \
                        ::mirt_q35_2022::regelkit::familie::rechtsformeintrag(ANCHOR, __VA_ARGS__))

#define RULE_LIST_TRIPLE(NAME, KEY, KIND, ANCHOR, ID, MSG, TEIL, D, A, T)                                       \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,                                                      \
                        ::mirt_q35_2022::regelkit::familie::listendreier(                                      \
                            ::mirt_q35_2022::regelkit::familie::Teil::TEIL, ANCHOR, D, A, T))

#define PRAESENZ(TEST, ...)                                                                                      \
    ::mirt_q35_2022::regelkit::familie::praesenz(::mirt_q35_2022::regelkit::familie::Praesenz::TEST, __VA_ARGS__)

#define RULE_PRESENCE_CHAIN(NAME, KEY, KIND, ANCHOR, ID, MSG, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,          \
                        ::mirt_q35_2022::regelkit::familie::praesenzkette(ANCHOR, __VA_ARGS__))

#define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, ...) \
    MIRT_REGEL_FUNKTION(NAME, KEY, KIND, ANCHOR, ID, MSG,           \
                        ::mirt_q35_2022::regelkit::familie::summenabgleich(ANCHOR, __VA_ARGS__))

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
