// The bare XML pass a check is measured against: one Xerces SAX2 pass with
// the utility reader's features and a handler that only counts elements and
// character bytes. Header only; the caller has initialised Xerces.
#pragma once

#include "util/xml/XmlReader.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <memory>
#include <string>

namespace mirt_bench {

struct SaxZaehlung {
    unsigned long long elemente = 0;
    unsigned long long zeichen = 0;
};

class SaxZaehler : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const, const xercesc::Attributes&) override {
        ++zaehlung.elemente;
    }
    void characters(const XMLCh* const, const XMLSize_t length) override { zaehlung.zeichen += length; }
    void fatalError(const xercesc::SAXParseException& e) override { throw e; }

    SaxZaehlung zaehlung;
};

// One pass over the text; throws xercesc::SAXParseException when it is not
// well-formed and xercesc::XMLException when it cannot be read.
inline SaxZaehlung saxPass(const std::string& text) {
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    mirt::util::xml::setReaderFeatures(*reader);
    SaxZaehler zaehler;
    reader->setContentHandler(&zaehler);
    reader->setErrorHandler(&zaehler);
    const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "delivery",
                                            false);
    reader->parse(quelle);
    return zaehler.zaehlung;
}

}  // namespace mirt_bench
