// The document-reference (WOBI) check with its two predicates.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/CheckWobiDaten.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
using Zeilen = std::vector<std::pair<int, std::string>>;

const char* const kUuids[] = {
#include "UuidVectors.inc"
};

std::string gross(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(IsUuidTest, PythonsVersion4UuidsPassInEitherCase) {
    for (const char* u : kUuids) {
        std::string grund = "unberuehrt";
        EXPECT_TRUE(isUuid(u, grund)) << u;
        EXPECT_TRUE(isUuid(gross(u), grund)) << u;
        EXPECT_EQ(grund, "unberuehrt");
    }
}

TEST(IsUuidTest, MutationsFailWithTheReasonOfTheirFirstBrokenTest) {
    struct Mutation {
        std::size_t stelle;
        const char* text;  // replaces the character at `stelle`; "" removes it
        const char* grund;
    } mutationen[] = {
        {0, "", "Falsche Laenge"},
        {35, "ab", "Falsche Laenge"},
        {8, "a", "Bindestriche \"-\" nicht richtig gesetzt"},
        {13, "4", "Bindestriche \"-\" nicht richtig gesetzt"},
        {18, "_", "Bindestriche \"-\" nicht richtig gesetzt"},
        {23, "0", "Bindestriche \"-\" nicht richtig gesetzt"},
        {14, "5", "Falsche UUID-Version"},
        {14, "g", "Falsche UUID-Version"},
        {0, "g", "Unerlaubte Zeichen"},
        {35, "-", "Unerlaubte Zeichen"},
        {19, "g", "Unerlaubte Zeichen"},
        {19, "7", "Falsche Variant-Bits"},
        {19, "c", "Falsche Variant-Bits"},
        {19, "C", "Falsche Variant-Bits"},
    };
    for (const char* u : kUuids) {
        for (const Mutation& m : mutationen) {
            std::string text = u;
            text.replace(m.stelle, 1, m.text);
            std::string grund;
            EXPECT_FALSE(isUuid(text, grund)) << text;
            EXPECT_EQ(grund, m.grund) << text;
        }
    }
    // A version error wins over bad characters elsewhere.
    std::string grund;
    EXPECT_FALSE(isUuid("zzzzzzzz-zzzz-5zzz-zzzz-zzzzzzzzzzzz", grund));
    EXPECT_EQ(grund, "Falsche UUID-Version");
}

TEST(IsValidWobiIdTest, TheCheckCharacterAndTheDayNumber) {
    const std::string alphabet = "0123456789abcdefghijkmnopqrstuvwxyz";
    const std::string rumpf = "rc001" + std::string(26, '0');
    EXPECT_TRUE(isValidWobiId(rumpf + "6"));
    for (char c : alphabet + "lA-!")
        if (c != '6') {
            EXPECT_FALSE(isValidWobiId(rumpf + c)) << c;
        }
    // 4*26 + 9*12 + 4*3 + 9*6 + 4*6 = 302, 302 mod 35 = 22: "n".
    EXPECT_TRUE(isValidWobiId("rc366" + std::string(26, '0') + "n"));
    EXPECT_FALSE(isValidWobiId("rc367" + std::string(26, '0') + "r"));
    EXPECT_FALSE(isValidWobiId("rc000" + std::string(26, '0') + "2"));
    EXPECT_FALSE(isValidWobiId("RC001" + std::string(26, '0') + "6"));
    EXPECT_FALSE(isValidWobiId(rumpf));
    EXPECT_FALSE(isValidWobiId(rumpf + "60"));
    // "l" is not in the alphabet.
    std::string mitL = rumpf + "6";
    mitL[10] = 'l';
    EXPECT_FALSE(isValidWobiId(mitL));
    EXPECT_FALSE(isValidWobiId("rc+01" + std::string(26, '0') + "6"));
}

// A meta model that counts its container queries.
class ZaehlendesMeta : public mirt_test::FixtureMetaModell {
public:
    using FixtureMetaModell::FixtureMetaModell;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
        if (key == "MetaContainer") ++containerFragen;
        return FixtureMetaModell::getWertParams(key, p);
    }
    mutable int containerFragen = 0;
};

const std::string kToken = "!abc_1234@0123456789abcdef";
const std::string kUuid = "6fc008f6-083e-4d09-a2f1-73b2c3367d84";
const std::string kWobiId = "rc001" + std::string(26, '0') + "6";
const std::string kNichtErlaubt = "Fuer diese Datenart duerfen keine WOBI-bezogenen Angaben gemacht werden";

std::unique_ptr<ZaehlendesMeta> wobiMeta(bool wobiDv = true) {
    using mirt_test::ContainerZeile;
    mirt_test::Annotationen form;
    if (wobiDv) form["WOBI_DV"] = "";
    return std::make_unique<ZaehlendesMeta>(
        formEigenschaften(),
        std::vector<ContainerZeile>{{"/UBAR", {}, {}},
                                    {"/UBAR/Allg", {}, {}},
                                    {"/SE", {}, {{"KEINE_WOBI_NUTZDATEN_FELDER", ""}}},
                                    {"/SE/Bet", {}, {}}},
        std::vector<mirt_test::FeldZeile>{feld("/UBAR/Allg/E6000017"), feld("/UBAR/Allg/E6000018"),
                                          feld("/UBAR/Allg/E6000019", "E", {{"KEINE_WOBI_NUTZDATEN_FELDER", "x"}}),
                                          feld("/SE/Bet/E6300001")},
        form);
}

struct WobiLauf : Lauf {
    WobiLauf() {
        resetHost();
        host().settings().set(kWobiTokenEinstellung, "!xyz_0000@0000000000000000, " + kToken);
        info().wobiToken = kToken;
    }
    // A block with a valid WOBI id and one value per field path.
    std::unique_ptr<ZOKEErklDaten> block(const std::vector<std::pair<std::string, std::string>>& referenzen,
                                         const std::string& wobiId = kWobiId) {
        auto b = erklaerung("T7");
        b->getWobiDaten().setWobiId(wobiId);
        for (const auto& [pfad, ref] : referenzen) {
            b->addWert(id(pfad), "Wert");
            b->getWobiDaten().setReferenzId(id(pfad), ref);
        }
        return b;
    }
    int pruefe(ZOKEErklDaten& b, const ZaehlendesMeta& meta) {
        CheckWobiDaten check(&meta);
        host().logger().clear();
        return run(check, b);
    }
};

TEST(CheckWobiDatenTest, WithoutWobiDataNothingIsAsked) {
    const auto meta = wobiMeta(false);
    Lauf l;
    CheckWobiDaten check(meta.get());
    resetHost();
    EXPECT_EQ(l.run(check, *erklaerung("T")), 0);
    EXPECT_TRUE(logZeilen().empty());
}

TEST(CheckWobiDatenTest, OnlyUnderAPermittedTokenAndForAFormThatAdmitsIt) {
    const auto meta = wobiMeta();
    const auto ohneDv = wobiMeta(false);
    struct Fall {
        std::string einstellung;  // "-": not set
        std::string token;
        bool dv;
        int code;
    } faelle[] = {
        {"-", kToken, true, 610301170},
        {"", "", true, 610301170},
        {",,", "", true, 610301170},
        {kToken, kToken.substr(0, 25), true, 610301170},
        {kToken, kToken + "x", true, 610301170},
        {kToken, kToken, false, 610301170},
        {"a, " + kToken + " ,b", kToken, true, 610301171},
    };
    for (const Fall& f : faelle) {
        WobiLauf l;
        if (f.einstellung == "-")
            host().settings().clear();
        else
            host().settings().set(kWobiTokenEinstellung, f.einstellung);
        l.info().wobiToken = f.token;
        auto b = erklaerung("T7");
        b->getWobiDaten().setVerifikationsId("v");
        EXPECT_EQ(l.pruefe(*b, f.dv ? *meta : *ohneDv), f.code) << f.einstellung << " / " << f.token;
        if (f.code == 610301170) {
            EXPECT_EQ(logZeilen(), (Zeilen{{4, kNichtErlaubt}}));
        }
        // The token is never logged.
        for (const auto& z : logZeilen()) EXPECT_EQ(z.second.find("abc_1234"), std::string::npos);
    }
}

TEST(CheckWobiDatenTest, WobiIdAndVerificationId) {
    const auto meta = wobiMeta();
    struct Fall {
        std::string wobiId, verifikationsId;
        int code;
        std::string log;
    } faelle[] = {
        {"", "v", 610301171, "WobiDaten: Nutzdatenblock \"T7\" enthaelt WOBI-bezogene Angaben, aber keine WobiId"},
        {"rc001" + std::string(26, '0') + "7", "", 610301172,
         "WobiDaten: Ungueltig formatierte WobiId in Nutzdatenblock \"T7\""},
        {kWobiId, std::string(251, 'v'), 610301173,
         "WobiDaten: VerifikationsId in Nutzdatenblock \"T7\" enthaelt zu viele Zeichen"},
        {kWobiId, "ab cd", 610301173,
         "WobiDaten: VerifikationsId in Nutzdatenblock \"T7\" enthaelt unerlaubte Zeichen"},
        {kWobiId, "\x7f", 610301173, "WobiDaten: VerifikationsId in Nutzdatenblock \"T7\" enthaelt unerlaubte Zeichen"},
        {kWobiId, "\xc3\xbc", 610301173,
         "WobiDaten: VerifikationsId in Nutzdatenblock \"T7\" enthaelt unerlaubte Zeichen"},
        {kWobiId, std::string(125, '!') + std::string(125, '~'), 0, ""},
        {kWobiId, "", 0, ""},
    };
    for (const Fall& f : faelle) {
        WobiLauf l;
        auto b = l.block({}, f.wobiId);
        b->getWobiDaten().setVerifikationsId(f.verifikationsId);
        EXPECT_EQ(l.pruefe(*b, *meta), f.code) << f.wobiId << " " << f.verifikationsId.size();
        EXPECT_EQ(logZeilen(), (f.log.empty() ? Zeilen{} : Zeilen{{1, f.log}}));
    }
}

TEST(CheckWobiDatenTest, ReferenceIds) {
    const auto meta = wobiMeta();
    const std::string andere = "b6317be1-28ae-4849-a89f-d5d668bcd1ac";
    struct Fall {
        std::vector<std::pair<std::string, std::string>> referenzen;
        int code;
        Zeilen log;
    } faelle[] = {
        {{{"/UBAR/Allg/E6000017", kUuid}, {"/UBAR/Allg/E6000018", andere}}, 0, {}},
        {{{"/UBAR/Allg/E6000017", kUuid.substr(1)}},
         610301174,
         {{1,
           "WobiDaten: Nutzdatenblock \"T7\", ReferenzID von Feld \"/UBAR[1]/Allg[1]/E6000017[1]\" ist nicht im "
           "UUID-Format: Falsche Laenge"}}},
        {{{"/UBAR/Allg/E6000017", kUuid}, {"/UBAR/Allg/E6000018", gross(kUuid)}},
         610301176,
         {{1, "WobiDaten: Der Nutzdatenblock \"T7\" enthaelt mehrfach vorkommende ReferenzIDs"}}},
        {{{"/UBAR/Allg/E6000019", kUuid}},
         610301175,
         {{1, "WobiDaten: Fuer das Feld \"/UBAR/Allg/E6000019\" darf keine ReferenzId angegeben werden."}}},
        {{{"/SE/Bet/E6300001", kUuid}},
         610301175,
         {{1, "WobiDaten: Fuer das Feld \"/SE/Bet/E6300001\" darf keine ReferenzId angegeben werden."}}},
        {{{"/UBAR/Allg/E6000099", kUuid}}, 610001032, {{4, "Kann nicht auf Metafeld zugreifen"}}},
        {{{"/Nix/Allg/E6000017", kUuid}}, 610001032, {{4, "Kann nicht auf Metacontainer zugreifen"}}},
        {{{"/E6000017", kUuid}}, 610001032, {{4, "Name des Vordrucks konnte nicht bestimmt werden"}}},
    };
    for (const Fall& f : faelle) {
        WobiLauf l;
        auto b = l.block(f.referenzen);
        EXPECT_EQ(l.pruefe(*b, *meta), f.code) << f.referenzen[0].first;
        EXPECT_EQ(logZeilen(), f.log) << f.referenzen[0].first;
    }

    WobiLauf l;
    auto ohneWert = l.block({});
    ohneWert->getWobiDaten().setReferenzId(id("/UBAR/Allg/E6000017"), kUuid);
    EXPECT_EQ(l.pruefe(*ohneWert, *meta), 610301174);
    EXPECT_EQ(logZeilen(), (Zeilen{{1,
                                    "WobiDaten: Nutzdatenblock \"T7\", fuer das Feld \"/UBAR[1]/Allg[1]/E6000017[1]\" "
                                    "wurde eine ReferenzId aber kein Wert angegeben."}}));
}

TEST(CheckWobiDatenTest, EachFormContainerIsAskedOncePerBlock) {
    const auto meta = wobiMeta();
    WobiLauf l;
    auto b = l.block({{"/UBAR/Allg/E6000017", kUuid}, {"/UBAR/Allg/E6000018", "b6317be1-28ae-4849-a89f-d5d668bcd1ac"}});
    EXPECT_EQ(l.pruefe(*b, *meta), 0);
    EXPECT_EQ(meta->containerFragen, 1);
    EXPECT_EQ(l.pruefe(*b, *meta), 0);
    EXPECT_EQ(meta->containerFragen, 2);
}

}  // namespace
