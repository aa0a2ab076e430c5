/*
 * Checks a version number of four 16-bit parts: reading it from loose text, setting and comparing
 * the parts, and writing them back separated by commas. Parsing picks out runs of digits and keeps
 * what it found even when it reports failure, so parts and the parsed flag are checked separately.
 * The last test fixes the module's own version strings and has to change together with them.
 */
#include "util/Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using mirt::util::Version;

// Anything but a digit separates, so "-5" gives 5. A number above 32767 ends the parsing and
// leaves the remaining parts at 0: "1, 40000, 3, 4" becomes 1, 0, 0, 0.
TEST(Version, Parsing) {
    using P = std::vector<int16_t>;
    struct {
        std::string text;
        P parts;
        bool parsed;
        std::string written;
    } rows[] = {
        {"2023, 39, 2, 6", P{2023, 39, 2, 6}, true, "2023, 39, 2, 6"},
        {"39.2.0.0", P{39, 2, 0, 0}, true, "39, 2, 0, 0"},
        {"1, 2, 3, 4, 5", P{1, 2, 3, 4, 5}, true, "1, 2, 3, 4"},
        {"1, 40000, 3, 4", P{1, 0, 0, 0}, false, "1, 0, 0, 0"},
        {"1.2", P{1, 2, 0, 0}, false, "1, 2, 0, 0"},
        {"Build 12 Fix 7", P{12, 7, 0, 0}, false, "12, 7, 0, 0"},
        {"keine", P{0, 0, 0, 0}, false, ""},
        {"", P{0, 0, 0, 0}, false, ""},
        {"-5", P{5, 0, 0, 0}, false, "5, 0, 0, 0"},
        {"32767.0.0.1", P{32767, 0, 0, 1}, true, "32767, 0, 0, 1"},
        {"32768.1.2.3", P{0, 0, 0, 0}, false, ""},
        {"0.0.0.0", P{0, 0, 0, 0}, true, ""},
        {"1.2.3.4" + std::string(30, '0') + "9", P{1, 2, 3, 0}, false, "1, 2, 3, 0"},
        {std::string(29, '0') + "7.1.2.3", P{7, 1, 2, 3}, true, "7, 1, 2, 3"},
        {std::string(30, '0') + ".1.2.3", P{0, 1, 2, 3}, true, "0, 1, 2, 3"},
    };
    for (const auto& r : rows) {
        const Version v(r.text);
        EXPECT_EQ(v.getParts(), r.parts) << r.text;
        EXPECT_EQ(v.isParsed(), r.parsed) << r.text;
        EXPECT_EQ(v.toString(), r.written) << r.text;
        const Version c(r.text.c_str());
        EXPECT_EQ(c.getParts(), r.parts);
        Version again;
        EXPECT_EQ(again.parse(r.text), r.parsed);
        EXPECT_EQ(again.getParts(), r.parts);
    }
    const char* none = nullptr;
    EXPECT_EQ(Version(none).toString(), "");
}

TEST(Version, ConstructorsAndSetters) {
    EXPECT_EQ(Version().toString(), "");
    EXPECT_FALSE(Version().isParsed());
    const Version v(1, 0, 0, 0);
    EXPECT_EQ(v.toString(), "1, 0, 0, 0");
    // The flag tells whether a text was read successfully, not whether parts are set.
    EXPECT_FALSE(v.isParsed());
    Version s;
    s.setMajor(3);
    s.setMinor(2);
    s.setBuild(1);
    s.setRevision(65535);  // stored bit for bit
    EXPECT_EQ(s.toString(), "3, 2, 1, -1");
    EXPECT_FALSE(s.isParsed());
    std::ostringstream out;
    out << Version("2023, 39, 2, 6");
    EXPECT_EQ(out.str(), "2023, 39, 2, 6");
}

TEST(Version, Ordering) {
    const Version v("2023, 39, 2, 6");
    const Version lower("2023, 39, 2, 5");
    const Version higher("2023, 40, 0, 0");
    EXPECT_EQ(Version::compare(v, lower), 1);
    EXPECT_EQ(Version::compare(lower, v), -1);
    EXPECT_EQ(Version::compare(v, v), 0);
    EXPECT_TRUE(v > lower && v >= lower && v != lower && !(v < lower) && !(v <= lower));
    EXPECT_TRUE(v < higher && v <= higher && !(v == higher));
    EXPECT_TRUE(Version("1.2.3.4.5") == Version("1.2.3.4.6"));  // a fifth part is ignored
    EXPECT_TRUE(Version("1.2.3.4") <= Version("1.2.3.4"));
    // 40000 stored in 16 signed bits is 40000 - 65536 = -25536, which sorts below 1.
    EXPECT_TRUE(Version(40000, 0, 0, 0) < Version(1, 0, 0, 0));  // above 32767 counts as negative
    EXPECT_TRUE(Version(0, 0, 0, 1) > Version());
}

TEST(Version, ModuleVersions) {
    const auto file = Version::getFileVersion();
    const auto product = Version::getProductVersion();
    // ASSERT ends the test here, since the lines below dereference both results.
    ASSERT_TRUE(file && product);
    EXPECT_EQ(file->toString(), "2023, 39, 2, 6");
    EXPECT_TRUE(file->isParsed());
    EXPECT_EQ(product->toString(), "39, 2, 6, 0");
    EXPECT_EQ(mirt::util::getPluginInterfaceVersion(), "39.2.0.0");
}
