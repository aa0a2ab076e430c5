#pragma once

// An XML document made of a sequence of memory buffers, read in place: the
// bytes are not copied and must outlive the parse.

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include <memory>
#include <vector>

namespace kalvorrules_48_0 {

class MemBufSequenceInputSource : public xercesc::InputSource {
public:
    explicit MemBufSequenceInputSource(const char* systemId);
    ~MemBufSequenceInputSource() override;

    // Appends a part; its buffer id is the source's system id and it takes
    // over the source's current encoding.
    void addBuffer(const XMLByte* bytes, XMLSize_t laenge);
    // The encoding of the source and of every part.
    void setEncoding(const XMLCh* const encoding) override;
    // A new stream over all parts, owned by the caller.
    xercesc::BinInputStream* makeStream() const override;

private:
    std::vector<std::unique_ptr<xercesc::MemBufInputSource>> teile;
    std::vector<XMLSize_t> laengen;
};

class BinMemSequenceInputStream : public xercesc::BinInputStream {
public:
    // One stream per part with its length in bytes.
    BinMemSequenceInputStream(std::vector<std::unique_ptr<xercesc::BinInputStream>> teile,
                              std::vector<XMLSize_t> laengen);
    ~BinMemSequenceInputStream() override;

    XMLFilePos curPos() const override { return position; }
    XMLSize_t readBytes(XMLByte* const ziel, const XMLSize_t maximum) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::vector<std::unique_ptr<xercesc::BinInputStream>> teile;
    std::vector<XMLSize_t> laengen;
    XMLSize_t gesamt = 0;
    XMLSize_t position = 0;
    std::size_t aktuell = 0;
};

}  // namespace kalvorrules_48_0
