/*
 * Builds query trees by value, from the leaves up: a child is copied with its subtree when it is
 * added, so changing the original afterwards does not reach the tree that holds the copy.
 */
#include "util/xml/XPathQuery.h"

namespace mirt::util::xml {

XPathQuery::XPathQuery() : path_("/"), limit_(kNoLimit) {}

XPathQuery::XPathQuery(const std::string& path, std::uint64_t limit) : path_(path), limit_(limit) {}

XPathQuery XPathQuery::blank() { return XPathQuery(std::string(), 0); }

XPathQuery XPathQuery::makeRoot(const std::string& path) { return makeRoot(XPathQuery(path, kNoLimit)); }

XPathQuery XPathQuery::makeRoot(const XPathQuery& child) {
    XPathQuery root;
    root.addChild(child);
    return root;
}

std::size_t XPathQuery::addChild(const XPathQuery& child) {
    children_.push_back(child);
    return children_.size() - 1;
}

}  // namespace mirt::util::xml
