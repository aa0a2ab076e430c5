#define PCRE2_CODE_UNIT_WIDTH 8
#include "kalvorrules/meta/Pattern.h"

#include <pcre2.h>

#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "util/AllocationFailure.h"

namespace kalvorrules_48_0 {

namespace {

constexpr std::uint32_t kPflichtOptionen = PCRE2_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED;

// Machine code for the matcher where the platform allows it; without it
// pcre2_match interprets the compiled pattern, with the same results.
void jitUebersetzen(pcre2_code* code) {
    if (code != nullptr) {
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    }
}

// Match data with one pair, kept per thread for Pattern::matches. A match
// whose groups do not fit still reports success (result 0).
struct ThreadMatchData {
    pcre2_match_data* daten = pcre2_match_data_create(1, nullptr);
    ~ThreadMatchData() { pcre2_match_data_free(daten); }
};

}  // namespace

Pattern::Pattern(const std::string& text, std::uint32_t optionen) {
    int fehler = 0;
    PCRE2_SIZE fehlerOffset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.c_str()), PCRE2_ZERO_TERMINATED,
                          optionen | kPflichtOptionen, &fehler, &fehlerOffset, nullptr);
    if (code_ == nullptr) {
        PCRE2_UCHAR meldung[512];
        pcre2_get_error_message(fehler, meldung, sizeof meldung);
        throw std::runtime_error("Pattern " + text + " nicht valide");
    }
    jitUebersetzen(code_);
}

Pattern::Pattern(const Pattern& other) : code_(pcre2_code_copy(other.code_)) {
    if (code_ == nullptr && other.code_ != nullptr) mirt::util::allocationFailed();
    jitUebersetzen(code_);
}

Pattern::Pattern(Pattern&& other) noexcept : code_(std::exchange(other.code_, nullptr)) {}

Pattern& Pattern::operator=(const Pattern& other) {
    if (this != &other) {
        Pattern kopie(other);
        std::swap(code_, kopie.code_);
    }
    return *this;
}

Pattern& Pattern::operator=(Pattern&& other) noexcept {
    std::swap(code_, other.code_);
    return *this;
}

Pattern::~Pattern() { pcre2_code_free(code_); }

bool Pattern::matches(std::string_view subject) const {
    if (code_ == nullptr) {
        return false;
    }
    // In the static TLS block (initial-exec): a block of the loaded plug-in's
    // dynamic TLS made the leak sanitizer crash at exit, depending on the
    // process's memory layout (the length of its arguments).
    thread_local ThreadMatchData matchData __attribute__((tls_model("initial-exec")));
    if (matchData.daten == nullptr) {
        return false;
    }
    const char* daten = subject.data() != nullptr ? subject.data() : "";
    const int rc =
        pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(daten), subject.size(), 0, 0, matchData.daten, nullptr);
    if (rc < 0) {
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.daten);
    return ovector[0] == 0 && ovector[1] == subject.size();
}

Matcher::Matcher(const Pattern& pattern, const std::string& subject)
    : subject_(&subject),
      pattern_(&pattern),
      matchData_(pattern.code() != nullptr ? pcre2_match_data_create_from_pattern(pattern.code(), nullptr)
                                           : pcre2_match_data_create(1, nullptr)) {
    if (matchData_ == nullptr) mirt::util::allocationFailed();
}

Matcher::~Matcher() { pcre2_match_data_free(matchData_); }

bool Matcher::suche(std::size_t ab) {
    hatTreffer_ = false;
    if (pattern_->code() == nullptr || ab > subject_->size()) {
        return false;
    }
    const int rc = pcre2_match(pattern_->code(), reinterpret_cast<PCRE2_SPTR>(subject_->data()), subject_->size(), ab,
                               0, matchData_, nullptr);
    if (rc < 0) {
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    vorherAnfang_ = trefferAnfang_;
    vorherEnde_ = trefferEnde_;
    trefferAnfang_ = ovector[0];
    trefferEnde_ = ovector[1];
    hatTreffer_ = true;
    return true;
}

bool Matcher::matches() { return suche(0) && trefferAnfang_ == 0 && trefferEnde_ == subject_->size(); }

bool Matcher::find() {
    // After an empty match at the offset, the next search starts one byte
    // further, so a loop over find() always ends.
    std::size_t ab = offset_;
    if (hatTreffer_ && trefferAnfang_ == trefferEnde_ && trefferEnde_ == offset_) {
        ++ab;
    }
    if (!suche(ab)) {
        offset_ = subject_->size() + 1;  // exhausted: every further find fails
        return false;
    }
    offset_ = trefferEnde_;
    return true;
}

std::string Matcher::group(std::size_t n) const {
    if (!hatTreffer_ || n >= groupCount()) {
        return std::string();
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    const PCRE2_SIZE anfang = ovector[2 * n];
    const PCRE2_SIZE ende = ovector[2 * n + 1];
    if (anfang == PCRE2_UNSET || ende == PCRE2_UNSET || ende < anfang) {
        return std::string();
    }
    return subject_->substr(anfang, ende - anfang);
}

std::size_t Matcher::groupCount() const { return pcre2_get_ovector_count(matchData_); }

namespace {

struct Cache {
    Cache() : eintraege(8) { eintraege.max_load_factor(1.0f); }
    std::mutex mutex;
    std::unordered_map<std::string, Pattern> eintraege;
    std::size_t uebersetzungen = 0;
};

Cache& cache() {
    static Cache instanz;
    return instanz;
}

}  // namespace

const Pattern& PatternCache::get(const std::string& text) {
    Cache& c = cache();
    std::lock_guard<std::mutex> sperre(c.mutex);
    auto it = c.eintraege.find(text);
    if (it == c.eintraege.end()) {
        ++c.uebersetzungen;
        Pattern neu(text);  // a compile error leaves the map unchanged
        it = c.eintraege.emplace(text, std::move(neu)).first;
    }
    return it->second;
}

std::size_t PatternCache::anzahlUebersetzungen() {
    Cache& c = cache();
    std::lock_guard<std::mutex> sperre(c.mutex);
    return c.uebersetzungen;
}

}  // namespace kalvorrules_48_0
