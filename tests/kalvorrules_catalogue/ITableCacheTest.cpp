/*
 * Tests how ITableCache unpacks a list of zlib-compressed CSV tables and serves them by name as
 * columns. Tabellen builds the records and owns their compressed bytes, and a record with a null
 * name ends the list. Unpacking and parsing errors already surface in the constructor, which is
 * why fehlerVon only has to build a cache.
 */
#include "kalvorrules/meta/ITableCache.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

// Compressed tables for the records; the buffers live as long as the fixture.
class Tabellen {
public:
    TabellenRecord neu(const char* name, const std::string& text, int rawSizeAbweichung = 0) {
        uLongf laenge = compressBound(text.size());
        // When the outer vector grows, the inner vectors are moved and keep their heap buffers, so
        // data pointers in earlier records stay valid.
        daten_.emplace_back(laenge);
        EXPECT_EQ(compress(daten_.back().data(), &laenge, reinterpret_cast<const Bytef*>(text.data()), text.size()),
                  Z_OK);
        // `laenge` now holds the actual compressed size, which can be less than the buffer's.
        // `rawSizeAbweichung` falsifies the declared raw size on purpose.
        return TabellenRecord{name, static_cast<std::int32_t>(text.size()) + rawSizeAbweichung,
                              static_cast<std::int32_t>(laenge), daten_.back().data()};
    }

private:
    std::vector<std::vector<Bytef>> daten_;
};

const TabellenRecord kEnde{nullptr, 0, 0, nullptr};

std::string fehlerVon(const std::vector<TabellenRecord>& liste) {
    try {
        ITableCache cache(liste.data());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

TEST(ITableCache, EmptyListGivesAnEmptyCache) {
    ITableCache cache(&kEnde);
    EXPECT_THROW(cache.getTabelle("a"), std::out_of_range);
    // A null list counts as empty.
    ITableCache ohneListe(nullptr);
    EXPECT_THROW(ohneListe.getTabelle(""), std::out_of_range);
}

TEST(ITableCache, ReadsColumnsInRowOrderAndSkipsEmptyLines) {
    Tabellen t;
    const std::vector<TabellenRecord> liste{
        t.neu("zahlen", "a;b\n1;2\n\n3;4"), t.neu("nurKopf", "a;b\n"), t.neu("getrimmt", " x ;\ty\r\n 1 ;2\r\n"),
        t.neu("doppelt", "a;a\n1;2\n"),     t.neu("zahlen", "a\n9\n"), kEnde,
        t.neu("hinterDemEnde", "a\n1\n"),
    };
    ITableCache cache(liste.data());
    // The first record named "zahlen" wins; the later one with the value 9 has no effect.
    EXPECT_EQ(cache.getTabelle("zahlen"), (Tabelle{{"a", {"1", "3"}}, {"b", {"2", "4"}}}));
    // A header without rows gives no columns at all, not empty ones.
    EXPECT_TRUE(cache.getTabelle("nurKopf").empty());
    EXPECT_EQ(cache.getTabelle("getrimmt"), (Tabelle{{"x", {"1"}}, {"y", {"2"}}}));
    // Two columns of the same name share one list, filled cell by cell along the row.
    EXPECT_EQ(cache.getTabelle("doppelt"), (Tabelle{{"a", {"1", "2"}}}));
    try {
        cache.getTabelle("hinterDemEnde");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST(ITableCache, FailuresGiveTheirMessages) {
    Tabellen t;
    EXPECT_EQ(fehlerVon({t.neu("gut", "a\n1\n"), t.neu("breit", "a;b\n1;2\n1;2;3\n"), kEnde}),
              "Erroneous csv-file breit values 1;2;3 do not correspond to header size 2");
    // A line holding only \r is not empty, so it counts as one value against two headers.
    EXPECT_EQ(fehlerVon({t.neu("cr", "a;b\n1;2\n\r\n"), kEnde}),
              "Erroneous csv-file cr values \r do not correspond to header size 2");
    // The text has 8 bytes. Declaring 9 unpacks without error but misses the size; declaring 7
    // gives Z_BUF_ERROR (-5).
    EXPECT_EQ(fehlerVon({t.neu("kurz", "a;b\n1;2\n", 1), kEnde}), "0 != Z_OK || 8 != static_cast<uLongf>(9)");
    EXPECT_EQ(fehlerVon({t.neu("lang", "a;b\n1;2\n", -1), kEnde}), "-5 != Z_OK || 7 != static_cast<uLongf>(7)");
    EXPECT_EQ(fehlerVon({t.neu("negativ", "a;b\n1;2\n", -9), kEnde}), "-3 != Z_OK || 0 != static_cast<uLongf>(-1)");

    TabellenRecord kaputt = t.neu("kaputt", "a;b\n1;2\n");
    // Copies only the packed bytes, so that back() is the last byte of the checksum and not unused
    // buffer space.
    std::vector<Bytef> daten(kaputt.data, kaputt.data + kaputt.packedSize);
    daten.back() ^= 0xFF;  // the checksum no longer fits
    kaputt.data = daten.data();
    EXPECT_EQ(fehlerVon({kaputt, kEnde}), "-3 != Z_OK || 8 != static_cast<uLongf>(8)");
}

}  // namespace
}  // namespace kalvorrules_48_0
