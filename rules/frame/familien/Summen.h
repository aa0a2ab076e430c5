#pragma once

// The families of totals as chains: LIST_TRIPLE, TOTAL_RECONCILE and
// NONZERO_THEN_EMPTY.

#include "rules/frame/Kette.h"
#include "rules/frame/Zeile.h"

#include <cstddef>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

// A total T against the sum of its parts: alleHabenWert(T), hatWert(parts),
// getZahl(T) `vergleich` summe(parts), the sum formed before the total is
// read. Lists [T], [parts], [parts].
constexpr void summenkette(Kette& k, const Ref& total, const Ref* teile, std::size_t n, std::int32_t vergleich) {
    k.test(Schrittart::alleHabenWert, k.teile.liste(total));
    k.test(Schrittart::hatWert, k.teile.liste(teile, n));
    const std::uint8_t gesamt = k.zahl(total);
    k.vergleich(vergleich, gesamt, k.summe(k.teile.liste(teile, n)));
}

enum class Teil : std::uint8_t { paar, ohneSumme, summe };

// LIST_TRIPLE, the three rules of an itemised list (designation D, amount A
// in the rows, total T). The pair rule runs over the rows (ROWS or
// GROUP_ROWS, the row position that of the list), the other two over the
// single tuple or every participant (SINGLE or GROUP). In the participant
// shapes every reference takes the tuple's participant: resolved at the
// range without an anchor, none of them counts as another data group's.
//   paar       nichtGemeinsamAngegeben(D[r], A[r]) and A[r] != 0;
//   ohneSumme  hatWert(A[1..99]) and isLeer(T);
//   summe      the sum chain of T over A[1..99].
constexpr Kette listendreier(const Gestalt& gestalt, Teil teil, const char* anker, const char* d, const char* a,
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
    Kette k = neueKette(bereichVon(gestalt, anker));
    switch (teil) {
        case Teil::paar: {
            if (regelkit::detail::vergleicheText(anker, d) != 0) {
                throw std::invalid_argument("the pair rule anchors at the designation");
            }
            const Ref paar[] = {regelkit::anBereich(aktuelleZeile(feld(d)), k.bereich),
                                regelkit::anBereich(aktuelleZeile(feld(a)), k.bereich)};
            k.test(Schrittart::nichtGemeinsamAngegeben, k.teile.liste(paar, 2));
            const std::uint8_t betrag = k.zahl(paar[1]);
            k.vergleich(UNGLEICH, betrag, k.literal("0"));
            return k;
        }
        case Teil::ohneSumme:
            k.test(Schrittart::hatWert, k.teile.liste(regelkit::anBereich(zeilen(feld(a)), k.bereich)));
            k.test(Schrittart::isLeer, k.teile.liste(regelkit::anBereich(feld(t), k.bereich)));
            return k;
        case Teil::summe:
            break;
    }
    const Ref betraege = regelkit::anBereich(zeilen(feld(a)), k.bereich);
    summenkette(k, regelkit::anBereich(feld(t), k.bereich), &betraege, 1, UNGLEICH);
    return k;
}

// TOTAL_RECONCILE: the sum chain of T over the parts, each at the shape.
template <class Summe, std::size_t N>
constexpr Kette summenabgleich(const Gestalt& gestalt, const char* anker, Summe summe, const RefFolge<N>& teile,
                               std::int32_t vergleich = UNGLEICH) {
    static_assert(N >= 1 && N < kMaxKettenRefs, "at least one part");
    Kette k = neueKette(bereichVon(gestalt, anker));
    Ref refs[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        refs[i] = regelkit::anBereich(teile.refs[i], k.bereich, anker);
    }
    summenkette(k, regelkit::anBereich(alsRef(summe), k.bereich, anker), refs, N, vergleich);
    return k;
}

// NONZERO_THEN_EMPTY: alleHabenWert(X), getZahl(X) `op` 0, isLeer(fields).
template <class Wert, std::size_t N>
constexpr Kette wertDannLeer(const Gestalt& gestalt, const char* anker, Wert wert, std::int32_t op,
                             const RefFolge<N>& leer) {
    static_assert(N >= 1 && N < kMaxKettenRefs, "at least one field that must be empty");
    Kette k = neueKette(bereichVon(gestalt, anker));
    const Ref x = regelkit::anBereich(alsRef(wert), k.bereich, anker);
    k.test(Schrittart::alleHabenWert, k.teile.liste(x));
    const std::uint8_t zahl = k.zahl(x);
    k.vergleich(op, zahl, k.literal("0"));
    Ref refs[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        refs[i] = regelkit::anBereich(leer.refs[i], k.bereich, anker);
    }
    k.test(Schrittart::isLeer, k.teile.liste(refs, N));
    return k;
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
