// Whole-text regular expressions over PCRE2 (8-bit, UTF) and the
// process-wide cache of compiled patterns.
//
// Every pattern is compiled with PCRE2_UTF | PCRE2_ANCHORED |
// PCRE2_ENDANCHORED, so a match always covers the whole subject: "[0-9]{4}"
// matches "1234" but not "12345", and "a|ab" matches "ab". Do not anchor with
// "^...$" (that anchors only the outer alternatives).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace kalvorrules_48_0 {

class Pattern {
public:
    // Throws std::runtime_error "Pattern " + text + " nicht valide" when the
    // text does not compile.
    explicit Pattern(const std::string& text, std::uint32_t optionen = 0);
    Pattern(const Pattern& other);
    Pattern(Pattern&& other) noexcept;
    Pattern& operator=(const Pattern& other);
    Pattern& operator=(Pattern&& other) noexcept;
    ~Pattern();

    // Whole-subject match without capture groups; needs no allocation after
    // the first call of a thread. False for invalid UTF-8 and PCRE2 errors.
    bool matches(std::string_view subject) const;

    pcre2_real_code_8* code() const { return code_; }

private:
    pcre2_real_code_8* code_ = nullptr;
};

// The match state of one pattern on one subject. Both must outlive the
// matcher; the matcher owns its match data.
class Matcher {
public:
    Matcher(const Pattern& pattern, const std::string& subject);
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;
    ~Matcher();

    // Searches from offset 0: true only for a match over the whole subject.
    bool matches();
    // Searches from the current offset; on success moves the offset to the
    // end of the match. No match or a PCRE2 error gives false.
    bool find();
    // Capture group n of the last match; "" when n is not below
    // groupCount() or the group did not take part.
    std::string group(std::size_t n) const;
    // Number of capture slots (groups + 1).
    std::size_t groupCount() const;

    std::size_t start() const { return trefferAnfang_; }
    std::size_t end() const { return trefferEnde_; }

private:
    bool suche(std::size_t ab);

    const std::string* subject_;
    const Pattern* pattern_;
    pcre2_real_match_data_8* matchData_;
    std::size_t offset_ = 0;
    std::size_t vorherAnfang_ = 0;
    std::size_t vorherEnde_ = 0;
    std::size_t trefferAnfang_ = 0;
    std::size_t trefferEnde_ = 0;
    bool hatTreffer_ = false;
};

// Process-wide cache of compiled patterns for texts of the code and the
// form's records. Entries are never removed, so a field value must never
// become a key.
class PatternCache {
public:
    // Compiles on a miss. The reference stays valid for the life of the
    // library. A text that does not compile is not inserted; its error is
    // raised (after the cache's lock is released) on every call.
    static const Pattern& get(const std::string& text);
    // Number of compilations the cache has made so far.
    static std::size_t anzahlUebersetzungen();
};

// A pattern text of the code or of a form record, compiled through the
// PatternCache on first use and then kept. Construction compiles nothing; a
// text that does not compile raises its error at every get().
class MusterVerweis {
public:
    explicit MusterVerweis(std::string text = std::string()) : text_(std::move(text)) {}
    MusterVerweis(const MusterVerweis& other) : text_(other.text_) {}
    MusterVerweis& operator=(const MusterVerweis& other) {
        text_ = other.text_;
        muster_.store(nullptr);
        return *this;
    }

    const Pattern& get() const {
        const Pattern* p = muster_.load(std::memory_order_acquire);
        if (p == nullptr) {
            p = &PatternCache::get(text_);
            muster_.store(p, std::memory_order_release);
        }
        return *p;
    }
    bool matches(std::string_view subject) const { return get().matches(subject); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    mutable std::atomic<const Pattern*> muster_{nullptr};
};

}  // namespace kalvorrules_48_0
