// Driver of the oracle checks: reads one case per line from stdin and writes
// the engine's answer as one line to stdout. oracle.py generates the cases
// and compares the answers.
//
//   zahl ZA NA ZB NB   a+b a-b a*b a/b (fractions) and a<b a<=b a>b a>=b a==b a!=b
//   runde Z N K        for the modes 0, 1, 2: runde(K, mode) and toString(K, mode)

#include <iostream>
#include <sstream>
#include <string>

#include "kalvorrules/runtime/RationalNumber.h"

using kalvorrules_48_0::RationalNumber;

namespace {

RationalNumber bruch(const std::string& z, const std::string& n) {
    return RationalNumber(std::string_view(z)) / RationalNumber(std::string_view(n));
}

void zahl(std::istringstream& in, std::ostream& out) {
    std::string za, na, zb, nb;
    in >> za >> na >> zb >> nb;
    const RationalNumber a = bruch(za, na);
    const RationalNumber b = bruch(zb, nb);
    out << (a + b).toString() << ' ' << (a - b).toString() << ' ' << (a * b).toString() << ' '
        << (a / b).toString() << ' ' << (a < b) << (a <= b) << (a > b) << (a >= b) << (a == b) << (a != b);
}

void runde(std::istringstream& in, std::ostream& out) {
    std::string z, n;
    int k = 0;
    in >> z >> n >> k;
    const RationalNumber a = bruch(z, n);
    for (int modus = 0; modus < 3; ++modus) {
        out << (modus ? " " : "") << a.runde(k, modus).toString() << ' ' << a.toString(k, modus);
    }
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        std::istringstream in(zeile);
        std::string befehl;
        in >> befehl;
        try {
            if (befehl == "zahl") zahl(in, std::cout);
            else if (befehl == "runde") runde(in, std::cout);
            else std::cout << "unbekannt";
        } catch (const std::exception& e) {
            std::cout << "exception " << e.what();
        }
        std::cout << '\n';
    }
    return 0;
}
