#pragma once

// TRANSFER as a chain: a target T, always the anchor, against a source S,
// one field (present alleHabenWert, empty isLeer, value getZahl), a list
// (hatWert, isLeer, summe) or the sum of two fields (hatWert, isLeer,
// getZahl(a) + getZahl(b), a read first); with WITH_KEY("K") the step
// alleHabenWert(K) after the member's first test. Members:
//   TARGET_ONLY  alleHabenWert(T) and empty(S);
//   SOURCE_ONLY  present(S) and isLeer(T);
//   DIFFER       alleHabenWert(T) and present(S) and value(S) != getZahl(T),
//                the source read first.
// References: the target, the sources, the key field, each resolved at the
// shape (anBereich); lists [T], [sources], [key field].

#include "rules/frame/Kette.h"
#include "rules/frame/Zeile.h"

#include <cstddef>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Uebertragsteil : std::uint8_t { TARGET_ONLY, SOURCE_ONLY, DIFFER };
// NOLINTEND(readability-identifier-naming)

template <std::size_t N>
constexpr Kette uebertrag(const Gestalt& gestalt, const char* anker, Uebertragsteil teil, const Quelle<N>& quelle,
                          const Schluesselfeld* schluessel = nullptr) {
    static_assert(N >= 1 && N < kMaxKettenRefs, "at least one source");
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Ref ziel = regelkit::anBereich(feld(anker), k.bereich, anker);
    Ref refs[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        refs[i] = regelkit::anBereich(quelle.refs.refs[i], k.bereich, anker);
    }
    const std::uint8_t lZiel = k.teile.liste(ziel);
    const std::uint8_t lQuelle = k.teile.liste(refs, N);
    const Schrittart vorhanden = quelle.art == Quellart::feld ? Schrittart::alleHabenWert : Schrittart::hatWert;
    const auto mitSchluessel = [&k, schluessel, anker] {
        if (schluessel != nullptr) {
            k.test(Schrittart::alleHabenWert,
                   k.teile.liste(regelkit::anBereich(feld(schluessel->name), k.bereich, anker)));
        }
    };
    switch (teil) {
        case Uebertragsteil::TARGET_ONLY:
            k.test(Schrittart::alleHabenWert, lZiel);
            mitSchluessel();
            k.test(Schrittart::isLeer, lQuelle);
            return k;
        case Uebertragsteil::SOURCE_ONLY:
            k.test(vorhanden, lQuelle);
            mitSchluessel();
            k.test(Schrittart::isLeer, lZiel);
            return k;
        case Uebertragsteil::DIFFER:
            break;
    }
    k.test(Schrittart::alleHabenWert, lZiel);
    mitSchluessel();
    k.test(vorhanden, lQuelle);
    const std::uint8_t z = k.zahl(ziel);
    std::uint8_t q = 0;
    switch (quelle.art) {
        case Quellart::feld:
            q = k.zahl(refs[0]);
            break;
        case Quellart::liste:
            q = k.summe(lQuelle);
            break;
        case Quellart::plus:
            // SOURCE_PLUS, the only maker of this source, gives two fields.
            if constexpr (N == 2) {
                const std::uint8_t erster = k.term(false, nullptr, k.teile.neueRef(refs[0]));
                k.term(false, nullptr, k.teile.neueRef(refs[1]));
                q = k.operand(Operandart::faltung, erster, 2);
            } else {
                throw std::invalid_argument("the sum of two fields has two sources");
            }
            break;
    }
    k.vergleich(UNGLEICH, z, q);
    return k;
}
template <std::size_t N>
constexpr Kette uebertrag(const Gestalt& gestalt, const char* anker, Uebertragsteil teil, const Quelle<N>& quelle,
                          const Schluesselfeld& schluessel) {
    return uebertrag(gestalt, anker, teil, quelle, &schluessel);
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
