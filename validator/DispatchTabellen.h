#pragma once

// The dispatch tables of the form: per list the rules in call order, each
// with its function (null while the rule is not built), its name and its
// timing key "mvk_" + name. The tables are generated at build time from the
// order lists (validator/dispatch/*.liste) and the rule rows of
// rules/**/*.def.

#include "validator/api/R_mirt_q35_2022.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mirt_q35_2022 {

struct RegelEintrag {
    RuleFn fn;
    const char* name;
    const std::string* timingKey;
};

struct RegelListe {
    const RegelEintrag* eintraege;
    std::size_t anzahl;

    const RegelEintrag* begin() const { return eintraege; }
    const RegelEintrag* end() const { return eintraege + anzahl; }
};

// The rules a partial run runs for a participant key field.
struct VorabListe {
    std::int32_t feldnummer;
    RegelListe regeln;
};

// The declaration level and the eight data groups, in the order of the
// form's data schema.
enum Liste : std::size_t { kErklaerung, kUBAR, kAVUBAR, kSZ, kSE, kAVSE, kER, kLuF, kVorsatz };
constexpr std::size_t kAnzahlListen = 9;

struct DispatchTabellen {
    std::array<RegelListe, kAnzahlListen> alle;     // error rules, then hint rules
    std::array<RegelListe, kAnzahlListen> fehler;   // error rules
    std::array<RegelListe, kAnzahlListen> hinweis;  // hint rules (empty for most groups)
    RegelListe beteiligte;                          // the nine participant rules in run order
    std::array<VorabListe, 3> vorab;                // by participant key field: 504, 765, 951
};

// A data group: its name in the runtime data, the highest instance number a
// group run visits, and its lists.
struct Gruppe {
    const char* name;
    std::int32_t grenze;
    Liste liste;
};

// The eight groups in the order of the form's data schema.
constexpr std::array<Gruppe, 8> kGruppen = {{
    {"UBAR", 1, kUBAR},
    {"AVUBAR", 1, kAVUBAR},
    {"SZ", 1, kSZ},
    {"SE", 99999, kSE},
    {"AVSE", 99999, kAVSE},
    {"ER", 99999, kER},
    {"LuF", 1, kLuF},
    {"Vorsatz", 1, kVorsatz},
}};

// The tables of the rules this build holds.
const DispatchTabellen& generierteTabellen();

}  // namespace mirt_q35_2022
