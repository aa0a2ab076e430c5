#pragma once

// The data blocks of one delivery in document order. The envelope reader
// fills it and hands it to the request, which owns it from then on.

#include "comp/mirtzok2/data/ZOKDaten.h"
#include "mirtapi/plugin2/Data.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mirt::zok2 {

class ZOKNutzdatenListe : public mirt::plugin2::iface::INutzdaten {
public:
    static std::unique_ptr<ZOKNutzdatenListe> erzeuge();

    ZOKNutzdatenListe() = default;
    ZOKNutzdatenListe(const ZOKNutzdatenListe&) = delete;
    ZOKNutzdatenListe& operator=(const ZOKNutzdatenListe&) = delete;
    // Deletes the blocks in order.
    ~ZOKNutzdatenListe() override;

    // The list's size and the blocks' identifiers to the host log.
    void dump() override;

    std::size_t getAnzahl() const { return bloecke.size(); }
    // std::out_of_range "invalid vector subscript" unless index < getAnzahl().
    ZOKDaten* getNutzdatenblock(std::size_t index) const;
    void fuegeHinzu(std::unique_ptr<ZOKDaten> block);

private:
    std::vector<std::unique_ptr<ZOKDaten>> bloecke;
};

}  // namespace mirt::zok2
