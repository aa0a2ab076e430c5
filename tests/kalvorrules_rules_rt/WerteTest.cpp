// Value access: the getters' values and flags, parts of texts, counts of
// instances, and the dates.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;
using test::beschreibe;
using test::feld;

// Names one single instance, by default the first at each level. References built with feld()
// carry index ranges instead, and the controller has getters for both forms.
RtInternalIdentifier id(const std::string& name, IndexVektor indizes = {1, 1, 1}) {
    return RtInternalIdentifier(name, std::move(indizes), -2);
}

pt::ptime tag(int j, int m, int t) { return pt::ptime(gr::date(j, m, t)); }

// Flags follow the text with a leading blank, so an empty partly known value reads " teilbekannt"
// and an empty text without flags reads "".
std::string flags(const ZOKString& s) {
    return s.getText() + (s.isTeilbekannt() ? " teilbekannt" : "") + (s.isUndefiniert() ? " undefiniert" : "");
}

// The value is read only when there is one. "keins" without a flag is thus a state of its own,
// apart from partly known and undefined.
std::string datum(const ZOKDate& d) {
    return (d.hatWert() ? pt::to_simple_string(d.getWert()) : std::string("keins")) +
           (d.isTeilbekannt() ? " teilbekannt" : "") + (d.isUndefiniert() ? " undefiniert" : "");
}

// Each test gets a fresh environment, records its values and failures in u.lauf and then loads the
// controller with u.lade().
class Werte : public ::testing::Test {
protected:
    test::Regelumgebung u;
};

TEST_F(Werte, ZahlenUndTexteNachZustand) {
    u.lauf.wert("E6000017", {1, 1, 1}, "12,50");
    u.lauf.wert("E6000016", {1, 1, 1}, "1.234,5");
    u.lauf.wert("E9000001", {1, 1, 1}, "12-");
    // Instance 2 of the three fields fails and instance 3 is never recorded, so the table below
    // can set undefined against empty for the same field.
    u.lauf.fehler("E6000018", {1, 1, 2});
    u.lauf.fehler("E6000017", {1, 1, 2});
    u.lauf.fehler("E6000016", {1, 1, 2});
    const test::TestController& rc = u.lade();
    struct Fall {
        const char* feld;
        IndexVektor indizes;
        const char* zahl;
        const char* text;
    };
    // In "1.234,5" the point is already the decimal mark and the comma is skipped, so the number
    // is 1.2345, which reduces to 2469/2000.
    const Fall faelle[] = {
        // The parse: every digit after the first decimal mark is a decimal,
        // a minus anywhere makes the number negative.
        {"E6000017", {1, 1, 1}, "25/2", "12,50"},
        {"E6000016", {1, 1, 1}, "2469/2000", "1.234,5"},
        {"E9000001", {1, 1, 1}, "-12", "12-"},
        // Empty: 0, empty, may be higher; lower too unless a number format
        // forbids negatives (a text field has no number format).
        {"E6000017", {1, 1, 3}, "0 nachOben nachUnten leer", " teilbekannt"},
        {"E6000018", {1, 1, 3}, "0 nachOben leer", " teilbekannt"},
        {"E6000016", {1, 1, 3}, "0 nachOben nachUnten leer", " teilbekannt"},
        {"E9000004", {1, 1, 1}, "0 nachOben nachUnten leer", " teilbekannt"},  // no format
        // Not addressable.
        {"E6000017", {1, 1, 2}, "0 undefiniert leer", " undefiniert"},
        {"E6000018", {1, 1, 2}, "0 undefiniert leer", " undefiniert"},
        {"E6000016", {1, 1, 2}, "0 undefiniert leer", " undefiniert"},
    };
    for (const Fall& f : faelle) {
        // Turns the single indices into ranges whose start and end are equal, so each reference
        // names exactly one instance.
        const FeldReferenz ref =
            feld(f.feld, {{f.indizes[0], f.indizes[0]}, {f.indizes[1], f.indizes[1]}, {f.indizes[2], f.indizes[2]}});
        EXPECT_EQ(beschreibe(rc.getZahl(IterationState(), ref)), f.zahl) << f.feld << " " << f.indizes[2];
        EXPECT_EQ(flags(rc.getString(IterationState(), ref)), f.text) << f.feld << " " << f.indizes[2];
        // Same getter with its arguments swapped; it has to give the same text and flags.
        EXPECT_EQ(flags(rc.getStringVertauscht(ref, IterationState())), f.text);
    }
    EXPECT_EQ(rc.leseRohwert(id("E6000017")), "12,50");
    // A failing instance yields an empty raw text, so the raw value alone can't tell failing from
    // empty. The flags of the other getters can.
    EXPECT_EQ(rc.leseRohwert(id("E6000017", {1, 1, 2})), "");
    EXPECT_EQ(beschreibe(rc.leseZahlGespeichert(id("E6000017"))), "25/2");
    // The stored number of an empty field is 0 and empty, without the direction flags that getZahl
    // adds for the same instance.
    EXPECT_EQ(beschreibe(rc.leseZahlGespeichert(id("E6000017", {1, 1, 3}))), "0 leer");
}

TEST_F(Werte, TeileVonTexten) {
    // The second letter takes two bytes in UTF-8: six bytes, five characters. Positions and
    // lengths below count characters.
    u.lauf.wert("E6000016", {1, 1, 1}, "H\xC3\xA4llo");
    u.lauf.wert("E9000003", {1, 1, 1}, "AB12C3");
    u.lauf.fehler("E9000003", {1, 1, 2});
    const test::TestController& rc = u.lade();
    const RtInternalIdentifier hallo = id("E6000016");
    struct Fall {
        int von, bis;
        const char* text;
    };
    // Positions start at 0 and the end is exclusive, so 1 to 3 gives the second and third
    // characters. An end beyond the text gives an empty piece instead of a shortened one. An end
    // before the start means the rest of the text: 3 and 1 give "lo".
    const Fall faelle[] = {
        {1, 3, "\xC3\xA4l"}, {0, 5, "H\xC3\xA4llo"}, {0, 6, ""}, {4, 9, ""}, {3, 1, "lo"}, {2, 2, ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(rc.teilString(hallo, f.von, f.bis).getText(), f.text) << f.von << " " << f.bis;
    }
    EXPECT_EQ(beschreibe(rc.laenge(hallo)), "5");
    // An empty text has length 0 but may still grow, hence the upward flag. A failing instance
    // gives an undefined length.
    EXPECT_EQ(beschreibe(rc.laenge(id("E6000016", {1, 1, 2}))), "0 nachOben");
    EXPECT_EQ(beschreibe(rc.laenge(id("E9000003", {1, 1, 2}))), "0 undefiniert");

    const RtInternalIdentifier code = id("E9000003");
    // Characters 2 and 3 of "AB12C3" are "12". A piece that is empty, out of range or contains a
    // letter gives a plain 0 without flags, as the next lines show.
    EXPECT_EQ(beschreibe(rc.zahlAusString(code, 2, 4)), "12");
    EXPECT_EQ(beschreibe(rc.zahlAusString(code, 1, 3)), "0");  // "B1": a letter
    EXPECT_EQ(beschreibe(rc.zahlAusString(code, 3, 3)), "0");  // empty piece
    EXPECT_EQ(beschreibe(rc.zahlAusString(code, 5, 9)), "0");  // past the end
    // Here the field itself is empty, so the 0 is flagged as possibly higher, unlike the 0 for a
    // bad piece of an existing text.
    EXPECT_EQ(beschreibe(rc.zahlAusString(id("E9000003", {1, 1, 3}), 0, 1)), "0 nachOben");
    EXPECT_EQ(beschreibe(rc.zahlAusString(id("E9000003", {1, 1, 2}), 0, 1)), "0 undefiniert");
    EXPECT_EQ(rc.stringAusText("x").getText(), "x");
}

TEST_F(Werte, IndizesUndAnzahlen) {
    // Participants 1 and 4 exist, with a gap between them; the counts below treat that gap
    // differently.
    u.lauf.wert("Beteiligter_2", {1, 1}, "5");
    u.lauf.wert("Beteiligter_2", {4, 1}, "9");
    u.lauf.wert("E6300001", {4, 1, 1}, "B");
    u.lauf.wert("E6100001", {1, 1}, "3", 2);
    // The reference is not const because setzeMaske changes the controller further down.
    test::TestController& rc = u.lade();
    // Counts the instances that exist, which is 2, and not the highest number, which is 4. The
    // count is open upwards.
    EXPECT_EQ(beschreibe(rc.anzahlInstanzen("SE", -2)), "2 nachOben");
    EXPECT_EQ(beschreibe(rc.anzahlInstanzen("ER", -2)), "0 nachOben");
    EXPECT_EQ(beschreibe(rc.anzahlUsb()), "2 nachOben");
    const IterationState s(IndexVektor{-2, 4, 1, 1});
    // The -1 takes its index from the iteration state, which stands at participant 4; the other
    // two indices are fixed.
    const FeldReferenz name = feld("E6300001", {{-1, -1}, {1, 1}, {1, 1}});
    EXPECT_EQ(beschreibe(rc.ersterIndex(s, name)), "4");
    EXPECT_EQ(beschreibe(rc.letzterIndex(s, name)), "1");
    EXPECT_EQ(beschreibe(rc.ersterIndex(IterationState(IndexVektor{-2, 2}), name)), "0 undefiniert");
    // A key that no participant carries.
    FeldReferenzBuilder b;
    // The participants carry the keys 5 and 9, so the key 7 finds nobody. The last index is a
    // fixed 1 and is still returned.
    const FeldReferenz perSchluessel = b.setName("E6300001")
                                           .setModus(true)
                                           .setUsb(-2)
                                           .addIndex(-6)
                                           .addIndex(1)
                                           .addIndex(1)
                                           .setTemplate("\"7\"")
                                           .build();
    EXPECT_EQ(beschreibe(rc.letzterIndex(IterationState(), perSchluessel)), "1");
    // At the first index position the highest number counts, gaps included: 4, although only two
    // participants exist. A position that no index reaches gives 1.
    EXPECT_EQ(rc.getAnzahlWiederholungen(0), 4);
    EXPECT_EQ(rc.getAnzahlWiederholungen(5), 1);
    EXPECT_EQ(rc.getMaxZeile(), 1);
    // Has to come last, because with this mask both counts turn undefined and the checks above
    // would fail.
    rc.setzeMaske({true, false, true});
    EXPECT_EQ(beschreibe(rc.anzahlInstanzen("SE", -2)), "0 undefiniert");
    EXPECT_EQ(beschreibe(rc.anzahlUsb()), "0 undefiniert");
}

TEST_F(Werte, DatumsfelderMitOffenenTeilen) {
    u.lauf.wert("E9000010", {1, 1, 1}, "17.03.2022");
    u.lauf.wert("E9000010", {1, 1, 2}, "17.03.0000");
    u.lauf.wert("E9000011", {1, 1, 1}, "00.05.2022");
    u.lauf.wert("E9000011", {1, 1, 2}, "00.00.0000");
    // The text looks like a date, but the field has no date format. leseDatum goes by the format
    // and returns no date, without a flag.
    u.lauf.wert("E6000016", {1, 1, 1}, "17.03.2022");
    u.lauf.fehler("E9000010", {1, 1, 3});
    u.lauf.wert("E9000012", {1, 1, 1}, "01.02.2022-15.03.2022");
    const test::TestController& rc = u.lade();
    EXPECT_EQ(datum(rc.leseDatum(id("E9000010"))), "2022-Mar-17 00:00:00");
    // Zeros in a date mean an open part. An open day can be completed, an open year can't and
    // makes the date undefined.
    EXPECT_EQ(datum(rc.leseDatum(id("E9000010", {1, 1, 2}))), "keins undefiniert");  // open year
    EXPECT_EQ(datum(rc.leseDatum(id("E9000011"))), "2022-May-01 00:00:00");          // open day from the start
    EXPECT_EQ(datum(rc.leseDatum(id("E9000011", {1, 1, 2}))), "keins undefiniert");
    EXPECT_EQ(datum(rc.leseDatum(id("E9000010", {1, 1, 4}))), "keins teilbekannt");  // empty
    EXPECT_EQ(datum(rc.leseDatum(id("E9000010", {1, 1, 3}))), "keins undefiniert");  // not addressable
    EXPECT_EQ(datum(rc.leseDatum(id("E6000016"))), "keins");                         // no date format
    EXPECT_EQ(datum(rc.getWert(IterationState(), feld("E9000010", {{1, 1}, {1, 1}, {1, 1}}))), "2022-Mar-17 00:00:00");

    // Date ranges: start and end; another format gives no date.
    EXPECT_EQ(datum(rc.bereichsanfang(id("E9000012"))), "2022-Feb-01 00:00:00");
    EXPECT_EQ(datum(rc.bereichsende(id("E9000012"))), "2022-Mar-15 00:00:00");
    EXPECT_EQ(datum(rc.bereichsende(id("E9000012", {1, 1, 2}))), "keins teilbekannt");
    // The field holds a valid single date, but its format is not a range, so neither end exists.
    EXPECT_EQ(datum(rc.bereichsanfang(id("E9000010"))), "keins");
}

TEST_F(Werte, DatumAusFeldtextUndLiteralen) {
    u.lauf.wert("E6000016", {1, 1, 1}, "00.02.");
    u.lauf.wert("E6000016", {1, 1, 2}, "30.02.2021");
    u.lauf.wert("E6000016", {1, 1, 3}, "05.06.0000");
    const test::TestController& rc = u.lade();
    // No year is added: a pattern without year gives 1970.
    EXPECT_EQ(datum(rc.datumAusFeldtext(id("E6000016"), true, "dd.MM.")), "1970-Feb-01 00:00:00");
    // The last day is the 28th because the month is completed in 1970, which is not a leap year.
    EXPECT_EQ(datum(rc.datumAusFeldtext(id("E6000016"), false, "dd.MM.")), "1970-Feb-28 00:00:00");
    EXPECT_EQ(datum(rc.datumAusFeldtext(id("E6000016", {1, 1, 3}), true, "dd.MM.yyyy")), "keins undefiniert");
    EXPECT_EQ(datum(rc.datumAusFeldtext(id("E6000016", {1, 1, 4}), true, "dd.MM.yyyy")), "keins teilbekannt");
    // A calendar error becomes an evaluation error of the rule.
    EXPECT_THROW(rc.datumAusFeldtext(id("E6000016", {1, 1, 2}), true, "dd.MM.yyyy"), std::runtime_error);
    // Literals are completed with the assessment year.
    EXPECT_EQ(datum(rc.datumAusText("01.01.", "dd.MM.")), "2022-Jan-01 00:00:00");
    EXPECT_EQ(datum(rc.datumAusText("", "dd.MM.")), "keins");
    EXPECT_EQ(datum(rc.veranlagungsdatum()), "2022-Jan-01 00:00:00");
}

TEST(WerteZeit, HeuteIstDasDeutscheDatumDesBezugszeitpunkts) {
    // 31.12.2022 23:30 UTC is 00:30 on New Year's Day in Germany.
    const GermanClock::QuelleSetzen uhr([] { return std::optional<std::int64_t>(1672529400); });
    test::Regelumgebung u;
    u.modus.zeitpunkt = GermanClock::now();
    const test::TestController& rc = u.lade();
    // The UTC date is still 31 December, so this only holds if the conversion to German time comes
    // before the time of day is cut off.
    EXPECT_EQ(datum(rc.heute()), "2023-Jan-01 00:00:00");
    EXPECT_EQ(datum(rc.laufzeitpunkt()), "2023-Jan-01 00:30:00");
}

TEST(WerteDatum, TeileUndZusammensetzungen) {
    test::Regelumgebung u;
    const test::TestController& rc = u.lade();
    // The last day of the first quarter and the first day of the fourth, so an error of one month
    // in the quarter formula would show.
    const ZOKDate maerz(tag(2022, 3, 31));
    const ZOKDate oktober(tag(2022, 10, 1));
    EXPECT_EQ(beschreibe(rc.quartalAusDatum(maerz)), "1");
    EXPECT_EQ(beschreibe(rc.quartalAusDatum(oktober)), "4");
    EXPECT_EQ(beschreibe(rc.quartalAusDatum(ZOKDate())), "0");
    EXPECT_EQ(beschreibe(rc.quartalAusDatum(ZOKDate::UNDEFINIERT)), "0 undefiniert");
    // A partly known date may lie earlier or later, so the number taken from it is open in both
    // directions.
    EXPECT_EQ(beschreibe(rc.quartalAusDatum(oktober.mitTeilbekannt())), "4 nachOben nachUnten");
    EXPECT_EQ(beschreibe(rc.jahrAusDatum(maerz)), "2022");
    // April to September have 183 days, and the step from 31 March to 1 October adds one more.
    EXPECT_EQ(beschreibe(rc.differenzTage(maerz, oktober)), "184");

    const ZOKRationalNumber eins(1), fuenf(5), jahr(2022), null(0);
    const ZOKRationalNumber offen(RationalNumber(3), false, true, false);
    EXPECT_EQ(datum(rc.datumAusZahlen(eins, fuenf, jahr)), "2022-May-01 00:00:00");
    // 31 February gives no date and no exception, unlike the impossible day in datumAusFeldtext.
    EXPECT_EQ(datum(rc.datumAusZahlen(ZOKRationalNumber(31), ZOKRationalNumber(2), jahr)), "keins");
    EXPECT_EQ(datum(rc.datumAusZahlen(null, fuenf, jahr)), "keins");
    // The open day 3 is used as it stands and the result carries the flag. An undefined part gives
    // no date at all.
    EXPECT_EQ(datum(rc.datumAusZahlen(offen, fuenf, jahr)), "2022-May-03 00:00:00 teilbekannt");
    EXPECT_EQ(datum(rc.datumAusZahlen(ZOKRationalNumber::UNDEFINIERT, fuenf, jahr)), "keins undefiniert");
    // The year lies beyond the range of Boost dates, which ends at 9999; the result is no date
    // instead of an exception.
    EXPECT_EQ(datum(rc.datumAusZahlen(eins, fuenf, ZOKRationalNumber(100000))), "keins");
    // Century 20 and year 22 combine to 20 * 100 + 22 = 2022.
    EXPECT_EQ(datum(rc.datumAusJahrhundert(eins, fuenf, ZOKRationalNumber(20), ZOKRationalNumber(22))),
              "2022-May-01 00:00:00");
    // A partly known year part leaves no date here, whereas datumAusZahlen still builds one from a
    // partly known day.
    EXPECT_EQ(datum(rc.datumAusJahrhundert(eins, fuenf, ZOKRationalNumber(20), offen)), "keins teilbekannt");
    // A time of day is stored as a date value on 1 January 1970. Hours run from 0 to 23, so 24 and
    // -1 give no date.
    EXPECT_EQ(datum(rc.uhrzeit(ZOKRationalNumber(13), fuenf, null)), "1970-Jan-01 13:05:00");
    EXPECT_EQ(datum(rc.uhrzeit(ZOKRationalNumber(24), null, null)), "keins");
    EXPECT_EQ(datum(rc.uhrzeit(ZOKRationalNumber(-1), null, null)), "keins");
    EXPECT_EQ(datum(rc.uhrzeit(offen, null, null)), "keins teilbekannt");
    const ZOKDate zeit = rc.uhrzeit(ZOKRationalNumber(13), fuenf, null);
    // The day comes from the first argument and the time from the second; the 1970 date of the
    // time value is dropped and the flag of the first is kept.
    EXPECT_EQ(datum(rc.kombiniereDatum(maerz.mitTeilbekannt(), zeit)), "2022-Mar-31 13:05:00 teilbekannt");
    EXPECT_EQ(datum(rc.kombiniereDatum(maerz, ZOKDate::UNDEFINIERT)), "keins undefiniert");
    const ZOKDate beides(pt::ptime(gr::date(2022, 3, 31), pt::hours(7)), true, false);
    // The time is set to midnight, and in the next line the day to 1 January 1970. Both halves
    // keep the flag of the whole.
    EXPECT_EQ(datum(rc.nurDatum(beides)), "2022-Mar-31 00:00:00 teilbekannt");
    EXPECT_EQ(datum(rc.nurUhrzeit(beides)), "1970-Jan-01 07:00:00 teilbekannt");
    EXPECT_EQ(datum(rc.nurDatum(ZOKDate::TEILBEKANNT)), "keins teilbekannt");
    // April has no 31st, so the result moves back to the last day of the month.
    EXPECT_EQ(datum(rc.plusMonate(maerz, ZOKRationalNumber(1))), "2022-Apr-30 00:00:00");
}

// Each date operation reaches its own unit: parts, sums and differences
// (expected values from Python's datetime; differences truncate towards 0).
TEST(WerteDatum, JedeOperationMitIhrerEinheit) {
    test::Regelumgebung u;
    const test::TestController& rc = u.lade();
    const ZOKDate a(pt::ptime(gr::date(2022, 3, 15), pt::time_duration(10, 20, 30)));
    const ZOKDate b(pt::ptime(gr::date(2024, 2, 20), pt::hours(12)));
    struct Teil {
        ZOKRationalNumber wert;
        const char* erwartet;
    };
    // From a to b are 707 full days and 1:39:30 more. That gives 707 * 24 + 1 = 16969 hours and
    // 16969 * 60 + 39 = 1018179 minutes. Backwards, days are -707 and not -708, because the
    // remainder is dropped towards zero.
    const Teil teile[] = {
        {rc.jahrAusDatum(a), "2022"},
        {rc.monatAusDatum(a), "3"},
        {rc.tagAusDatum(a), "15"},
        {rc.stundeAusDatum(a), "10"},
        {rc.minuteAusDatum(a), "20"},
        {rc.sekundeAusDatum(a), "30"},
        {rc.differenzJahre(a, b), "1"},
        {rc.differenzMonate(a, b), "23"},
        {rc.differenzTage(a, b), "707"},
        {rc.differenzStunden(a, b), "16969"},
        {rc.differenzMinuten(a, b), "1018179"},
        {rc.differenzSekunden(a, b), "61090770"},
        {rc.differenzJahre(b, a), "-1"},
        {rc.differenzMonate(b, a), "-23"},
        {rc.differenzTage(b, a), "-707"},
        {rc.differenzStunden(b, a), "-16969"},
    };
    for (std::size_t i = 0; i < std::size(teile); ++i) {
        EXPECT_EQ(beschreibe(teile[i].wert), teile[i].erwartet) << "row " << i;
    }
    const ZOKRationalNumber eins(1);
    EXPECT_EQ(datum(rc.plusJahre(a, eins)), "2023-Mar-15 10:20:30");
    EXPECT_EQ(datum(rc.plusMonate(a, eins)), "2022-Apr-15 10:20:30");
    EXPECT_EQ(datum(rc.plusTage(a, eins)), "2022-Mar-16 10:20:30");
    // 10:20:30 plus 14 hours passes midnight, so the day has to move on as well.
    EXPECT_EQ(datum(rc.plusStunden(a, ZOKRationalNumber(14))), "2022-Mar-16 00:20:30");
    EXPECT_EQ(datum(rc.plusMinuten(a, ZOKRationalNumber(40))), "2022-Mar-15 11:00:30");
    EXPECT_EQ(datum(rc.plusSekunden(a, ZOKRationalNumber(30))), "2022-Mar-15 10:21:00");
}

// Known and empty values: the three states of texts, numbers and dates.
TEST(WerteZustand, BekannteUndLeereWerte) {
    test::Regelumgebung u;
    const test::TestController& rc = u.lade();
    const ValidationResult T = ValidationResult::True, U = ValidationResult::Undecided, F = ValidationResult::False;
    // The third text has content and is flagged as partly known; it shows that content alone does
    // not make a value known.
    const ZOKString text("x"), leerText(""), teilText("x", true);
    EXPECT_EQ(rc.istBekannterWert(text), T);
    EXPECT_EQ(rc.istBekannterWert(teilText), F);
    EXPECT_EQ(rc.istBekannterWert(ZOKString::TEILBEKANNT), F);
    EXPECT_EQ(rc.istBekannterWert(ZOKString::UNDEFINIERT), F);
    EXPECT_EQ(rc.istLeererWert(text), F);
    EXPECT_EQ(rc.istLeererWert(leerText), T);
    // An empty text without flags is surely empty. With the partly known flag it may still be
    // filled, so the answer is Undecided.
    EXPECT_EQ(rc.istLeererWert(ZOKString::TEILBEKANNT), U);
    // An undefined value is neither known nor empty, so both tests are False.
    EXPECT_EQ(rc.istLeererWert(ZOKString::UNDEFINIERT), F);
    // An empty amount reads as 0, empty and partly known: Undecided.
    const ZOKRationalNumber leereZahl = rc.leseZahl(id("E6000017", {1, 1, 3}));
    EXPECT_EQ(rc.istLeererWert(leereZahl), U);
    EXPECT_EQ(rc.istBekannterWert(leereZahl), F);
    EXPECT_EQ(rc.istBekannterWert(ZOKRationalNumber(5)), T);
    EXPECT_EQ(rc.istLeererWert(ZOKRationalNumber::UNDEFINIERT), F);
    EXPECT_EQ(rc.istBekannterWert(ZOKDate(tag(2022, 1, 1))), T);
    // A default-constructed date has no value and no flag, which counts as surely empty.
    EXPECT_EQ(rc.istLeererWert(ZOKDate()), T);
    EXPECT_EQ(rc.istLeererWert(ZOKDate::TEILBEKANNT), U);
}

}  // namespace
}  // namespace kalvorrules_48_0

namespace kalvorrules_48_0 {
namespace {

TEST(Zeitmessung, AusgeschaltetKostetNichts) {
    test::Regelumgebung u;
    const test::TestController& rc = u.lade();
    // Timing output off: a constant start and no line.
    EXPECT_EQ(rc.startTimer(), 0);
    // With output off, the constant start 0 is passed on and the call writes nothing.
    rc.logLaufzeit("mvk_Ubar_607706", 3, rc.startTimer());
    EXPECT_TRUE(u.ausgabe.zeilen.empty());
    // Switching the level on works on the controller already loaded; no new u.lade() is needed.
    u.ausgabe.ein[test::AufzeichnenderLogger::Info] = true;
    const std::int64_t start = rc.startTimer();
    EXPECT_NE(start, 0);
    rc.logLaufzeit("mvk_Ubar_607706", 3, start);
    // Has to stop the test on failure, because the next check reads the first line.
    ASSERT_EQ(u.ausgabe.zeilen.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The rest of the line is not compared
    // because the measured time changes from run to run.
    EXPECT_EQ(u.ausgabe.zeilen[0].second.rfind("mvk_Ubar_607706(3): ", 0), 0u) << u.ausgabe.zeilen[0].second;
}

TEST(Zugriffe, ZahlenfeldNurMitDemZahlformat) {
    test::Regelumgebung u;
    const test::TestController& rc = u.lade();
    EXPECT_TRUE(rc.istZahlenfeld("E6000017"));
    // The participant key counts as a number field as well, not just amounts.
    EXPECT_TRUE(rc.istZahlenfeld("Beteiligter_2"));
    EXPECT_FALSE(rc.istZahlenfeld("E6000016"));  // text
    EXPECT_FALSE(rc.istZahlenfeld("E9000010"));  // date
    EXPECT_FALSE(rc.istZahlenfeld("E9000004"));  // no format
    // A name that is not known gives false and no exception, the same answer as a field without a
    // format.
    EXPECT_FALSE(rc.istZahlenfeld("E0000000"));  // unknown
}

}  // namespace
}  // namespace kalvorrules_48_0
