/*
 * Feeds values one at a time into number, date and text combiners and compares the rendered
 * result, flags included, with an expected text. Number folds go through falte, whole sets through
 * combineWerte, and the other cases call kombiniere, markiereTeilbekannt and getErgebnis
 * themselves to control order and arguments. A combiner accumulates state across kombiniere calls,
 * so a new series of values starts with a new object. Reading a result leaves the object usable:
 * several tests read getErgebnis and then getUndefiniert from the same one.
 */
#include "kalvorrules/runtime/Combiner.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <initializer_list>
#include <string>
#include <vector>

#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "tests/kalvorrules_values/Hilfen.h"

namespace kalvorrules_48_0 {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using test::AndereFormat;

// The brackets appear even without flags, so a fully known zero reads "0 []" and is told apart
// from an unknown one, "0 [OU]".
std::string text(const ZOKRationalNumber& z) { return test::beschreibe(z); }

// In this text "U" means undefined, while in the number text a capital "U" means partly known
// downwards and undefined is a small "u". A missing value prints "-", so "- U" is an undefined
// date without a day. The time of day is not printed.
std::string text(const ZOKDate& d) {
    std::string s = d.hatWert() ? gr::to_iso_extended_string(d.getWert().date()) : "-";
    if (d.isTeilbekannt()) s += " T";
    if (d.isUndefiniert()) s += " U";
    return s;
}

ZOKRationalNumber zahl(const char* t) { return ZOKRationalNumber(std::string_view(t)); }
// The result stands at midnight of that day. Boost throws for a day that does not exist, such as
// 30 February.
ZOKDate datum(int j, int m, int t) {
    return ZOKDate(pt::ptime(
        gr::date(static_cast<unsigned short>(j), static_cast<unsigned short>(m), static_cast<unsigned short>(t))));
}

// An instance without a value, as the rule runtime reads it.
const ZOKRationalNumber& UNBEKANNT = ZOKRationalNumber::TEILBEKANNT;

// Takes the combiner by forwarding reference so that a temporary can be passed and each
// expectation starts from an empty state. Passing false to getErgebnis means that the flags in the
// result come from the values and the format alone.
template <class C>
ZOKRationalNumber falte(C&& c, std::initializer_list<ZOKRationalNumber> werte,
                        const IFormatDefinition* format = nullptr) {
    for (const auto& w : werte) c.kombiniere(w, format, true);
    return c.getErgebnis(false);
}

using namespace NumberCombiner;

// An unknown instance leaves the sum unchanged and shows up only in the flags. Which flags depends
// on whether the format admits negative numbers and on whether a known value was added too.
TEST(NumberCombiner, SumsAndNotesUnknownInstances) {
    const AndereFormat andere;
    // The two formats differ only in their first field, so any difference between the next two
    // expectations comes from it.
    const FormatDefinitionZahl ohneNegative({false, true, false, 12, 2, 2, -1, -1, -1, -1, true, "", ""});
    const FormatDefinitionZahl mitNegativen({true, true, false, 12, 2, 2, -1, -1, -1, -1, true, "", ""});
    // An unknown amount that cannot be negative can only raise the sum: 10 + 5 gives 15 with O
    // alone. With negatives admitted the sum could also fall, hence OU.
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("10"), UNBEKANNT, zahl("5")}, &ohneNegative)), "15 [O]");
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("10"), UNBEKANNT, zahl("5")}, &mitNegativen)), "15 [OU]");
    // With no known value at all, both flags stay even under the format without negatives.
    EXPECT_EQ(text(falte(SummeCombiner(), {UNBEKANNT}, &ohneNegative)), "0 [OU]");
    EXPECT_EQ(text(falte(MinWertCombiner(), {zahl("3"), UNBEKANNT}, &ohneNegative)), "3 [U]");
    // Without a format, or with one that is not a number format, nothing rules out a negative
    // amount, so both flags are set.
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("10"), UNBEKANNT, zahl("5")})), "15 [OU]");
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("10"), UNBEKANNT, zahl("5")}, &andere)), "15 [OU]");
    EXPECT_EQ(text(falte(SummeCombiner(), {})), "0 []");
    EXPECT_EQ(text(falte(SummeCombiner(), {UNBEKANNT, UNBEKANNT})), "0 [OU]");
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("0.5"), zahl("0.25")})), "3/4 []");
    // An undefined zero counts as unknown; a partly known value other than 0
    // is added with its flags.
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("1"), ZOKRationalNumber::UNDEFINIERT})), "1 [OU]");
    EXPECT_EQ(text(falte(SummeCombiner(), {zahl("1"), ZOKRationalNumber(3, false, true)})), "4 [O]");
    // Empty values with a held 0 and no unknown flag are added: still empty
    // only while every input was.
    EXPECT_EQ(text(falte(SummeCombiner(), {ZOKRationalNumber(0, false, false, false, true)})), "0 []");
    // A sum beyond 64 bits is invalid.
    EXPECT_TRUE(falte(SummeCombiner(), {zahl("9223372036854775807"), zahl("1")}).isWertUngueltig());

    // The third argument is false here, unlike in falte, and the unknown instance is still noted.
    SummeCombiner ohneSprung;
    ohneSprung.kombiniere(UNBEKANNT, nullptr, false);
    EXPECT_EQ(text(ohneSprung.getErgebnis(false)), "0 [OU]");

    // Passing true to getErgebnis adds both flags although the only input, 2, is fully known.
    // getUndefiniert ignores the accumulated 2 and returns an undefined zero.
    SummeCombiner erzwungen;
    erzwungen.kombiniere(zahl("2"), nullptr, true);
    EXPECT_EQ(text(erzwungen.getErgebnis(true)), "2 [OU]");
    EXPECT_EQ(text(erzwungen.getUndefiniert()), "0 [u]");

    // markiereTeilbekannt notes an unknown instance without a value; with a null format it sets
    // both flags and keeps the 2.
    SummeCombiner markiert;
    markiert.kombiniere(zahl("2"), nullptr, true);
    markiert.markiereTeilbekannt(nullptr);
    EXPECT_EQ(text(markiert.getErgebnis(false)), "2 [OU]");
}

// An unknown instance could only raise a maximum (O) or lower a minimum (U), wherever it stands in
// the series. For the first value the position matters: an unknown instance before the 7 leaves U
// on it, one after it leaves no trace.
TEST(NumberCombiner, MaximumMinimumAndFirstValue) {
    EXPECT_EQ(text(falte(MaxWertCombiner(), {zahl("3"), UNBEKANNT})), "3 [O]");
    EXPECT_EQ(text(falte(MinWertCombiner(), {zahl("3"), UNBEKANNT})), "3 [U]");
    EXPECT_EQ(text(falte(MaxWertCombiner(), {UNBEKANNT, zahl("3")})), "3 [O]");
    EXPECT_EQ(text(falte(MaxWertCombiner(), {zahl("3"), zahl("-1"), zahl("7"), zahl("2")})), "7 []");
    EXPECT_EQ(text(falte(MinWertCombiner(), {zahl("3"), zahl("-1"), zahl("7"), zahl("2")})), "-1 []");
    EXPECT_EQ(text(falte(MinWertCombiner(), {})), "0 []");
    EXPECT_EQ(text(falte(MaxWertCombiner(), {UNBEKANNT})), "0 [OU]");
    EXPECT_EQ(text(falte(FirstValueCombinerNumber(), {UNBEKANNT, zahl("7")})), "7 [U]");
    EXPECT_EQ(text(falte(FirstValueCombinerNumber(), {zahl("7"), UNBEKANNT})), "7 []");
    EXPECT_EQ(text(falte(FirstValueCombinerNumber(), {zahl("7"), zahl("8")})), "7 []");
    EXPECT_EQ(text(falte(FirstValueCombinerNumber(), {UNBEKANNT})), "0 [OU]");
}

TEST(NumberCombiner, CombinesASetOfNumbers) {
    ZahlenMenge menge{zahl("1"), zahl("3"), zahl("2")};
    MaxWertCombiner groesster;
    EXPECT_EQ(text(combineWerte(menge, groesster)), "3 []");
    MinWertCombiner kleinster;
    EXPECT_EQ(text(combineWerte(menge, kleinster)), "1 []");
    MaxWertCombiner leer;
    EXPECT_EQ(text(combineWerte(ZahlenMenge{}, leer)), "0 []");
    // An invalid element stays in the set, and the maximum over it is invalid.
    menge.insert(ZOKRationalNumber::UNGUELTIG);
    MaxWertCombiner mitUngueltig;
    const ZOKRationalNumber m = combineWerte(menge, mitUngueltig);
    EXPECT_TRUE(m.isWertUngueltig());
    EXPECT_EQ(text(m), "Ungueltiger Wert []");
}

// Empty dates do not take part, and no input at all yields the empty date. In the minimum, the
// partly known 2021-06-01 wins and brings its T along.
TEST(DateCombiner, LatestAndEarliest) {
    using namespace DateCombiner;
    MaxValueCombiner leer;
    EXPECT_TRUE(combineWerte({}, leer) == ZOKDate::LEER);
    MaxValueCombiner spaetester;
    EXPECT_EQ(text(combineWerte({datum(2022, 1, 1), datum(2022, 6, 1), ZOKDate::LEER}, spaetester)), "2022-06-01");
    MinValueCombiner fruehester;
    EXPECT_EQ(text(combineWerte({datum(2022, 1, 1), datum(2021, 6, 1).mitTeilbekannt()}, fruehester)), "2021-06-01 T");
    MinValueCombiner markiert;
    markiert.kombiniere(datum(2022, 1, 1), nullptr, true);
    markiert.markiereTeilbekannt(nullptr);
    EXPECT_EQ(text(markiert.getErgebnis(false)), "2022-01-01 T");
    // One undefined input makes the whole result undefined: the 2022 date is dropped and the later
    // 2023 date does not bring a value back.
    MaxValueCombiner undefiniert;
    undefiniert.kombiniere(datum(2022, 1, 1), nullptr, true);
    undefiniert.kombiniere(ZOKDate::UNDEFINIERT, nullptr, true);
    undefiniert.kombiniere(datum(2023, 1, 1), nullptr, true);
    EXPECT_EQ(text(undefiniert.getErgebnis(false)), "- U");
    EXPECT_EQ(text(undefiniert.getUndefiniert()), "- U");
}

TEST(FirstValueCombiner, DatesAndTexts) {
    // Sets the optional mark before the first value. Such a mark shows only when no date follows
    // ("- T"); a TEILBEKANNT instance ahead of a date, in contrast, leaves T on that date.
    auto ersterTag = [](std::initializer_list<ZOKDate> werte, bool markiere = false) {
        FirstValueCombinerDate c;
        if (markiere) c.markiereTeilbekannt(nullptr);
        for (const auto& w : werte) c.kombiniere(w, nullptr, false);
        return text(c.getErgebnis(false));
    };
    EXPECT_EQ(ersterTag({ZOKDate::TEILBEKANNT, datum(2022, 3, 1), datum(2022, 1, 1)}), "2022-03-01 T");
    EXPECT_EQ(ersterTag({datum(2022, 3, 1), ZOKDate::UNDEFINIERT}), "2022-03-01");
    // A leading undefined date counts as the first value and ends the search, whereas one after a
    // date is ignored.
    EXPECT_EQ(ersterTag({ZOKDate::UNDEFINIERT, datum(2022, 3, 1)}), "- U");
    EXPECT_EQ(ersterTag({}), "-");
    EXPECT_EQ(ersterTag({}, true), "- T");
    EXPECT_EQ(ersterTag({datum(2022, 3, 1)}, true), "2022-03-01");

    // The empty text is passed over, "A" is taken together with its partly known flag, and "B"
    // comes too late.
    FirstValueCombinerString s;
    s.kombiniere(ZOKString(""), nullptr, false);
    s.kombiniere(ZOKString("A", true, false), nullptr, false);
    s.kombiniere(ZOKString("B"), nullptr, false);
    EXPECT_EQ(s.getErgebnis(false).getText(), "A");
    EXPECT_TRUE(s.getErgebnis(false).isTeilbekannt());
    FirstValueCombinerString nurLeer;
    nurLeer.kombiniere(ZOKString(""), nullptr, false);
    nurLeer.markiereTeilbekannt(nullptr);
    const ZOKString e = nurLeer.getErgebnis(true);
    EXPECT_TRUE(e.getText().empty() && e.isTeilbekannt() && !e.isUndefiniert());
    EXPECT_TRUE(nurLeer.getUndefiniert().isUndefiniert());
}

// Equal values count once: 1 and 1.0 are the same number, so with 2 the count is 2. The empty
// value is not counted but leaves O, since it might stand for one more.
TEST(NumberOfDifferentValuesCombiner, CountsDistinctValues) {
    NumberOfDifferentValuesCombiner<ZOKRationalNumber> zahlen;
    for (const auto& w : {zahl("1"), zahl("1.0"), zahl("2"), ZOKRationalNumber(0, false, false, false, true)}) {
        zahlen.kombiniere(w, nullptr, true);
    }
    EXPECT_EQ(text(zahlen.getErgebnis(false)), "2 [O]");
    EXPECT_EQ(text(zahlen.getErgebnis(true)), "2 [OU]");

    // The invalid number is counted once although it occurs twice; with 1, the flagged 5 and the
    // undefined value that makes 4.
    NumberOfDifferentValuesCombiner<ZOKRationalNumber> mitFlags;
    for (const auto& w : {ZOKRationalNumber::UNGUELTIG, zahl("1"), ZOKRationalNumber::UNGUELTIG,
                          ZOKRationalNumber(5, false, false, true), ZOKRationalNumber::UNDEFINIERT}) {
        mitFlags.kombiniere(w, nullptr, true);
    }
    EXPECT_EQ(text(mitFlags.getErgebnis(false)), "4 [uOU]");

    // The same day with and without the partly known flag counts as two values; the third call
    // repeats the first and adds nothing.
    NumberOfDifferentValuesCombiner<ZOKDate> tage;
    tage.kombiniere(datum(2022, 1, 1), nullptr, true);
    tage.kombiniere(datum(2022, 1, 1).mitTeilbekannt(), nullptr, true);
    tage.kombiniere(datum(2022, 1, 1), nullptr, true);
    EXPECT_EQ(text(tage.getErgebnis(false)), "2 [OU]");

    NumberOfDifferentValuesCombiner<ZOKString> texte;
    for (const char* t : {"a", "b", "a", ""}) texte.kombiniere(ZOKString(t), nullptr, true);
    EXPECT_EQ(text(texte.getErgebnis(false)), "2 [O]");
    NumberOfDifferentValuesCombiner<ZOKString> keine;
    EXPECT_EQ(text(keine.getErgebnis(false)), "0 []");
    EXPECT_EQ(text(keine.getUndefiniert()), "0 [u]");
}

}  // namespace
}  // namespace kalvorrules_48_0
