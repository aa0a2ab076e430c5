// The rules validator step over a scripted validator and a small form: the
// empty-context switch, the mode of the run, the test date, empty contexts,
// the view the findings are described from, the conditions and the codes.
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameValidatorFixtures.h"
#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/adapters/ZokErgebnisAdapter.h"
#include "comp/mirtzok2/pipeline/ZokValidator.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "mirthost/Request.h"

namespace {

using namespace frame_validator_test;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;
using mirt::zok2::ZokValidator;
using mirt_test::FixtureBefund;
using mirt_test::FixtureValidator;
namespace kr = kalvorrules_48_0;
using Texte = std::vector<std::string>;

// The version is a boost::any so that a case can also pass no value at all or one of another type,
// such as the int 2. The default "2.0" leaves the empty-context check on.
mirt_test::Eigenschaften formular(boost::any version = std::string("2.0")) {
    return {{"A12DV", true}, {"kXMLSchemaSpecificationVersion", version}};
}

// A form whose partner context /UBAR/Bet has one index field, /UBAR/Bet/Sub,
// whose path is also that of a context: the view answers it "x".
struct Formular {
    // /UBAR/Bet/Sub is entered twice on purpose, once among the contexts and once among the
    // fields. Tests that need another schema version hand in their own properties.
    explicit Formular(mirt_test::Eigenschaften eigenschaften = formular())
        : meta(eigenschaften,
               {{"/UBAR", {}, {}},
                {"/UBAR/Allg", {}, {}},
                {"/UBAR/Bet", {}, {}},
                {"/UBAR/Bet/Sub", {}, {}},
                {"/UBAR/Leer", {}, {}}},
               {{"/UBAR/Allg/Name", {}, {}}, {"/UBAR/Bet/Betrag", {}, {}}, {"/UBAR/Bet/Sub", {}, {}}}) {
        // The field pointer comes out of meta, so the list can be filled only once meta is built.
        // The context then stores the address of the member index, not a copy: a copied Formular
        // would still point into the old object. The cast settles the exact pointer type, because
        // a boost::any gives its value back only under the type it was stored with.
        index = {meta.feld("/UBAR/Bet/Sub")};
        meta.container("/UBAR/Bet")
            ->setWert("IndexFields", static_cast<const std::vector<const kr::IMetaFeld*>*>(&index));
    }
    mirt_test::FixtureMetaModell meta;
    std::vector<const kr::IMetaFeld*> index;
};

// Scripts a rule error. The id serves three times: "R2" gives the rule key /UBAR/R2, the error id
// R2 and the text "Text R2".
FixtureBefund fehler(const std::string& pfad, std::vector<int> indizes, const std::string& id = "R1") {
    return {FixtureBefund::Art::kFehler, "/UBAR/" + id, id, kr::RtExternalIdentifier(pfad, std::move(indizes), -2),
            "Text " + id};
}
// Scripts a hint with a fixed id, so two hints in one script differ by path and indices alone.
FixtureBefund hinweis(const std::string& pfad, std::vector<int> indizes) {
    return {FixtureBefund::Art::kHinweis, "/UBAR/H1", "H1", kr::RtExternalIdentifier(pfad, std::move(indizes), -2),
            "Hinweis"};
}

// One block, the request's host objects and the scripted validator.
struct Lauf {
    // The validator takes the address of form.meta, which works because form is declared before
    // validator and is therefore built first. The host is reset here, so settings for a case have
    // to be made after its Lauf exists, and a second Lauf in the same test starts with a new log.
    explicit Lauf(mirt_test::Eigenschaften eigenschaften = formular())
        : form(std::move(eigenschaften)), validator(&form.meta, {}) {
        resetHost();
        // The context holds addresses of members of this same object, so a Lauf has to stay where
        // it was built and must not be copied.
        kontext.hostHandle = &handle;
        kontext.optionen = &optionen;
        block.setNutzdatenTicket("T1");
        block.addWert(ZOKIdentifier("/UBAR/Allg/Name", {1, 1}), "Muster");
        // A test case is the default because a real case is refused as soon as 'test.datum' is
        // set. Tests of the real case switch this off themselves.
        info.testCase = true;
    }
    // Builds a new step for each call, after the test has made its settings. A test that has to
    // prepare the step, for instance with conditions, uses the overload below.
    int run() {
        ZokValidator schritt(&validator);
        return run(schritt);
    }
    int run(ZokValidator& schritt) { return schritt.process(&info, &block, &kontext, &ergebnisse); }
    // Picks the findings out of all recorded events and keeps their order, which several tests
    // compare.
    std::vector<mirthost::Finding> befunde() const {
        std::vector<mirthost::Finding> out;
        for (const auto& e : ergebnisse.events())
            if (e.kind == mirthost::ResultEvent::kFinding) out.push_back(e.finding);
        return out;
    }
    // Writes to the settings of the process-wide host environment, not to this object.
    void setze(const std::string& name, const std::string& wert) {
        mirthost::Environment::instance().settings().set(name, wert);
    }

    // Keep form ahead of validator: members are built in the order of declaration, and the
    // validator needs the address of the finished meta model.
    Formular form;
    FixtureValidator validator;
    ZOKEErklDaten block;
    mirthost::VerarbeitungsInformation info;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::HostHandle handle;
    mirt::zok2::ProcessingContext kontext;
    mirthost::ErgebnisListe ergebnisse;
};

// The version is compared as text, not as a number: "1.0" switches the check off, while "1" and
// even the empty string leave it on. A missing version and one that is no string, the int 2, are
// treated alike and switch it off. The decision falls in the constructor, so no run is needed
// here.
TEST(ZokValidatorTest, TheSchemaVersionSwitchesTheEmptyContextCheck) {
    struct Fall {
        boost::any version;
        bool an;
        Texte zeilen;
    };
    // Builds the two lines expected when a version string is present; the cases without one have a
    // different first line and spell it out.
    const auto zeilen = [](const std::string& v, bool an) {
        return Texte{"K-XML Schemaversion " + v + ", Pruefung auf leere Kontexte " + (an ? "aktiv" : "inaktiv"),
                     std::string("Pruefung auf leere Kontexte explizit ") + (an ? "aktiviert" : "deaktiviert")};
    };
    const std::vector<Fall> faelle = {
        {std::string("1.0"), false, zeilen("1.0", false)},
        {std::string("1"), true, zeilen("1", true)},
        {std::string("10.2"), true, zeilen("10.2", true)},
        {std::string("2.0"), true, zeilen("2.0", true)},
        {std::string(""), true, zeilen("", true)},
        {boost::any(),
         false,
         {"Keine K-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv",
          "Pruefung auf leere Kontexte explizit deaktiviert"}},
        {boost::any(2),
         false,
         {"Keine K-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv",
          "Pruefung auf leere Kontexte explizit deaktiviert"}},
    };
    for (const Fall& f : faelle) {
        Formular form(formular(f.version));
        FixtureValidator validator(&form.meta, {});
        resetHost();
        ZokValidator schritt(&validator);
        const std::string name = f.version.empty() ? "(missing)" : f.zeilen.front();
        EXPECT_EQ(schritt.isLeereKontextePruefung(), f.an) << name;
        EXPECT_EQ(logZeilen(1), f.zeilen) << name;
        // The step registers this condition itself on construction, whatever the schema version
        // says. Later counts of conditions have to include it.
        EXPECT_EQ(schritt.getRegister().getBedingungen().count("MIRT_DV_Freigabedatum_pruefen"), 1u) << name;
    }
}

// Hints alone give rule kind 1, hints with errors 3, and without hints it is 0 whether errors are
// wanted or not. With both switched off the validator is still called once.
TEST(ZokValidatorTest, TheModeOfTheRun) {
    // 10:00 UTC in summer is 12:00 in Germany.
    const kr::GermanClock::QuelleSetzen uhr([] { return std::optional<std::int64_t>(1656669600); });
    struct Fall {
        bool hinweise, fehler;
        std::uint32_t regelart;
    };
    for (const Fall& f : {Fall{true, true, 3}, Fall{true, false, 1}, Fall{false, true, 0}, Fall{false, false, 0}}) {
        Lauf l;
        l.info.hintCheck = f.hinweise;
        l.info.errorCheck = f.fehler;
        std::string landeskuerzel;
        // The action runs inside the validator's run and reads the mode through laeufe.back(), so
        // the run must already be recorded when the action is called. The answer is kept in a
        // local and compared after the run.
        l.validator.aktion = [&](kr::IDaten*, const kr::Applikationsbedingungen&, kr::IErgebnis*) {
            landeskuerzel = l.validator.laeufe.back().modus.defdatenSteuernummer->getLandeskuerzel(91);
        };
        EXPECT_EQ(l.run(), 0);
        ASSERT_EQ(l.validator.laeufe.size(), 1u);
        const mirt_test::FixtureLauf& lauf = l.validator.laeufe[0];
        EXPECT_FALSE(lauf.teilLauf);
        EXPECT_EQ(lauf.daten, &l.block) << "the run gets the block itself, not the view";
        EXPECT_EQ(lauf.modus.regelart, f.regelart);
        EXPECT_EQ(lauf.modus.modus, 2u);
        EXPECT_TRUE(lauf.modus.darstellungsEinstellungen.empty());
        EXPECT_EQ(lauf.modus.zeitpunkt, boost::posix_time::time_from_string("2022-07-01 12:00:00"));
        EXPECT_EQ(landeskuerzel, "BY") << "the definition data answer from the host's options";
    }
}

// Eight digits are a day at midnight, fourteen a day with its time. The calendar counts too:
// 20240229 passes in a leap year and 20230229 does not, and hour 24 is refused. "+2022123" has the
// right length of eight but is not all digits. A refused date ends the step before the validator
// is called.
TEST(ZokValidatorTest, TheTestDate) {
    struct Fall {
        const char* wert;
        int code;
        const char* zeitpunkt;  // the recorded reference time, when the run happens
    };
    for (const Fall& f : {Fall{"20221231", 0, "2022-12-31 00:00:00"}, Fall{"20221231235959", 0, "2022-12-31 23:59:59"},
                          Fall{"20240229", 0, "2024-02-29 00:00:00"}, Fall{"2022", 610001861, nullptr},
                          Fall{"20221232", 610001861, nullptr}, Fall{"20230229", 610001861, nullptr},
                          Fall{"20221231240000", 610001861, nullptr}, Fall{"2022123123595", 610001861, nullptr},
                          Fall{"2022-12-31", 610001861, nullptr}, Fall{"+2022123", 610001861, nullptr}}) {
        Lauf l;
        l.setze("test.datum", f.wert);
        EXPECT_EQ(l.run(), f.code) << f.wert;
        if (f.zeitpunkt != nullptr) {
            ASSERT_EQ(l.validator.laeufe.size(), 1u) << f.wert;
            EXPECT_EQ(l.validator.laeufe[0].modus.zeitpunkt, boost::posix_time::time_from_string(f.zeitpunkt))
                << f.wert;
            EXPECT_TRUE(logZeilen(4).empty()) << f.wert;
        } else {
            EXPECT_TRUE(l.validator.laeufe.empty()) << f.wert;
            const Texte fehler = logZeilen(4);
            ASSERT_EQ(fehler.size(), 1u) << f.wert;
            // Only the fixed beginning of the message is compared; of the reason behind it the
            // test asks no more than that it is not empty.
            const std::string praefix = std::string("Fehler beim Auswerten des Test-Datums '") + f.wert + "': ";
            EXPECT_EQ(fehler[0].substr(0, praefix.size()), praefix);
            EXPECT_GT(fehler[0].size(), praefix.size()) << "the reason follows";
        }
    }
}

// The date itself is valid, so the refusal comes from the real case alone. The scripted error
// would show up as an event if the rules were reached.
TEST(ZokValidatorTest, ATestDateInARealCaseStopsBeforeAnyRule) {
    Lauf l;
    l.setze("test.datum", "20221231");
    l.info.testCase = false;
    l.validator.befunde = {fehler("/UBAR/Allg/Name", {1, 1})};
    EXPECT_EQ(l.run(), 610001019);
    EXPECT_TRUE(l.validator.laeufe.empty());
    EXPECT_TRUE(l.ergebnisse.events().empty());
    // The literal is split after the two bytes of the umlaut because a hex escape takes in every
    // hex digit that follows, and the "be" of "bergeben" would be read as part of it.
    EXPECT_EQ(logZeilen(4), Texte{"Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall "
                                  "\xC3\xBC"
                                  "bergeben werden."});
}

// A missing and an empty setting both mean no test date, so a real case is allowed and the clock
// gives the time. They differ in the log: only the missing one is reported as unknown.
TEST(ZokValidatorTest, WithoutTheSettingTheRunGoesOnWithTheClock) {
    for (const char* wert : {static_cast<const char*>(nullptr), ""}) {
        Lauf l;
        if (wert != nullptr) l.setze("test.datum", wert);
        l.info.testCase = false;
        // The clock is not fixed in this test, so the time read before the run serves as a lower
        // bound.
        const auto vorher = kr::GermanClock::now();
        EXPECT_EQ(l.run(), 0);
        ASSERT_EQ(l.validator.laeufe.size(), 1u);
        EXPECT_GE(l.validator.laeufe[0].modus.zeitpunkt, vorher);
        EXPECT_EQ(logZeilen(2), wert == nullptr ? Texte{"Die Einstellung 'test.datum' ist unbekannt."} : Texte{});
    }
}

TEST(ZokValidatorTest, EmptyContextsAreReportedWithTheElevenFieldsAndCountAsErrors) {
    Lauf l;
    // An empty context is entered in the block as an empty value under the path of the context
    // itself.
    l.block.addWert(ZOKIdentifier("/UBAR/Leer", {1, 1}), "");
    l.block.addWert(ZOKIdentifier("/UBAR/Bet", {1, 2}), "");
    l.block.addWert(ZOKIdentifier("/UBAR/Bet", {1, 3}), "");
    EXPECT_EQ(l.run(), 610001002);
    const auto leer = [](const std::string& kennung, const std::string& ersterIndex) {
        const std::string text = "Der Kontext '" + kennung + "' ist leer.";
        return mirthost::Finding{"error",           "T1",          kennung, "", ersterIndex, "", {}, "", "",
                                 "formalePruefung", "kontextLeer", text};
    };
    const std::vector<mirthost::Finding> befunde = l.befunde();
    ASSERT_EQ(befunde.size(), 3u);
    // The expected order is by path and then by index, not the order of entry: Leer was added
    // first and is reported last.
    const mirthost::Finding erwartet[] = {leer("/UBAR[1]/Bet[2]", "1"), leer("/UBAR[1]/Bet[3]", "1"),
                                          leer("/UBAR[1]/Leer[1]", "1")};
    for (std::size_t i = 0; i < 3; ++i) {
        const mirthost::Finding& b = befunde[i];
        const mirthost::Finding& e = erwartet[i];
        EXPECT_EQ(std::tie(b.kind, b.ticket, b.feldkennung, b.index, b.ersterIndex, b.zeilennummer, b.indexfelder,
                           b.usb, b.privateKennnummer, b.regel, b.fehlerId, b.text),
                  std::tie(e.kind, e.ticket, e.feldkennung, e.index, e.ersterIndex, e.zeilennummer, e.indexfelder,
                           e.usb, e.privateKennnummer, e.regel, e.fehlerId, e.text));
    }
    EXPECT_EQ(logZeilen(2),
              (Texte{"Die Einstellung 'test.datum' ist unbekannt.", "Der Kontext '/UBAR[1]/Bet[2]' ist leer.",
                     "Der Kontext '/UBAR[1]/Bet[3]' ist leer.", "Der Kontext '/UBAR[1]/Leer[1]' ist leer.",
                     "Es wurden 3 Plausibilisierungsfehler gefunden"}));
    ASSERT_EQ(l.validator.laeufe.size(), 1u) << "the rules still run";
}

// A partial run over given fields: the validator's partial run over them,
// its findings at the given instances only (an index 0 for every instance),
// an empty context only where it would hold a given field, and the rules
// the engine names as undecided collected for the caller.
TEST(ZokValidatorTest, APartialRunReportsAtTheGivenFieldsOnly) {
    // The given field is Betrag in Bet[3], in every instance. Of the three empty contexts only
    // Bet[3] could hold it. Of the scripted findings, the one in Bet[2] and the one at Name fall
    // away, while the error and the hint in Bet[3] stay. One empty context and one rule error make
    // the count of 2.
    Lauf l;
    l.block.addWert(ZOKIdentifier("/UBAR/Leer", {1, 1}), "");
    l.block.addWert(ZOKIdentifier("/UBAR/Bet", {1, 2}), "");
    l.block.addWert(ZOKIdentifier("/UBAR/Bet", {1, 3}), "");
    l.validator.befunde = {fehler("/UBAR/Bet/Betrag", {1, 2, 1}), fehler("/UBAR/Bet/Betrag", {1, 3, 1}),
                           fehler("/UBAR/Allg/Name", {1, 1}, "R2"), hinweis("/UBAR/Bet/Betrag", {1, 3, 1})};
    l.validator.aktion = [](kr::IDaten*, const kr::Applikationsbedingungen&, kr::IErgebnis* ergebnis) {
        // The result object handed to the validator must also offer the interface for partial
        // runs, or undecided rules could not be passed on. A failed ASSERT leaves only this
        // lambda, not the test.
        auto* teil = dynamic_cast<kr::ITeilvalidierungsErgebnis*>(ergebnis);
        ASSERT_NE(teil, nullptr);
        teil->addUnvollstaendig("/UBAR/R1", {"/UBAR/Allg/Name"}, false);
    };
    ZOKIdentifier betrag("/UBAR/Bet/Betrag", {1, 3, 0});
    mirt::zok2::Teilpruefung teil;
    // The request holds a pointer to the identifier, so betrag has to live until the run is over.
    teil.felder = {&betrag};
    l.kontext.teilpruefung = &teil;
    EXPECT_EQ(l.run(), 610001002);
    ASSERT_EQ(l.validator.laeufe.size(), 1u);
    EXPECT_TRUE(l.validator.laeufe[0].teilLauf);
    // The index 0 reaches the validator unchanged; it is not expanded into the instances present
    // in the block.
    EXPECT_EQ(l.validator.laeufe[0].felder, Texte{"/UBAR/Bet/Betrag{1,3,0}"});
    std::vector<std::string> orte;
    for (const mirthost::Finding& b : l.befunde()) orte.push_back(b.fehlerId + " " + b.feldkennung);
    EXPECT_EQ(orte,
              (Texte{"kontextLeer /UBAR[1]/Bet[3]", "R1 /UBAR[1]/Bet[3]/Betrag[1]", "H1 /UBAR[1]/Bet[3]/Betrag[1]"}));
    EXPECT_EQ(logZeilen(2).back(), "Es wurden 2 Plausibilisierungsfehler gefunden");
    ASSERT_EQ(teil.unvollstaendig.size(), 1u);
    EXPECT_EQ(teil.unvollstaendig[0].regelKey, "/UBAR/R1");
    EXPECT_EQ(teil.unvollstaendig[0].fehlend, std::set<std::string>{"/UBAR/Allg/Name"});
}

// One empty context plus one rule error give 2. The hint is among the three findings but is not
// counted as an error.
TEST(ZokValidatorTest, EmptyContextsAndRuleErrorsAddUp) {
    Lauf l;
    l.block.addWert(ZOKIdentifier("/UBAR/Leer", {1, 1}), "");
    l.validator.befunde = {fehler("/UBAR/Allg/Name", {1, 1}), hinweis("/UBAR/Allg/Name", {1, 1})};
    EXPECT_EQ(l.run(), 610001002);
    EXPECT_EQ(logZeilen(2).back(), "Es wurden 2 Plausibilisierungsfehler gefunden");
    EXPECT_EQ(l.befunde().size(), 3u);
}

TEST(ZokValidatorTest, TheFindingsAreDescribedFromTheViewOnlyWhenTheCheckIsOn) {
    // The index field's path names a context: the view answers it "x", the
    // block itself has no value for it.
    for (const bool an : {true, false}) {
        Lauf l(formular(std::string(an ? "2.0" : "1.0")));
        l.block.addWert(ZOKIdentifier("/UBAR/Leer", {1, 1}), "");
        // The private number is stored in the block for the very instance the finding names, and
        // it is found with the check on or off.
        l.block.addPrivateKennnummer(ZOKIdentifier("/UBAR/Bet/Betrag", {1, 2, 1}), "PK1");
        l.validator.befunde = {fehler("/UBAR/Bet/Betrag", {1, 2, 1})};
        EXPECT_EQ(l.run(), 610001002);
        const std::vector<mirthost::Finding> befunde = l.befunde();
        // This has to be an ASSERT, as back() on an empty list below would be undefined. The
        // rule's finding is the last one because empty contexts are reported ahead of the rules.
        ASSERT_EQ(befunde.size(), an ? 2u : 1u) << "the empty context is reported only with the check";
        const mirthost::Finding& b = befunde.back();
        EXPECT_EQ(b.fehlerId, "R1");
        EXPECT_EQ(b.feldkennung, "/UBAR[1]/Bet[2]/Betrag[1]");
        const iface::Indexfelder erwartet = an ? iface::Indexfelder{{"Sub", "x"}} : iface::Indexfelder{};
        EXPECT_EQ(b.indexfelder, erwartet);
        EXPECT_EQ(b.privateKennnummer, "PK1");
        EXPECT_EQ(logZeilen(2).back(),
                  std::string("Es wurden ") + (an ? "2" : "1") + " Plausibilisierungsfehler gefunden");
    }
}

// The info entry yields neither a finding nor a count, so one hint remains and decides the code.
// The log has to be read before the second Lauf is built, since that resets the host.
TEST(ZokValidatorTest, HintsOnlyAndNothingFound) {
    Lauf hinweise;
    hinweise.validator.befunde = {
        hinweis("/UBAR/Allg/Name", {1, 1}),
        {FixtureBefund::Art::kInfo, "/UBAR/I1", "I1", kr::RtExternalIdentifier("/UBAR/Allg/Name", {1, 1}, -2), "Info"}};
    EXPECT_EQ(hinweise.run(), 610001003);
    EXPECT_EQ(logZeilen(2).back(), "Es wurden 1 Hinweise gefunden");
    EXPECT_EQ(hinweise.befunde().size(), 1u);

    Lauf nichts;
    EXPECT_EQ(nichts.run(), 0);
    EXPECT_EQ(logZeilen(1).back(), "Beende Validierung: Keine Fehler gefunden");
    EXPECT_TRUE(nichts.ergebnisse.events().empty());
}

// The form has no context /ESt1A, so the field list stays empty. The step logs the error but still
// makes a partial run over no fields and returns 0.
TEST(ZokValidatorTest, AFirstPageRunWithoutTheFirstPageContextChecksNothing) {
    Lauf l;
    l.info.firstPage = true;
    EXPECT_EQ(l.run(), 0);
    ASSERT_EQ(l.validator.laeufe.size(), 1u);
    EXPECT_TRUE(l.validator.laeufe[0].teilLauf);
    EXPECT_TRUE(l.validator.laeufe[0].felder.empty());
    EXPECT_EQ(logZeilen(4), Texte{"Unerwarteter Fehler: MetaContainer f\xC3\xBCr Kontext /ESt1A ist NULL."});
}

TEST(ZokValidatorTest, TheFirstPageFieldsOfTheContextAndItsSubContexts) {
    // Formular has no /ESt1A, so this test brings its own model and validator and takes only the
    // block, the request and the results from Lauf. B with the property false and C without it are
    // left out; D is found one context deeper.
    mirt_test::FixtureMetaModell meta(formular(), {{"/ESt1A", {}, {}}, {"/ESt1A/Kind", {}, {}}},
                                      {{"/ESt1A/A", {{"ErsteSeiteFeld", true}}, {}},
                                       {"/ESt1A/B", {{"ErsteSeiteFeld", false}}, {}},
                                       {"/ESt1A/C", {}, {}},
                                       {"/ESt1A/Kind/D", {{"ErsteSeiteFeld", true}}, {}}});
    FixtureValidator validator(&meta, {});
    Lauf l;
    l.info.firstPage = true;
    ZokValidator schritt(&validator);
    EXPECT_EQ(schritt.process(&l.info, &l.block, &l.kontext, &l.ergebnisse), 0);
    ASSERT_EQ(validator.laeufe.size(), 1u);
    EXPECT_EQ(validator.laeufe[0].felder, (Texte{"/ESt1A/A{0,0}", "/ESt1A/Kind/D{0,0}"}));
    EXPECT_TRUE(logZeilen(4).empty());
}

// A condition that counts its live objects and records its context.
int gLebendeBedingungen = 0;
// The count goes down only when a condition is really destroyed, which shows how long the register
// keeps one that was replaced.
struct ZaehlendeBedingung : mirt::zok2::ZokApplikationsbedingung {
    ZaehlendeBedingung() { ++gLebendeBedingungen; }
    ~ZaehlendeBedingung() override { --gLebendeBedingungen; }
    bool pruefe(kr::IDaten*, const kr::IIdentifier&, const std::set<kr::IIdentifier*>&,
                const std::set<const kr::IIdentifier*>&, kr::ILogger*) override {
        return true;
    }
};

TEST(ZokValidatorTest, TheConditionsGetTheirContextBeforeTheRunAndALaterNameWins) {
    Lauf l;
    {
        // The block ends the life of the step so that the count can be checked afterwards. The
        // action set below refers to locals of this block, so l must not run again once it is
        // left.
        ZokValidator schritt(&l.validator);
        auto erste = std::make_unique<ZaehlendeBedingung>();
        auto zweite = std::make_unique<ZaehlendeBedingung>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        ZaehlendeBedingung* spaeter = zweite.get();
        schritt.addApplikationsbedingung("Bescheid_gewuenscht", std::move(erste));
        schritt.addApplikationsbedingung("Bescheid_gewuenscht", std::move(zweite));
        EXPECT_EQ(gLebendeBedingungen, 2);
        // Two conditions from the test and the one the step registers itself make three objects.
        // The validator is given a map by name, in which the second replaces the first, hence two
        // entries there.
        EXPECT_EQ(schritt.getRegister().getObjekte().size(), 3u);

        bool gesehen = false;
        l.validator.aktion = [&](kr::IDaten*, const kr::Applikationsbedingungen& bedingungen, kr::IErgebnis* ergebnis) {
            gesehen = true;
            ASSERT_EQ(bedingungen.size(), 2u);
            EXPECT_EQ(bedingungen.at("Bescheid_gewuenscht"), spaeter);
            // The loop covers the replaced condition as well: it is no longer reachable by name
            // but is still owned by the register and gets the same context.
            for (const auto& objekt : schritt.getRegister().getObjekte()) {
                auto* b = dynamic_cast<mirt::zok2::ZokApplikationsbedingung*>(objekt.get());
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->getVerarbeitungsInformation(), &l.info);
                EXPECT_EQ(b->getDaten(), &l.block) << "the block itself, not the view";
                EXPECT_EQ(b->getKontext(), &l.kontext);
                EXPECT_EQ(static_cast<kr::IErgebnis*>(b->getErgebnisAdapter()), ergebnis);
            }
        };
        EXPECT_EQ(l.run(schritt), 0);
        // Without this flag the checks in the action would pass unnoticed if the validator never
        // called it.
        EXPECT_TRUE(gesehen);
    }
    EXPECT_EQ(gLebendeBedingungen, 0);
}

// A ValidatorException is turned into a code and one log line carrying its last argument. Any
// other exception type, here a runtime_error out of the run, passes through process() to the
// caller.
TEST(ZokValidatorTest, FailuresOfTheRun) {
    Lauf validatorFehler;
    validatorFehler.validator.aktion = [](kr::IDaten*, const kr::Applikationsbedingungen&, kr::IErgebnis*) {
        throw kr::ValidatorException("mirt", "2022", "Q35", "Applikationsbedingung 'X' für Regel 'R' fehlt");
    };
    EXPECT_EQ(validatorFehler.run(), 610001032);
    EXPECT_EQ(logZeilen(4),
              Texte{"Aufruf des Validators scheiterte: Applikationsbedingung 'X' f\xC3\xBCr Regel 'R' fehlt"});

    Lauf andererFehler;
    andererFehler.validator.aktion = [](kr::IDaten*, const kr::Applikationsbedingungen&, kr::IErgebnis*) {
        throw std::runtime_error("Regelart 7 wird nicht unterstuetzt.");
    };
    EXPECT_THROW(andererFehler.run(), std::runtime_error);
}

// A meta model that fails for one path.
struct ScheiterndesModell : mirt_test::FixtureMetaModell {
    ScheiterndesModell() : FixtureMetaModell(formular(), {{"/UBAR", {}, {}}}, {}) {}
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override {
        // The key is tested first, so the cast to a string is tried only for context lookups; with
        // another parameter type it would throw bad_any_cast.
        if (key == "MetaContainer" && boost::any_cast<std::string>(parameter.at(0)) == "/UBAR/Kaputt")
            throw std::runtime_error("kein Zugriff");
        return FixtureMetaModell::getWertParams(key, parameter);
    }
};

// The same exception type that escapes from a rule run is caught here, because it arises while the
// step looks up the contexts of the block's paths. The code equals that of a failed validator
// call, but the validator is never reached.
TEST(ZokValidatorTest, AFaultOfTheMetaModelWhileLookingForContexts) {
    ScheiterndesModell meta;
    FixtureValidator validator(&meta, {});
    Lauf l;
    l.block.addWert(ZOKIdentifier("/UBAR/Kaputt", {1, 1}), "1");
    ZokValidator schritt(&validator);
    EXPECT_EQ(schritt.process(&l.info, &l.block, &l.kontext, &l.ergebnisse), 610001032);
    EXPECT_EQ(logZeilen(4), Texte{"Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"/UBAR/Kaputt\" "
                                  ": kein Zugriff"});
    EXPECT_TRUE(validator.laeufe.empty());
}

TEST(CheckFreigabedatumPruefenTest, HoldsOnlyWhenADispatchIsRequested) {
    struct Fall {
        bool senden, andersSenden, erwartet;
    };
    for (const Fall& f :
         {Fall{true, false, true}, Fall{false, true, true}, Fall{true, true, true}, Fall{false, false, false}}) {
        // No Lauf is used here, so each case resets the host itself; otherwise the line of an
        // earlier case could remain in the log.
        resetHost();
        mirthost::VerarbeitungsInformation info;
        info.send = f.senden;
        info.otherSend = f.andersSenden;
        mirt::zok2::CheckFreigabedatumPruefen bedingung;
        // The answer depends on the two dispatch flags alone, so the data, the context and the
        // results may be null. The context has to be set before pruefe() is called, since the
        // flags are read from it.
        bedingung.setKontext(&info, nullptr, nullptr, nullptr);
        const ZOKIdentifier id("/UBAR/Allg/Name", {1, 1});
        EXPECT_EQ(bedingung.pruefe(nullptr, id, {}, {}, nullptr), f.erwartet);
        EXPECT_EQ(logZeilen(2), f.erwartet ? Texte{}
                                           : Texte{"Pruefungen zum Freigabedatum werden deaktiviert, da kein Versand "
                                                   "angefordert worden ist"});
    }
}

}  // namespace
