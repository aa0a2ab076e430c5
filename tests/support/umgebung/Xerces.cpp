// The host initialises and terminates the Xerces platform around the
// plug-in's life; the test program does the same around all tests. Linked
// into a test program through the object library mirt_test_xerces.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

class XercesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

const auto* const kXerces = ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

}  // namespace
