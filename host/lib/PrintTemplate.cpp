#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>

#include "mirthost/print/Template.h"
#include "mirthost/XercesText.h"

namespace mirthost {
namespace print {

namespace x = xercesc;

const std::string* Element::attribute(const std::string& key) const {
    for (const auto& a : attributes)
        if (a.first == key) return &a.second;
    return nullptr;
}

std::string Element::attributeOr(const std::string& key, const std::string& fallback) const {
    const std::string* v = attribute(key);
    return v == nullptr ? fallback : *v;
}

const Element* Element::child(const std::string& childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

namespace {

class CollectingErrors : public x::ErrorHandler {
public:
    void warning(const x::SAXParseException&) override {}
    void error(const x::SAXParseException& e) override { record(e); }
    void fatalError(const x::SAXParseException& e) override { record(e); }
    void resetErrors() override { message.clear(); }
    std::string message;

private:
    void record(const x::SAXParseException& e) {
        if (message.empty()) message = "line " + std::to_string(e.getLineNumber()) + ": " + utf8(e.getMessage());
    }
};

// Deeper nesting is no template; the limit keeps the recursion bounded.
constexpr int kMaxDepth = 256;

std::unique_ptr<Element> convert(const x::DOMElement* dom, int depth) {
    if (depth > kMaxDepth) return nullptr;
    auto e = std::make_unique<Element>();
    e->name = utf8(dom->getTagName());
    const x::DOMNamedNodeMap* attributes = dom->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const x::DOMNode* a = attributes->item(i);
        e->attributes.emplace_back(utf8(a->getNodeName()), utf8(a->getNodeValue()));
    }
    for (const x::DOMNode* n = dom->getFirstChild(); n != nullptr; n = n->getNextSibling()) {
        if (n->getNodeType() == x::DOMNode::ELEMENT_NODE) {
            auto child = convert(static_cast<const x::DOMElement*>(n), depth + 1);
            if (!child) return nullptr;
            e->children.push_back(std::move(child));
        } else if (n->getNodeType() == x::DOMNode::TEXT_NODE || n->getNodeType() == x::DOMNode::CDATA_SECTION_NODE) {
            e->text += utf8(n->getNodeValue());
        }
    }
    return e;
}

// A document type declaration could declare entities; a template never needs
// one. The parser refuses it as soon as it reads it, in whatever encoding the
// template is written, before any declaration of it is processed.
struct DoctypeRefused {};

class TemplateParser : public x::XercesDOMParser {
public:
    void doctypeDecl(const x::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override {
        throw DoctypeRefused();
    }
};

const char kDoctypeRefused[] = "a DOCTYPE is not accepted";

// Keeps the XML platform initialised while a template is read.
struct XmlPlatformScope {
    XmlPlatformScope() { x::XMLPlatformUtils::Initialize(); }
    ~XmlPlatformScope() { x::XMLPlatformUtils::Terminate(); }
};

}  // namespace

bool parseTemplate(const std::string& text, std::unique_ptr<Element>& root, std::string& error) {
    // Refused before the parser starts when the text shows it plainly.
    if (text.find("<!DOCTYPE") != std::string::npos) {
        error = kDoctypeRefused;
        return false;
    }
    XmlPlatformScope platform;
    try {
        TemplateParser parser;
        parser.setValidationScheme(x::XercesDOMParser::Val_Never);
        parser.setDoNamespaces(false);
        parser.setDoSchema(false);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setCreateEntityReferenceNodes(false);
        CollectingErrors errors;
        parser.setErrorHandler(&errors);
        x::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "template");
        parser.parse(source);
        if (!errors.message.empty() || parser.getErrorCount() > 0) {
            error = errors.message.empty() ? "not well-formed" : errors.message;
            return false;
        }
        const x::DOMDocument* doc = parser.getDocument();
        if (doc == nullptr || doc->getDocumentElement() == nullptr) {
            error = "no document element";
            return false;
        }
        root = convert(doc->getDocumentElement(), 0);
        if (root) return true;
        error = "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    } catch (const DoctypeRefused&) {
        error = kDoctypeRefused;
    } catch (const x::XMLException& e) {
        error = utf8(e.getMessage());
    } catch (const x::DOMException& e) {
        error = utf8(e.getMessage());
    }
    return false;
}

}  // namespace print
}  // namespace mirthost
