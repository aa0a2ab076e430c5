/*
 * Checks identification numbers and codes, each verifier returning the id of the first rule that
 * fails. The personal and the business number are judged from the value alone; the other three
 * verifiers return KEIN_FEHLER when there is no definition data. The business number and the
 * federal tax number leave their arithmetic to DeutschlandValidator and SteuernummerVerifier.
 */
#include "kalvorrules/verifier/IdentifikationsnummerVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"
#include "kalvorrules/verifier/UstIdNrValidator.h"

#include <string_view>

namespace kalvorrules_48_0 {

namespace {
using Ids = IFeldtypVordefiniertFehlerIds;
}  // namespace

IdNrVerifier& IdNrVerifier::getInstance() {
    static IdNrVerifier instanz;
    return instanz;
}

// Counts the digits, then accepts only a single digit with a count of 2 or 3. Thus 1123456789
// passes (1 twice), 1121345678 passes (1 three times, but not in a row) and 1112345678 fails. The
// caller must have tested for digits first, since each character becomes an index into anzahl.
bool IdNrVerifier::pruefeZiffernwiederholung(const std::string& wert) {
    int anzahl[10] = {};
    for (std::size_t i = 0; i < 10; ++i) {
        ++anzahl[zuZiffer(wert[i])];
    }
    int mehrfach = -1;
    for (int ziffer = 0; ziffer < 10; ++ziffer) {
        if (anzahl[ziffer] >= 2) {
            if (anzahl[ziffer] > 3 || mehrfach >= 0) {
                return false;
            }
            mehrfach = ziffer;
        }
    }
    // Ten different digits break the rule too.
    if (mehrfach < 0) {
        return false;
    }
    const char c = static_cast<char>('0' + mehrfach);
    const char dreifach[] = {c, c, c};
    // The cut to ten characters keeps the check digit out of the search for a run of three.
    return std::string_view(wert).substr(0, 10).find(std::string_view(dreifach, 3)) == std::string_view::npos;
}

// For 1121345678 p runs through 2, 6, 5, 1, 8, 4, 7, 6, 6, 8, so the eleventh digit must be 11 - 8
// = 3.
bool IdNrVerifier::pruefePruefziffer(const std::string& wert) {
    int p = 10;
    for (std::size_t i = 0; i < 10; ++i) {
        int s = (zuZiffer(wert[i]) + p) % 10;
        if (s == 0) {
            s = 10;
        }
        p = (2 * s) % 11;
    }
    // p lies in 1 to 10, since 2 * s is no multiple of 11 for s from 1 to 10. p = 1 would give the
    // two-digit 10, which is written as 0.
    const int pruefziffer = p == 1 ? 0 : 11 - p;
    return pruefziffer == zuZiffer(wert[10]);
}

int IdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern muster("[0-9]{11}");
    if (wert.size() != 11) {
        return Ids::IDNR_703;
    }
    if (!muster.matches(wert)) {
        return Ids::IDNR_701;
    }
    if (!pruefeZiffernwiederholung(wert)) {
        return Ids::IDNR_702;
    }
    if (!pruefePruefziffer(wert)) {
        return Ids::IDNR_704;
    }
    // Tested last, so 705 is given only to a number that passes all other rules.
    if (wert[0] == '0') {
        return Ids::IDNR_705;
    }
    return Ids::KEIN_FEHLER;
}

WIdNrVerifier& WIdNrVerifier::getInstance() {
    static WIdNrVerifier instanz;
    return instanz;
}

int WIdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern muster("DE[0-9]{9}");
    if (!muster.matches(wert)) {
        return Ids::WIRTSCHAFTSIDENTIFIKATIONSNUMMER_1701;
    }
    const DeutschlandValidator deutschland;
    if (!deutschland.pruefe(wert.substr(2))) {
        return Ids::WIRTSCHAFTSIDENTIFIKATIONSNUMMER_1702;
    }
    return Ids::KEIN_FEHLER;
}

BundessteuernummerVerifier& BundessteuernummerVerifier::getInstance() {
    static BundessteuernummerVerifier instanz;
    return instanz;
}

int BundessteuernummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    static const Pattern muster("91160[0-9]{8}");
    // Passing true spares the query whether the definition data knows the tax office; whichever
    // code the core check returns, the caller sees 301.
    const int code = SteuernummerVerifier::getInstance().pruefeBundessteuernummer(wert, defdaten, muster, true);
    return code == Ids::KEIN_FEHLER ? Ids::KEIN_FEHLER : Ids::BUNDESSTEUERNUMMER_301;
}

BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::getInstance() {
    static BundesfinanzamtsnummerVerifier instanz;
    return instanz;
}

int BundesfinanzamtsnummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    static const Pattern muster("[0-9]{4}");
    if (defdaten == nullptr) {
        return Ids::KEIN_FEHLER;
    }
    if (!muster.matches(wert)) {
        return Ids::BUNDESFINANZAMTSNUMMER_201;
    }
    // Four digits cannot overflow an int; leading zeros vanish, so "0123" is looked up as 123.
    int nummer = 0;
    for (char c : wert) {
        nummer = nummer * 10 + (c - '0');
    }
    if (!defdaten->isBundesfinanzamtsnummerGueltig(nummer)) {
        return Ids::BUNDESFINANZAMTSNUMMER_202;
    }
    return Ids::KEIN_FEHLER;
}

LaenderkuerzelVerifier& LaenderkuerzelVerifier::getInstance() {
    static LaenderkuerzelVerifier instanz;
    return instanz;
}

int LaenderkuerzelVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) {
    if (defdaten != nullptr && !defdaten->isKuerzelGueltig(wert)) {
        return Ids::LAENDERKUERZEL_801;
    }
    return Ids::KEIN_FEHLER;
}

}  // namespace kalvorrules_48_0
