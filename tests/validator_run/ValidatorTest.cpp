// The form's validator: its one-time preparation, the runs through the
// engine's command with the log and rethrow of their exceptions, the
// factory's independent validators, and a full run with the rules this
// build holds.
#include "Laufumgebung.h"

#include "validator/Exports.h"
#include "validator/KRValidator_mirt_q35_2022.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace mirt_q35_2022::test {
namespace {

using kalvorrules_48_0::IIdentifier;

// Data whose walk throws something that is no std::exception.
class UnlesbareDaten : public kalvorrules_48_0::DatenImpl {
public:
    // An int matches no catch of std::exception, and the tests can expect exactly this type back
    // from both kinds of run.
    kalvorrules_48_0::IDatenIterator* createIterator() const override { throw 42; }
};

// Bundles one validator with the arguments of its runs. The validator is held by reference and
// must outlive this object. The logger keeps its lines from call to call, so a test that looks at
// a later run alone clears them first.
struct Aufruf {
    explicit Aufruf(const KRValidator_mirt_q35_2022& v) : validator(v) {}

    // The logger is passed separately from the member so that a test can run with nullptr;
    // fehlerzeilen() reads the member only.
    void checkAll(kalvorrules_48_0::IDaten& daten, kalvorrules_48_0::ILogger* mitLogger) {
        validator.checkAll(&daten, {}, &ergebnis, modus, mitLogger);
    }
    void check(kalvorrules_48_0::IDaten& daten, kalvorrules_48_0::ILogger* mitLogger) {
        validator.check(&daten, felder, {}, &ergebnis, modus, mitLogger);
    }
    std::vector<std::string> fehlerzeilen() const {
        std::vector<std::string> z;
        for (const auto& [stufe, text] : logger.zeilen)
            if (stufe == AufzeichnenderLogger::Error) z.push_back(text);
        return z;
    }

    const KRValidator_mirt_q35_2022& validator;
    // As constructed, the mode lets the rules run; with its modus at 0 only the formal check is
    // left.
    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    // Stays empty in these tests, so check() names no field, yet it still meets the unsupported
    // kind and the unreadable data.
    std::set<IIdentifier*> felder;
};

TEST(Validator, PreparesOnceOnFirstUse) {
    KRValidator_mirt_q35_2022 v;
    // Has to come before getMeta(), which prepares the validator and would make the next
    // expectation fail.
    EXPECT_EQ(boost::any_cast<std::string>(v.getInformation("Version")), "8.0");
    EXPECT_FALSE(v.istVorbereitet()) << "the information needs no preparation";
    EXPECT_THROW(v.getInformation("Unbekannt"), std::runtime_error);

    EXPECT_EQ(v.getMeta(), &Meta_mirt_q35_2022::getInstance());
    EXPECT_TRUE(v.istVorbereitet());
    // Kept for comparison after both runs: an unchanged address shows that neither run replaced
    // the rule set.
    const R_mirt_q35_2022* regelwerk = v.getRegelwerk();
    ASSERT_NE(regelwerk, nullptr);
    EXPECT_EQ(regelwerk->getMeta(), &Meta_mirt_q35_2022::getInstance());

    Aufruf a(v);
    kalvorrules_48_0::DatenImpl leer;
    a.checkAll(leer, &a.logger);
    a.check(leer, &a.logger);
    EXPECT_EQ(v.getRegelwerk(), regelwerk) << "no second preparation";
}

TEST(Validator, FactoryValidatorsShareTheMetaModelOnly) {
    // The deleter is the factory's own release function, so each object goes back the way it came,
    // even when an assertion ends the test early.
    const std::unique_ptr<const KRValidator_mirt_q35_2022, void (*)(const KRValidator_mirt_q35_2022*)> a(
        ErzeugeKRValidator_mirt_q35_2022(), &ReleaseKRValidator_mirt_q35_2022);
    const std::unique_ptr<const KRValidator_mirt_q35_2022, void (*)(const KRValidator_mirt_q35_2022*)> b(
        ErzeugeKRValidator_mirt_q35_2022(), &ReleaseKRValidator_mirt_q35_2022);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->istVorbereitet());
    // Two null pointers would compare equal and fail here, so at least one validator has a rule
    // set by now.
    EXPECT_NE(a->getRegelwerk(), b->getRegelwerk());
    EXPECT_EQ(a->getMeta(), b->getMeta());
}

// Regelart 7 reaches the rule set only when the mode lets the rules run.
TEST(Validator, AnUnsupportedKindIsLoggedAndRethrown) {
    KRValidator_mirt_q35_2022 v;
    Aufruf a(v);
    a.modus.regelart = 7;
    Q35Daten d;
    d.gruppe("UBAR", 1);
    // Written as try and catch because the message is compared too; ADD_FAILURE covers a run that
    // returns normally.
    try {
        a.checkAll(d.daten, &a.logger);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Regelart 7 wird nicht unterstuetzt.");
    }
    try {
        a.check(d.daten, &a.logger);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Regelart 7 wird nicht unterstuetzt.");
    }
    EXPECT_EQ(a.fehlerzeilen(), (std::vector<std::string>{
                                    "Unerwarteter Fehler in Validator_mirt_q35_2022::checkAll(): Regelart 7 wird "
                                    "nicht unterstuetzt.",
                                    "Unerwarteter Fehler in Validator_mirt_q35_2022::check(): Regelart 7 wird nicht "
                                    "unterstuetzt."}));

    // The kind is still 7, so the runs below pass only because the rules are not reached.
    a.modus.modus = 0;
    // Without this the two error lines from above would still be there and fail the last
    // expectation.
    a.logger.zeilen.clear();
    EXPECT_NO_THROW(a.checkAll(d.daten, &a.logger)) << "formal check only";
    EXPECT_NO_THROW(a.check(d.daten, &a.logger));
    EXPECT_TRUE(a.fehlerzeilen().empty());
}

TEST(Validator, AnExceptionOfAnotherKindIsLoggedAndRethrown) {
    KRValidator_mirt_q35_2022 v;
    Aufruf a(v);
    UnlesbareDaten daten;
    // An int carries no message, which is why the logged line names the method but no cause.
    EXPECT_THROW(a.checkAll(daten, &a.logger), int);
    EXPECT_THROW(a.check(daten, &a.logger), int);
    EXPECT_EQ(a.fehlerzeilen(),
              (std::vector<std::string>{"Unbekannte exception in Validator_mirt_q35_2022::checkAll().",
                                        "Unbekannte exception in Validator_mirt_q35_2022::check()."}));
}

TEST(Validator, NothingIsLoggedWithoutTheErrorLevel) {
    KRValidator_mirt_q35_2022 v;
    Aufruf a(v);
    UnlesbareDaten daten;
    EXPECT_THROW(a.checkAll(daten, nullptr), int);
    a.modus.regelart = 7;
    Q35Daten d;
    EXPECT_THROW(a.check(d.daten, nullptr), std::runtime_error);
    a.logger.ein[AufzeichnenderLogger::Error] = false;
    // The kind is 7 here as well, yet the int comes out: the data is walked before the kind is
    // refused.
    EXPECT_THROW(a.checkAll(daten, &a.logger), int);
    EXPECT_THROW(a.checkAll(d.daten, &a.logger), std::runtime_error);
    // Speaks for the last two calls, as the first two were given no logger.
    EXPECT_TRUE(a.fehlerzeilen().empty());
}

// Only rules catch: an exception of either kind out of a rule ends the
// chain at once and reaches the caller of checkAll, logged.
TEST(Validator, ARuleExceptionEndsTheRun) {
    const auto wirftLogic = [](R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*, const std::vector<int>*) {
        throw std::logic_error("Logikfehler");
    };
    const auto wirftRuntime = [](R_mirt_q35_2022*, kalvorrules_48_0::MainValidatorController*,
                                 const std::vector<int>*) { throw std::runtime_error("nicht gefangen"); };
    struct Fall {
        const char* regel;
        RuleFn fn;
        const char* text;
        // The last timing line before the throw: SE_630302 fails in instance 1, so the line of
        // SE_630301 for instance 1 closes the record.
        Zeit letzte;
    } faelle[] = {
        {"Ubar_600010", wirftLogic, "Logikfehler", {"mvk_Ubar_600035", 0}},
        // SE instance 2 and the groups after SE do not run.
        {"SE_630302", wirftRuntime, "nicht gefangen", {"mvk_SE_630301", 1}},
    };
    for (const Fall& f : faelle) {
        // Fresh tables for each case keep the first replacement out of the second run. They are
        // declared before the validator that gets their address and so are destroyed after it.
        Testtabellen tabellen;
        tabellen.ersetze(f.regel, f.fn);
        KRValidator_mirt_q35_2022 v(&tabellen.tabellen());
        Aufruf a(v);
        Q35Daten d;
        // SE 2 and ER are there to give timing lines if the run wrongly went on after the
        // exception.
        d.gruppe("UBAR", 1).gruppe("SE", 1).gruppe("SE", 2).gruppe("ER", 1);
        try {
            a.checkAll(d.daten, &a.logger);
            ADD_FAILURE() << f.regel;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), f.text);
        }
        EXPECT_EQ(a.fehlerzeilen(),
                  std::vector<std::string>{std::string("Unerwarteter Fehler in Validator_mirt_q35_2022::checkAll(): ") +
                                           f.text});
        const std::vector<Zeit> z = zeiten(a.logger);
        // Ends the test on an empty record, where back() would be undefined.
        ASSERT_FALSE(z.empty());
        for (const Zeit& t : z) EXPECT_NE(t.key, std::string("mvk_") + f.regel) << "no record of the throwing rule";
        EXPECT_EQ(z.back(), f.letzte);
    }
}

// A full run with the generated tables: the formal check, the participant
// checks and the dispatchers with the rules this build holds; exactly the
// built entries of the visited lists run.
TEST(Validator, FullRunWithTheRulesOfThisBuild) {
    KRValidator_mirt_q35_2022 v;
    Aufruf a(v);
    Q35Daten d;
    d.gruppe("UBAR", 1).gruppe("SE", 1).gruppe("SE", 3).gruppe("Vorsatz", 1);
    EXPECT_NO_THROW(a.checkAll(d.daten, &a.logger));
    const DispatchTabellen& t = generierteTabellen();
    // An entry with a null fn is listed but not built. The comparison adds 1 or 0, so three
    // entries with one null give 2.
    const auto gebaut = [](const RegelListe& l) {
        std::size_t n = 0;
        for (const RegelEintrag& e : l) n += e.fn != nullptr;
        return n;
    };
    // The SE list counts twice because instances 1 and 3 exist; the gap at 2 adds nothing.
    const std::size_t erwartet = gebaut(t.beteiligte) + gebaut(t.alle[kErklaerung]) + gebaut(t.alle[kUBAR]) +
                                 2 * gebaut(t.alle[kSE]) + gebaut(t.alle[kVorsatz]);
    // Compares the number of timing lines only, not their order.
    EXPECT_EQ(zeiten(a.logger).size(), erwartet);
    EXPECT_TRUE(a.fehlerzeilen().empty());
}

}  // namespace
}  // namespace mirt_q35_2022::test
