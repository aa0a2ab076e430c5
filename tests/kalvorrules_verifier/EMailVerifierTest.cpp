// E-mail addresses: the shape of the address and the top-level domain of
// the built-in list, as one table of cases.
#include "kalvorrules/verifier/EMailVerifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kalvorrules_48_0 {
namespace {

int pruefe(const std::string& wert) { return EMailVerifier::getInstance().pruefe(wert, nullptr); }

TEST(EMailVerifier, Randfaelle) {
    const std::string label63(63, 'a');
    const std::string label64(64, 'a');
    const struct {
        std::string wert;
        int code;
    } faelle[] = {
        {"max.mustermann@example.de", 0},
        {"max@beispiel.DE", 0},
        {"MAX@BEISPIEL.COM", 0},
        {"max@de", 0},          // the domain is a top-level domain itself
        {"max@beispiel", 501},  // one label that is no top-level domain
        {"max@a.b.c.d.berlin", 0},
        {"max@beispiel.invalid", 501},
        {"max@beispiel.local", 501},
        {"max@beispiel.test", 501},
        {"max@beispiel.example", 501},
        {"max@beispiel.localhost", 501},
        {"max@beispiel.123", 501},
        {"max@beispiel.de.", 501},
        {"max@beispiel..de", 501},
        {"max@.beispiel.de", 501},
        {"max@-beispiel.de", 501},
        {"max@beispiel-.de", 501},
        {"max@bei-spiel.de", 0},
        {"max@bei--spiel.de", 0},
        {"max@" + label63 + ".de", 0},
        {"max@" + label64 + ".de", 501},
        {".max@beispiel.de", 0},
        {"max.@beispiel.de", 0},
        {"ma..x@beispiel.de", 0},
        // Dots in the local part never count for the top-level domain.
        {"max.de@beispiel", 501},
        {"max.invalid@de", 0},
        {"a.b.c@DE", 0},
        {"!#$%&'*+/=?^_`{|}~-@beispiel.de", 0},
        {"max mustermann@beispiel.de", 501},
        {"max@beispiel.de ", 501},
        {" max@beispiel.de", 501},
        {"max@bei@spiel.de", 501},
        {"max@@beispiel.de", 501},
        {"@beispiel.de", 501},
        {"max@", 501},
        {"max", 501},
        {"", 501},
        {"m\xC3\xA4x@beispiel.de", 501},
        {"max@b\xC3\xA4ispiel.de", 501},
        {"max@beispiel.de\xFF", 501},
        {"max@beispiel.xn--vermgensberatung-pwb", 0},
        {"max@beispiel.XN--VERMGENSBERATUNG-PWB", 0},
        {"max@beispiel.xn--vermgensberatung-pwa", 501},
        {"max@beispiel.xn--", 501},
        {"max@beispiel.zw", 0},
        {"max@beispiel.aaa", 0},
        {"max@beispiel.version", 501},
        {std::string("max@beispiel\0.de", 16), 501},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(pruefe(f.wert), f.code);
    }
}

TEST(EMailVerifier, MusterUndKonvertierung) {
    EXPECT_EQ(std::strlen(EMailVerifier::ADRESS_MUSTER), 134u);
    auto& v = EMailVerifier::getInstance();
    EXPECT_EQ(&v, &EMailVerifier::getInstance());
    const IFeldtypVordefiniert::Konvertierung erwartet{"X@Y", ""};
    EXPECT_EQ(v.konvertiereAusOberflaeche("X@Y", nullptr), erwartet);
    EXPECT_EQ(v.konvertiereInOberflaeche("X@Y", nullptr), erwartet);
}

// Long values end in bounded time. A domain of 127 labels (the most a name
// of 253 characters can have) passes; a domain of thousands of labels
// exceeds the regular-expression engine's limits, and a failed match is 501.
TEST(EMailVerifier, LangeWerte) {
    EXPECT_EQ(pruefe(std::string(200000, 'a') + "@beispiel.de"), 0);
    EXPECT_EQ(pruefe("a@" + std::string(200000, 'a')), 501);
    std::string domain;
    for (int i = 0; i < 126; ++i) {
        domain += "a.";
    }
    EXPECT_EQ(pruefe("max@" + domain + "de"), 0);
    std::string riesig;
    for (int i = 0; i < 50000; ++i) {
        riesig += "ab.";
    }
    EXPECT_EQ(pruefe("a@" + riesig + "de"), 501);
    EXPECT_EQ(pruefe("a@" + riesig), 501);
}

}  // namespace
}  // namespace kalvorrules_48_0
