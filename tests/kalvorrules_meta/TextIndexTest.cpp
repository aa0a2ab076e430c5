#include "kalvorrules/meta/TextIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

TEST(TextIndex, FindsWhatWasEnteredAndNothingElse) {
    // Keys that agree in length and in the start, middle and end windows
    // the hash reads, and short keys.
    const std::vector<std::string> keys = {"/UBAR/AlxyzMIDDLE12pqr/E600016",
                                           "/UBAR/AluvwMIDDLE12pqr/E600016",
                                           "/UBAR/AlxyzMIDDLE12abc/E600016",
                                           "E6000016",
                                           "E",
                                           "",
                                           "/SE"};
    TextIndex<int> index(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        index[keys[i]] = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(index.size(), keys.size());
    EXPECT_EQ(TextIndex<int>::hash(keys[0]), TextIndex<int>::hash(keys[1]));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string kopie = keys[i];  // another address, the same text
        const int* wert = index.finde(kopie);
        ASSERT_NE(wert, nullptr) << keys[i];
        EXPECT_EQ(*wert, static_cast<int>(i) + 1);
        EXPECT_EQ(&index[keys[i]], wert);  // entering again finds the entry
    }
    for (const char* fehlt : {"/UBAR/AlxyzMIDDLE12abd/E600016", "E6000017", "/SE/", "F"}) {
        EXPECT_EQ(index.finde(fehlt), nullptr) << fehlt;
    }
    EXPECT_THROW(index["neu"], std::length_error);
    EXPECT_EQ(TextIndex<int>().finde("x"), nullptr);
}

}  // namespace
}  // namespace kalvorrules_48_0
