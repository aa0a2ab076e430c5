#pragma once
// A tree of path queries for the XML reader: each node holds an XPath text
// relative to its parent node and the number of matches to collect for it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mirt::util::xml {

class XPathQuery {
public:
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

    // The root node: path "/", no limit, no children.
    XPathQuery();
    XPathQuery(const std::string& path, std::uint64_t limit);

    // A node with no children, an empty path and limit 0.
    static XPathQuery blank();
    // A root node with one child: `path` without a limit, or a copy of `child`.
    static XPathQuery makeRoot(const std::string& path);
    static XPathQuery makeRoot(const XPathQuery& child);

    // Appends a copy of `child` with its subtree; returns its index, under
    // which its results appear in a result set of this node's results.
    std::size_t addChild(const XPathQuery& child);

    std::string getPath() const { return path_; }
    std::uint64_t getLimit() const { return limit_; }
    const std::vector<XPathQuery>& getChildren() const { return children_; }

private:
    std::vector<XPathQuery> children_;
    std::string path_;
    std::uint64_t limit_;
};

}  // namespace mirt::util::xml
