#pragma once

// A small form for the meta-model tests, as static records:
//
//   /UBAR                 E6000016 text, E6000017 number (two SbKz entries with
//     /Allg (annotated)   one key), E6000018 date, E6000019 date range,
//                         E6000020 yes, E6000021 yes/no, E6000602 and E6000603
//                         closed enumerations, E6000604 open enumeration,
//                         E6000605 presence-only text, E6000099 without format,
//                         E6000022 text of up to 3 characters with line breaks,
//                         E6000030 tax number, E6000031 IDNr (these three in
//                         the second field table)
//     /Liste/Einz (99)    E6000100 number, SbKz entry -1 in every position
//   /SE (99999, index field "Beteiligter")
//                         Beteiligter_2 (/SE/Beteiligter), E6300099
//                         (/SE/Beteiligter2), E6300003 enumeration A/B
//     /Bet                E6300001 (SbKz 50/010, repetition level 0),
//                         E6300002 (SbKz 51/020 through the index field E6300003)
//     /Sonderberechnung   E6300010
//   /SZ (no "MaxIndex", "MaxUSB" 0, index fields "E6100001,/SZ/E6100002,")
//                         E6100001, E6100002, E6100003
//   /Vorsatz              ID and Adresse, annotated
//
// The form has the annotation "Formular" = "ja".

#include "kalvorrules/meta/MetaDatenartVZApp.h"
#include "kalvorrules/meta/MetaRecords.h"

namespace kalvorrules_48_0::test {

extern const MetaDatenartRecord kBeschreibung;
extern const MetaContainerRecord kContainer[];
extern const MetaFeldTable kFeldTabellen;

// The model of the form, built once.
const MetaDatenartVZApp& testFormular();

}  // namespace kalvorrules_48_0::test
