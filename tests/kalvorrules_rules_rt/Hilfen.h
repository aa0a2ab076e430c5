#pragma once

// Shared pieces of the rule runtime's tests.

#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/ZOKValue.h"

#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <utility>

namespace kalvorrules_48_0::test {

struct Zufall {
    std::mt19937 gen;
    explicit Zufall(unsigned seed) : gen(seed) {}
    int zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    bool ja(int prozent) { return zahl(1, 100) <= prozent; }
};

// A field reference: Usb, then one (start, end) pair per level.
inline FeldReferenz feld(const std::string& name, LayerSpec usb, std::initializer_list<LayerSpec> ebenen,
                         bool istFeld = true) {
    FeldReferenzBuilder b;
    b.setName(name).setModus(istFeld).setUsb(usb.start, usb.ende);
    for (const LayerSpec& e : ebenen) {
        b.addIndexBereich(e.start, e.ende);
    }
    return b.build();
}
inline FeldReferenz feld(const std::string& name, std::initializer_list<LayerSpec> ebenen) {
    return feld(name, LayerSpec(-2, -2), ebenen);
}
// A reference to a group path.
inline FeldReferenz gruppe(const std::string& pfad, std::initializer_list<LayerSpec> ebenen) {
    return feld(pfad, LayerSpec(-2, -2), ebenen, false);
}

// Value and all four flags, the invalid mark included.
inline std::string beschreibe(const ZOKRationalNumber& z) {
    std::string s = z.isWertUngueltig() ? "ungueltig" : z.getRationalNumber().toString();
    s += z.isUndefiniert() ? " undefiniert" : "";
    s += z.isTeilbekanntNachOben() ? " nachOben" : "";
    s += z.isTeilbekanntNachUnten() ? " nachUnten" : "";
    s += z.isLeer() ? " leer" : "";
    return s;
}

}  // namespace kalvorrules_48_0::test

namespace kalvorrules_48_0 {
inline void PrintTo(const ZOKRationalNumber& z, std::ostream* os) { *os << test::beschreibe(z); }
}  // namespace kalvorrules_48_0
