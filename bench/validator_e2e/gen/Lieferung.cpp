// mirt_q35_lieferung N [ROWS [VALUE_BYTES]] [--one-key]: writes a generated
// delivery of the real form with N participants in SE, AVSE and ER to
// standard output; ROWS rows in each of their lists (default 3, at most 99),
// with VALUE_BYTES the partnership's name a text of that many bytes, and
// with --one-key every participant carrying the key 1 (one repeated key).
#include "tests/validator_e2e/Q35Lieferung.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool zahl(const char* text, long long kleinste, long long groesste, long long& wert) {
    char* ende = nullptr;
    wert = std::strtoll(text, &ende, 10);
    return *text != '\0' && *ende == '\0' && wert >= kleinste && wert <= groesste;
}

}  // namespace

int main(int argc, char** argv) {
    mirt_test::q35::Umfang u;
    std::vector<const char*> zahlen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one-key") == 0) {
            u.einSchluessel = true;
        } else {
            zahlen.push_back(argv[i]);
        }
    }
    long long n = 0, zeilen = 3, wert = 0;
    if (zahlen.empty() || zahlen.size() > 3 || !zahl(zahlen[0], 0, 99999, n) ||
        (zahlen.size() > 1 && !zahl(zahlen[1], 1, 99, zeilen)) ||
        (zahlen.size() > 2 && !zahl(zahlen[2], 0, 1LL << 30, wert))) {
        std::cerr << "usage: mirt_q35_lieferung PARTICIPANTS (0 to 99999) [ROWS (1 to 99) [VALUE_BYTES]] [--one-key]\n";
        return 2;
    }
    u.beteiligte = static_cast<int>(n);
    u.zeilen = static_cast<int>(zeilen);
    u.grosserWert = static_cast<std::size_t>(wert);
    std::cout << mirt_test::q35::Lieferungsgenerator().lieferung(u);
    return std::cout ? 0 : 1;
}
