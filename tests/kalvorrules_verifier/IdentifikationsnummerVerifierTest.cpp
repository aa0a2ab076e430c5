// Identification numbers: the IDNr against python3-stdnum's de.idnr, the
// order of its tests, and the verifiers that ask the definition data.
#include "kalvorrules/verifier/IdentifikationsnummerVerifier.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/verifier/SteuernummerVerifier.h"

#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kalvorrules_48_0 {
namespace {

using test::FakeDefdatenSteuernummer;
using test::FakeFormatierung;
using test::FakePruefziffernverfahren;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

enum StdnumUrteil { GUELTIG, InvalidFormat, InvalidChecksum, InvalidLength };

struct IdNrVektor {
    const char* wert;
    StdnumUrteil urteil;
};

constexpr IdNrVektor kIdNrOrakel[] = {
#define IDNR_ORAKEL(wert, urteil) {wert, urteil},
#include "tests/kalvorrules_verifier/IdNrOrakel.inc"
#undef IDNR_ORAKEL
};

struct WIdNrVektor {
    const char* wert;
    bool stdnumGueltig;
};

constexpr WIdNrVektor kWIdNrOrakel[] = {
#define WIDNR_ORAKEL(wert, gueltig) {wert, gueltig},
#include "tests/kalvorrules_verifier/IdNrOrakel.inc"
#undef WIDNR_ORAKEL
};

constexpr const char* kTestnummern[] = {
#define IDNR_TESTNUMMER(wert) wert,
#include "tests/kalvorrules_verifier/IdNrOrakel.inc"
#undef IDNR_TESTNUMMER
};

int pruefeIdNr(const std::string& wert) { return IdNrVerifier::getInstance().pruefe(wert, nullptr); }

bool hatDreiNebeneinander(const std::string& wert) {
    for (std::size_t i = 0; i + 2 < 10; ++i) {
        if (wert[i] == wert[i + 1] && wert[i] == wert[i + 2]) {
            return true;
        }
    }
    return false;
}

// stdnum tests the repetition rule before the check digit, as the verifier
// does. Differences: a triple in three neighbouring places is 702, where
// stdnum accepts it (or reports only the check digit).
TEST(IdNrVerifier, StimmtMitStdnumUeberein) {
    int verglichen = 0;
    int dreifachGueltig = 0;
    for (const IdNrVektor& v : kIdNrOrakel) {
        SCOPED_TRACE(v.wert);
        const std::string wert = v.wert;
        ASSERT_NE(wert[0], '0');
        int erwartet = 0;
        switch (v.urteil) {
            case GUELTIG:
                erwartet = 0;
                break;
            case InvalidChecksum:
                erwartet = 704;
                break;
            case InvalidFormat:
                erwartet = 702;
                break;
            case InvalidLength:
                erwartet = 703;
                break;
        }
        if (v.urteil != InvalidFormat && hatDreiNebeneinander(wert)) {
            dreifachGueltig += v.urteil == GUELTIG;
            erwartet = 702;
        }
        EXPECT_EQ(pruefeIdNr(wert), erwartet);
        ++verglichen;
    }
    EXPECT_GT(verglichen, 500);
    // The difference occurs: numbers stdnum accepts with a triple in a row.
    EXPECT_GT(dreifachGueltig, 0);
}

// Valid except for the leading 0: stdnum rejects them, here they are test numbers.
TEST(IdNrVerifier, TestnummernGeben705) {
    for (const char* wert : kTestnummern) {
        EXPECT_EQ(pruefeIdNr(wert), 705) << wert;
    }
}

TEST(IdNrVerifier, ReihenfolgeDerTests) {
    const struct {
        const char* wert;
        int code;
    } faelle[] = {
        {"8609574271", 703},    // ten digits
        {"860957427112", 703},  // twelve digits
        {"8609574271a", 701},   // eleven characters, the last a letter
        {"860957427a1", 701},   // eleven characters, one a letter
        {"86095742 19", 701},
        {"\xC3\xA4"
         "609574271",
         701},  // eleven bytes, not UTF-8 digits
        {"1234567890", 703},
        {"12345678903", 702},  // ten different digits: nothing doubled
        {"11223456789", 702},  // two digits doubled
        {"11113456789", 702},  // one digit four times
        {"11134567890", 702},  // three times in a row
        {"86095742719", 0},    // a valid number (stdnum example)
        {"86095742718", 704},
        {"65929970489", 0},
        {"47036892816", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(pruefeIdNr(f.wert), f.code);
    }
}

// A triple with two of its places adjacent and the third apart passes the
// repetition rule; all three adjacent break it, whatever the check digit.
TEST(IdNrVerifier, DreifacheZiffer) {
    int gefunden = 0;
    for (char pruefziffer = '0'; pruefziffer <= '9'; ++pruefziffer) {
        const std::string getrennt = std::string("1121345678") + pruefziffer;
        const std::string zusammen = std::string("1112345678") + pruefziffer;
        EXPECT_EQ(pruefeIdNr(zusammen), 702);
        const int code = pruefeIdNr(getrennt);
        EXPECT_TRUE(code == 0 || code == 704) << getrennt;
        gefunden += code == 0;
    }
    EXPECT_EQ(gefunden, 1);
}

// "DE" and nine digits against stdnum's de.vat: valid exactly when stdnum
// accepts them, 1702 otherwise (a leading 0 included).
TEST(WIdNrVerifier, StimmtMitStdnumUeberein) {
    auto& v = WIdNrVerifier::getInstance();
    int gueltige = 0;
    int fuehrendeNull = 0;
    for (const WIdNrVektor& f : kWIdNrOrakel) {
        EXPECT_EQ(v.pruefe(f.wert, nullptr), f.stdnumGueltig ? 0 : 1702) << f.wert;
        gueltige += f.stdnumGueltig;
        fuehrendeNull += f.wert[2] == '0';
    }
    EXPECT_GT(gueltige, 100);
    EXPECT_GT(fuehrendeNull, 10);
}

TEST(WIdNrVerifier, Form) {
    auto& v = WIdNrVerifier::getInstance();
    const struct {
        const char* wert;
        int code;
    } faelle[] = {
        {"DE136695976", 0},
        {"DE136695978", 1702},
        {"DE036695976", 1702},
        {"DE136695976-00001", 1701},
        {"de136695976", 1701},
        {"136695976", 1701},
        {"DE13669597", 1701},
        {"DE1366959760", 1701},
        {"DE 136695976", 1701},
        {"ATU13585627", 1701},
        {"", 1701},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(v.pruefe(f.wert, nullptr), f.code) << f.wert;
    }
}

// The core check of the tax number with the pattern of the tax office 9116
// and the tax office taken as valid: any failure is 301, and the tax office
// is never asked for.
TEST(BundessteuernummerVerifier, KernpruefungDerSteuernummer) {
    auto& v = BundessteuernummerVerifier::getInstance();
    FakeDefdatenSteuernummer daten;
    daten.formate[91] = FakeFormatierung(3, 3, 13, 4, "", "/", "/", "");
    // The tax office of a pattern without groups reads as -1.
    daten.verfahren[{91, -1, 123}] = FakePruefziffernverfahren("11er-Verfahren", {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2});
    static const Pattern muster("91160[0-9]{8}");
    int gueltige = 0;
    for (char pruefziffer = '0'; pruefziffer <= '9'; ++pruefziffer) {
        const std::string wert = std::string("911601234568") + pruefziffer;
        const int kern = SteuernummerVerifier::getInstance().pruefeBundessteuernummer(wert, &daten, muster, true);
        EXPECT_EQ(v.pruefe(wert, &daten), kern == 0 ? 0 : 301) << wert;
        gueltige += kern == 0;
    }
    EXPECT_EQ(gueltige, 1);
    const struct {
        const char* wert;
        int code;
    } faelle[] = {
        {"9117012345678", 301},  // another tax office
        {"2893081508152", 301}, {"91160123456", 301}, {"91160123456789", 301}, {"9116012345a78", 301}, {"", 301},
        {"9116000045678", 301},  // district 0
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(v.pruefe(f.wert, &daten), f.code) << f.wert;
        EXPECT_EQ(v.pruefe(f.wert, nullptr), 0) << f.wert;
    }
    EXPECT_THAT(daten.aufrufe, Not(Contains(::testing::StartsWith("isBundesfinanzamtsnummerGueltig"))));
    const IFeldtypVordefiniert::Konvertierung unveraendert{"91160 1234", ""};
    EXPECT_EQ(v.konvertiereAusOberflaeche("91160 1234", &daten), unveraendert);
    EXPECT_EQ(v.konvertiereInOberflaeche("91160 1234", nullptr), unveraendert);
}

TEST(BundesfinanzamtsnummerVerifier, FragtDieDefinitionsdatenMitDerZahl) {
    auto& v = BundesfinanzamtsnummerVerifier::getInstance();
    FakeDefdatenSteuernummer daten;
    daten.finanzaemter = {2893, 102};
    EXPECT_EQ(v.pruefe("2893", &daten), 0);
    EXPECT_EQ(v.pruefe("0102", &daten), 0);
    EXPECT_EQ(v.pruefe("9999", &daten), 202);
    EXPECT_THAT(daten.aufrufe,
                ElementsAre("isBundesfinanzamtsnummerGueltig(2893)", "isBundesfinanzamtsnummerGueltig(102)",
                            "isBundesfinanzamtsnummerGueltig(9999)"));
    daten.aufrufe.clear();
    for (const char* falsch : {"12a4", "289", "28930", "", " 2893", "-893", "+893"}) {
        EXPECT_EQ(v.pruefe(falsch, &daten), 201) << falsch;
    }
    EXPECT_THAT(daten.aufrufe, IsEmpty());
    for (const char* beliebig : {"12a4", "", "2893"}) {
        EXPECT_EQ(v.pruefe(beliebig, nullptr), 0) << beliebig;
    }
}

TEST(LaenderkuerzelVerifier, FragtDieDefinitionsdatenMitDemUnveraendertenWert) {
    auto& v = LaenderkuerzelVerifier::getInstance();
    FakeDefdatenSteuernummer daten;
    daten.kuerzel = {"DE", "AT"};
    EXPECT_EQ(v.pruefe("DE", &daten), 0);
    EXPECT_EQ(v.pruefe("de", &daten), 801);
    EXPECT_EQ(v.pruefe(" DE", &daten), 801);
    EXPECT_EQ(v.pruefe("", &daten), 801);
    EXPECT_THAT(daten.aufrufe, ElementsAre("isKuerzelGueltig(DE)", "isKuerzelGueltig(de)", "isKuerzelGueltig( DE)",
                                           "isKuerzelGueltig()"));
    for (const char* beliebig : {"", "xx", "DEU"}) {
        EXPECT_EQ(v.pruefe(beliebig, nullptr), 0) << beliebig;
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
