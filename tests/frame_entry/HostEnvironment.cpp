// The stand-in host's objects are registered before any test runs: the frame
// looks the logger factory up once per process.
#include <gtest/gtest.h>

#include "mirthost/Environment.h"

namespace {

class StandInHost : public ::testing::Environment {
public:
    void SetUp() override { mirthost::Environment::instance().install(); }
};

const auto* const kStandInHost = ::testing::AddGlobalTestEnvironment(new StandInHost);

}  // namespace
