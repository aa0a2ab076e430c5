/*
 * Gives the callbacks of Xerces' XMLDocumentHandler empty bodies, so an event that a derived
 * handler does not override is silently dropped. No state is held and nothing is forwarded.
 */
#pragma once
// A Xerces document handler whose every operation does nothing; handlers of
// the XML reader override what they need.

#include <xercesc/framework/XMLDocumentHandler.hpp>

namespace mirt::util::xml {

// A derived handler must repeat a signature exactly and should mark it override; a method with
// different parameters would be a new overload, and the empty body here would still receive the
// event.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
public:
    ~AbstractXmlDocumentHandler() override = default;

    void docCharacters(const XMLCh* const, const XMLSize_t, const bool) override {}
    void docComment(const XMLCh* const) override {}
    void docPI(const XMLCh* const, const XMLCh* const) override {}
    void endDocument() override {}
    void endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {}
    void endEntityReference(const xercesc::XMLEntityDecl&) override {}
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}
    void resetDocument() override {}
    void startDocument() override {}
    void startElement(const xercesc::XMLElementDecl&, const unsigned int, const XMLCh* const,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t, const bool, const bool) override {
    }
    void startEntityReference(const xercesc::XMLEntityDecl&) override {}
    void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
};

}  // namespace mirt::util::xml
