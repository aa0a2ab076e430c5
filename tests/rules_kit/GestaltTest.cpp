// How a family row's references are resolved at its shape: the participant
// and key levels, the current row of the range's list, and what a row wrote
// itself (the references are made at compile time, as in the rows).

#include "rules/frame/Familien.h"

#include <gtest/gtest.h>

namespace mirt_q35_2022::test {
namespace {

using namespace regelkit;

constexpr Bereich kGruppe = bereichVon(gestalt::GROUP(6), "E6607013");
constexpr Bereich kGruppeZeilen = bereichVon(gestalt::GROUP_ROWS(6, 4), "E6607011");
constexpr Bereich kSchluessel = bereichVon(gestalt::KEYED(4, "/ER", "/SE"), "E6600001");
constexpr Bereich kEinzeln = bereichVon(gestalt::SINGLE(8), "E6005901");

constexpr bool ist(const Komponente& k, int von, int bis) { return k.von == von && k.bis == bis; }

// Group: the participant, the list's row 1 unless the row names the rows.
constexpr Ref kPosten = anBereich(feld("E6607012"), kGruppe);
constexpr Ref kPostenZeilen = anBereich(zeilen(feld("E6607012")), kGruppe);
// Group and rows: the current row of the range's list only.
constexpr Ref kZeile = anBereich(feld("E6607014"), kGruppeZeilen);
constexpr Ref kSumme = anBereich(feld("E6607013"), kGruppeZeilen);
constexpr Ref kZweiter = anBereich(mitKomponente(feld("E6607014"), 0, 2, 2), kGruppeZeilen);
// Keyed: the key's instance, of fields and groups.
// Single: as written.

TEST(GestaltTest, ReferenzenNachDerGestaltDerZeile) {
    EXPECT_TRUE(ist(kPosten.ebenen[0], -1, -1) && ist(kPosten.ebenen[3], 1, 1)) << "group: participant, row 1";
    EXPECT_TRUE(ist(kPostenZeilen.ebenen[0], -1, -1) && ist(kPostenZeilen.ebenen[3], 1, 99)) << "group: all rows";
    EXPECT_TRUE(ist(kZeile.ebenen[0], -1, -1) && ist(kZeile.ebenen[3], -1, -1)) << "group and rows: current row";
    EXPECT_TRUE(ist(kSumme.ebenen[3], 1, 1)) << "a field outside the list keeps its components";
    EXPECT_TRUE(ist(kZweiter.ebenen[0], 2, 2)) << "a participant the row set stays";
    EXPECT_TRUE(ist(anBereich(feld("E6300001"), kSchluessel).ebenen[0], -6, -6)) << "keyed: the key's instance";
    EXPECT_TRUE(ist(anBereich(gruppe("/SE"), kSchluessel).ebenen[0], -6, -6)) << "keyed: the group at the key";
    EXPECT_TRUE(ist(anBereich(feld("E6005901"), kEinzeln).ebenen[0], 1, 1)) << "single: as written";
}

}  // namespace
}  // namespace mirt_q35_2022::test
