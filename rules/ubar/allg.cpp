// The rules of the general data of the form (/UBAR/Allg): the taxpayer and
// the business, the legal form and what it allows, the kind of income, the
// land disposals. The rows are in allg.def; the hand-written ones follow.

#include "rules/frame/Familien.h"
#include "rules/RegelDeklarationen.h"

namespace mirt_q35_2022 {

#include "rules/ubar/allg.def"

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
                return a.vergleiche(0, a.anzahlInstanzen("SE", -2), grenze);
            },
            [&] {
                const ZOKRationalNumber grenze = zahl("500");
                return a.vergleiche(0, a.anzahlInstanzen("ER", -2), grenze);
            });
    });
}

// A new case without tax number gives neither address nor lead tax number.
MIRT_REGEL(Ubar_600011) {
    static constexpr Ref refs[] = {feld("OrdNrArt"), feld("E6000023"), feld("E6000024"), feld("E6000025"),
                                   feld("E6000026")};
    static constexpr Liste listen[] = {folge(1, 4)};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600011, einzeln(kopf_Ubar_600011.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600011>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.vergleicheWerte(3, a.text(0), "O"); }, [&] { return a.isLeer(0); });
    });
}

// The declaration holds UBAR and its header asks for the notice data.
MIRT_REGEL(Ubar_600044) {
    static constexpr Ref refs[] = {gruppe("/UBAR"), feld("Bescheid")};
    static constexpr Liste listen[] = {{1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600044, einzeln(kopf_Ubar_600044.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600044>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.pruefeZeilen("UBAR", 1, -2, 0); }, [&] { return a.alleHabenWert(0); },
                     [&] { return a.vergleicheWerte(3, a.text(1), "1"); });
    });
}

// "No" to land disposals, but disposals other than 0 in the asset register.
MIRT_REGEL(Ubar_600051) {
    static constexpr Ref frage[] = {feld("E6000019")};
    static constexpr auto refs = verbinde(frage, felder_Ubar_600051);
    static constexpr std::size_t n = std::size(felder_Ubar_600051);
    static constexpr Liste listen[] = {{1, {0}}, folge(1, n), folge(1, n)};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600051, einzeln(kopf_Ubar_600051.anker), refs.refs, listen);
    laufe(regel, texte<kopf_Ubar_600051>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.vergleicheWerte(3, a.text(0), "2"); },
                     [&] { return a.hatWert(1); },
                     [&] {
                         const ZOKRationalNumber s = a.summe(2);
                         return a.vergleiche(1, s, zahl("0"));
                     });
    });
}

// The taxpayer's name equals the kind of business, byte for byte.
MIRT_REGEL(Ubar_600052) {
    static constexpr Ref refs[] = {feld("E6000016"), feld("E6000017")};
    static constexpr Beschreibung regel = beschreibe(kopf_Ubar_600052, einzeln(kopf_Ubar_600052.anker), refs);
    laufe(regel, texte<kopf_Ubar_600052>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        const ZOKString name = a.text(0);
        return a.vergleicheFelder(3, name, a.text(1));
    });
}

// A corporation or partnership with the appendix SZ.
MIRT_REGEL(Ubar_600066) {
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe), gruppe("/SZ")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600066, einzeln(kopf_Ubar_600066.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600066>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "KOE", "PG"); },
                     [&] { return a.pruefeZeilen("SZ", 1, -2, 2); });
    });
}

// A natural person with other debt interest above 2,050.00 and no appendix
// SZ. pruefeIndexGueltig is always 2 in a partial run: the rule reports in
// full runs only.
MIRT_REGEL(Ubar_600068) {
    static constexpr Ref refs[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe),
                                   feld("E6004303"), gruppe("/SZ")};
    static constexpr Liste listen[] = {{1, {0}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600068, einzeln(kopf_Ubar_600068.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600068>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "TID"); },
                     [&] {
                         const ZOKRationalNumber zinsen = a.zahl(2);
                         return a.vergleiche(0, zinsen, zahl("2050.00"));
                     },
                     [&] { return a.pruefeIndexGueltig("SZ", 1, -2, 3); });
    });
}

// A corporation with entries for a home office in the asset register.
MIRT_REGEL(Ubar_600077) {
    static constexpr Ref form[] = {feld("E6000602"), mitTabelle(feld("E6000602"), kRechtsformgruppe)};
    static constexpr auto refs = verbinde(form, felder_Ubar_600077);
    static constexpr Liste listen[] = {{1, {0}}, folge(2, std::size(felder_Ubar_600077))};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600077, einzeln(kopf_Ubar_600077.anker), refs.refs, listen);
    laufe(regel, texte<kopf_Ubar_600077>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(1, "KOE"); },
                     [&] { return a.hatWert(1); });
    });
}

// Agriculture and forestry without begin and end of the business year.
MIRT_REGEL(Ubar_600080) {
    static constexpr Ref refs[] = {feld("E6000603"), feld("E6000302"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {0}}, {2, {1, 2}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600080, einzeln(kopf_Ubar_600080.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600080>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(0, "1"); },
                     [&] { return a.isLeer(1); });
    });
}

// Another kind of income than agriculture and forestry whose business year
// ends in the year after the assessment year.
MIRT_REGEL(Ubar_600081) {
    static constexpr Ref refs[] = {feld("E6000603"), feld("E6000303")};
    static constexpr Liste listen[] = {{1, {0}}, {1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600081, einzeln(kopf_Ubar_600081.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600081>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.nichtInMenge(0, "1"); },
                     [&] { return a.alleHabenWert(1); },
                     [&] {
                         // In this order: VZ, the literal, the date, its year, the difference.
                         const ZOKRationalNumber jahr = a.vz();
                         const ZOKRationalNumber eins = zahl("1");
                         const ZOKDate ende = a.datum(1);
                         const ZOKRationalNumber endjahr = a.jahr(ende);
                         const ZOKRationalNumber differenz = endjahr - eins;
                         return a.vergleiche(3, differenz, jahr);
                     });
    });
}

namespace {

// Negative depreciation of movable assets (the field of reference 0) with a
// kind of income other than agriculture and forestry (reference 1).
const auto negativeAfA = [](const Auswertung& a) {
    return kette([&] { return a.alleHabenWert(0); }, [&] { return a.alleHabenWert(1); },
                 [&] {
                     const ZOKRationalNumber null = zahl("0");
                     const ZOKRationalNumber afa = a.zahl(0);
                     return a.vergleiche(2, afa, null);
                 },
                 [&] { return a.nichtInMenge(1, "1"); });
};

}  // namespace

MIRT_REGEL(Ubar_600082) {
    static constexpr Ref refs[] = {feld("E6002101"), feld("E6000603")};
    static constexpr Liste listen[] = {{1, {0}}, {1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600082, einzeln(kopf_Ubar_600082.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600082>(), validator, kontext, einschraenkung, negativeAfA);
}

MIRT_REGEL(Ubar_600084) {
    static constexpr Ref refs[] = {feld("E6007361"), feld("E6000603")};
    static constexpr Liste listen[] = {{1, {0}}, {1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600084, einzeln(kopf_Ubar_600084.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600084>(), validator, kontext, einschraenkung, negativeAfA);
}

// A transfer without payment together with line 102.
MIRT_REGEL(Ubar_600086) {
    static constexpr Ref refs[] = {feld("E6000502"), feld("E6006702")};
    static constexpr Liste listen[] = {{1, {0}}, {1, {1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600086, einzeln(kopf_Ubar_600086.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600086>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.inMenge(0, "2"); },
                     [&] { return a.alleHabenWert(1); });
    });
}

// The appendix LuF, or lines 24 or 25, with a kind of income other than
// agriculture and forestry or trade business.
MIRT_REGEL(Ubar_600087) {
    static constexpr Ref refs[] = {gruppe("/LuF"), feld("E6002402"), feld("E6002403"), feld("E6000603")};
    static constexpr Liste listen[] = {{2, {1, 2}}, {1, {3}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600087, einzeln(kopf_Ubar_600087.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600087>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette(
            [&] {
                return oder([&] { return a.pruefeZeilen("LuF", 1, -2, 0); }, [&] { return a.hatWert(0); });
            },
            [&] { return a.alleHabenWert(1); }, [&] { return a.nichtInMenge(3, "1", "2"); });
    });
}

// Receipts taxed at average rates without agriculture and forestry.
MIRT_REGEL(Ubar_600232) {
    static constexpr Ref refs[] = {feld("E6000301"), feld("E6000603")};
    static constexpr Liste listen[] = {{2, {0, 1}}};
    static constexpr Beschreibung regel =
        beschreibe(kopf_Ubar_600232, einzeln(kopf_Ubar_600232.anker), refs, listen);
    laufe(regel, texte<kopf_Ubar_600232>(), validator, kontext, einschraenkung, [](const Auswertung& a) {
        return kette([&] { return a.alleHabenWert(0); }, [&] { return a.nichtInMenge(1, "1"); });
    });
}

}  // namespace mirt_q35_2022
