#include "kalvorrules/meta/Wertordnung.h"
#include "kalvorrules/runtime/IndexKonstanten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Records of random addresses, ordered by the order itself and by a plain
// sort with its comparison: both must agree, whichever way the order takes
// (one number per record, or comparisons where the addresses do not fit).
struct Fall {
    const char* name;
    std::size_t saetze;
    std::uint32_t namen;
    std::size_t laengeMax;
    std::size_t anzahlMax;
    int indexMax;
    // Every this many records one repeats an earlier address.
    std::size_t doppeltAlle;
};

class Aufbau {
public:
    explicit Aufbau(const Fall& f) : werte(tabelle) {
        std::mt19937 zufall(7);
        std::vector<std::size_t> laengen(f.namen);
        for (auto& l : laengen) {
            l = 1 + zufall() % f.laengeMax;
        }
        // The names' ranks by length, then by number.
        std::vector<std::uint32_t> folge(f.namen);
        std::iota(folge.begin(), folge.end(), 0u);
        std::sort(folge.begin(), folge.end(), [&](std::uint32_t a, std::uint32_t b) {
            return laengen[a] != laengen[b] ? laengen[a] < laengen[b] : a < b;
        });
        raenge.resize(f.namen);
        for (std::uint32_t r = 0; r < f.namen; ++r) {
            raenge[folge[r]] = Namensrang{laengen[folge[r]], r};
        }
        // Each name has its own number of indices, as a field has.
        std::vector<std::size_t> anzahlen(f.namen);
        for (auto& a : anzahlen) {
            a = zufall() % (f.anzahlMax + 1);
        }
        struct Adresse {
            std::uint32_t name;
            int usb;
            std::vector<int> indizes;
        };
        std::vector<Adresse> gemacht;
        const int usbs[] = {kKeinUsb, 1, 2, 3};
        for (std::size_t i = 0; i < f.saetze; ++i) {
            Adresse a;
            if (f.doppeltAlle != 0 && !gemacht.empty() && i % f.doppeltAlle == f.doppeltAlle - 1) {
                a = gemacht[zufall() % gemacht.size()];
            } else {
                a.name = static_cast<std::uint32_t>(zufall() % f.namen);
                a.usb = usbs[zufall() % 4];
                for (std::size_t k = 0; k < anzahlen[a.name]; ++k) {
                    a.indizes.push_back(1 + static_cast<int>(zufall() % static_cast<unsigned>(f.indexMax)));
                }
            }
            werte.neu(a.name, a.usb, a.indizes.data(), a.indizes.size(), false);
            gemacht.push_back(a);
        }
    }

    WerteTabelle tabelle;
    GepruefteWerte werte;
    std::vector<Namensrang> raenge;
};

std::vector<std::uint32_t> saetze(const std::vector<Ordnung>& v) {
    std::vector<std::uint32_t> s;
    for (const Ordnung& o : v) {
        s.push_back(o.satz);
    }
    return s;
}

TEST(Wertordnung, OrdnetWieIhrVergleich) {
    const Fall faelle[] = {
        {"wenige", 100, 20, 30, 5, 9, 7},
        {"flach und tief", 5000, 60, 40, 8, 12, 11},
        {"viele Namen", 20000, 2000, 200, 5, 30, 13},
        {"viele Namen, weit gestreut", 20000, 2000, 200, 5, 600, 13},
        {"weite Indizes", 3000, 30, 20, 4, 2000000000, 0},
        {"mehr Klassen als ein Zaehler fasst", 20000, 6000, 3000, 3, 4, 0},
        {"alle gleich", 1000, 1, 1, 2, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a(f);
        const Wertordnung ordnung(a.werte, a.raenge);
        std::vector<Ordnung> alle;
        for (std::uint32_t nr = 0; nr < a.werte.anzahl(); ++nr) {
            alle.push_back(ordnung.von(nr));
        }
        std::vector<Ordnung> erwartet = alle;
        std::sort(erwartet.begin(), erwartet.end(),
                  [&](const Ordnung& x, const Ordnung& y) { return ordnung.vor(x, y); });
        std::vector<Ordnung> geordnet = alle;
        ordnung.ordne(geordnet);
        EXPECT_EQ(saetze(geordnet), saetze(erwartet));

        // The values: of one address the first record only.
        erwartet.erase(std::unique(erwartet.begin(), erwartet.end(),
                                   [&](const Ordnung& x, const Ordnung& y) { return ordnung.gleicheAdresse(x, y); }),
                       erwartet.end());
        const std::vector<Ordnung> werte = ordnung.werte();
        EXPECT_EQ(saetze(werte), saetze(erwartet));
        for (std::size_t i = 0; i < werte.size() && i < erwartet.size(); ++i) {
            EXPECT_EQ(werte[i].vorn, erwartet[i].vorn);
            EXPECT_EQ(werte[i].mitte, erwartet[i].mitte);
            EXPECT_EQ(werte[i].hinten, erwartet[i].hinten);
        }
        if (f.doppeltAlle > 1) {
            EXPECT_LT(werte.size(), alle.size());
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
