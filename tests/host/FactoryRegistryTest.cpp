/*
 * Checks the table in which a plug-in looks up the host's factories by number: what an unknown id
 * gives, and what installing, withdrawing and replacing do. It also checks who owns the objects
 * the factories return. The table and the Environment are shared by the whole process and some
 * cases change them, so the fixture resets and installs both before and after each case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mirthost/Environment.h"
#include "mirthost/Request.h"

namespace iface = mirt::plugin2::iface;
using mirthost::Environment;

namespace {

// Its null result tells it apart from the installed factory, which returns the Environment's
// logger.
iface::IHostLogger* nullLoggerFactory() { return nullptr; }

class FactoryRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Environment::instance().reset();
        Environment::instance().install();
    }
    // Puts back what a case withdrew, replaced or configured, so that later tests in the same
    // process find all factories.
    void TearDown() override {
        Environment::instance().reset();
        Environment::instance().install();
    }
};

TEST_F(FactoryRegistryTest, UnknownIdsAnswerNull) {
    // 0 lies below the installed ids, 2 and 5 are gaps between them, and 10 and 1000 lie above.
    for (unsigned id : {0u, 2u, 5u, 10u, 1000u}) EXPECT_EQ(iface::getFactoryFuncById(id), nullptr) << id;
}

TEST_F(FactoryRegistryTest, InstalledIdsAnswerTheirFactory) {
    for (unsigned id : {1u, 3u, 4u, 6u, 7u, 8u, 9u}) EXPECT_NE(iface::getFactoryFuncById(id), nullptr) << id;
    // Withdrawing empties the one entry; the lookup by number and the typed one must both answer
    // null then.
    Environment::instance().withdraw(iface::kFactoryFortschritt);
    EXPECT_EQ(iface::getFactoryFuncById(iface::kFactoryFortschritt), nullptr);
    EXPECT_EQ(iface::getFactory<iface::kFactoryFortschritt>(), nullptr);
}

TEST_F(FactoryRegistryTest, ReRegisteringReplacesTheFactory) {
    iface::registerFactory<iface::kFactoryLogger>(&nullLoggerFactory);
    // The first call fetches the function and the second pair of parentheses runs it, so the null
    // here is the result of the new factory and not a missing entry.
    EXPECT_EQ(iface::getFactory<iface::kFactoryLogger>()(), nullptr);
    // Installing again overwrites entries that are already there, so it also undoes a replacement.
    Environment::instance().install();
    EXPECT_EQ(iface::getFactory<iface::kFactoryLogger>()(), &Environment::instance().logger());
}

TEST_F(FactoryRegistryTest, SettingsAndLoggerAreProcessWideObjects) {
    mirthost::HostHandle handle;
    auto settings = iface::getFactory<iface::kFactoryEinstellungen>();
    // Repeated calls give the same address. The object belongs to the Environment, so it is not
    // put into a unique_ptr as the objects in the next case are.
    EXPECT_EQ(settings(&handle), settings(&handle));
    EXPECT_EQ(settings(&handle), &Environment::instance().settings());
    auto logger = iface::getFactory<iface::kFactoryLogger>();
    EXPECT_EQ(logger(), logger());
}

TEST_F(FactoryRegistryTest, ReleasedObjectsAreCountedBack) {
    mirthost::HostHandle handle;
    Environment& env = Environment::instance();
    {
        // These four belong to the caller. The end of the block deletes them, and each live count
        // must fall from 1 to 0.
        std::unique_ptr<iface::IFileSystemObject> fs(iface::getFactory<iface::kFactoryFileSystem>()(&handle));
        std::unique_ptr<iface::IFortschritt> p(iface::getFactory<iface::kFactoryFortschritt>()(&handle));
        std::unique_ptr<iface::ISchluesselPruefung> k(iface::getFactory<iface::kFactorySchluesselPruefung>()(&handle));
        std::unique_ptr<iface::IHersteller> h(iface::getFactory<iface::kFactoryHersteller>()(&handle));
        EXPECT_EQ(env.live().fileSystem, 1);
        EXPECT_EQ(env.live().fortschritt, 1);
        EXPECT_EQ(env.live().schluesselPruefung, 1);
        EXPECT_EQ(env.live().hersteller, 1);
    }
    EXPECT_EQ(env.live().fileSystem, 0);
    EXPECT_EQ(env.live().fortschritt, 0);
    EXPECT_EQ(env.live().schluesselPruefung, 0);
    EXPECT_EQ(env.live().hersteller, 0);
}

TEST_F(FactoryRegistryTest, FactoriesCanBeMadeToYieldNoObject) {
    mirthost::HostHandle handle;
    // Unlike after withdraw, the factory stays registered and can be called; only its result is
    // null. Ids outside the list go on yielding objects.
    Environment::instance().factoriesYieldingNull = {iface::kFactoryFileSystem, iface::kFactoryHersteller};
    EXPECT_EQ(iface::getFactory<iface::kFactoryFileSystem>()(&handle), nullptr);
    EXPECT_EQ(iface::getFactory<iface::kFactoryHersteller>()(&handle), nullptr);
    std::unique_ptr<iface::IFortschritt> p(iface::getFactory<iface::kFactoryFortschritt>()(&handle));
    EXPECT_NE(p, nullptr);
}

}  // namespace
