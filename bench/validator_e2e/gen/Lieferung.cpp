// mirt_q35_lieferung N: writes a generated delivery of the real form with N
// participants in SE, AVSE and ER to standard output.
#include "tests/validator_e2e/Q35Lieferung.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    char* ende = nullptr;
    const long n = argc == 2 ? std::strtol(argv[1], &ende, 10) : -1;
    if (argc != 2 || *ende != '\0' || n < 0 || n > 99999) {
        std::cerr << "usage: mirt_q35_lieferung PARTICIPANTS (0 to 99999)\n";
        return 2;
    }
    mirt_test::q35::Umfang u;
    u.beteiligte = static_cast<int>(n);
    std::cout << mirt_test::q35::Lieferungsgenerator().lieferung(u);
    return std::cout ? 0 : 1;
}
