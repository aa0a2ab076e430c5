#include "kalvorrules/meta/IndexAbbildung.h"
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kalvorrules_48_0 {
namespace {

using Id = RtInternalIdentifier;

TEST(IndexAbbildung, NotIndexed) {
    test::TestMetaDaten meta;
    IndexAbbildung a(&meta);
    EXPECT_FALSE(a.isIndexed());
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 7)), 1);
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 3)), 2);
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 7)), 1);
    EXPECT_EQ(a.toExternalIndex(Id("E6100001", {1, 1}, 2)), 3);
    EXPECT_EQ(a.toExternalIndex(Id("E6100001", {1, 1}, 9)), 1);  // unknown internal number
    for (int u : {0, -2}) {
        EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, u)), u);
        EXPECT_EQ(a.toExternalIndex(Id("E6100001", {1, 1}, u)), u);
    }
    // A field without sub-areas is never translated.
    EXPECT_EQ(a.toInternalIndex(Id("E6000017", {1, 1, 1}, 5)), 5);
    std::string trace = "Usb ";
    a.writeTrace(trace, 2);
    EXPECT_EQ(trace, "Usb 3");
    trace.clear();
    a.writeTrace(trace, 9);
    EXPECT_EQ(trace, "0");
    a.registerSubArea(Id("E6100001", {1, 1}, 4), "egal");
    EXPECT_EQ(a.getExternToIntern().size(), 3u);
    std::set<Id> ziel;
    a.mapIdentifiers({Id("E6100001", {1, 1}, 4), Id("E6100001", {1, 1}, -2)}, ziel);
    EXPECT_EQ(ziel, (std::set<Id>{Id("E6100001", {1, 1}, 3), Id("E6100001", {1, 1}, -2)}));
    EXPECT_FALSE(a.isChanged());
}

TEST(IndexAbbildung, Indexed) {
    test::TestMetaDaten meta;
    meta.addFeld("E6100002", "/SZ/E6100002", &meta.zahl());
    meta.setUsbIndexFeldNamen({"E6100002"});
    IndexAbbildung a(&meta);
    EXPECT_TRUE(a.isIndexed());
    a.registerSubArea(Id("E6100002", {1, 1}, 1), "17");
    a.registerSubArea(Id("E6100001", {1, 1}, 1), "5");  // not an index field: nothing
    EXPECT_EQ(a.getExternToIntern(), (std::map<int, int>{{17, 1}}));
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 1)), 1);
    EXPECT_EQ(a.toExternalIndex(Id("E6100001", {1, 1}, 1)), 1);  // the given number of that internal one
    EXPECT_FALSE(a.isChanged());
    // The same index value for a second sub-area of the same instance.
    a.registerSubArea(Id("E6100002", {1, 1}, 2), "17");
    EXPECT_TRUE(a.isChanged());
    EXPECT_EQ(a.toInternalIndex(Id("E6100001", {1, 1}, 1)), 1);

    IndexAbbildung b(&meta);
    // An instance whose sub-area was never registered gets a fresh number.
    EXPECT_EQ(b.toInternalIndex(Id("E6100001", {0, 1}, 4)), 1);
    EXPECT_TRUE(b.isChanged());
    // First index 0 is looked up as 1 inwards, as 0 outwards.
    EXPECT_EQ(b.toInternalIndex(Id("E6100001", {1, 1}, 4)), 1);
    EXPECT_EQ(b.toExternalIndex(Id("E6100001", {1, 1}, 1)), 4);
    EXPECT_EQ(b.toExternalIndex(Id("E6100001", {0, 1}, 1)), 1);

    for (const char* kaputt : {"1,5", "99999999999", "x", ""}) {
        EXPECT_THROW(b.registerSubArea(Id("E6100002", {1, 1}, 1), kaputt), boost::bad_lexical_cast) << kaputt;
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
