// The rules of the declaration header (/Vorsatz). The rows are in
// vorsatz.def; the rules on the year follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

#include "kalvorrules/runtime/RtInternalIdentifier.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/vorsatz_luf/vorsatz.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

namespace {

// The declared year: the number its first four characters spell, 0 (marked
// partly known when the field is absent) for fewer than four characters or a
// non-digit among them.
ZOKRationalNumber erklaertesJahr(const Auswertung& a, std::size_t zeitraum) {
    return a.kontext.zahlAusString(kalvorrules_48_0::RtInternalIdentifier::ausFeldReferenz(a.refs[zeitraum], a.zustand),
                                   0, 4);
}

}  // namespace

// The declared year differs from the assessment year.
MIRT_REGEL(Vorsatzdaten_Zeitraum_VZ) {
    enum : std::size_t { rZeitraum };
    enum : std::size_t { lZeitraum };
    static constexpr Ref refs[] = {feld("Zeitraum")};
    static constexpr Liste listen[] = {{1, {rZeitraum}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Vorsatzdaten_Zeitraum_VZ, einzeln(kopf_Vorsatzdaten_Zeitraum_VZ.anker), refs, listen);
    laufe(regel, texte<kopf_Vorsatzdaten_Zeitraum_VZ>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lZeitraum); },
                     [&] {
                         const ZOKRationalNumber jahr = erklaertesJahr(a, rZeitraum);
                         const ZOKRationalNumber vz = a.vz();
                         return a.vergleiche(UNGLEICH, jahr, vz);
                     });
    });
}

// The hint: the run's date lies in the assessment year or before it, and the
// declaration is one of that year. No presence test of its own: an absent
// year reads as 0 and never equals the assessment year.
MIRT_REGEL(Vorsatzdaten_Datum_vor_Veranlagungsjahr) {
    enum : std::size_t { rZeitraum };
    static constexpr Ref refs[] = {feld("Zeitraum")};
    static constexpr Beschreibung regel = beschreibe(kopf_Vorsatzdaten_Datum_vor_Veranlagungsjahr,
                                                     einzeln(kopf_Vorsatzdaten_Datum_vor_Veranlagungsjahr.anker), refs);
    laufe(regel, texte<kopf_Vorsatzdaten_Datum_vor_Veranlagungsjahr>(), validator, kontext, einschraenkung,
          [](const Auswertung& a) {
              return kette(
                  [&] {
                      const ZOKRationalNumber laufjahr = a.jahr(a.heute());
                      const ZOKRationalNumber veranlagungsjahr = a.jahr(a.kontext.veranlagungsdatum());
                      return a.vergleiche(KLEINER_GLEICH, laufjahr, veranlagungsjahr);
                  },
                  [&] {
                      const ZOKRationalNumber jahr = erklaertesJahr(a, rZeitraum);
                      const ZOKRationalNumber vz = a.vz();
                      return a.vergleiche(GLEICH, jahr, vz);
                  });
          });
}

}  // namespace mirt_q35_2022
