// The leaf values of the payloads of a delivery: the text of every element
// without child elements inside a Nutzdaten element, read with a plain
// Xerces SAX2 pass (no validation, nothing loaded from outside), blanks at
// either end trimmed, empty texts left out. The caller initialises Xerces.
#pragma once

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "util/xml/XmlTranscode.h"

namespace mirt_fuzz {

struct Blattwerte {
    bool wohlgeformt = false;
    std::size_t nutzdatenbloecke = 0;  // Nutzdatenblock elements
    std::multiset<std::string> werte;
};

namespace detail {

class BlattHandler : public xercesc::DefaultHandler {
public:
    explicit BlattHandler(Blattwerte& b) : b_(b) {}
    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes&) override {
        if (!stufen_.empty()) stufen_.back().hatKinder = true;
        const std::string name = mirt::util::xml::transcodeToUtf8(localname, utf8_);
        if (name == "Nutzdatenblock") ++b_.nutzdatenbloecke;
        if (name == "Nutzdaten") ++inNutzdaten_;
        stufen_.push_back({name == "Nutzdaten", false, {}});
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        Stufe s = std::move(stufen_.back());
        stufen_.pop_back();
        if (s.nutzdaten) --inNutzdaten_;
        if (inNutzdaten_ > 0 && !s.hatKinder) {
            const auto a = s.text.find_first_not_of(" \t\r\n");
            if (a != std::string::npos) b_.werte.insert(s.text.substr(a, s.text.find_last_not_of(" \t\r\n") - a + 1));
        }
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (!stufen_.empty() && inNutzdaten_ > 0)
            stufen_.back().text += mirt::util::xml::transcodeToUtf8(chars, length, utf8_);
    }
    void fatalError(const xercesc::SAXParseException& e) override { throw e; }

private:
    struct Stufe {
        bool nutzdaten;
        bool hatKinder;
        std::string text;
    };
    Blattwerte& b_;
    mirt::util::xml::TranscoderHandle utf8_;
    std::vector<Stufe> stufen_;
    int inNutzdaten_ = 0;
};

}  // namespace detail

inline Blattwerte blattwerte(const std::string& xml) {
    Blattwerte b;
    std::unique_ptr<xercesc::SAX2XMLReader> leser(xercesc::XMLReaderFactory::createXMLReader());
    leser->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    leser->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    leser->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    leser->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    detail::BlattHandler handler(b);
    leser->setContentHandler(&handler);
    leser->setErrorHandler(&handler);
    xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "lieferung");
    try {
        leser->parse(quelle);
        b.wohlgeformt = true;
    } catch (...) {
        b.wohlgeformt = false;
    }
    return b;
}

}  // namespace mirt_fuzz
