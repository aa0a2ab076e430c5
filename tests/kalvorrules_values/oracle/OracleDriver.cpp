// Driver of the oracle checks: reads one case per line from stdin and writes
// the engine's answer as one line to stdout. oracle.py generates the cases
// and compares the answers.
//
//   zahl ZA NA ZB NB   a+b a-b a*b a/b (fractions) and a<b a<=b a>b a>=b a==b a!=b
//   runde Z N K        for the modes 0, 1, 2: runde(K, mode) and toString(K, mode)
//   plus T K UNIT      the date-time T (YYYY-MM-DDTHH:MM:SS) plus K units
//   diff T1 T2 UNIT    the whole units from T1 to T2
//   ortszeit S         the German local time of S seconds after 1970-01-01 UTC

#include <iostream>
#include <sstream>
#include <string>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/ZOKDate.h"

using kalvorrules_48_0::GermanClock;
using kalvorrules_48_0::RationalNumber;
using kalvorrules_48_0::ZOKDate;
using kalvorrules_48_0::ZOKRationalNumber;
namespace pt = boost::posix_time;

namespace {

RationalNumber bruch(const std::string& z, const std::string& n) {
    return RationalNumber(std::string_view(z)) / RationalNumber(std::string_view(n));
}

void zahl(std::istringstream& in, std::ostream& out) {
    std::string za, na, zb, nb;
    in >> za >> na >> zb >> nb;
    const RationalNumber a = bruch(za, na);
    const RationalNumber b = bruch(zb, nb);
    out << (a + b).toString() << ' ' << (a - b).toString() << ' ' << (a * b).toString() << ' ' << (a / b).toString()
        << ' ' << (a < b) << (a <= b) << (a > b) << (a >= b) << (a == b) << (a != b);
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

pt::ptime zeitpunkt(const std::string& iso) { return pt::from_iso_extended_string(iso); }

void plus(std::istringstream& in, std::ostream& out) {
    std::string t, k;
    int einheit = 0;
    in >> t >> k >> einheit;
    const ZOKDate d(ZOKDate(zeitpunkt(t)), ZOKRationalNumber(std::string_view(k)), einheit);
    out << pt::to_iso_extended_string(d.getWert());
}

void diff(std::istringstream& in, std::ostream& out) {
    std::string t1, t2;
    int einheit = 0;
    in >> t1 >> t2 >> einheit;
    out << ZOKRationalNumber(ZOKDate(zeitpunkt(t1)), ZOKDate(zeitpunkt(t2)), einheit).toInteger();
}

void ortszeit(std::istringstream& in, std::ostream& out) {
    long long s = 0;
    in >> s;
    const pt::ptime utc = pt::ptime(boost::gregorian::date(1970, 1, 1)) + pt::seconds(s);
    out << pt::to_iso_extended_string(GermanClock::toGermanTime(utc));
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
            if (befehl == "zahl")
                zahl(in, std::cout);
            else if (befehl == "runde")
                runde(in, std::cout);
            else if (befehl == "plus")
                plus(in, std::cout);
            else if (befehl == "diff")
                diff(in, std::cout);
            else if (befehl == "ortszeit")
                ortszeit(in, std::cout);
            else
                std::cout << "unbekannt";
        } catch (const std::exception& e) {
            std::cout << "exception " << e.what();
        }
        std::cout << '\n';
    }
    return 0;
}
