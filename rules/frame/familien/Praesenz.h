#pragma once

// The presence families as chains: REQUIRED, LEGAL_FORM_ENTRY,
// PRESENCE_CHAIN, PRESENCE_COMPARE and CODE_AND_PRESENCE.

#include "rules/frame/Kette.h"
#include "rules/frame/Zeile.h"

#include <cstddef>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

inline constexpr const char* kRechtsform = "E6000602";

// REQUIRED: isLeer(anchor), the anchor as written.
constexpr Kette pflicht(const Gestalt& gestalt, const char* anker) {
    Kette k = neueKette(bereichVon(gestalt, anker));
    k.test(Schrittart::isLeer, k.teile.liste(feld(anker)));
    return k;
}

// LEGAL_FORM_ENTRY: alleHabenWert(E6000602), its group through
// "Rechtsformgruppe" in the set of one or two literals, alleHabenWert(the
// further field); the fields as written.
constexpr Kette rechtsformeintrag(const Gestalt& gestalt, const char* anker, const char* weiteres, const char* m1,
                                  const char* m2 = nullptr) {
    Kette k = neueKette(bereichVon(gestalt, anker));
    k.test(Schrittart::alleHabenWert, k.teile.liste(feld(kRechtsform)));
    k.menge(true, mitTabelle(feld(kRechtsform), kRechtsformgruppe), m1, m2);
    k.test(Schrittart::alleHabenWert, k.teile.liste(feld(weiteres)));
    return k;
}

// Every reference of a chain resolved at its range (anBereich). The keyed
// shape has no participant index to give a group step.
constexpr void anBereich(Kette& k, const char* anker) {
    for (std::size_t i = 0; i < k.teile.anzahlRefs; ++i) {
        k.teile.refs[i] = regelkit::anBereich(k.teile.refs[i], k.bereich, anker);
    }
    for (std::size_t i = 0; i < k.anzahlSchritte; ++i) {
        if (k.schritte[i].art == Schrittart::gruppe && k.bereich.form == Form::schluessel) {
            throw std::invalid_argument("the group step runs in the single, row and group shapes");
        }
    }
}

// PRESENCE_CHAIN: one to four tests.
template <class... Tests>
constexpr Kette praesenzkette(const Gestalt& gestalt, const char* anker, Tests... tests) {
    static_assert(sizeof...(Tests) >= 1 && sizeof...(Tests) <= kMaxPraesenzTests, "one to four steps");
    Kette k = neueKette(bereichVon(gestalt, anker));
    (nimmTest(k, tests), ...);
    anBereich(k, anker);
    return k;
}

namespace detail {
// The tests and the comparison of a PRESENCE_COMPARE row, in the row's order.
struct Sammler {
    Kette& kette;
    std::size_t tests;
    bool mitCmp;

    constexpr void nimm(const PraesenzTest& t) {
        if (mitCmp || tests >= kMaxPraesenzTests) {
            throw std::invalid_argument("one to four steps, then the comparison");
        }
        nimmTest(kette, t);
        ++tests;
    }
    constexpr void nimm(const CmpArgument& c) {
        if (mitCmp) {
            throw std::invalid_argument("one comparison");
        }
        nimmVergleich(kette, c);
        mitCmp = true;
    }
};
}  // namespace detail

// PRESENCE_COMPARE: the tests of PRESENCE_CHAIN, then one comparison.
template <class... Argumente>
constexpr Kette praesenzvergleich(const Gestalt& gestalt, const char* anker, Argumente... argumente) {
    Kette k = neueKette(bereichVon(gestalt, anker));
    detail::Sammler s{k, 0, false};
    (s.nimm(argumente), ...);
    if (!s.mitCmp || s.tests == 0) {
        throw std::invalid_argument("one to four steps, then the comparison");
    }
    anBereich(k, anker);
    return k;
}

// CODE_AND_PRESENCE: a code field C with a value, its text equal to the
// literal (byte for byte), then one presence test over further fields.
constexpr Kette codeUndPraesenz(const Gestalt& gestalt, const char* anker, const char* code, const char* literal,
                                const PraesenzTest& test) {
    if (test.art != Praesenz::alleHabenWert && test.art != Praesenz::hatWert && test.art != Praesenz::isLeer) {
        throw std::invalid_argument("the test after the code is alleHabenWert, hatWert or isLeer");
    }
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Ref c = regelkit::anBereich(feld(code), k.bereich, anker);
    k.test(Schrittart::alleHabenWert, k.teile.liste(c));
    k.textGleich(GLEICH, c, literal);
    Ref felder[kMaxPraesenzFelder] = {};
    for (std::size_t i = 0; i < test.anzahl; ++i) {
        felder[i] = regelkit::anBereich(test.felder[i], k.bereich, anker);
    }
    k.test(schrittart(test.art), k.teile.liste(felder, test.anzahl));
    return k;
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
