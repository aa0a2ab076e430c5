#include "kalvorrules/meta/FeldWerteIteratorWrapper.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

using test::AufzeichnenderLogger;

std::string adresse(const void* p) {
    std::ostringstream s;
    s << p;
    return s.str();
}

// Counts its destruction, so the test sees that the wrapper deletes it.
class ZaehlenderIterator : public DatenIteratorImpl {
public:
    ZaehlenderIterator(const DatenImpl* daten, int* geloescht) : DatenIteratorImpl(daten), geloescht_(geloescht) {}
    ~ZaehlenderIterator() override { ++*geloescht_; }

private:
    int* geloescht_;
};

struct Daten {
    Daten() {
        daten.addWert(RtExternalIdentifier("E1", {1}, -2), "a");
        daten.addWert(RtExternalIdentifier("E2", {1}, -2), "b");
    }
    DatenImpl daten;
};

TEST(FeldWerteIteratorWrapper, WalksOwnsAndTracesAtDebugLevel) {
    Daten d;
    AufzeichnenderLogger logger;
    int geloescht = 0;
    auto* iterator = new ZaehlenderIterator(&d.daten, &geloescht);
    const std::string at = adresse(iterator);
    std::vector<std::string> namen;
    std::vector<std::string> erwartet{"Neuer FeldWerteIteratorWrapper fuer iterator @" + at};
    {
        FeldWerteIteratorWrapper wrapper(&logger, iterator);
        while (wrapper.istGueltig()) {
            const IIdentifier& element = wrapper.aktuellesElement();
            namen.push_back(element.getFeldkennung());
            erwartet.push_back("Aktuelles Element des FeldWerteIterators @" + at + " liefert <" + adresse(&element) +
                               ">.");
            wrapper.weiterschalten();
            erwartet.push_back("FeldWerteIterator @" + at + " wird weitergeschaltet.");
        }
        EXPECT_EQ(geloescht, 0);

        try {
            wrapper.aktuellesElement();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" + at +
                                     " abzufragen, aber dieser iterator ist nicht gueltig.";
            EXPECT_EQ(e.what(), text);
            ASSERT_FALSE(logger.zeilen.empty());
            EXPECT_EQ(logger.zeilen.back(), std::make_pair(AufzeichnenderLogger::Error, text));
        }
    }
    EXPECT_EQ(geloescht, 1);
    EXPECT_EQ(namen, (std::vector<std::string>{"E1", "E2"}));
    ASSERT_EQ(logger.zeilen.size(), erwartet.size() + 1);
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(logger.zeilen[i], std::make_pair(AufzeichnenderLogger::Debug, erwartet[i])) << i;
    }
}

// A null address is written as the stream writes it ("0").
TEST(FeldWerteIteratorWrapper, TracesANullIterator) {
    AufzeichnenderLogger logger;
    const std::string at = adresse(nullptr);
    {
        FeldWerteIteratorWrapper wrapper(&logger, nullptr);
        EXPECT_FALSE(wrapper.istGueltig());
        wrapper.weiterschalten();
        EXPECT_THROW(wrapper.aktuellesElement(), std::runtime_error);
    }
    const std::vector<std::pair<AufzeichnenderLogger::Stufe, std::string>> erwartet{
        {AufzeichnenderLogger::Debug, "Neuer FeldWerteIteratorWrapper fuer iterator @" + at},
        {AufzeichnenderLogger::Debug, "FeldWerteIterator @" + at + " wird weitergeschaltet."},
        {AufzeichnenderLogger::Error, "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" + at +
                                          " abzufragen, aber dieser iterator ist nicht gueltig."}};
    EXPECT_EQ(logger.zeilen, erwartet);
}

TEST(FeldWerteIteratorWrapper, SilentWithoutDebugOrLogger) {
    Daten d;
    AufzeichnenderLogger logger;
    logger.ein[AufzeichnenderLogger::Debug] = false;
    logger.ein[AufzeichnenderLogger::Error] = false;
    for (ILogger* l : {static_cast<ILogger*>(&logger), static_cast<ILogger*>(nullptr)}) {
        FeldWerteIteratorWrapper wrapper(l, d.daten.createIterator());
        int anzahl = 0;
        while (wrapper.istGueltig()) {
            wrapper.aktuellesElement();
            wrapper.weiterschalten();
            ++anzahl;
        }
        EXPECT_EQ(anzahl, 2);
        EXPECT_THROW(wrapper.aktuellesElement(), std::runtime_error);
    }
    EXPECT_TRUE(logger.zeilen.empty());
}

}  // namespace
}  // namespace kalvorrules_48_0
