// What the host cannot show of the rules of the business income: partial
// runs through the form's field-to-rule table (which rules start, what is
// addressable), and an engine failure inside a rule of each new family and
// of a hand-written hint. The cases over the host are in the
// faelle_bein_*.py tables.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rules of the business income among the timing keys of a run.
std::vector<std::string> einnahmenregeln(const RegelLauf& lauf) {
    static const std::vector<std::string> bein = {"Ubar_6002", "Ubar_6003", "Ubar_60057", "Ubar_6040"};
    std::vector<std::string> aus;
    for (const std::string& k : lauf.gelaufen()) {
        for (const std::string& p : bein) {
            if (k.compare(0, 4 + p.size(), "mvk_" + p) == 0) {
                aus.push_back(k.substr(4));
                break;
            }
        }
    }
    return aus;
}

// Small business income: rows 2 and 5 hold an amount without designation,
// and the total 99 is not the sum 55.
std::string kleinunternehmer() {
    std::string zeilen;
    for (int r = 1; r <= 5; ++r) {
        const std::string betrag = "<E6000103>" + std::to_string(r == 2 ? 20 : r == 5 ? 5 : 10) + ",00</E6000103>";
        zeilen += "<Einz>" + (r == 2 || r == 5 ? std::string() : "<E6000102>Posten</E6000102>") + betrag + "</Einz>";
    }
    return "<UBAR><BEin><Kleinunternehmer>" + zeilen +
           "<Sum><E6000101>99,00</E6000101></Sum></Kleinunternehmer></BEin></UBAR>";
}

const char* const kZeile2 = "Fehler 600300 /UBAR/BEin/Kleinunternehmer/Einz/E6000102(1,1,1,2,1)";
const char* const kZeile5 = "Fehler 600300 /UBAR/BEin/Kleinunternehmer/Einz/E6000102(1,1,1,5,1)";
const char* const kSumme = "Fehler 600302 /UBAR/BEin/Kleinunternehmer/Sum/E6000101(1,1,1,1,1)";

std::vector<std::string> listenbefunde(const RegelLauf& lauf) {
    std::vector<std::string> aus;
    for (const char* id : {"600300", "600301", "600302"}) {
        for (const std::string& b : kurz(lauf.befundeVon(id))) aus.push_back(b);
    }
    return aus;
}

TEST(BeinRegelnTest, DerTeillaufDerListeGibtDieBefundeDesVollenLaufs) {
    RegelLauf voll;
    voll.daten(kleinunternehmer()).formularRegeln().lauf();
    EXPECT_THAT(listenbefunde(voll), ElementsAre(kZeile2, kZeile5, kSumme));

    RegelLauf liste;
    liste.daten(kleinunternehmer())
        .formularRegeln()
        .teilweise({RtExternalIdentifier("/UBAR/BEin/Kleinunternehmer", {1, 1, 1}, -2)})
        .lauf();
    EXPECT_THAT(listenbefunde(liste), ElementsAre(kZeile2, kZeile5, kSumme));
}

TEST(BeinRegelnTest, DerTeillaufEinerZeileSiehtNurDieseZeile) {
    RegelLauf zeile;
    zeile.daten(kleinunternehmer())
        .formularRegeln()
        .teilweise({RtExternalIdentifier("/UBAR/BEin/Kleinunternehmer/Einz", {1, 1, 1, 2}, -2)})
        .lauf();
    EXPECT_THAT(einnahmenregeln(zeile), ElementsAre("Ubar_600300"));
    EXPECT_THAT(kurz(zeile.befunde()), ElementsAre(kZeile2));
}

TEST(BeinRegelnTest, DieSummeAlleinSiehtKeineZeilen) {
    // The total is not the sum of the rows, but with only the total named
    // the row amounts are not addressable: neither given nor summed.
    RegelLauf voll;
    voll.daten(kleinunternehmer()).regel(Ubar_600302).lauf();
    EXPECT_THAT(kurz(voll.befunde()), ElementsAre(kSumme));
    RegelLauf lauf;
    lauf.daten(kleinunternehmer())
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6000101", {1, 1, 1, 1, 1}, -2)})
        .lauf();
    EXPECT_THAT(einnahmenregeln(lauf), ElementsAre("Ubar_600301", "Ubar_600302", "Ubar_600210"));
    EXPECT_THAT(lauf.befunde(), IsEmpty());
}

// Private share 600 against leasing 500, the register's vehicle
// depreciation 0: Ubar_600576 in the full run.
const char* const kKfz =
    "<UBAR><BEin><Nutzung_Priv_Kfz><Sum><E6000901>600,00</E6000901></Sum></Nutzung_Priv_Kfz></BEin>"
    "<BAus><KFZ_u_Fahrtkosten><Leasing><Sum><E6005801>500,00</E6005801></Sum></Leasing></KFZ_u_Fahrtkosten>"
    "</BAus></UBAR><AVUBAR><Bewegliche_WG><KFZ><Sum><E6007321>0,00</E6007321></Sum></KFZ></Bewegliche_WG></AVUBAR>";
const char* const kKfzHinweis = "Hinweis 600576 /UBAR/BEin/Nutzung_Priv_Kfz/Sum/E6000901(1,1,1,1,1)";

TEST(BeinRegelnTest, DieKfzHinweiseImTeillauf) {
    RegelLauf voll;
    voll.modus.regelart = 1;
    voll.daten(kKfz).formularRegeln().lauf();
    EXPECT_THAT(kurz(voll.befunde()), ElementsAre(kKfzHinweis));

    // Line 19 alone: both hints start; the register total and the costs are
    // not addressable, so neither reports.
    RegelLauf allein;
    allein.modus.regelart = 1;
    allein.daten(kKfz).formularRegeln().teilweise({RtExternalIdentifier("E6000901", {1, 1, 1, 1, 1}, -2)}).lauf();
    EXPECT_THAT(einnahmenregeln(allein), ElementsAre("Ubar_600576", "Ubar_600577"));
    EXPECT_THAT(allein.befunde(), IsEmpty());

    // All nine fields named: as in the full run.
    RegelLauf alle;
    alle.modus.regelart = 1;
    alle.daten(kKfz)
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6000901", {1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6002701", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6005801", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6005903", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6006003", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6006103", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6004202", {1, 1, 1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6002101", {1, 1, 1, 1}, -2),
                    RtExternalIdentifier("E6007321", {1, 1, 1, 1, 1}, -2)})
        .lauf();
    EXPECT_THAT(einnahmenregeln(alle), ElementsAre("Ubar_600576", "Ubar_600577"));
    EXPECT_THAT(kurz(alle.befunde()), ElementsAre(kKfzHinweis));
}

TEST(BeinRegelnTest, Zeile22StartetIhreDreiRegeln) {
    RegelLauf lauf;
    lauf.daten("<UBAR><BEin><Weitere_Angabe><E6001201>500,00</E6001201></Weitere_Angabe></BEin></UBAR>")
        .formularRegeln()
        .teilweise({RtExternalIdentifier("E6001201", {1, 1, 1, 1}, -2)})
        .lauf();
    EXPECT_THAT(einnahmenregeln(lauf), ElementsAre("Ubar_600253", "Ubar_600260", "Ubar_600271"));
}

// An engine failure while the rule reports: one evaluation-error finding of
// the rule at its anchor and the first tuple, under the rule's kind.
struct Fehlerfall {
    RuleFn regel;
    const char* id;
    const char* daten;
    const char* befund;
    const char* schluessel;
};

TEST(BeinRegelnTest, EinFehlerBeimMeldenWirdEinBefundDerRegel) {
    const Fehlerfall faelle[] = {
        {Ubar_600240, "600240",
         "<UBAR><BEin><USt_StPflicht><Sum><E6000401>-50,00</E6000401></Sum></USt_StPflicht></BEin></UBAR>",
         "Fehler 600240 /UBAR/BEin/USt_Vereinnahmt_Unentgeltl/Sum/E6000601(1,1,1,1,1)",
         "/UBAR/BEin/USt_Vereinnahmt_Unentgeltl/Sum/Ubar_600240"},
        {Ubar_604009, "604009",
         "<UBAR><Erg_Angabe><Rueckl_stille_Reserve><Aufloesung><GesamtSum><E6006302>0,00</E6006302></GesamtSum>"
         "</Aufloesung></Rueckl_stille_Reserve></Erg_Angabe></UBAR>",
         "Fehler 604009 /UBAR/BEin/Weitere_Angabe/E6001101(1,1,1,1)", "/UBAR/BEin/Weitere_Angabe/Ubar_604009"},
        {Ubar_600250, "600250",
         "<UBAR><BEin><USt_StPflicht><Sum><E6000401>1000,00</E6000401></Sum></USt_StPflicht>"
         "<USt_Vereinnahmt_Unentgeltl><Sum><E6000601>68,99</E6000601></Sum></USt_Vereinnahmt_Unentgeltl></BEin></UBAR>",
         "Hinweis 600250 /UBAR/BEin/USt_Vereinnahmt_Unentgeltl/Sum/E6000601(1,1,1,1,1)",
         "/UBAR/BEin/USt_Vereinnahmt_Unentgeltl/Sum/Ubar_600250"},
    };
    for (const Fehlerfall& f : faelle) {
        RegelLauf lauf;
        lauf.daten(f.daten).meldungFehler(f.id, "Ergebnis nicht beschreibbar").regel(f.regel).lauf();
        ASSERT_EQ(lauf.befunde().size(), 1u) << f.id;
        EXPECT_EQ(kurz(lauf.befunde()[0]), f.befund);
        EXPECT_EQ(lauf.befunde()[0].text,
                  "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis nicht beschreibbar");
        EXPECT_EQ(lauf.befunde()[0].regelKey, f.schluessel);
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
