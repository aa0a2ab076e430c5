/*
 * Checks the runtime's plain implementations directly, without running any rules. The data
 * container is filled through addWert and read back by key, by iterator and as identifier text.
 * The result collector is filled with one finding of each kind, then compared entry by entry. The
 * logger implementation is tried alone and beneath a validation logger.
 */
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// The default Usb of -2 is the one toKennungstext writes as an empty bracket, so tests that do not
// care about the Usb leave it out.
RtExternalIdentifier id(std::string name, std::vector<int> indizes, int usb = -2) {
    return RtExternalIdentifier(std::move(name), std::move(indizes), usb);
}

TEST(DatenImpl, FirstValueStaysAndAbsentKeyReadsEmpty) {
    DatenImpl daten;
    daten.addWert(id("E6000017", {1}), "erster");
    // A second add under an equal key is dropped without an error: the read below still gives
    // "erster".
    daten.addWert(id("E6000017", {1}), "zweiter");
    // The Usb is part of the key, so this value stands beside the first one instead of colliding
    // with it.
    daten.addWert(id("E6000017", {1}, 3), "andere Usb");
    EXPECT_EQ(daten.getWert(id("E6000017", {1})), "erster");
    EXPECT_EQ(daten.getWert(id("E6000017", {1}, 3)), "andere Usb");
    EXPECT_EQ(daten.getWert(id("E6000017", {2})), "");
    EXPECT_EQ(daten.getWert(id("E6000018", {1})), "");
}

// The iterator walks the keys in identifier order: name bytes as unsigned
// characters (a prefix first), then Usb, then the indices.
TEST(DatenImpl, IteratorWalksInIdentifierOrder) {
    DatenImpl daten;
    daten.addWert(id("\xC3\x84", {1}), "umlaut");  // a byte above 0x7F sorts after ASCII
    daten.addWert(id("E60", {2}), "c");
    daten.addWert(id("E60", {1, 5}), "b");
    daten.addWert(id("E60", {1}), "a");
    daten.addWert(id("E6", {9}), "kurz");
    // Added last and with the same index as "a", yet expected before it, because Usb -3 sorts
    // before -2 and the Usb is compared ahead of the indices.
    daten.addWert(id("E60", {1}, -3), "usb");

    std::vector<std::pair<std::string, std::string>> gesehen;
    // createIterator hands over ownership, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) {
        const IIdentifier& i = it->getIdentifier();
        // Flattens name, Usb and indices into one string, for example "E60@-2@1@5", so that a
        // mismatch prints readably and one comparison covers order, keys and values.
        std::string k = i.getFeldkennung() + "@" + std::to_string(i.getUsb());
        for (int x : i.getIndizes()) {
            k += "@" + std::to_string(x);
        }
        gesehen.emplace_back(k, it->getWert());
    }
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"E6@-2@9", "kurz"}, {"E60@-3@1", "usb"}, {"E60@-2@1", "a"},
        {"E60@-2@1@5", "b"}, {"E60@-2@2", "c"},   {"\xC3\x84@-2@1", "umlaut"},
    };
    EXPECT_EQ(gesehen, erwartet);

    std::unique_ptr<IDatenIterator> leer(DatenImpl().createIterator());
    EXPECT_FALSE(leer->hasNext());
}

TEST(DatenImpl, Kennungstext) {
    struct Fall {
        std::string name;
        std::vector<int> indizes;
        int usb;
        std::string text;
    };
    // Only Usb -2 leaves the first bracket empty; 0 and -1 are written out as numbers.
    const std::vector<Fall> faelle{
        {"E6000017", {1}, -2, "/[]/E6000017[1]"},
        {"E6000017", {1}, 3, "/[3]/E6000017[1]"},
        {"E6000017", {1}, 0, "/[0]/E6000017[1]"},
        {"E6000017", {4, 7}, -2, "/[]/E6000017[4]"},
        // as many indices as parts: every part carries its own
        {"SE/Bet/E6000017", {2, 3, 12}, -2, "/[]/SE[2]/Bet[3]/E6000017[12]"},
        {"SE/E6000017", {2, 3}, 1, "/[1]/SE[2]/E6000017[3]"},
        // fewer indices than parts: the middle parts stay empty, the last part
        // takes the last index
        {"SE/Bet/E6000017", {2, 12}, -2, "/[]/SE[2]/Bet[]/E6000017[12]"},
        {"SE/Bet/Liste/E6000017", {5}, -2, "/[]/SE[5]/Bet[]/Liste[]/E6000017[5]"},
        // a path name begins with an empty part
        {"/SE/E6000017", {2, 3, 4}, -2, "/[]/[2]/SE[3]/E6000017[4]"},
        {"-12", {-5}, -1, "/[-1]/-12[-5]"},
        // without indices the brackets stay empty
        {"E6000017", {}, -2, "/[]/E6000017[]"},
        {"SE/E6000017", {}, -2, "/[]/SE[]/E6000017[]"},
    };
    // Nothing is stored here: the text is built from the identifier alone, whether or not a value
    // exists for it.
    const DatenImpl daten;
    for (const Fall& f : faelle) {
        EXPECT_EQ(daten.toKennungstext(id(f.name, f.indizes, f.usb)), f.text) << f.name;
    }
}

TEST(ErgebnisFacade, CollectsEveryKindAndCountsThemAll) {
    ErgebnisFacade ergebnis;
    EXPECT_EQ(ergebnis.getFehlerAnzahl(), 0u);
    // The hint goes in first although its kind is 1 and an error's is 0, so the checks below also
    // prove that entries keep the order of insertion and are not sorted by kind.
    ergebnis.addHinweis("regel1", "600001", id("E6000017", {1}, 2), "ein Hinweis");
    ergebnis.addFehler("formalePruefung", "stringZuLang", id("E6000018", {3, 4}), "ein Fehler");
    EXPECT_EQ(ergebnis.getFehlerAnzahl(), 2u);
    ergebnis.addInfo("regel3", "600003", id("E6000019", {1}), "eine Info");
    EXPECT_EQ(ergebnis.getFehlerAnzahl(), 3u);
    // No entry carries this name and the count is still 3, so the argument does not filter.
    EXPECT_EQ(ergebnis.getAnzahl("beliebig"), 3u);

    const auto& e = ergebnis.getEintraege();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].art, 1u);
    EXPECT_EQ(e[1].art, 0u);
    EXPECT_EQ(e[2].art, 2u);
    EXPECT_EQ(e[1].regelId, "stringZuLang");
    EXPECT_EQ(e[1].regelKey, "formalePruefung");
    EXPECT_EQ(e[1].text, "ein Fehler");
    EXPECT_EQ(e[1].instanz.getFeldname(), "E6000018");
    // The extra parentheses are needed: the preprocessor would otherwise split the macro argument
    // at the comma inside the braces.
    EXPECT_EQ(e[1].instanz.getIndizes(), (std::vector<int>{3, 4}));
    EXPECT_EQ(e[1].instanz.getUsb(), -2);
    EXPECT_EQ(e[0].instanz.getUsb(), 2);
}

TEST(LoggerImpl, EveryLevelIsOffAndAValidationLoggerOverItWritesNothing) {
    LoggerImpl log;
    EXPECT_FALSE(log.isTraceEnabled() || log.isDebugEnabled() || log.isInfoEnabled() || log.isWarnEnabled() ||
                 log.isErrorEnabled() || log.isFatalEnabled());
    ValidationLogger vl(&log);
    EXPECT_EQ(vl.startZeit(), 0);
    // These two calls have no result to compare; the test passes when they return without
    // throwing.
    vl.logZeit("t", 0);
    vl.regelGeprueft("k");
}

}  // namespace
}  // namespace kalvorrules_48_0
