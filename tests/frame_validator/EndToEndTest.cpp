// The whole road of a request over the real form: mirthost reads a
// declaration, runs every check, enrichment and the validator, prints the
// findings and writes the data back. The expected findings are the formal
// check's texts of the error catalogue with the form's line numbers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirthost/Request.h"
#include "tests/support/Datei.h"
#include "tests/support/MirthostAufruf.h"
#include "tests/validator_e2e/Q35Lieferung.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/PluginKonstanten.h"
#include "ubar_q35/UBARDataProcessingService.h"

namespace {

using nlohmann::json;

struct Aufruf {
    int status;
    std::vector<json> zeilen;
    std::string ausgabe;
};

Aufruf mirthost(const std::string& argumente) {
    const mirt_test::MirthostAufruf roh = mirt_test::rufeMirthost(MIRTHOST_PATH, argumente);
    Aufruf a{roh.status, {}, roh.ausgabe};
    std::istringstream in(a.ausgabe);
    for (std::string z; std::getline(in, z);) a.zeilen.push_back(json::parse(z));
    return a;
}

std::string beispiel(const std::string& name) { return std::string(MIRT_SOURCE_DIR) + "/examples/" + name + ".xml"; }

std::string lies(const std::string& pfad) { return mirt_test::leseDatei(pfad); }

std::string temporaer(const std::string& name) {
    return std::string(MIRT_BINARY_DIR) + "/frame_validator_" + name + "_" + std::to_string(::getpid()) + ".xml";
}

// A formal finding of the block "UBAR-2022-0003" as mirthost prints it.
json befund(const std::string& feld, const std::string& index, const std::string& zeile, const std::string& fehlerId,
            const std::string& text) {
    return {{"kind", "error"},
            {"ticket", "UBAR-2022-0003"},
            {"field", feld},
            {"index", index},
            {"firstIndex", "1"},
            {"line", zeile},
            {"indexFields", json::array()},
            {"usb", ""},
            {"privateId", ""},
            {"rule", "formalePruefung"},
            {"errorId", fehlerId},
            {"text", text}};
}

// The enrichments of a block: a telephone code of three characters of the
// code alphabet and an empty order feature (a case with tax number).
void pruefeAnreicherungen(const json& tele, const json& merkmal, const std::string& ticket) {
    EXPECT_EQ(tele["kind"], "teleNummer");
    EXPECT_EQ(tele["ticket"], ticket);
    const std::string code = tele["value"];
    EXPECT_EQ(code.size(), 3u);
    EXPECT_EQ(code.find_first_not_of("123456789ABCDEFGHIJKLMNPQRSTUVWXYZ"), std::string::npos) << code;
    EXPECT_EQ(merkmal, (json{{"kind", "ordnungsmerkmal"}, {"ticket", ticket}, {"value", ""}}));
}

TEST(EndToEndTest, FormalFindingsOfTheExampleWithFaults) {
    const Aufruf lauf = mirthost("check " + beispiel("ubar_2022_formfehler") + " --json");
    EXPECT_EQ(lauf.status, 1) << lauf.ausgabe;
    ASSERT_EQ(lauf.zeilen.size(), 6u) << lauf.ausgabe;
    // The empty group first (the step's own scan), then the formal check in
    // the order of the block's values.
    EXPECT_EQ(lauf.zeilen[0], (json{{"kind", "error"},
                                    {"ticket", "UBAR-2022-0003"},
                                    {"field", "/UBAR[1]/BEin[1]/Umsatz_nicht_steuerbar[1]"},
                                    {"index", ""},
                                    {"firstIndex", "1"},
                                    {"line", ""},
                                    {"indexFields", json::array()},
                                    {"usb", ""},
                                    {"privateId", ""},
                                    {"rule", "formalePruefung"},
                                    {"errorId", "kontextLeer"},
                                    {"text", "Der Kontext '/UBAR[1]/BEin[1]/Umsatz_nicht_steuerbar[1]' ist leer."}}));
    EXPECT_EQ(lauf.zeilen[1], befund("/UBAR[1]/Allg[1]/E6000011[1]", "1", "2", "fuehrendesBlank",
                                     "Der Wert des Feldes '$/UBAR[1]/Allg[1]/E6000011[1]$' darf nicht mit einem "
                                     "Leerzeichen beginnen."));
    EXPECT_EQ(lauf.zeilen[2],
              befund("/UBAR[1]/Allg[1]/E6000017[1]", "1", "5", "feldLeer",
                     "Der Wert des Feldes '$/UBAR[1]/Allg[1]/E6000017[1]$' darf kein Leerstring sein."));
    pruefeAnreicherungen(lauf.zeilen[3], lauf.zeilen[4], "UBAR-2022-0003");
    EXPECT_EQ(lauf.zeilen[5], (json{{"kind", "result"}, {"code", 610001002}, {"errors", 3}, {"hints", 0}}));
}

// All rules (--hints) on the clean examples: no finding either. The plain
// run is the pipeline's end-to-end test.
// The benchmark's generated partnership (tests/validator_e2e/Q35Lieferung.h)
// is clean as well, with the schemas and the host's tax-number definitions
// that an in-process check does not have.
TEST(EndToEndTest, CleanExamplesHaveNoFindingsWithAllRules) {
    mirt_test::q35::Umfang umfang;
    umfang.beteiligte = 3;
    const std::string generiert = temporaer("generiert");
    std::ofstream(generiert, std::ios::binary) << mirt_test::q35::Lieferungsgenerator().lieferung(umfang);
    for (const std::string& name :
         {beispiel("ubar_2022_einzelunternehmen"), beispiel("ubar_2022_mitunternehmer"), generiert}) {
        const Aufruf lauf = mirthost("check " + name + " --json --hints");
        EXPECT_EQ(lauf.status, 0) << name << "\n" << lauf.ausgabe;
        ASSERT_EQ(lauf.zeilen.size(), 3u) << name << "\n" << lauf.ausgabe;
        EXPECT_EQ(lauf.zeilen[0]["kind"], "teleNummer");
        EXPECT_EQ(lauf.zeilen[2], (json{{"kind", "result"}, {"code", 0}, {"errors", 0}, {"hints", 0}}));
    }
    std::remove(generiert.c_str());
}

// The full-run benchmark's delivery (bench/full_run): 500 participants, each
// with SE, AVSE and ER of three rows per list, as many as a declaration may
// hold. Clean through mirthost with all rules; 501 would draw the bound.
TEST(EndToEndTest, FullRunDeliveryOf500ParticipantsIsClean) {
    mirt_test::q35::Umfang umfang;
    umfang.beteiligte = 500;
    const std::string datei = temporaer("fuenfhundert");
    std::ofstream(datei, std::ios::binary) << mirt_test::q35::Lieferungsgenerator().lieferung(umfang);
    const Aufruf lauf = mirthost("check " + datei + " --json --hints");
    std::remove(datei.c_str());
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe.substr(0, 4000);
    ASSERT_EQ(lauf.zeilen.size(), 3u) << lauf.ausgabe.substr(0, 4000);
    EXPECT_EQ(lauf.zeilen[2], (json{{"kind", "result"}, {"code", 0}, {"errors", 0}, {"hints", 0}}));
}

// A failed run says why: its log lines of levels 3 and 4 before the result.
TEST(EndToEndTest, ATestDateNeedsATestCase) {
    const std::string datei = beispiel("ubar_2022_einzelunternehmen");
    const Aufruf echt = mirthost("check " + datei + " --json --setting test.datum=20221231");
    EXPECT_EQ(echt.status, 3) << echt.ausgabe;
    EXPECT_EQ(echt.zeilen,
              (std::vector<json>{{{"kind", "log"},
                                  {"level", 4},
                                  {"text",
                                   "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall "
                                   "\xC3\xBC"
                                   "bergeben werden."}},
                                 {{"kind", "result"}, {"code", 610001019}, {"errors", 0}, {"hints", 0}}}))
        << echt.ausgabe;

    const Aufruf test = mirthost("check " + datei + " --json --test-case --setting test.datum=20221231");
    EXPECT_EQ(test.status, 0) << test.ausgabe;
    ASSERT_FALSE(test.zeilen.empty());
    EXPECT_EQ(test.zeilen.back(), (json{{"kind", "result"}, {"code", 0}, {"errors", 0}, {"hints", 0}}));

    const Aufruf falsch = mirthost("check " + datei + " --json --test-case --setting test.datum=2022");
    EXPECT_EQ(falsch.status, 3) << falsch.ausgabe;
    ASSERT_EQ(falsch.zeilen.size(), 2u) << falsch.ausgabe;
    EXPECT_EQ(falsch.zeilen[0]["kind"], "log");
    EXPECT_EQ(falsch.zeilen[0]["level"], 4);
    EXPECT_EQ(falsch.zeilen[1], (json{{"kind", "result"}, {"code", 610001861}, {"errors", 0}, {"hints", 0}}))
        << falsch.ausgabe;
}

TEST(EndToEndTest, AnUnknownFieldIsReportedAndItsWriteBackRefused) {
    std::string text = lies(beispiel("ubar_2022_einzelunternehmen"));
    const std::string feld = "<E6000017>Schreinerei</E6000017>";
    ASSERT_NE(text.find(feld), std::string::npos);
    text.replace(text.find(feld), feld.size(), feld + "<E6099999>1</E6099999>");
    const std::string eingabe = temporaer("unbekannt");
    const std::string ausgabe = temporaer("unbekannt_zurueck");
    std::ofstream(eingabe, std::ios::binary) << text;
    // Past the schemas, which refuse the field before the plug-in sees it.
    const Aufruf lauf = mirthost("check " + eingabe + " --json --no-validate --output " + ausgabe);
    const Aufruf geprueft = mirthost("check " + eingabe + " --json");
    std::remove(eingabe.c_str());
    EXPECT_EQ(geprueft.status, 3) << geprueft.ausgabe;
    ASSERT_FALSE(geprueft.zeilen.empty());
    EXPECT_EQ(geprueft.zeilen[0]["kind"], "schemaError") << geprueft.ausgabe;
    // The check's finding and result stand; the write-back the engine's
    // writer refuses is named, and --output is not written (status 3).
    EXPECT_EQ(lauf.status, 3) << lauf.ausgabe;
    ASSERT_EQ(lauf.zeilen.size(), 5u) << lauf.ausgabe;
    EXPECT_EQ(lauf.zeilen[0],
              (json{{"kind", "error"},
                    {"ticket", "UBAR-2022-0001"},
                    {"field", "/UBAR[0]/Allg[0]/E6099999[0]"},
                    {"index", "0"},
                    {"firstIndex", "0"},
                    {"line", ""},
                    {"indexFields", json::array()},
                    {"usb", ""},
                    {"privateId", ""},
                    {"rule", "formalePruefung"},
                    {"errorId", "feldUnbekannt"},
                    {"text",
                     "Das Feld '$/UBAR[0]/Allg[0]/E6099999[0]$' wird im angegebenen Veranlagungszeitraum bzw. "
                     "bei der angegebenen Veranlagungsart nicht unterst\xC3\xBCtzt."}}));
    EXPECT_EQ(lauf.zeilen[3]["kind"], "output");
    EXPECT_NE(lauf.zeilen[3]["error"].get<std::string>().find("'/UBAR/Allg/E6099999' is not modelled"),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_EQ(lauf.zeilen[4], (json{{"kind", "result"}, {"code", 610001002}, {"errors", 1}, {"hints", 0}}));
    // The engine's writer refuses the field: nothing is written back.
    EXPECT_FALSE(std::ifstream(ausgabe).good());
    std::remove(ausgabe.c_str());
}

// ---- in process, over the real form ----

using mirt::zok2::ZOKEErklDaten;

const ZOKEErklDaten& block(mirthost::VerarbeitungsAuftrag& auftrag) {
    auto* liste = dynamic_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    if (liste == nullptr || liste->getAnzahl() != 1) throw std::runtime_error("one data block expected");
    return dynamic_cast<const ZOKEErklDaten&>(*liste->getNutzdatenblock(0));
}

std::vector<std::string> werte(const ZOKEErklDaten& daten) {
    std::vector<std::string> out;
    for (const auto& [id, wert] : daten.getWerte()) {
        std::string text = id.getFeldkennung();
        for (int i : id.getIndizes()) text += "[" + std::to_string(i) + "]";
        out.push_back(text + "=" + wert);
    }
    return out;
}

TEST(EndToEndTest, TheWrittenBackDeclarationReadsBackIntoTheProcessedValues) {
    mirt::ubar_q35::UBARDataProcessingService dienst(mirt::ubar_q35::getFormValidator(), nullptr, 0, 0,
                                                     mirt::ubar_q35::kPluginProperties, new mirthost::HostHandle);
    const std::string original = lies(beispiel("ubar_2022_einzelunternehmen"));
    mirthost::VerarbeitungsAuftrag auftrag(original);
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    ASSERT_EQ(dienst.readDaten(&auftrag), 0);
    ASSERT_EQ(dienst.process(&auftrag, &optionen, &ergebnisse), 0);
    ASSERT_EQ(dienst.writeDaten(&auftrag), 0);
    ASSERT_TRUE(auftrag.hasOutputXml);
    const ZOKEErklDaten& verarbeitet = block(auftrag);
    const std::string tele = verarbeitet.getTeleNummer();
    ASSERT_EQ(tele.size(), 3u);
    EXPECT_EQ(verarbeitet.getWert(mirt::zok2::ZOKIdentifier("/Vorsatz/Bundesfinanzamtsnummer", {1, 1})), "9198");

    // The written-back block in place of the original one.
    std::string wieder = original;
    const std::size_t anfang = wieder.find("<Nutzdatenblock>");
    const std::size_t ende = wieder.rfind("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
    wieder.replace(anfang, ende - anfang, auftrag.outputXml);
    mirthost::VerarbeitungsAuftrag zurueck(wieder);
    ASSERT_EQ(dienst.readDaten(&zurueck), 0);

    std::vector<std::string> erwartet = werte(verarbeitet);
    const auto transient = std::find(erwartet.begin(), erwartet.end(), "/Vorsatz/Bundesfinanzamtsnummer[1][1]=9198");
    ASSERT_NE(transient, erwartet.end());
    erwartet.erase(transient);
    EXPECT_EQ(werte(block(zurueck)), erwartet);
    EXPECT_NE(std::find(erwartet.begin(), erwartet.end(), "/Vorsatz/TeleNummer[1][1]=" + tele), erwartet.end());
    auftrag.releaseNutzdaten();
    zurueck.releaseNutzdaten();
}

}  // namespace
