#pragma once

// The participant-key families as chains: KEY_AGREEMENT, and the rules that
// report formal errors on the key field, KEY_REQUIRED, KEY_SOLO and
// KEY_UNIQUE.

#include "rules/frame/Kette.h"
#include "rules/frame/Zeile.h"

#include <cstddef>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

// KEY_AGREEMENT over KEYED(T, "/OWN", "/OTHER"): the own appendix and the
// other one have an instance with the current key (pruefeZeilen at -6), the
// other's field and the own field (the anchor) both have a value, and their
// texts differ, byte for byte (the other's read first). References: the own
// group, the other group, the other's field, the own field, each at the key.
constexpr Kette schluesselabgleich(const Gestalt& gestalt, const char* anker, const char* anderesFeld,
                                   const char* eigeneGruppe, const char* eigenerPfad,
                                   std::int32_t vergleich = UNGLEICH) {
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Bereich& b = k.bereich;
    if (b.form != Form::schluessel || b.anzahlGruppen != 2 ||
        regelkit::detail::vergleicheText(b.gruppen[0], eigenerPfad) != 0 ||
        regelkit::detail::vergleicheText(eigenerPfad + 1, eigeneGruppe) != 0 ||
        ebenenVon(anderesFeld) != ebenenVon(anker)) {
        throw std::invalid_argument("a key agreement runs over KEYED(T, own group, other group) on two fields alike");
    }
    k.gruppe(eigenerPfad + 1, regelkit::anBereich(gruppe(eigenerPfad), b, anker), false, -6);
    k.gruppe(b.gruppen[1] + 1, regelkit::anBereich(gruppe(b.gruppen[1]), b, anker), false, -6);
    const Ref felder[] = {regelkit::anBereich(feld(anderesFeld), b, anker), regelkit::anBereich(feld(anker), b, anker)};
    k.test(Schrittart::alleHabenWert, k.teile.liste(felder, 2));
    k.textVergleich(vergleich, felder[0], felder[1]);
    return k;
}

// The participant-key rules, over GROUP(T) at the key field of a partner
// appendix (the anchor, its only index field "Beteiligter_k"). They report
// formal errors on the key field (reportFormalError), never findings; an
// evaluation error carries the family's id. The key of the tuple's
// participant is list 0.
//   KEY_REQUIRED  pruefeZeilen("G", the tuple's participant, -2, "/G" at -1)
//                 and isLeer(key): "mandatoryField", text 83;
//   KEY_SOLO      alleHabenWert(key) and isLeer2(the sections, each at the
//                 tuple's participant and 1): "solitaryIndex", text 85;
//   KEY_UNIQUE    istEindeutig(key, levels {1}, the call's cache, the
//                 iterator's start value) not False, the cache made after
//                 begin() and cleared at the first participant:
//                 "uniqueIndex", text 84 (evaluation errors "uniqueField").
inline constexpr std::size_t kMaxAbschnitte = 16;

// The ids of their evaluation errors.
inline constexpr const char* kIdSchluesselPflicht = "mandatoryField";
inline constexpr const char* kIdSchluesselSolo = "solitaryIndex";
inline constexpr const char* kIdSchluesselEindeutig = "uniqueField";

namespace detail {
// The anchor is the key field directly under the group path, and the shape
// GROUP; the chain starts with list 0, the key.
constexpr Kette schluesselkette(const Gestalt& gestalt, const char* anker, Meldeart meldung) {
    Kette k = neueKette(bereichVon(gestalt, anker), meldung);
    if (k.bereich.form != Form::gruppe || ebenenVon(anker) != 2) {
        throw std::invalid_argument("a participant-key rule runs over GROUP(3) at the key field of its group");
    }
    k.teile.liste(aktuell(feld(anker), 0));
    return k;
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

constexpr Kette schluesselpflicht(const Gestalt& gestalt, const char* anker, const char* gruppenname,
                                  const char* pfad) {
    Kette k = detail::schluesselkette(gestalt, anker, Meldeart::pflichtfeld);
    if (pfad[0] != '/' || regelkit::detail::vergleicheText(pfad + 1, gruppenname) != 0 ||
        regelkit::detail::vergleicheText(datengruppeVon(anker), pfad) != 0) {
        throw std::invalid_argument("the group name and path are those of the key field's group");
    }
    k.gruppe(pfad + 1, aktuell(gruppe(pfad), 0), true);
    k.test(Schrittart::isLeer, 0);
    return k;
}

template <class... Pfade>
constexpr Kette schluesselsolo(const Gestalt& gestalt, const char* anker, Pfade... pfade) {
    constexpr std::size_t n = sizeof...(Pfade);
    static_assert(n >= 1 && n <= kMaxAbschnitte, "one to sixteen sections");
    const char* liste[] = {pfade...};
    Kette k = detail::schluesselkette(gestalt, anker, Meldeart::alleinstehend);
    const char* g = datengruppeVon(anker);
    std::size_t laenge = 0;
    while (g[laenge] != 0) {
        ++laenge;
    }
    Ref abschnitte[n] = {};
    for (std::size_t i = 0; i < n; ++i) {
        if (!detail::beginntMit(liste[i], g) || liste[i][laenge] != '/') {
            throw std::invalid_argument("a section of the solo rule lies outside the key field's group");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (regelkit::detail::vergleicheText(liste[i], liste[j]) == 0) {
                throw std::invalid_argument("a section is named twice");
            }
        }
        abschnitte[i] = aktuell(abschnitt(liste[i]), 0);
    }
    k.test(Schrittart::alleHabenWert, 0);
    k.test(Schrittart::isLeer2, k.teile.liste(abschnitte, n));
    return k;
}

constexpr Kette schluesseleindeutigkeit(const Gestalt& gestalt, const char* anker) {
    Kette k = detail::schluesselkette(gestalt, anker, Meldeart::eindeutig);
    k.test(Schrittart::eindeutig, 0);
    return k;
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
