#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirthost/Environment.h"

namespace printplugin {

// The host's state cleared and its factories in place for each test. The
// plug-in looks the logger up once per process: install the factories before
// anything of the plug-in runs.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env().reset();
        env().install();
    }
    void TearDown() override {
        env().reset();
        env().install();
    }
    static mirthost::Environment& env() { return mirthost::Environment::instance(); }
    // The logged lines as "level text".
    static std::vector<std::string> log() {
        std::vector<std::string> out;
        for (const auto& l : env().logger().lines()) out.push_back(std::to_string(l.level) + " " + l.text);
        return out;
    }
};

}  // namespace printplugin
