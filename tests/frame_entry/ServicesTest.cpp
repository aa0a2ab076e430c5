// The processing-information service, the processing properties and the
// ownership of the host handle.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "FrameTestSupport.h"
#include "comp/mirtzok2/services/BaseResolverService.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/services/ProcessingInfoService.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"

namespace {

namespace iface = mirt::plugin2::iface;
using frame_test::CountingHandle;

TEST(ProcessingInfoServiceTest, FromTheGetterOfThePlugin) {
    mirthost::LoadedPlugin plugin(PLUGIN_PATH);
    auto getter = plugin.getter<iface::ProcessingInfoServiceGetter>(iface::kServiceProcessingInformation);
    int deleted = 0;
    // Takes over the service from the getter; the handle belongs to the service, which is why only
    // the service is released below.
    std::unique_ptr<iface::IProcessingInfoService> service(getter(new CountingHandle(deleted)));
    ASSERT_NE(service, nullptr);
    struct Case {
        const char* name;
        bool found;
        const char* value;
    };
    // Names are compared with regard to case, so AllowPrinting is not found. A name that is not
    // found leaves the caller's text as it was.
    for (const Case& c : {Case{"isBetaVersion", true, "false"}, Case{"datenArt", true, "UBAR"},
                          Case{"allowPrinting", true, "true"}, Case{"allowMultipleData", false, "unchanged"},
                          Case{"AllowPrinting", false, "unchanged"}, Case{"", false, "unchanged"}}) {
        SCOPED_TRACE(c.name);
        std::string value = "unchanged";
        EXPECT_EQ(service->getProperty(c.name, value), c.found);
        EXPECT_EQ(value, c.value);
    }
    // Setting a name that already exists does not change what getProperty returns: allowPrinting
    // stays "true". A new name such as neu can be read back.
    service->setProperty("allowPrinting", "false");
    service->setProperty("neu", "1");
    std::string value;
    EXPECT_TRUE(service->getProperty("allowPrinting", value));
    EXPECT_EQ(value, "true");
    EXPECT_TRUE(service->getProperty("neu", value));
    EXPECT_EQ(value, "1");
    service.reset();
    EXPECT_EQ(deleted, 1);
}

TEST(DataProcessingInfoTest, DerivedQueries) {
    using mirt::zok2::DataProcessingInfo;
    using mirt::zok2::PluginProperties;
    // Without the two properties the queries fall back to 1 and 'F'. Asking does not add the
    // missing pairs.
    DataProcessingInfo none(PluginProperties{{"datenArt", "UBAR"}});
    EXPECT_EQ(none.allowMultipleData(), 1u);
    EXPECT_EQ(none.validReceiver(), 'F');
    EXPECT_EQ(none.getProperties().size(), 1u);

    DataProcessingInfo given(
        PluginProperties{{"allowMultipleData", "3"}, {"validReceiver", "Land"}, {"allowMultipleData", "7"}});
    EXPECT_EQ(given.allowMultipleData(), 3u) << "the first pair of a name counts";
    // Only the first character of the text counts, here the 'L' of "Land".
    EXPECT_EQ(given.validReceiver(), 'L');

    // The two queries treat unusable texts differently: an empty receiver falls back to 'F', while
    // a count that is present but not a number throws instead of becoming 1.
    DataProcessingInfo empty(PluginProperties{{"validReceiver", ""}, {"allowMultipleData", "x"}});
    EXPECT_EQ(empty.validReceiver(), 'F');
    EXPECT_THROW(empty.allowMultipleData(), boost::bad_lexical_cast);
    // A plain boost::lexical_cast to an unsigned type accepts "-1" and wraps it to a large number,
    // so a change to the conversion has to keep the minus sign refused.
    DataProcessingInfo negative(PluginProperties{{"allowMultipleData", "-1"}});
    EXPECT_THROW(negative.allowMultipleData(), boost::bad_lexical_cast);
}

TEST(BasePluginServiceTest, EachServiceDeletesItsHandleOnce) {
    int deleted = 0;
    // The raw pointer is kept only for the address comparison; the service below owns the object
    // and deletes it.
    auto* handle = new CountingHandle(deleted);
    {
        mirt::zok2::ProcessingInfoService service(handle);
        EXPECT_EQ(service.getHostHandle(), handle);
        EXPECT_EQ(static_cast<const mirt::zok2::ProcessingInfoService&>(service).getHostHandle(), handle);
    }
    EXPECT_EQ(deleted, 1);
    {
        // Held through the interface, so this also shows that deleting by the interface pointer
        // reaches the destructor that frees the handle.
        std::unique_ptr<iface::ISchemaResolverService> service(
            new mirt::zok2::BaseResolverService(new CountingHandle(deleted), nullptr, nullptr, nullptr));
    }
    // The counter runs on from the first block, so 2 means one deletion per service.
    EXPECT_EQ(deleted, 2);
}

}  // namespace
