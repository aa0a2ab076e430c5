// The delivery envelope alone: readNutzdaten over the stand-in host's
// request with a payload reader that only measures what it is handed. Any text is read or
// refused with a result code, never thrown; a failed read hands the request
// no data list, a successful one a list of at least one block; a plain
// block is addressed by its position in the DatenTeil.
#include "Vorkommen.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "mirthost/Environment.h"
#include "mirthost/Request.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace kr = kalvorrules_48_0;

class ZaehlenderLeser : public kr::IXMLReader {
public:
    void read(const std::string& nutzdaten, kr::KXMLLeseKontext* kontext, kr::ILogger*,
              std::vector<kr::Einlesefehler>*) const override {
        if (kontext == nullptr || kontext->steuerungsInformation == nullptr || kontext->daten == nullptr) std::abort();
        laenge += nutzdaten.size();
    }
    mutable std::size_t laenge = 0;
};

bool endetMit(const std::string& s, const std::string& ende) {
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xercesc::XMLPlatformUtils::Initialize();
    mirthost::Environment::instance().install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mirthost::VerarbeitungsAuftrag auftrag(std::string(reinterpret_cast<const char*>(data), size));
    mirthost::HostHandle handle;
    const ZaehlenderLeser leser;
    int code = -1;
    // A declaration's blocks (ZOKEErklDaten) or plain ones.
    const bool erklaerung = size % 2 == 0;
    try {
        code = mirt::zok2::readNutzdaten(&handle, &auftrag, &leser, erklaerung);
    } catch (...) {
        std::abort();  // the reader answers a result code
    }
    const auto* liste = dynamic_cast<const mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    if (code != 0) {
        if (auftrag.getNutzdaten() != nullptr) std::abort();  // a failed read hands over no list
    } else {
        if (liste == nullptr || liste->getAnzahl() == 0) std::abort();
        // Each payload is a part of the delivery, and a block has its tag.
        if (leser.laenge > size || liste->getAnzahl() > mirt_fuzz::vorkommen(auftrag.getXml(), "Nutzdatenblock"))
            std::abort();
        for (std::size_t i = 0; i < liste->getAnzahl(); ++i) {
            const std::string& praefix = liste->getNutzdatenblock(i)->getKennungsPraefix();
            if (!erklaerung && !endetMit(praefix, "/Nutzdatenblock[" + std::to_string(i + 1) + "]/Nutzdaten[1]"))
                std::abort();
        }
    }
    auftrag.releaseNutzdaten();
    mirthost::Environment::instance().logger().clear();
    mirthost::Environment::instance().progress().clear();
    return 0;
}
