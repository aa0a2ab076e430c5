#pragma once

// A rule controller over the engine's test form:
//
//   Regelumgebung u;
//   u.lauf.wert("E6000017", {1, 1, 1}, "12,50");
//   RuntimeController& rc = u.lade();

#include "kalvorrules/runtime/RuntimeController.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <memory>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {

class TestController : public RuntimeController {
public:
    using RuntimeController::RuntimeController;
    void regelNichtAusgewertet(const std::string& grund) override { gruende.push_back(grund); }
    void setzeMaske(EbenenMaske maske) { ebenenMaske = std::move(maske); }

    std::vector<std::string> gruende;
};

struct Regelumgebung {
    Regelumgebung() { felder(meta); }

    // The fields the rule runtime's tests add to the test form.
    static void felder(TestMetaDaten& m);

    TestController& lade() {
        RuntimeData& d = lauf.lade();
        controller = std::make_unique<TestController>(nullptr, &d, &logger, &modus, &meta);
        return *controller;
    }

    TestMetaDaten meta;
    TestLaufzeitdaten lauf{meta};
    AufzeichnenderLogger ausgabe{false};
    ValidationLogger logger{&ausgabe};
    ValidierungsModus modus;
    std::unique_ptr<TestController> controller;
};

// Builds the reference list of a test.
inline std::vector<FeldReferenz> liste(std::initializer_list<FeldReferenz> refs) { return refs; }

}  // namespace kalvorrules_48_0::test
