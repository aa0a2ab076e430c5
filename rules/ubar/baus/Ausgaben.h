#pragma once

// Business-expense checks that other sections repeat over their own
// fields, as constant descriptions and one run each:
//
//   Summenrechnung  the total of the expense lines against the sum computed
//                   from them: alleHabenWert(total), hatWert(lines), then the
//                   subtracted lines read (the last first), the second and
//                   the first sum formed, first + second - each subtracted
//                   line in list order, the total read and compared
//                   (not equal).
//   Untergrenze     a value against a lower bound from another form:
//                   value given, bound given and value < bound; or else
//                   value empty, bound given and bound > 0.
//   UntergrenzeSumme  the same with two values added (one of them given,
//                   the bound above their sum; or both empty, bound > 0).
//   Korrektur       the trip correction above 0 while each vehicle-cost
//                   line is 0 or empty.
//
// The expense lines are a committed table of the section's rows,
//
//     AUSGABENZEILEN(NAME, AUSGABE(erste, "E..."), AUSGABE(zweite, "E..."),
//                    AUSGABE(abzug, "E..."), ...)
//
// which becomes the constant `zeilen_NAME`.

#include "rules/frame/Rahmen.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mirt_q35_2022 {
namespace regelkit {
namespace ausgaben {

// The part of an expense line in the computed total.
enum class Anteil : std::uint8_t { erste, zweite, abzug };

struct Zeile {
    const char* feld;
    Anteil anteil;
};

inline constexpr std::size_t kMaxZeilen = kMaxListe;
// Exactly this many lines are subtracted.
inline constexpr std::size_t kAbzuege = 2;

struct Summenrechnung {
    Bereich bereich;
    Ref refs[1 + kMaxZeilen];  // the total, then the lines in their order
    std::uint8_t anzahlRefs;
    Liste listen[4];                 // [total], [lines], [first sum], [second sum]
    std::uint8_t abzuege[kAbzuege];  // the subtracted lines' references, in list order
};

// Positions in Summenrechnung::refs (the total first, then the lines) and
// Summenrechnung::listen.
enum : std::size_t { rSumme };
enum : std::size_t { lSumme, lZeilen, lErste, lZweite };

// The description over the range `bereich`, the total `summe` and the lines;
// `zeile(f)` makes a line's reference (the same indexes as `feld(f)` where
// nothing else is needed).
template <std::size_t N>
constexpr Summenrechnung summenrechnung(const Bereich& bereich, const Ref& summe, const Zeile (&zeilen)[N],
                                        Ref (*zeile)(const char*)) {
    static_assert(N >= 1 && N <= kMaxZeilen, "one to kMaxZeilen expense lines");
    Summenrechnung s{bereich, {}, static_cast<std::uint8_t>(1 + N), {}, {}};
    s.refs[rSumme] = summe;
    s.listen[lSumme] = Liste{1, {rSumme}};
    s.listen[lZeilen] = folge(1, N);
    s.listen[lErste] = Liste{0, {}};
    s.listen[lZweite] = Liste{0, {}};
    std::size_t abzuege = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const auto position = static_cast<std::uint8_t>(1 + i);
        s.refs[position] = zeile(zeilen[i].feld);
        switch (zeilen[i].anteil) {
            case Anteil::erste: {
                Liste& l = s.listen[lErste];
                l.refs[l.anzahl++] = position;
                break;
            }
            case Anteil::zweite: {
                Liste& l = s.listen[lZweite];
                l.refs[l.anzahl++] = position;
                break;
            }
            case Anteil::abzug:
                if (abzuege == kAbzuege) {
                    throw std::invalid_argument("more subtracted lines than the check takes");
                }
                s.abzuege[abzuege++] = position;
                break;
        }
    }
    if (abzuege != kAbzuege || s.listen[lErste].anzahl == 0 || s.listen[lZweite].anzahl == 0) {
        throw std::invalid_argument("the lines need both sums and exactly the subtracted lines");
    }
    return s;
}

void laufe(const Kopf& kopf, const Summenrechnung& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

struct Untergrenze {
    Bereich bereich;
    Ref refs[2];  // the value, the bound
    Liste listen[2];
};

// Positions in Untergrenze::refs and Untergrenze::listen.
enum : std::size_t { rWert, rGrenze };
enum : std::size_t { lWert, lGrenze };

constexpr Untergrenze untergrenze(const Bereich& bereich, const Ref& wert, const Ref& grenze) {
    return Untergrenze{bereich, {wert, grenze}, {Liste{1, {rWert}}, Liste{1, {rGrenze}}}};
}

void laufe(const Kopf& kopf, const Untergrenze& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

// The correction of the trips between home and business premises: the
// correction above 0 while each vehicle-cost line is 0 or, asked only when
// that comparison gave 2, empty.
struct Korrektur {
    Bereich bereich;
    Ref refs[5];      // the correction, then the four vehicle-cost lines
    Liste listen[4];  // one per vehicle-cost line
};

// Positions in Korrektur::refs.
enum : std::size_t { rKorrektur, rKosten };

constexpr Korrektur korrektur(const Bereich& bereich, const Ref& wert, const Ref (&kosten)[4]) {
    Korrektur k{bereich, {wert, kosten[0], kosten[1], kosten[2], kosten[3]}, {}};
    for (std::size_t i = 0; i < 4; ++i) {
        k.listen[i] = Liste{1, {static_cast<std::uint8_t>(rKosten + i)}};
    }
    return k;
}

void laufe(const Kopf& kopf, const Korrektur& regel, const Texte& texte, R_mirt_q35_2022* v, MainValidatorController* k,
           const std::vector<int>* e);

// A bound from another form against two values added with the engine's +
// (an empty one counts 0): one of the values given, the bound given and
// above their sum; or else both values empty, the bound given and above 0.
struct UntergrenzeSumme {
    Bereich bereich;
    Ref refs[3];                // the values in the order of their presence test, the bound
    Liste listen[2];            // [values], [bound]
    std::uint8_t summanden[2];  // the values' positions in the order they are added
};

// Positions in UntergrenzeSumme::refs and UntergrenzeSumme::listen.
enum : std::size_t { rErsterWert, rZweiterWert, rSummenGrenze };
enum : std::size_t { lWerte, lSummenGrenze };

// `zuerstZweiter`: the sum is second + first (the second value read first).
constexpr UntergrenzeSumme untergrenzeSumme(const Bereich& bereich, const Ref& erster, const Ref& zweiter,
                                            const Ref& grenze, bool zuerstZweiter = false) {
    return UntergrenzeSumme{bereich,
                            {erster, zweiter, grenze},
                            {Liste{2, {rErsterWert, rZweiterWert}}, Liste{1, {rSummenGrenze}}},
                            {static_cast<std::uint8_t>(zuerstZweiter ? rZweiterWert : rErsterWert),
                             static_cast<std::uint8_t>(zuerstZweiter ? rErsterWert : rZweiterWert)}};
}

void laufe(const Kopf& kopf, const UntergrenzeSumme& regel, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* k, const std::vector<int>* e);

}  // namespace ausgaben
}  // namespace regelkit
}  // namespace mirt_q35_2022

#define AUSGABE(ANTEIL, F) \
    ::mirt_q35_2022::regelkit::ausgaben::Zeile { F, ::mirt_q35_2022::regelkit::ausgaben::Anteil::ANTEIL }
#define AUSGABENZEILEN(NAME, ...) constexpr ::mirt_q35_2022::regelkit::ausgaben::Zeile zeilen_##NAME[] = {__VA_ARGS__};
