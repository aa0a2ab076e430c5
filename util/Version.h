#pragma once
// A four-part version number as a module's version resource writes it
// ("2023, 39, 2, 6"), and the module's own version texts.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mirt::util {

class Version {
public:
    // Four parts 0, not parsed.
    Version();
    // The four values stored bit for bit (a value above 32767 counts as
    // negative in comparisons), not parsed.
    Version(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision);
    // Read with parse(); a null text counts as the empty text.
    explicit Version(const std::string& text);
    explicit Version(const char* text);
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;
    virtual ~Version();

    // Reads the parts anew: every run of digits is one part; any other byte
    // ends a number; a number above 32767 ends the reading silently, keeping
    // the parts read before it; fewer than four parts are padded with 0.
    // Returns (and stores) whether at least four numbers were read.
    bool parse(const std::string& text);

    // -1, 0 or 1 by the first four parts compared as signed 16-bit values.
    static int compare(const Version& a, const Version& b);

    // "" when the first four parts are all 0, else "2023, 39, 2, 6".
    std::string toString() const;

    // Overwrite part 0, 1, 2 or 3.
    void setMajor(uint16_t value);
    void setMinor(uint16_t value);
    void setBuild(uint16_t value);
    void setRevision(uint16_t value);

    bool isParsed() const { return parsed_; }
    // All parts, most significant first: at least four, more when the text had more.
    const std::vector<int16_t>& getParts() const { return parts_; }

    // The module's file version "2023, 39, 2, 6" and product version "39, 2, 6, 0".
    static std::unique_ptr<Version> getFileVersion();
    static std::unique_ptr<Version> getProductVersion();

private:
    bool parsed_ = false;
    std::vector<int16_t> parts_;
};

bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);
std::ostream& operator<<(std::ostream& out, const Version& version);

// The plug-in interface version "39.2.0.0".
std::string getPluginInterfaceVersion();

}  // namespace mirt::util
