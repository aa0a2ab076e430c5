/*
 * Checks date parsing, formatting and the calendar helpers against rows from KalenderOrakel.inc
 * and against values written out by hand. The table file is included twice, with a different row
 * macro defined each time, so that one file fills both arrays. Most parser tests wrap a text and a
 * format in a TeilbekanntesDatum, read it into a list of letters with numbers, and then check the
 * validity or the point in time built from it. Reading and range checking are separate stages, and
 * the tests cover them separately and together. Tests that depend on the current year keep a Uhr
 * object in scope while the helpers run.
 */
#include "kalvorrules/meta/DatumHilfen.h"
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/ZOKDate.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

namespace gr = boost::gregorian;
namespace pt = boost::posix_time;

// Expectations for one day, which need not exist. The test builds the first of the month even
// where gueltig is false, so a row needs a month from 1 to 12 and a year the calendar covers;
// otherwise gr::date throws before anything is compared.
struct KalenderZeile {
    int jahr, monat, tag;
    bool gueltig;
    // schaltjahr is compared as a number with the result of isSchaltjahr, so it has to be 0 or 1.
    int monatsende, schaltjahr;
};

// The braces initialise by position, so the macro's parameters must keep the member order of
// KalenderZeile. Swapping two int columns would still compile and only show up as wrong
// expectations.
const KalenderZeile kKalender[] = {
#define KALENDER_ZEILE(j, m, t, g, e, s) {j, m, t, g, e, s},
#include "KalenderOrakel.inc"
#undef KALENDER_ZEILE
};

// One point in time with a format and its text. The text serves as expected output and as input
// for the way back, so it has to pass the validation when read with the same format.
struct FormatZeile {
    int jahr, monat, tag, stunde, minute, sekunde;
    const char* format;
    const char* text;
};

// The array takes its size from the table, so a new row there is tested without a change here.
const FormatZeile kFormate[] = {
#define FORMAT_ZEILE(j, m, t, h, mi, s, f, x) {j, m, t, h, mi, s, f, x},
#include "KalenderOrakel.inc"
#undef FORMAT_ZEILE
};

// Label for failure messages, without leading zeros: day 5, month 3, year 2022 gives 5.3.2022.
std::string zeile(const KalenderZeile& z) {
    return std::to_string(z.tag) + "." + std::to_string(z.monat) + "." + std::to_string(z.jahr);
}

TEST(DatumKalenderOrakel, TagMonatsendeUndSchaltjahrWieDatetime) {
    // Without this guard a table that came out empty or cut short would let the loop pass with
    // little or nothing compared. ASSERT ends the test here instead of going on.
    ASSERT_GT(std::size(kKalender), 200u);
    for (const KalenderZeile& z : kKalender) {
        SCOPED_TRACE(zeile(z));
        // The order is day, month, year here and in fromDayMonthYear, but year, month, day in
        // gr::date. As the arguments are plain numbers, the compiler does not notice a mix-up.
        EXPECT_EQ(DatumParser::isGueltigerTag(z.tag, z.monat, z.jahr), z.gueltig);
        EXPECT_EQ(isSchaltjahr(z.jahr), z.schaltjahr);
        // Starts from the first because that day exists in every month. Using z.tag would throw
        // for a row such as 31 April.
        const gr::date ende = getMonatsende(gr::date(z.jahr, z.monat, 1));
        EXPECT_EQ(ende, gr::date(z.jahr, z.monat, z.monatsende));
        // The parser validates the same way through the text.
        char text[16];
        // Pads to two and four digits because dd and MM demand both digits: 5.3.2022 becomes
        // 05.03.2022. That is 10 characters and the terminator, which fit into the 16 bytes.
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", z.tag, z.monat, z.jahr);
        DatumPartsList teile = DatumParser::erzeugeDatumPartsList(TeilbekanntesDatum(text, "dd.MM.yyyy"));
        EXPECT_EQ(DatumParser::isGueltig(teile), z.gueltig);
        const pt::ptime gebaut = ZOKDate::fromDayMonthYear(z.tag, z.monat, z.jahr);
        // gr::date throws for a day that does not exist, so the expected value is built for valid
        // rows alone. fromDayMonthYear reports the same case by returning not_a_date_time.
        if (z.gueltig) {
            EXPECT_EQ(gebaut, pt::ptime(gr::date(z.jahr, z.monat, z.tag)));
        } else {
            EXPECT_TRUE(gebaut.is_not_a_date_time());
        }
    }
    // Outside the calendar's years.
    for (std::uint16_t jahr : {1399, 10000}) {
        // Both days are valid in any year, so only the year can be the cause. 1399 and 10000 lie
        // directly outside the range 1400 to 9999 of the Boost calendar.
        EXPECT_TRUE(ZOKDate::fromDayMonthYear(1, 1, jahr).is_not_a_date_time()) << jahr;
        EXPECT_TRUE(ZOKDate::fromDayMonthYear(31, 12, jahr).is_not_a_date_time()) << jahr;
    }
    // This function takes the year first and throws for a year out of range, where
    // fromDayMonthYear returns a value that the caller has to test.
    EXPECT_THROW(bildeKalenderdatum(10000, 1, 1), std::runtime_error);
    EXPECT_THROW(bildeKalenderdatum(1399, 12, 31), std::runtime_error);
}

// Checks both directions with the same row, so a mistake in the formatter cannot be hidden by a
// matching mistake in the parser: the text in between is fixed by the table.
TEST(DatumKalenderOrakel, FormatiereDatumWieStrftime) {
    for (const FormatZeile& z : kFormate) {
        SCOPED_TRACE(z.text);
        const pt::ptime zeitpunkt(gr::date(z.jahr, z.monat, z.tag), pt::time_duration(z.stunde, z.minute, z.sekunde));
        EXPECT_EQ(formatiereDatum(zeitpunkt, z.format), z.text);
        // And back: the text parses with validation to the same date-time.
        const pt::ptime gelesen = DatumParser::parseValidiert(TeilbekanntesDatum(z.text, z.format));
        // A format without H loses the time of day, so reading it back can only give midnight:
        // 12:05:09 on 1 October written as dd.MM.yyyy returns as 1 October, 00:00. With H the time
        // must come back down to the second.
        if (std::string(z.format).find('H') != std::string::npos) {
            EXPECT_EQ(gelesen, zeitpunkt);
        } else {
            EXPECT_EQ(gelesen, pt::ptime(zeitpunkt.date()));
        }
    }
}

TEST(DatumParser, FormatBuchstabenUndLiterale) {
    // One entry stands for a whole run of a letter, so yyyy gives a single y.
    EXPECT_EQ(DatumParser::getFormatBuchstaben("yyyy"), std::vector<char>({'y'}));
    EXPECT_EQ(DatumParser::getFormatBuchstaben("dd.MM.yyyy"), std::vector<char>({'d', 'M', 'y'}));
    EXPECT_EQ(DatumParser::getFormatBuchstaben("yyyy-MM-dd'T'HH:mm:ss"),
              std::vector<char>({'y', 'M', 'd', 'H', 'm', 's'}));
    EXPECT_EQ(DatumParser::getFormatBuchstaben("M/d"), std::vector<char>({'M', 'd'}));
    // Neither part is a field that can be read: the year needs four letters, and x has no meaning
    // as a date part. The result is an empty list, not an exception.
    EXPECT_TRUE(DatumParser::getFormatBuchstaben("yy.x").empty());
    EXPECT_EQ(DatumParser::getTrennzeichenListe("dd.MM.yyyy"), std::vector<char>({'.', '.'}));
    // The apostrophes are dropped, and the T between them counts as a separator like the hyphen
    // and the colon. Six fields therefore have five separators, one for each gap.
    EXPECT_EQ(DatumParser::getTrennzeichenListe("yyyy-MM-dd'T'HH:mm:ss"), std::vector<char>({'-', '-', 'T', ':', ':'}));
}

TEST(DatumParser, RegulaererAusdruck) {
    // The literals turn into groups that match any character, so the expression alone does not
    // prove that the separators are right; they are compared afterwards. The digit ranges are
    // rough too: [0-3][0-9] lets 39 through, and the validity check has to refuse it.
    EXPECT_EQ(DatumParser::erzeugeRegexText("dd.MM.yyyy"), "([0-3][0-9])(.)([0-1][0-9])(.)([0-9]{4})");
    // A single letter makes the first digit optional, so d accepts both 1 and 01.
    EXPECT_EQ(DatumParser::erzeugeRegexText("d.M.yyyy"), "([0-3]?[0-9])(.)([0-1]?[0-9])(.)([0-9]{4})");
    EXPECT_EQ(DatumParser::erzeugeRegexText("yyyy-MM-dd'T'HH:mm:ss"),
              "([0-9]{4})(.)([0-1][0-9])(.)([0-3][0-9])(.)([0-2][0-9])(.)([0-5][0-9])(.)([0-5][0-9])");
    // Letters no step replaces stay literal letters.
    EXPECT_EQ(DatumParser::erzeugeRegexText("yy"), "yy");
    // Compiled once for every call with the same format.
    const Pattern& erstes = DatumParser::erzeugeRegex("dd.MM.yyyy");
    // Counted after the first call, so that only the second one is measured. The number covers the
    // whole cache, and other tests may already have raised it, hence the comparison with an
    // earlier reading and not with a fixed value.
    const std::size_t vorher = PatternCache::anzahlUebersetzungen();
    EXPECT_EQ(&DatumParser::erzeugeRegex("dd.MM.yyyy"), &erstes);
    EXPECT_EQ(PatternCache::anzahlUebersetzungen(), vorher);
}

// Shorthand for the reading stage. A text that does not fit its format gives an empty list, while
// a day that does not exist still gives its parts.
DatumPartsList teile(const std::string& wert, const std::string& format) {
    return DatumParser::erzeugeDatumPartsList(TeilbekanntesDatum(wert, format));
}

// Covers the step from text to parts, where only the shape and the separators count. The parts
// keep the order of the format, and leading zeros vanish in the numbers.
TEST(DatumParser, DatumPartsList) {
    EXPECT_EQ(teile("2022", "yyyy"), (DatumPartsList{{'y', 2022}}));
    EXPECT_TRUE(teile("22", "yyyy").empty());
    EXPECT_EQ(teile("1.2.2022", "d.M.yyyy"), (DatumPartsList{{'d', 1}, {'M', 2}, {'y', 2022}}));
    EXPECT_EQ(teile("01.02.2022", "d.M.yyyy"), (DatumPartsList{{'d', 1}, {'M', 2}, {'y', 2022}}));
    EXPECT_TRUE(teile("1.2.2022", "dd.MM.yyyy").empty());
    // The expression matches, but the literals differ from the format's.
    EXPECT_TRUE(DatumParser::leseWerte("01-02-2022", "dd.MM.yyyy").empty());
    // The mismatch found by leseWerte has to carry through to the parts list, since isGueltig and
    // parse work with the list.
    EXPECT_TRUE(teile("01-02-2022", "dd.MM.yyyy").empty());
    // A literal group holding a digit counts as a number: no parse.
    EXPECT_TRUE(teile("1.122022", "d.M.yyyy").empty());
    EXPECT_TRUE(teile("", "dd.MM.yyyy").empty());
    EXPECT_TRUE(teile("01.02.2022", "").empty());
    EXPECT_TRUE(teile("01.02.\xC3", "dd.MM.").empty());
    // The calendar is not consulted at this stage: 29 February 2023 yields its three parts, and
    // isGueltig refuses them later.
    EXPECT_EQ(teile("29.02.2023", "dd.MM.yyyy"), (DatumPartsList{{'d', 29}, {'M', 2}, {'y', 2023}}));
    EXPECT_TRUE(DatumParser::hatDatumsteile(TeilbekanntesDatum("01.10.", "dd.MM.")));
    // The closing dot of the format is a literal like the others, so a text without it does not
    // match.
    EXPECT_FALSE(DatumParser::hatDatumsteile(TeilbekanntesDatum("01.10", "dd.MM.")));
}

// The German format is read without its expression: the same numbers as
// the expression reads, for the cases at its edges (a digit or another
// character in a literal's place, a digit out of its range, a byte too
// many or too few, a character of two bytes) and random texts of its
// characters and others.
TEST(DatumParser, DeutschesFormatWieSeinAusdruck) {
    const std::string format = "dd.MM.yyyy";
    // The texts with bytes in hex are split into two literals because a hex escape swallows all
    // hex digits that follow it; the 0 of 02 would otherwise join the escape. The two bytes form
    // one UTF-8 character, so these texts have 10 characters but 11 bytes.
    std::vector<std::string> texte = {"01.02.2022",
                                      "31.12.9999",
                                      "39.19.0000",
                                      "40.01.2022",
                                      "01.20.2022",
                                      "01.02.202",
                                      "01.02.20222",
                                      "0102.20222",
                                      "01.0202022",
                                      "0122022022",
                                      "01-02-2022",
                                      "01\xC3\xA4"
                                      "02.2022",
                                      "01.02.2022\n",
                                      " 1.02.2022",
                                      "01.02.2O22",
                                      "",
                                      "\xC3\xA4"
                                      "1.02.2022"};
    // The fixed seed gives the same texts on every run, as the standard defines the sequence of
    // mt19937, so a failing text can be reproduced.
    std::mt19937 zufall(5);
    // The dot stands twice to be picked twice as often. The two-byte character counts as two
    // separate entries, so a pick can take half of it and produce broken UTF-8, which both ways of
    // reading must treat alike.
    const std::string zeichen = "0123456789..-,\xC3\xA4 \n";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Gives lengths from 8 to 12, around the 10 bytes of the format.
        const std::size_t laenge = 8 + zufall() % 5;
        for (std::size_t k = 0; k < laenge; ++k) {
            // Mostly digits where the format has them, dots where it has its literals.
            const bool passend = zufall() % 8 != 0;
            // Indexes 2 and 5 are the places of the dots in dd.MM.yyyy. From index 10 on the text
            // is longer than the format, so these bytes are always random picks.
            text += passend && k < 10 ? (k == 2 || k == 5 ? '.' : static_cast<char>('0' + zufall() % 10))
                                      : zeichen[zufall() % zeichen.size()];
        }
        texte.push_back(text);
    }
    std::size_t gelesen = 0;
    for (const std::string& text : texte) {
        const std::vector<std::uint16_t> werte = DatumParser::leseWerte(text, format);
        EXPECT_EQ(werte, DatumParser::leseWerteNachMuster(text, format)) << text;
        // Counts the texts that gave numbers, for the check on the amount after the loop.
        gelesen += werte.empty() ? 0 : 1;
    }
    EXPECT_EQ(DatumParser::leseWerte("01.02.2022", format), (std::vector<std::uint16_t>{1, 2, 2022}));
    // Digits in a literal's place are read as a number of their own. Here 01, the 1 in place of
    // the first dot, 01 and 2022 give four numbers for three letters, so the caller cannot assign
    // them to day, month and year.
    EXPECT_EQ(DatumParser::leseWerte("01101.2022", format), (std::vector<std::uint16_t>{1, 1, 1, 2022}));
    // If nearly every text were refused, the loop would only compare empty lists with each other.
    // This makes sure that real numbers were compared as well.
    EXPECT_GT(gelesen, 100u);
}

TEST(DatumParser, Gueltigkeit) {
    struct Fall {
        const char* wert;
        const char* format;
        bool gueltig;
    };
    // These texts match the expression of their format, so the verdict comes from the values:
    // 31.04. fails since April has 30 days, and 24 hours fit [0-2][0-9] but not a day. 1900 is
    // divisible by 100 and not by 400, so it has no 29 February, while 2000 has one.
    const Fall faelle[] = {
        {"29.02.", "dd.MM.", false},  // no year counts as a common year
        {"28.02.", "dd.MM.", true},
        {"31.04.2024", "dd.MM.yyyy", false},
        {"29.02.2000", "dd.MM.yyyy", true},
        {"29.02.1900", "dd.MM.yyyy", false},
        {"00.00.0000", "dd.MM.yyyy", false},
        {"01.13.2022", "dd.MM.yyyy", false},
        {"01.01.1399", "dd.MM.yyyy", false},
        {"31", "dd", true},  // no month: up to 31
        {"32", "dd", false},
        {"2022-10-01T23:59:59", "yyyy-MM-dd'T'HH:mm:ss", true},
        {"2022-10-01T24:00:00", "yyyy-MM-dd'T'HH:mm:ss", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(DatumParser::isGueltig(teile(f.wert, f.format)), f.gueltig);
    }
    // Called directly, the function has no expression in front of it that limits the digits. It
    // must answer false for a month of 13, for day zero and for the largest 16-bit numbers, too.
    EXPECT_FALSE(DatumParser::isGueltigerTag(1, 13, 2022));
    EXPECT_FALSE(DatumParser::isGueltigerTag(0, 65535, 65535));
}

TEST(DatumParser, ParseUndParseValidiert) {
    // Parts missing from the format take their value from 1 January 1970, 00:00. With only the
    // year given, day and month stay at 1.
    EXPECT_EQ(DatumParser::parse(TeilbekanntesDatum("2022", "yyyy")), pt::ptime(gr::date(2022, 1, 1)));
    // A text that does not match gives 1 January 1970, without validation.
    EXPECT_EQ(DatumParser::parse(TeilbekanntesDatum("kein Datum", "dd.MM.yyyy")), pt::ptime(gr::date(1970, 1, 1)));
    EXPECT_EQ(DatumParser::parse(TeilbekanntesDatum("01.10.", "dd.MM.")), pt::ptime(gr::date(1970, 10, 1)));
    // No range test on the time: 25 hours run into the next day.
    EXPECT_EQ(DatumParser::parse(TeilbekanntesDatum("2022-10-01T25:00:00", "yyyy-MM-dd'T'HH:mm:ss")),
              pt::ptime(gr::date(2022, 10, 2), pt::hours(1)));
    // The overflow of the time would lead to 1 January 10000, which the calendar does not cover,
    // so this carry ends in an exception.
    EXPECT_THROW(DatumParser::parse(TeilbekanntesDatum("9999-12-31T24:00:00", "yyyy-MM-dd'T'HH:mm:ss")),
                 std::runtime_error);

    // The calendar's range error, raised as std::runtime_error with its text.
    std::string kalenderText;
    // Fetches the message from the library itself, so the test does not depend on its wording.
    // bad_day_of_month derives from std::out_of_range and not from std::runtime_error, so parse
    // has to convert it for the handler below to catch it.
    try {
        gr::date(2023, 2, 29);
    } catch (const gr::bad_day_of_month& e) {
        kalenderText = e.what();
    }
    // If gr::date had not thrown, the text would be empty and the comparison below would mean
    // nothing.
    ASSERT_FALSE(kalenderText.empty());
    try {
        DatumParser::parse(TeilbekanntesDatum("29.02.2023", "dd.MM.yyyy"));
        FAIL() << "parse accepted 29.02.2023";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), kalenderText);
    }
    EXPECT_THROW(DatumParser::parse(TeilbekanntesDatum("00.00.0000", "dd.MM.yyyy")), std::runtime_error);

    // Turns the exception into its text. A call that does not throw returns a fixed text, so a
    // missing error appears as a mismatch and not as a silent pass.
    const auto fehlerText = [](const std::string& wert, const std::string& format) {
        try {
            DatumParser::parseValidiert(TeilbekanntesDatum(wert, format));
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("kein Fehler");
    };
    // parseValidiert fails in two stages with different messages: wrong separators leave no parts
    // at all, while 29.02.2023 gives parts whose values are then refused.
    EXPECT_EQ(fehlerText("01-02-2022", "dd.MM.yyyy"),
              "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
    EXPECT_EQ(fehlerText("29.02.2023", "dd.MM.yyyy"),
              "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
    EXPECT_EQ(DatumParser::parseValidiert(TeilbekanntesDatum("29.02.2000", "dd.MM.yyyy")),
              pt::ptime(gr::date(2000, 2, 29)));
}

TEST(DatumParser, FormatiereDatum) {
    const pt::ptime oktober(gr::date(2022, 10, 1), pt::time_duration(12, 5, 9));
    EXPECT_EQ(formatiereDatum(oktober, "dd.MM.yyyy"), "01.10.2022");
    EXPECT_EQ(formatiereDatum(oktober, "dd.MM."), "01.10.");
    EXPECT_EQ(formatiereDatum(oktober, "yyyy-MM-dd'T'HH:mm:ss"), "2022-10-01T12:05:09");
    // Writing always pads, even for single letters, although reading with d.M.yyyy would accept
    // 1.10.2022 too.
    EXPECT_EQ(formatiereDatum(oktober, "d.M.yyyy"), "01.10.2022");
    EXPECT_EQ(formatiereDatum(oktober, "ddMMyyyy"), "01102022");
    // Without letters: day, month, year without leading zeros, the separator
    // between them and once more at the end.
    EXPECT_EQ(formatiereDatum(pt::ptime(gr::date(2022, 3, 5)), "xx"), "5x3x2022x");
    EXPECT_EQ(formatiereDatum(pt::ptime(gr::date(2022, 3, 5)), ""), "532022");
    // A default ptime is not_a_date_time. It has no day to print, so the formatter throws.
    EXPECT_THROW(formatiereDatum(pt::ptime(), "dd.MM.yyyy"), std::runtime_error);
}

// The key makes partly known dates sortable. A zero or missing day becomes the last of its month,
// a missing month becomes December and a missing year becomes 4000, and the time just before
// midnight tells how many parts are open.
TEST(DatumParser, Vergleichsschluessel) {
    const auto schluessel = [](const std::string& wert, const std::string& format) {
        return DatumParser::getVergleichsschluessel(TeilbekanntesDatum(wert, format));
    };
    const pt::ptime voll = schluessel("31.12.2022", "dd.MM.yyyy");
    const pt::ptime ohneTag = schluessel("00.12.2022", "dd.MM.yyyy");
    const pt::ptime ohneTagMonat = schluessel("00.00.2022", "dd.MM.yyyy");
    EXPECT_EQ(voll, pt::ptime(gr::date(2022, 12, 31)));
    // 86400000000 microseconds are 24 hours; 3000 less gives 23:59:59.997. One open part ends in
    // .997, two in .998 and three in .999.
    EXPECT_EQ(ohneTag, pt::ptime(gr::date(2022, 12, 31), pt::microseconds(86400000000LL - 3000)));
    EXPECT_EQ(ohneTagMonat, pt::ptime(gr::date(2022, 12, 31), pt::microseconds(86400000000LL - 2000)));
    // All three keys fall on 31 December 2022, so only the time separates them: the full date at
    // midnight comes first, and more open parts sort later.
    EXPECT_LT(voll, ohneTag);
    EXPECT_LT(ohneTag, ohneTagMonat);
    EXPECT_EQ(schluessel("15.03.", "dd.MM."),
              pt::ptime(gr::date(4000, 3, 15), pt::time_duration(23, 59, 59) + pt::milliseconds(997)));
    EXPECT_EQ(schluessel("00.00.0000", "dd.MM.yyyy"),
              pt::ptime(gr::date(4000, 12, 31), pt::microseconds(86400000000LL - 1000)));
    // February of 4000 has 29 days.
    EXPECT_EQ(schluessel("00.02.", "dd.MM."), pt::ptime(gr::date(4000, 2, 29), pt::microseconds(86400000000LL - 2000)));
    // A full date with a time keeps that time, without the marker for open parts.
    EXPECT_EQ(schluessel("2022-10-01T12:00:00", "yyyy-MM-dd'T'HH:mm:ss"),
              pt::ptime(gr::date(2022, 10, 1), pt::hours(12)));
    // Only zero stands for an open part. Other values out of range are errors and throw.
    EXPECT_THROW(schluessel("32.01.2022", "dd.MM.yyyy"), std::runtime_error);
    EXPECT_THROW(schluessel("01.13.2022", "dd.MM.yyyy"), std::runtime_error);
}

TEST(DatumHilfen, MusterUndZahlen) {
    // Only single letters are doubled; a part that already has two stays as it is, as the next
    // line shows with dd.M.
    EXPECT_EQ(verlaengereFormat("d.M.yyyy"), "dd.MM.yyyy");
    EXPECT_EQ(verlaengereFormat("dd.M."), "dd.MM.");
    EXPECT_EQ(kuerzeFormat("dd.MM.yyyy"), "d.M.yyyy");
    // The argument true asks for the short pattern.
    EXPECT_EQ(getMonatsmuster(true), "M");
    EXPECT_EQ(getMonatsmuster(false), "MM");
    EXPECT_EQ(getTagesmuster(true), "d");
    EXPECT_EQ(getTagesmuster(false), "dd");
    EXPECT_EQ(isSchaltjahr(1900), 0);
    EXPECT_EQ(isSchaltjahr(2000), 1);
    // The result is an index from zero: in ddMMyy the year starts at 4. A pattern that does not
    // occur gives npos, but a single d is refused with an exception.
    EXPECT_EQ(findeDatumsmuster("ddMMyy", "yy"), 4u);
    EXPECT_EQ(findeDatumsmuster("ddMMyy", "yyyy"), std::string::npos);
    EXPECT_THROW(findeDatumsmuster("ddMMyy", "d"), std::exception);
    // Takes two characters from index 2, here 02, and gives the number 2.
    EXPECT_EQ(leseZahlAusText("290224", 2, 2), 2);
    // Index 5 plus 2 characters would end at 7, beyond the 6 characters of the text, so the answer
    // is -1.
    EXPECT_EQ(leseZahlAusText("290224", 5, 2), -1);
    // npos has to be accepted, as it is what findeDatumsmuster returns for a missing pattern. A
    // test on position plus length alone would fail here, since the sum wraps around to 1.
    EXPECT_EQ(leseZahlAusText("290224", std::string::npos, 2), -1);
    // Characters that are not a number throw, so -1 is kept for a part that is not there.
    EXPECT_THROW(leseZahlAusText("29x224", 2, 2), boost::bad_lexical_cast);
    EXPECT_TRUE(getMonatsende(gr::date(boost::date_time::not_a_date_time)).is_not_a_date());
    EXPECT_EQ(getMonatsende(gr::date(2024, 2, 3)), gr::date(2024, 2, 29));
}

TEST(DatumHilfen, ZeitUndKombination) {
    // A time alone is placed on 1 January 1970; combine later drops that date.
    EXPECT_EQ(ZOKDate::fromTime(23, 59, 59), pt::ptime(gr::date(1970, 1, 1), pt::time_duration(23, 59, 59)));
    // 24:00 is refused here, while DatumParser::parse lets such hours run into the next day.
    EXPECT_TRUE(ZOKDate::fromTime(24, 0, 0).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::fromTime(0, 60, 0).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::fromTime(0, 0, 60).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::fromDayMonthYear(0, 1, 2022).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::fromDayMonthYear(32, 1, 2022).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::fromDayMonthYear(1, 13, 2022).is_not_a_date_time());
    const pt::ptime tag = ZOKDate::fromDayMonthYear(29, 2, 2024);
    const pt::ptime zeit = ZOKDate::fromTime(12, 5, 9);
    EXPECT_EQ(ZOKDate::combine(tag, zeit), pt::ptime(gr::date(2024, 2, 29), pt::time_duration(12, 5, 9)));
    // If either half is missing, the result is missing as a whole; no default is filled in.
    EXPECT_TRUE(ZOKDate::combine(pt::ptime(), zeit).is_not_a_date_time());
    EXPECT_TRUE(ZOKDate::combine(tag, pt::ptime()).is_not_a_date_time());
}

// The clock at a fixed UTC second.
struct Uhr {
    // The lambda copies the seconds because it is called after the constructor has returned, when
    // the parameter no longer exists.
    explicit Uhr(std::int64_t sekunden) : setzen([sekunden] { return std::optional<std::int64_t>(sekunden); }) {}
    // Held as a member so that the replaced source is tied to the lifetime of the Uhr. A Uhr
    // therefore has to be a named variable; a temporary would be gone before the next statement.
    GermanClock::QuelleSetzen setzen;
};

// The inner block ends the first clock before the second one is set, so the two never overlap.
TEST(DatumHilfen, AktuellesJahrUndJahrhundert) {
    {
        const Uhr juni2024(1718452800);  // 15.06.2024 12:00 UTC
        EXPECT_EQ(getAktuellesJahr(), 2024u);
        // Two digits up to those of the current year belong to this century, larger ones to the
        // last: in 2024, 24 gives 2024 but 25 gives 1925.
        EXPECT_EQ(ergaenzeJahrhundert(24), 2024);
        EXPECT_EQ(ergaenzeJahrhundert(25), 1925);
        EXPECT_EQ(ergaenzeJahrhundert(99), 1999);
        EXPECT_EQ(ergaenzeJahrhundert(0), 2000);
    }
    // The German calendar year: 23:30 UTC on 31 December is already 2025.
    const Uhr silvester(1735687800);
    // In winter Germany is one hour ahead of UTC, so it is already 00:30 on 1 January there. The
    // limit for the century moves with it, and 25 now becomes 2025.
    EXPECT_EQ(getAktuellesJahr(), 2025u);
    EXPECT_EQ(ergaenzeJahrhundert(25), 2025);
}

TEST(DatumHilfen, GleichesDatumsformat) {
    // A fixed clock keeps the rows with two-digit years independent of the day the test runs.
    const Uhr juni2024(1718452800);
    struct Fall {
        const char* wert;
        const char* layout;
        bool gleich;
    };
    // The layout decides which digits mean what: as yyMMdd, 241301 has month 13 and fails, while
    // 240229 is 29 February 2024. In 0024 the month is zero. Digits that cannot be read as a
    // number give false here, although leseZahlAusText throws for them.
    const Fall faelle[] = {
        {"290224", "ddMMyy", true},  // 2024 is a leap year
        {"290223", "ddMMyy", false},    {"291296", "ddMMyy", true},      {"310424", "ddMMyy", false},
        {"241301", "yyMMdd", false},    {"240229", "yyMMdd", true},      {"2902240", "ddMMyy", false},  // wrong length
        {"29022024", "ddMMyyyy", true}, {"29021900", "ddMMyyyy", false}, {"2x0224", "ddMMyy", false},   // not a number
        {"1224", "MMyy", true},                                                                         // no day
        {"0024", "MMyy", false},        {"2924", "ddyy", false},  // a day without a month
        {"abcd", "abcd", false},                                  // no part at all
        {"2902", "ddMM", false},                                  // no year: no leap year
        {"2802", "ddMM", true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(isGleichesDatumsformat(f.wert, f.layout), f.gleich) << f.wert << " " << f.layout;
    }
}

TEST(DatumHilfen, ZeitpunkteTeilbekannterDaten) {
    // The call changes its argument: the missing year is appended to the value, as the check of
    // getWert shows. The cases therefore use separate named objects and do not share one.
    TeilbekanntesDatum ohneJahr("15.03.", "dd.MM.");
    EXPECT_EQ(ZOKDate::fromTeilbekanntesDatum(ohneJahr, FuellModus::Ende, 2022), pt::ptime(gr::date(2022, 3, 15)));
    EXPECT_EQ(ohneJahr.getWert(), "15.03.2022");
    TeilbekanntesDatum nurJahr("2021", "yyyy");
    // The year in the text wins over the 2022 passed in. The mode decides the rest: Ende fills in
    // 31 December, Anfang 1 January.
    EXPECT_EQ(ZOKDate::fromTeilbekanntesDatum(nurJahr, FuellModus::Ende, 2022), pt::ptime(gr::date(2021, 12, 31)));
    TeilbekanntesDatum nurJahrAnfang("2021", "yyyy");
    EXPECT_EQ(ZOKDate::fromTeilbekanntesDatum(nurJahrAnfang, FuellModus::Anfang, 2022),
              pt::ptime(gr::date(2021, 1, 1)));
    TeilbekanntesDatum kaputt("31.02.", "dd.MM.");
    // A day that no year has is not moved to the end of the month; the result is not_a_date_time.
    EXPECT_TRUE(ZOKDate::fromTeilbekanntesDatum(kaputt, FuellModus::Anfang, 2022).is_not_a_date_time());
    TeilbekanntesDatum fuell("29.02.", "dd.MM.");
    // The year passed in completes the text and decides whether the day exists: 29 February is
    // there in 2024 and missing in 2023.
    EXPECT_EQ(ZOKDate::fromTeilbekanntesDatumFuell(fuell, 2024), pt::ptime(gr::date(2024, 2, 29)));
    TeilbekanntesDatum fuellKaputt("29.02.", "dd.MM.");
    EXPECT_TRUE(ZOKDate::fromTeilbekanntesDatumFuell(fuellKaputt, 2023).is_not_a_date_time());
}

}  // namespace
}  // namespace kalvorrules_48_0
