// Tables of values that a form carries inside the program, each stored as a
// zlib stream of CSV text: a header line of column names, then one row per
// non-empty line, fields separated by every ";" (no quoting), names and
// values trimmed. The cache loads them all when it is built and is only read
// afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

// One embedded table. A list of them ends with a record whose data is null.
struct TabellenRecord {
    const char* name;
    std::int32_t rawSize;       // length of the decompressed text
    std::int32_t packedSize;    // length of the zlib stream
    const unsigned char* data;  // zlib header, deflate data, Adler-32 trailer
};

// Column name -> the column's values in row order. Two header columns of
// one name share one column; a column comes into being with its first value.
using Tabelle = std::map<std::string, std::vector<std::string>>;

class ITableCache {
public:
    // Loads every table of the list in list order; of two tables with one
    // name the first stays. A failure ends the construction with its
    // exception. A null list gives an empty cache.
    explicit ITableCache(const TabellenRecord* tabellen);
    ITableCache(const ITableCache&) = delete;
    ITableCache& operator=(const ITableCache&) = delete;
    virtual ~ITableCache() = default;

    // The table of that name, valid as long as the cache lives; an unknown
    // name raises std::out_of_range "invalid map<K, T> key".
    const Tabelle& getTabelle(const std::string& name) const;

    // Decompresses the record's data and reads it with leseCsv; damaged data
    // or a wrong rawSize raise std::runtime_error
    // "<zlib code> != Z_OK || <length> != static_cast<uLongf>(<rawSize>)".
    static Tabelle ladeTabelle(const TabellenRecord& record);
    // A row whose field count differs from the header's raises
    // std::runtime_error "Erroneous csv-file <name> values <line> do not
    // correspond to header size <n>".
    static Tabelle leseCsv(const std::string& name, const std::string& text);

private:
    std::map<std::string, Tabelle> tabellen_;
};

}  // namespace kalvorrules_48_0
