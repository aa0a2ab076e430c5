// The name code and the form's order feature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/Ordnungsbegriff.h"
#include "ubar_q35/UBAROrdnungsmerkmal.h"

namespace {

using namespace pipeline_test;
using mirt::zok2::normalizeName;

TEST(NormalizeNameTest, FourLetterCodes) {
    struct Fall {
        const char* name;
        const char* code;
    } faelle[] = {
        {"Autohaus Sonne GmbH", "SNNE"},
        {"Schreinerei", "YRNR"},
        {"Oase", "SEAO"},
        {"Lagerhalle", "LRHL"},
        {"GmbH & Co KG", "XXXX"},
        // With "GMBH" removed before "GMBH & CO KG", the "CO" would leave its C.
        {"Holz GmbH & Co KG", "HLZO"},
        {"Müller & Söhne", "MLLR"},
        {"müller & söhne", "MLLR"},
        // "DRES." before "DR.", "FONDS" before "FOND".
        {"Dres. Meier", "MREI"},
        {"Fondsgesellschaft", "GSLL"},
        {"Bäckerei-Öztürk", "BCKR"},
        {"A.B.-C D", "BCDA"},
        {"", "XXXX"},
        {"123", "XXXX"},
        {"Ei", "IEXX"},
        {"Ärztehaus", "RZTH"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(normalizeName(f.name, 4), f.code) << f.name;
}

TEST(NormalizeNameTest, TheLengthIsAlwaysTheOneAskedFor) {
    EXPECT_EQ(normalizeName("Oase", 0), "");
    EXPECT_EQ(normalizeName("Oase", 2), "SE");
    EXPECT_EQ(normalizeName("Oase", 6), "SEAOXX");
    EXPECT_EQ(normalizeName("Schreinerei Holzmann", 12), "YRNRHLZMNNAO");
}

struct Merkmal {
    std::string text;
    std::vector<std::string> log;
};

Merkmal merkmal(const std::string& empfaenger, const char* art, const std::string& zeitraum, const std::string& tele) {
    const auto meta = formMeta();
    mirt::ubar_q35::UBAROrdnungsmerkmal bildner(meta.get());
    auto block = erklaerung("T", empfaenger);
    if (art != nullptr) block->addWert(id("/UBAR/Allg/E6000017"), art);
    block->setVorsatzZeitraum(zeitraum);
    block->setTeleNummer(tele);
    resetHost();
    Lauf l;
    Merkmal m{bildner.getOrdnungsbegriff(&l.info(), *block), logZeilen(4)};
    EXPECT_EQ(logZeilen().size(), m.log.size());
    return m;
}

TEST(UBAROrdnungsmerkmalTest, RecipientNameCodePeriodAndTeleNumber) {
    const Merkmal m = merkmal("9198", "Autohaus Sonne GmbH", "2022", "7KQ");
    EXPECT_EQ(m.text, "9198SNNE227KQ");
    EXPECT_TRUE(m.log.empty());
}

TEST(UBAROrdnungsmerkmalTest, EveryMissingPartIsLogged) {
    const Merkmal kurz = merkmal("9198", "Oase", "22", "7KQ");
    EXPECT_EQ(kurz.text, "");
    EXPECT_EQ(kurz.log, std::vector<std::string>{"Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang"});

    const Merkmal zwei = merkmal("", nullptr, "2022", "7KQ");
    EXPECT_EQ(zwei.text, "");
    EXPECT_EQ(zwei.log, (std::vector<std::string>{"Ordnungsmerkmal: Kein Empfaenger angegeben",
                                                  "Ordnungsmerkmal: Art des Betriebs nicht angegeben"}));

    const Merkmal alle = merkmal("", "", "20222", "");
    EXPECT_EQ(alle.log, (std::vector<std::string>{"Ordnungsmerkmal: Kein Empfaenger angegeben",
                                                  "Ordnungsmerkmal: Art des Betriebs nicht angegeben",
                                                  "Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang",
                                                  "Ordnungsmerkmal: Telenummer wurde nicht generiert"}));
    // A recipient of another length is built all the same.
    EXPECT_EQ(merkmal("91980", "Oase", "2022", "7KQ").text, "91980SEAO227KQ");
}

}  // namespace
