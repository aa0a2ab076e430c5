#include <gtest/gtest.h>

#include "mirthost/Environment.h"

namespace {

// The stand-in host's factories (the logger among them) before any test.
class StandInHost : public ::testing::Environment {
public:
    void SetUp() override { mirthost::Environment::instance().install(); }
};

const auto* const kStandInHost = ::testing::AddGlobalTestEnvironment(new StandInHost);

}  // namespace
