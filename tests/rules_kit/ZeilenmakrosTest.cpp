// The row macros' header: a consumer that defines one row macro reads
// exactly the rows of that family, every other row (other families, field
// lists, expense lines, hand-written rules) expands to nothing, and the
// closing include leaves no row macro defined, so the next consumer starts
// anew.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The two files hold, besides their list rules, transfers, field lists,
// expense lines, RULE_CUSTOM rows and four more families.
const std::vector<std::string> kDateien = {"rules/ubar/bein/bein.def", "rules/ubar/baus/baus_general.def"};

#define RULE_TRANSFER(NAME, ...) #NAME,
const std::vector<std::string> kUebertraege = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/bein/bein.def"
#include "rules/ubar/baus/baus_general.def"
#include "rules/frame/Zeilenmakros.h"
};

#if defined(RULE_TRANSFER) || defined(RULE_LIST_TRIPLE) || defined(RULE_CUSTOM) || defined(FELDLISTE) || \
    defined(AUSGABENZEILEN) || defined(MIRT_ZEILE_OHNE_AUSGABE)
#error "the closing include leaves a row macro defined"
#endif

// A second consumer of the same rows, with its own macro of another name.
#define RULE_CUSTOM(NAME, ...) #NAME,
const std::vector<std::string> kEigene = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/bein/bein.def"
#include "rules/ubar/baus/baus_general.def"
#include "rules/frame/Zeilenmakros.h"
};

// The names of the rows of one family, read from the files' text.
std::vector<std::string> zeilenVon(const std::string& familie) {
    std::vector<std::string> namen;
    const std::regex kopf("^" + familie + "\\((\\w+),");
    for (const std::string& datei : kDateien) {
        std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/" + datei);
        EXPECT_TRUE(in) << datei;
        std::string zeile;
        std::smatch m;
        while (std::getline(in, zeile)) {
            if (std::regex_search(zeile, m, kopf)) namen.push_back(m[1]);
        }
    }
    return namen;
}

TEST(ZeilenmakrosTest, AConsumerReadsOnlyTheRowsOfTheMacrosItDefines) {
    EXPECT_EQ(kUebertraege, zeilenVon("RULE_TRANSFER"));
    EXPECT_EQ(kEigene, zeilenVon("RULE_CUSTOM"));
    // The files do hold both families, in more than one row each.
    EXPECT_GT(kUebertraege.size(), 1u);
    EXPECT_GT(kEigene.size(), 1u);
}

}  // namespace
