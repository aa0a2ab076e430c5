#pragma once

// The families of computed values as chains: CLOSING_VALUE, PRODUCT_CHECK
// and ADDBACK_LIMIT.

#include "rules/frame/Kette.h"
#include "rules/frame/Zeile.h"

#include <cstddef>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

// CLOSING_VALUE: the declared closing book value (the anchor) against the
// value C that follows from its terms, the first + or - each further one,
// folded strictly left to right with the engine's operator+ and operator-,
// each term read with getZahl (an empty one counts as 0):
//   DIFF  alleHabenWert(anchor), hatWert(presence), C >= 0, anchor != C;
//   NEG   alleHabenWert(anchor), hatWert(presence), C < 0.
// C is formed once per tuple. The presence lists are the rows': DIFF lists
// the opening value and the additions only, NEG every term. So NEG
// compares as soon as any input is declared, DIFF only when the opening
// value or the additions are, and a declared negative closing value is not
// tested itself (only C >= 0 is). PRESENCE_ALL tests the presence fields
// with alleHabenWert instead of hatWert. Every field at the shape's tuple
// (anBereich); lists [closing], [presence].
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Schlussrolle : std::uint8_t { DIFF, NEG };
// NOLINTEND(readability-identifier-naming)

template <std::size_t N>
constexpr Kette schlusswert(const Gestalt& gestalt, const char* anker, Schlussrolle rolle, const RefFolge<N>& praesenz,
                            const Operand& terme, bool praesenzAlle = false) {
    static_assert(N >= 1 && N <= kMaxListe, "at least one presence field");
    if (terme.art != Operandform::faltung || terme.anzahl < 1) {
        throw std::invalid_argument("the terms of a closing value are TERMS(first, PLUS(f), MINUS(f), ...)");
    }
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Ref abschluss = regelkit::anBereich(feld(anker), k.bereich, anker);
    k.test(Schrittart::alleHabenWert, k.teile.liste(abschluss));
    Ref refs[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        refs[i] = regelkit::anBereich(praesenz.refs[i], k.bereich, anker);
    }
    k.test(praesenzAlle ? Schrittart::alleHabenWert : Schrittart::hatWert, k.teile.liste(refs, N));
    Operand c = terme;
    for (std::size_t i = 0; i < c.anzahl; ++i) {
        if (c.terme[i].literal) {
            throw std::invalid_argument("a term of a closing value is a field");
        }
        c.terme[i].ref = regelkit::anBereich(c.terme[i].ref, k.bereich, anker);
    }
    const std::uint8_t wert = nimmOperand(k, c);
    const std::uint8_t null = k.literal("0");
    if (rolle == Schlussrolle::NEG) {
        k.vergleich(KLEINER, wert, null);
        return k;
    }
    k.vergleich(GROESSER_GLEICH, wert, null);
    const std::uint8_t angegeben = k.zahl(abschluss);
    k.vergleich(UNGLEICH, angegeben, k.vorige());
    return k;
}

template <std::size_t N>
constexpr Kette schlusswert(const Gestalt& gestalt, const char* anker, Schlussrolle rolle,
                            const AllePraesenz<N>& praesenz, const Operand& terme) {
    return schlusswert(gestalt, anker, rolle, praesenz.refs, terme, true);
}

// PRODUCT_CHECK: alleHabenWert(anchor) and TEST (alleHabenWert or hatWert)
// over the field factors, then the anchor against LEFT x RIGHT, exact or
// rounded up to the cent, the anchor read last. A factor is a field or a
// number literal (the left one only). Lists [anchor], [field factors].
constexpr Faktor faktor(Kette& k, const char* feldname, const char* anker) {
    return Faktor{nullptr, k.teile.neueRef(regelkit::anBereich(feld(feldname), k.bereich, anker))};
}
constexpr Faktor faktor(Kette&, const Operand& o, const char*) {
    if (o.art != Operandform::literal) {
        throw std::invalid_argument("a factor is a field or LIT(\"x\")");
    }
    return Faktor{o.terme[0].text, 0};
}

template <class Links>
constexpr Kette produktpruefung(const Gestalt& gestalt, const char* anker, Praesenz test, Links links,
                                const char* rechts, Rundung rundung) {
    if (test != Praesenz::alleHabenWert && test != Praesenz::hatWert) {
        throw std::invalid_argument("the factors are tested with alleHabenWert or hatWert");
    }
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Ref a = regelkit::anBereich(feld(anker), k.bereich, anker);
    k.test(Schrittart::alleHabenWert, k.teile.liste(a));
    const std::uint8_t faktoren = k.teile.neueListe();
    const Faktor l = faktor(k, links, anker);
    const Faktor r = faktor(k, rechts, anker);
    const Faktor paar[] = {l, r};
    for (const Faktor& f : paar) {
        if (f.literal == nullptr) {
            if (f.ref == 0) {
                throw std::invalid_argument("the anchor is no factor of its own product");
            }
            k.teile.listen[faktoren].refs[k.teile.listen[faktoren].anzahl++] = f.ref;
        }
    }
    k.test(schrittart(test), faktoren);
    const std::uint8_t produkt = k.produkt(l, r, rundung);
    k.vergleich(UNGLEICH, k.zahl(a), produkt);
    return k;
}

// ADDBACK_LIMIT: the add-back H of a row against a share P of its costs K,
// the anchor, in a rows shape (ROWS, or GROUP_ROWS: K and H of the tuple's
// participant). Per row: alleHabenWert(K[r], H[r]); vergleicheWerte(
// TEXT_OP, getString(E6000603), "1"); the period test (none, both period
// fields given, both empty); then getZahl(H[r]) > rundeAuf(P x getZahl(K[r])
// / 100, 2), the limit formed first.
// NOLINTBEGIN(readability-identifier-naming): the names rows write.
enum class Zeitraumtest : std::uint8_t { NO_PERIOD, PERIOD_GIVEN, PERIOD_EMPTY };
// NOLINTEND(readability-identifier-naming)

inline constexpr const char* kEinkunftsart = "E6000603";
inline constexpr const char* kZeitraumBeginn = "E6000302";
inline constexpr const char* kZeitraumEnde = "E6000303";

constexpr Kette hinzurechnungsgrenze(const Gestalt& gestalt, const char* kosten, const char* hinzurechnung,
                                     std::int32_t textCode, Zeitraumtest zeitraum, const char* anteil) {
    Kette k = neueKette(bereichVon(gestalt, kosten));
    if (k.bereich.form != Form::zeilen && k.bereich.form != Form::gruppeUndZeilen) {
        throw std::invalid_argument("an add-back limit runs over the rows of its list");
    }
    if (zeilenEbeneVon(kosten) != k.bereich.zeilenEbene || zeilenEbeneVon(hinzurechnung) != k.bereich.zeilenEbene) {
        throw std::invalid_argument("costs and add-back lie in the rows of the shape's list");
    }
    // In the participant shape costs and add-back take the tuple's
    // participant too; the main form's fields keep their single instance.
    const bool teilnehmer = k.bereich.form == Form::gruppeUndZeilen;
    const Ref zeile[] = {
        teilnehmer ? aktuell(aktuelleZeile(feld(kosten)), 0) : aktuelleZeile(feld(kosten)),
        teilnehmer ? aktuell(aktuelleZeile(feld(hinzurechnung)), 0) : aktuelleZeile(feld(hinzurechnung))};
    const Ref periode[] = {feld(kZeitraumBeginn), feld(kZeitraumEnde)};
    k.test(Schrittart::alleHabenWert, k.teile.liste(zeile, 2));
    k.textGleich(textCode, feld(kEinkunftsart), "1");
    const std::uint8_t lPeriode = k.teile.liste(periode, 2);
    if (zeitraum == Zeitraumtest::PERIOD_GIVEN) {
        k.test(Schrittart::alleHabenWert, lPeriode);
    } else if (zeitraum == Zeitraumtest::PERIOD_EMPTY) {
        k.test(Schrittart::isLeer, lPeriode);
    }
    const std::uint8_t grenze =
        k.produkt(Faktor{anteil, 0}, Faktor{nullptr, k.teile.neueRef(zeile[0])}, Rundung::ROUND_UP, "100");
    k.vergleich(GROESSER, k.zahl(zeile[1]), grenze);
    return k;
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
