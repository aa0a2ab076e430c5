#include "util/Version.h"

#include <locale>
#include <ostream>
#include <sstream>

namespace mirt::util {

namespace {

constexpr const char kFileVersion[] = "2023, 39, 2, 6";
constexpr const char kProductVersion[] = "39, 2, 6, 0";
constexpr const char kPluginInterfaceVersion[] = "39.2.0.0";
constexpr int kMaxPart = 32767;
constexpr std::size_t kParts = 4;

// The value of a run of digits, or -1 when it exceeds kMaxPart.
int partValue(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    if (digits.size() - first > 5) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = first; i < digits.size(); ++i) {
        value = value * 10 + (digits[i] - '0');
    }
    return value <= kMaxPart ? value : -1;
}

}  // namespace

Version::Version() : parts_(kParts, 0) {}

Version::Version(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision) {
    parts_.reserve(kParts);
    for (uint16_t v : {major, minor, build, revision}) {
        parts_.push_back(static_cast<int16_t>(v));
    }
}

Version::Version(const std::string& text) {
    parts_.reserve(kParts);
    parse(text);
}

Version::Version(const char* text) : Version(std::string(text != nullptr ? text : "")) {}

Version::~Version() = default;

bool Version::parse(const std::string& text) {
    parts_.clear();
    std::string digits;
    bool stopped = false;
    auto flush = [&] {
        if (digits.empty()) {
            return;
        }
        const int value = partValue(digits);
        digits.clear();
        if (value < 0) {
            stopped = true;
        } else {
            parts_.push_back(static_cast<int16_t>(value));
        }
    };
    for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else {
            flush();
        }
    }
    if (!stopped) {
        flush();
    }
    parsed_ = parts_.size() >= kParts;
    while (parts_.size() < kParts) {
        parts_.push_back(0);
    }
    return parsed_;
}

int Version::compare(const Version& a, const Version& b) {
    for (std::size_t i = 0; i < kParts; ++i) {
        if (a.parts_[i] != b.parts_[i]) {
            return a.parts_[i] < b.parts_[i] ? -1 : 1;
        }
    }
    return 0;
}

std::string Version::toString() const {
    bool allZero = true;
    for (std::size_t i = 0; i < kParts; ++i) {
        allZero = allZero && parts_[i] == 0;
    }
    if (allZero) {
        return std::string();
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.exceptions(std::ios::badbit);
    for (std::size_t i = 0; i < kParts; ++i) {
        if (i > 0) {
            out << ", ";
        }
        out << parts_[i];
    }
    return out.str();
}

void Version::setMajor(uint16_t value) { parts_[0] = static_cast<int16_t>(value); }

void Version::setMinor(uint16_t value) { parts_[1] = static_cast<int16_t>(value); }

void Version::setBuild(uint16_t value) { parts_[2] = static_cast<int16_t>(value); }

void Version::setRevision(uint16_t value) { parts_[3] = static_cast<int16_t>(value); }

std::unique_ptr<Version> Version::getFileVersion() { return std::make_unique<Version>(kFileVersion); }

std::unique_ptr<Version> Version::getProductVersion() { return std::make_unique<Version>(kProductVersion); }

bool operator==(const Version& a, const Version& b) { return Version::compare(a, b) == 0; }

bool operator!=(const Version& a, const Version& b) { return Version::compare(a, b) != 0; }

bool operator<(const Version& a, const Version& b) { return Version::compare(a, b) == -1; }

bool operator<=(const Version& a, const Version& b) { return Version::compare(a, b) <= 0; }

bool operator>(const Version& a, const Version& b) { return Version::compare(a, b) == 1; }

bool operator>=(const Version& a, const Version& b) { return Version::compare(a, b) >= 0; }

std::ostream& operator<<(std::ostream& out, const Version& version) { return out << version.toString(); }

std::string getPluginInterfaceVersion() { return kPluginInterfaceVersion; }

}  // namespace mirt::util
