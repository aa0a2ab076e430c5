#pragma once

// Compile-time walks over the constant tables, for the static_asserts that
// guard the generated tables against edits that break their counts.

#include "kalvorrules/meta/MetaRecords.h"

#include <cstddef>

namespace mirt_q35_2022::tabellen {

using kalvorrules_48_0::MetaContainerRecord;
using kalvorrules_48_0::MetaFeldRecord;

// The path is the root or lies below it.
constexpr bool liegtUnter(const char* pfad, const char* wurzel) {
    std::size_t i = 0;
    for (; wurzel[i] != '\0'; ++i) {
        if (pfad[i] != wurzel[i]) return false;
    }
    return pfad[i] == '\0' || pfad[i] == '/';
}

constexpr bool endetMit(const char* text, const char* ende) {
    std::size_t n = 0, m = 0;
    while (text[n] != '\0') ++n;
    while (ende[m] != '\0') ++m;
    if (m > n) return false;
    for (std::size_t i = 0; i < m; ++i) {
        if (text[n - m + i] != ende[i]) return false;
    }
    return true;
}

constexpr std::size_t anzahlContainer(const MetaContainerRecord* c, const char* wurzel) {
    std::size_t n = 0;
    for (; c->path != nullptr; ++c) n += liegtUnter(c->path, wurzel) ? 1 : 0;
    return n;
}

// Containers below the root that are lists of rows.
constexpr std::size_t anzahlListen(const MetaContainerRecord* c, const char* wurzel) {
    std::size_t n = 0;
    for (; c->path != nullptr; ++c) {
        n += liegtUnter(c->path, wurzel) && endetMit(c->path, "/Einz") ? 1 : 0;
    }
    return n;
}

constexpr std::size_t anzahlFelder(const MetaFeldRecord* const* tabellen) {
    std::size_t n = 0;
    for (; *tabellen != nullptr; ++tabellen) {
        for (const MetaFeldRecord* f = *tabellen; f->pfadName != nullptr; ++f) ++n;
    }
    return n;
}

// Every field's number is its position across the tables.
constexpr bool nummernLueckenlos(const MetaFeldRecord* const* tabellen) {
    std::size_t n = 0;
    for (; *tabellen != nullptr; ++tabellen) {
        for (const MetaFeldRecord* f = *tabellen; f->pfadName != nullptr; ++f, ++n) {
            if (f->feldnummer != n) return false;
        }
    }
    return true;
}

// The fields below the root are exactly those numbered von to bis - 1.
constexpr bool felderIn(const MetaFeldRecord* const* tabellen, const char* wurzel, std::size_t von, std::size_t bis) {
    std::size_t n = 0;
    for (; *tabellen != nullptr; ++tabellen) {
        for (const MetaFeldRecord* f = *tabellen; f->pfadName != nullptr; ++f, ++n) {
            if (liegtUnter(f->pfadName, wurzel) != (n >= von && n < bis)) return false;
        }
    }
    return bis <= n;
}

constexpr std::size_t anzahlSbKz(const MetaFeldRecord* const* tabellen, const char* wurzel) {
    std::size_t n = 0;
    for (; *tabellen != nullptr; ++tabellen) {
        for (const MetaFeldRecord* f = *tabellen; f->pfadName != nullptr; ++f) {
            if (liegtUnter(f->pfadName, wurzel)) n += f->anzahlSbKz;
        }
    }
    return n;
}

template <typename Bereich, std::size_t N>
constexpr std::size_t anzahlZeichen(const Bereich (&bereiche)[N]) {
    std::size_t n = 0;
    for (const Bereich& b : bereiche) n += static_cast<std::size_t>(b.bis - b.von) + 1;
    return n;
}

}  // namespace mirt_q35_2022::tabellen
