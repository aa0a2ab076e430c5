// The leaf values of the payloads of a delivery, in document order: the
// text of every element without child elements inside a Nutzdaten element,
// each with its path of expanded names from the root ("{namespace}local"
// per level), read with a plain Xerces SAX2 pass (no validation, nothing
// loaded from outside; the version the document declares, XML 1.0 or 1.1,
// decides what is well-formed), blanks at either end trimmed, empty texts
// left out. The caller initialises Xerces.
#pragma once

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/xml/XmlTranscode.h"

namespace mirt_fuzz {

struct Blattwerte {
    bool wohlgeformt = false;
    // The value of `version` in the XML declaration ("" without one).
    std::string version;
    // (path of expanded names, text) of each leaf value in document order.
    std::vector<std::pair<std::string, std::string>> werte;
};

namespace detail {

class BlattHandler : public xercesc::DefaultHandler {
public:
    explicit BlattHandler(Blattwerte& b) : b_(b) {}
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes&) override {
        if (!stufen_.empty()) stufen_.back().hatKinder = true;
        const std::string name = mirt::util::xml::transcodeToUtf8(localname, utf8_);
        const std::string pfad = (stufen_.empty() ? std::string() : stufen_.back().pfad) + "/{" +
                                 mirt::util::xml::transcodeToUtf8(uri, utf8_) + "}" + name;
        if (name == "Nutzdaten") ++inNutzdaten_;
        stufen_.push_back({name == "Nutzdaten", false, pfad, {}});
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        Stufe s = std::move(stufen_.back());
        stufen_.pop_back();
        if (s.nutzdaten) --inNutzdaten_;
        if (inNutzdaten_ > 0 && !s.hatKinder) {
            const auto a = s.text.find_first_not_of(" \t\r\n");
            if (a != std::string::npos)
                b_.werte.emplace_back(s.pfad, s.text.substr(a, s.text.find_last_not_of(" \t\r\n") - a + 1));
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
        std::string pfad;
        std::string text;
    };
    Blattwerte& b_;
    mirt::util::xml::TranscoderHandle utf8_;
    std::vector<Stufe> stufen_;
    int inNutzdaten_ = 0;
};

// The version of the XML declaration at the start of the text.
inline std::string xmlVersion(const std::string& xml) {
    const std::size_t anfang = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (xml.compare(anfang, 5, "<?xml") != 0) return {};
    const std::size_t ende = xml.find("?>", anfang);
    const std::size_t v = xml.find("version", anfang);
    if (v == std::string::npos || v > ende) return {};
    const std::size_t q = xml.find_first_of("\"'", v);
    if (q == std::string::npos || q > ende) return {};
    const std::size_t z = xml.find(xml[q], q + 1);
    return z == std::string::npos || z > ende ? std::string() : xml.substr(q + 1, z - q - 1);
}

}  // namespace detail

inline Blattwerte blattwerte(const std::string& xml) {
    Blattwerte b;
    b.version = detail::xmlVersion(xml);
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
