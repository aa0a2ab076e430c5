// The number shapes recognised by hand against the patterns the number
// format builds for them, on every text of up to five characters over
// digits, signs, both separators, a letter and a byte that is no UTF-8.

#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/meta/Zahlform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Builds the texts length by length, each round adding each of the 8 characters to the texts of
// the round before: 1 + 8 + 64 + 512 + 4096 + 32768 = 37449 texts.
std::vector<std::string> alleTexte() {
    const std::string zeichen = "05-+,.x\xFF";
    std::vector<std::string> texte{""};
    for (std::size_t von = 0, laenge = 1; laenge <= 5; ++laenge) {
        // The end is fixed before the inner loop because push_back grows the vector; testing
        // against size() would never finish.
        const std::size_t bis = texte.size();
        for (std::size_t i = von; i < bis; ++i) {
            for (const char c : zeichen) {
                texte.push_back(texte[i] + c);
            }
        }
        von = bis;
    }
    return texte;
}

void vergleiche(const Zahlform& form, const std::string& muster) {
    // Built on the first call and shared by the later ones.
    static const std::vector<std::string> texte = alleTexte();
    const Pattern p(muster);
    int abweichungen = 0;
    for (const std::string& t : texte) {
        // The counter rises only on a difference, since && stops before it otherwise. Three
        // differences are printed and the total is checked at the end.
        if (form.passt(t) != p.matches(t) && ++abweichungen <= 3) {
            ADD_FAILURE() << muster << " on '" << t << "': by hand " << form.passt(t);
        }
    }
    EXPECT_EQ(abweichungen, 0) << muster;
}

TEST(Zahlform, AcceptsWhatItsPatternAccepts) {
    // The point is escaped because it matches any character in a pattern; the comma needs no
    // escape.
    const char* const trennerMuster[2] = {"\\.", ","};
    for (int i = 0; i < 2; ++i) {
        const char trenner = i == 0 ? '.' : ',';
        const std::string s = trennerMuster[i];
        Zahlform plus;
        plus.plus = true;
        plus.trenner = trenner;
        vergleiche(plus, i == 0 ? ZAHL_MIT_PLUS_PUNKT : ZAHL_MIT_PLUS_KOMMA);
        Zahlform zahl;
        zahl.trenner = trenner;
        vergleiche(zahl, i == 0 ? ZAHL_PUNKT : ZAHL_KOMMA);
        for (std::size_t n : {1, 2, 3}) {
            Zahlform exakt;
            exakt.trenner = trenner;
            exakt.art = Zahlform::Trenner::Pflicht;
            exakt.nachMin = exakt.nachMax = n;
            vergleiche(exakt, "[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "}");
            Zahlform bis;
            bis.trenner = trenner;
            // With no digit required after an optional separator, "5" and "5." both pass.
            bis.nachMin = 0;
            bis.nachMax = n;
            vergleiche(bis, "[-]?[0-9]+(" + s + "[0-9]{0," + std::to_string(n) + "})?");
            // With m equal to n the range must act like the exact form above.
            for (std::size_t m : {n, n + 1, n + 2}) {
                Zahlform bereich;
                bereich.trenner = trenner;
                bereich.art = Zahlform::Trenner::Pflicht;
                bereich.nachMin = n;
                bereich.nachMax = m;
                vergleiche(bereich, "[-]?[0-9]+" + s + "[0-9]{" + std::to_string(n) + "," + std::to_string(m) + "}");
            }
        }
    }
    // Without a separator only the digit count matters; for 4, the five-digit texts test the upper
    // bound.
    for (std::size_t v : {1, 2, 4}) {
        Zahlform vorkomma;
        vorkomma.vorMax = v;
        vorkomma.art = Zahlform::Trenner::Keiner;
        vergleiche(vorkomma, "[-]?[0-9]{1," + std::to_string(v) + "}");
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
