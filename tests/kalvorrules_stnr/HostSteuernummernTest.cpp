// The stand-in host's tax-number definitions, read as the framework reads
// them, accept real tax numbers of every state (valid by the states' public
// check-digit rules) and reject the same numbers with another check digit.
#include "kalvorrules/verifier/SteuernummerVerifier.h"
#include "mirthost/Request.h"
#include "tests/kalvorrules_verifier/FakeDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kalvorrules_48_0 {
namespace {

using test::FakeFormatierung;
using test::FakePruefziffernverfahren;

// Copies each answer of the host's processing options into a member, like
// the framework's definition data.
class HostDefdaten : public IDefdatenSteuernummer {
public:
    explicit HostDefdaten(const mirt::plugin2::iface::IVerarbeitungsOptionen& host) : host_(host) {}

    const IFormatierung& getFormatierung(int land) const override {
        std::unique_ptr<mirt::plugin2::iface::IFormatierungsInfo> f(host_.getFormatierung(land));
        format_ = FakeFormatierung(f->getLaengeBezirksnummer(), f->getLaengeFinanzamtsnummer(), f->getLaengeGesamt(),
                                   f->getLaengeUnterscheidungsnummer(), f->getPraefix(), f->getTrenner1(),
                                   f->getTrenner2(), f->getTrenner3());
        return format_;
    }
    bool isBundesfinanzamtsnummerGueltig(int finanzamt) const override { return host_.isValidBufaNr(finanzamt); }
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int land, int finanzamt,
                                                                     int bezirk) const override {
        std::unique_ptr<mirt::plugin2::iface::IPruefziffernverfahrenInfo> v(
            host_.getPruefziffernverfahren(land, finanzamt, bezirk));
        verfahren_ = FakePruefziffernverfahren(v->getName(), v->getFaktoren(), v->getSummanden());
        return verfahren_;
    }
    std::string getLandeskuerzel(int land) const override {
        std::string kuerzel;
        host_.getLandeskuerzel(land, kuerzel);
        return kuerzel;
    }
    const Negativmuster& getNegativmuster(int land) const override {
        negativmuster_ = host_.getTextpaare(land);
        return negativmuster_;
    }
    bool isKuerzelGueltig(const std::string& kuerzel) const override { return host_.isValidLandeskuerzel(kuerzel); }
    bool isEWAzFinanzamtGueltig(int finanzamt) const override { return host_.isEWAzFinanzamtGueltig(finanzamt); }

private:
    const mirt::plugin2::iface::IVerarbeitungsOptionen& host_;
    mutable FakeFormatierung format_;
    mutable FakePruefziffernverfahren verfahren_;
    mutable Negativmuster negativmuster_;
};

TEST(HostSteuernummern, EchteNummernJedesLandes) {
    const mirthost::VerarbeitungsOptionen host;
    const HostDefdaten defdaten(host);
    SteuernummerVerifier& v = SteuernummerVerifier::getInstance();
    // BW, BY, BE, BB, HB, HH, HE, NI, NW, RP, SL, SN, SH, TH (MV and ST use
    // the factors of BY, BB, SL, SN and TH).
    const char* nummern[] = {
        "2893081508152", "2801081508159", "9181081508155", "9101081508154", "9241081508155", "1113081508151",
        "3046081508150", "2475081508152", "2457081508154", "2227081508155", "2201081508159", "2601081508159",
        "2324081508151", "2315081508155", "5133081508159", "5101081508151", "5201081508154", "5301081508157",
        "2701081508158", "1010081508158", "3202081508157", "2115081508154", "4151081508156",
    };
    for (const std::string nummer : nummern) {
        SCOPED_TRACE(nummer);
        EXPECT_EQ(v.pruefe(nummer, &defdaten), 0);
        for (char p = '0'; p <= '9'; ++p) {
            if (p != nummer[12]) {
                EXPECT_EQ(v.pruefe(nummer.substr(0, 12) + p, &defdaten), 1005) << p;
            }
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
