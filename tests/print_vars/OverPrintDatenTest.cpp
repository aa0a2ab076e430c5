// The fixations and conditions over the plug-in's print data with the
// form's meta model, and a print of the built-in template through the
// stand-in engine with all sixteen print classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/PrintDaten.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "comp/mirtzok2/print/expressions/Bedingungen.h"
#include "mirthost/PrintEngine.h"
#include "tests/print_host/PrintTestSupport.h"
#include "tests/print_vars/PrintVarsSupport.h"
#include "tests/support/FixtureMetaModell.h"
#include "ubar_q35/Druckvorlage.h"
#include "ubar_q35/UBARDruck.h"
#include "ubar_q35/UBAR_Q35_Vorbereitung.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace printvars {
namespace {

using mirt::zok2::ZOKIdentifier;

// Left out of the basic data below, so a test without it gets the document for a declaration
// without adviser.
const char* const kBerater = "/UBAR/Steuerberater/Mitwirkung/E6000035";
const char* const kKennzahlFeld = "/UBAR/Allg/E6000017";  // Kennzahl 100, Sachbereich 15

// A declaration block printed through the plug-in's print data.
struct Druck {
    // Fills a real declaration block with names, one field with a Kennzahl and the adviser's
    // details. Period, kind and number are the same as in the other fixtures, so the expected
    // texts agree.
    Druck() {
        block.setVorsatzZeitraum("2022");
        block.setVorsatzOrdNrArt("S");
        block.setVorsatzStNr("9198012345678");
        block.setEmpfaengerId("F");
        block.setEmpfaenger("9198");
        options.finanzaemter["9198"] = {"Finanzamt Nord", "", "", "", ""};
        info.steuerfall.dateiname = "Fall";
        wert("/UBAR/Allg/E6000016", "Muster");
        wert("/UBAR/Allg/E6000011", "Max");
        wert(kKennzahlFeld, "Schreinerei");
        wert("/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000028", "Beraterin");
        wert("/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000029", "Berta");
        wert("/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000033", "0301234");
    }
    // Adds one value to the block under its full path.
    void wert(const std::string& pfad, const std::string& w) { block.addWert(ZOKIdentifier(pfad, true), w); }
    // Builds the print data at the first call and returns the same object from then on. The delay
    // lets a test complete block and info first, and the single object lets a suppression set by
    // the fixation show up in kennzahl() afterwards.
    mirt::zok2::PrintDaten& daten() {
        if (!printDaten)
            printDaten = std::make_unique<mirt::zok2::PrintDaten>(&block, 0, 1, &formular, &info,
                                                                  dir.pfad() + "/druck.pdf", &options);
        return *printDaten;
    }
    // Asks the print data and not the meta model directly, so the answer is "100" normally and
    // empty once Kennzahlen are suppressed.
    std::string kennzahl() {
        const ZOKIdentifier id(kKennzahlFeld, true);
        return daten().getKennzahl(&id);
    }

    mirt::zok2::ZOKEErklDaten block;
    mirt_test::FixtureValidator formular{&mirt_q35_2022::Meta_mirt_q35_2022::getInstance(), {}};
    mirthost::VerarbeitungsInformation info;
    mirthost::VerarbeitungsOptionen options;
    printtest::TempDir dir;
    // Declared last and therefore destroyed first, while the block, the form, the information and
    // the options it was given pointers to still exist.
    std::unique_ptr<mirt::zok2::PrintDaten> printDaten;
};

// The fixation element's parameters of the built-in template that matter here.
void vorlagenParameter(p2::SimplyTypedMap& p) {
    p.setStringVariable("feldid.stpfl1.nachname", "/UBAR/Allg/E6000016");
    p.setStringVariable("feldid.stpfl1.vorname", "/UBAR/Allg/E6000011");
    p.setStringVariable("prefix.steuernummer", "Steuernummer ");
    p.setStringVariable("prefix.ordnungsbegriff", "Ordnungsbegriff ");
    p.setStringVariable("mitwirkung.telefon.feldid", "/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000033");
    p.setStringVariable("mitwirkung.telefon.prefixWennNumerisch", "Telefon: ");
    p.setStringVariable("mitwirkung.berater", "Mit Berater angefertigt.");
}

// Repeats the choice of document type with the plug-in's real print data: FZD and FZDoMStB must
// blank the Kennzahl 100, KE must keep it.
TEST(OverPrintDaten, FormFixationSuppressesKennzahlenForTheReleaseDocuments) {
    struct Fall {
        const char* berater;
        bool signiert;
        std::string typ;
        bool unterdrueckt;
    };
    const std::vector<Fall> faelle = {
        {"1", false, "FZD", true}, {"0", true, "FZDoMStB", true}, {nullptr, false, "KE", false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        Druck d;
        // Has to precede the first call of daten() in this case, so that the print data is built
        // over a finished block.
        if (fall.berater) d.wert(kBerater, fall.berater);
        d.info.steuerfall.signiert = fall.signiert;
        p2::BaseIntrusivePtr<p2::FormatState> state(new p2::FormatState);
        // The fixation finds its data through the service registered under this name; without it
        // the run would end with no exports.
        state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(),
                               new p2::DataSetServiceMIRTDataImpl(&d.daten()));
        state->getGlobalVariables()->setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), 2);
        p2::BaseIntrusivePtr<p2::SimplyTypedMap> parameter(new p2::SimplyTypedMap), exporte(new p2::SimplyTypedMap);
        vorlagenParameter(*parameter);
        // Shows that the Kennzahl is there before the run, so an empty one afterwards is the work
        // of the fixation.
        ASSERT_EQ(d.kennzahl(), "100");
        mirt::ubar_q35::UBAR_Q35_Vorbereitung().evaluate(state.get(), {}, parameter.get(), exporte.get());

        EXPECT_EQ(d.kennzahl(), fall.unterdrueckt ? "" : "100");
        EXPECT_EQ(Umgebung::text(*exporte, "export.dokument.typ"), fall.typ);
        EXPECT_EQ(Umgebung::text(*exporte, "export.steuernamen"), "Muster Max");
        EXPECT_EQ(Umgebung::text(*exporte, "steuernummer_oder_ordnungsbegriff_seite1"), "Steuernummer 198/123/45678");
        EXPECT_EQ(Umgebung::text(*exporte, "export.meta.finanzamtname"), "Finanzamt Nord");
        // Both release documents take the co-operation values from the ".ende" variables, KE from
        // the plain ones.
        const std::string ende = fall.typ == "KE" ? "" : ".ende";
        EXPECT_EQ(Umgebung::text(*exporte, "export.mitwirkung.nachname" + ende), "Beraterin");
        EXPECT_EQ(Umgebung::text(*exporte, "export.mitwirkung.aufbereiteteTelefonNr" + ende), "Telefon: 0301234");
        EXPECT_EQ(Umgebung::text(*exporte, "export.mitwirkung.ende"), fall.typ == "KE" ? "" : "ja");
        // The exported name is composed from period, case name and number, independent of the
        // druck.pdf given to the print data.
        EXPECT_EQ(Umgebung::text(*exporte, "mirtprint.output.filename"), "2022Fall9198012345678.pdf");
    }
}

// Feeds a field's properties from the print data into the engine's conditions and evaluates them
// without a print.
TEST(OverPrintDaten, FieldConditionsOnAFieldOfTheBlock) {
    Druck d;
    Umgebung u;
    // Puts the service over the real print data in place of the environment's own, so the
    // conditions see the declaration block.
    u.useService(new p2::DataSetServiceMIRTDataImpl(&d.daten()));
    // The field as the engine hands it to the conditions: from the print data.
    const ZOKIdentifier id(kKennzahlFeld, true);
    using Item = p2::DataItemSetMIRTData2;
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), kKennzahlFeld);
    item->setStringProperty(Item::getPropertyKennzahl(), d.daten().getKennzahl(&id));
    item->setStringProperty(Item::getPropertySachbereich(), d.daten().getSachbereich(&id));
    item->setUnsignedProperty(Item::getPropertyMzi(), 1);
    // The conditions look at the service's current field, so it must be set before the first
    // evaluate.
    u.service->setCurrentDataField(new p2::DataItemDataField(item));

    p2::BaseIntrusivePtr<p2::Bedingung_hatKennzahl_istSachbereichswechsel> wechsel(
        new p2::Bedingung_hatKennzahl_istSachbereichswechsel);
    // No previous Sachbereich is stored yet, which counts as a change.
    EXPECT_TRUE(wechsel->evaluate(u.state.get()));
    // Equal to the field's own Sachbereich 15, so the same condition now finds no change.
    u.global().setStringVariable(p2::getContext_KEY_LETZTER_SB(), "15");
    EXPECT_FALSE(wechsel->evaluate(u.state.get()));
    p2::BaseIntrusivePtr<p2::Bedingung_hatUSB> usb(new p2::Bedingung_hatUSB);
    EXPECT_FALSE(usb->evaluate(u.state.get()));
    EXPECT_EQ(logCount(1, "hat kein USB"), 1);
}

// Prints the whole built-in template twice, with and without adviser, and checks the text of the
// finished PDF. This covers the way from the fixation's variables through the print classes to the
// page.
TEST(OverPrintDaten, TheBuiltInTemplatePrintsTheDeclarationsTexts) {
    for (bool berater : {true, false}) {
        SCOPED_TRACE(berater ? "FZD" : "KE");
        resetLog();
        Druck d;
        if (berater) d.wert(kBerater, "1");
        std::string vorlage;
        // An ASSERT leaves the whole test function, so a failure here also skips the remaining
        // document type.
        ASSERT_TRUE(mirt::zok2::PrintUtils::getPageDescription(nullptr, mirt::ubar_q35::kDruckvorlage,
                                                               mirt::ubar_q35::kDruckvorlageGepackt,
                                                               mirt::ubar_q35::kDruckvorlageEntpackt, vorlage));
        p2::ObjectFactory factory;
        // The print classes must be in the factory before the engine gets it, since the template's
        // elements are created through it.
        mirt::ubar_q35::registriereDruckklassen(factory);
        // Drops what loading the template and registering the classes may have logged, so the
        // error check at the end concerns the print alone.
        resetLog();
        mirthost::PrintEngine engine;
        ASSERT_EQ(engine.createPdf(nullptr, &d.daten(), &factory, {}, vorlage, false, nullptr, false), 0);
        // The file is located by the name the print data reports, not by a path put together here.
        const std::string text = printtest::pdfText(d.daten().getAusgabedateiname());
        EXPECT_TRUE(printtest::inOrder(text, {"Für das Finanzamt bestimmt", "Steuernummer 198/123/45678", "Muster Max",
                                              berater ? "Dokument zur Freigabe der übermittelten Daten"
                                                      : "Gewinnermittlung 2022 – übermittelte Daten"}))
            << text;
        EXPECT_NE(text.find("gedruckt mit MIRT-Print 1.0.0/UBAR_2022 39.2.6"), std::string::npos) << text;
        // The release document prints no Kennzahlen.
        const std::size_t zeile = text.find("Art des Betriebs");
        // Needed before the cut below, because substr throws when it starts at npos.
        ASSERT_NE(zeile, std::string::npos) << text;
        // Cuts out the one line. If no line break follows, the length becomes larger than the rest
        // and substr stops at the end of the text.
        const std::string artDesBetriebs = text.substr(zeile, text.find('\n', zeile) - zeile);
        // Looks for 100 in this line only, as the same digits could occur elsewhere on the pages.
        EXPECT_EQ(artDesBetriebs.find("100") != std::string::npos, !berater) << artDesBetriebs;
        // The co-operation block, from the ".ende" variables for the release document.
        EXPECT_TRUE(printtest::inOrder(text, {"Mitwirkung bei der Anfertigung", "Berta Beraterin", "Telefon: 0301234"}))
            << text;
        EXPECT_EQ(text.find("Die Gewinnermittlung wurde unter Mitwirkung") != std::string::npos, berater) << text;
        // The condition in the message keeps front() from being called on an empty list.
        EXPECT_TRUE(logTexts(4).empty()) << (logTexts(4).empty() ? "" : logTexts(4).front());
    }
}

}  // namespace
}  // namespace printvars
