// The validator's information by key and the permitted characters.

#include "validator/meta/ErlaubteZeichen.h"
#include "tests/support/Befehl.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

using mirt_q35_2022::Meta_mirt_q35_2022;

namespace {

// Callers name T explicitly, since a literal would otherwise be deduced as a character array.
// any_cast demands exactly the stored type, so the fatal checks before it stop the helper instead
// of letting the cast throw.
template <typename T>
void expectInformation(const std::string& key, const T& value) {
    SCOPED_TRACE(key);
    const boost::any a = Meta_mirt_q35_2022::getInformation(key);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.type(), typeid(T));
    EXPECT_EQ(boost::any_cast<T>(a), value);
}

}  // namespace

TEST(Q35Information, NineKeysWithExactTypes) {
    expectInformation<std::string>("Datenart", "Q35");
    expectInformation<std::string>("AppVersion", "2022");
    expectInformation<std::string>("Version", "8.0");
    expectInformation<std::string>("Anwendung", "mirt");
    // A known key may have an empty value: the result still holds a string and is not an empty
    // any.
    expectInformation<std::string>("BranchUrsprung", "");
    expectInformation<char>("Dezimaltrenner", ',');
    expectInformation<bool>("VZbasiert", true);
    expectInformation<bool>("A12DV", true);
    expectInformation<std::string>("VZ", "2022");
}

TEST(Q35Information, OtherKeysThrow) {
    // Keys are matched exactly: case, trailing blanks and extra characters all count.
    for (const std::string key : {"datenart", "Datenart ", "", "VZ2022", "A12dv"}) {
        SCOPED_TRACE(key);
        try {
            Meta_mirt_q35_2022::getInformation(key);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Der Schlüssel wird nicht unterstützt!");
        }
    }
    // A key with an embedded zero byte is not "VZ".
    EXPECT_THROW(Meta_mirt_q35_2022::getInformation(std::string("VZ\0", 3)), std::runtime_error);
}

// The expected set has 95 printable ASCII characters, 2 line-end characters and 96 from the upper
// half, less 5 exclusions: 188. Decoding matters because some bytes map beyond 0xFF, such as 0xA4
// to 0x20AC.
TEST(Q35ErlaubteZeichen, MatchesIso885915Oracle) {
    // Python's ISO 8859-15 codec as the independent source.
    const char* cmd =
        "/usr/bin/python3 -c \""
        "s = set(range(0x20, 0x7f)) | {0x0a, 0x0d}\n"
        "s |= {ord(bytes([b]).decode('iso8859_15')) for b in range(0xa0, 0x100)}\n"
        "s -= {0xa0, 0xa9, 0xad, 0xb6, 0xb7}\n"
        "print(' '.join(str(c) for c in sorted(s)))\"";
    const mirt_test::Befehlslauf lauf = mirt_test::fuehreAus(cmd);
    ASSERT_EQ(lauf.status, 0) << "python3 failed";
    std::set<unsigned> oracle;
    std::istringstream in(lauf.ausgabe);
    for (unsigned c; in >> c;) oracle.insert(c);

    const auto zeichen = mirt_q35_2022::erlaubteZeichen();
    const std::set<unsigned> ist(zeichen.begin(), zeichen.end());
    EXPECT_EQ(ist.size(), 188u);
    EXPECT_EQ(ist, oracle);
}

TEST(Q35ErlaubteZeichen, EdgeCharacters) {
    const auto zeichen = mirt_q35_2022::erlaubteZeichen();
    for (unsigned short c : {0x20AC, 0x0152, 0x000A, 0x000D, 0x0020, 0x007E, 0x00FF, 0x017E}) {
        EXPECT_EQ(zeichen.count(c), 1u) << std::hex << c;
    }
    // 0x00A4 is out because its byte stands for 0x20AC in this character set; 0x0151 and 0x20AB
    // are direct neighbours of permitted characters.
    for (unsigned short c : {0x00A0, 0x00A9, 0x00AD, 0x00B6, 0x00B7, 0x00A4, 0x0009, 0x007F, 0x0000, 0x0151, 0x20AB}) {
        EXPECT_EQ(zeichen.count(c), 0u) << std::hex << c;
    }
}
