// The host initialises Xerces and registers its objects before the plug-in
// runs; the frame looks the logger factory up once per process. Linked into a
// test program through the object library mirt_test_host.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "mirthost/Environment.h"

namespace {

class StandInHost : public ::testing::Environment {
public:
    void SetUp() override {
        xercesc::XMLPlatformUtils::Initialize();
        mirthost::Environment::instance().install();
    }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

const auto* const kStandInHost = ::testing::AddGlobalTestEnvironment(new StandInHost);

}  // namespace
