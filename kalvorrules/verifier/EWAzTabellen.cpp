#include "kalvorrules/verifier/EWAzTabellen.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

enum FormatNummer : std::size_t {
#define KR_EWAZ_FORMAT(label, pseudo) label,
#define KR_EWAZ_LAND(kuerzel, nummer, format, ziffern, kennziffer, laenge, variante)
#define KR_EWAZ_FINANZAEMTER(schluessel, von, bis)
#define KR_EWAZ_GEWICHTE(variante, test, ...)
#include "kalvorrules/verifier/EWAzTabellen.def"
#undef KR_EWAZ_FORMAT
#undef KR_EWAZ_LAND
#undef KR_EWAZ_FINANZAEMTER
#undef KR_EWAZ_GEWICHTE
    ANZAHL_FORMATE
};

struct LandZeile {
    const char* kuerzel;
    int nummer;
    FormatNummer format;
    int finanzamtsziffern;
    int kennziffer;
    int laenge;
    int pruefvariante;
};

struct BereichZeile {
    int schluessel;
    int von;
    int bis;
};

// Each array takes one kind of row of the generated table; the weights of
// the check variants belong to the verifier.
#define KR_EWAZ_GEWICHTE(variante, test, ...)
#define KR_EWAZ_FORMAT(label, pseudo)
#define KR_EWAZ_FINANZAEMTER(schluessel, von, bis)
#define KR_EWAZ_LAND(kuerzel, nummer, format, ziffern, kennziffer, laenge, variante) \
    {kuerzel, nummer, format, ziffern, kennziffer, laenge, variante},
constexpr LandZeile kLaender[] = {
#include "kalvorrules/verifier/EWAzTabellen.def"
};
#undef KR_EWAZ_FORMAT
#undef KR_EWAZ_FINANZAEMTER
#undef KR_EWAZ_LAND

#define KR_EWAZ_FORMAT(label, pseudo) pseudo,
#define KR_EWAZ_FINANZAEMTER(schluessel, von, bis)
#define KR_EWAZ_LAND(kuerzel, nummer, format, ziffern, kennziffer, laenge, variante)
constexpr const char* kFormate[] = {
#include "kalvorrules/verifier/EWAzTabellen.def"
};
#undef KR_EWAZ_FORMAT
#undef KR_EWAZ_FINANZAEMTER
#undef KR_EWAZ_LAND

#define KR_EWAZ_FORMAT(label, pseudo)
#define KR_EWAZ_FINANZAEMTER(schluessel, von, bis) {schluessel, von, bis},
#define KR_EWAZ_LAND(kuerzel, nummer, format, ziffern, kennziffer, laenge, variante)
constexpr BereichZeile kFinanzaemter[] = {
#include "kalvorrules/verifier/EWAzTabellen.def"
};
#undef KR_EWAZ_FORMAT
#undef KR_EWAZ_FINANZAEMTER
#undef KR_EWAZ_LAND
#undef KR_EWAZ_GEWICHTE

// The lookup of a per-state table, with the text of a failed map lookup.
int nachschlagen(const std::map<int, int>& tabelle, int bundeslandnummer) {
    const auto it = tabelle.find(bundeslandnummer);
    if (it == tabelle.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return it->second;
}

std::map<int, int> spalte(int LandZeile::*feld) {
    std::map<int, int> tabelle;
    for (const LandZeile& land : kLaender) {
        tabelle.emplace(land.nummer, land.*feld);
    }
    return tabelle;
}

// The six display formats, each compiled once; never changed afterwards,
// so the addresses of the patterns stay valid.
const std::vector<Pattern>& formatMuster() {
    static const std::vector<Pattern> muster = [] {
        std::vector<Pattern> p;
        p.reserve(ANZAHL_FORMATE);
        for (const char* pseudo : kFormate) {
            p.push_back(convertPseudoRegex(pseudo));
        }
        return p;
    }();
    return muster;
}

}  // namespace

const std::map<std::string, int>& LAENDERKENNZAHLEN() {
    static const std::map<std::string, int> tabelle = [] {
        std::map<std::string, int> t;
        for (const LandZeile& land : kLaender) {
            t.emplace(land.kuerzel, land.nummer);
        }
        return t;
    }();
    return tabelle;
}

const std::map<int, const Pattern*>& AKTENZEICHEN_FORMATE() {
    static const std::map<int, const Pattern*> tabelle = [] {
        std::map<int, const Pattern*> t;
        for (const LandZeile& land : kLaender) {
            t.emplace(land.nummer, &formatMuster()[land.format]);
        }
        return t;
    }();
    return tabelle;
}

const std::map<int, std::set<int>>& FINANZAMTSNUMMERN() {
    static const std::map<int, std::set<int>> tabelle = [] {
        std::map<int, std::set<int>> t;
        for (const BereichZeile& zeile : kFinanzaemter) {
            if (t.count(zeile.schluessel) == 0) {
                t.emplace(zeile.schluessel, buildBundeslandTable(zeile.schluessel));
            }
        }
        return t;
    }();
    return tabelle;
}

const std::map<int, int>& AKTENZEICHEN_FINANZAMTSZIFFERN() {
    static const std::map<int, int> tabelle = spalte(&LandZeile::finanzamtsziffern);
    return tabelle;
}

const std::map<int, int>& AKTENZEICHEN_KENNZIFFERN() {
    static const std::map<int, int> tabelle = spalte(&LandZeile::kennziffer);
    return tabelle;
}

const std::map<int, int>& AKTENZEICHEN_LAENGEN() {
    static const std::map<int, int> tabelle = spalte(&LandZeile::laenge);
    return tabelle;
}

const std::map<int, int>& AKTENZEICHEN_PRUEFVARIANTEN() {
    static const std::map<int, int> tabelle = spalte(&LandZeile::pruefvariante);
    return tabelle;
}

Pattern convertPseudoRegex(const std::string& pseudoRegex) {
    std::string regex;
    for (const char zeichen : pseudoRegex) {
        if (zeichen == 'Z') {
            regex += PSEUDOREGEX_ZIFFER;
        } else if (zeichen == 'B') {
            regex += PSEUDOREGEX_BUCHSTABE;
        } else if (zeichen == '-') {
            regex += PSEUDOREGEX_TRENNER;
        } else if ((zeichen >= '0' && zeichen <= '9') || zeichen == '@' || zeichen == '|') {
            regex += zeichen;
        } else {
            throw std::domain_error(std::string("Unhandled character in pseudo-regex encountered: '") + zeichen + "'");
        }
    }
    return Pattern(regex);
}

void fuegeBereichEin(std::set<int>& menge, int von, int bis) {
    for (int nummer = von; nummer <= bis; ++nummer) {
        menge.insert(nummer);
    }
}

std::set<int> buildBundeslandTable(int schluessel) {
    std::set<int> menge;
    bool gefunden = false;
    for (const BereichZeile& zeile : kFinanzaemter) {
        if (zeile.schluessel == schluessel) {
            fuegeBereichEin(menge, zeile.von, zeile.bis);
            gefunden = true;
        }
    }
    if (!gefunden) {
        throw std::invalid_argument("Die übergebene Bundeslandnummer \"" + std::to_string(schluessel) +
                                    "\" ist nicht gültig");
    }
    return menge;
}

const std::set<int>& getEWAzFinanzaemter(int schluessel) {
    static const std::set<int> leer;
    const auto& tabelle = FINANZAMTSNUMMERN();
    const auto it = tabelle.find(schluessel);
    return it == tabelle.end() ? leer : it->second;
}

int getEWAzFinanzamtsziffern(int bundeslandnummer) {
    return nachschlagen(AKTENZEICHEN_FINANZAMTSZIFFERN(), bundeslandnummer);
}

int getEWAzKennziffer(int bundeslandnummer) { return nachschlagen(AKTENZEICHEN_KENNZIFFERN(), bundeslandnummer); }

int getEWAzLaenge(int bundeslandnummer) { return nachschlagen(AKTENZEICHEN_LAENGEN(), bundeslandnummer); }

int getEWAzPruefvariante(int bundeslandnummer) { return nachschlagen(AKTENZEICHEN_PRUEFVARIANTEN(), bundeslandnummer); }

const Pattern& getEWAzMuster(int bundeslandnummer) {
    const auto& tabelle = AKTENZEICHEN_FORMATE();
    const auto it = tabelle.find(bundeslandnummer);
    if (it == tabelle.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return *it->second;
}

}  // namespace kalvorrules_48_0
