#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mirthost {
namespace print {

// One element of a print template, in UTF-8: its name, attributes in
// document order, child elements and the text directly inside it.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Element>> children;
    std::string text;

    // The attribute's value, or null.
    const std::string* attribute(const std::string& key) const;
    std::string attributeOr(const std::string& key, const std::string& fallback = std::string()) const;
    bool isTrue(const std::string& key) const { return attributeOr(key) == "true"; }
    // The first child of that name, or null.
    const Element* child(const std::string& childName) const;
};

// Reads a template text. No DTD or external entity is ever loaded, and a
// document with a DOCTYPE is refused. False, with the reason, for text that is
// not well-formed XML.
bool parseTemplate(const std::string& text, std::unique_ptr<Element>& root, std::string& error);

}  // namespace print
}  // namespace mirthost
