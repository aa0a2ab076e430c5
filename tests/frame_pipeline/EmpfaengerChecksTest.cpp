// The recipient checks: the kinds of recipient a form admits, and the rules
// of a declaration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/pipeline/EmpfaengerChecks.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
using Zeilen = std::vector<std::pair<int, std::string>>;
using Codes = std::vector<std::pair<std::string, int>>;

// Options that count the host's recipient questions.
class ZaehlendeOptionen : public mirthost::VerarbeitungsOptionen {
public:
    bool isValidBufaNr(int n) const override {
        ++fragen;
        return VerarbeitungsOptionen::isValidBufaNr(n);
    }
    bool isValidLandeskuerzel(const std::string& k) const override {
        ++fragen;
        return VerarbeitungsOptionen::isValidLandeskuerzel(k);
    }
    mutable int fragen = 0;
};

DataProcessingInfo art(const char* validReceiver) {
    PluginProperties p{{"isBetaVersion", "false"}};
    if (validReceiver != nullptr) p.emplace_back("validReceiver", validReceiver);
    return DataProcessingInfo(p);
}

const std::string kIdL = "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben";
const std::string kIdF = "Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) anzugeben";
const std::string kBufa = "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer";

TEST(CheckEmpfaengerTest, TheKindsOfRecipient) {
    struct Fall {
        const char* art;  // null: no property
        std::string wert, id;
        int code;
        Zeilen log;
        int fragen;
    } faelle[] = {
        {"C", "CS", "L", 0, {}, 0},
        {"C", "CS", "F", 610001869, {{4, kIdL}}, 0},
        {"C", "OP", "L", 610001869, {{4, "Als Empfaenger im NutzdatenHeader ist der Wert 'CS' anzugeben"}}, 0},
        {"O", "OP", "L", 0, {}, 0},
        {"O", "OP", "X", 610001869, {{4, kIdL}}, 0},
        {"O", "CS", "L", 610001869, {{4, "Als Empfaenger im NutzdatenHeader ist der Wert 'OP' anzugeben"}}, 0},
        {nullptr, "9198", "F", 0, {}, 1},
        {"", "9198", "F", 0, {}, 1},
        {"F", "9198", "L", 610001869, {{4, kIdF}}, 0},
        {"F", "9999", "F", 610001038, {{4, kBufa}}, 1},
        {"F", "91a8", "F", 610001038, {{4, kBufa}}, 0},
        {"F", "", "F", 610001038, {{4, kBufa}}, 0},
        {"F", "+9198", "F", 0, {}, 1},
        {"Lx", "BY", "L", 0, {}, 1},
        {"L", "BY", "F", 610001869, {{4, kIdL}}, 0},
        {"L",
         "XX",
         "L",
         610001528,
         {{4, "Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel"}},
         1},
        {"X", "", "", 0, {{1, "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert"}}, 0},
        {"Q", "9198", "F", 0, {{3, "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet"}}, 0},
    };
    for (const Fall& f : faelle) {
        CheckEmpfaenger check(art(f.art));
        ZaehlendeOptionen optionen;
        resetHost();
        EXPECT_EQ(check.checkEmpfaenger(f.wert, f.id, &optionen), f.code) << (f.art ? f.art : "-") << " " << f.wert;
        EXPECT_EQ(logZeilen(), f.log) << f.wert;
        EXPECT_EQ(optionen.fragen, f.fragen) << f.wert;
    }
}

TEST(CheckEmpfaengerTest, ProcessTrimsValueAndId) {
    CheckEmpfaenger check(art(nullptr));
    Lauf l;
    EXPECT_EQ(l.run(check, *erklaerung("T", " \t9198\r\n", " F ")), 0);
    EXPECT_EQ(l.run(check, *erklaerung("T", "9 198", "F")), 610001038);
}

struct ErklFall {
    std::string empfaenger, id, ordNrArt, stNr;
    int code;
    Codes gemeldet;
    bool eingebetteterLog;  // the embedded check logged its failure
};

TEST(CheckErklEmpfaengerTest, DeclarationRulesBeforeTheRecipientCheck) {
    const ErklFall faelle[] = {
        {" 9198 ", "F", "S", " 9198012345670 ", 0, {}, false},
        {"9198", "F", "S", "919", 610001002, {{"T", 10010}}, false},
        {"9198", "F", "S", "9199012345670", 610001002, {{"T", 10010}}, false},
        {"9198", "F", "O", "", 0, {}, false},
        {"9999", "F", "O", "", 610001038, {}, true},
        {"", "F", "S", "9198012345670", 610001002, {{"T", 10422}, {"T", 10010}}, false},
        {"", "F", "O", "", 610001002, {{"T", 10422}}, false},
        {"BY", "L", "S", "9198012345670", 610001002, {{"T", 10422}}, false},
        {"9198", "L", "O", "", 610001002, {{"T", 10422}}, false},
    };
    CheckErklEmpfaenger check(art(nullptr));
    for (const ErklFall& f : faelle) {
        Lauf l;
        auto block = erklaerung("T", f.empfaenger, f.id);
        block->setVorsatzOrdNrArt(f.ordNrArt);
        block->setVorsatzStNr(f.stNr);
        resetHost();
        EXPECT_EQ(l.run(check, *block), f.code) << f.empfaenger << "/" << f.id << "/" << f.ordNrArt;
        EXPECT_EQ(codes(l.ergebnisse), f.gemeldet) << f.empfaenger << "/" << f.id;
        EXPECT_EQ(logZeilen().size(), f.eingebetteterLog ? 1u : 0u) << f.empfaenger << "/" << f.id;
    }
}

}  // namespace
