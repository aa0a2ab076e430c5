// The rules of the general data of the form (/UBAR/Allg). The rows are in
// allg.def; the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/frame/Zeilenmakros.h"
#include "rules/ubar/allg.def"
#include "rules/frame/Zeilenmakros.h"

using namespace regelkit;

// More than 500 participants in SE or in ER, counted apart. The anchor lies
// in SE even when only ER exceeds the limit; in a partial run the engine
// gives no count and the rule never reports.
MIRT_REGEL(Ubar_600003) {
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600003, einzeln(kopf_Ubar_600003.anker));
    laufe(regel, texte<kopf_Ubar_600003>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return oder(
            [&] {
                const ZOKRationalNumber grenze = zahl("500");
                return a.vergleiche(GROESSER, a.anzahlInstanzen("SE", -2), grenze);
            },
            [&] {
                const ZOKRationalNumber grenze = zahl("500");
                return a.vergleiche(GROESSER, a.anzahlInstanzen("ER", -2), grenze);
            });
    });
}

// A new case without tax number gives neither address nor lead tax number.
MIRT_REGEL(Ubar_600011) {
    enum : std::size_t { rOrdNrArt, rStrasse, rPostleitzahl, rOrt, rLeitsteuernummer };
    enum : std::size_t { lAdresseUndLeitsteuernummer };
    static constexpr Ref refs[] = {feld("OrdNrArt"), feld("E6000023"), feld("E6000024"), feld("E6000025"),
                                   feld("E6000026")};
    static constexpr Liste listen[] = {{4, {rStrasse, rPostleitzahl, rOrt, rLeitsteuernummer}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600011, einzeln(kopf_Ubar_600011.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600011>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.vergleicheWerte(GLEICH, a.text(rOrdNrArt), "O"); },
                     [&] { return a.isLeer(lAdresseUndLeitsteuernummer); });
    });
}

// The declaration holds UBAR and its header asks for the notice data.
MIRT_REGEL(Ubar_600044) {
    enum : std::size_t { rUBAR, rBescheid };
    enum : std::size_t { lBescheid };
    static constexpr Ref refs[] = {gruppe("/UBAR"), feld("Bescheid")};
    static constexpr Liste listen[] = {{1, {rBescheid}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600044, einzeln(kopf_Ubar_600044.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600044>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen("UBAR", 1, -2, rUBAR); }, [&] { return a.alleHabenWert(lBescheid); },
                     [&] { return a.vergleicheWerte(GLEICH, a.text(rBescheid), "1"); });
    });
}

// "No" to land disposals, but disposals other than 0 in the asset register.
MIRT_REGEL(Ubar_600051) {
    // The question, then the disposals of the asset register.
    enum : std::size_t { rFrage, rAbgaenge };
    enum : std::size_t { lFrage, lAbgaengeAngabe, lAbgaengeSumme };
    static constexpr Ref frage[] = {feld("E6000019")};
    static constexpr auto refs = verbinde(frage, felder_Ubar_600051);
    static constexpr std::size_t n = std::size(felder_Ubar_600051);
    static constexpr Liste listen[] = {{1, {rFrage}}, folge(rAbgaenge, n), folge(rAbgaenge, n)};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600051, einzeln(kopf_Ubar_600051.anker), refs.refs, listen);
    laufe(regel, texte<kopf_Ubar_600051>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lFrage); },
                     [&] { return a.vergleicheWerte(GLEICH, a.text(rFrage), "2"); },
                     [&] { return a.hatWert(lAbgaengeAngabe); },
                     [&] {
                         const ZOKRationalNumber s = a.summe(lAbgaengeSumme);
                         return a.vergleiche(UNGLEICH, s, zahl("0"));
                     });
    });
}

// The taxpayer's name equals the kind of business, byte for byte.
MIRT_REGEL(Ubar_600052) {
    enum : std::size_t { rName, rArtDesBetriebs };
    static constexpr Ref refs[] = {feld("E6000016"), feld("E6000017")};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600052, einzeln(kopf_Ubar_600052.anker), refs);
    laufe(regel, texte<kopf_Ubar_600052>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        const ZOKString name = a.text(rName);
        return a.vergleicheFelder(GLEICH, name, a.text(rArtDesBetriebs));
    });
}

// A corporation or partnership with the appendix SZ.
MIRT_REGEL(Ubar_600066) {
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rSZ };
    enum : std::size_t { lRechtsform };
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), gruppe("/SZ")};
    static constexpr Liste listen[] = {{1, {rRechtsform}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600066, einzeln(kopf_Ubar_600066.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600066>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); },
                     [&] { return a.inMenge(rRechtsformgruppe, "KOE", "PG"); },
                     [&] { return a.pruefeZeilen("SZ", 1, -2, rSZ); });
    });
}

// A natural person with other debt interest above 2,050.00 and no appendix
// SZ. pruefeIndexGueltig is always 2 in a partial run: the rule reports in
// full runs only.
MIRT_REGEL(Ubar_600068) {
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rZinsen, rSZ };
    enum : std::size_t { lRechtsform };
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), feld("E6004303"),
                                   gruppe("/SZ")};
    static constexpr Liste listen[] = {{1, {rRechtsform}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600068, einzeln(kopf_Ubar_600068.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600068>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "TID"); },
                     [&] {
                         const ZOKRationalNumber zinsen = a.zahl(rZinsen);
                         return a.vergleiche(GROESSER, zinsen, zahl("2050.00"));
                     },
                     [&] { return a.pruefeIndexGueltig("SZ", 1, -2, rSZ); });
    });
}

// A corporation with entries for a home office in the asset register.
MIRT_REGEL(Ubar_600077) {
    // The legal form and its group, then the home-office entries.
    enum : std::size_t { rRechtsform, rRechtsformgruppe, rArbeitszimmer };
    enum : std::size_t { lRechtsform, lArbeitszimmer };
    static constexpr Ref form[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe)};
    static constexpr auto refs = verbinde(form, felder_Ubar_600077);
    static constexpr Liste listen[] = {{1, {rRechtsform}}, folge(rArbeitszimmer, std::size(felder_Ubar_600077))};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600077, einzeln(kopf_Ubar_600077.anker), refs.refs, listen);
    laufe(regel, texte<kopf_Ubar_600077>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lRechtsform); }, [&] { return a.inMenge(rRechtsformgruppe, "KOE"); },
                     [&] { return a.hatWert(lArbeitszimmer); });
    });
}

// Agriculture and forestry without begin and end of the business year.
MIRT_REGEL(Ubar_600080) {
    enum : std::size_t { rEinkunftsart, rBeginn, rEnde };
    enum : std::size_t { lEinkunftsart, lBeginnUndEnde };
    static constexpr Ref refs[] = {feld("E6000603"), feld("E6000302"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rEinkunftsart}}, {2, {rBeginn, rEnde}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600080, einzeln(kopf_Ubar_600080.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600080>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lEinkunftsart); }, [&] { return a.inMenge(rEinkunftsart, "1"); },
                     [&] { return a.isLeer(lBeginnUndEnde); });
    });
}

// Another kind of income than agriculture and forestry whose business year
// ends in the year after the assessment year.
MIRT_REGEL(Ubar_600081) {
    enum : std::size_t { rEinkunftsart, rEnde };
    enum : std::size_t { lEinkunftsart, lEnde };
    static constexpr Ref refs[] = {feld("E6000603"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {rEinkunftsart}}, {1, {rEnde}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600081, einzeln(kopf_Ubar_600081.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600081>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lEinkunftsart); }, [&] { return a.nichtInMenge(rEinkunftsart, "1"); },
                     [&] { return a.alleHabenWert(lEnde); },
                     [&] {
                         // In this order: VZ, the literal, the date, its year, the difference.
                         const ZOKRationalNumber jahr = a.vz();
                         const ZOKRationalNumber eins = zahl("1");
                         const ZOKDate ende = a.datum(rEnde);
                         const ZOKRationalNumber endjahr = a.jahr(ende);
                         const ZOKRationalNumber differenz = endjahr - eins;
                         return a.vergleiche(GLEICH, differenz, jahr);
                     });
    });
}

namespace {

// Negative depreciation of movable assets with a kind of income other than
// agriculture and forestry: the condition of two rules, with the positions
// of the references and lists both give in this order.
namespace negativeAfA {

enum : std::size_t { rAfA, rEinkunftsart };
enum : std::size_t { lAfA, lEinkunftsart };

const auto bedingung = [](const Auswertung& a) {
    return kette([&] { return a.alleHabenWert(lAfA); }, [&] { return a.alleHabenWert(lEinkunftsart); },
                 [&] {
                     const ZOKRationalNumber null = zahl("0");
                     const ZOKRationalNumber afa = a.zahl(rAfA);
                     return a.vergleiche(KLEINER, afa, null);
                 },
                 [&] { return a.nichtInMenge(rEinkunftsart, "1"); });
};

}  // namespace negativeAfA
}  // namespace

MIRT_REGEL(Ubar_600082) {
    using namespace negativeAfA;
    static constexpr Ref refs[] = {feld("E6002101"), feld("E6000603")};
    static constexpr Liste listen[] = {{1, {rAfA}}, {1, {rEinkunftsart}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600082, einzeln(kopf_Ubar_600082.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600082>(), validator, kontext, einschraenkung, bedingung);
}

MIRT_REGEL(Ubar_600084) {
    using namespace negativeAfA;
    static constexpr Ref refs[] = {feld("E6007361"), feld("E6000603")};
    static constexpr Liste listen[] = {{1, {rAfA}}, {1, {rEinkunftsart}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600084, einzeln(kopf_Ubar_600084.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600084>(), validator, kontext, einschraenkung, bedingung);
}

// A transfer without payment together with line 102.
MIRT_REGEL(Ubar_600086) {
    enum : std::size_t { rUebertragung, rZeile102 };
    enum : std::size_t { lUebertragung, lZeile102 };
    static constexpr Ref refs[] = {feld("E6000502"), feld("E6006702")};
    static constexpr Liste listen[] = {{1, {rUebertragung}}, {1, {rZeile102}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600086, einzeln(kopf_Ubar_600086.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600086>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lUebertragung); }, [&] { return a.inMenge(rUebertragung, "2"); },
                     [&] { return a.alleHabenWert(lZeile102); });
    });
}

// The appendix LuF, or lines 24 or 25, with a kind of income other than
// agriculture and forestry or trade business.
MIRT_REGEL(Ubar_600087) {
    enum : std::size_t { rLuF, rZeile24, rZeile25, rEinkunftsart };
    enum : std::size_t { lZeilen24Und25, lEinkunftsart };
    static constexpr Ref refs[] = {gruppe("/LuF"), feld("E6002402"), feld("E6002403"), feld("E6000603")};
    static constexpr Liste listen[] = {{2, {rZeile24, rZeile25}}, {1, {rEinkunftsart}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600087, einzeln(kopf_Ubar_600087.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600087>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette(
            [&] {
                return oder([&] { return a.pruefeZeilen("LuF", 1, -2, rLuF); },
                            [&] { return a.hatWert(lZeilen24Und25); });
            },
            [&] { return a.alleHabenWert(lEinkunftsart); }, [&] { return a.nichtInMenge(rEinkunftsart, "1", "2"); });
    });
}

// Receipts taxed at average rates without agriculture and forestry.
MIRT_REGEL(Ubar_600232) {
    enum : std::size_t { rDurchschnittssaetze, rEinkunftsart };
    enum : std::size_t { lBeide };
    static constexpr Ref refs[] = {feld("E6000301"), feld("E6000603")};
    static constexpr Liste listen[] = {{2, {rDurchschnittssaetze, rEinkunftsart}}};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600232, einzeln(kopf_Ubar_600232.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600232>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(lBeide); }, [&] { return a.nichtInMenge(rEinkunftsart, "1"); });
    });
}

}  // namespace mirt_q35_2022
