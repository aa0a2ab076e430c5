#pragma once

// Reading the generated field-to-rule tables in tests: the rules filed under
// a field, and expectations reduced to the rules this build holds.

#include "validator/DispatchTabellen.h"
#include "validator/TeilTabellen.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {

inline std::set<std::string> gebauteRegeln() {
    std::set<std::string> namen;
    for (const RegelListe& liste : generierteTabellen().alle)
        for (const RegelEintrag& e : liste)
            if (e.fn != nullptr) namen.insert(e.name);
    return namen;
}

inline std::vector<std::string> namen(const RegelListe& liste) {
    std::vector<std::string> n;
    for (const RegelEintrag& e : liste) n.emplace_back(e.name);
    return n;
}

inline const RegelListe* zeile(const TeilBereich& b, std::int32_t feld) {
    return b.erstesFeld <= feld && feld <= b.letztesFeld ? &b.zeilen[feld - b.erstesFeld] : nullptr;
}

// The error rules filed under the field, in run order (of the generated
// tables, or of the given ones).
inline std::vector<std::string> fehlerRegeln(std::int32_t feld, const TeilTabellen& t = generierteTeilTabellen()) {
    for (const TeilBereich& b : t.fehler)
        if (const RegelListe* z = zeile(b, feld)) return namen(*z);
    return {};
}

inline std::vector<std::string> hinweisRegeln(std::int32_t feld) {
    const RegelListe* z = zeile(generierteTeilTabellen().hinweis, feld);
    return z != nullptr ? namen(*z) : std::vector<std::string>{};
}

// The expected rules reduced to those that are built.
inline std::vector<std::string> gebaut(std::vector<std::string> erwartet) {
    static const std::set<std::string> g = gebauteRegeln();
    erwartet.erase(std::remove_if(erwartet.begin(), erwartet.end(), [](const std::string& n) { return !g.count(n); }),
                   erwartet.end());
    return erwartet;
}

}  // namespace mirt_q35_2022::test
