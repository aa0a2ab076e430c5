// Clipping, aggregates, counts, value sets, date ranges, uniqueness and the
// sub-area guard.

#include "tests/kalvorrules_rules_rt/Hilfen.h"
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/runtime/FeldInstanzIterator.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <set>

namespace kalvorrules_48_0 {
namespace {

using test::beschreibe;
using test::feld;
// Each test enters field values, and errors where it needs them, through the test environment,
// loads them with lade(), and then calls the returned controller with field references and an
// IterationState. Loading comes after the entries, so the controller sees the finished data.
// Numeric results are compared as the text made by beschreibe, which puts the value and its flags
// into one string, so a wrong flag fails a test just as a wrong value does. Rule results are
// compared with T, U and F. The recurring theme is how an empty row, an error or a clipped range
// changes the flags without necessarily changing the value.
constexpr ValidationResult T = ValidationResult::True;
constexpr ValidationResult U = ValidationResult::Undecided;
constexpr ValidationResult F = ValidationResult::False;

// Fixes the first two levels at 1 and leaves only the row range to the caller. The Usb becomes
// (-2, -2) through the feld overload without a Usb argument.
FeldReferenz zeilen(const char* name, int von, int bis) { return feld(name, {{1, 1}, {1, 1}, {von, bis}}); }

// The largest indices come from different fields: E6300010 supplies 3 and 5, E9000001 supplies row
// 7, and E6100001 supplies Usb 2. A bound can therefore be cut to an index that the referenced
// field itself never reaches.
TEST(Begrenzung, LeereMaskeKapptJedePositionUndDieZeile) {
    test::Regelumgebung u;
    u.lauf.wert("E6300010", {3, 5, 1}, "1");
    u.lauf.wert("E9000001", {1, 1, 7}, "1");
    u.lauf.wert("E6100001", {1, 1}, "1", 2);
    test::TestController& rc = u.lade();
    const IterationState s;
    {
        FeldInstanzIterator e(feld("E6300010", {-2, -2}, {{1, 99999}, {1, 99}, {1, 99}}), s);
        EXPECT_TRUE(rc.begrenzeBereich(e, true));
        // 99999 becomes 3, the second level's 99 becomes 5 and the row's 99 becomes 7, although
        // E6300010 itself has data only in row 1. The Usb stays at -2.
        EXPECT_EQ(e.getBereich().getObergrenze(), (IndexVektor{-2, 3, 5, 7}));
    }
    {
        // The Usb to the largest of all data; not strictly: to that of the field's form part.
        FeldInstanzIterator streng(feld("E6000017", {1, 9}, {{1, 1}, {1, 1}, {1, 1}}), s);
        EXPECT_TRUE(rc.begrenzeBereich(streng, true));
        EXPECT_EQ(streng.getBereich().getObergrenze()[0], 2);
        FeldInstanzIterator gruppe(feld("E6000017", {1, 9}, {{1, 1}, {1, 1}, {1, 1}}), s);
        EXPECT_TRUE(rc.begrenzeGruppenebene(gruppe));
        EXPECT_EQ(gruppe.getBereich().getObergrenze()[0], 1);  // /UBAR holds no sub-area: never below the lower bound
        FeldInstanzIterator sz(feld("E6100001", {1, 9}, {{1, 1}, {1, 1}}), s);
        EXPECT_TRUE(rc.begrenzeBereich(sz, false));
        EXPECT_EQ(sz.getBereich().getObergrenze(), (IndexVektor{2, 1, 1}));
    }
    {
        // A mask selects positions; the row only with its last bit set.
        rc.setzeMaske({false, true, false, false});
        // The mask has one entry for each position of the bound vector: Usb, two levels, row. Here
        // only entry 1 is set, so 99999 drops to 3 while the Usb's 9 and both 99s stay.
        FeldInstanzIterator e(feld("E6300010", {1, 9}, {{1, 99999}, {1, 99}, {1, 99}}), s);
        EXPECT_TRUE(rc.begrenzeBereich(e, true));
        EXPECT_EQ(e.getBereich().getObergrenze(), (IndexVektor{9, 3, 99, 99}));
        // Now only the last entry is set: the row drops from 99 to 7 and the open first level
        // keeps its 99999.
        rc.setzeMaske({false, false, false, true});
        FeldInstanzIterator z(feld("E6300010", {1, 9}, {{1, 99999}, {1, 99}, {1, 99}}), s);
        EXPECT_TRUE(rc.begrenzeBereich(z, true));
        EXPECT_EQ(z.getBereich().getObergrenze(), (IndexVektor{9, 99999, 99, 7}));
    }
    {
        // Start and end agree at every level, so there is no range to shorten and the call reports
        // false.
        FeldInstanzIterator fest(feld("E6300010", {{2, 2}, {1, 1}, {1, 1}}), s);
        EXPECT_FALSE(rc.begrenzeBereich(fest, true));
    }
    EXPECT_EQ(RuntimeController::ersterPfadteil("/UBAR/BEin"), "UBAR");
    EXPECT_EQ(RuntimeController::ersterPfadteil("/UBAR"), "UBAR");
    // A path with nothing after the slash gives an empty part, not an error.
    EXPECT_EQ(RuntimeController::ersterPfadteil("/"), "");
    EXPECT_EQ(RuntimeController::ersterPfadteil("/SE/Bet/E6300001"), "SE");
}

// Fixture for the combiners over rows. googletest builds a new fixture object for each test, so
// the values entered by one test don't reach the next.
class Summe : public ::testing::Test {
protected:
    // Enters values by row number under the indices 1, 1. A row left out of the list stays empty,
    // and the tests use such gaps to provoke the flags.
    void werte(const char* name, std::initializer_list<std::pair<int, const char*>> zeilenWerte) {
        for (const auto& [zeile, wert] : zeilenWerte) {
            u.lauf.wert(name, {1, 1, zeile}, wert);
        }
    }
    test::Regelumgebung u;
};

TEST_F(Summe, FlagsNachZeilenUndFormat) {
    // Rows 1 and 3 hold values, row 2 is empty; the largest row is 3.
    werte("E9000001", {{1, "10"}, {3, "5"}});
    werte("E9000002", {{1, "10"}, {3, "5"}});
    werte("E9000003", {{1, "1"}, {2, "2"}, {3, "3"}});
    const test::TestController& rc = u.lade();
    const IterationState s;
    // One case: the references are summed together, and erwartet is the text beschreibe must give
    // for the total.
    struct Fall {
        std::vector<FeldReferenz> refs;
        const char* erwartet;
    };
    // An empty row can hold a value not yet known, so it opens the sum upwards. For E9000001 it
    // opens the sum downwards as well, while E9000002 normally stays closed below. With several
    // references the values add up and a flag from one of them carries over: 6 + 10 = 16 is exact,
    // while 6 + 15 = 21 keeps nachOben from the empty row 2 of E9000002.
    const Fall faelle[] = {
        {{}, "0"},
        {{zeilen("E9000001", 1, 99)}, "15 nachOben nachUnten"},
        {{zeilen("E9000002", 1, 99)}, "15 nachOben"},  // no negatives: not lower
        {{zeilen("E9000001", 1, 1)}, "10"},
        {{zeilen("E9000001", 2, 2)}, "0 nachOben nachUnten"},  // only an unknown instance
        {{zeilen("E9000002", 2, 2)}, "0 nachOben nachUnten"},  // no value at all: open both ways
        // All three rows hold values: exact; the same rows as (1, 99) are
        // clipped and so partly known.
        {{zeilen("E9000003", 1, 3)}, "6"},
        {{zeilen("E9000003", 1, 99)}, "6 nachOben nachUnten"},
        {{zeilen("E9000003", 1, 3), zeilen("E9000002", 1, 1)}, "16"},
        {{zeilen("E9000003", 1, 3), zeilen("E9000002", 1, 3)}, "21 nachOben"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(beschreibe(rc.summe(s, f.refs)), f.erwartet) << f.refs.size();
        // The same case through the general combine with an explicit combiner must agree with
        // summe. A new combiner for each case keeps anything it may hold from reaching the next
        // one.
        NumberCombiner::SummeCombiner c;
        EXPECT_EQ(beschreibe(rc.combine(f.refs, s, c, true)), f.erwartet) << "literal " << f.refs.size();
    }
}

// Two ways to lose a sum: an instance with an error makes it undefined, an overflow makes it
// invalid. The two are described by different texts and must not be confused.
TEST_F(Summe, UnadressierbareZeileUndUeberlauf) {
    werte("E9000001", {{1, "10"}, {3, "5"}});
    u.lauf.fehler("E9000001", {1, 1, 2});
    // The -1 in row 3 matters: 2^62 + 2^62 - 1 = 2^63 - 1 would fit a signed 64-bit integer again.
    // The invalid result thus shows that a later row doesn't repair an overflow on the way.
    werte("E9000003", {{1, "4611686018427387904"}, {2, "4611686018427387904"}, {3, "-1"}});
    const test::TestController& rc = u.lade();
    EXPECT_EQ(beschreibe(rc.summe(IterationState(), {zeilen("E9000001", 1, 99)})), "0 undefiniert");
    // Here the valid 5 of row 3 comes before the error in row 2. The result is still 0
    // undefiniert, so a partial sum isn't kept, whatever the order of the references.
    EXPECT_EQ(beschreibe(rc.summe(IterationState(), {zeilen("E9000001", 3, 3), zeilen("E9000001", 2, 2)})),
              "0 undefiniert");
    // 2^62 + 2^62 overflows at the second row, and stays invalid.
    EXPECT_EQ(beschreibe(rc.summe(IterationState(), {zeilen("E9000003", 1, 3)})), "ungueltig");
}

// The other combiners run over the same kind of gap. An empty row could hold something larger,
// smaller or different, so a maximum or a distinct count is open upwards and a minimum is open
// downwards.
TEST_F(Summe, WeitereCombiner) {
    werte("E9000001", {{1, "3"}, {3, "-2"}});
    werte("E9000003", {{2, "A"}, {3, "B"}});
    werte("E9000010", {{1, "17.03.2022"}, {3, "01.02.2022"}});
    const test::TestController& rc = u.lade();
    const IterationState s;
    EXPECT_EQ(beschreibe(rc.maximumFelder(s, {zeilen("E9000001", 1, 3)})), "3 nachOben");
    EXPECT_EQ(beschreibe(rc.minimumFelder(s, {zeilen("E9000001", 1, 3)})), "-2 nachUnten");
    // Row 2 is empty and is passed over, so the first number is the -2 of row 3. The flag records
    // that the result isn't certain.
    EXPECT_EQ(beschreibe(rc.ersteZahl(s, {zeilen("E9000001", 2, 3)})), "-2 nachUnten");
    // Row 1 of E9000003 is empty, so the first text comes from row 2.
    EXPECT_EQ(rc.ersterText(s, {zeilen("E9000003", 1, 3)}).getText(), "A");
    EXPECT_EQ(beschreibe(rc.anzahlVerschiedeneTexte(s, {zeilen("E9000003", 1, 3)})), "2 nachOben");
    EXPECT_EQ(beschreibe(rc.anzahlVerschiedeneZahlen(s, {zeilen("E9000001", 1, 3)})), "2 nachOben");
    // Dates: the latest, the earliest, the first and the count over rows 1
    // and 3 (row 2 empty), and over the full rows alone.
    const auto datum = [](const ZOKDate& d) {
        return (d.hatWert() ? boost::posix_time::to_simple_string(d.getWert()) : std::string("keins")) +
               (d.isTeilbekannt() ? " teilbekannt" : "") + (d.isUndefiniert() ? " undefiniert" : "");
    };
    const FeldReferenz daten = zeilen("E9000010", 1, 3);
    EXPECT_EQ(datum(rc.spaetestesDatumFelder(s, {daten})), "2022-Mar-17 00:00:00 teilbekannt");
    EXPECT_EQ(datum(rc.fruehestesDatumFelder(s, {daten})), "2022-Feb-01 00:00:00 teilbekannt");
    // Two references name rows 1 and 3 and leave out the empty row 2. The date is the same as
    // above, but nothing is unknown any more and the flag is gone.
    EXPECT_EQ(datum(rc.fruehestesDatumFelder(s, {zeilen("E9000010", 1, 1), zeilen("E9000010", 3, 3)})),
              "2022-Feb-01 00:00:00");
    // The empty row before the first value leaves it partly known.
    EXPECT_EQ(datum(rc.erstesDatum(s, {zeilen("E9000010", 2, 3)})), "2022-Feb-01 00:00:00 teilbekannt");
    EXPECT_EQ(beschreibe(rc.anzahlVerschiedeneDaten(s, {daten})), "2 nachOben");
    // Sets of numbers: invalid values come first; lists of dates.
    const ZahlenMenge menge = {ZOKRationalNumber(7), ZOKRationalNumber(-1), ZOKRationalNumber(RationalNumber(3, 2))};
    EXPECT_EQ(beschreibe(rc.maximum(menge)), "7");
    EXPECT_EQ(beschreibe(rc.minimum(menge)), "-1");
    // An empty set of numbers gives a plain 0 without flags. An empty list of dates, further down,
    // gives no value at all and isn't partly known either.
    EXPECT_EQ(beschreibe(rc.maximum({})), "0");
    const ZOKDate maerz(boost::posix_time::ptime(boost::gregorian::date(2022, 3, 17)));
    const ZOKDate februar(boost::posix_time::ptime(boost::gregorian::date(2022, 2, 1)));
    EXPECT_EQ(datum(rc.spaetestesDatum({februar, maerz})), "2022-Mar-17 00:00:00");
    EXPECT_EQ(datum(rc.fruehestesDatum({maerz, februar})), "2022-Feb-01 00:00:00");
    EXPECT_FALSE(rc.spaetestesDatum({}).hatWert());
    EXPECT_FALSE(rc.spaetestesDatum({}).isTeilbekannt());
}

// Counts, highest rows and duplicates over data with gaps: E9000001 lacks row 2, E9000003 lacks
// row 3, and E9000002 has only an error in row 2.
TEST(Zaehlen, AnzahlenUndIndizes) {
    test::Regelumgebung u;
    u.lauf.wert("E9000001", {1, 1, 1}, "10");
    u.lauf.wert("E9000001", {1, 1, 3}, "10");
    u.lauf.wert("E9000003", {1, 1, 1}, "x");
    u.lauf.wert("E9000003", {1, 1, 2}, "y");
    u.lauf.wert("E9000003", {1, 1, 4}, "x");
    u.lauf.fehler("E9000002", {1, 1, 2});
    const test::TestController& rc = u.lade();
    const IterationState s;
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {})), "0");
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {zeilen("E9000001", 1, 3)})), "2 nachOben");
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {zeilen("E9000003", 1, 2)})), "2");
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {zeilen("E9000003", 1, 99)})), "3 nachOben");  // 99 tuples counted
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {zeilen("E9000002", 1, 3)})), "0 undefiniert");
    // The counts of the named ranges are added, 2 + 2 = 4. The empty row 2 in range "a" is enough
    // to leave the whole total open upwards.
    EXPECT_EQ(beschreibe(rc.anzahlMitWertAusBereichen(
                  s, {{"a", {zeilen("E9000001", 1, 3)}}, {"b", {zeilen("E9000003", 1, 2)}}})),
              "4 nachOben");
    EXPECT_EQ(beschreibe(rc.anzahlGleich("x", ZOKRationalNumber(), s, {zeilen("E9000003", 1, 4)}, false)),
              "2 nachOben");  // row 3 is empty
    // With true as the last argument the field is compared as a number, here with the 10 of row 1.
    EXPECT_EQ(beschreibe(rc.anzahlGleich("", ZOKRationalNumber(10), s, {zeilen("E9000001", 1, 1)}, true)), "1");
    // Rows 4 and 5 are empty and could still raise the highest index, hence the flag. In the next
    // check the range ends at row 3 itself, so 3 is exact even though row 2 is empty.
    EXPECT_EQ(beschreibe(rc.hoechsterIndex(s, {zeilen("E9000001", 1, 5)})), "3 nachOben");
    EXPECT_EQ(beschreibe(rc.hoechsterIndex(s, {zeilen("E9000001", 1, 3)})), "3");
    EXPECT_EQ(beschreibe(rc.hoechsterIndex(s, {zeilen("E9000002", 1, 3)})), "0 undefiniert");
    EXPECT_EQ(rc.hatDoppelteWerte(s, {zeilen("E9000003", 1, 4)}), T);
    // Rows 1 to 3 hold x, y and nothing. The empty row neither counts as a duplicate nor makes the
    // answer undecided; only the second x in row 4 does that in the check above.
    EXPECT_EQ(rc.hatDoppelteWerte(s, {zeilen("E9000003", 1, 3)}), F);
    EXPECT_EQ(rc.hatDoppelteWerte(s, {zeilen("E9000001", 1, 3)}), T);
}

// A count is given only if the reference can be evaluated in the current run. Otherwise the result
// is 0 undefiniert, which callers must tell apart from a real count of 0.
TEST(Zaehlen, OhneAuswertbareExpansionUndefiniert) {
    test::Regelumgebung u;
    u.lauf.wert("E6100001", {1, 1}, "1", 1);
    test::TestController& rc = u.lade();
    const IterationState s;
    const FeldReferenz offenerUsb = feld("E6100001", {1, 9}, {{1, 1}, {1, 1}});
    const FeldReferenz festerUsb = feld("E6100001", {1, 1}, {{1, 1}, {1, 1}});
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {offenerUsb})), "1 nachOben");
    // An open Usb while the run lacks sub-areas: no count; a fixed one is counted.
    rc.getRuntimeData()->setzeUsbUnvollstaendig(true);
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {offenerUsb})), "0 undefiniert");
    EXPECT_EQ(beschreibe(rc.anzahlGleich("1", ZOKRationalNumber(), s, {offenerUsb}, false)), "0 undefiniert");
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {festerUsb})), "1");
    EXPECT_EQ(beschreibe(rc.anzahlGleich("1", ZOKRationalNumber(), s, {festerUsb}, false)), "1");
    // A partial run that covers nothing of the field: no count either.
    rc.getRuntimeData()->setzeUsbUnvollstaendig(false);
    rc.setzeMaske({true, true, true});
    EXPECT_EQ(beschreibe(rc.anzahlMitWert(s, {festerUsb})), "0 undefiniert");
    EXPECT_EQ(beschreibe(rc.anzahlGleich("1", ZOKRationalNumber(), s, {festerUsb}, false)), "0 undefiniert");
}

// The references are walked in step, row by row: 2 * 10 + 3 * 1/2 = 43/2. The text "0,5" is read
// with a decimal comma.
TEST(Zaehlen, SummeDerProdukteInGleichschritt) {
    test::Regelumgebung u;
    u.lauf.wert("E9000001", {1, 1, 1}, "2");
    u.lauf.wert("E9000001", {1, 1, 2}, "3");
    u.lauf.wert("E9000002", {1, 1, 1}, "10");
    u.lauf.wert("E9000002", {1, 1, 2}, "0,5");
    u.lauf.fehler("E9000003", {1, 1, 1});
    const test::TestController& rc = u.lade();
    const IterationState s;
    EXPECT_EQ(beschreibe(rc.summeDerProdukte(s, {zeilen("E9000001", 1, 2), zeilen("E9000002", 1, 2)})), "43/2");
    // The first reference runs to row 9, the second only to row 2. The extra rows add nothing to
    // the value but leave it open both ways.
    EXPECT_EQ(beschreibe(rc.summeDerProdukte(s, {zeilen("E9000001", 1, 9), zeilen("E9000002", 1, 2)})),
              "43/2 nachOben nachUnten");
    EXPECT_EQ(beschreibe(rc.summeDerProdukte(s, {zeilen("E9000001", 1, 2), zeilen("E9000003", 1, 2)})),
              "0 undefiniert");
}

// Field a holds {a, b} and field b holds {b, c}, so one value is shared and one is not. The three
// questions are whether some value of A is in B, whether some value of A is missing from B, and
// whether no value of A is in B.
TEST(Wertemengen, InAnderenFeldernUndLiteralen) {
    test::Regelumgebung u;
    u.lauf.wert("E9000003", {1, 1, 1}, "a");
    u.lauf.wert("E9000003", {1, 1, 2}, "b");
    u.lauf.wert("E9000021", {1, 1}, "b");
    u.lauf.wert("E9000021", {1, 2}, "c");
    u.lauf.wert("E9000001", {1, 1, 1}, "3");
    u.lauf.wert("E9000020", {1, 1}, "3,00");
    const test::TestController& rc = u.lade();
    const IterationState s;
    const std::vector<FeldReferenz> a = {zeilen("E9000003", 1, 2)};
    const std::vector<FeldReferenz> b = {feld("E9000021", {{1, 1}, {1, 2}})};
    const std::vector<FeldReferenz> nurA = {zeilen("E9000003", 1, 1)};
    EXPECT_EQ(rc.wertInAnderenFeldern(s, a, b), T);
    EXPECT_EQ(rc.wertInAnderenFeldern(s, nurA, b), F);
    // True together with wertInAnderenFeldern on the same input: b is found and a is missing. The
    // two functions are not each other's negation.
    EXPECT_EQ(rc.wertNichtInAnderenFeldern(s, a, b), T);
    EXPECT_EQ(rc.keinWertInAnderenFeldern(s, a, b), F);
    EXPECT_EQ(rc.keinWertInAnderenFeldern(s, nurA, b), T);
    // B over rows past the data: an empty row raises the flag.
    const std::vector<FeldReferenz> bLang = {feld("E9000021", {{1, 1}, {1, 3}})};
    EXPECT_EQ(rc.keinWertInAnderenFeldern(s, nurA, bLang), U);
    EXPECT_EQ(rc.wertNichtInAnderenFeldern(s, nurA, bLang), U);
    // Numbers by value when A's field has a number format.
    EXPECT_EQ(rc.wertInAnderenFeldern(s, {zeilen("E9000001", 1, 1)}, {feld("E9000020", {{1, 1}, {1, 1}})}), T);
    const std::set<ZOKString> texte = {ZOKString("b")};
    EXPECT_EQ(rc.einWertInMenge(s, a, {}, texte, false), T);
    EXPECT_EQ(rc.einWertNichtInMenge(s, a, {}, texte, false), T);
    EXPECT_EQ(rc.einWertInMenge(s, a, {}, {}, false), F);
    // As numbers too, only an empty text set gives False at once; the number set decides membership.
    const std::vector<FeldReferenz> zahl = {zeilen("E9000001", 1, 1)};
    const ZahlenMenge drei = {ZOKRationalNumber(3)};
    // The number set does contain 3, yet the empty text set settles the answer before it is looked
    // at. With a filled text set, the same number set gives True two checks below.
    EXPECT_EQ(rc.einWertInMenge(s, zahl, drei, {}, true), F);
    EXPECT_EQ(rc.einWertNichtInMenge(s, zahl, {}, texte, true), T);
    EXPECT_EQ(rc.einWertInMenge(s, zahl, drei, texte, true), T);
    EXPECT_EQ(rc.einWertNichtInMenge(s, zahl, drei, texte, true), F);
    // Without any field there is no value that could be in the set, so the answer is True. The
    // empty row 3 in the next check could still hold "z", so that answer stays undecided.
    EXPECT_EQ(rc.keinWertInMenge(s, {}, {}, texte, false), T);
    EXPECT_EQ(rc.keinWertInMenge(s, {zeilen("E9000003", 1, 3)}, {}, {ZOKString("z")}, false), U);
}

// Both ends of a range belong to it. 31.03. and 01.04. are neighbours without overlap, while the
// shared 30.06. is one.
TEST(Datumsbereiche, Ueberschneidungen) {
    test::Regelumgebung u;
    u.lauf.wert("E9000012", {1, 1, 1}, "01.01.2022-31.03.2022");
    u.lauf.wert("E9000012", {1, 1, 2}, "01.04.2022-30.06.2022");
    u.lauf.wert("E9000012", {1, 1, 3}, "30.06.2022-31.07.2022");  // shares one day with row 2
    const test::TestController& rc = u.lade();
    const IterationState s;
    EXPECT_EQ(rc.bereicheUeberschneidenSich(s, {zeilen("E9000012", 1, 2)}), F);
    EXPECT_EQ(rc.bereicheUeberschneidenSich(s, {zeilen("E9000012", 1, 3)}), T);
    // Rows 2 and 3 overlap each other, but both stand in the second list. Only overlaps between
    // the first list and the second count.
    EXPECT_EQ(rc.bereichUeberschneidetAndere(s, {zeilen("E9000012", 1, 1)}, {zeilen("E9000012", 2, 3)}), F);
    EXPECT_EQ(rc.bereichUeberschneidetAndere(s, {zeilen("E9000012", 3, 3)}, {zeilen("E9000012", 1, 2)}), T);
    // Row 4 is empty and gives False, not undecided.
    EXPECT_EQ(rc.bereichUeberschneidetAndere(s, {zeilen("E9000012", 4, 4)}, {zeilen("E9000012", 1, 3)}), F);
}

// Fixture for the uniqueness check over participants, whose key has a number part and a text part.
// Participants are entered first; ergebnisse then loads the data and asks about each one.
class Eindeutigkeit : public ::testing::Test {
protected:
    // Participant i: a number key and a text key; nullptr leaves one absent.
    void teilnehmer(int i, const char* nummer, const char* text) {
        if (nummer != nullptr) {
            u.lauf.wert("Beteiligter_2", {i, 1}, nummer);
        }
        if (text != nullptr) {
            u.lauf.wert("E6300002", {i, 1, 1}, text);
        }
        // Entered for every participant, so that one without any key part still has data.
        u.lauf.wert("E6300001", {i, 1, 1}, "Name");
    }
    // Loads the data on the first call and reuses the controller afterwards, so all participants
    // must be entered before it. True means that the key occurs more than once, despite the name
    // istEindeutig.
    std::vector<ValidationResult> ergebnisse(int n) {
        const test::TestController& rc = u.controller ? *u.controller : u.lade();
        std::vector<ValidationResult> r;
        // Shared by all n queries, so that the result of one scan can serve the participants that
        // follow.
        RepetitionNotUniqueErrorCache cache;
        for (int i = 1; i <= n; ++i) {
            r.push_back(rc.istEindeutig(IterationState(IndexVektor{-2, i, 1}), schluessel, {1}, cache, -1));
        }
        return r;
    }
    // The participant level is given as -1 in both references, while the remaining levels are
    // fixed at 1. The {1} passed to the check is the position of the participant in {-2, i, 1}.
    const std::vector<FeldReferenz> schluessel = {feld("Beteiligter_2", {{-1, -1}, {1, 1}}),
                                                  feld("E6300002", {{-1, -1}, {1, 1}, {1, 1}})};
    test::Regelumgebung u;
};

TEST_F(Eindeutigkeit, GleicheSchluessel) {
    teilnehmer(1, "3", "a");
    teilnehmer(2, "03", "a");   // equal by value
    teilnehmer(3, "3,0", "a");  // equal by value
    teilnehmer(4, "3", "b");
    teilnehmer(5, "4", "a");
    EXPECT_EQ(ergebnisse(5), (std::vector<ValidationResult>{T, T, T, F, F}));
    RepetitionNotUniqueErrorCache cache;
    // Uses the controller that ergebnisse has loaded, so it must come after that call. Starting
    // from participant 1, a single scan fills the cache for the others too.
    u.controller->pruefeEindeutigkeit(IterationState(IndexVektor{-2, 1, 1}), schluessel, {1}, cache, -1);
    ASSERT_TRUE(cache.istGeprueft());
    const auto* partner = cache.getPartner({-2, 2, 1});
    ASSERT_NE(partner, nullptr);
    // A participant's partners include the participant itself. They are compared as a set because
    // their order doesn't matter here.
    EXPECT_EQ(std::set<IndexVektor>(partner->begin(), partner->end()),
              (std::set<IndexVektor>{{-2, 1, 1}, {-2, 2, 1}, {-2, 3, 1}}));
}

// Participants 1 and 3 match in the number and both lack the text. Such a possible equality
// already counts as a duplicate, whereas a part present on one side only rules it out.
TEST_F(Eindeutigkeit, AnwesenheitEntscheidet) {
    teilnehmer(1, "7", nullptr);
    teilnehmer(2, "7", "x");          // presence differs from 1: not equal
    teilnehmer(3, "7", nullptr);      // equal to 1 where present, absent on both: possibly equal
    teilnehmer(4, nullptr, nullptr);  // no key: never marked
    teilnehmer(5, nullptr, nullptr);
    EXPECT_EQ(ergebnisse(5), (std::vector<ValidationResult>{T, F, T, F, F}));
}

// Compares keys part by part. At least one part must be present and equal on both sides; a part
// absent on both sides then lowers the result from True to Undecided.
TEST(SchluesselVergleich, Tabelle) {
    using regellaufzeit::Schluessel;
    using regellaufzeit::Schluesselteil;
    // The first flag says that the part is present, the second that it is a number. Number parts
    // carry the RationalNumber and text parts the string.
    auto zahl = [](const char* t) { return Schluesselteil{true, true, RationalNumber(std::string_view(t)), ""}; };
    auto text = [](const char* t) { return Schluesselteil{true, false, RationalNumber(), t}; };
    const Schluesselteil fehlt{false, false, RationalNumber(), ""};
    struct Fall {
        Schluessel a, b;
        ValidationResult erwartet;
    };
    // "1" and "1,0" are equal as numbers, but "a" and "A" differ as texts. Keys whose parts are
    // all absent are not equal, nor is an empty key equal to a filled one.
    const Fall faelle[] = {
        {{}, {zahl("1")}, F},
        {{zahl("1"), text("a")}, {zahl("1,0"), text("a")}, T},
        {{zahl("1"), fehlt}, {zahl("1"), fehlt}, U},
        {{zahl("1"), fehlt}, {zahl("1"), text("a")}, F},
        {{fehlt, fehlt}, {fehlt, fehlt}, F},
        {{zahl("1"), text("a")}, {zahl("2"), text("a")}, F},
        {{text("a")}, {text("A")}, F},
        {{zahl("99999999999999999999999")}, {zahl("99999999999999999999999")}, F},  // invalid equals nothing
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(regellaufzeit::vergleicheSchluessel(f.a, f.b), f.erwartet);
        // With the sides swapped the result must be the same.
        EXPECT_EQ(regellaufzeit::vergleicheSchluessel(f.b, f.a), f.erwartet);
    }
}

// Runs once with an untouched index mapping and once with a changed one. Only the changed mapping
// may block the rule and record a reason.
TEST(UsbIndexFelder, GeaenderteAbbildungSperrtDieRegel) {
    for (const bool geaendert : {false, true}) {
        test::TestMetaDaten meta;
        meta.setUsbIndexFeldNamen({"E6100001"});
        test::TestLaufzeitdaten lauf(meta);
        lauf.wert("E6100001", {1, 1}, "1", 1);
        RuntimeData& d = lauf.lade();
        if (geaendert) {
            // Only Usb 1 has data. Asking for the internal index of number 5 is done for its side
            // effect: it marks the mapping as changed.
            d.getIndexAbbildung().toInternalIndex(RtInternalIdentifier("E6100001", {1, 1}, 5));  // unknown number
        }
        ASSERT_EQ(d.getIndexAbbildung().isChanged(), geaendert);
        ValidierungsModus modus;
        test::TestController rc(nullptr, &d, nullptr, &modus, &meta);
        EXPECT_EQ(rc.pruefeUsbIndexFelder(), !geaendert);
        // The second call must give the same answer and record its reason again, which is why two
        // equal texts are expected below.
        EXPECT_EQ(rc.pruefeUsbIndexFelder(), !geaendert);
        if (geaendert) {
            EXPECT_EQ(rc.gruende,
                      (std::vector<std::string>(2,
                                                "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt "
                                                "angegeben sind.")));
        } else {
            EXPECT_TRUE(rc.gruende.empty());
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
