// The registry of the country checks and the two verifiers of VAT
// identification numbers.

#include "UstIdNrTestUhr.h"

#include "kalvorrules/verifier/UStIdNrVerifier.h"
#include "kalvorrules/verifier/UstIdNrValidatorRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Pins the lookup of country checks and the error codes that two verifiers return for VAT
// identification numbers. The registry is asked for its codes and for the check behind each one,
// while the verifiers run over tables that pair an input with the expected code, 0 meaning
// accepted. The tables also fix the order of the tests inside a verifier, since an input with
// several defects must report the earliest one. A last test shows that the verifiers' conversions
// pass text through without judging it.
TEST(UstIdNrValidatorRegistry, GenauDie29LaenderkennzeichenUndNichtsSonst) {
    const auto& registry = UstIdNrValidatorRegistry::getInstance();
    EXPECT_EQ(&registry, &UstIdNrValidatorRegistry::getInstance());
    const std::vector<std::string> erwartet{"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES",
                                            "FI", "FR", "GB", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                            "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI"};
    // Vector equality compares order too, so the registry must return the codes in this
    // alphabetical order.
    EXPECT_EQ(registry.getLaenderkennzeichen(), erwartet);

    std::set<const IUstIdNrValidator*> objekte;
    for (const std::string& code : erwartet) {
        const IUstIdNrValidator* validator = registry.getValidator(code);
        // ASSERT leaves the test on a null pointer, which protects the dereferences here and in
        // the typeid comparison after the loop.
        ASSERT_NE(validator, nullptr) << code;
        EXPECT_EQ(validator->getLaenderkennzeichen(), code);
        // The set drops repeated pointers, so a check object shared by two codes would leave fewer
        // than 29 entries.
        objekte.insert(validator);
    }
    // "GB" and "XI" are two objects of the same class.
    EXPECT_EQ(objekte.size(), erwartet.size());
    EXPECT_EQ(typeid(*registry.getValidator("GB")), typeid(*registry.getValidator("XI")));

    // The lookup is exact: case, length and blanks all count, and Greece is found under "EL" only.
    for (const char* code : {"GR", "de", "De", "US", "CH", "", "D", "DEU", " DE"}) {
        EXPECT_EQ(registry.getValidator(code), nullptr) << code;
    }
}

TEST(UStIdNrVerifier, Fehlercodes) {
    // A named local lives until the test ends; an unnamed temporary would be gone before the first
    // row is checked.
    const test::FesteUhr uhr;
    struct Fall {
        std::string wert;
        int code;
    };
    // Two literals need their odd form. The umlaut row is split because a hex escape would swallow
    // the digits after it. The row with the explicit length 12 keeps two zero bytes; without it
    // the string would stop after "DE13669597" and yield 902.
    const Fall faelle[] = {
        // 901: the admission pattern.
        {"", 901},
        {"D", 901},
        {"de136695976", 901},
        {"De136695976", 901},
        {"1E136695976", 901},
        {"DE 136695976", 901},
        {"DE-136695976", 901},
        {"DE13669597\xC3\xA4", 901},
        {"DE13669597\xFF", 901},
        {"D\xC3\x84"
         "136695976",
         901},
        {std::string("DE13669597\0", 12), 901},
        // 902: "DE" with 8 or 10 characters, whatever they are.
        {"DE", 902},
        {"DE13669597", 902},
        {"DE1366959761", 902},
        {"DEABCDEFGH", 902},
        {"DE13669597++", 902},
        // A letter among nine: past the length test, refused by the German rule.
        {"DE13669597A", 905},
        {"DE136695977", 905},
        {"DE136695976", 0},
        // 903 and 904: other codes with 4 or 13 characters; 5 and 12 pass.
        {"AT", 903},
        {"ATU135", 903},
        {"ATU1358", 905},
        {"ATU13585627", 0},
        {"NL004495445B012", 904},
        {"FR123456789012", 905},
        {"GBGD499", 0},
        {"GBGD500", 905},
        {"SE556188840401", 0},
        // "+" and "*": 905 outside "NL" (also after "DE"), the Dutch rule
        // inside it.
        {"DE13669597+", 905},
        {"DE1366*9597", 905},
        {"FR+0303265045", 905},
        {"NL12345678+X62", 0},
        {"NL1234567*9B70", 0},
        {"NL004495445B+1", 0},
        {"NL12345678+X63", 905},
        // Codes without a check.
        {"US123456789", 905},
        {"CH123456789", 905},
        {"GR094259216", 905},
        {"EL094259216", 0},
        {"XI980780684", 0},
        {"GB980780684", 0},
        {"XI980780685", 905},
    };
    auto& verifier = UStIdNrVerifier::getInstance();
    for (const Fall& f : faelle) {
        EXPECT_EQ(verifier.pruefe(f.wert, nullptr), f.code) << f.wert;
    }
}

TEST(DeutscheUStIdNrVerifier, Fehlercodes) {
    struct Fall {
        std::string wert;
        int code;
    };
    // Length is judged first: "DE136695976" has eleven bytes and gives 1101, while "DE1366959" has
    // nine and gets as far as 1102.
    const Fall faelle[] = {
        {"", 1101},
        {"13669597", 1101},
        {"1366959761", 1101},
        {"DE136695976", 1101},
        {"036695976", 1102},
        {"13669597A", 1102},
        {"DE1366959", 1102},
        {"13669597+", 1102},
        // The length counts bytes: seven digits and an umlaut are nine.
        {"1366959\xC3\xA4", 1102},
        {"136695977", 1103},
        {"100000091", 1103},
        {"136695976", 0},
        {"100000090", 0},
    };
    auto& verifier = DeutscheUStIdNrVerifier::getInstance();
    for (const Fall& f : faelle) {
        EXPECT_EQ(verifier.pruefe(f.wert, nullptr), f.code) << f.wert;
    }
}

TEST(UStIdNrVerifier, KonvertierungenGebenDenWertUnveraendertZurueck) {
    // The casts give both pointers one common type, without which the braced list could not be
    // deduced.
    for (IFeldtypVordefiniert* verifier :
         {static_cast<IFeldtypVordefiniert*>(&UStIdNrVerifier::getInstance()),
          static_cast<IFeldtypVordefiniert*>(&DeutscheUStIdNrVerifier::getInstance())}) {
        for (const char* wert : {"", "DE136695976", "kein Wert"}) {
            EXPECT_EQ(verifier->konvertiereAusOberflaeche(wert, nullptr),
                      IFeldtypVordefiniert::Konvertierung(wert, ""));
            EXPECT_EQ(verifier->konvertiereInOberflaeche(wert, nullptr), IFeldtypVordefiniert::Konvertierung(wert, ""));
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
