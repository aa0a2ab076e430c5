#include "kalvorrules/runtime/Vergleiche.h"

#include "kalvorrules/runtime/ZOKValue.h"

#include <stdexcept>
#include <string>

namespace kalvorrules_48_0 {

namespace {

[[noreturn]] void unbekannterOperator(int code, const char* ende) {
    throw std::runtime_error("Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(code) +
                             ">" + ende);
}

// The bound of a tolerance code, 0 for any other code.
int toleranz(int code) {
    switch (code) {
        case 8:
            return 10;
        case 9:
            return 5;
        case 10:
            return 2;
        case 11:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

ValidationResult vergleicheZahlen(int code, const ZOKRationalNumber& a, const ZOKRationalNumber& b) {
    if (a.isWertUngueltig() || b.isWertUngueltig() || a.isUndefiniert() || b.isUndefiniert()) {
        return ValidationResult::False;
    }
    bool gilt = false;
    switch (code) {
        case 0:
            gilt = a > b;
            break;
        case 1:
            gilt = a != b;
            break;
        case 2:
            gilt = a < b;
            break;
        case 3:
            gilt = a == b;
            break;
        case 4:
            gilt = a >= b;
            break;
        case 5:
            gilt = a <= b;
            break;
        case 8:
        case 9:
        case 10:
        case 11:
            gilt = (a - b).abs() > ZOKRationalNumber(toleranz(code));
            break;
        default:
            unbekannterOperator(code, "");
    }
    if (!gilt) {
        return ValidationResult::False;
    }
    switch (code) {
        case 0:
        case 4:
            return a.isTeilbekanntNachUnten() || b.isTeilbekanntNachOben() ? ValidationResult::Undecided
                                                                           : ValidationResult::True;
        case 2:
        case 5:
            return a.isTeilbekanntNachOben() || b.isTeilbekanntNachUnten() ? ValidationResult::Undecided
                                                                           : ValidationResult::True;
        case 3:
            return a.isTeilbekannt() || b.isTeilbekannt() ? ValidationResult::Undecided : ValidationResult::True;
        default:
            return ZOKRationalNumber::vergleichsSicherheit(a, b);
    }
}

bool vergleicheDaten(int code, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) {
    if (a.is_not_a_date_time() || b.is_not_a_date_time()) {
        return false;
    }
    switch (code) {
        case 0:
            return a > b;
        case 1:
            return a != b;
        case 2:
            return a < b;
        case 3:
            return a == b;
        case 4:
            return a >= b;
        case 5:
            return a <= b;
        default:
            unbekannterOperator(code, "\n");
    }
}

bool vergleicheTexte(int code, const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    switch (code) {
        case 1:
            return a != b;
        case 3:
            return a == b;
        case 0:
        case 2:
        case 4:
        case 5:
            throw std::runtime_error(
                "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
        case 8:
        case 9:
        case 10:
        case 11:
            throw std::runtime_error("Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
        default:
            unbekannterOperator(code, "\n");
    }
}

}  // namespace kalvorrules_48_0
