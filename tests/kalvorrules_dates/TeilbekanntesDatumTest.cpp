/*
 * Exercises TeilbekanntesDatum, a date text paired with its format in which zeros at full width
 * mark a part as open. The tests run from splitting the format, over reading and writing single
 * parts, to the operations built on them: checking which parts may be open, replacing and
 * restoring them, filling them for a period start or end, and adding missing parts. Value and
 * format are checked together where an operation may change both. Table-driven tests put the input
 * in a SCOPED_TRACE so that a failing row can be found.
 */
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/TeilbekanntesDatum.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// The separator is taken from the format text, and an empty string means fixed width. Part indexes
// count from 0 between separators, so the year in "dd.MM.yyyy" is 2.
TEST(TeilbekanntesDatum, TrennerUndTeilIndex) {
    EXPECT_EQ(getTrenner("dd.MM.yyyy"), ".");
    EXPECT_EQ(getTrenner("yyyyMMdd"), "");
    EXPECT_EQ(getTrenner("MM/yyyy"), "/");
    EXPECT_EQ(getTeilIndex("dd.MM.yyyy", '.', Datumsteil::JAHR()), 2u);
    EXPECT_EQ(getTeilIndex("MM.yyyy", '.', Datumsteil::MONAT()), 0u);
    try {
        // "dd.MM." has no year part, so the lookup throws instead of returning an index. FAIL() is
        // reached when nothing is thrown and keeps the test from passing silently.
        getTeilIndex("dd.MM.", '.', Datumsteil::JAHR());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Illegales TeilbekanntesDatum dd.MM., .");
    }
    EXPECT_TRUE(hatKeinJahr("dd.MM."));
    EXPECT_FALSE(hatKeinJahr("dd.MM.yyyy"));
    EXPECT_FALSE(hatKeinJahr("MM.yyyy"));
}

TEST(TeilbekanntesDatum, TeilTextLesenUndSchreiben) {
    // With a separator the part is found by its index, without one by its offset in the format. In
    // "ddMMyyyy" the month starts at offset 2, so "05102022" gives "10". A part missing from the
    // format or from the value reads as empty text.
    EXPECT_EQ(TeilbekanntesDatum("05.00.2022", "dd.MM.yyyy").getTeilText(Datumsteil::MONAT()), "00");
    EXPECT_EQ(TeilbekanntesDatum("05.10.", "dd.MM.").getTeilText(Datumsteil::JAHR()), "");
    EXPECT_EQ(TeilbekanntesDatum("05102022", "ddMMyyyy").getTeilText(Datumsteil::MONAT()), "10");
    EXPECT_EQ(TeilbekanntesDatum("05.10", "dd.MM.yyyy").getTeilText(Datumsteil::JAHR()), "");
    // Fixed width: a value that ends early gives what is there, one that
    // ends before the part gives nothing (no exception).
    EXPECT_EQ(TeilbekanntesDatum("05102", "ddMMyyyy").getTeilText(Datumsteil::JAHR()), "2");
    EXPECT_EQ(TeilbekanntesDatum("0510", "ddMMyyyy").getTeilText(Datumsteil::JAHR()), "");
    EXPECT_EQ(TeilbekanntesDatum("05", "ddMMyyyy").getTeilText(Datumsteil::JAHR()), "");

    TeilbekanntesDatum mitTrenner("05.00.2022", "dd.MM.yyyy");
    // The result tells whether the value changed. Writing the same month again, or an hour the
    // format does not have, returns false.
    EXPECT_TRUE(mitTrenner.setTeilText(Datumsteil::MONAT(), "12"));
    EXPECT_EQ(mitTrenner.getWert(), "05.12.2022");
    EXPECT_FALSE(mitTrenner.setTeilText(Datumsteil::MONAT(), "12"));
    EXPECT_FALSE(mitTrenner.setTeilText(Datumsteil::STUNDE(), "12"));
    TeilbekanntesDatum kurz("05.10", "dd.MM.yyyy");
    // A part the value does not reach is not appended: "05.10" has no third piece, so the year is
    // dropped and the text stays as it was.
    EXPECT_FALSE(kurz.setTeilText(Datumsteil::JAHR(), "2022"));
    EXPECT_EQ(kurz.getWert(), "05.10");

    TeilbekanntesDatum fest("05102022", "ddMMyyyy");
    EXPECT_TRUE(fest.setTeilText(Datumsteil::JAHR(), "0000"));
    EXPECT_EQ(fest.getWert(), "05100000");
    // Fixed width overwrites in place and keeps the length. "051020" has room for two year
    // characters, so "1999" is cut to "19" and the value becomes "051019".
    TeilbekanntesDatum festKurz("051020", "ddMMyyyy");
    EXPECT_TRUE(festKurz.setTeilText(Datumsteil::JAHR(), "1999"));
    EXPECT_EQ(festKurz.getWert(), "051019");
    EXPECT_FALSE(TeilbekanntesDatum("05", "ddMMyyyy").setTeilText(Datumsteil::JAHR(), "1999"));
}

TEST(TeilbekanntesDatum, OffeneTeile) {
    // Open means zeros at the full width of the part: "00" is an open day, "0" is not. A format
    // without a year has no open year either.
    EXPECT_TRUE(TeilbekanntesDatum("00.05.2022", "dd.MM.yyyy").isUnbekannt(Datumsteil::TAG()));
    EXPECT_FALSE(TeilbekanntesDatum("0.05.2022", "dd.MM.yyyy").isUnbekannt(Datumsteil::TAG()));
    EXPECT_TRUE(TeilbekanntesDatum("01.05.0000", "dd.MM.yyyy").isJahrUnbekannt());
    EXPECT_FALSE(TeilbekanntesDatum("01.05.", "dd.MM.").isJahrUnbekannt());
}

TEST(TeilbekanntesDatum, PruefeTeilbekanntheit) {
    // One row: the kind of partial knowledge allowed, the value, and the expected error id, with 0
    // for an accepted value.
    struct Fall {
        std::uint32_t art;
        const char* wert;
        int fehlerId;
    };
    // In these rows kind 0 accepts a fully open date, kind 1 an open day, kind 2 also day and
    // month together, kind 3 also all three parts. Openness has to run from the day upwards:
    // "05.00.2022" gives 56 because the day is known while the month is open. The kind also
    // affects which error is reported: "0.0.2022" gives 60 under kind 2 but 61 under kind 3.
    const Fall faelle[] = {
        {0, "00.00.0000", 0},  {1, "00.05.2022", 0},  {1, "0.05.2022", 60},  {1, "05.0.2022", 54},
        {1, "00.00.2022", 53}, {1, "05.05.0000", 55}, {2, "0.0.2022", 60},   {2, "0.00.2022", 61},
        {2, "00.0.2022", 59},  {2, "05.0.2022", 57},  {2, "05.00.2022", 56}, {2, "00.00.2022", 0},
        {2, "00.05.0000", 55}, {2, "00.05.2022", 0},  {3, "00.00.0000", 0},  {3, "00.0.0000", 62},
        {3, "0.00.0000", 61},  {3, "01.00.0000", 58}, {3, "00.05.0000", 58}, {3, "00.05.2022", 0},
        {3, "05.00.2022", 56}, {3, "0.0.2022", 61},   {3, "0.05.2022", 60},  {3, "00.0.2022", 59},
        {3, "05.0.2022", 57},  {3, "00.00.2022", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.art) + " " + f.wert);
        EXPECT_EQ(TeilbekanntesDatum(f.wert, "dd.MM.yyyy").pruefeTeilbekanntheit(f.art), f.fehlerId);
    }
    try {
        // Kinds run from 0 to 3; another number is a caller error and throws instead of returning
        // an id.
        TeilbekanntesDatum("01.01.2022", "dd.MM.yyyy").pruefeTeilbekanntheit(4);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unbekannte Art der Teilbekanntheit: '4");
    }
}

TEST(TeilbekanntesDatum, ErsetzenUndWiederherstellen) {
    TeilbekanntesDatum datum("00.00.0000", "dd.MM.yyyy");
    std::vector<Datumsteil> ersetzt;
    // Open parts get 01, 01 and 2000, and the list records which ones were replaced, in the order
    // day, month, year. The filled date can then pass the parser, which is checked before
    // restoring.
    datum.ersetzeUnbekannteTeile(ersetzt);
    EXPECT_EQ(datum.getWert(), "01.01.2000");
    ASSERT_EQ(ersetzt.size(), 3u);
    EXPECT_EQ(ersetzt[0].getBuchstabe(), 'd');
    EXPECT_EQ(ersetzt[1].getBuchstabe(), 'M');
    EXPECT_EQ(ersetzt[2].getBuchstabe(), 'y');
    EXPECT_NO_THROW(DatumParser::parseValidiert(datum));
    // Restoring relies on the list from the replacement, since "01.01.2000" alone does not show
    // which parts were open.
    datum.stelleUnbekannteTeileWiederHer(ersetzt);
    EXPECT_EQ(datum.getWert(), "00.00.0000");

    TeilbekanntesDatum teilweise("15.00.2022", "dd.MM.yyyy");
    std::vector<Datumsteil> nurMonat;
    // Known parts stay out of the list, so a later restore would leave day 15 and year 2022 alone.
    teilweise.ersetzeUnbekannteTeile(nurMonat);
    EXPECT_EQ(teilweise.getWert(), "15.01.2022");
    ASSERT_EQ(nurMonat.size(), 1u);
    EXPECT_TRUE(nurMonat[0].hasBuchstabe(Datumsteil::MONAT()));
    EXPECT_FALSE(teilweise.ersetzeWennUnbekannt(Datumsteil::TAG(), "01"));
}

TEST(TeilbekanntesDatum, ErgaenzenNachFuellModus) {
    struct Fall {
        const char* wert;
        bool anfang;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"00.00.2024", false, "31.12.2024"}, {"00.02.2024", false, "29.02.2024"}, {"00.02.2023", false, "28.02.2023"},
        {"00.00.2024", true, "01.01.2024"},  {"00.07.2024", true, "01.07.2024"},  {"15.00.2024", false, "15.12.2024"},
        {"15.03.2024", false, "15.03.2024"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        TeilbekanntesDatum datum(f.wert, "dd.MM.yyyy");
        // The end day depends on the month and year in the result: "00.02.2024" ends on the 29th,
        // "00.02.2023" on the 28th. With both day and month open, the end is 31.12. Known parts
        // are kept, as in "15.00.2024", which becomes "15.12.2024".
        datum.ergaenze(selectFuellModus(f.anfang));
        EXPECT_EQ(datum.getWert(), f.ergebnis);
    }
    EXPECT_EQ(FuellModus::Anfang.value(), 0u);
    EXPECT_EQ(FuellModus::Ende.value(), 1u);
    EXPECT_STREQ(FuellModus::Ende.getMonatText(), "12");
    // The year is not touched; an open year cannot find a month end.
    TeilbekanntesDatum ohneJahr("00.02.0000", "dd.MM.yyyy");
    EXPECT_THROW(ohneJahr.ergaenze(FuellModus::Ende), std::runtime_error);
}

TEST(TeilbekanntesDatum, JahrUndFehlendeTeile) {
    TeilbekanntesDatum tagMonat("01.10.", "dd.MM.");
    // The year goes into value and format alike, and a separator is put in when the text does not
    // end with one. Both "01.10." and "01.10" become "01.10.2022".
    tagMonat.ergaenzeJahr(2022);
    EXPECT_EQ(tagMonat.getWert(), "01.10.2022");
    EXPECT_EQ(tagMonat.getFormat(), "dd.MM.yyyy");
    TeilbekanntesDatum ohnePunkt("01.10", "dd.MM");
    ohnePunkt.ergaenzeJahr(2022);
    EXPECT_EQ(ohnePunkt.getWert(), "01.10.2022");
    EXPECT_EQ(ohnePunkt.getFormat(), "dd.MM.yyyy");
    // A format that already has a year, or has no day and month at all, leaves the object
    // untouched.
    for (const char* format : {"dd.MM.yyyy", "HH:mm"}) {
        TeilbekanntesDatum unveraendert("01.10", format);
        unveraendert.ergaenzeJahr(2022);
        EXPECT_EQ(unveraendert.getWert(), "01.10");
        EXPECT_EQ(unveraendert.getFormat(), format);
    }

    TeilbekanntesDatum anfang("2021", "yyyy");
    // Missing day and month are put in front in the style of the format: "yyyy" has no separator
    // and grows to "ddMMyyyy", while "MM.yyyy" grows to "dd.MM.yyyy".
    anfang.ergaenzeFehlendeTeile(FuellModus::Anfang);
    EXPECT_EQ(anfang.getFormat(), "ddMMyyyy");
    EXPECT_EQ(anfang.getWert(), "01012021");
    TeilbekanntesDatum ende("2021", "yyyy");
    ende.ergaenzeFehlendeTeile(FuellModus::Ende);
    EXPECT_EQ(ende.getWert(), "31122021");
    TeilbekanntesDatum monatJahr("02.2024", "MM.yyyy");
    monatJahr.ergaenzeFehlendeTeile(FuellModus::Ende);
    EXPECT_EQ(monatJahr.getFormat(), "dd.MM.yyyy");
    EXPECT_EQ(monatJahr.getWert(), "29.02.2024");
}

TEST(TeilbekanntesDatum, EndtrennerUndVervollstaendigen) {
    TeilbekanntesDatum wertMitPunkt("01.10.", "dd.MM");
    // Alignment works in both directions: whichever of value and format lacks the closing
    // separator receives it.
    wertMitPunkt.gleicheEndtrennerAn();
    EXPECT_EQ(wertMitPunkt.getFormat(), "dd.MM.");
    TeilbekanntesDatum formatMitPunkt("01.10", "dd.MM.");
    formatMitPunkt.gleicheEndtrennerAn();
    EXPECT_EQ(formatMitPunkt.getWert(), "01.10.");

    // Without the closing-dot flag the trailing separator is not aligned, so
    // "01.10" under "dd.MM." gets its year after one more point.
    TeilbekanntesDatum ohneFlag("01.10", "dd.MM.");
    ohneFlag.vervollstaendige("dd.MM.", false, 2022);
    EXPECT_EQ(ohneFlag.getWert(), "01.102022");
    TeilbekanntesDatum mitFlag("01.10", "dd.MM.");
    mitFlag.vervollstaendige("dd.MM.", true, 2022);
    EXPECT_EQ(mitFlag.getWert(), "01.10.2022");
    EXPECT_EQ(mitFlag.getFormat(), "dd.MM.yyyy");
    // The format argument only decides.
    TeilbekanntesDatum entschieden("01.10.", "dd.MM.");
    entschieden.vervollstaendige("dd.MM.yyyy", true, 2022);
    EXPECT_EQ(entschieden.getWert(), "01.10.");
}

}  // namespace
}  // namespace kalvorrules_48_0
