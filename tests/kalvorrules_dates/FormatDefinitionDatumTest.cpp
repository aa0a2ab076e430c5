/*
 * Runs the formal check, the properties, the comparison and the conversion of single dates and
 * date ranges against expected results, error ids and message texts. The helper pruefe builds fake
 * meta data with a reference year and a context that writes into a PruefUmgebung, then hands both
 * to the format definition. The tests read the outcome from the return value, 0 or 1, and from the
 * environment, which holds the number of messages and the id and text of the finding. Because
 * messages gather there, tests that count them take a new environment for each value. An
 * environment with display settings makes the check expect the display form of the value.
 */
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "tests/kalvorrules_format/MetaDatenFake.h"
#include "tests/kalvorrules_format/PruefUmgebung.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {
namespace {

using test::MetaDatenFake;
using test::PruefUmgebung;

// The check with the meta data's reference year.
int pruefe(PruefUmgebung& u, const IFormatDefinition& format, const std::string& wert, std::uint32_t jahr = 2022,
           bool unterdrueckt = false) {
    // The fake and the context live only for this call, while the messages go to u.ergebnis and
    // can be read afterwards. The logger is left null, so a test of the trace has to build its own
    // context.
    const MetaDatenFake meta(',', jahr);
    FeldPruefKontext kontext(wert, &u.id, &u.ergebnis, unterdrueckt, u.info.get(), nullptr, nullptr, &u.daten);
    return format.pruefeFormal(kontext, &meta);
}

// any_cast throws if the stored type is not exactly T, so this helper also checks the type: a
// length must be stored as int and a description as std::string.
template <typename T>
T eigenschaft(const IFormatDefinition& format, const char* key) {
    return boost::any_cast<T>(format.getEigenschaft(key));
}

// The last number is the kind of partial knowledge. With 0 no part may be open, so 00.00.0000 is
// an error for this record.
const DatumFormatRecord kVoll = {"dd.MM.yyyy", true, 0};
const DatumFormatRecord kTagMonat = {"dd.MM.", false, 0};

// jahr is the reference year given to the meta data. It matters for formats without a year, where
// it decides whether 29 February exists.
struct Fall {
    const DatumFormatRecord* record;
    const char* wert;
    std::uint32_t jahr;
    int ergebnis;
    const char* errorKey;
};

TEST(FormatDefinitionDatum, FehlerIdsDerDatumspruefung) {
    // Kind 3 allows zeros for day, month and year, but a zero year demands a zero day and month
    // too: 00.00.0000 passes and 00.05.0000 does not.
    const DatumFormatRecord jahrOptional = {"dd.MM.yyyy", false, 3};
    // Kind 1 is stricter: 00.00.2022 is refused because of its open month.
    const DatumFormatRecord tagOptional = {"dd.MM.yyyy", false, 1};
    // Without separators the parts are found by position alone, so a text that is too short has to
    // be caught before its year is read.
    const DatumFormatRecord festeBreite = {"ddMMyyyy", false, 3};
    // datumFormatFalsch covers a text of the wrong shape and a day that does not exist, such as
    // 31.02.2022. datumFalsch means that the text can be read but breaks a further rule: a year
    // before 1900, or open parts the format does not allow.
    const Fall faelle[] = {
        {&kVoll, "31.12.2022", 2022, 0, ""},
        {&kVoll, "31.02.2022", 2022, 1, "datumFormatFalsch"},
        {&kVoll, "01.01.1899", 2022, 1, "datumFalsch"},
        {&kVoll, "01.01.1900", 2022, 0, ""},
        {&kVoll, "1.1.2022", 2022, 1, "datumFormatFalsch"},
        {&kVoll, "00.00.0000", 2022, 1, "datumFormatFalsch"},
        {&kVoll, "01.10.", 2022, 1, "datumFormatFalsch"},
        {&kTagMonat, "01.10.", 2022, 0, ""},
        {&kTagMonat, "29.02.", 2022, 1, "datumFormatFalsch"},
        {&kTagMonat, "29.02.", 2024, 0, ""},
        {&kTagMonat, "01.10", 2022, 1, "datumFormatFalsch"},
        {&kTagMonat, "01.10.2022", 2022, 1, "datumFormatFalsch"},
        {&jahrOptional, "00.00.0000", 2022, 0, ""},
        {&jahrOptional, "00.05.0000", 2022, 1, "datumFalsch"},
        {&jahrOptional, "00.05.2022", 2022, 0, ""},
        {&jahrOptional, "00.02.2023", 2022, 0, ""},
        {&jahrOptional, "30.02.2024", 2022, 1, "datumFormatFalsch"},
        {&jahrOptional, "00-05-2022", 2022, 1, "datumFormatFalsch"},
        {&tagOptional, "00.00.2022", 2022, 1, "datumFalsch"},
        {&festeBreite, "00000000", 2022, 0, ""},
        // A value that ends before the year: no exception, a format error.
        {&festeBreite, "0510", 2022, 1, "datumFormatFalsch"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.record->format) + " " + f.wert);
        // A new environment per row, so that the count below belongs to this row alone.
        PruefUmgebung u;
        const FormatDefinitionDatum format(*f.record);
        EXPECT_EQ(pruefe(u, format, f.wert, f.jahr), f.ergebnis);
        // A failed check must leave exactly one message, even if the value breaks several rules.
        EXPECT_EQ(u.anzahl(), f.ergebnis == 0 ? 0u : 1u);
        EXPECT_EQ(u.befund().first, f.errorKey);
    }
}

TEST(FormatDefinitionDatum, MeldungstexteMitFormatbeschreibung) {
    // The field text appears in the messages between dollar signs and quotes, so the expected
    // texts are put together from the same constant the environment uses.
    const std::string feld = std::string("'$") + test::kFeldText + "$'";
    PruefUmgebung u;
    const FormatDefinitionDatum voll(kVoll);
    // The return value is covered by the table above; only the text matters here.
    pruefe(u, voll, "01.01.1899");
    EXPECT_EQ(u.befund().second, "Das Datum im Feld " + feld +
                                     " darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: TT.MM.JJJJ).");
    PruefUmgebung u2;
    pruefe(u2, FormatDefinitionDatum(kTagMonat), "29.02.");
    EXPECT_EQ(u2.befund().second, "Das Datum im Feld " + feld + " ist nicht gültig. (Erforderliches Format: TT.MM.).");
    // The ids of open parts carry the catalogue text alone.
    PruefUmgebung u3;
    pruefe(u3, FormatDefinitionDatum(DatumFormatRecord{"dd.MM.yyyy", false, 3}), "00.05.0000");
    EXPECT_EQ(u3.befund().second, feld +
                                      ": Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag "
                                      "und '00' für den Monat spezifiziert werden.");
    // Display settings: the value in display form, the description of it.
    PruefUmgebung tmj({{"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TMJ"}});
    // With display settings the separator of the settings replaces the one in the format. The
    // stored form with dots is then refused, and the description in the message shows hyphens as
    // well.
    EXPECT_EQ(pruefe(tmj, voll, "31-12-2022"), 0);
    EXPECT_EQ(pruefe(tmj, voll, "31.12.2022"), 1);
    EXPECT_EQ(tmj.befund().second,
              "Das Datum im Feld " + feld + " ist nicht gültig. (Erforderliches Format: TT-MM-JJJJ).");
}

TEST(FormatDefinitionDatum, SchlusspunktDerAnzeige) {
    PruefUmgebung punkt({{"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}});
    const FormatDefinitionDatum tagMonat(kTagMonat);
    // With display settings the closing dot of dd.MM. may be left out. Without them the same text
    // 01.10 is a format error, as the table of error ids shows.
    EXPECT_EQ(pruefe(punkt, tagMonat, "01.10"), 0);
    EXPECT_EQ(pruefe(punkt, tagMonat, "01.10."), 0);
    // Accepting both spellings does not skip the calendar: 29 February is still refused for the
    // reference year 2023.
    EXPECT_EQ(pruefe(punkt, tagMonat, "29.02.", 2023), 1);
}

TEST(FormatDefinitionDatum, UnterdrueckteMeldungUndTrace) {
    PruefUmgebung u;
    // Suppressing affects the message only. The result stays 1, so the caller still learns that
    // the value is wrong.
    EXPECT_EQ(pruefe(u, FormatDefinitionDatum(kVoll), "31.02.2022", 2022, true), 1);
    EXPECT_EQ(u.anzahl(), 0u);

    test::AufzeichnenderLogger aufzeichnung;
    ValidationLogger logger(&aufzeichnung);
    const MetaDatenFake meta;
    // Built by hand because pruefe passes no logger. The logger, the recorder behind it and the
    // environment are passed by address and must outlive the context.
    FeldPruefKontext kontext("31.12.2022", &u.id, &u.ergebnis, false, u.info.get(), nullptr, &logger, &u.daten);
    EXPECT_EQ(FormatDefinitionDatum(kVoll).pruefeFormal(kontext, &meta), 0);
    ASSERT_EQ(aufzeichnung.zeilen.size(), 1u);
    // The trace shows <###> in place of the checked date, so the value itself does not reach the
    // log.
    EXPECT_EQ(aufzeichnung.zeilen[0].second, "Validiere Datum <###> .");
    // With the trace level switched off, the second check must not add a line; the size stays at
    // 1.
    aufzeichnung.ein[test::AufzeichnenderLogger::Trace] = false;
    FormatDefinitionDatum(kVoll).pruefeFormal(kontext, &meta);
    EXPECT_EQ(aufzeichnung.zeilen.size(), 1u);

    // An unknown kind of partial knowledge is not caught.
    EXPECT_THROW(pruefe(u, FormatDefinitionDatum(DatumFormatRecord{"dd.MM.yyyy", false, 4}), "01.01.2022"),
                 std::runtime_error);
}

// The lengths count the characters of the text and not of the pattern: yyyy-MM-dd'T'HH gives 13,
// since the two apostrophes do not appear in the value.
TEST(FormatDefinitionDatum, EigenschaftenUndBeschreibung) {
    const FormatDefinitionDatum voll(kVoll);
    EXPECT_EQ(eigenschaft<int>(voll, "MinLaenge"), 10);
    EXPECT_EQ(eigenschaft<int>(voll, "MaxLaenge"), 10);
    EXPECT_EQ(eigenschaft<std::string>(voll, "Format"), "TT.MM.JJJJ");
    EXPECT_EQ(eigenschaft<std::string>(voll, "Feldtyp"), "Datum");
    EXPECT_TRUE(voll.getEigenschaft("SValue").empty());
    EXPECT_EQ(voll.getTypCode(), IFormatDefinition::DATUM);
    EXPECT_EQ(voll.getDatumFormat(), "dd.MM.yyyy");
    EXPECT_STREQ(voll.getPlatzhalterName(), "<dateFormat>");
    EXPECT_FALSE(voll.isTeilbekannt());
    // Any kind used here other than 0 counts as partially known, independent of which parts may be
    // open.
    EXPECT_TRUE(FormatDefinitionDatum(DatumFormatRecord{"dd.MM.yyyy", false, 2}).isTeilbekannt());
    EXPECT_EQ(eigenschaft<int>(FormatDefinitionDatum(kTagMonat), "MaxLaenge"), 6);
    // Apostrophes do not count for a date.
    EXPECT_EQ(eigenschaft<int>(FormatDefinitionDatum(DatumFormatRecord{"yyyy-MM-dd'T'HH", false, 0}), "MinLaenge"), 13);

    EXPECT_EQ(FormatDefinitionDatum::getFormatBeschreibung("dd.MM.yyyy"), "TT.MM.JJJJ");
    // The description always shows two places for day and month, even for single letters.
    EXPECT_EQ(FormatDefinitionDatum::getFormatBeschreibung("d.M.yyyy"), "TT.MM.JJJJ");
    EXPECT_EQ(FormatDefinitionDatum::getFormatBeschreibung("dd.MM."), "TT.MM.");
    EXPECT_EQ(FormatDefinitionDatum::getFormatBeschreibung("MM/yyyy"), "MM/JJJJ");
    EXPECT_EQ(FormatDefinitionDatum::getFormatBeschreibung("dd.MM.yyyy a"), "TT.MM.JJJJ AM/PM");
}

TEST(FormatDefinitionDatum, VergleichUndUmwandlung) {
    const FormatDefinitionDatum voll(kVoll);
    // Compared as dates and not as texts: as a text, 01.02.2022 would come before 15.01.2022.
    EXPECT_EQ(voll.vergleiche("01.02.2022", "15.01.2022"), 1);
    EXPECT_EQ(voll.vergleiche("15.01.2022", "01.02.2022"), -1);
    EXPECT_EQ(voll.vergleiche("15.01.2022", "15.01.2022"), 0);
    // An open day sorts after the last day of its month, in line with the keys of
    // DatumParser::getVergleichsschluessel.
    EXPECT_EQ(voll.vergleiche("00.12.2022", "31.12.2022"), 1);
    // Without a year both values fall into the same year, so only month and day decide.
    EXPECT_EQ(FormatDefinitionDatum(kTagMonat).vergleiche("31.12.", "01.01."), 1);
    // Comparing does not validate first and has no error result, so callers must pass values that
    // were checked or catch the exception.
    EXPECT_THROW(voll.vergleiche("32.01.2022", "01.01.2022"), std::runtime_error);

    PruefUmgebung ohne;
    PruefUmgebung tmj({{"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TMJ"}});
    for (bool zurAnzeige : {false, true}) {
        EXPECT_EQ(voll.konvertiere("", *tmj.info, zurAnzeige, nullptr), "");
        // Without display settings the value passes through unchanged in both directions.
        EXPECT_EQ(voll.konvertiere("01.10.2022", *ohne.info, zurAnzeige, nullptr), "01.10.2022");
    }
    // Only the separators change, as the order of the parts is the same in the format and in the
    // settings. The next line goes the opposite way and must restore the stored form.
    EXPECT_EQ(voll.konvertiere("01.10.2022", *tmj.info, true, nullptr), "01-10-2022");
    EXPECT_EQ(voll.konvertiere("01-10-2022", *tmj.info, false, nullptr), "01.10.2022");
    // Open parts of a partially known format stay open.
    const FormatDefinitionDatum offen(DatumFormatRecord{"dd.MM.yyyy", false, 3});
    EXPECT_EQ(offen.konvertiere("00-00-0000", *tmj.info, false, nullptr), "00.00.0000");
}

// The third member is the text between the two dates, the last one the range option.
const DatumBereichFormatRecord kBereich = {"dd.MM.yyyy", true, "-", 0};

TEST(FormatDefinitionDatumBereich, FehlerIdsDerBereichspruefung) {
    // Option 1 lets a range without years run over the turn of the year: 01.10.-31.03. is valid
    // with it. With option 0 the same text counts as an end before its start.
    const DatumBereichFormatRecord ohneJahr = {"dd.MM.", false, "-", 1};
    const DatumBereichFormatRecord ohneJahrOhneOption = {"dd.MM.", false, "-", 0};
    struct BereichFall {
        const DatumBereichFormatRecord* record;
        const char* wert;
        int ergebnis;
        const char* errorKey;
    };
    // Start and end may be the same day. A text without the separator has its own id; if the
    // separator is there but one side is missing or no date, the format id follows. The order of
    // the two dates matters only once both can be read.
    const BereichFall faelle[] = {
        {&kBereich, "01.01.2022-31.12.2022", 0, ""},
        {&kBereich, "01.01.2022-01.01.2022", 0, ""},
        {&kBereich, "01.01.2022", 1, "datumBereichTrennerFehlt"},
        {&kBereich, "01.01.2022-", 1, "datumBereichFormatFalsch"},
        {&kBereich, "-01.01.2022", 1, "datumBereichFormatFalsch"},
        {&kBereich, "01.01.2022-32.01.2022", 1, "datumBereichFormatFalsch"},
        {&kBereich, "31.12.2022-01.01.2022", 1, "datumBereichNichtGueltig"},
        {&kBereich, "01.01.1899-01.01.2022", 1, "datumBereichDatumFalsch"},
        {&ohneJahr, "01.10.-31.03.", 0, ""},
        {&ohneJahrOhneOption, "01.10.-31.03.", 1, "datumBereichNichtGueltig"},
    };
    for (const BereichFall& f : faelle) {
        SCOPED_TRACE(f.wert);
        PruefUmgebung u;
        const FormatDefinitionDatumBereich format(*f.record);
        EXPECT_EQ(pruefe(u, format, f.wert), f.ergebnis);
        EXPECT_EQ(u.anzahl(), f.ergebnis == 0 ? 0u : 1u);
        EXPECT_EQ(u.befund().first, f.errorKey);
    }
    PruefUmgebung u;
    // The message describes the whole range, so the date's description appears twice with the
    // separator between.
    pruefe(u, FormatDefinitionDatumBereich(kBereich), "31.12.2022-01.01.2022");
    EXPECT_EQ(u.befund().second, std::string("Der Datumsbereich im Feld '$") + test::kFeldText +
                                     "$' beschreibt kein gültiges Datumsintervall, da das Ende des Datumsbereiches "
                                     "vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: "
                                     "TT.MM.JJJJ-TT.MM.JJJJ).");
    // The display settings' range separator.
    PruefUmgebung tmj({{"DatumTrenner", "."}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TMJ"}});
    // The separator from the settings replaces the one in the record, so the hyphen that was valid
    // before is no longer recognised.
    EXPECT_EQ(pruefe(tmj, FormatDefinitionDatumBereich(kBereich), "01.01.2022/31.12.2022"), 0);
    EXPECT_EQ(pruefe(tmj, FormatDefinitionDatumBereich(kBereich), "01.01.2022-31.12.2022"), 1);
    EXPECT_EQ(tmj.befund().first, "datumBereichTrennerFehlt");
    EXPECT_NE(tmj.befund().second.find("TT.MM.JJJJ/TT.MM.JJJJ"), std::string::npos);
}

TEST(FormatDefinitionDatumBereich, EigenschaftenVergleichUmwandlung) {
    const FormatDefinitionDatumBereich bereich(kBereich);
    EXPECT_EQ(eigenschaft<std::string>(bereich, "Feldtyp"), "DatumBereich");
    EXPECT_EQ(eigenschaft<std::string>(bereich, "Format"), "TT.MM.JJJJ-TT.MM.JJJJ");
    // Twice the 10 characters of a date and one for the separator make 21.
    EXPECT_EQ(eigenschaft<int>(bereich, "MinLaenge"), 21);
    EXPECT_EQ(eigenschaft<int>(bereich, "MaxLaenge"), 21);
    // A range counts apostrophes.
    EXPECT_EQ(
        eigenschaft<int>(FormatDefinitionDatumBereich(DatumBereichFormatRecord{"dd'x'", false, "-", 0}), "MinLaenge"),
        11);
    EXPECT_EQ(bereich.getTypCode(), IFormatDefinition::DATUM_BEREICH);
    EXPECT_STREQ(bereich.getPlatzhalterName(), "<timeIntervalFormat>");
    EXPECT_EQ(bereich.getBereichTrenner(), "-");
    EXPECT_EQ(FormatDefinitionDatumBereich(DatumBereichFormatRecord{"dd.MM.", false, "-", 2}).getBereichsOption(), 2u);
    EXPECT_FALSE(bereich.isTeilbekannt());

    // Only the start decides: the first range begins later and gives 1, although it ends earlier.
    // Two ranges with the same start give 0 even if their ends differ.
    EXPECT_EQ(bereich.vergleiche("01.02.2022-31.12.2022", "15.01.2022-01.01.2023"), 1);
    EXPECT_EQ(bereich.vergleiche("01.02.2022-31.12.2022", "01.02.2022-01.03.2022"), 0);

    PruefUmgebung tmj({{"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}, {"DatumReihenfolge", "TMJ"}});
    EXPECT_EQ(bereich.konvertiere("", *tmj.info, true, nullptr), "");
    EXPECT_EQ(bereich.konvertiere("", *tmj.info, false, nullptr), "");
    // The hyphen changes its role: it separates the two dates in the stored form and the parts of
    // a date in the display form. Start and end must therefore be told apart before the separators
    // inside them are replaced, or the two meanings would mix.
    EXPECT_EQ(bereich.konvertiere("01.01.2022-31.12.2022", *tmj.info, true, nullptr), "01-01-2022/31-12-2022");
    EXPECT_EQ(bereich.konvertiere("01-01-2022/31-12-2022", *tmj.info, false, nullptr), "01.01.2022-31.12.2022");
}

}  // namespace
}  // namespace kalvorrules_48_0
