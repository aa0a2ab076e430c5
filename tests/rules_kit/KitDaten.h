#pragma once

// The payload the kit's fixture rules read, shared by their tests.

#include "tests/rules_harness/RegelLauf.h"

#include <string>
#include <vector>

namespace mirt_q35_2022::test {

// The payload: line 21, the two reserve totals and their grand total, the
// legal form and the kind of business; null leaves a field out.
inline std::string daten(const char* zeile21, const char* ruecklage, const char* ausgleich, const char* gesamt,
                         const char* rechtsform = nullptr, const char* art = nullptr) {
    const auto feld = [](const char* name, const char* wert) {
        return wert == nullptr ? std::string() : "<" + std::string(name) + ">" + wert + "</" + name + ">";
    };
    std::string allg = feld("E6000017", art) + feld("E6000602", rechtsform);
    std::string s = "<UBAR>";
    if (!allg.empty()) {
        s += "<Allg>" + allg + "</Allg>";
    }
    if (zeile21 != nullptr) {
        s += "<BEin><Weitere_Angabe>" + feld("E6001101", zeile21) + "</Weitere_Angabe></BEin>";
    }
    std::string aufl;
    if (ruecklage != nullptr) {
        aufl += "<Ruecklage_P6c_P6b><Sum>" + feld("E6005902", ruecklage) + "</Sum></Ruecklage_P6c_P6b>";
    }
    if (ausgleich != nullptr) {
        aufl += "<Ausgleichsposten_P4g><Sum>" + feld("E6005402", ausgleich) + "</Sum></Ausgleichsposten_P4g>";
    }
    if (gesamt != nullptr) {
        aufl += "<GesamtSum>" + feld("E6006302", gesamt) + "</GesamtSum>";
    }
    if (!aufl.empty()) {
        s += "<Erg_Angabe><Rueckl_stille_Reserve><Aufloesung>" + aufl +
             "</Aufloesung></Rueckl_stille_Reserve></Erg_Angabe>";
    }
    return s + "</UBAR>";
}

// The ids of the fixture rules that reported, in the order of the findings:
// those beginning with `praefix`.
inline std::vector<std::string> ids(const RegelLauf& lauf, const char* praefix = "9") {
    std::vector<std::string> aus;
    const std::string p(praefix);
    for (const Befund& b : lauf.befunde()) {
        if (b.regelId.compare(0, p.size(), p) == 0) {
            aus.push_back(b.regelId);
        }
    }
    return aus;
}

using Ids = std::vector<std::string>;

}  // namespace mirt_q35_2022::test
