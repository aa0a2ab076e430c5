// A partial run through the form's validator with the generated tables:
// for a given field instance exactly the rules anchored at that field run,
// in run order, timed with the instance's first index.
#include "tests/partial_check/TeilTabellenHilfen.h"
#include "tests/validator_run/Laufumgebung.h"
#include "validator/KRValidator_mirt_q35_2022.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mirt_q35_2022::test {
namespace {

TEST(TeilvalidierungsLauf, RunsTheRulesAnchoredAtTheGivenField) {
    struct Fall {
        std::uint32_t regelart;
        const char* feld;
        int erster;  // first index of the instance
        const char* wert;
        std::vector<std::string> regeln;
    };
    const std::vector<Fall> faelle = {
        // Field 37; field 36, which its rules read, is not asked.
        {0, "E6000801", 1, "100", gebaut({"Ubar_600322", "Ubar_600323"})},
        {1, "E6000801", 1, "100", {}},
        // Field 1184: the error rules, then the hint rule.
        {3, "Zeitraum", 1, "2022",
         gebaut({"Vorsatzdaten_Zeitraum_Pflichtfeld", "Vorsatzdaten_Zeitraum_VZ",
                 "Vorsatzdaten_Datum_vor_Veranlagungsjahr"})},
        {1, "Zeitraum", 1, "2022", gebaut({"Vorsatzdaten_Datum_vor_Veranlagungsjahr"})},
        // Field 9, a mixed row.
        {0, "E6000602", 1, "1",
         gebaut({"Ubar_600065", "Ubar_600066", "Ubar_600067", "Ubar_600068", "Ubar_600069", "Ubar_600070",
                 "Ubar_600071", "Ubar_600072", "Ubar_600073", "Ubar_600074", "Ubar_600075", "Ubar_600076",
                 "Ubar_600077"})},
        // Field 45, a mixed row; field 40 and field 31, hints only.
        {0, "E6001201", 1, "500", gebaut({"Ubar_600253", "Ubar_600260", "Ubar_600271"})},
        {1, "E6000901", 1, "100", gebaut({"Ubar_600576", "Ubar_600577"})},
        {0, "E6000901", 1, "100", gebaut({"Ubar_600325", "Ubar_600326"})},
        {1, "E6000601", 1, "100", gebaut({"Ubar_600250", "Ubar_600272"})},
        // Field 505 of the third SE participant, with a rule of /UBAR/Allg.
        {0, "E6300001", 3, "Text", gebaut({"Ubar_600003", "SE_631010"})},
        {2, "E6300001", 3, "Text", {}},
        // An ER column total: the items-without-total rule first; the name
        // of the ER participant block: its presence, then its agreement rule.
        {0, "E6607013", 2, "100", gebaut({"ER_669001", "ER_669002"})},
        {0, "E6600001", 2, "Text", gebaut({"ER_661010", "ER_661011"})},
        {0, "E6607012", 2, "100", {}},
        // The total depreciation of land and buildings; the opening value
        // of a land row, which several of them read, starts none.
        {0, "E6007071", 1, "100", gebaut({"Ubar_606951", "Ubar_606952", "Ubar_607840"})},
        {0, "E6007014", 1, "100", {}},
        // Movable assets: the depreciation of a row of other assets starts
        // the negative-depreciation rule alone; a closing sum, a disposal
        // sum and a row's closing value start their rules in run order; a
        // row's disposal, which rules only read, starts none.
        {0, "E6007360", 1, "100", gebaut({"Ubar_600083"})},
        {0, "E6007325", 1, "100",
         gebaut({"Ubar_606877", "Ubar_607777", "Ubar_608055", "Ubar_609513", "Ubar_609514", "Ubar_608057"})},
        {0, "E6007323", 1, "100", gebaut({"Ubar_606876", "Ubar_607776"})},
        {0, "E6007324", 1, "100", gebaut({"Ubar_608155", "Ubar_609541", "Ubar_609542", "Ubar_608157"})},
        {0, "E6007322", 1, "100", {}},
        // SZ line 7, a mixed row: its list's rules, then the two that read the main form.
        {0, "E6014401", 1, "100", gebaut({"Ubar_606662", "Ubar_606663", "Ubar_606671", "Ubar_606672"})},
        // SZ line 29: the six in their stated order, SZ and declaration-level interleaved.
        {0, "E6013901", 1, "100",
         gebaut({"Ubar_606468", "Ubar_606469", "Ubar_606473", "Ubar_606475", "Ubar_606476", "Ubar_606622"})},
        // SZ line 28: the list's order, not that of the ids.
        {0, "E6013801", 1, "100", gebaut({"Ubar_606459", "Ubar_606457", "Ubar_606458"})},
        // The costs of the 2016 list: the error rule, and the hint in the hint run.
        {0, "E6009614", 1, "100", gebaut({"Ubar_600723"})},
        {1, "E6009614", 1, "100", gebaut({"Ubar_600725"})},
        // SZ line 18 is read by the rules of line 19 and starts none.
        {0, "E6011601", 1, "100", {}},
        // Study room and intangible assets: a sum starts the rules anchored at
        // it (the closing sum its missing-sum and reconciliation rules too),
        // the opening sum none of the closing-value rules that read it.
        {0, "E6007113", 1, "100", gebaut({"Ubar_606740", "Ubar_607737"})},
        {0, "E6007115", 1, "100", gebaut({"Ubar_606747", "Ubar_607732"})},
        {0, "E6007229", 1, "100",
         gebaut({"Ubar_607871", "Ubar_607872", "Ubar_608046", "Ubar_609511", "Ubar_609512", "Ubar_608048"})},
        {0, "E6007250", 1, "100", gebaut({"Ubar_608146", "Ubar_609539", "Ubar_609540", "Ubar_608148"})},
    };
    KRValidator_mirt_q35_2022 validator;
    for (const Fall& f : faelle) {
        std::vector<int> indizes(metaDaten().getFeldMaxIndices(f.feld).size(), 1);
        indizes.at(0) = f.erster;
        kalvorrules_48_0::RtExternalIdentifier id(f.feld, indizes, -2);
        kalvorrules_48_0::DatenImpl daten;
        daten.addWert(id, f.wert);
        kalvorrules_48_0::ValidierungsModus modus;
        modus.regelart = f.regelart;
        kalvorrules_48_0::ErgebnisFacade ergebnis;
        AufzeichnenderLogger logger;
        validator.check(&daten, {&id}, {}, &ergebnis, modus, &logger);

        std::vector<Zeit> erwartet;
        for (const std::string& r : f.regeln) erwartet.push_back({"mvk_" + r, f.erster});
        EXPECT_EQ(zeiten(logger), erwartet) << f.feld << " kind " << f.regelart;
        for (const auto& [stufe, text] : logger.zeilen) EXPECT_NE(stufe, AufzeichnenderLogger::Error) << text;
    }
}

}  // namespace
}  // namespace mirt_q35_2022::test
