// What the host cannot show of the header and agriculture rules: values the
// formal check refuses, rounding at the cent, the German date of the run,
// a declaration without header or without LuF, the receipts cap in a partial
// run, and an engine failure inside the two new families. The cases over the
// host are in tests/rules_vorsatz_luf/faelle_vorsatz.py, faelle_weinbau_*.py and
// faelle_forst.py.

#include "rules/RegelDeklarationen.h"
#include "tests/rules_harness/RegelLauf.h"

#include "kalvorrules/runtime/GermanClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::GermanClock;
using kalvorrules_48_0::RtExternalIdentifier;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

using Werte = std::vector<std::pair<RtExternalIdentifier, std::string>>;

RtExternalIdentifier kopffeld(const char* name) { return RtExternalIdentifier(name, {1, 1}, -2); }
RtExternalIdentifier zeilenfeld(const char* name) { return RtExternalIdentifier(name, {1, 1, 1, 1, 1}, -2); }

std::string vorsatz(const std::string& felder) { return "<Vorsatz>" + felder + "</Vorsatz>"; }

// Line 7 (must) and line 6 with their three values each.
std::string weinbau(const std::string& zeile6, const std::string& zeile7) {
    return "<LuF><Weinbau><Richtbetrag><Ertragsrebflaeche>" + zeile6 +
           "</Ertragsrebflaeche></Richtbetrag><Most_Fass_Flasche><Richtbetrag_Most>" + zeile7 +
           "</Richtbetrag_Most></Most_Fass_Flasche></Weinbau></LuF>";
}

// The declared year read as its first four characters: values the formal
// check refuses (four digits), loaded without it.
TEST(VorsatzLufTest, JahrAusDenErstenVierZeichen) {
    struct Fall {
        const char* zeitraum;
        bool abweichend;
    };
    for (const Fall& f : {Fall{"22", true}, Fall{"20a2", true}, Fall{"2022abc", false}, Fall{"2021", true},
                          Fall{"2022", false}, Fall{"02022", true}}) {
        SCOPED_TRACE(f.zeitraum);
        RegelLauf lauf;
        lauf.daten(vorsatz("<Zeitraum>2022</Zeitraum>"))
            .ungeprueft(kopffeld("Zeitraum"), f.zeitraum)
            .heute(2022, 6, 1)
            .regel(Vorsatzdaten_Zeitraum_VZ)
            .regel(Vorsatzdaten_Datum_vor_Veranlagungsjahr)
            .lauf();
        EXPECT_EQ(lauf.befundeVon("109000005").size(), f.abweichend ? 1u : 0u);
        // The hint needs the declared year equal to the assessment year.
        EXPECT_EQ(lauf.befundeVon("109000009").size(), f.abweichend ? 0u : 1u);
    }
}

// The order-number rules compare the code byte for byte.
TEST(VorsatzLufTest, ArtDerOrdnungsnummerGenau) {
    struct Fall {
        const char* art;
        bool stnr;
        std::vector<std::string> befunde;
    };
    const std::vector<Fall> faelle = {
        {"s", false, {}},
        {"o", true, {}},
        {"S ", false, {}},
        {"S", false, {"Fehler 10433 /Vorsatz/StNr(1,1)"}},
        {"O", true, {"Fehler 10434 /Vorsatz/OrdNrArt(1,1)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        RegelLauf lauf;
        lauf.daten(vorsatz(std::string(f.stnr ? "<StNr>9181081508155</StNr>" : "") + "<OrdNrArt>S</OrdNrArt>"))
            .ungeprueft(kopffeld("OrdNrArt"), f.art)
            .regel(Vorsatzdaten_OrdNrArt_NeuaufnahmeStNr)
            .regel(Vorsatzdaten_OrdNrArt_Steuernummer)
            .lauf();
        EXPECT_EQ(kurz(lauf.befunde()), f.befunde);
    }
}

// Without the framework's key check both given with Bescheid "1" pass; "2"
// with both reports once.
TEST(VorsatzLufTest, BescheidMitSchluesselUndAdresse) {
    for (const char* bescheid : {"1", "2"}) {
        SCOPED_TRACE(bescheid);
        RegelLauf lauf;
        lauf.daten(vorsatz(std::string("<Rueckuebermittlung><Bescheid>") + bescheid +
                           "</Bescheid><SchluesselRueckuebermittlung>K-1</SchluesselRueckuebermittlung>"
                           "<AdresseRueckuebermittlung>info@kanzlei-beispiel.de</AdresseRueckuebermittlung>"
                           "</Rueckuebermittlung>"))
            .regel(Rueckuebermittlung_Bescheid_nicht_gewuenscht)
            .lauf();
        if (std::string(bescheid) == "2") {
            EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Fehler 10437 /Vorsatz/Rueckuebermittlung/Bescheid(1,1,1)"));
        } else {
            EXPECT_THAT(lauf.befunde(), IsEmpty());
        }
    }
}

// Products rounded up to the cent (lines 7 to 11) against the exact product
// of line 6, with operands the formal check refuses.
TEST(VorsatzLufTest, RundungAufDenCent) {
    struct Fall {
        const char* name;
        Werte werte;
        std::vector<std::string> befunde;
    };
    const auto z7 = [](const char* richt, const char* ausgaben) {
        return Werte{
            {zeilenfeld("E6700703"), richt}, {zeilenfeld("E6700701"), "1"}, {zeilenfeld("E6700702"), ausgaben}};
    };
    const std::string z7befund = "Fehler 670005 /LuF/Weinbau/Most_Fass_Flasche/Richtbetrag_Most/E6700702(1,1,1,1,1)";
    const std::string z6befund = "Fehler 670003 /LuF/Weinbau/Richtbetrag/Ertragsrebflaeche/E6700603(1,1,1,1,1)";
    const std::vector<Fall> faelle = {
        {"1,361 against 1,37", z7("1,361", "1,37"), {}},
        {"1,361 against 1,36", z7("1,361", "1,36"), {z7befund}},
        {"1,365 against 1,37", z7("1,365", "1,37"), {}},
        {"1,37 against 1,37", z7("1,37", "1,37"), {}},
        {"-1,369 against -1,36", z7("-1,369", "-1,36"), {}},
        {"-1,369 against -1,37", z7("-1,369", "-1,37"), {z7befund}},
        // Line 6 is compared unrounded.
        {"line 6: 1 x 1,361 against 1,37",
         {{zeilenfeld("E6700601"), "1"}, {zeilenfeld("E6700602"), "1,361"}, {zeilenfeld("E6700603"), "1,37"}},
         {z6befund}},
        {"line 6: 1 x 1,361 against 1,361",
         {{zeilenfeld("E6700601"), "1"}, {zeilenfeld("E6700602"), "1,361"}, {zeilenfeld("E6700603"), "1,361"}},
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(weinbau("<E6700601>1</E6700601><E6700602>1,00</E6700602><E6700603>1,00</E6700603>",
                           "<E6700701>1</E6700701><E6700702>1,00</E6700702><E6700703>1,00</E6700703>"));
        for (const auto& [feld, wert] : f.werte) {
            lauf.ungeprueft(feld, wert);
        }
        lauf.regel(Regel_670003).regel(Regel_670005).lauf();
        EXPECT_EQ(kurz(lauf.befunde()), f.befunde);
    }
}

// The hint takes the German date of the reference time: 23:30 UTC on
// 31.12.2022 is 01.01.2023 in Germany.
TEST(VorsatzLufTest, HinweisNachDeutschemDatum) {
    struct Fall {
        std::int64_t utc;
        bool hinweis;
    };
    for (const Fall& f : {Fall{1672529400, false}, Fall{1672525800, true}}) {
        SCOPED_TRACE(f.utc);
        const GermanClock::QuelleSetzen uhr([s = f.utc] { return std::optional<std::int64_t>(s); });
        RegelLauf lauf;
        lauf.modus.zeitpunkt = GermanClock::now();
        lauf.daten(vorsatz("<Zeitraum>2022</Zeitraum>")).regel(Vorsatzdaten_Datum_vor_Veranlagungsjahr).lauf();
        if (f.hinweis) {
            EXPECT_THAT(kurz(lauf.befunde()), ElementsAre("Hinweis 109000009 /Vorsatz/Zeitraum(1,1)"));
            EXPECT_EQ(lauf.fehlerAnzahl(), 0u);
        } else {
            EXPECT_THAT(lauf.befunde(), IsEmpty());
        }
    }
}

// Without any header value the ten mandatory rules report and the header
// group does not run.
TEST(VorsatzLufTest, OhneVorsatz) {
    RegelLauf lauf;
    lauf.daten("<UBAR><Allg><E6000017>Schreinerei</E6000017></Allg></UBAR>").formularRegeln().lauf();
    std::vector<std::string> pflicht;
    for (const Befund& b : lauf.befunde()) {
        if (b.regelKey.compare(0, 9, "/Vorsatz/") == 0) {
            pflicht.push_back(b.regelId + " " + b.feld);
        }
    }
    EXPECT_THAT(pflicht, UnorderedElementsAreArray(std::vector<std::string>{
                             "10436 /Vorsatz/Bundesfinanzamtsnummer", "10438 /Vorsatz/Rueckuebermittlung/Bescheid",
                             "10100 /Vorsatz/AbsName", "10130 /Vorsatz/AbsOrt", "10110 /Vorsatz/AbsStr",
                             "10435 /Vorsatz/Copyright", "10423 /Vorsatz/OrdNrArt", "10425 /Vorsatz/Unterfallart",
                             "10427 /Vorsatz/Vorgang", "109000004 /Vorsatz/Zeitraum"}));
    const std::vector<std::string> gelaufen = lauf.gelaufen();
    EXPECT_THAT(gelaufen, Contains("mvk_Vorsatzdaten_Zeitraum_Pflichtfeld"));
    for (const char* kopf : {"mvk_Vorsatzdaten_Zeitraum_VZ", "mvk_Vorsatzdaten_OrdNrArt_Steuernummer",
                             "mvk_Rueckuebermittlung_Bescheid_nicht_gewuenscht", "mvk_Vorsatzdaten_ID_nicht_erlaubt"}) {
        EXPECT_THAT(gelaufen, Not(Contains(kopf)));
    }
    // Nor does the LuF group, which the declaration lacks; the receipts cap runs once.
    EXPECT_THAT(gelaufen, Not(Contains("mvk_Regel_670050")));
    EXPECT_THAT(gelaufen, Contains("mvk_Regel_670108"));
}

// Called directly on a declaration without LuF, and with a restriction that
// the single-instance rules ignore, no rule of LuF reports.
TEST(VorsatzLufTest, OhneLuFKeinBefund) {
    const RuleFn regeln[] = {Regel_670000, Regel_670001, Regel_670002, Regel_670003, Regel_670004, Regel_670005,
                             Regel_670006, Regel_670007, Regel_670008, Regel_670009, Regel_670010, Regel_670011,
                             Regel_670012, Regel_670013, Regel_670014, Regel_670015, Regel_670016, Regel_670050,
                             Regel_670100, Regel_670101, Regel_670102, Regel_670103, Regel_670104, Regel_670105,
                             Regel_670106, Regel_670107, Regel_670108};
    RegelLauf lauf;
    lauf.daten(vorsatz("<Zeitraum>2022</Zeitraum>") +
               "<UBAR><BEin><USt_StPflicht><Sum><E6000401>-5,00</E6000401></Sum></USt_StPflicht></BEin></UBAR>");
    for (RuleFn r : regeln) {
        lauf.regel(r, {3, 1});
    }
    lauf.lauf();
    EXPECT_THAT(lauf.befunde(), IsEmpty());
    EXPECT_EQ(lauf.schluesselNachRegel().size(), std::size(regeln));
}

// A restriction does not narrow a single-instance rule.
TEST(VorsatzLufTest, EinschraenkungOhneWirkung) {
    RegelLauf lauf;
    lauf.daten(weinbau("", "<E6700701>200</E6700701><E6700702>90,01</E6700702><E6700703>0,45</E6700703>"))
        .regel(Regel_670005, {7, 3})
        .lauf();
    EXPECT_THAT(kurz(lauf.befunde()),
                ElementsAre("Fehler 670005 /LuF/Weinbau/Most_Fass_Flasche/Richtbetrag_Most/E6700702(1,1,1,1,1)"));
}

const char* const kForst =
    "<LuF><Forst_BAus_P51><E6701201>1</E6701201><Holz_Stamm><E6701301>1500,01</E6701301>"
    "<E6701302>300,01</E6701302></Holz_Stamm><Holz_eingeschlagen><E6701401>0,00</E6701401>"
    "<E6701402>0,00</E6701402></Holz_eingeschlagen><GesamtSum><E6701501>300,01</E6701501></GesamtSum>"
    "</Forst_BAus_P51></LuF>"
    "<UBAR><BEin><Kleinunternehmer><Sum><E6000101>100,00</E6000101></Sum></Kleinunternehmer>"
    "<Land_Forst><Sum><E6000301>200,00</E6000301></Sum></Land_Forst>"
    "<USt_StPflicht><Sum><E6000401>300,00</E6000401></Sum></USt_StPflicht>"
    "<USt_StFrei><Sum><E6000501>400,00</E6000501></Sum></USt_StFrei>"
    "<USt_Vereinnahmt_Unentgeltl><Sum><E6000601>500,00</E6000601></Sum></USt_Vereinnahmt_Unentgeltl></BEin></UBAR>";

RtExternalIdentifier hauptform(const char* feld) { return RtExternalIdentifier(feld, {1, 1, 1, 1, 1}, -2); }

// In a partial run only the given fields are addressable: the receipts cap
// over E6701301 alone has no main-form sum and stays silent; with both
// receipts and the five totals given it compares.
TEST(VorsatzLufTest, EinnahmengrenzeImTeillauf) {
    const RtExternalIdentifier einnahmen("E6701301", {1, 1, 1, 1}, -2);
    const RtExternalIdentifier eingeschlagen("E6701401", {1, 1, 1, 1}, -2);
    RegelLauf allein;
    allein.daten(kForst).teilweise({einnahmen}).regel(Regel_670108, {1, 1, 1, 1}).lauf();
    EXPECT_THAT(allein.befundeVon("670108"), IsEmpty());

    RegelLauf mit;
    mit.daten(kForst)
        .teilweise({einnahmen, eingeschlagen, hauptform("E6000101"), hauptform("E6000301"), hauptform("E6000401"),
                    hauptform("E6000501"), hauptform("E6000601")})
        .regel(Regel_670108, {1, 1, 1, 1})
        .lauf();
    EXPECT_THAT(kurz(mit.befundeVon("670108")),
                ElementsAre("Fehler 670108 /LuF/Forst_BAus_P51/Holz_Stamm/E6701301(1,1,1,1)"));

    RegelLauf voll;
    voll.daten(kForst).regel(Regel_670108).lauf();
    EXPECT_EQ(voll.befundeVon("670108").size(), 1u);
}

// An engine failure while a rule of the two new families reports becomes one
// evaluation-error finding of that rule at its anchor; the next rule runs.
TEST(VorsatzLufTest, FehlerDerEngineInDenNeuenFamilien) {
    struct Fall {
        const char* id;
        std::string daten;
        RuleFn regel;
        std::string anker;
    };
    const std::vector<Fall> faelle = {
        {"670005", weinbau("", "<E6700701>200</E6700701><E6700702>90,01</E6700702><E6700703>0,45</E6700703>"),
         Regel_670005, "Fehler 670005 /LuF/Weinbau/Most_Fass_Flasche/Richtbetrag_Most/E6700702(1,1,1,1,1)"},
        {"10434", vorsatz("<StNr>9181081508155</StNr><OrdNrArt>O</OrdNrArt>"), Vorsatzdaten_OrdNrArt_NeuaufnahmeStNr,
         "Fehler 10434 /Vorsatz/OrdNrArt(1,1)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        RegelLauf lauf;
        lauf.daten(f.daten)
            .meldungFehler(f.id, "Ergebnis voll")
            .regel(f.regel)
            .regel(Vorsatzdaten_Zeitraum_Pflichtfeld)
            .lauf();
        const std::vector<Befund> befunde = lauf.befundeVon(f.id);
        ASSERT_EQ(befunde.size(), 1u);
        EXPECT_EQ(kurz(befunde[0]), f.anker);
        EXPECT_EQ(befunde[0].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis voll");
        EXPECT_EQ(lauf.befundeVon("109000004").size(), 1u);
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
