// The family NONZERO_THEN_EMPTY over the real engine and form: the
// operator of the row decides which values count, and the emptiness test
// takes every field of its list.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

// Line 22 (signed) against line 21 and the grand total of the reserve
// dissolutions, which must both be empty.
RULE_NONZERO_THEN_EMPTY(WUngleich, "/UBAR/Test/WUngleich", 0, "E6001201", "94001", "ungleich", SINGLE(5), "E6001201",
                        UNGLEICH, EMPTY("E6001101", "E6006302"))
RULE_NONZERO_THEN_EMPTY(WGroesser, "/UBAR/Test/WGroesser", 0, "E6001201", "94002", "groesser", SINGLE(5), "E6001201",
                        GROESSER, EMPTY("E6001101", "E6006302"))

namespace test {
namespace {

std::string daten(const char* zeile22, const char* zeile21, const char* gesamt) {
    const auto feld = [](const char* name, const char* wert) {
        return wert == nullptr ? std::string() : "<" + std::string(name) + ">" + wert + "</" + name + ">";
    };
    std::string s = "<UBAR><BEin><Weitere_Angabe>" + feld("E6001101", zeile21) + feld("E6001201", zeile22) +
                    "</Weitere_Angabe></BEin>";
    if (gesamt != nullptr) {
        s += "<Erg_Angabe><Rueckl_stille_Reserve><Aufloesung><GesamtSum>" + feld("E6006302", gesamt) +
             "</GesamtSum></Aufloesung></Rueckl_stille_Reserve></Erg_Angabe>";
    }
    return s + "</UBAR>";
}

TEST(WertDannLeerTest, OperatorUndLeereFelder) {
    struct Fall {
        const char* name;
        const char* zeile22;
        const char* zeile21;
        const char* gesamt;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"Wert leer", nullptr, nullptr, nullptr, {}},
        {"Wert 0", "0,00", nullptr, nullptr, {}},
        {"Wert -0,01", "-0,01", nullptr, nullptr, {"94001"}},
        {"Wert 0,01", "0,01", nullptr, nullptr, {"94001", "94002"}},
        {"erstes leeres Feld gegeben", "5,00", "0,00", nullptr, {}},
        {"zweites leeres Feld gegeben", "5,00", nullptr, "0,00", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(daten(f.zeile22, f.zeile21, f.gesamt)).regel(WUngleich).regel(WGroesser).lauf();
        std::vector<std::string> ids;
        for (const Befund& b : lauf.befunde()) {
            if (b.regelId.compare(0, 2, "94") == 0) {
                ids.push_back(b.regelId);
                EXPECT_EQ(kurz(b), "Fehler " + b.regelId + " /UBAR/BEin/Weitere_Angabe/E6001201(1,1,1,1)");
            }
        }
        EXPECT_EQ(ids, f.erwartet);
    }
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
