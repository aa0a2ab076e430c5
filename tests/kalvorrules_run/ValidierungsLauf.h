/*
 * The helper puts together what a ValidationCommand needs and keeps it alive for as long as the
 * command exists. A test adjusts the form, mode, logger and rules, adds values with wert, starts
 * validiere or teilValidiere and then reads the sink, the log, the recorded calls or the runtime
 * data. The command is created on first access and serves all later calls on the same object.
 */
#pragma once

// A validation run over the test form for the tests of the command and the
// rule controller: a rule set that records its calls and runs the test's
// rules with the controller, a data source, a collecting result sink and a
// recording logger.

#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/MainValidatorController.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/ValidationCommand.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_check/PruefLauf.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {

class AufzeichnendesRegelwerk : public IValidatorIntern {
public:
    void checkBeteiligte(RuntimeController* controller) override { aufruf("checkBeteiligte", controller); }
    void checkRegelart(RuntimeController* controller, const ValidierungsModus&) override {
        aufruf("checkRegelart", controller);
    }
    void checkTeilvalidierung(RuntimeController* controller, const ValidierungsModus&,
                              const std::map<std::string, RtInternalIdentifier>& felder) override {
        // The fields are copied before the test's rules run, so a rule callback can already look
        // at them.
        pruefFelder = felder;
        aufruf("checkTeilvalidierung", controller);
    }

    std::vector<std::string> aufrufe;
    std::map<std::string, RtInternalIdentifier> pruefFelder;
    // Runs in checkRegelart and checkTeilvalidierung.
    std::function<void(MainValidatorController*)> regeln;
    // Values in the runtime data when the rules began.
    std::size_t werteBeiRegeln = 0;

private:
    // Notes the call first and runs the test's rules afterwards. The cast is unchecked and relies
    // on the controller being a MainValidatorController. The number of values is overwritten by
    // each call, so it belongs to the last check.
    void aufruf(const char* name, RuntimeController* controller) {
        aufrufe.push_back(name);
        auto* c = static_cast<MainValidatorController*>(controller);
        werteBeiRegeln = c->getRuntimeData()->anzahlWerte();
        // A full run calls two checks, and leaving out checkBeteiligte makes the rules run once
        // instead of twice. An empty function must not be called, as it would throw.
        if (regeln && std::string(name) != "checkBeteiligte") {
            regeln(c);
        }
    }
};

struct ValidierungsLauf {
    // Over the test form, or a variant of it.
    explicit ValidierungsLauf(std::unique_ptr<TestMetaDaten> form = std::make_unique<TestMetaDaten>())
        : metaBesitz(std::move(form)), meta(*metaBesitz) {
        meta.setZeichensatz(testZeichensatz());
    }

    ValidierungsLauf& wert(const std::string& name, std::vector<int> indizes, const std::string& w, int usb = -2) {
        daten.addWert(RtExternalIdentifier(name, std::move(indizes), usb), w);
        return *this;
    }
    // Creation waits for the first call so that a test can still set the mode and extend the form.
    // laufzeit also comes through here and creates the command if there has been no run.
    ValidationCommand& befehl() {
        if (!befehl_) {
            befehl_ = std::make_unique<ValidationCommand>(&regelwerk, modus, &meta, &logger);
        }
        return *befehl_;
    }
    ValidationCommand& validiere() {
        befehl().validiere(&daten, bedingungen, &ergebnis);
        return befehl();
    }
    ValidationCommand& teilValidiere(const std::vector<RtExternalIdentifier>& felder) {
        // The identifiers are copied into a member because the command wants pointers that are not
        // const. The addresses are taken after the copy, since the assignment may move the
        // elements. The next partial run replaces them.
        gegeben = felder;
        std::set<IIdentifier*> zeiger;
        for (RtExternalIdentifier& e : gegeben) {
            zeiger.insert(&e);
        }
        befehl().teilValidiere(&daten, zeiger, bedingungen, &ergebnis);
        return befehl();
    }
    RuntimeData& laufzeit() { return befehl().getRuntimeData(); }
    bool hatZeile(AufzeichnenderLogger::Stufe stufe, const std::string& text) const {
        for (const auto& [s, zeile] : logger.zeilen) {
            if (s == stufe && zeile == text) {
                return true;
            }
        }
        return false;
    }
    bool hatZeileMitAnfang(AufzeichnenderLogger::Stufe stufe, const std::string& anfang) const {
        for (const auto& [s, zeile] : logger.zeilen) {
            // compare looks at no more than the first anfang.size() characters and copes with
            // shorter lines, which then do not match.
            if (s == stufe && zeile.compare(0, anfang.size(), anfang) == 0) {
                return true;
            }
        }
        return false;
    }

    // Has to stand before meta, which is bound to the object owned here. The form passed to the
    // constructor must not be null.
    std::unique_ptr<TestMetaDaten> metaBesitz;
    TestMetaDaten& meta;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    ValidierungsModus modus;
    AufzeichnendesRegelwerk regelwerk;
    Applikationsbedingungen bedingungen;
    std::vector<RtExternalIdentifier> gegeben;

private:
    // Declared last and so destroyed first, while the rule set, form and logger whose addresses it
    // was given still exist.
    std::unique_ptr<ValidationCommand> befehl_;
};

}  // namespace kalvorrules_48_0::test
