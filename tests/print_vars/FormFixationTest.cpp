/*
 * Runs the form's fixation UBAR_Q35_Vorbereitung, which sets plug-in globals, chooses the document
 * type and exports the co-operation fields around a run of the general declaration fixation.
 * Formular supplies a complete declaration for a given period, and a recording data-set service
 * notes which fields are asked for and in which order. The tests compare exports, globals, log
 * lines and the suppression of Kennzahlen, mostly to pin down the order of the steps. That order
 * shows in what has already been written when a run stops early.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "mirtapi/print2/PrintEngine.h"
#include "tests/print_vars/PrintVarsSupport.h"
#include "ubar_q35/UBAR_Q35_Vorbereitung.h"

namespace printvars {
namespace {

const char* const kBerater = "/UBAR/Steuerberater/Mitwirkung/E6000035";
// The surname's path from 2022 on; earlier periods read it from a different path.
const char* const kNachname = "/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000028";
const char* const kTelefon = "/UBAR/Steuerberater/Mitwirkung/Anfertigung/E6000033";
const std::vector<std::string> kMitwirkung = {"nachname", "vorname",     "strasse",        "ort",
                                              "freitext", "bearbeiterk", "mandantennummer"};

// The data-set service of the engine that records the fields asked for.
class AufzeichnenderService : public p2::DataSetServiceMIRTDataImpl {
public:
    using DataSetServiceMIRTDataImpl::DataSetServiceMIRTDataImpl;
    // The name is noted before the lookup, so fields that are asked for but do not exist are
    // recorded as well.
    bool getDataField(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) override {
        gefragt.push_back(name);
        return DataSetServiceMIRTDataImpl::getDataField(name, out);
    }
    // Index of the first request for the field. A field never asked for yields the size of the
    // list, so compare with gefragt.size() before relying on the position.
    std::size_t position(const std::string& name) const {
        return static_cast<std::size_t>(std::find(gefragt.begin(), gefragt.end(), name) - gefragt.begin());
    }
    std::vector<std::string> gefragt;
};

// A declaration of the given period with the template's parameters.
struct Formular : Umgebung {
    // The service gets the address of daten, which exists by then because it belongs to the base
    // class. The pointer is kept so that tests can read the record after the run.
    explicit Formular(const std::string& zeitraum = "2022") : aufzeichnung(new AufzeichnenderService(&daten)) {
        useService(aufzeichnung);
        auto& e = daten.erklaerung;
        e.setVorsatzZeitraum(zeitraum);
        e.setVorsatzOrdNrArt("S");
        e.setVorsatzStNr("9198012345678");
        e.setEmpfaengerId("F");
        e.setEmpfaenger("9198");
        // The key must match the Empfaenger set above.
        daten.options.finanzaemter["9198"] = {"Finanzamt Nord", "", "", "", ""};
        global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), 2);
        global().setStringVariable("mirt.betriebsmodus", "2");
        // The version line prints the first three parts with dots, so this becomes 1.0.0.
        global().setStringVariable("mirt.print.mirtPrintVersion", "1, 0, 0, 0");
        parameter->setStringVariable("prefix.steuernummer", "Steuernummer ");
        parameter->setStringVariable("mitwirkung.berater", "Mit Berater angefertigt.");
        parameter->setStringVariable("block103031_beschreibung_zusatz", "Zusatztext");
        parameter->setStringVariable("mitwirkung.telefon.feldid", kTelefon);
        parameter->setStringVariable("mitwirkung.telefon.prefixWennNumerisch", "Telefon: ");
        // A field with a Kennzahl, to see the suppression.
        daten.metas["/UBAR/BEin/E6000401"].kennzahl = "111";
    }
    void evaluate() {
        mirt::ubar_q35::UBAR_Q35_Vorbereitung().evaluate(state.get(), {}, parameter.get(), exporte.get());
    }
    // An empty Kennzahl means suppressed, because the constructor has given this field the value
    // 111.
    bool kennzahlUnterdrueckt() const {
        const printtest::FakeIdentifier id("/UBAR/BEin/E6000401", {1, 1, 1}, -2);
        return daten.getKennzahl(&id).empty();
    }
    // The seven co-operation variables written, plain or with ".ende".
    int mitwirkung(bool ende) const {
        int n = 0;
        // A bool adds 0 or 1, so the sum is the number of variables present.
        for (const std::string& v : kMitwirkung) n += hatExport("export.mitwirkung." + v + (ende ? ".ende" : ""));
        return n;
    }

    p2::BaseIntrusivePtr<AufzeichnenderService> aufzeichnung;
};

// An adviser value of "1" gives FZD whether signed or not. Otherwise a signature gives FZDoMStB
// and no signature KE; "0" counts like an absent field.
TEST(FormFixation, DocumentTypes) {
    struct Fall {
        const char* name;
        const char* berater;  // value of the adviser field, null: absent
        bool signiert, ohneDokumenttyp, mitFeld;
        std::string typ;
        bool unterdrueckt, ende;
        const char* zusatz;
    };
    // FZD sets the end mark in any case, FZDoMStB only when a co-operation field exists; the phone
    // number, present in each case, does not count. The additional text depends on the adviser
    // alone, so it stays empty even in the case without document type.
    const std::vector<Fall> faelle = {
        {"adviser", "1", false, false, false, "FZD", true, true, ""},
        {"adviser with field", "1", true, false, true, "FZD", true, true, ""},
        {"adviser 0, signed", "0", true, false, false, "FZDoMStB", true, false, "Zusatztext"},
        {"no adviser, signed, field", nullptr, true, false, true, "FZDoMStB", true, true, "Zusatztext"},
        {"neither", nullptr, false, false, true, "KE", false, false, "Zusatztext"},
        {"adviser 0, unsigned", "0", false, false, false, "KE", false, false, "Zusatztext"},
        {"without document type", "1", true, true, true, "", false, false, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Formular f;
        if (fall.berater) f.daten.add(kBerater, fall.berater);
        f.daten.fall().signiert = fall.signiert;
        f.daten.info.ohneDokumenttyp = fall.ohneDokumenttyp;
        if (fall.mitFeld) f.daten.add(kNachname, "Beraterin");
        f.daten.add(kTelefon, "0301234");
        f.evaluate();

        // The null test must come first, since a std::string must not be built from a null
        // pointer.
        const bool mitBerater = fall.berater && std::string(fall.berater) == "1";
        const bool endeTyp = fall.typ == "FZD" || fall.typ == "FZDoMStB";
        // The type variable is written even when it is empty, which comparing the text alone would
        // not show.
        EXPECT_TRUE(f.hatExport("export.dokument.typ"));
        EXPECT_EQ(f.exportText("export.dokument.typ"), fall.typ);
        EXPECT_EQ(f.kennzahlUnterdrueckt(), fall.unterdrueckt);
        EXPECT_EQ(f.daten.kennzahlenUnterdrueckt, fall.unterdrueckt);
        EXPECT_EQ(f.hatExport("export.mitwirkung.berater"), mitBerater);
        EXPECT_EQ(f.exportText("export.mitwirkung.berater"), mitBerater ? "Mit Berater angefertigt." : "");
        EXPECT_TRUE(f.hatExport("export.block103031.beschreibung.zusatz"));
        EXPECT_EQ(f.exportText("export.block103031.beschreibung.zusatz"), fall.zusatz);
        EXPECT_EQ(f.hatExport("export.mitwirkung.ende"), fall.ende);
        EXPECT_EQ(f.exportText("export.mitwirkung.ende"), fall.ende ? "ja" : "");
        // Only fields that exist are exported, to the variables of the type.
        EXPECT_EQ(f.mitwirkung(endeTyp), fall.mitFeld ? 1 : 0);
        // The other group of variables must stay untouched, or the template could print the block
        // in two places.
        EXPECT_EQ(f.mitwirkung(!endeTyp), 0);
        EXPECT_EQ(f.exportText(endeTyp ? "export.mitwirkung.nachname.ende" : "export.mitwirkung.nachname"),
                  fall.mitFeld ? "Beraterin" : "");
        // The type is written before the declaration fixation reads it.
        EXPECT_EQ(f.hatExport("export.mitwirkung.aufbereiteteTelefonNr.ende"), endeTyp);
        EXPECT_EQ(f.hatExport("export.mitwirkung.aufbereiteteTelefonNr"), !endeTyp);
        // The digits 9198012345678 print as 198/123/45678: the leading 9 and the 0 after 198 drop
        // out.
        EXPECT_EQ(f.exportText("steuernummer_oder_ordnungsbegriff_seite1"), "Steuernummer 198/123/45678");
    }
}

// For a period before 2022 the adviser field is ignored although it is "1": no type, no end mark
// and no suppression.
TEST(FormFixation, OlderLayoutBefore2022) {
    Formular f("2021");
    f.daten.add(kBerater, "1");
    f.daten.add("/UBAR/Mitwirkung/E6000028", "Alt");
    // Both paths carry a value, so the exported "Alt" proves that the older one was read.
    f.daten.add(kNachname, "Neu");
    f.evaluate();
    EXPECT_FALSE(f.hatExport("export.dokument.typ"));
    EXPECT_FALSE(f.hatExport("export.mitwirkung.berater"));
    EXPECT_FALSE(f.hatExport("export.block103031.beschreibung.zusatz"));
    EXPECT_FALSE(f.hatExport("export.mitwirkung.ende"));
    EXPECT_FALSE(f.daten.kennzahlenUnterdrueckt);
    EXPECT_EQ(f.exportText("export.mitwirkung.nachname"), "Alt");
    EXPECT_EQ(f.mitwirkung(false), 1);
    EXPECT_EQ(f.mitwirkung(true), 0);
    EXPECT_EQ(f.exportText("export.meta.veranlagungszeitraum.kurzform"), "21");
    // The older fields are asked for after the declaration fixation has run.
    const auto& gefragt = f.aufzeichnung->gefragt;
    // Makes sure the phone field was requested at all, which also guarantees that the list is not
    // empty for back() below.
    ASSERT_LT(f.aufzeichnung->position(kTelefon), gefragt.size());
    EXPECT_LT(f.aufzeichnung->position(kTelefon), f.aufzeichnung->position("/UBAR/Mitwirkung/E6000028"));
    EXPECT_EQ(gefragt.back(), "/UBAR/Mitwirkung/E6000032");
}

TEST(FormFixation, PluginGlobalsAndVersionLine) {
    Formular f;
    f.evaluate();
    EXPECT_EQ(f.globalText("mirt.print.PluginName"), "checkUBAR_2022");
    EXPECT_EQ(f.globalText("mirt.print.PluginVersion"), "39, 2, 6, 0");
    // Built from the global print version and the plug-in version, the fourth part of both left
    // out: 39, 2, 6, 0 becomes 39.2.6.
    EXPECT_EQ(f.exportText("export.meta.programmversion"), "gedruckt mit MIRT-Print 1.0.0/UBAR_2022 39.2.6");
    const std::vector<std::string> trace = logTexts(0);
    // Stops here on a different count, since the two lines below index the list.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], "{{ Einstieg >>mirt::ubar_q35::UBAR_Q35_Vorbereitung::evaluate<<");
    EXPECT_EQ(trace[1], "}} Ausstieg >>mirt::ubar_q35::UBAR_Q35_Vorbereitung::evaluate<<");
}

// The conversion accepts a text only as a whole, so even the leading blank in " 2022" makes it
// throw.
TEST(FormFixation, APeriodThatIsNoWholeNumberThrows) {
    for (const char* zeitraum : {"20x2", "", " 2022"}) {
        SCOPED_TRACE(zeitraum);
        Formular f(zeitraum);
        EXPECT_THROW(f.evaluate(), boost::bad_lexical_cast);
        // The period is converted before the first export but after the plug-in globals are set,
        // so the globals remain.
        EXPECT_TRUE(f.exporte->getEntries().empty());
        EXPECT_EQ(f.globalText("mirt.print.PluginName"), "checkUBAR_2022");
        EXPECT_EQ(f.globalText("mirt.print.PluginVersion"), "39, 2, 6, 0");
        // The closing trace line appears although an exception leaves evaluate, so entry and exit
        // stay paired.
        EXPECT_EQ(logCount(0, "}} Ausstieg >>mirt::ubar_q35::UBAR_Q35_Vorbereitung::evaluate<<"), 1);
    }
}

TEST(FormFixation, MissingObjects) {
    {
        Formular f;
        f.state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), nullptr);
        f.evaluate();
        EXPECT_TRUE(f.exporte->getEntries().empty());
        // Without a service the fixation returns before it sets the globals; with a service
        // lacking data, as in the next case, they are already set.
        EXPECT_FALSE(f.global().hasVariable("mirt.print.PluginName"));
        EXPECT_TRUE(logTexts(4).empty());
    }
    {
        Formular f;
        f.useService(new p2::DataSetServiceMIRTDataImpl(nullptr));
        f.evaluate();
        EXPECT_TRUE(f.exporte->getEntries().empty());
        EXPECT_EQ(f.globalText("mirt.print.PluginName"), "checkUBAR_2022");
        EXPECT_EQ(logTexts(4), std::vector<std::string>{"Keine Steuerfalldaten vorhanden. Besteht eine MIRTData "
                                                        "Anbindung? Klasse nicht funktionsfaehig!"});
    }
    {
        Formular f;
        mirt::zok2::ZOKDaten ohneVorsatz("");
        f.daten.block = &ohneVorsatz;
        f.evaluate();
        EXPECT_TRUE(f.exporte->getEntries().empty());
        // A single error with this fixation's own wording, so the run ends before the declaration
        // fixation could add its message.
        EXPECT_EQ(logTexts(4), std::vector<std::string>{"Steuerfalldaten liegen nicht im erwarteten Format vor"});
    }
    {
        // Without global store: no plug-in globals; the fixation base then stops the print.
        Formular f;
        f.state->ohneGlobale = true;
        EXPECT_THROW(f.evaluate(), p2::PrintException);
        EXPECT_FALSE(f.global().hasVariable("mirt.print.PluginName"));
        // The type was exported before the exception, so a stopped run can leave part of the
        // exports behind.
        EXPECT_EQ(f.exportText("export.dokument.typ"), "KE");
    }
    {
        Formular f;
        // A missing parameter map is answered with an exception, not with a log line as for
        // missing data.
        EXPECT_THROW(mirt::ubar_q35::UBAR_Q35_Vorbereitung().evaluate(f.state.get(), {}, nullptr, f.exporte.get()),
                     p2::PrintException);
    }
}

}  // namespace
}  // namespace printvars
