#pragma once

// Small forms for the declaration writer, built by the engine's meta model
// from static records. All share one section tree:
//
//   /UBAR                       (ContainerListe: Allg, Abw_Zeitraum, Liste)
//     /Allg                     E6000016, E6000017, E6000018 (transient)
//     /Abw_Zeitraum             E6000302
//     /Liste/Einz (99)          E6000100, E6000101
//   /SE (99999)                 Beteiligter, then the groups Bet, Liste
//     /Bet                      E6300001
//     /Liste (99)               E6300010, E6300011
//   /AVSE (99999)
//     /Sammelposten_VZ/Einz     E6507386
//   /Anhaenge                   /Dokument (99): Name
//     /Anhaenge/Dokument (99)   Name (the attachments one level deeper)
//
// formularQ35(): this form's options (root "Q35", version "2022", the data
// namespace, attachments version "1", specification version empty).
// formularWobi(): annotation "WOBI_DV", specification version "2.0",
// attachments version "2" with their own namespace.
// formularWurzelgruppe(): "kXMLRootGroupLevelAsRoot", no data namespace.

#include "kalvorrules/meta/MetaDatenartVZApp.h"

namespace kalvorrules_48_0::test {

inline constexpr char kQ35Namespace[] = "urn:mirt:kalvor:q35:2022";
inline constexpr char kTestAnhaengeNamespace[] = "urn:test:anhaenge";

const MetaDatenartVZApp& formularQ35();
const MetaDatenartVZApp& formularWobi();
const MetaDatenartVZApp& formularWurzelgruppe();
// A form whose "A12DV" is false.
const MetaDatenartVZApp& formularOhneA12DV();

}  // namespace kalvorrules_48_0::test
