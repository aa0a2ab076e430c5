// The checks of one data block: reserved header texts, inserted fields and
// the authentication field.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/NutzdatenChecks.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
using Zeilen = std::vector<std::pair<int, std::string>>;

TEST(CheckNdhZusatzInfoTest, TheFirstTextBeginningWithTheReservedPrefixFails) {
    CheckNdhZusatzInfo check;
    const std::string meldung =
        "In einem NutzdatenHeader beginnt der Inhalt eines Zusatz/Info-Elements mit der Zeichenfolge \"#!\".";
    struct Fall {
        std::vector<std::string> infos;
        int code;
    } faelle[] = {
        {{}, 0},
        {{"#"}, 0},
        {{"#", "!#abc", "#!x"}, 610301006},
        {{" #!x", "x#!"}, 0},
        {{"#!"}, 610301006},
        {{"#!Q35_2022_8.0", "#!"}, 610301006},
    };
    for (const Fall& f : faelle) {
        Lauf l;
        auto block = erklaerung("T");
        for (const std::string& info : f.infos) block->addZusatzInfo(info);
        resetHost();
        EXPECT_EQ(l.run(check, *block), f.code);
        EXPECT_EQ(logZeilen(), (f.code == 0 ? Zeilen{} : Zeilen{{4, meldung}}));
    }
}

TEST(CheckEingefuegtKennzeichenTest, EveryInsertedFieldIsLoggedUnknownFieldsAreWarnings) {
    const auto meta = formMeta();
    CheckEingefuegtKennzeichen check(meta.get());
    Lauf l;
    auto block = erklaerung("T");
    block->addWert(id("/UBAR/Allg/E6000017"), "Schreinerei");
    block->addWert(id("/UBAR/Allg/E6000022"), "x");
    block->addWert(ZOKIdentifier("/UBAR/Allg/E6000022", {1, 1, 2}), "x");
    block->addWert(id("/UBAR/Gibt/Es/Nicht"), "y");
    block->addWert(ZOKIdentifier("/UBAR/Gibt/Es/Nicht", {1, 1, 1, 2}), "y");
    block->addWert(id("/Vorsatz/TeleNummer"), "7KQ");
    resetHost();
    EXPECT_EQ(l.run(check, *block), 610301106);
    EXPECT_EQ(logZeilen(),
              (Zeilen{{4,
                       "Nutzdaten enthalten das Feld \"/UBAR/Allg/E6000022\" mit dem Eingefuegt-Kennzeichen \"J\" oder "
                       "\"P\""},
                      {4,
                       "Nutzdaten enthalten das Feld \"/UBAR/Allg/E6000022\" mit dem Eingefuegt-Kennzeichen \"J\" oder "
                       "\"P\""},
                      {3,
                       "Unbekanntes Feld \"/UBAR/Gibt/Es/Nicht\" - Meta-Informationen nicht gefunden, evtl. ist der "
                       "XML-Datensatz nicht korrekt aufgebaut."},
                      {3,
                       "Unbekanntes Feld \"/UBAR/Gibt/Es/Nicht\" - Meta-Informationen nicht gefunden, evtl. ist der "
                       "XML-Datensatz nicht korrekt aufgebaut."},
                      {4,
                       "Nutzdaten enthalten das Feld \"/Vorsatz/TeleNummer\" mit dem Eingefuegt-Kennzeichen \"J\" oder "
                       "\"P\""}}));

    auto unbekannt = erklaerung("U");
    unbekannt->addWert(id("/A/B"), "1");
    unbekannt->addWert(id("/Vorsatz"), "");
    unbekannt->addWert(id("/UBAR/Allg/E6000017"), "Schreinerei");
    resetHost();
    EXPECT_EQ(l.run(check, *unbekannt), 0);
    EXPECT_EQ(logZeilen(3).size(), 2u);
    EXPECT_TRUE(logZeilen(4).empty());
}

// A meta model whose field lookup fails.
class KaputtesMeta : public mirt_test::FixtureMetaModell {
public:
    KaputtesMeta() : FixtureMetaModell({}, {}, {}) {}
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
        if (key == "MetaFeld") throw std::runtime_error("kaputt");
        return FixtureMetaModell::getWertParams(key, p);
    }
};

TEST(CheckEingefuegtKennzeichenTest, AMetaModelFailureIsAnInternalError) {
    KaputtesMeta meta;
    CheckEingefuegtKennzeichen check(&meta);
    Lauf l;
    auto block = erklaerung("T");
    block->addWert(id("/UBAR/Allg/E6000017"), "x");
    resetHost();
    EXPECT_EQ(l.run(check, *block), 610001032);
    EXPECT_EQ(
        logZeilen(),
        (Zeilen{
            {4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"/UBAR/Allg/E6000017\" : kaputt"}}));
    EXPECT_EQ(l.run(check, *erklaerung("leer")), 0);
}

TEST(CheckAuthentificationTest, FieldPresenceAgainstTheKindOfTransmission) {
    CheckAuthentification check(id("/UBAR/Allg/E6000021"));
    struct Fall {
        bool authentifiziert;
        const char* wert;  // null: no value
        int code, gemeldet;
    } faelle[] = {
        {true, "x", 0, 0},
        {true, nullptr, 610001002, 10442},
        {true, " \t\r\n", 610001002, 10442},
        {false, nullptr, 0, 0},
        {false, " ", 0, 0},
        {false, "x", 610001002, 10441},
    };
    for (const Fall& f : faelle) {
        Lauf l;
        l.info().herstellerInfo.authentifiziert = f.authentifiziert;
        auto block = erklaerung("T");
        if (f.wert != nullptr) block->addWert(id("/UBAR/Allg/E6000021"), f.wert);
        resetHost();
        EXPECT_EQ(l.run(check, *block), f.code);
        using Codes = std::vector<std::pair<std::string, int>>;
        EXPECT_EQ(codes(l.ergebnisse), (f.gemeldet == 0 ? Codes{} : Codes{{"T", f.gemeldet}}));
        EXPECT_TRUE(logZeilen().empty());
    }
}

}  // namespace
