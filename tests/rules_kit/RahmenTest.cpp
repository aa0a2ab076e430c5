// The rule frame over the real engine and form: fixture rules of every range
// shape, defined here on the kit, run through the engine's validation
// command; what they visit, report and let pass.

#include "rules/frame/Rahmen.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

using namespace regelkit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// References made after another was changed at compile time keep every
// component (GCC 12 once lost them; see rules/frame/Referenz.h).
constexpr Ref kZeilenVorher = zeilen(feld("E6007020"));
constexpr Ref kDanach = feld("E6004303");
static_assert(kZeilenVorher.ebenen[3].bis == 99 && kZeilenVorher.ebenen[4].von == 1, "rows at level 3 only");
static_assert(kDanach.anzahl == 6 && kDanach.ebenen[3].von == 1 && kDanach.ebenen[5].bis == 1,
              "every component of a fresh reference is 1");

// A family row's references at its range: the group shapes take the current
// participant, the row shapes the current row of the range's list, the key
// shape the current key's instance; a row range the row gave stays, and so
// does every component of the single shape.
constexpr Ref kInDerZeile = anBereich(feld("E6507012"), bereichVon(gestalt::GROUP_ROWS(6, 4), "E6507011"), "E6507011");
static_assert(kInDerZeile.ebenen[0].von == -1 && kInDerZeile.ebenen[1].von == 1 && kInDerZeile.ebenen[3].von == -1 &&
                  kInDerZeile.ebenen[4].von == 1,
              "participant and row of the tuple");
constexpr Ref kAlleZeilen = anBereich(zeilen(feld("E6507014")), bereichVon(gestalt::GROUP(6), "E6507015"), "E6507015");
static_assert(kAlleZeilen.ebenen[0].von == -1 && kAlleZeilen.ebenen[3].von == 1 && kAlleZeilen.ebenen[3].bis == 99,
              "the row range stays");
constexpr Ref kTiefer = anBereich(feld("E6507039"), bereichVon(gestalt::GROUP(5), "E6507071"), "E6507071");
static_assert(kTiefer.anzahl == 5 && kTiefer.ebenen[0].von == -1 && kTiefer.ebenen[4].von == 1,
              "a reference deeper than the tuple");
constexpr Ref kAmSchluessel =
    anBereich(gruppe("/SE"), bereichVon(gestalt::KEYED(4, "/AVSE", "/SE"), "E6500001"), "E6500001");
static_assert(kAmSchluessel.ebenen[0].von == -6 && kAmSchluessel.ebenen[0].bis == -6, "the key's instance");
constexpr Ref kEinzeln = anBereich(feld("E6000017"), bereichVon(gestalt::SINGLE(4), "E6000017"), "E6000017");
static_assert(kEinzeln.ebenen[0].von == 1 && kEinzeln.ebenen[2].von == 1, "the single shape changes nothing");
// A field of another data group (the main form's legal form read from SE)
// keeps its single instance, in the group and the key shapes alike.
constexpr Ref kHauptformular = anBereich(feld("E6000602"), bereichVon(gestalt::GROUP(6), "E6307205"), "E6307205");
static_assert(kHauptformular.ebenen[0].von == 1 && kHauptformular.ebenen[0].bis == 1, "the main form stays");
constexpr Ref kHauptAmSchluessel =
    anBereich(feld("E6000602"), bereichVon(gestalt::KEYED(4, "/AVSE", "/SE"), "E6500001"), "E6500001");
static_assert(kHauptAmSchluessel.ebenen[0].von == 1, "the main form stays at the key");

// What the fixture rules saw, and what their condition does.
struct Beobachtung {
    std::vector<std::vector<int>> tupel;
    std::vector<std::string> schluessel;
    std::function<ValidationResult(const Auswertung&)> bedingung;
};

Beobachtung& beobachtung() {
    static Beobachtung b;
    return b;
}

ValidationResult beobachte(const Auswertung& a) {
    Beobachtung& b = beobachtung();
    const auto& i = a.zustand.getIndizes();
    b.tupel.emplace_back(i.begin(), i.end());
    b.schluessel.push_back(a.zustand.getName());
    return b.bedingung ? b.bedingung(a) : ValidationResult::False;
}

// One fixture rule per shape; references: the anchor (at the tuple) and,
// for the row shapes, the row's amount; list 0 holds both.
#define FIXTURE_REGEL(NAME, ID, BEREICH, ...)                                                                \
    constexpr Kopf kopf_##NAME{"/UBAR/Test/" #NAME, 0, ID, "90" #NAME, "Meldung " #NAME};                    \
    void NAME(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) { \
        static constexpr Ref refs[] = {__VA_ARGS__};                                                         \
        static constexpr Liste listen[] = {folge(0, std::size(refs))};                                       \
        static constexpr Beschreibung regel = beschreibe(kopf_##NAME, BEREICH, refs, listen);                \
        laufe(regel, texte<kopf_##NAME>(), v, k, e, beobachte);                                              \
    }

FIXTURE_REGEL(Einzeln, "E6000017", einzeln("E6000017"), feld("E6000017"))
FIXTURE_REGEL(Zeilen, "E6006603", zeilenVon("E6006603"), aktuelleZeile(feld("E6006603")),
              aktuelleZeile(feld("E6006604")))
FIXTURE_REGEL(Gruppe, "E6300001", gruppeVon("E6300001"), aktuell(feld("E6300001"), 0))
FIXTURE_REGEL(GruppeZeilen, "E6306403", gruppeUndZeilenVon("E6306403"), aktuell(aktuelleZeile(feld("E6306403")), 0))
FIXTURE_REGEL(GruppeZeilenZwei, "E6306403", gruppeUndZeilenVon("E6306403"), aktuell(aktuelleZeile(feld("E6306403")), 0))
FIXTURE_REGEL(Schluessel, "E6500001", schluesselVon("E6500001", "/AVSE", "/SE"), nachSchluessel(feld("E6500001"), 0))

// A rule whose second reference cannot be built.
constexpr Kopf kopf_Kaputt{"/UBAR/Test/Kaputt", 0, "E6000017", "90Kaputt", "Meldung"};
void Kaputt(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static const Ref refs[] = {feld("E6000017"), Ref{}};
    static const Liste listen[] = {{1, {0}}};
    const Beschreibung regel{&kopf_Kaputt, einzeln("E6000017"), refs, 2, listen, 1};
    laufe(regel, texte<kopf_Kaputt>(), v, k, e, beobachte);
}

// One rule whose run alternates between two descriptions under its one set
// of texts: the anchor read as it is, or a field the declarations below
// leave empty. A run must read the references of its own description, not
// those kept from an earlier run of the other.
constexpr Kopf kopf_Wechsel{"/UBAR/Test/Wechsel", 0, "E6000017", "90Wechsel", "Meldung Wechsel"};
bool wechselLeer = false;
void Wechsel(R_mirt_q35_2022* v, kalvorrules_48_0::MainValidatorController* k, const std::vector<int>* e) {
    static constexpr Ref gefuellt[] = {feld("E6000017")};
    static constexpr Ref leer[] = {feld("E6000602")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung mitWert = beschreibe(kopf_Wechsel, einzeln("E6000017"), gefuellt, listen);
    static constexpr Beschreibung ohneWert = beschreibe(kopf_Wechsel, einzeln("E6000017"), leer, listen);
    laufe(wechselLeer ? ohneWert : mitWert, texte<kopf_Wechsel>(), v, k, e,
          [](const Auswertung& a) { return a.hatWert(0); });
}

class RahmenTest : public ::testing::Test {
protected:
    void SetUp() override { beobachtung() = Beobachtung{}; }
};

std::string entnahmen(int von, int bis) {
    std::string s = "<UBAR><Zus_Angabe_EinzelUntern><Entnahme_Einlage><Entnahme>";
    for (int r = von; r <= bis; ++r) {
        s += "<Einz><E6006603>Zeile " + std::to_string(r) + "</E6006603><E6006604>1,00</E6006604></Einz>";
    }
    return s + "</Entnahme></Entnahme_Einlage></Zus_Angabe_EinzelUntern></UBAR>";
}

std::vector<int> zeile(int r) { return {-2, 1, 1, 1, 1, r, 1}; }

// The findings of the fixture rules (the formal check may add its own).
std::vector<Befund> eigene(const RegelLauf& lauf) {
    std::vector<Befund> aus;
    for (const Befund& b : lauf.befunde()) {
        if (b.regelId.compare(0, 2, "90") == 0) {
            aus.push_back(b);
        }
    }
    return aus;
}

struct Fall {
    const char* name;
    RuleFn regel;
    std::string daten;
    std::vector<int> einschraenkung;
    std::vector<std::vector<int>> besucht;
};

TEST_F(RahmenTest, BesuchtDieTupelSeinerForm) {
    const std::string zweiSE =
        "<SE><Beteiligter>1</Beteiligter><Bet><E6300001>A</E6300001></Bet></SE>"
        "<SE><Beteiligter>2</Beteiligter><Bet><E6300001>B</E6300001></Bet></SE>";
    // SE 1 with two rows of its list, SE 2 with one.
    const std::string seZeilen =
        "<SE><Beteiligter>1</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><Gewinnzuschlag_6c_u_6b>"
        "<Einz><E6306403>a</E6306403></Einz><Einz><E6306403>b</E6306403></Einz>"
        "</Gewinnzuschlag_6c_u_6b></Ermittlung_Gewinn></Sonderberechnung></SE>"
        "<SE><Beteiligter>2</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><Gewinnzuschlag_6c_u_6b>"
        "<Einz><E6306403>c</E6306403></Einz>"
        "</Gewinnzuschlag_6c_u_6b></Ermittlung_Gewinn></Sonderberechnung></SE>";
    const std::string mitEinlageZeile5 =
        "<UBAR><Zus_Angabe_EinzelUntern><Entnahme_Einlage><Entnahme>"
        "<Einz><E6006603>a</E6006603></Einz><Einz><E6006603>b</E6006603></Einz></Entnahme><Einlage>"
        "<Einz/><Einz/><Einz/><Einz/><Einz><E6006704>e</E6006704></Einz></Einlage>"
        "</Entnahme_Einlage></Zus_Angabe_EinzelUntern></UBAR>";
    std::vector<std::vector<int>> alleZeilen;
    for (int r = 1; r <= 99; ++r) {
        alleZeilen.push_back(zeile(r));
    }
    const std::vector<int> einzeln{-2, 1, 1, 1};
    const Fall faelle[] = {
        {"einzeln leer", Einzeln, "", {}, {einzeln}},
        {"einzeln {0}", Einzeln, "", {0}, {einzeln}},
        {"einzeln {2}", Einzeln, "", {2}, {einzeln}},
        {"einzeln Zeile 3", Einzeln, "", {1, 1, 1, 1, 1, 3}, {einzeln}},
        {"Zeilen leer", Zeilen, entnahmen(1, 4), {}, {zeile(1), zeile(2), zeile(3), zeile(4)}},
        {"Zeilen {0}", Zeilen, entnahmen(1, 4), {0}, {zeile(1), zeile(2), zeile(3), zeile(4)}},
        {"Zeilen Zeile 3", Zeilen, entnahmen(1, 4), {1, 1, 1, 1, 3}, {zeile(3)}},
        {"Zeilen Zeile 3 bei R = 2", Zeilen, entnahmen(1, 2), {1, 1, 1, 1, 3}, {}},
        {"Zeilen {2}", Zeilen, entnahmen(1, 4), {2}, {}},
        {"Zeilen einer anderen Liste", Zeilen, mitEinlageZeile5, {}, {zeile(1), zeile(2), zeile(5)}},
        {"Zeilen bis 120", Zeilen, entnahmen(1, 120), {}, alleZeilen},
        {"Zeilen ohne Daten", Zeilen, "", {}, {zeile(1)}},
        {"Gruppe", Gruppe, zweiSE, {}, {{-2, 1, 1, 1}, {-2, 2, 1, 1}}},
        {"Gruppe {2}", Gruppe, zweiSE, {2}, {{-2, 2, 1, 1}}},
        {"Gruppe {3} > N", Gruppe, zweiSE, {3}, {}},
        {"Gruppe ohne SE", Gruppe, "<UBAR><Allg><E6000017>x</E6000017></Allg></UBAR>", {}, {{-2, 1, 1, 1}}},
        {"Gruppe und Zeilen",
         GruppeZeilen,
         seZeilen,
         {},
         {{-2, 1, 1, 1, 1, 1, 1}, {-2, 1, 1, 1, 1, 2, 1}, {-2, 2, 1, 1, 1, 1, 1}}},
        {"Gruppe und Zeilen {2}", GruppeZeilen, seZeilen, {2}, {{-2, 2, 1, 1, 1, 1, 1}}},
        {"Gruppe und Zeilen {3}", GruppeZeilen, seZeilen, {3}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        beobachtung() = Beobachtung{};
        RegelLauf lauf;
        lauf.daten(f.daten).regel(f.regel, f.einschraenkung).lauf();
        EXPECT_EQ(beobachtung().tupel, f.besucht);
        EXPECT_THAT(eigene(lauf), IsEmpty());
        // beginRule came first, also where nothing was evaluated.
        EXPECT_THAT(lauf.schluesselNachRegel(), ElementsAre(::testing::StartsWith("/UBAR/Test/")));
    }
}

// Rules of one shape in a list share the walk of their range under one
// restriction; each rule still sees the tuples of its own restriction, and
// another shape its own range.
TEST_F(RahmenTest, RegelnEinerFormTeilenIhrenBereichJeEinschraenkung) {
    RegelLauf lauf;
    lauf.daten(
            "<SE><Beteiligter>1</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><Gewinnzuschlag_6c_u_6b>"
            "<Einz><E6306403>a</E6306403></Einz><Einz><E6306403>b</E6306403></Einz>"
            "</Gewinnzuschlag_6c_u_6b></Ermittlung_Gewinn></Sonderberechnung></SE>"
            "<SE><Beteiligter>2</Beteiligter><Sonderberechnung><Ermittlung_Gewinn><Gewinnzuschlag_6c_u_6b>"
            "<Einz><E6306403>c</E6306403></Einz>"
            "</Gewinnzuschlag_6c_u_6b></Ermittlung_Gewinn></Sonderberechnung></SE>")
        .regel(GruppeZeilen, {1})
        .regel(GruppeZeilenZwei, {1})
        .regel(Gruppe, {1})
        .regel(GruppeZeilenZwei, {2})
        .regel(GruppeZeilen, {3})
        .regel(GruppeZeilen, {1})
        .regel(Gruppe, {2})
        .lauf();
    const std::vector<int> z11{-2, 1, 1, 1, 1, 1, 1};
    const std::vector<int> z12{-2, 1, 1, 1, 1, 2, 1};
    const std::vector<int> z21{-2, 2, 1, 1, 1, 1, 1};
    EXPECT_EQ(beobachtung().tupel,
              (std::vector<std::vector<int>>{z11, z12, z11, z12, {-2, 1, 1, 1}, z21, z11, z12, {-2, 2, 1, 1}}));
}

TEST_F(RahmenTest, GruppeUeberspringtTeilnehmerOhneDaten) {
    // SE 1 and 3 hold values, SE 2 none: N = 3, participant 2 is skipped.
    RegelLauf lauf;
    lauf.daten(
            "<SE><Beteiligter>1</Beteiligter><Bet><E6300001>A</E6300001></Bet></SE><SE/>"
            "<SE><Beteiligter>3</Beteiligter><Bet><E6300001>C</E6300001></Bet></SE>")
        .regel(Gruppe, {})
        .lauf();
    EXPECT_EQ(beobachtung().tupel, (std::vector<std::vector<int>>{{-2, 1, 1, 1}, {-2, 3, 1, 1}}));
}

TEST_F(RahmenTest, SchluesselLaufenAlsTexteUndOhneEinschraenkung) {
    const std::string daten =
        "<SE><Beteiligter>2</Beteiligter><Bet><E6300001>B</E6300001></Bet></SE>"
        "<SE><Beteiligter>10</Beteiligter><Bet><E6300001>J</E6300001></Bet></SE>"
        "<AVSE><Beteiligter>1</Beteiligter><Bet><E6500001>A</E6500001></Bet></AVSE>"
        "<AVSE><Beteiligter>3</Beteiligter><Bet><E6500001>C</E6500001></Bet></AVSE>";
    for (const std::vector<int>& einschraenkung : {std::vector<int>{0}, std::vector<int>{7}}) {
        beobachtung() = Beobachtung{};
        RegelLauf lauf;
        lauf.daten(daten).regel(Schluessel, einschraenkung).lauf();
        EXPECT_THAT(beobachtung().schluessel, ElementsAre("1", "10", "2", "3"));
        for (const std::vector<int>& t : beobachtung().tupel) {
            EXPECT_EQ(t, (std::vector<int>{-2, -6, 1, 1}));
        }
    }
}

TEST_F(RahmenTest, EinLaufzeitfehlerWirdEinBefundAmErstenTupel) {
    beobachtung().bedingung = [](const Auswertung& a) {
        const int r = a.zustand.getIndizes()[5];
        if (r == 2) {
            throw std::runtime_error("kaputt");
        }
        return ValidationResult::True;
    };
    RegelLauf lauf;
    lauf.daten(entnahmen(1, 3)).regel(Zeilen, {}).lauf();
    EXPECT_EQ(beobachtung().tupel, (std::vector<std::vector<int>>{zeile(1), zeile(2)}));
    ASSERT_EQ(lauf.befunde().size(), 2u);
    EXPECT_EQ(lauf.befunde()[0].text, "Meldung Zeilen");
    EXPECT_EQ(lauf.befunde()[1].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: kaputt");
    EXPECT_EQ(kurz(lauf.befunde()[0]), kurz(lauf.befunde()[1]));
    EXPECT_EQ(lauf.befunde()[1].regelId, "90Zeilen");
    EXPECT_EQ(lauf.befunde()[1].art, Befund::Fehler);
}

TEST_F(RahmenTest, AndereAusnahmenVerlassenDieRegel) {
    beobachtung().bedingung = [](const Auswertung&) -> ValidationResult { throw std::logic_error("logisch"); };
    RegelLauf logik;
    logik.daten(entnahmen(1, 3)).regel(Zeilen, {}).regel(Einzeln);
    EXPECT_THROW(logik.lauf(), std::logic_error);
    EXPECT_EQ(beobachtung().tupel.size(), 1u);
    EXPECT_THAT(logik.befunde(), IsEmpty());

    // A std::runtime_error while the references are built is not the loop's.
    beobachtung() = Beobachtung{};
    RegelLauf referenz;
    referenz.regel(Kaputt);
    EXPECT_THROW(referenz.lauf(), std::runtime_error);
    EXPECT_THAT(beobachtung().tupel, IsEmpty());
    EXPECT_THAT(referenz.befunde(), IsEmpty());
    // Nothing is kept of a description that could not be built: the next run
    // fails the same way.
    RegelLauf nochmal;
    nochmal.regel(Kaputt);
    EXPECT_THROW(nochmal.lauf(), std::runtime_error);
}

TEST_F(RahmenTest, JederLaufLiestDieReferenzenSeinerBeschreibung) {
    const std::string daten = "<UBAR><Allg><E6000017>Schreinerei</E6000017></Allg></UBAR>";
    for (const bool leer : {false, true, false, true}) {
        SCOPED_TRACE(leer ? "ohne Wert" : "mit Wert");
        wechselLeer = leer;
        RegelLauf lauf;
        lauf.daten(daten).regel(Wechsel).lauf();
        EXPECT_EQ(eigene(lauf).size(), leer ? 0u : 1u);
    }
}

TEST_F(RahmenTest, KettenBerichtenWennKeinTestFalschIst) {
    const auto gib = [](std::uint32_t code) { return [code] { return ValidationResult(code); }; };
    const auto wirft = []() -> ValidationResult { throw std::runtime_error("erreicht"); };
    struct Kettenfall {
        const char* name;
        std::function<ValidationResult()> kette;
        bool berichtet;
    };
    const Kettenfall faelle[] = {
        {"0 und 1", [&] { return kette(gib(0), gib(1)); }, true},
        {"1", [&] { return kette(gib(1)); }, true},
        {"2 und wirft", [&] { return kette(gib(2), wirft); }, false},
        {"0 und 2", [&] { return kette(gib(0), gib(2)); }, false},
        {"2 oder 1", [&] { return oder(gib(2), gib(1)); }, true},
        {"0 oder wirft", [&] { return oder(gib(0), wirft); }, true},
        {"2 oder 2", [&] { return oder(gib(2), gib(2)); }, false},
    };
    for (const Kettenfall& f : faelle) {
        SCOPED_TRACE(f.name);
        beobachtung() = Beobachtung{};
        beobachtung().bedingung = [&f](const Auswertung&) { return f.kette(); };
        RegelLauf lauf;
        lauf.regel(Einzeln).lauf();
        EXPECT_EQ(lauf.befunde().size(), f.berichtet ? 1u : 0u);
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
