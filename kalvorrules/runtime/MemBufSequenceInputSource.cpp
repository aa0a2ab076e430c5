/*
 * Lets a Xerces parser read several memory blocks as one document. The source keeps one input
 * source per block and a parallel list of lengths. makeStream opens a stream on each block and
 * passes both lists, in the same order, to a combined stream that drains them in turn. Blocks
 * added later do not reach a stream already made.
 */
#include "kalvorrules/runtime/MemBufSequenceInputSource.h"

#include <algorithm>
#include <utility>

namespace kalvorrules_48_0 {

MemBufSequenceInputSource::MemBufSequenceInputSource(const char* systemId) : xercesc::InputSource(systemId) {}

MemBufSequenceInputSource::~MemBufSequenceInputSource() = default;

void MemBufSequenceInputSource::addBuffer(const XMLByte* bytes, XMLSize_t laenge) {
    // The final false leaves ownership with the caller: the part does not delete the bytes.
    auto teil = std::make_unique<xercesc::MemBufInputSource>(bytes, laenge, getSystemId(), false);
    if (getEncoding() != nullptr) {
        teil->setEncoding(getEncoding());
    }
    teile.push_back(std::move(teil));
    laengen.push_back(laenge);
}

void MemBufSequenceInputSource::setEncoding(const XMLCh* const encoding) {
    xercesc::InputSource::setEncoding(encoding);
    for (const auto& teil : teile) {
        teil->setEncoding(encoding);
    }
}

xercesc::BinInputStream* MemBufSequenceInputSource::makeStream() const {
    std::vector<std::unique_ptr<xercesc::BinInputStream>> stroeme;
    stroeme.reserve(teile.size());
    for (const auto& teil : teile) {
        stroeme.emplace_back(teil->makeStream());
    }
    return new BinMemSequenceInputStream(std::move(stroeme), laengen);
}

BinMemSequenceInputStream::BinMemSequenceInputStream(std::vector<std::unique_ptr<xercesc::BinInputStream>> teile_,
                                                     std::vector<XMLSize_t> laengen_)
    : teile(std::move(teile_)), laengen(std::move(laengen_)) {
    for (const XMLSize_t laenge : laengen) {
        gesamt += laenge;
    }
}

BinMemSequenceInputStream::~BinMemSequenceInputStream() = default;

XMLSize_t BinMemSequenceInputStream::readBytes(XMLByte* const ziel, const XMLSize_t maximum) {
    // Capped by what is left in total: with parts of 3 and 5 bytes, a request for 6 takes 3 from
    // each, and the next gets the last 2.
    const XMLSize_t gewollt = std::min(gesamt - position, maximum);
    XMLSize_t gelesen = 0;
    while (gelesen < gewollt && aktuell < teile.size()) {
        xercesc::BinInputStream& teil = *teile[aktuell];
        if (teil.curPos() >= laengen[aktuell]) {
            ++aktuell;
            continue;
        }
        const XMLSize_t n = teil.readBytes(ziel + gelesen, gewollt - gelesen);
        // An empty read moves on to the next part, because returning 0 would signal the end of the
        // input.
        if (n == 0) {
            ++aktuell;
            continue;
        }
        gelesen += n;
    }
    position += gelesen;
    return gelesen;
}

}  // namespace kalvorrules_48_0
