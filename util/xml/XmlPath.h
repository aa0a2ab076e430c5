#pragma once
// The XPath subset of the XML reader and its matching.
//
// A path is a sequence of steps: element steps with an optional position
// ("name" or "name[n]", positions counting from 1 among the siblings of the
// same local name), attribute steps ("@name") and descendant steps (the
// empty segment of "//", standing for any number of element steps). Names
// are compared byte for byte with the local names of the document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mirt::util::xml {

enum class PathStepKind : std::int32_t { Element = 0, Attribute = 1, Descendant = 2 };

struct PathStep {
    static constexpr std::int64_t kNoPosition = -1;

    std::string name;  // empty for a descendant step
    std::int64_t position = kNoPosition;
    PathStepKind kind = PathStepKind::Element;
};

class XmlPath {
public:
    XmlPath() = default;

    void push(std::string name, std::int64_t position, PathStepKind kind) {
        steps_.push_back(PathStep{std::move(name), position, kind});
    }
    void push(const PathStep& step) { steps_.push_back(step); }
    void push(PathStep&& step) { steps_.push_back(std::move(step)); }
    void pop() { steps_.pop_back(); }

    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    const PathStep& operator[](std::size_t i) const { return steps_[i]; }
    const PathStep& back() const { return steps_.back(); }
    const std::vector<PathStep>& steps() const { return steps_; }

private:
    std::vector<PathStep> steps_;
};

// Parses an XPath text; "/" alone and "" give the empty path, a leading and
// a trailing "/" change nothing. A position that is not a whole number
// throws boost::bad_lexical_cast.
XmlPath parseXPath(const std::string& text);

// "/name[pos]" per element step, "/@name" per attribute step, "//" per
// descendant step.
std::string formatXPath(const XmlPath& path);

// Matches `pattern` from step `i` against `path` from step `j`: 2 when the
// path is matched completely, 1 when the path goes on below a complete match
// of the pattern, 0 otherwise. Takes O(steps of pattern x steps of path)
// time and no recursion.
int matchPath(const XmlPath& pattern, const XmlPath& path, std::size_t i = 0, std::size_t j = 0);
// matchPath from the first steps gives 2.
bool matchesFully(const XmlPath& pattern, const XmlPath& path);

// The steps of `first`, then those of `second`.
XmlPath concatPaths(const XmlPath& first, const XmlPath& second);

// matchPath(pattern, path) kept up to date while the path grows and shrinks
// step by step, in constant time per step for a given pattern. The path
// holds element and attribute steps only (as the reader's current path).
class PathMatcher {
public:
    explicit PathMatcher(const XmlPath& pattern);

    void push(const PathStep& step) {
        if (frozen_ > 0) {
            ++frozen_;
        } else {
            advance(step);
        }
    }
    void pop() {
        if (frozen_ > 0) {
            --frozen_;
        } else {
            retreat();
        }
    }
    // matchPath(pattern, the steps pushed and not popped).
    int result() const {
        if (top_ != nullptr && (*top_ >> pattern_.size() & 1u) != 0) return 2;
        return top_ == nullptr ? fullResult() : (accepted_.back() ? 1 : 0);
    }
    std::size_t depth() const { return accepted_.size() - 1 + frozen_; }
    // No step pushed from now on changes result() until this level is popped.
    bool frozen() const { return frozen_ > 0; }

private:
    void advance(const PathStep& step);
    void retreat();
    int fullResult() const;

    XmlPath pattern_;
    std::size_t words_;
    // The top level's set when it fits one word, else null.
    const std::uint64_t* top_ = nullptr;
    std::vector<std::uint64_t> closed_;  // scratch of push
    // Per level: the pattern positions reached by the steps so far (a bit set
    // of `words_` words) ...
    std::vector<std::uint64_t> states_;
    // ... and whether the whole pattern was matched before the last step.
    std::vector<bool> accepted_;
    // Levels pushed above a level that reached no position: they are all
    // like it, so they are only counted.
    std::size_t frozen_ = 0;
};

}  // namespace mirt::util::xml
