// The value-set tests over the engine's set tests and the real form's
// legal-form field, read as it stands and through its "Rechtsformgruppe"
// table.
#include "Laufumgebung.h"

#include "validator/api/Wertemenge.h"

#include <gtest/gtest.h>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::FeldReferenz;
using kalvorrules_48_0::FeldReferenzBuilder;
using kalvorrules_48_0::IterationState;
using kalvorrules_48_0::ValidationResult;

FeldReferenz rechtsform(const char* tabelle = "") {
    return FeldReferenzBuilder()
        .setName("E6000602")
        .setModus(true)
        .setUsb(-2)
        .addIndex(1)
        .addIndex(1)
        .addIndex(1)
        .setTabelle(tabelle)
        .build();
}

// The result of isIn (or isNichtIn) over the set for the stored value ("":
// none).
template <class... L>
std::uint32_t test(const char* wert, bool nichtIn, const char* tabelle, L... literale) {
    Kontext k;
    if (*wert != '\0') k.daten.addWert(kalvorrules_48_0::RtInternalIdentifier("E6000602", {1, 1, 1}, -2), wert, wert);
    ValidationResult ergebnis{99};
    const IterationState zustand(kalvorrules_48_0::IndexVektor{-2, 1, 1, 1});
    const ValidationResult& r =
        nichtIn ? isNichtInWertemenge(&k.controller, ergebnis, zustand, rechtsform(tabelle), literale...)
                : isInWertemenge(&k.controller, ergebnis, zustand, rechtsform(tabelle), literale...);
    EXPECT_EQ(&r, &ergebnis) << "written and returned";
    return ergebnis.getCode();
}

TEST(Wertemenge, OverTheEngine) {
    EXPECT_EQ(test("", false, "", "1"), 2u) << "no value";
    EXPECT_EQ(test("", true, "", "1"), 2u);
    EXPECT_EQ(test("1", false, "", "1"), 0u);
    EXPECT_EQ(test("1", true, "", "1", "2"), 2u);
    EXPECT_EQ(test("3", true, "", "1", "2"), 0u);
    // Texts are compared as they stand.
    EXPECT_EQ(test("1 ", false, "", "1"), 2u);
    EXPECT_EQ(test("01", false, "", "1"), 2u);
    EXPECT_EQ(test("koe", false, "", "KOE"), 2u);
    EXPECT_EQ(test("KOE", false, "", "KOE"), 0u);
    // 200 is a partnership, 310 a corporation.
    EXPECT_EQ(test("200", false, "Rechtsformgruppe", "KOE", "PG"), 0u);
    EXPECT_EQ(test("200", false, "Rechtsformgruppe", "KOE"), 2u);
    EXPECT_EQ(test("200", true, "Rechtsformgruppe", "KOE"), 0u);
    EXPECT_EQ(test("310", true, "Rechtsformgruppe", "KOE"), 2u);
}

}  // namespace
}  // namespace mirt_q35_2022::test
