// mirt_q35_lieferung N [ROWS [VALUE_BYTES]]: writes a generated delivery of
// the real form with N participants in SE, AVSE and ER to standard output;
// ROWS rows in each of their lists (default 3, at most 99), and with
// VALUE_BYTES the partnership's name a text of that many bytes.
#include "tests/validator_e2e/Q35Lieferung.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

bool zahl(const char* text, long long kleinste, long long groesste, long long& wert) {
    char* ende = nullptr;
    wert = std::strtoll(text, &ende, 10);
    return *text != '\0' && *ende == '\0' && wert >= kleinste && wert <= groesste;
}

}  // namespace

int main(int argc, char** argv) {
    long long n = 0, zeilen = 3, wert = 0;
    if (argc < 2 || argc > 4 || !zahl(argv[1], 0, 99999, n) || (argc > 2 && !zahl(argv[2], 1, 99, zeilen)) ||
        (argc > 3 && !zahl(argv[3], 0, 1LL << 30, wert))) {
        std::cerr << "usage: mirt_q35_lieferung PARTICIPANTS (0 to 99999) [ROWS (1 to 99) [VALUE_BYTES]]\n";
        return 2;
    }
    mirt_test::q35::Umfang u;
    u.beteiligte = static_cast<int>(n);
    u.zeilen = static_cast<int>(zeilen);
    u.grosserWert = static_cast<std::size_t>(wert);
    std::cout << mirt_test::q35::Lieferungsgenerator().lieferung(u);
    return std::cout ? 0 : 1;
}
