// The field-to-rule table of the SE rules of income, partner data, expense
// totals, reserves and the match with AVSE: a partial run of a field starts
// the rules anchored there, in the order of the full run, the cross-group
// and the per-participant rules of one field in their mixed row.

#include "tests/partial_check/TeilTabellenHilfen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using Namen = std::vector<std::string>;

TEST(SeTeilTabellen, FelderDerSeRegeln) {
    EXPECT_EQ(fehlerRegeln(538), (Namen{"SE_630253", "SE_630260", "SE_630271"}));               // E6301201
    EXPECT_EQ(fehlerRegeln(673), (Namen{"SE_630597", "SE_630604", "SE_630614"}));               // E6305301
    EXPECT_EQ(fehlerRegeln(505), (Namen{"Ubar_600003", "SE_631010"}));                          // E6300001
    EXPECT_EQ(fehlerRegeln(507), (Namen{"SE_631015"}));                                         // E6300003
    EXPECT_EQ(fehlerRegeln(509), (Namen{"SE_631020", "SE_631025"}));                            // E6300005
    EXPECT_EQ(fehlerRegeln(537), (Namen{"SE_634010", "SE_634008", "SE_634009"}));               // E6301101
    EXPECT_EQ(fehlerRegeln(552), (Namen{"SE_636840", "SE_637901", "SE_636846"}));               // E6301901
    EXPECT_EQ(fehlerRegeln(558), (Namen{"SE_630346", "SE_630347", "SE_630573", "SE_630563"}));  // E6303102
    EXPECT_EQ(fehlerRegeln(545), (Namen{"SE_630337", "SE_630338", "SE_637907"}));               // E6301601
    EXPECT_EQ(fehlerRegeln(633), (Namen{"SE_630403", "SE_630404", "SE_637908"}));               // E6305102
}

}  // namespace
}  // namespace mirt_q35_2022::test
