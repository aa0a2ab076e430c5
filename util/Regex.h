#pragma once
// Regular expressions over PCRE2 (8-bit code units, Perl syntax): Regex owns
// one compiled pattern, RegexMatcher walks its matches over one subject.
//
//   Regex re("\\$([^{.\\$]+)\\.Wert\\$", true);
//   RegexMatcher m(re, text);
//   for (bool found = m.findFirst(); found; found = m.findNext()) {
//     out += m.textBeforeMatch(); out += value(m.group(1));
//   }
//   out += m.textAfterMatch();
//
// A failed or impossible match (an invalid UTF-8 subject included) is a
// false result, never an exception.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace mirt::util {

class Regex {
public:
    // Compiles the pattern (as a zero-terminated text) with the PCRE2 compile
    // options, adding PCRE2_UTF when `utf` is set (PCRE2_NO_UTF_CHECK is
    // ignored). A refused pattern raises std::runtime_error
    // "Pattern " + pattern + " nicht valide".
    explicit Regex(const std::string& pattern, bool utf = false, uint32_t options = 0);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // Releases the compiled pattern; matchers over it find nothing afterwards.
    void free();
    // The compiled pattern, null once freed.
    const pcre2_real_code_8* code() const { return code_; }
    // True when the pattern matches in UTF mode.
    bool isUtf() const { return utf_; }

private:
    pcre2_real_code_8* code_ = nullptr;
    bool utf_ = false;
};

class RegexMatcher {
public:
    using Range = std::pair<std::size_t, std::size_t>;

    // Refers to both the pattern and the subject, which the caller keeps
    // alive; the subject is read anew at every call and may be replaced
    // between searches.
    RegexMatcher(const Regex& pattern, const std::string& subject);
    RegexMatcher(const Regex& pattern, std::string&& subject) = delete;
    RegexMatcher(Regex&& pattern, const std::string& subject) = delete;
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;

    // Searches from the start of the subject.
    bool findFirst();
    // Searches from the end of the last match (one character further after an
    // empty match, so every walk ends). False, changing nothing, when there is
    // no further match.
    bool findNext();
    // Capture groups of the pattern plus one.
    std::size_t groupCount() const;
    // Byte range of group n of the last match (group 0 is the whole match);
    // (0, 0) when n is not below groupCount(); both ends the largest size_t
    // for a group that took no part.
    Range groupRange(std::size_t n) const;
    // The text of group n; empty when out of range or unset.
    std::string group(std::size_t n) const;
    // The subject from the end of the previous match (or the start) to the
    // start of the last match.
    std::string textBeforeMatch() const;
    // The subject from the end of the last match on.
    std::string textAfterMatch() const;
    // True when the first (leftmost) match covers the whole subject.
    bool matchesEntirely();

private:
    std::string slice(std::size_t begin, std::size_t end) const;

    const std::string* subject_;
    const Regex* pattern_;
    pcre2_real_match_data_8* matchData_ = nullptr;
    std::size_t offset_ = 0;   // where the next search starts
    std::size_t lastEnd_ = 0;  // end of the last match
    Range gap_{0, 0};
    std::size_t tailStart_ = 0;
    std::vector<Range> groups_;
};

// The Unicode version of the linked PCRE2 library. Raises std::runtime_error
// "getUnicodeVersion: Buffersize nicht korrekt" or
// "getUnicodeVersion: Fehler in Funktionsaufruf" when PCRE2 cannot tell.
std::string getUnicodeVersion();

}  // namespace mirt::util
