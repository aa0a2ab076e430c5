// The presence test of CLOSING_VALUE over the real engine and form: PRESENCE
// asks hatWert (one field given suffices), PRESENCE_ALL asks alleHabenWert
// (every field given); the rest of the chain is the same.

#include "rules/frame/Familien.h"
#include "tests/rules_harness/RegelLauf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirt_q35_2022 {

// Two rules alike in target, terms and comparison, so one delivery can be run through both and a
// difference in their findings comes from the presence step alone. Each case builds the XML, runs
// both rules and compares the reported ids with the expected list.
RULE_CLOSING_VALUE(SEiner, "/AVUBAR/Test/SEiner", 0, "E6007023", "94101", "einer", SINGLE(6), DIFF,
                   PRESENCE("E6007015", "E6007017"), TERMS("E6007015", PLUS("E6007017"), MINUS("E6007021")))
RULE_CLOSING_VALUE(SAlle, "/AVUBAR/Test/SAlle", 0, "E6007023", "94102", "alle", SINGLE(6), DIFF,
                   PRESENCE_ALL("E6007015", "E6007017"), TERMS("E6007015", PLUS("E6007017"), MINUS("E6007021")))

namespace test {
namespace {

using namespace regelkit;

// With a single presence field both kinds would accept the same data, so the step kind itself is
// compared, at compile time. Index 1 ties this to the presence test being the second step of the
// chain.
static_assert(familie::schlusswert(gestalt::SINGLE(6), "E6007023", familie::Schlussrolle::NEG,
                                   zeile::PRESENCE("E6007015"), zeile::TERMS("E6007015"))
                          .schritte[1]
                          .art == familie::Schrittart::hatWert &&
                  familie::schlusswert(gestalt::SINGLE(6), "E6007023", familie::Schlussrolle::NEG,
                                       zeile::PRESENCE_ALL("E6007015"), zeile::TERMS("E6007015"))
                          .schritte[1]
                          .art == familie::Schrittart::alleHabenWert,
              "PRESENCE_ALL tests the presence fields with alleHabenWert, PRESENCE with hatWert");

// A null argument leaves the element out altogether, while "0,00" writes a field that is given
// with value zero.
std::string daten(const char* beginn, const char* zugang) {
    const auto feld = [](const char* name, const char* wert) {
        return wert == nullptr ? std::string() : "<" + std::string(name) + ">" + wert + "</" + name + ">";
    };
    return "<AVUBAR><Grundstueck><Grund_u_Boden><Sum>" + feld("E6007015", beginn) + feld("E6007017", zugang) +
           "<E6007021>1,00</E6007021><E6007023>50,00</E6007023></Sum></Grund_u_Boden></Grundstueck></AVUBAR>";
}

TEST(SchlusswertPraesenzTest, EinerOderAlle) {
    struct Fall {
        const char* name;
        const char* beginn;
        const char* zugang;
        std::vector<std::string> erwartet;
    };
    // The closing value 50,00 is never C (begin + additions - 1,00).
    const Fall faelle[] = {
        {"keiner", nullptr, nullptr, {}},
        {"nur der Anfangswert", "10,00", nullptr, {"94101"}},
        {"nur die Zugaenge", nullptr, "10,00", {"94101"}},
        {"beide", "10,00", "0,00", {"94101", "94102"}},
    };
    // In "beide" the terms give 10,00 + 0,00 - 1,00 = 9,00 against 50,00, and the zero addition
    // still counts as given, so both ids are due.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RegelLauf lauf;
        lauf.daten(daten(f.beginn, f.zugang)).regel(SEiner).regel(SAlle).lauf();
        std::vector<std::string> ids;
        for (const Befund& b : lauf.befunde()) {
            // Keeps ids starting with 941, so findings under other ids do not affect the
            // comparison.
            if (b.regelId.compare(0, 3, "941") == 0) ids.push_back(b.regelId);
        }
        // Vector equality also checks order and repeats: 94101 must come before 94102, each once.
        EXPECT_EQ(ids, f.erwartet);
    }
}

}  // namespace
}  // namespace test
}  // namespace mirt_q35_2022
