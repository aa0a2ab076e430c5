#define PCRE2_CODE_UNIT_WIDTH 8
#include "util/Regex.h"

#include <pcre2.h>

#include <stdexcept>

#include "util/AllocationFailure.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::util {

Regex::Regex(const std::string& pattern, bool utf, uint32_t options) {
    options &= ~static_cast<uint32_t>(PCRE2_NO_UTF_CHECK);
    if (utf) {
        options |= PCRE2_UTF;
    }
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), PCRE2_ZERO_TERMINATED, options, &error,
                          &errorOffset, nullptr);
    if (code_ == nullptr) {
        throw std::runtime_error("Pattern " + pattern + " nicht valide");
    }
    uint32_t all = 0;
    pcre2_pattern_info(code_, PCRE2_INFO_ALLOPTIONS, &all);
    utf_ = (all & PCRE2_UTF) != 0;
}

Regex::~Regex() { free(); }

void Regex::free() {
    pcre2_code_free(code_);
    code_ = nullptr;
}

RegexMatcher::RegexMatcher(const Regex& pattern, const std::string& subject) : subject_(&subject), pattern_(&pattern) {
    matchData_ = pattern.code() != nullptr ? pcre2_match_data_create_from_pattern(pattern.code(), nullptr)
                                           : pcre2_match_data_create(1, nullptr);
    if (matchData_ == nullptr) allocationFailed();
    groups_.assign(pcre2_get_ovector_count(matchData_), Range(PCRE2_UNSET, PCRE2_UNSET));
}

RegexMatcher::~RegexMatcher() { pcre2_match_data_free(matchData_); }

bool RegexMatcher::findFirst() {
    offset_ = 0;
    lastEnd_ = 0;
    return findNext();
}

bool RegexMatcher::findNext() {
    const pcre2_code* code = pattern_->code();
    const std::string& subject = *subject_;
    if (code == nullptr || offset_ > subject.size()) {
        return false;
    }
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), offset_, 0,
                               matchData_, nullptr);
    if (rc < 1) {
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i] = i < static_cast<std::size_t>(rc) ? Range(ovector[2 * i], ovector[2 * i + 1])
                                                      : Range(PCRE2_UNSET, PCRE2_UNSET);
    }
    const std::size_t start = ovector[0];
    const std::size_t end = ovector[1];
    gap_ = Range(lastEnd_, start);
    tailStart_ = end;
    lastEnd_ = end;
    if (end > start) {
        offset_ = end;
    } else if (end >= subject.size()) {
        offset_ = subject.size() + 1;
    } else {
        offset_ = pattern_->isUtf() ? utf8str::nextCharPos(end, subject) : end + 1;
    }
    return true;
}

std::size_t RegexMatcher::groupCount() const { return groups_.size(); }

RegexMatcher::Range RegexMatcher::groupRange(std::size_t n) const {
    return n < groups_.size() ? groups_[n] : Range(0, 0);
}

std::string RegexMatcher::group(std::size_t n) const {
    if (n >= groups_.size() || groups_[n].first == PCRE2_UNSET) {
        return std::string();
    }
    return slice(groups_[n].first, groups_[n].second);
}

std::string RegexMatcher::textBeforeMatch() const { return slice(gap_.first, gap_.second); }

std::string RegexMatcher::textAfterMatch() const { return slice(tailStart_, subject_->size()); }

bool RegexMatcher::matchesEntirely() {
    return findFirst() && groups_[0].first == 0 && groups_[0].second == subject_->size();
}

std::string RegexMatcher::slice(std::size_t begin, std::size_t end) const {
    const std::string& subject = *subject_;
    if (begin >= end || begin >= subject.size()) {
        return std::string();
    }
    return subject.substr(begin, end - begin);
}

std::string getUnicodeVersion() {
    const int size = pcre2_config(PCRE2_CONFIG_UNICODE_VERSION, nullptr);
    if (size < 0) {
        throw std::runtime_error("getUnicodeVersion: Buffersize nicht korrekt");
    }
    std::string buffer(static_cast<std::size_t>(size) + 1, '\0');
    const int written = pcre2_config(PCRE2_CONFIG_UNICODE_VERSION, &buffer[0]);
    if (written < 1) {
        throw std::runtime_error("getUnicodeVersion: Fehler in Funktionsaufruf");
    }
    return std::string(buffer.c_str());
}

}  // namespace mirt::util
