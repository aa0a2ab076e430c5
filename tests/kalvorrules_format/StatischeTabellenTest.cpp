/*
 * Compares fixed tables and texts with the exact values expected of them. The embedded list of
 * top-level domains is checked by length and SHA-256 digest, using a small hash routine that has
 * its own test against two known digests. Other tests cover the set built from that list, the
 * function that builds such a set, the number patterns run through PatternCache, the message texts
 * and the XML escapes.
 */
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kalvorrules_48_0 {
namespace {

// SHA-256 (FIPS 180-4), enough to compare the embedded list with its source.
std::string sha256Hex(std::string_view daten) {
    static const std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string m(daten);
    // Taken before the padding, since m grows below and the length field must hold the size of the
    // data alone.
    const std::uint64_t bits = static_cast<std::uint64_t>(m.size()) * 8;
    m += static_cast<char>(0x80);
    // Pads to 56 modulo 64, which leaves 8 bytes for the length. For abc, 0x80 makes 4 bytes, 52
    // zeros make 56 and the length completes one block of 64. Data of 56 bytes needs a second
    // block, as 57 is already past the mark.
    while (m.size() % 64 != 56) {
        m += '\0';
    }
    // Highest byte first: abc has 24 bits, so seven zero bytes and then 0x18 are added.
    for (int i = 7; i >= 0; --i) {
        m += static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    // n must lie between 1 and 31, as it does in the calls below; 0 would shift a 32-bit value by
    // 32, which is undefined.
    auto rotr = [](std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    for (std::size_t block = 0; block < m.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            for (int j = 0; j < 4; ++j) {
                // Where char is signed, a byte from 0x80 up would be sign-extended without the
                // cast and overwrite the bits already collected.
                w[i] = (w[i] << 8) | static_cast<unsigned char>(m[block + 4 * i + j]);
            }
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            // The algorithm needs addition modulo 2^32, here and in the rounds, and std::uint32_t
            // wraps in just that way.
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on copies, because the state from before the block is still needed for
        // the additions at its end.
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // Each variable takes its neighbour's old value, so the assignments must keep their
            // order from hh down to a.
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }
    std::string hex;
    // Eight hex digits and the terminating NUL. The zero padding in the format keeps each word at
    // full width: 0x1a becomes 0000001a.
    char puffer[9];
    for (std::uint32_t wort : h) {
        std::snprintf(puffer, sizeof puffer, "%08x", wort);
        hex += puffer;
    }
    return hex;
}

TEST(StatischeTabellen, Sha256SelfCheck) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(StatischeTabellen, TldListeIsTheIanaFileByteForByte) {
    EXPECT_EQ(TLD_LISTE.size(), 10066u);
    EXPECT_EQ(sha256Hex(TLD_LISTE), "d2099204dea649efc13e24b72e891fe8b6bd29326ee405a32805d466f28460a0");
    EXPECT_EQ(TLD_LISTE.substr(0, TLD_LISTE.find('\n')),
              "# Version 2021042200, Last Updated Thu Apr 22 07:07:01 2021 UTC");
    // The last entry has no line end, so whatever splits the list must accept a final line without
    // one.
    EXPECT_NE(TLD_LISTE.back(), '\n');
}

TEST(StatischeTabellen, TldMenge) {
    const std::set<std::string>& menge = TLD_MENGE();
    // Both calls must give the same object, not a set built anew each time.
    EXPECT_EQ(&menge, &TLD_MENGE());
    EXPECT_EQ(menge.size(), 1498u);
    for (const char* domain : {"de", "com", "xn--p1ai", "zw", "aaa", "xn--vermgensberatung-pwb", "eu"}) {
        EXPECT_EQ(menge.count(domain), 1u) << domain;
    }
    // DE is missing although de is present: the set holds lower case only, so a domain must be in
    // lower case before the lookup.
    for (const char* fehlt : {"invalid", "local", "localhost", "test", "example", "DE"}) {
        EXPECT_EQ(menge.count(fehlt), 0u) << fehlt;
    }
    for (const std::string& domain : menge) {
        EXPECT_NE(domain[0], '#');
        EXPECT_EQ(domain.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ\n\r "), std::string::npos) << domain;
    }
}

TEST(StatischeTabellen, BuildTopLevelDomainSet) {
    // alt must disappear, as the builder replaces the old content. The first line is left out, the
    // blank line gives no entry, names become lower case, and the last line counts without a line
    // end.
    std::set<std::string> menge{"alt"};
    buildTopLevelDomainSet(menge, "# Version X\nAB\n\nCD\nXN--Q");
    EXPECT_EQ(menge, (std::set<std::string>{"ab", "cd", "xn--q"}));
    // A single line gives an empty set even though it does not begin with #.
    buildTopLevelDomainSet(menge, "NUR-VERSIONSZEILE");
    EXPECT_TRUE(menge.empty());
    buildTopLevelDomainSet(menge, "");
    EXPECT_TRUE(menge.empty());
}

TEST(StatischeTabellen, NumberFormsAndTaxTexts) {
    struct Fall {
        const char* muster;
        const char* wert;
        bool erwartet;
    };
    // Digits are required on both sides of the separator, so "12," and ",5" fail, and grouping as
    // in 1.000,00 is refused. The second tax number has 1 instead of 0 as its fifth character, and
    // the third is one digit short.
    const Fall faelle[] = {
        {ZAHL_MIT_PLUS_KOMMA, "+5", true},
        {ZAHL_MIT_PLUS_KOMMA, "+5,25", true},
        {ZAHL_MIT_PLUS_KOMMA, "+5.25", false},
        {ZAHL_MIT_PLUS_PUNKT, "+5.25", true},
        {ZAHL_MIT_PLUS_PUNKT, "+5x25", false},  // the point is escaped
        {ZAHL_KOMMA, "-12,50", true},
        {ZAHL_KOMMA, "12,", false},
        {ZAHL_KOMMA, ",5", false},
        {ZAHL_KOMMA, "1.000,00", false},
        {ZAHL_PUNKT, "12.50", true},
        {ZAHL_PUNKT, "12,50", false},
        {BUNDESSTEUERNUMMER_MUSTER, "2815081508158", true},
        {BUNDESSTEUERNUMMER_MUSTER, "2815181508158", false},
        {BUNDESSTEUERNUMMER_MUSTER, "281508150815", false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(PatternCache::get(f.muster).matches(f.wert), f.erwartet) << f.muster << " / " << f.wert;
    }
    const std::string meldung = "Feld '$<fieldName>$': Sie haben eine ung\xC3\xBCltige Steuernummer angegeben.";
    for (const char* text :
         {STEUERNUMMER_MELDUNG_1001, STEUERNUMMER_MELDUNG_1002, STEUERNUMMER_MELDUNG_1003, STEUERNUMMER_MELDUNG_1004,
          STEUERNUMMER_MELDUNG_1005, STEUERNUMMER_MELDUNG_KONVERTIERUNG}) {
        // This compares contents because one side is a std::string. Two char pointers would be
        // compared by address, hence EXPECT_STREQ below.
        EXPECT_EQ(text, meldung);
    }
    EXPECT_STREQ(STEUERNUMMER_TRENNER, "@");
    EXPECT_STREQ(MONATE_MIT_30_TAGEN, "04,06,09,11");
}

TEST(StatischeTabellen, XmlEscapeTable) {
    // The whole map is compared, so an additional entry fails as well. The carriage return matters
    // because an XML parser turns a literal one into a line feed.
    const std::map<char, std::string> erwartet = {{'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"},
                                                  {'<', "&lt;"},  {'>', "&gt;"},   {'\r', "&#13;"}};
    EXPECT_EQ(XMLEscapeTable(), erwartet);
}

}  // namespace
}  // namespace kalvorrules_48_0
