#include "kalvorrules/verifier/EWAzVerifier.h"

#include "kalvorrules/meta/DefaultFehlerLookup.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/verifier/EWAzTabellen.h"
#include "kalvorrules/verifier/Pruefziffer.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kalvorrules_48_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

constexpr char kFehlerKey[] = "ungueltigesEinheitswertAktenzeichen";
constexpr char kNurGueltige[] = "Konvertiere nur gültige Aktenzeichen. ";
// Variant 3: the number has the form of a federal tax number.
constexpr char kVariante3Muster[] = "([0-9]{2})([0-9]{2})0[0-9]{8}";

struct Gewichtung {
    int variante;
    bool quersummen;
    std::vector<int> gewichte;
};

const std::vector<Gewichtung>& gewichtungen() {
    static const std::vector<Gewichtung> tabelle = {
#define KR_EWAZ_FORMAT(label, pseudo)
#define KR_EWAZ_LAND(kuerzel, nummer, format, ziffern, kennziffer, laenge, variante)
#define KR_EWAZ_FINANZAEMTER(schluessel, von, bis)
#define SUMME false
#define QUERSUMMEN true
#define KR_EWAZ_GEWICHTE(variante, test, ...) {variante, test, {__VA_ARGS__}},
#include "kalvorrules/verifier/EWAzTabellen.def"
#undef KR_EWAZ_FORMAT
#undef KR_EWAZ_LAND
#undef KR_EWAZ_FINANZAEMTER
#undef SUMME
#undef QUERSUMMEN
#undef KR_EWAZ_GEWICHTE
    };
    return tabelle;
}

void pruefeDefdaten(const IDefdatenSteuernummer* defdaten) {
    if (defdaten == nullptr) {
        throw std::invalid_argument("Der Parameter IDefdatenSteuernummer ist nullptr.");
    }
}

int ziffer(char zeichen) { return zeichen - '0'; }

}  // namespace

EWAzVerifier& EWAzVerifier::getInstance() {
    static EWAzVerifier instanz;
    return instanz;
}

int EWAzVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    pruefeDefdaten(defdaten);
    const int land = leseBundeslandnummer(wert);
    if (getBundeslandKuerzel(land).empty()) {
        return Ids::EINHEITSWERTAKTENZEICHEN_1601;
    }
    return pruefeAktenzeichen(wert, land, defdaten);
}

int EWAzVerifier::pruefeAktenzeichen(const std::string& wert, int land, const IDefdatenSteuernummer* defdaten) {
    pruefeDefdaten(defdaten);
    static const Pattern gespeichert(AKTENZEICHEN_MUSTER);
    Matcher treffer(gespeichert, wert);
    if (!treffer.matches() || wert.size() != static_cast<std::size_t>(getEWAzLaenge(land)) + 1) {
        return Ids::EINHEITSWERTAKTENZEICHEN_1601;
    }
    const auto& laender = LAENDERKENNZAHLEN();
    if ((land == laender.at(KUERZEL_SH) && !pruefeSonderregelSH(wert)) ||
        (land == laender.at(KUERZEL_NW) && !pruefeSonderregelNW(wert))) {
        return Ids::EINHEITSWERTAKTENZEICHEN_1601;
    }
    const std::string schluessel = treffer.group(1);
    const int finanzamt = std::stoi(schluessel + treffer.group(2));
    if (getEWAzFinanzaemter(std::stoi(schluessel)).count(finanzamt) == 0 &&
        !defdaten->isEWAzFinanzamtGueltig(finanzamt)) {
        return Ids::EINHEITSWERTAKTENZEICHEN_1602;
    }
    if (std::stoi(treffer.group(3)) != getEWAzKennziffer(land)) {
        return Ids::EINHEITSWERTAKTENZEICHEN_1606;
    }
    const int variante = getEWAzPruefvariante(land);
    if (variante == 3) {
        static const Pattern steuernummer(kVariante3Muster);
        const int code =
            SteuernummerVerifier::getInstance().pruefeBundessteuernummer(wert, defdaten, steuernummer, true);
        return code == Ids::KEIN_FEHLER ? Ids::KEIN_FEHLER : Ids::EINHEITSWERTAKTENZEICHEN_1603;
    }
    const int laenge = getEWAzLaenge(land);
    const std::string pruefText = wert.substr(0, 4) + wert.substr(5, static_cast<std::size_t>(laenge - 4));
    return pruefePruefziffer(pruefText, laenge, variante) ? Ids::KEIN_FEHLER : Ids::EINHEITSWERTAKTENZEICHEN_1603;
}

int EWAzVerifier::leseBundeslandnummer(const std::string& wert) {
    if (wert.empty() || wert[0] < '0' || wert[0] > '9') {
        return -1;
    }
    if (wert[0] == '5' || wert[0] == '9') {
        return ziffer(wert[0]);
    }
    if (wert.size() >= 2 && wert[1] >= '0' && wert[1] <= '9') {
        return ziffer(wert[0]) * 10 + ziffer(wert[1]);
    }
    return ziffer(wert[0]);
}

std::string EWAzVerifier::getBundeslandKuerzel(int land) {
    for (const auto& [kuerzel, nummer] : LAENDERKENNZAHLEN()) {
        if (nummer == land) {
            return kuerzel;
        }
    }
    return std::string();
}

std::string EWAzVerifier::bildeFinanzamtsnummer(int land, const std::string& ziffern, int d) {
    const int vorne = 4 - d;
    return (vorne > 0 ? std::to_string(land).substr(0, static_cast<std::size_t>(vorne)) : std::string()) + ziffern;
}

bool EWAzVerifier::pruefeSonderregelSH(const std::string& wert) {
    if (wert.size() < 8) {
        return false;
    }
    const int nummer = ziffer(wert[5]) * 100 + ziffer(wert[6]) * 10 + ziffer(wert[7]);
    return nummer >= 1 && nummer <= 898;
}

bool EWAzVerifier::pruefeSonderregelNW(const std::string& wert) {
    return wert.size() > 8 && (wert[8] == '1' || wert[8] == '3');
}

bool EWAzVerifier::pruefePruefziffer(const std::string& pruefText, int laenge, int variante) {
    for (const Gewichtung& g : gewichtungen()) {
        if (g.variante == variante) {
            const int pruefziffer = ziffer(pruefText.at(static_cast<std::size_t>(laenge - 1)));
            return g.quersummen ? pruefeGewichteteQuersummen(pruefText, pruefziffer, g.gewichte)
                                : pruefeGewichteteSumme(pruefText, pruefziffer, g.gewichte);
        }
    }
    throw std::runtime_error("Es wird kein Prüfziffernverfahren mit der Bezeichnung \"" + std::to_string(variante) +
                             "\" unterstützt.");
}

bool EWAzVerifier::pruefeGewichteteSumme(const std::string& text, int pruefziffer, const std::vector<int>& gewichte) {
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < gewichte.size(); ++i) {
        summe += static_cast<std::int64_t>(ziffer(text.at(i))) * gewichte[i];
    }
    return letzteZiffer(summe) == pruefziffer;
}

bool EWAzVerifier::pruefeGewichteteQuersummen(const std::string& text, int pruefziffer,
                                              const std::vector<int>& gewichte) {
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < gewichte.size(); ++i) {
        summe += quersumme(static_cast<std::int64_t>(ziffer(text.at(i))) * gewichte[i]);
    }
    const std::int64_t rest = summe % 10;
    return (rest == 0 ? 0 : 10 - rest) == pruefziffer;
}

IFeldtypVordefiniert::Konvertierung EWAzVerifier::konvertiereAusOberflaeche(const std::string& wert,
                                                                            const IDefdatenSteuernummer* defdaten) {
    pruefeDefdaten(defdaten);
    const auto fehler = [&wert] { return Konvertierung(wert, AKTENZEICHEN_MELDUNG); };
    const std::size_t at = wert.find(AKTENZEICHEN_TRENNER);
    if (at == std::string::npos || at + 1 == wert.size()) {
        return fehler();
    }
    const auto& laender = LAENDERKENNZAHLEN();
    const auto land = laender.find(wert.substr(at + 1));
    if (land == laender.end() || !defdaten->isKuerzelGueltig(land->first)) {
        return fehler();
    }
    const int n = land->second;
    if (!getEWAzMuster(n).matches(wert)) {
        return fehler();
    }
    const int d = getEWAzFinanzamtsziffern(n);
    std::string ziffern;
    for (std::size_t i = 0; i < at; ++i) {
        if (std::string_view(AKTENZEICHEN_TRENNZEICHEN).find(wert[i]) == std::string_view::npos) {
            ziffern += wert[i];
        }
    }
    const std::string finanzamt = bildeFinanzamtsnummer(n, ziffern.substr(0, static_cast<std::size_t>(d)), d);
    if (!startsWith(finanzamt, std::to_string(n))) {
        return fehler();
    }
    return {finanzamt + std::to_string(getEWAzKennziffer(n)) + ziffern.substr(static_cast<std::size_t>(d)),
            std::string()};
}

IFeldtypVordefiniert::Konvertierung EWAzVerifier::konvertiereInOberflaeche(const std::string& wert,
                                                                           const IDefdatenSteuernummer* defdaten) {
    pruefeDefdaten(defdaten);
    const std::string text = UtilFehlerLookup().lookupText(kFehlerKey, pruefe(wert, defdaten));
    if (!text.empty()) {
        return {wert, kNurGueltige + text};
    }
    const int n = leseBundeslandnummer(wert);
    const auto d = static_cast<std::size_t>(getEWAzFinanzamtsziffern(n));
    return {wert.substr(4 - d, d) + wert.substr(5) + AKTENZEICHEN_TRENNER + getBundeslandKuerzel(n), std::string()};
}

}  // namespace kalvorrules_48_0
