/*
 * Splits a delivery into the text before its data blocks and the text after them, and writes it
 * out again with new blocks in between. Blockorte takes parser events and notes, as byte offsets,
 * where the first block starts and the last one ends, along with the blocks' namespace and the
 * default namespace around them. envelopeOfInitialised gathers these places in a parse of its own,
 * while envelopeFromPlaces takes places already gathered and checks them against the text. Both
 * fill the Envelope through fuelle, and writeDelivery puts it around the new blocks.
 */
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

// The data blocks' places from the envelope's own parse, which goes one
// markup step at a time, so that the offset before a step is the '<' of the
// start tag it reads.
class BlockFinder : public xc::DefaultHandler {
public:
    BlockFinder(const xc::SAX2XMLReader& reader, Blockorte& orte) : reader_(reader), orte_(orte) {}

    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        orte_.prefixMapping(prefix, uri);
    }
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xc::Attributes&) override {
        orte_.startElement(uri, localname, schrittAnfang);
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        // At an end event the parser's offset is already past the tag, so it serves as the block's
        // exclusive end. An empty-element tag raises both events in one step: its start is still
        // schrittAnfang, its end this offset.
        orte_.endElement(static_cast<std::size_t>(reader_.getSrcOffset()));
    }
    // Throwing a copy ends the parse at the first fatal error and carries its line and column to
    // the catch clause in envelopeOfInitialised.
    void fatalError(const xc::SAXParseException& e) override { throw xc::SAXParseException(e); }

    std::size_t schrittAnfang = 0;

private:
    const xc::SAX2XMLReader& reader_;
    Blockorte& orte_;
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
    // The leading blank lets the result follow a tag name directly. An empty uri still gives a
    // non-empty string, xmlns="", which takes the blocks out of a surrounding default namespace.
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
        // A longer name that merely begins like the tag is passed over; bis stays put, so its
        // bytes go out with the next piece written.
        if (e >= blocks.size() || std::string_view(" \t\r\n>/").find(blocks[e]) == std::string_view::npos) continue;
        // With a block's tag at offset 0, e is 15: bytes 0 to 14 go out, then the declaration, and
        // the next piece starts at byte 15.
        out.write(blocks.data() + bis, static_cast<std::streamsize>(e - bis));
        out << erklaerung;
        bis = e;
    }
    out.write(blocks.data() + bis, static_cast<std::streamsize>(blocks.size() - bis));
}

}  // namespace

// The parser reports a declaration before the start of the element carrying it, so the value waits
// in newDefault_. An empty uri is kept as a present but empty string, because xmlns="" differs
// from no declaration.
void Blockorte::prefixMapping(const char16_t* prefix, const char16_t* uri) {
    if (prefix == nullptr || *prefix == 0) newDefault_ = std::u16string(uri != nullptr ? uri : u"");
}

void Blockorte::startElement(const char16_t* uri, const char16_t* localname, std::size_t tagStart) {
    static constexpr XMLCh kKalvor[] = u"Kalvor";
    static constexpr XMLCh kDatenTeil[] = u"DatenTeil";
    static constexpr XMLCh kBlock[] = u"Nutzdatenblock";
    ++depth_;
    std::optional<std::u16string> declared;
    // The pending declaration is taken at each element, used or not; otherwise one from a block
    // could be credited to a later element.
    declared.swap(newDefault_);
    if (depth_ == 1) {
        inKalvor_ = xc::XMLString::equals(localname, kKalvor);
        rootDefault_ = std::move(declared);
    } else if (depth_ == 2) {
        // Just the first DatenTeil directly under Kalvor counts. A second one would move `to` into
        // itself, and the span would swallow everything between the two.
        inDatenTeil_ = inKalvor_ && !datenTeilSeen_ && xc::XMLString::equals(localname, kDatenTeil);
        datenTeilSeen_ = datenTeilSeen_ || inDatenTeil_;
        if (inDatenTeil_) datenTeilDefault_ = std::move(declared);
    } else if (depth_ == 3 && inDatenTeil_ && xc::XMLString::equals(localname, kBlock)) {
        inBlock_ = true;
        // The first block fixes the start and the namespaces, while endElement moves `to` on at
        // each block. Blocks at 100-150 and 160-210 give from 100 and to 210, the gap included.
        if (!found) {
            from = tagStart;
            blockNamespace = uri != nullptr ? uri : u"";
            // The default namespace in scope at the block is the DatenTeil's.
            defaultAtBlock = datenTeilDefault_ ? *datenTeilDefault_ : rootDefault_ ? *rootDefault_ : u"";
        }
        found = true;
    }
}

void Blockorte::endElement(std::size_t afterTag) {
    // depth_ still counts the element being closed, so it is lowered last. Elements inside a block
    // close at depth 4 or more and leave `to` alone.
    if (depth_ == 3 && inBlock_) to = afterTag;
    if (depth_ == 3) inBlock_ = false;
    if (depth_ == 2) inDatenTeil_ = false;
    --depth_;
}

// Serves a parser that stands behind the start tag. Well-formed XML has no bare '<' inside a tag,
// so the nearest one backwards opens it. With base 3 and afterTag 10 the search runs back from
// byte 12; a '<' at 8 gives 5, counted from base again.
std::size_t Blockorte::startTagBefore(const std::string& input, std::size_t base, std::size_t afterTag) {
    const std::size_t ende = base + afterTag;
    if (ende == 0 || ende > input.size()) return std::string::npos;
    const std::size_t lt = input.rfind('<', ende - 1);
    return lt == std::string::npos || lt < base ? std::string::npos : lt - base;
}

namespace {

// Whether `input` holds a start tag of a block at `von` and the end of one
// (its end tag, or an empty-element tag) just before `bis`.
bool blockTagsAt(const std::string& input, std::size_t von, std::size_t bis) {
    static constexpr std::string_view kName = "Nutzdatenblock";
    // The range is tested first, because the reads at von and bis - 1 depend on it.
    if (von >= bis || bis > input.size() || input[von] != '<' || input[bis - 1] != '>') return false;
    const std::size_t nameEnde = input.find_first_of(" \t\r\n>/", von + 1);
    if (nameEnde == std::string::npos || nameEnde > bis) return false;
    const std::string_view name(input.data() + von + 1, nameEnde - von - 1);
    if (name.size() < kName.size() || name.substr(name.size() - kName.size()) != kName) return false;
    // A prefix is allowed: k:Nutzdatenblock passes, while AltNutzdatenblock fails because a 't'
    // stands where the colon must be.
    if (name.size() > kName.size() && name[name.size() - kName.size() - 1] != ':') return false;
    return true;
}

void fuelle(const std::string& input, std::size_t von, std::size_t bis, const Blockorte& orte, Envelope& envelope) {
    envelope.blocksFound = true;
    // With von 100 and bis 260, `before` gets bytes 0 to 99 and `after` everything from 260 on. A
    // byte-order mark thus stays in `before`.
    envelope.before.assign(input, 0, von);
    envelope.after.assign(input, bis, std::string::npos);
    if (orte.blockNamespace != orte.defaultAtBlock)
        envelope.declaration = erklaerungFuer(utf8(orte.blockNamespace.c_str()));
}

}  // namespace

// `base` is where in `input` the text begins that the places count from. False means the places do
// not fit the text; true is also returned when no blocks were met, with the envelope newly reset.
bool envelopeFromPlaces(const std::string& input, std::size_t base, const Blockorte& places, Envelope& envelope) {
    envelope = Envelope();
    if (!places.found || places.to <= places.from) return true;
    const std::size_t von = base + places.from, bis = base + places.to;
    if (!blockTagsAt(input, von, bis)) return false;
    fuelle(input, von, bis, places, envelope);
    return true;
}

bool envelopeOf(const std::string& input, Envelope& envelope, std::string& error) {
    // Xerces must be initialised before a reader is made. The reader is local to the call below,
    // so it is gone before `platform` is.
    XmlPlatform platform;
    return envelopeOfInitialised(input, envelope, error);
}

bool envelopeOfInitialised(const std::string& input, Envelope& envelope, std::string& error) {
    envelope = Envelope();
    // The parse starts after a UTF-8 byte-order mark, so that its offsets
    // count from the first byte it reads whatever the parser makes of the mark.
    const std::size_t marke = input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    try {
        std::unique_ptr<xc::SAX2XMLReader> reader(xc::XMLReaderFactory::createXMLReader());
        // getSrcOffset depends on this feature, and all the block places rest on it.
        reader->setFeature(xc::XMLUni::fgXercesCalculateSrcOfs, true);
        reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(xc::XMLUni::fgXercesSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        reader->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        Blockorte orte;
        BlockFinder finder(*reader, orte);
        reader->setContentHandler(&finder);
        reader->setErrorHandler(&finder);
        xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(input.data() + marke), input.size() - marke,
                                     "delivery", false);
        // The parser reads directly from the memory of `input`, which must stay unchanged until
        // the parse is over.
        quelle.setCopyBufToStream(false);
        xc::XMLPScanToken token;
        // parseFirst reads the prolog, so the first offset stored already precedes the root's
        // start tag; each later step stores where the next one begins.
        for (bool weiter = reader->parseFirst(quelle, token); weiter; weiter = reader->parseNext(token))
            finder.schrittAnfang = static_cast<std::size_t>(reader->getSrcOffset());
        if (!orte.found || orte.to <= orte.from) return true;
        fuelle(input, marke + orte.from, marke + orte.to, orte, envelope);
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
    // An empty declaration means the surrounding default namespace already fits, so the blocks go
    // out without a search for their tags.
    if (envelope.declaration.empty())
        out << blocks;
    else
        schreibeImNamensraum(out, blocks, envelope.declaration);
    out << envelope.after;
}

}  // namespace mirthost
