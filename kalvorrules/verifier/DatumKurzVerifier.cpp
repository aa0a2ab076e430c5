#include "kalvorrules/verifier/DatumKurzVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"

#include <string_view>

namespace kalvorrules_48_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// Month "00", or a month beginning with 1 whose second digit is above 2.
bool isMonatUngueltig(char erste, char zweite) {
    return (erste == '0' && zweite == '0') || (erste == '1' && zweite > '2');
}

}  // namespace

DatumMMJJVerifier& DatumMMJJVerifier::getInstance() {
    static DatumMMJJVerifier instanz;
    return instanz;
}

int DatumMMJJVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern muster("[0-1][0-9]\\.[0-9]{2}");
    if (!muster.matches(wert) || isMonatUngueltig(wert[0], wert[1])) {
        return Ids::DATUM_MMJJ_DATUM_TTMMJJ_401;
    }
    return Ids::KEIN_FEHLER;
}

DatumTTMMJJVerifier& DatumTTMMJJVerifier::getInstance() {
    static DatumTTMMJJVerifier instanz;
    return instanz;
}

int DatumTTMMJJVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern muster("[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}");
    constexpr int kFehler = Ids::DATUM_MMJJ_DATUM_TTMMJJ_401;
    if (!muster.matches(wert)) {
        return kFehler;
    }
    const char tag0 = wert[0];
    const char tag1 = wert[1];
    const std::string_view monat = std::string_view(wert).substr(3, 2);
    const int jahr = (wert[6] - '0') * 10 + (wert[7] - '0');

    if (tag0 == '0' && tag1 == '0') {
        return kFehler;
    }
    const bool monat30 = std::string_view(MONATE_MIT_30_TAGEN).find(monat) != std::string_view::npos;
    if (monat == "02") {
        if (tag0 > '2' || (tag0 == '2' && jahr % 4 != 0 && tag1 > '8')) {
            return kFehler;
        }
    } else if (monat30) {
        if (tag0 == '3' && tag1 > '0') {
            return kFehler;
        }
    } else if (tag0 == '3' && tag1 > '1') {
        return kFehler;
    }
    if (isMonatUngueltig(monat[0], monat[1])) {
        return kFehler;
    }
    return Ids::KEIN_FEHLER;
}

}  // namespace kalvorrules_48_0
