/*
 * Counts and names the rules by walking the dispatch tables, without running any of them.
 */
#include "validator/RegelStatus.h"

namespace mirt_q35_2022 {

namespace {

template <class F>
void fuerJedeRegel(const DispatchTabellen& tabellen, F f) {
    // Only the all-rules lists are walked, because they already contain the error and hint rules;
    // adding those families would count rules twice.
    for (const RegelListe& liste : tabellen.alle)
        for (const RegelEintrag& regel : liste) f(regel);
    for (const RegelEintrag& regel : tabellen.beteiligte) f(regel);
}

}  // namespace

unsigned rulesBuilt(const DispatchTabellen& tabellen) {
    unsigned anzahl = 0;
    fuerJedeRegel(tabellen, [&](const RegelEintrag& r) { anzahl += r.fn != nullptr; });
    return anzahl;
}

unsigned rulesTotal(const DispatchTabellen& tabellen) {
    unsigned anzahl = 0;
    fuerJedeRegel(tabellen, [&](const RegelEintrag&) { ++anzahl; });
    return anzahl;
}

std::vector<const char*> missingRules(const DispatchTabellen& tabellen) {
    std::vector<const char*> namen;
    fuerJedeRegel(tabellen, [&](const RegelEintrag& r) {
        // Stores the table's own pointer, so the names are valid only as long as the tables.
        if (r.fn == nullptr) namen.push_back(r.name);
    });
    return namen;
}

}  // namespace mirt_q35_2022
