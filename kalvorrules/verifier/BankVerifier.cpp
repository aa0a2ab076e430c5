#include "kalvorrules/verifier/BankVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

constexpr std::string_view kBicLaendercodes[] = {
#define BIC_LAENDERCODE(code) code,
#include "kalvorrules/verifier/BicLaendercodes.def"
#undef BIC_LAENDERCODE
};

struct IbanLaenderMuster {
    std::string_view code;
    std::string_view muster;
};

constexpr IbanLaenderMuster kIbanLaenderMuster[] = {
#define IBAN_LAENDERMUSTER(code, muster) {code, muster},
#include "kalvorrules/verifier/IbanLaenderMuster.def"
#undef IBAN_LAENDERMUSTER
};

constexpr bool sortiert() {
    for (std::size_t i = 1; i < std::size(kBicLaendercodes); ++i) {
        if (!(kBicLaendercodes[i - 1] < kBicLaendercodes[i])) {
            return false;
        }
    }
    for (std::size_t i = 1; i < std::size(kIbanLaenderMuster); ++i) {
        if (!(kIbanLaenderMuster[i - 1].code < kIbanLaenderMuster[i].code)) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(kBicLaendercodes) == 45 && std::size(kIbanLaenderMuster) == 37 && sortiert());

// The country patterns, compiled once, in the order of kIbanLaenderMuster.
const std::vector<Pattern>& ibanLaenderPattern() {
    static const std::vector<Pattern> pattern = [] {
        std::vector<Pattern> p;
        p.reserve(std::size(kIbanLaenderMuster));
        for (const IbanLaenderMuster& zeile : kIbanLaenderMuster) {
            p.emplace_back(std::string(zeile.muster));
        }
        return p;
    }();
    return pattern;
}

}  // namespace

BICVerifier& BICVerifier::getInstance() {
    static BICVerifier instanz;
    return instanz;
}

bool BICVerifier::pruefeAufbau(const std::string& wert, std::string_view& laendercode) {
    static const Pattern muster("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
    if (!muster.matches(wert)) {
        return false;
    }
    // The whole value matched, so group 1 is characters 5 and 6.
    laendercode = std::string_view(wert).substr(4, 2);
    return true;
}

bool BICVerifier::isBicLaendercode(std::string_view code) {
    return std::binary_search(std::begin(kBicLaendercodes), std::end(kBicLaendercodes), code);
}

int BICVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    std::string_view laendercode;
    if (!pruefeAufbau(wert, laendercode)) {
        return Ids::BIC_101;
    }
    if (!isBicLaendercode(laendercode)) {
        return Ids::BIC_102;
    }
    return Ids::KEIN_FEHLER;
}

IBANVerifier& IBANVerifier::getInstance() {
    static IBANVerifier instanz;
    return instanz;
}

bool IBANVerifier::pruefeAufbau(const std::string& wert, std::string_view& laendercode) {
    static const Pattern muster("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
    if (!muster.matches(wert)) {
        return false;
    }
    laendercode = std::string_view(wert).substr(0, 2);
    return true;
}

int IBANVerifier::findeIbanLaenderMuster(std::string_view code) {
    const auto* anfang = std::begin(kIbanLaenderMuster);
    const auto* ende = std::end(kIbanLaenderMuster);
    const auto* it =
        std::lower_bound(anfang, ende, code, [](const IbanLaenderMuster& z, std::string_view c) { return z.code < c; });
    return it != ende && it->code == code ? static_cast<int>(it - anfang) : -1;
}

bool IBANVerifier::pruefeLaenderformat(const std::string& wert, int laenderIndex) {
    return ibanLaenderPattern()[static_cast<std::size_t>(laenderIndex)].matches(wert);
}

bool IBANVerifier::isKontonummerGesetzt(const std::string& wert) {
    return std::string_view(wert).substr(std::min<std::size_t>(12, wert.size()), 10) != "0000000000";
}

bool IBANVerifier::zeichenZuZiffern(char zeichen, Ziffern& ziffern) {
    int zahl;
    if (zeichen >= '0' && zeichen <= '9') {
        if (ziffern.laenge + 1 > sizeof ziffern.text) {
            return false;
        }
        ziffern.text[ziffern.laenge++] = zeichen;
        return true;
    }
    if (zeichen >= 'A' && zeichen <= 'Z') {
        zahl = zeichen - 'A' + 10;
    } else if (zeichen >= 'a' && zeichen <= 'z') {
        zahl = zeichen - 'a' + 10;
    } else {
        return false;
    }
    if (ziffern.laenge + 2 > sizeof ziffern.text) {
        return false;
    }
    ziffern.text[ziffern.laenge++] = static_cast<char>('0' + zahl / 10);
    ziffern.text[ziffern.laenge++] = static_cast<char>('0' + zahl % 10);
    return true;
}

bool IBANVerifier::berechneRest(std::string_view ziffern, int modul, int& rest) {
    if (modul <= 0) {
        return false;
    }
    std::int64_t r = rest;
    for (std::size_t ab = 0; ab < ziffern.size(); ab += 7) {
        // The decimal text of r followed by the piece, read as one number.
        std::int64_t zahl = r;
        for (char c : ziffern.substr(ab, 7)) {
            if (c < '0' || c > '9') {
                return false;
            }
            zahl = zahl * 10 + (c - '0');
            if (zahl > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
        }
        r = zahl % modul;
    }
    rest = static_cast<int>(r);
    return true;
}

bool IBANVerifier::pruefePruefziffern(const std::string& wert) {
    Ziffern ziffern;
    const std::size_t n = wert.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!zeichenZuZiffern(wert[(i + 4) % n], ziffern)) {
            return false;
        }
    }
    int rest = 0;
    return berechneRest(ziffern.ansicht(), 97, rest) && rest == 1;
}

int IBANVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    std::string_view laendercode;
    if (!pruefeAufbau(wert, laendercode)) {
        return Ids::IBAN_601;
    }
    const int index = findeIbanLaenderMuster(laendercode);
    if (index < 0) {
        return Ids::IBAN_602;
    }
    if (!pruefeLaenderformat(wert, index)) {
        return Ids::IBAN_603;
    }
    if (laendercode == "DE" && !isKontonummerGesetzt(wert)) {
        return Ids::IBAN_603;
    }
    if (!pruefePruefziffern(wert)) {
        return Ids::IBAN_604;
    }
    return Ids::KEIN_FEHLER;
}

}  // namespace kalvorrules_48_0
