#pragma once

#include "kalvorrules/meta/MetaSchluessel.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvorrules_48_0::test {

// The value under the key K holds exactly the type of MetaSchluessel.h and
// equals `erwartet`.
template <typename K>
void erwarte(const IMetaEntity& entity, const typename K::Typ& erwartet) {
    const typename K::Typ* wert = wertOderNull<K>(entity);
    ASSERT_NE(wert, nullptr) << K::text << " of " << entity.getName() << " (" << entity.getWert(K::text).type().name()
                             << ")";
    EXPECT_EQ(*wert, erwartet) << K::text << " of " << entity.getName();
}

template <typename K>
void erwarteLeer(const IMetaEntity& entity) {
    EXPECT_TRUE(entity.getWert(K::text).empty()) << K::text << " of " << entity.getName();
}

// The text of the exception E that the call raises; "(no exception)" when
// it raises none.
template <typename E, typename F>
std::string ausnahmeText(F&& aufruf) {
    try {
        aufruf();
    } catch (const E& e) {
        return e.what();
    }
    return "(no exception)";
}

}  // namespace kalvorrules_48_0::test
