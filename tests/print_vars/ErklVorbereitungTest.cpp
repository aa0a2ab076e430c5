/*
 * Runs ErklVorbereitung over a faked tax case and checks the print variables, log lines and
 * exceptions it leaves behind. The fixture Erklaerung fills the shared environment with a complete
 * declaration and the template's parameters, so a test changes just the inputs it is about and
 * then calls evaluate. Data goes in through the declaration, the added fields and the parameter
 * map, and comes back in the export map, which a few tests also use as input. Changes have to be
 * made before evaluate, and the log checks count on the log holding no more than the lines of the
 * current case.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/fixations/ErklVorbereitung.h"
#include "mirtapi/print2/PrintEngine.h"
#include "tests/print_vars/PrintVarsSupport.h"

namespace printvars {
namespace {

// Conversions that show what the fixation does with their results: the
// tax number comes back padded with a failure code, one file number converts.
class Optionen : public mirthost::VerarbeitungsOptionen {
public:
    // The padding and the return code 1 are deliberate: the expected line is "Steuernummer
    // 9198012345678/K", so the fixation must trim the blank, tab and line end and use the text
    // although the code is not 0.
    int konvertiereSteuernummer(const std::string& stnr, std::string& druckform) const override {
        druckform = " \t" + stnr + "/K\r\n";
        return 1;
    }
    // A failure leaves bescheidform untouched. The case with 2345009999999 takes this way and
    // expects no lines and one logged error.
    int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const override {
        if (aktenzeichen != "2345001234567") return 1;
        bescheidform = "234-001-2345-67";
        return 0;
    }
};

// A declaration with the template's fixation parameters.
struct Erklaerung : Umgebung {
    // The options are handed over as a pointer to a member of this same object, so a copied
    // Erklaerung would still point to the options of the original.
    Erklaerung() {
        daten.processingOptions = &optionen;
        auto& e = daten.erklaerung;
        e.setVorsatzZeitraum("2022");
        e.setVorsatzOrdNrArt("S");
        e.setVorsatzStNr("9198012345678");
        e.setVorsatzVorgang("01");
        e.setVorsatzUnterfallart("85");
        e.setTeleNummer("A1B");
        e.setCopyright("(c) Hersteller");
        e.setEmpfaengerId("F");
        e.setEmpfaenger("9198");
        // The key must equal the Empfaenger set above, otherwise the office name "Finanzamt Nord"
        // cannot be found for the header.
        optionen.finanzaemter["9198"] = {"Finanzamt Nord", "", "", "", ""};
        global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), 2);
        // Becomes the middle part of the PDF name, between period and number: 2022 + Fall +
        // 9198012345678.
        daten.fall().dateiname = "Fall";
        parameter->setStringVariable("prefix.steuernummer", "Steuernummer ");
        parameter->setStringVariable("prefix.ordnungsbegriff", "Ordnungsbegriff ");
        // The parameter holds the path of the phone field, not a number. Without a value added
        // under that path the phone step finds nothing.
        parameter->setStringVariable("mitwirkung.telefon.feldid", kTelefon);
        parameter->setStringVariable("mitwirkung.telefon.prefixWennNumerisch", "Telefon: ");
        // Each key is stored as its own text, so the exported description tells directly which of
        // the four was chosen.
        for (const char* key : {"1030_lang", "1030_kurz", "1031_lang", "1031_kurz"})
            parameter->setStringVariable(key, key);
    }
    // Uses a new fixation object for each call; what a second call sees of the first is what
    // remains in the fixture's maps.
    void evaluate() { mirt::print2::ErklVorbereitung().evaluate(state.get(), {}, parameter.get(), exporte.get()); }
    std::string zeile(const char* seite) const {
        return exportText(std::string("steuernummer_oder_ordnungsbegriff_") + seite);
    }
    // True as soon as one of the three lines exists, so a false result proves that none was
    // written.
    bool hatZeilen() const {
        return hatExport("steuernummer_oder_ordnungsbegriff_seite1") ||
               hatExport("steuernummer_oder_ordnungsbegriff_seite1_sb") ||
               hatExport("steuernummer_oder_ordnungsbegriff_seite2ff");
    }

    static constexpr const char* kTelefon = "/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000033";
    Optionen optionen;
};

// The kind selects the source of the three lines: "S" the tax number, "O" the order term, "A" the
// converted file number. Any failure must suppress all three lines but not the steps that follow
// them.
TEST(ErklVorbereitung, TaxNumberOrOrderTermLines) {
    struct Fall {
        std::string art;
        // Replaces the order term on page 1 alone: with "siehe Anlage" page 1 shows that text
        // while pages 2 and following keep OB-4711.
        const char* ersteSeite;  // "ordnungsbegriff.text.stb_erste_seite_druck", null: not defined
        std::string aktenzeichen;
        std::vector<std::string> zeilen;  // page 1, key area, pages 2 and following; empty: none written
        std::string fehler;
    };
    // Expected for the empty kind and for "s" alike, which shows that the kind is compared with
    // regard to case.
    const std::string weder = "Weder Steuernummer oder Einheitswert-Aktenzeichen noch Ordnungsbegriff sind verfuegbar!";
    // For kind "O" the key area holds a single blank, so the variable is written but shows no
    // term.
    const std::vector<Fall> faelle = {
        {"S",
         nullptr,
         "",
         {"Steuernummer 9198012345678/K", "Steuernummer 9198012345678/K", "Steuernummer 9198012345678/K"},
         ""},
        {"O", nullptr, "", {"Ordnungsbegriff OB-4711", " ", "Ordnungsbegriff OB-4711"}, ""},
        {"O", "siehe Anlage", "", {"Ordnungsbegriff siehe Anlage", " ", "Ordnungsbegriff OB-4711"}, ""},
        {"A",
         nullptr,
         "2345001234567",
         {"Aktenzeichen: 234-001-2345-67", "Aktenzeichen: 234-001-2345-67", "Aktenzeichen: 234-001-2345-67"},
         ""},
        {"A", nullptr, "2345009999999", {}, "convertToBescheidEWAz: "},
        {"s", nullptr, "", {}, weder},
        {"", nullptr, "", {}, weder},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.art + (fall.ersteSeite ? " erste Seite" : "") + " " + fall.aktenzeichen);
        // A new fixture for each case keeps exports and parameters of the previous one out of the
        // checks.
        Erklaerung e;
        e.daten.erklaerung.setVorsatzOrdNrArt(fall.art);
        // The header's StNr reads the order term unless the kind is "S".
        e.daten.erklaerung.addWert(mirt::zok2::ZOKIdentifier("/Vorsatz/Ordnungsbegriff", true), "OB-4711");
        // A null leaves the parameter undefined, which is a different input from defining it as an
        // empty text.
        if (fall.ersteSeite)
            e.parameter->setStringVariable("ordnungsbegriff.text.stb_erste_seite_druck", fall.ersteSeite);
        if (!fall.aktenzeichen.empty())
            e.daten.erklaerung.addWert(mirt::zok2::ZOKIdentifier("/Vorsatz/Aktenzeichen", true), fall.aktenzeichen);
        e.daten.add(Erklaerung::kTelefon, "0301234");
        e.evaluate();
        // Keeps the cases without lines away from the indexes 0 to 2 below, which would be out of
        // range there.
        if (fall.zeilen.empty()) {
            EXPECT_FALSE(e.hatZeilen());
        } else {
            EXPECT_EQ(e.zeile("seite1"), fall.zeilen[0]);
            EXPECT_EQ(e.zeile("seite1_sb"), fall.zeilen[1]);
            EXPECT_EQ(e.zeile("seite2ff"), fall.zeilen[2]);
        }
        // Compares the whole list of level 4, so an additional error line fails the case as well
        // as a missing one.
        EXPECT_EQ(logTexts(4),
                  fall.fehler.empty() ? std::vector<std::string>{} : std::vector<std::string>{fall.fehler});
        // The steps after the lines run in every case.
        EXPECT_EQ(e.exportText("export.meta.telenummer"), "A1B");
        EXPECT_EQ(e.exportText("export.meta.vorgang"), "01");
        EXPECT_EQ(e.exportText("export.meta.veranlagungszeitraum"), "2022");
        EXPECT_EQ(e.exportText("export.meta.veranlagungszeitraum.kurzform"), "22");
        EXPECT_EQ(e.exportText("export.mitwirkung.aufbereiteteTelefonNr"), "Telefon: 0301234");
        EXPECT_EQ(e.exportText("export.meta.copyright"), "(c) Hersteller");
        // The number part follows the kind too: for anything but "S", even an empty kind, the
        // order term takes the place of the tax number.
        EXPECT_EQ(e.exportText("mirtprint.output.filename"),
                  fall.art == "S" ? "2022Fall9198012345678.pdf" : "2022FallOB-4711.pdf");
    }
}

// The declaration's own value selects the long text with exactly "ja" or "1", while the field
// 0100076 does so with "1" but not with "ja". A case sets at most one of the two sources.
TEST(ErklVorbereitung, LongTextFlagComparesExactly) {
    struct Fall {
        std::string bescheid;
        const char* feld;  // value of "0100076", null: absent
        bool lang;
    };
    const std::vector<Fall> faelle = {
        {"Ja", nullptr, false}, {"ja", nullptr, true}, {"1", nullptr, true},
        {"", "1", true},        {"", "ja", false},     {"nein", nullptr, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.bescheid + "/" + (fall.feld ? fall.feld : "-"));
        Erklaerung e;
        e.daten.erklaerung.setBescheid(fall.bescheid);
        // The path is registered even where the field gets no value, so the null cases cover a
        // known field that is absent.
        e.daten.pfade["0100076"] = "/UBAR/Allg/E0100076";
        if (fall.feld) e.daten.add("/UBAR/Allg/E0100076", fall.feld);
        e.evaluate();
        EXPECT_EQ(e.exportText("export.block103031.beschreibung"), fall.lang ? "1030_lang" : "1030_kurz");
        EXPECT_EQ(e.exportText("export.block1030.unterschriftlinie"), "");

        // Signing switches the text from 1030 to 1031 and must leave the long or short choice
        // alone. The second run also has to overwrite the description exported by the first.
        e.daten.fall().signiert = true;
        e.evaluate();
        EXPECT_EQ(e.exportText("export.block103031.beschreibung"), fall.lang ? "1031_lang" : "1031_kurz");
    }
}

// Today's local date in the form the fixation exports, for example 15.01.2023.
std::string heute() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Ten characters for day, month and four-digit year with two dots, plus the terminating null.
    char text[11];
    std::strftime(text, sizeof text, "%d.%m.%Y", &tm);
    return text;
}

TEST(ErklVorbereitung, IssueDateFromTheTransmissionOrTheLocalClock) {
    {
        Erklaerung e;
        // The first eight digits are year, month and day: 20230115 becomes 15.01.2023. With this
        // value present the local clock must not be consulted, hence the log count 0.
        e.daten.fall().uebermittlungszeitpunkt = "20230115093045";
        e.evaluate();
        EXPECT_EQ(e.exportText("export.meta.ausfertigungsdatum"), "15.01.2023");
        EXPECT_EQ(logCount(2, "Lokale Rechnerzeit ermitteln."), 0);
    }
    Erklaerung e;
    // The date is taken before and after the run, so a midnight passing in between does not fail
    // the test.
    const std::string vorher = heute();
    e.evaluate();
    const std::string nachher = heute();
    const std::string datum = e.exportText("export.meta.ausfertigungsdatum");
    EXPECT_TRUE(datum == vorher || datum == nachher) << datum;
    EXPECT_EQ(logCount(2, "Lokale Rechnerzeit ermitteln."), 1);
    EXPECT_FALSE(e.hatExport("export.meta.datenuebermittlung.datum"));
}

// The types FZD, FZDoMStB and KEeU send the phone number to the ".ende" variable; KE, an empty
// type and a missing one send it to the plain variable. The prefix is added to numeric numbers
// only.
TEST(ErklVorbereitung, AdviserPhoneTargetByDocumentType) {
    struct Fall {
        const char* typ;  // null: not written
        std::string nummer;
        const char* prefix;  // null: not defined
        bool ende;
        std::string wert;
    };
    // " +49301234 " counts as numeric despite the plus and the outer blanks, which are kept, so
    // two blanks follow the colon. The inner blank in "030 1234" makes it non-numeric and it stays
    // without prefix.
    const std::vector<Fall> faelle = {
        {"FZDoMStB", "0301234", "Telefon: ", true, "Telefon: 0301234"},
        {"FZD", " +49301234 ", "Telefon: ", true, "Telefon:  +49301234 "},
        {"KEeU", "0301234", "Telefon: ", true, "Telefon: 0301234"},
        {"KE", "0301234", "Telefon: ", false, "Telefon: 0301234"},
        {nullptr, "0301234", "Telefon: ", false, "Telefon: 0301234"},
        {"", "0301234", "Telefon: ", false, "Telefon: 0301234"},
        {"FZD", "030 1234", "Telefon: ", true, "030 1234"},
        {"KE", "0301234", "", false, "0301234"},
        {"KE", "0301234", nullptr, false, "0301234"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.typ ? fall.typ : "-") + "/" + fall.nummer + "/" +
                     (fall.prefix ? fall.prefix : "-"));
        Erklaerung e;
        // The type is read from the export map, so it has to be there before evaluate runs.
        if (fall.typ) e.exporte->setStringVariable("export.dokument.typ", fall.typ);
        if (fall.prefix)
            e.parameter->setStringVariable("mitwirkung.telefon.prefixWennNumerisch", fall.prefix);
        else
            e.parameter->removeVariable("mitwirkung.telefon.prefixWennNumerisch");
        e.daten.add(Erklaerung::kTelefon, fall.nummer);
        e.evaluate();
        const std::string ziel =
            fall.ende ? "export.mitwirkung.aufbereiteteTelefonNr.ende" : "export.mitwirkung.aufbereiteteTelefonNr";
        const std::string anderes =
            fall.ende ? "export.mitwirkung.aufbereiteteTelefonNr" : "export.mitwirkung.aufbereiteteTelefonNr.ende";
        EXPECT_EQ(e.exportText(ziel), fall.wert);
        EXPECT_FALSE(e.hatExport(anderes));
    }
    // A missing field id and a missing field value end in the same log line; without the id its
    // place in the text is simply empty.
    for (bool definiert : {true, false}) {
        Erklaerung e;
        if (!definiert) e.parameter->removeVariable("mitwirkung.telefon.feldid");
        e.evaluate();
        EXPECT_FALSE(e.hatExport("export.mitwirkung.aufbereiteteTelefonNr"));
        EXPECT_EQ(logCount(1, std::string("Daten für das Feld ") + (definiert ? Erklaerung::kTelefon : "") +
                                  " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden."),
                  1);
        // Written although no phone was found, so the missing number does not stop the fixation.
        EXPECT_EQ(e.exportText("export.meta.copyright"), "(c) Hersteller");
    }
}

// Non-empty IDs are appended in order, each after an underscore. An empty one leaves no underscore
// behind, as the case with only the second ID shows.
TEST(ErklVorbereitung, PdfFileNameSuffix) {
    struct Fall {
        std::string id, idEhefrau, name;
    };
    const std::vector<Fall> faelle = {
        {"", "", "2022Fall9198012345678.pdf"},
        {"", "04452397687", "2022Fall9198012345678_04452397687.pdf"},
        {"02476291358", "04452397687", "2022Fall9198012345678_02476291358_04452397687.pdf"},
    };
    for (const Fall& fall : faelle) {
        Erklaerung e;
        e.daten.erklaerung.setVorsatzID(fall.id);
        e.daten.erklaerung.setVorsatzIDEhefrau(fall.idEhefrau);
        e.evaluate();
        EXPECT_EQ(e.exportText("mirtprint.output.filename"), fall.name);
    }
    Erklaerung vorschau;
    // In a preview the name gets "_Preview" before the extension.
    vorschau.daten.info.vorschau = true;
    vorschau.evaluate();
    EXPECT_EQ(vorschau.exportText("mirtprint.output.filename"), "2022Fall9198012345678_Preview.pdf");
}

// The short form is the period from its third character on: "202" gives "2" and "20" gives an
// empty text. A single character is too short for that start and raises out_of_range.
TEST(ErklVorbereitung, PeriodShortForm) {
    for (const auto& [zeitraum, kurz] :
         std::vector<std::pair<std::string, std::string>>{{"2022", "22"}, {"202", "2"}, {"20", ""}}) {
        Erklaerung e;
        e.daten.erklaerung.setVorsatzZeitraum(zeitraum);
        e.evaluate();
        EXPECT_EQ(e.exportText("export.meta.veranlagungszeitraum.kurzform"), kurz);
        // exportText also yields an empty text for an absent variable, so the case "20" needs this
        // check to show that the variable was written.
        EXPECT_TRUE(e.hatExport("export.meta.veranlagungszeitraum.kurzform"));
    }
    Erklaerung e;
    e.daten.erklaerung.setVorsatzZeitraum("2");
    // The phone value is supplied so that its missing export below can come only from the
    // exception.
    e.daten.add(Erklaerung::kTelefon, "0301234");
    EXPECT_THROW(e.evaluate(), std::out_of_range);
    // The full period is written before the short form throws; the later steps, phone and file
    // name, are never reached.
    EXPECT_EQ(e.exportText("export.meta.veranlagungszeitraum"), "2");
    EXPECT_FALSE(e.hatExport("export.meta.veranlagungszeitraum.kurzform"));
    EXPECT_FALSE(e.hatExport("export.mitwirkung.aufbereiteteTelefonNr"));
    EXPECT_FALSE(e.hatExport("mirtprint.output.filename"));
}

TEST(ErklVorbereitung, HeaderTextsNamesAndTaxOffice) {
    Erklaerung e;
    e.parameter->setStringVariable("feldid.stpfl1.nachname", "/UBAR/Allg/E6000016");
    e.parameter->setStringVariable("feldid.stpfl1.vorname", "/UBAR/Allg/E6000011");
    e.daten.add("/UBAR/Allg/E6000016", "Muster");
    e.daten.add("/UBAR/Allg/E6000011", "Max");
    e.evaluate();
    EXPECT_EQ(e.exportText("export.meta.finanzamtname"), "Finanzamt Nord");
    // The surname comes first, joined to the first name by one blank. The two field ids are
    // parameters set in this test, not by the fixture.
    EXPECT_EQ(e.exportText("export.steuernamen"), "Muster Max");
    EXPECT_EQ(e.exportText("export.meta.unterfallart"), "85");
    EXPECT_EQ(e.exportText("export.meta.copyright"), "(c) Hersteller");
    EXPECT_EQ(e.exportText("export.ist_erste_seite_druck"), "0");
}

// Without a service the fixation returns silently, without usable data it logs one error, and
// without global variables it throws. None of these ways may leave an export.
TEST(ErklVorbereitung, MissingObjects) {
    {
        Erklaerung e;
        e.state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), nullptr);
        e.evaluate();
        EXPECT_TRUE(e.exporte->getEntries().empty());
        EXPECT_TRUE(logLines().empty());
    }
    {
        Erklaerung e;
        e.useService(new p2::DataSetServiceMIRTDataImpl(nullptr));
        e.evaluate();
        EXPECT_TRUE(e.exporte->getEntries().empty());
        EXPECT_EQ(logTexts(4), std::vector<std::string>{"Keine Steuerfalldaten vorhanden. Besteht eine MIRTData "
                                                        "Anbindung? Klasse nicht funktionsfaehig!"});
    }
    {
        Erklaerung e;
        // A plain ZOKDaten instead of the declaration block, to trigger the error about an unknown
        // format.
        mirt::zok2::ZOKDaten ohneVorsatz("");
        e.daten.block = &ohneVorsatz;
        e.evaluate();
        EXPECT_TRUE(e.exporte->getEntries().empty());
        EXPECT_EQ(logTexts(4), std::vector<std::string>{"Steuerfalldaten liegen in einem unbekannten Format vor"});
    }
    {
        Erklaerung e;
        e.state->ohneGlobale = true;
        EXPECT_THROW(e.evaluate(), p2::PrintException);
        EXPECT_TRUE(e.exporte->getEntries().empty());
    }
}

}  // namespace
}  // namespace printvars
