#include "mirthost/Rueckschrieb.h"
#include "mirthost/OutOfMemory.h"
#include "mirthost/XercesText.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "mirthost/Plugin.h"

namespace mirthost {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

// The byte offsets of the data blocks at /Kalvor/DatenTeil[1]/Nutzdatenblock
// (local names, any prefix), as the plug-in reads them. The parse goes one
// markup step at a time, so that the offset before a step is the '<' of the
// start tag it reads.
class BlockFinder : public xc::DefaultHandler {
public:
    explicit BlockFinder(const xc::SAX2XMLReader& reader) : reader_(reader) {}

    // The default namespace an element declares comes before its start.
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        if (prefix == nullptr || *prefix == 0) neuerStandard_ = std::u16string(uri);
    }
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xc::Attributes&) override {
        static constexpr XMLCh kKalvor[] = u"Kalvor";
        static constexpr XMLCh kDatenTeil[] = u"DatenTeil";
        static constexpr XMLCh kBlock[] = u"Nutzdatenblock";
        // The default namespace in scope at the block is the DatenTeil's.
        const std::u16string standardDavor = standard_.empty() ? std::u16string() : standard_.back();
        standard_.push_back(neuerStandard_ ? *neuerStandard_ : standardDavor);
        neuerStandard_.reset();
        ++tiefe_;
        if (tiefe_ == 1) {
            imKalvor_ = xc::XMLString::equals(localname, kKalvor);
        } else if (tiefe_ == 2) {
            imDatenTeil_ = imKalvor_ && !datenTeilGesehen_ && xc::XMLString::equals(localname, kDatenTeil);
            datenTeilGesehen_ = datenTeilGesehen_ || imDatenTeil_;
        } else if (tiefe_ == 3 && imDatenTeil_ && xc::XMLString::equals(localname, kBlock)) {
            imBlock_ = true;
            if (!gefunden) {
                von = schrittAnfang;
                namensraum = uri;
                standardAmOrt = standardDavor;
            }
            gefunden = true;
        }
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (tiefe_ == 3 && imBlock_) bis = static_cast<std::size_t>(reader_.getSrcOffset());
        if (tiefe_ == 3) imBlock_ = false;
        if (tiefe_ == 2) imDatenTeil_ = false;
        --tiefe_;
        standard_.pop_back();
    }
    void fatalError(const xc::SAXParseException& e) override { throw xc::SAXParseException(e); }

    std::size_t schrittAnfang = 0;
    bool gefunden = false;
    std::size_t von = 0, bis = 0;
    // The first block's namespace, and the default namespace in scope where
    // it stands (the plug-in writes the blocks unprefixed, without a
    // declaration: they take that one).
    std::u16string namensraum;
    std::u16string standardAmOrt;

private:
    const xc::SAX2XMLReader& reader_;
    int tiefe_ = 0;
    std::vector<std::u16string> standard_;
    std::optional<std::u16string> neuerStandard_;
    bool imKalvor_ = false, imDatenTeil_ = false, datenTeilGesehen_ = false, imBlock_ = false;
};

// The default namespace declaration of each written-back block's start tag
// where the default namespace in scope at the blocks is not theirs.
std::string erklaerungFuer(const std::string& uri) {
    std::string wert;
    for (char c : uri) {
        if (c == '&')
            wert += "&amp;";
        else if (c == '"')
            wert += "&quot;";
        else if (c == '<')
            wert += "&lt;";
        else
            wert += c;
    }
    return " xmlns=\"" + wert + "\"";
}

// Writes `blocks` with `erklaerung` after the name of each block's start
// tag. The writer escapes every '<' of a value and writes no comment or
// CDATA section, so each "<Nutzdatenblock" followed by a blank, '>' or '/'
// is the start tag of a block.
void schreibeImNamensraum(std::ostream& out, const std::string& blocks, const std::string& erklaerung) {
    static constexpr char kTag[] = "<Nutzdatenblock";
    constexpr std::size_t kLaenge = sizeof kTag - 1;
    std::size_t bis = 0;
    for (std::size_t p = blocks.find(kTag); p != std::string::npos; p = blocks.find(kTag, p + kLaenge)) {
        const std::size_t e = p + kLaenge;
        if (e >= blocks.size() || std::string_view(" \t\r\n>/").find(blocks[e]) == std::string_view::npos) continue;
        out.write(blocks.data() + bis, static_cast<std::streamsize>(e - bis));
        out << erklaerung;
        bis = e;
    }
    out.write(blocks.data() + bis, static_cast<std::streamsize>(blocks.size() - bis));
}

}  // namespace

bool envelopeOf(const std::string& input, Envelope& envelope, std::string& error) {
    envelope = Envelope();
    XmlPlatform platform;
    // The parse starts after a UTF-8 byte-order mark, so that its offsets
    // count from the first byte it reads whatever the parser makes of the mark.
    const std::size_t marke = input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    try {
        std::unique_ptr<xc::SAX2XMLReader> reader(xc::XMLReaderFactory::createXMLReader());
        reader->setFeature(xc::XMLUni::fgXercesCalculateSrcOfs, true);
        reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(xc::XMLUni::fgXercesSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        BlockFinder finder(*reader);
        reader->setContentHandler(&finder);
        reader->setErrorHandler(&finder);
        xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(input.data() + marke), input.size() - marke,
                                     "delivery", false);
        quelle.setCopyBufToStream(false);
        xc::XMLPScanToken token;
        for (bool weiter = reader->parseFirst(quelle, token); weiter; weiter = reader->parseNext(token))
            finder.schrittAnfang = static_cast<std::size_t>(reader->getSrcOffset());
        if (!finder.gefunden || finder.bis <= finder.von) return true;
        envelope.blocksFound = true;
        envelope.before.assign(input, 0, marke + finder.von);
        envelope.after.assign(input, marke + finder.bis, std::string::npos);
        if (finder.namensraum != finder.standardAmOrt)
            envelope.declaration = erklaerungFuer(utf8(finder.namensraum.c_str()));
        return true;
    } catch (const xc::OutOfMemoryException&) {
        throwOutOfMemory();
    } catch (const xc::SAXParseException& e) {
        error = "line " + std::to_string(e.getLineNumber()) + ", column " + std::to_string(e.getColumnNumber()) + ": " +
                utf8(e.getMessage());
    } catch (const xc::XMLException& e) {
        error = utf8(e.getMessage());
    }
    return false;
}

void writeDelivery(std::ostream& out, const Envelope& envelope, const std::string& blocks) {
    if (!envelope.blocksFound) {
        out << blocks;
        return;
    }
    out << envelope.before;
    if (envelope.declaration.empty())
        out << blocks;
    else
        schreibeImNamensraum(out, blocks, envelope.declaration);
    out << envelope.after;
}

}  // namespace mirthost
