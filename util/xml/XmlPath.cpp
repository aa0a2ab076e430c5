#include "util/xml/XmlPath.h"

#include "util/StringConversion.h"

#include <algorithm>

namespace mirt::util::xml {

namespace {

bool isDescendant(const PathStep& s) { return s.kind == PathStepKind::Descendant; }

// Two steps of which neither is a descendant step.
bool stepMatches(const PathStep& a, const PathStep& b) {
    if (a.position != PathStep::kNoPosition && b.position != PathStep::kNoPosition && a.position != b.position) {
        return false;
    }
    return a.kind == b.kind && a.name == b.name;
}

PathStep parseSegment(const std::string& segment) {
    if (segment.empty()) {
        return PathStep{std::string(), PathStep::kNoPosition, PathStepKind::Descendant};
    }
    if (segment[0] == '@') {
        return PathStep{segment.substr(1), PathStep::kNoPosition, PathStepKind::Attribute};
    }
    const std::size_t open = segment.find('[');
    if (open != std::string::npos) {
        const std::size_t close = segment.find(']', open + 1);
        if (close != std::string::npos) {
            return PathStep{segment.substr(0, open), toInt(segment.substr(open + 1, close - open - 1)),
                            PathStepKind::Element};
        }
    }
    return PathStep{segment, PathStep::kNoPosition, PathStepKind::Element};
}

inline bool testBit(const std::uint64_t* set, std::size_t bit) { return (set[bit / 64] >> (bit % 64)) & 1u; }
inline void setBit(std::uint64_t* set, std::size_t bit) { set[bit / 64] |= std::uint64_t{1} << (bit % 64); }

}  // namespace

XmlPath parseXPath(const std::string& text) {
    XmlPath path;
    if (text == "/") {
        return path;
    }
    std::size_t start = 0;
    bool first = true;
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', start)) {
        if (!(first && slash == 0)) {
            path.push(parseSegment(text.substr(start, slash - start)));
        }
        first = false;
        start = slash + 1;
    }
    if (start < text.size()) {
        path.push(parseSegment(text.substr(start)));
    }
    return path;
}

std::string formatXPath(const XmlPath& path) {
    std::string out;
    for (const PathStep& s : path.steps()) {
        switch (s.kind) {
            case PathStepKind::Element:
                out += '/';
                out += s.name;
                if (s.position != PathStep::kNoPosition) {
                    out += '[' + toString(s.position) + ']';
                }
                break;
            case PathStepKind::Attribute:
                out += "/@";
                out += s.name;
                break;
            case PathStepKind::Descendant:
                out += "//";
                break;
        }
    }
    return out;
}

int matchPath(const XmlPath& a, const XmlPath& b, std::size_t i0, std::size_t j0) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    i0 = std::min(i0, n);
    j0 = std::min(j0, m);
    const auto desc = [](const XmlPath& p, std::size_t from) {
        return std::any_of(p.steps().begin() + static_cast<std::ptrdiff_t>(from), p.steps().end(), isDescendant);
    };
    if (!desc(a, i0) && !desc(b, j0)) {
        // Without descendant steps there is one way through: step by step.
        for (std::size_t i = i0, j = j0;; ++i, ++j) {
            if (j == m) return i == n ? 2 : 0;
            if (i == n) return 1;
            if (!stepMatches(a[i], b[j])) return 0;
        }
    }
    // r(i, j) for the rows i = n down to i0, two rows at a time; column c
    // stands for j = j0 + c.
    const std::size_t cols = m - j0 + 1;
    std::vector<unsigned char> next(cols), cur(cols);
    for (std::size_t c = 0; c < cols; ++c) {
        next[c] = (j0 + c == m) ? 2 : 1;
    }
    for (std::size_t i = n; i-- > i0;) {
        cur[cols - 1] = 0;
        for (std::size_t j = m; j-- > j0;) {
            const std::size_t c = j - j0;
            if (isDescendant(a[i]) || isDescendant(b[j])) {
                // Take the other step and stay, take it and move on, or take nothing.
                cur[c] = std::max({cur[c + 1], next[c + 1], next[c]});
            } else {
                cur[c] = stepMatches(a[i], b[j]) ? next[c + 1] : 0;
            }
        }
        std::swap(cur, next);
    }
    return next[0];
}

bool matchesFully(const XmlPath& pattern, const XmlPath& path) { return matchPath(pattern, path, 0, 0) == 2; }

XmlPath concatPaths(const XmlPath& first, const XmlPath& second) {
    XmlPath out = first;
    for (const PathStep& s : second.steps()) {
        out.push(s);
    }
    return out;
}

// The pattern positions are states 0..n; state n is the complete match. A
// step moves state i to i + 1 when it matches pattern step i; a descendant
// step also keeps its state, and is passed over without taking a step, but
// only before a further step (a path that ends on it does not match).
PathMatcher::PathMatcher(const XmlPath& pattern)
    : pattern_(pattern), words_((pattern.size() + 1 + 63) / 64), closed_(words_) {
    states_.assign(words_, 0);
    setBit(states_.data(), 0);
    accepted_.push_back(false);
    top_ = words_ == 1 ? states_.data() : nullptr;
}

void PathMatcher::advance(const PathStep& step) {
    const std::size_t n = pattern_.size();
    const std::uint64_t* top = states_.data() + states_.size() - words_;
    if (std::all_of(top, top + words_, [](std::uint64_t w) { return w == 0; })) {
        ++frozen_;
        return;
    }
    std::copy(top, top + words_, closed_.begin());
    for (std::size_t i = 0; i < n; ++i) {
        if (testBit(closed_.data(), i) && isDescendant(pattern_[i])) {
            setBit(closed_.data(), i + 1);
        }
    }
    const bool accepted = accepted_.back() || testBit(closed_.data(), n);
    states_.insert(states_.end(), words_, 0);
    std::uint64_t* next = states_.data() + states_.size() - words_;
    for (std::size_t i = 0; i < n; ++i) {
        if (!testBit(closed_.data(), i)) continue;
        if (isDescendant(pattern_[i])) {
            setBit(next, i);
            setBit(next, i + 1);
        } else if (stepMatches(pattern_[i], step)) {
            setBit(next, i + 1);
        }
    }
    accepted_.push_back(accepted);
    if (words_ == 1) top_ = next;
}

void PathMatcher::retreat() {
    if (accepted_.size() > 1) {
        states_.resize(states_.size() - words_);
        accepted_.pop_back();
        if (words_ == 1) top_ = states_.data() + states_.size() - 1;
    }
}

int PathMatcher::fullResult() const {
    if (testBit(states_.data() + states_.size() - words_, pattern_.size())) return 2;
    return accepted_.back() ? 1 : 0;
}

}  // namespace mirt::util::xml
