/*
 * Runs small hand-written rules through the controller and compares the findings and log lines
 * they leave behind. A test fills a ValidierungsLauf with values, stores the rule body in
 * regelwerk.regeln and calls validiere(), which hands the body a controller. The body names its
 * rule with beginRule, then evaluates, reports findings or completes messages, and the test reads
 * ergebnis and logger afterwards. Expectations placed inside a body check what is reachable only
 * during the run. Lambdas often capture locals by reference, so those must live until validiere()
 * returns.
 */
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/MeldungsKonstanten.h"
#include "tests/kalvorrules_run/ValidierungsLauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace kalvorrules_48_0::test {
namespace {

using Stufe = AufzeichnenderLogger::Stufe;

// What the reference rule is set to do, in place of a generated rule set.
struct Referenz {
    // Selects the kind of finding: 0 an error, 1 a hint, other values an info.
    std::int32_t art = 0;
    std::uint8_t usbBehalten = 0;
    // Raised before anything can throw, so the failing evaluation is counted too: with wirftBei 3
    // it ends at 3.
    int auswertungen = 0;
    int wirftBei = 0;  // the evaluation that throws std::runtime_error; 0 none
    bool logikFehler = false;
    std::string bedingung;  // when set, the evaluation wirftBei asks this application condition instead
};

// Evaluates one state, with the failures a test has asked for placed ahead of the real check. The
// count is at least 1 when compared, so wirftBei 0 never matches.
ValidationResult istNegativ(Referenz* r, MainValidatorController* c, const FeldReferenz& betrag,
                            const IterationState& zustand) {
    if (++r->auswertungen == r->wirftBei) {
        if (!r->bedingung.empty()) {
            return c->checkApplicationCondition(r->bedingung, RtInternalIdentifier::amZustand("E6300010", zustand));
        }
        throw std::runtime_error("Division durch null");
    }
    if (r->logikFehler) {
        // Not a std::runtime_error, so the handler in the rule lets it through.
        throw std::logic_error("kein Laufzeitfehler");
    }
    const std::string wert = c->getRuntimeData()->getWert(betrag, zustand);
    // Looks at the first character alone, "-1,00" being negative and "2,00" not. The test for
    // empty comes first because a missing value reads as an empty string.
    return !wert.empty() && wert[0] == '-' ? ValidationResult::True : ValidationResult::False;
}

// The reference rule: a negative amount in any row of the participants'
// list. It follows the rule protocol to the letter; the rule kit copies
// its shape.
void regelNegativerBetrag(Referenz* r, MainValidatorController* c, const std::vector<int>* einschraenkung) {
    // Has to precede the reports: the findings below carry this key and the kind given here.
    c->beginRule("/SE/Liste/NegativerBetrag_mirt", &r->art, r->usbBehalten);
    FeldReferenz betrag;
    // The first two indices, given as -1, follow the state of the iteration, while the last is
    // fixed at 1. The same reference thus reads a different row at each step.
    FeldReferenzBuilder()
        .setName("E6300010")
        .setModus(true)
        .setUsb(-2)
        .addIndex(-1)
        .addIndex(-1)
        .addIndex(1)
        .build(betrag);
    RuntimeData* d = c->getRuntimeData();
    // The first component is the Usb, the others are index bounds, with the counts capped at 99999
    // and 99. The repetition table keeps the walk to rows that exist: the data of RegelLauf gives
    // the four states (1,1), (1,2), (2,1) and (3,1), where a full grid of 3 by 2 would give six.
    IterationsBereich bereich(IndexVektor{-2, 1, 1, 1},
                              IndexVektor{-2, std::min(d->anzahl(1), 99999), std::min(d->anzahl(2), 99), 1},
                              &d->getWiederholungstabelle(), -1);
    // An empty restriction means none. The call to enthaelt also narrows the range: the loop below
    // never looks at einschraenkung, yet with {2} just the finding of row 2 is expected.
    if (!einschraenkung->empty() && !bereich.enthaelt(*einschraenkung)) {
        return;
    }
    // The handler encloses the whole loop, so the first runtime error ends the rule. Findings
    // already reported stay, and the remaining states are not evaluated.
    try {
        for (IterationsBereich::Iterator it = bereich.begin(); it.hasNext();) {
            // Returns the current state and moves on, which is why the loop header has no step of
            // its own.
            const IterationState zustand = it.next();
            // Compares with False and not with True, so whatever is not a clear False is reported.
            if (istNegativ(r, c, betrag, zustand) != ValidationResult::False) {
                c->reportFinding("E6300010", zustand, "600001",
                                 "Der Betrag $E6300010@-2@e@e@1$ ist negativ ($E6300010@-2@e@e@1.Wert$).");
            }
        }
    } catch (const std::runtime_error& e) {
        // The state that failed is out of scope here; the error is reported at the first state of
        // the range instead.
        c->reportEvaluationError("E6300010", bereich.firstState(), "600001", e);
    }
}

// Three rows with a negative first amount, and a positive second amount in row 1. An undisturbed
// rule therefore evaluates four states and reports three findings.
struct RegelLauf : ValidierungsLauf {
    RegelLauf() {
        wert("E6300010", {1, 1, 1}, "-1,00");
        wert("E6300010", {1, 2, 1}, "2,00");
        wert("E6300010", {2, 1, 1}, "-3,00");
        wert("E6300010", {3, 1, 1}, "-4,00");
    }
    void regel(std::vector<int> einschraenkung = {}) {
        // The restriction is captured by copy because the rule receives its address; the copy
        // lives as long as the stored lambda.
        regelwerk.regeln = [this, einschraenkung](MainValidatorController* c) {
            regelNegativerBetrag(&referenz, c, &einschraenkung);
        };
        validiere();
    }
    std::string kennung(std::vector<int> indizes) const {
        return daten.toKennungstext(RtExternalIdentifier("/SE/Liste/E6300010", std::move(indizes), -2));
    }
    Referenz referenz;
};

TEST(Regelprotokoll, EinBefundJeTupel) {
    RegelLauf lauf;
    lauf.regel();
    const auto& e = lauf.ergebnis.getEintraege();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(lauf.referenz.auswertungen, 4);
    for (const auto& eintrag : e) {
        EXPECT_EQ(eintrag.art, 0u);
        EXPECT_EQ(eintrag.regelKey, "/SE/Liste/NegativerBetrag_mirt");
        EXPECT_EQ(eintrag.regelId, "600001");
    }
    // The rule reported the bare name E6300010; the stored instance carries the full path, which
    // the controller filled in.
    EXPECT_EQ(e[0].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {1, 1, 1}, -2));
    EXPECT_EQ(e[2].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {3, 1, 1}, -2));
    // The first placeholder of the message became the identifier text and the one ending in .Wert
    // the stored value.
    EXPECT_EQ(e[1].text, "Der Betrag $" + lauf.kennung({2, 1, 1}) + "$ ist negativ (-3,00).");
    EXPECT_TRUE(lauf.hatZeile(Stufe::Trace, "Fuege Fehler ein"));
    EXPECT_TRUE(lauf.hatZeile(Stufe::Debug,
                              "Regel '/SE/Liste/NegativerBetrag_mirt' feuert fuer '" + lauf.kennung({1, 1, 1}) + "'"));
}

TEST(Regelprotokoll, LaufzeitfehlerWirdEinBefundAmErstenZustand) {
    RegelLauf lauf;
    lauf.referenz.wirftBei = 3;
    lauf.regel();
    const auto& e = lauf.ergebnis.getEintraege();
    // Evaluation 1 reports row 1, evaluation 2 finds "2,00", and evaluation 3, at row 2, throws.
    // That leaves one finding and one error; rows 2 and 3 are never reported.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(lauf.referenz.auswertungen, 3);
    EXPECT_EQ(e[1].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Division durch null");
    EXPECT_EQ(e[1].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {1, 1, 1}, -2));
    EXPECT_EQ(e[1].art, 0u);
}

TEST(Regelprotokoll, AndereAusnahmenVerlassenDieRegel) {
    RegelLauf lauf;
    lauf.referenz.logikFehler = true;
    // The exception passes through the rule and through validiere(). It comes in the first
    // evaluation, before any report, so the result stays empty.
    EXPECT_THROW(lauf.regel(), std::logic_error);
    EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
}

TEST(Regelprotokoll, EinschraenkungAusserhalbDesBereichs) {
    RegelLauf lauf;
    // The data has rows 1 to 3, so 5 lies outside and the rule returns before its first
    // evaluation.
    lauf.regel({5});
    EXPECT_EQ(lauf.referenz.auswertungen, 0);
    EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());

    RegelLauf innen;
    innen.regel({2});
    ASSERT_EQ(innen.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(innen.ergebnis.getEintraege()[0].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {2, 1, 1}, -2));
}

TEST(Regelprotokoll, RegelartWaehltDieSenke) {
    const struct {
        std::int32_t art;
        const char* trace;
    } faelle[] = {{0, "Fuege Fehler ein"}, {1, "Fuege Hinweis ein"}, {2, "Fuege Info ein"}, {7, "Fuege Info ein"}};
    for (const auto& f : faelle) {
        RegelLauf lauf;
        lauf.referenz.art = f.art;
        // Row 3 alone gives exactly one finding, so a single entry and its trace line can be
        // checked.
        lauf.regel({3});
        ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u) << f.art;
        // Kind 7 is stored as 2, just as it takes the info path: min(7, 2) is 2.
        EXPECT_EQ(lauf.ergebnis.getEintraege()[0].art, static_cast<std::uint32_t>(std::min(f.art, 2)));
        EXPECT_TRUE(lauf.hatZeile(Stufe::Trace, f.trace));

        RegelLauf ohneTrace;
        // The recording logger ignores its own switches, so the missing line proves that the
        // controller asks isTraceEnabled before writing.
        ohneTrace.logger.ein[Stufe::Trace] = false;
        ohneTrace.referenz.art = f.art;
        ohneTrace.regel({3});
        EXPECT_FALSE(ohneTrace.hatZeile(Stufe::Trace, f.trace));
    }
}

TEST(Regelprotokoll, UsbDesZustands) {
    for (std::uint8_t behalten : {0, 1}) {
        ValidierungsLauf lauf;
        lauf.regelwerk.regeln = [behalten](MainValidatorController* c) {
            const std::int32_t art = 0;
            c->beginRule("/UBAR/R_mirt", &art, behalten);
            // The state's first component is its Usb, here 3. With behalten 0 the finding shows
            // this 3 unchanged.
            c->reportFinding("E6000016", IterationState(IndexVektor{3, 1, 1, 1}), "1", "x");
        };
        lauf.validiere();
        ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
        // Kept: the external number of internal 3, unknown, is 1.
        EXPECT_EQ(lauf.ergebnis.getEintraege()[0].instanz,
                  RtInternalIdentifier("/UBAR/Allg/E6000016", {1, 1, 1}, behalten == 0 ? 3 : 1));
    }
}

// A meta field whose conversion finds the value formally invalid.
class UngueltigesMetaFeld : public TestMetaFeld {
public:
    using TestMetaFeld::TestMetaFeld;
    std::string konvertiereWert(const std::string&, const DisplayInfoMap*, bool,
                                const IDefdatenSteuernummer*) const override {
        // Throws for any value. The placeholder test expects the stored "Text" all the same, so
        // message completion has to fall back to the raw value.
        throw FormalUngueltigException("ungueltig");
    }
};

class MetaMitUngueltigemFeld : public TestMetaDaten {
public:
    const IMetaFeld* getMetaFeld(const std::string& name) const override {
        // Replaces a single field and leaves other names to the base class. The returned pointer
        // refers to a member and is valid as long as this object.
        return name == "E6000016" ? &feld_ : TestMetaDaten::getMetaFeld(name);
    }

private:
    UngueltigesMetaFeld feld_{"E6000016", "/UBAR/Allg/E6000016"};
};

struct PlatzhalterLauf {
    // Registered with a null last argument: its missing value is expected to come out empty,
    // whereas the missing E6000017 prints the text null17.
    PlatzhalterLauf() { lauf.meta.addFeld("E6000099", "/UBAR/Allg/E6000099", nullptr); }
    // Completes each message at its state inside the rules' run.
    std::vector<std::string> vervollstaendige(const std::vector<std::pair<std::string, IterationState>>& faelle) {
        std::vector<std::string> aus;
        lauf.regelwerk.regeln = [&](MainValidatorController* c) {
            for (const auto& [text, zustand] : faelle) {
                aus.push_back(c->completeMessage(zustand, text));
            }
        };
        // Runs the lambda before returning, which the references to aus and faelle rely on. The
        // lambda stays stored afterwards, so a later run needs regeln to be set again.
        lauf.validiere();
        return aus;
    }

    ValidierungsLauf lauf{std::make_unique<MetaMitUngueltigemFeld>()};
};

TEST(Nachrichtenvervollstaendigung, Platzhalter) {
    PlatzhalterLauf p;
    // The value "7" at row 2 serves the search placeholders: looking for "7" yields 2, looking for
    // "9" yields a question mark. The value under Usb 3 is what lets a state with internal Usb 1
    // print 3 for $#Usb$.
    p.lauf.wert("E6000016", {1, 1, 1}, "Text")
        .wert("E6000602", {1, 1, 1}, "310")
        .wert("Beteiligter_2", {2, 1}, "7")
        .wert("E6100001", {1, 1}, "1,00", 3);
    const IterationState z(IndexVektor{-2, 2, 3});
    const IterationState eins(IndexVektor{-2, 1, 1, 7});
    // Carries a name besides its indices; $index(E6000602)$ then yields "Schluessel" and not the
    // stored 310.
    const IterationState benannt(IndexVektor{-2, 1, 1, 1}, "Schluessel");
    const std::string kennung16 =
        p.lauf.daten.toKennungstext(RtExternalIdentifier("/UBAR/Allg/E6000016", {1, 1, 1}, -2));
    // Taken from the type itself, so the expectation does not repeat its wording.
    const std::string null17 = p.lauf.meta.zahl().getText(&p.lauf.meta, DisplayInfoMap());
    // Paired by position with erwartet, so both lists change together. With z, $#0$ and $#1$ read
    // 2 and 3; $#1-2$ gives 3 - 2 = 1, while $#1-5$ would be -2 and stops at 0. A doubled dollar
    // sign gives one, and a placeholder left open at the end, as in "a$#0", is still resolved.
    // Several messages repeat a placeholder to show that both places are filled.
    const std::vector<std::pair<std::string, IterationState>> faelle = {
        {"ohne Platzhalter", z},
        {"a$$b", z},
        {"a$#0", z},
        {"Feld $E6000016@-2@1@1@1$ fehlt", z},
        {"$ E6000016@-2@1@1@1.Wert $", z},
        {"$#0$ $#1$ $#2+1$ $#1-5$ $#1-2$", z},
        {"$#LfdNr.AnlageNBez$|$#LfdNr.AnlageNBez$", eins},
        {"$#LfdNr.AnlageNBez$", z},
        {"$#LfdNr.AnlageNBez$", IterationState(IndexVektor{-2, 3})},
        {"$#Usb$ $#Usb$", IterationState(IndexVektor{1, 1, 1})},
        {"$#/SE@-2@-4#\"7\"$ $#/SE@-2@-4#\"9\"$", z},
        {"$index(E6000602)$ $index(E6000602)->Rechtsformgruppe$ $index(E6000602).Wert$", eins},
        {"$index(E6000016).Wert$ $index(E6000017).Wert$", eins},
        {"$index(E6000602)$", benannt},
        {"$E6000602@-2@1@1@1->Rechtsformgruppe$", z},
        {"$E6000017@-2@1@1@1.Wert$|$E6000099@-2@1@1@1.Wert$", z},
    };
    const std::vector<std::string> erwartet = {
        "ohne Platzhalter",
        "a$b",
        "a2",
        "Feld $" + kennung16 + "$ fehlt",
        "Text",
        "2 3 4 0 1",
        "steuerpflichtige Person/Ehemann/Person A|steuerpflichtige Person/Ehemann/Person A",
        "Ehefrau/Person B",
        "",
        "3 3",
        "2 ?",
        "310 KOE 310",
        " ",
        "Schluessel",
        "KOE",
        null17 + "|",
    };
    EXPECT_EQ(p.vervollstaendige(faelle), erwartet);
    // Were this text empty, the last case could no longer tell the two missing fields apart.
    EXPECT_FALSE(null17.empty());
}

TEST(Nachrichtenvervollstaendigung, FehlerBeimAufloesen) {
    PlatzhalterLauf p;
    const IterationState z(IndexVektor{-2, 2, 3});
    p.lauf.regelwerk.regeln = [&z](MainValidatorController* c) {
        // std::out_of_range is a std::logic_error, so a rule's handler for std::runtime_error
        // would not catch it.
        EXPECT_THROW(c->completeMessage(z, "$#5$"), std::out_of_range);
        EXPECT_THROW(c->completeMessage(z, "$#E6000016@x$"), std::exception);
        EXPECT_EQ(c->completeMessage(IterationState(IndexVektor{0}), "$#Usb$"), "0");
    };
    p.lauf.validiere();
}

TEST(Controller, FormalerFehlerEinerRegel) {
    // The mode value 3 lets formal errors reach the result; with 1 they are left out, but the
    // field becomes unavailable in both cases.
    for (std::uint32_t regelart : {3u, 1u}) {
        ValidierungsLauf lauf;
        lauf.modus.regelart = regelart;
        lauf.wert("E6300010", {1, 1, 1}, "-1,00").wert("E6300010", {2, 1, 1}, "-1,00");
        // Starts as true so that the test also fails if the rule body never runs.
        bool verfuegbarDanach = true;
        lauf.regelwerk.regeln = [&verfuegbarDanach](MainValidatorController* c) {
            const std::int32_t art = 0;
            c->beginRule("/SE/Liste/Eindeutig_mirt", &art, 0);
            const IterationState zustand(IndexVektor{-2, 2, 1, 1});
            c->reportFormalError("E6300010", zustand, "uniqueIndex", 84);
            c->reportFormalError("E6300010", zustand, "solitaryIndex", 85);
            // Asked during the run, after both reports, and with the internal identifier that
            // matches the state: row 2, indices (2, 1, 1).
            verfuegbarDanach =
                c->getRuntimeData()->istVerfuegbar(RtInternalIdentifier("E6300010", {2, 1, 1}, -2), false);
        };
        lauf.validiere();
        EXPECT_FALSE(verfuegbarDanach);
        const std::string kennung =
            lauf.daten.toKennungstext(RtExternalIdentifier("/SE/Liste/E6300010", {2, 1, 1}, -2));
        if (regelart == 1) {
            EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
            continue;
        }
        const auto& e = lauf.ergebnis.getEintraege();
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].regelKey, "formalePruefung");
        EXPECT_EQ(e[0].regelId, "uniqueIndex");
        EXPECT_EQ(e[0].text, "'$" + kennung + "$': Die Werte des Feldes müssen eindeutig sein.");
        EXPECT_EQ(e[0].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {2, 1, 1}, -2));
        // This message quotes the field's stored value besides its identifier text.
        EXPECT_EQ(e[1].text,
                  "Sie haben angegeben, dass Sie Angaben für '-1,00' machen möchten, haben aber außer "
                  "der Angabe im Feld '$" +
                      kennung + "$' keine weiteren Angaben getätigt.");
        EXPECT_TRUE(lauf.hatZeileMitAnfang(Stufe::Debug, "Feld <" + kennung + "> hat formalen Fehler uniqueIndex: "));
    }
}

// An application condition that notes what it was called with and then answers or throws as set.
// Tests read the notes after the run; a further call overwrites them.
class Bedingung : public IApplikationsBed {
public:
    enum Verhalten { Wahr, Falsch, Ausnahme, Unbekannt };
    explicit Bedingung(Verhalten v) : verhalten(v) {}
    bool pruefe(IDaten* daten, const IIdentifier& instanz, const std::set<IIdentifier*>& gegeben,
                const std::set<const IIdentifier*>& fehler, ILogger* logger) override {
        // The parameters hide the members of the same name, hence the this->.
        this->daten = daten;
        // Copied into an identifier of its own, because the test compares it after the call has
        // ended.
        this->instanz = RtExternalIdentifier(instanz);
        anzahlGegeben = gegeben.size();
        anzahlFehler = fehler.size();
        this->logger = logger;
        switch (verhalten) {
            case Ausnahme:
                throw std::invalid_argument("kaputt");
            case Unbekannt:
                // An int is no std::exception, so it has no text to quote and leads to the message
                // about an unknown exception.
                throw 42;
            default:
                return verhalten == Wahr;
        }
    }
    Verhalten verhalten;
    IDaten* daten = nullptr;
    RtExternalIdentifier instanz{"", {}, -2};
    // The counts start at 99 so that the expected 0, 1 and 2 cannot be met without a call.
    std::size_t anzahlGegeben = 99;
    std::size_t anzahlFehler = 99;
    ILogger* logger = nullptr;
};

TEST(Controller, Anwendungsbedingungen) {
    Bedingung wahr(Bedingung::Wahr), falsch(Bedingung::Falsch), ausnahme(Bedingung::Ausnahme),
        unbekannt(Bedingung::Unbekannt);
    ValidierungsLauf lauf;
    lauf.bedingungen = {{"wahr", &wahr}, {"falsch", &falsch}, {"ausnahme", &ausnahme}, {"unbekannt", &unbekannt}};
    // The only value in this run; the condition is expected to receive one faulty field.
    lauf.wert("E6000016", {1, 1, 1}, " x");
    lauf.regelwerk.regeln = [](MainValidatorController* c) {
        const std::int32_t art = 0;
        c->beginRule("/UBAR/R_mirt", &art, 0);
        const RtInternalIdentifier id("E6000016", {1, 1, 1}, -2);
        EXPECT_EQ(c->checkApplicationCondition("wahr", id), ValidationResult::True);
        EXPECT_EQ(c->checkApplicationCondition("falsch", id), ValidationResult::False);
        // Returns the text of the ValidatorException, or a fixed text when nothing is thrown, so
        // that a missing exception shows up as a plain string mismatch.
        const auto meldung = [&](const std::string& name) {
            try {
                c->checkApplicationCondition(name, id);
            } catch (const ValidatorException& e) {
                EXPECT_EQ(e.getAnwendung(), "Testanwendung");
                EXPECT_EQ(e.getAppVersion(), "");
                EXPECT_EQ(e.getDatenart(), "UBAR");
                return std::string(e.what());
            }
            return std::string("keine Ausnahme");
        };
        EXPECT_EQ(meldung("fehlt"), "Applikationsbedingung 'fehlt' für Regel '/UBAR/R_mirt' fehlt");
        EXPECT_EQ(meldung("ausnahme"),
                  "Applikationsbedingung 'ausnahme' in Regel '/UBAR/R_mirt' wirft Exception: 'kaputt'.");
        EXPECT_EQ(meldung("unbekannt"),
                  "Applikationsbedingung 'unbekannt' in Regel '/UBAR/R_mirt' wirft unbekannte Exception");
    };
    lauf.validiere();
    EXPECT_EQ(wahr.daten, &lauf.daten);
    // The rule passed an internal identifier with the bare name; the condition receives an
    // external one with the full path.
    EXPECT_EQ(wahr.instanz, RtExternalIdentifier("/UBAR/Allg/E6000016", {1, 1, 1}, -2));
    EXPECT_EQ(wahr.anzahlGegeben, 0u);
    EXPECT_EQ(wahr.anzahlFehler, 1u);
    EXPECT_EQ(wahr.logger, &lauf.logger);
    EXPECT_TRUE(lauf.hatZeile(Stufe::Error,
                              "Applikationsbedingung 'ausnahme' in Regel '/UBAR/R_mirt' wirft Exception: 'kaputt'."));
    EXPECT_TRUE(lauf.hatZeile(Stufe::Error,
                              "Applikationsbedingung 'unbekannt' in Regel '/UBAR/R_mirt' wirft unbekannte Exception"));

    // In a partial run (level mask set) the given fields are passed.
    ValidierungsLauf teil;
    teil.bedingungen = {{"wahr", &wahr}};
    teil.regelwerk.regeln = [](MainValidatorController* c) {
        c->checkApplicationCondition("wahr", RtInternalIdentifier("E6000016", {1, 1, 1}, -2));
    };
    teil.teilValidiere(
        {RtExternalIdentifier("E6000016", {1, 1, 1}, -2), RtExternalIdentifier("E6000017", {1, 1, 1}, -2)});
    // The same condition object recorded 0 in the full run above; the two fields handed to
    // teilValidiere now make it 2.
    EXPECT_EQ(wahr.anzahlGegeben, 2u);
}

// A ValidatorException is a std::runtime_error: raised by an application
// condition inside a rule's loop it becomes that rule's evaluation error and
// the run goes on; raised outside a rule's handler it ends the run.
TEST(Controller, AnwendungsbedingungsfehlerInDerRegel) {
    Bedingung ausnahme(Bedingung::Ausnahme);
    const struct {
        const char* name;
        const char* meldung;
    } faelle[] = {
        {"fehlt", "Applikationsbedingung 'fehlt' für Regel '/SE/Liste/NegativerBetrag_mirt' fehlt"},
        {"ausnahme",
         "Applikationsbedingung 'ausnahme' in Regel '/SE/Liste/NegativerBetrag_mirt' wirft Exception: "
         "'kaputt'."},
    };
    for (const auto& f : faelle) {
        RegelLauf lauf;
        lauf.bedingungen = {{"ausnahme", &ausnahme}};
        // The second evaluation asks the condition, after row 1 has already been reported.
        lauf.referenz.wirftBei = 2;
        lauf.referenz.bedingung = f.name;
        // Settings for a second pass of the same rule without failures, which shows that the run
        // goes on after the first has broken off.
        Referenz danach;
        const std::vector<int> alle;
        lauf.regelwerk.regeln = [&](MainValidatorController* c) {
            regelNegativerBetrag(&lauf.referenz, c, &alle);
            regelNegativerBetrag(&danach, c, &alle);
        };
        lauf.validiere();
        const auto& e = lauf.ergebnis.getEintraege();
        // The first pass leaves a finding and an evaluation error, the second its three findings:
        // 1 + 1 + 3 = 5.
        ASSERT_EQ(e.size(), 5u) << f.name;
        EXPECT_EQ(lauf.referenz.auswertungen, 2);
        EXPECT_EQ(e[1].text, std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ") + f.meldung);
        EXPECT_EQ(e[1].instanz, RtInternalIdentifier("/SE/Liste/E6300010", {1, 1, 1}, -2));
        EXPECT_EQ(e[1].regelId, "600001");
        EXPECT_EQ(danach.auswertungen, 4);
        // Only a throwing condition writes its text at error level.
        EXPECT_EQ(lauf.hatZeile(Stufe::Error, f.meldung), f.name == std::string("ausnahme"));
    }

    ValidierungsLauf ausserhalb;
    ausserhalb.regelwerk.regeln = [](MainValidatorController* c) {
        const std::int32_t art = 0;
        c->beginRule("/UBAR/R_mirt", &art, 0);
        c->checkApplicationCondition("fehlt", RtInternalIdentifier("E6000016", {1, 1, 1}, -2));
    };
    EXPECT_THROW(ausserhalb.validiere(), ValidatorException);
}

TEST(Controller, RegelNichtAusgewertetUndZugriffe) {
    ValidierungsLauf lauf;
    // Set before validiere(), since the rule body reads it back during the run.
    lauf.modus.zeitpunkt = boost::posix_time::ptime(boost::gregorian::date(2023, 5, 17));
    lauf.regelwerk.regeln = [&lauf](MainValidatorController* c) {
        const std::int32_t art = 1;
        c->beginRule("/UBAR/R_mirt", &art, 0);
        c->regelNichtAusgewertet("Keine Daten.");
        // Compares addresses: the controller hands out the run's own objects and not copies.
        EXPECT_EQ(c->getRuntimeData(), &lauf.laufzeit());
        EXPECT_EQ(c->getLogger(), &lauf.befehl().getLogger());
        EXPECT_EQ(c->getZeitpunkt(), lauf.modus.zeitpunkt);
        EXPECT_EQ(c->getCommand(), &lauf.befehl());
        EXPECT_EQ(c->getRegelart(), 1u);
        // Empty because this is a full run, in contrast to one started with teilValidiere.
        EXPECT_TRUE(c->getEbenenMaske().empty());
    };
    lauf.validiere();
    EXPECT_TRUE(lauf.hatZeile(Stufe::Debug, "Regel </UBAR/R_mirt> wird nicht ausgewertet. Keine Daten."));
}

}  // namespace
}  // namespace kalvorrules_48_0::test
