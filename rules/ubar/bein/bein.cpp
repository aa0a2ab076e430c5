// The rules of the business income (/UBAR/BEin). The rows are in bein.def;
// the hints written by hand follow.
//
// Kept as the form wants them:
// - a pair rule stays silent for a designation without an amount and for an
//   amount of 0, and its row bound is the count of the whole level, not of
//   the list;
// - Ubar_600210 tests presence only (line 12 = 0 counts), and line 22 = 0 is
//   an entry for Ubar_600253;
// - the transfer rules test presence only: 0 counts as given.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

#include <iterator>

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/bein/bein.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// VAT received below 7 per cent of the VAT-liable income, less 1. Only a
// VAT-liable income of 0 or more counts. The bound is formed (product
// first) before line 16 is read; exact, no rounding.
MIRT_REGEL(Ubar_600250) {
    enum : std::size_t { rUst, rStPflichtig };
    enum : std::size_t { lUst, lStPflichtig };
    static constexpr Ref refs[] = {feld("E6000601"), feld("E6000401")};
    static constexpr Liste listen[] = {{1, {rUst}}, {1, {rStPflichtig}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600250, einzeln(kopf_Ubar_600250.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600250>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lUst); }, [&] { return a.alleHabenWert(lStPflichtig); },
                     [&] {
                         const ZOKRationalNumber einnahmen = a.zahl(rStPflichtig);
                         return a.vergleiche(GROESSER_GLEICH, einnahmen, zahl("0"));
                     },
                     [&] {
                         const ZOKRationalNumber grenze = a.zahl(rStPflichtig) * zahl("0.07") - zahl("1");
                         const ZOKRationalNumber ust = a.zahl(rUst);
                         return a.vergleiche(KLEINER, ust, grenze);
                     });
    });
}

// VAT received above 19 per cent of the lines on which VAT may fall, plus 1.
// The sum of those lines is formed for the test against 0 and anew for the
// bound, which is formed (product first) before line 16 is read.
MIRT_REGEL(Ubar_600272) {
    enum : std::size_t { rUst, rUstZeilen };
    enum : std::size_t { lUstZeilen, lUst };
    static constexpr Ref ust[] = {feld("E6000601")};
    static constexpr auto refs = verbinde(ust, felder_Ubar_600272);
    static constexpr Liste listen[] = {folge(rUstZeilen, std::size(felder_Ubar_600272)), {1, {rUst}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600272, einzeln(kopf_Ubar_600272.anker), refs.refs, listen);
    laufe(regel, texte<kopf_Ubar_600272>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.hatWert(lUstZeilen); }, [&] { return a.alleHabenWert(lUst); },
                     [&] {
                         const ZOKRationalNumber summe = a.summe(lUstZeilen);
                         return a.vergleiche(GROESSER_GLEICH, summe, zahl("0"));
                     },
                     [&] {
                         const ZOKRationalNumber grenze = a.summe(lUstZeilen) * zahl("0.19") + zahl("1");
                         const ZOKRationalNumber ustWert = a.zahl(rUst);
                         return a.vergleiche(GROESSER, ustWert, grenze);
                     });
    });
}

namespace {

// Private car use and trips to work above the costs that may count as travel
// costs. Ubar_600576 applies when the register states the depreciation of
// its vehicles (and counts it among the travel costs), Ubar_600577 when it
// does not (and counts the depreciation of line 31 instead), so the two
// exclude one another. The hint anchors at line 19 also when only the trips
// hold the private share; travel costs without a value count as 0. The
// travel costs are summed before the private share.
enum class Register { gegeben, leer };

template <const Kopf& K>
void privatnutzung(const Beschreibung& regel, Register register_, MainValidatorController* kontext,
                   R_mirt_q35_2022* validator, const std::vector<int>* einschraenkung) {
    enum : std::size_t { lRegister, lPrivat, lFahrtkosten };
    laufe(regel, texte<K>(), validator, kontext, einschraenkung, [register_](const Auswertung& a) {
        return kette([&] { return register_ == Register::gegeben ? a.alleHabenWert(lRegister) : a.isLeer(lRegister); },
                     [&] { return a.hatWert(lPrivat); },
                     [&] {
                         const ZOKRationalNumber fahrtkosten = a.summe(lFahrtkosten);
                         const ZOKRationalNumber privat = a.summe(lPrivat);
                         return a.vergleiche(GROESSER, privat, fahrtkosten);
                     });
    });
}

}  // namespace

// The register's vehicle depreciation is built once and stands in the
// register and the travel costs.
MIRT_REGEL(Ubar_600576) {
    enum : std::size_t { rRegister, rPrivat, rArbeitsweg, rLeasing, rSteuer, rSonst, rNutzungseinlage, rSchuldzins };
    static constexpr Liste listen[] = {{1, {rRegister}},
                                       {2, {rPrivat, rArbeitsweg}},
                                       {6, {rLeasing, rSteuer, rSonst, rNutzungseinlage, rSchuldzins, rRegister}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600576, einzeln(kopf_Ubar_600576.anker), felder_Ubar_600576, listen);
    privatnutzung<kopf_Ubar_600576>(regel, Register::gegeben, kontext, validator, einschraenkung);
}

MIRT_REGEL(Ubar_600577) {
    enum : std::size_t {
        rRegister,
        rPrivat,
        rArbeitsweg,
        rAfA,
        rLeasing,
        rSteuer,
        rSonst,
        rNutzungseinlage,
        rSchuldzins
    };
    static constexpr Liste listen[] = {{1, {rRegister}},
                                       {2, {rPrivat, rArbeitsweg}},
                                       {6, {rAfA, rLeasing, rSteuer, rSonst, rNutzungseinlage, rSchuldzins}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600577, einzeln(kopf_Ubar_600577.anker), felder_Ubar_600577, listen);
    privatnutzung<kopf_Ubar_600577>(regel, Register::leer, kontext, validator, einschraenkung);
}

}  // namespace mirt_q35_2022
