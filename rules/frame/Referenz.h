#pragma once

// The constant description of a rule's field reference and how it becomes an
// engine FeldReferenz. A description names a field of the form (looked up at
// compile time, so a name the form does not have does not compile) or a data
// group by its path, and one index component per level of that path: 1 by
// default, -1 for the current tuple's index, -6 for the instance of the
// current participant key, or the row range 1 to 99.
//
//     feld("E6000017")                              every level 1
//     zeilen(feld("E6006604"))                      rows 1..99 at its row level
//     aktuelleZeile(feld("E6006603"))              the tuple's row
//     mitTabelle(feld("E6000602"), "Rechtsformgruppe")
//     gruppe("/SZ")                                 group path, one index 1
//     abschnitt("/SE/Bet")                          a section of a group, two indices 1

#include "rules/frame/FeldEintrag.h"
#include "rules/frame/Formfelder.h"

#include "kalvorrules/runtime/FeldReferenz.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace mirt_q35_2022 {
namespace regelkit {

// The deepest tuple of the form has nine positions: the sub-area and eight levels.
inline constexpr std::size_t kMaxEbenen = 8;
inline constexpr std::int32_t kMaxZeilen = 99;
inline constexpr std::int32_t kMaxBeteiligte = 99999;
// The lookup table of the legal form's group.
inline constexpr const char* kRechtsformgruppe = "Rechtsformgruppe";

// The members carry no default initializers: the factories below set every
// one of them (GCC 12 miscompiles constant evaluations that modify an array
// member first filled from a default initializer).
struct Komponente {
    std::int32_t von;
    std::int32_t bis;
};

struct Ref {
    const char* name;
    bool feld;  // false: a data group by its path
    const char* tabelle;
    std::uint8_t anzahl;
    std::int8_t zeilenEbene;
    Komponente ebenen[kMaxEbenen];
};

namespace detail {

constexpr int vergleicheText(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const auto x = static_cast<unsigned char>(*a);
        const auto y = static_cast<unsigned char>(*b);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

// Throws (and so does not compile where a constant is required) for a name
// the form does not have.
constexpr const FeldEintrag& eintrag(const char* name) {
    std::size_t unten = 0;
    std::size_t oben = std::size(kFelder);
    while (unten < oben) {
        const std::size_t mitte = unten + (oben - unten) / 2;
        const int v = vergleicheText(kFelder[mitte].name, name);
        if (v == 0) {
            return kFelder[mitte];
        }
        if (v < 0) {
            unten = mitte + 1;
        } else {
            oben = mitte;
        }
    }
    throw std::invalid_argument("the form has no such field");
}

constexpr std::uint8_t ebenenDerGruppe(const char* pfad) {
    for (const char* g : kGruppen) {
        if (vergleicheText(g, pfad) == 0) {
            return 1;
        }
    }
    throw std::invalid_argument("the form has no such data group");
}

constexpr std::uint8_t ebenenDesAbschnitts(const char* pfad) {
    for (const char* a : kAbschnitte) {
        if (vergleicheText(a, pfad) == 0) {
            return 2;
        }
    }
    throw std::invalid_argument("the form has no such section directly below a data group");
}

}  // namespace detail

// The number of index levels of a field, its row level (-1 for none) and the
// path of its data group.
constexpr std::uint8_t ebenenVon(const char* feldname) { return detail::eintrag(feldname).ebenen; }
constexpr std::int8_t zeilenEbeneVon(const char* feldname) { return detail::eintrag(feldname).zeilenEbene; }
constexpr const char* datengruppeVon(const char* feldname) { return detail::eintrag(feldname).gruppe; }

namespace detail {
// Every component 1.
constexpr Ref referenz(const char* name, bool feld, std::uint8_t anzahl, std::int8_t zeilenEbene) {
    Ref r{name, feld, nullptr, anzahl, zeilenEbene, {}};
    for (Komponente& k : r.ebenen) {
        k = Komponente{1, 1};
    }
    return r;
}
}  // namespace detail

constexpr Ref feld(const char* name) {
    const FeldEintrag& e = detail::eintrag(name);
    return detail::referenz(e.name, true, e.ebenen, e.zeilenEbene);
}

constexpr Ref gruppe(const char* pfad) { return detail::referenz(pfad, false, detail::ebenenDerGruppe(pfad), -1); }
// A section directly below a data group ("/SE/Bet"): the group's instance and the section's.
constexpr Ref abschnitt(const char* pfad) {
    return detail::referenz(pfad, false, detail::ebenenDesAbschnitts(pfad), -1);
}

constexpr Ref mitKomponente(Ref r, int ebene, std::int32_t von, std::int32_t bis) {
    if (ebene < 0 || ebene >= r.anzahl) {
        throw std::invalid_argument("the reference has no such level");
    }
    r.ebenen[ebene] = Komponente{von, bis};
    return r;
}

// Every row 1 to 99 of the field's list.
constexpr Ref zeilen(Ref r) { return mitKomponente(r, r.zeilenEbene, 1, kMaxZeilen); }
// The row of the current tuple.
constexpr Ref aktuelleZeile(Ref r) { return mitKomponente(r, r.zeilenEbene, -1, -1); }
// The current tuple's index at a level (the participant: level 0).
constexpr Ref aktuell(Ref r, int ebene) { return mitKomponente(r, ebene, -1, -1); }
// The instance of the current participant key at a level.
constexpr Ref nachSchluessel(Ref r, int ebene) { return mitKomponente(r, ebene, -6, -6); }
constexpr Ref mitTabelle(Ref r, const char* tabelle) {
    r.tabelle = tabelle;
    return r;
}

// The data group a reference lies in: a field's group, or the group it names.
constexpr const char* datengruppe(const Ref& r) { return r.feld ? datengruppeVon(r.name) : r.name; }

// The engine reference, made with a fresh builder: name, mode, table,
// sub-area -2, one component per level. A description without name or with
// more levels than a tuple has raises std::runtime_error (a description made
// at compile time never does).
kalvorrules_48_0::FeldReferenz baue(const Ref& r);

}  // namespace regelkit
}  // namespace mirt_q35_2022
