/*
 * Keeps data blocks in the order they were added: fuegeHinzu takes ownership, getNutzdatenblock
 * lends a plain pointer that is valid as long as the list, and dump logs the blocks numbered from
 * 1.
 */
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"

#include "comp/mirtzok2/services/Logger.h"
#include "util/StringConversion.h"

#include <stdexcept>

namespace mirt::zok2 {

std::unique_ptr<ZOKNutzdatenListe> ZOKNutzdatenListe::erzeuge() { return std::make_unique<ZOKNutzdatenListe>(); }

ZOKNutzdatenListe::~ZOKNutzdatenListe() {
    for (auto& block : bloecke) {
        block.reset();
    }
}

void ZOKNutzdatenListe::dump() {
    auto* logger = getLogger();
    logger->log(2, "ZOKNutzdatenListe  Nutzdatenliste mit " + util::toString(bloecke.size()) + " Nutzdatensaetzen:");
    for (std::size_t i = 0; i < bloecke.size(); ++i) {
        logger->log(1, "ZOKNutzdatenListe  - " + util::toString(i + 1) + ". Nutzdatensatz:");
        bloecke[i]->dump();
    }
}

ZOKDaten* ZOKNutzdatenListe::getNutzdatenblock(std::size_t index) const {
    if (index >= bloecke.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return bloecke[index].get();
}

// The pointer is stored unchecked and dump dereferences it, so `block` must not be null.
void ZOKNutzdatenListe::fuegeHinzu(std::unique_ptr<ZOKDaten> block) { bloecke.push_back(std::move(block)); }

}  // namespace mirt::zok2
