// Reading the delivery envelope and the payloads of its data blocks.

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"
#include "comp/mirtzok2/adapters/ZokSteuerungsInformation.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/StringConversion.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;
namespace kr = kalvorrules_48_0;
using util::xml::XmlResultSet;
using util::xml::XPathQuery;

namespace {

// Query paths below NutzdatenHeader, in the order their values are stored.
const char* const kVersion = "@version";
const char* const kTicket = "NutzdatenTicket[1]";
const char* const kEmpfaenger = "Empfaenger[1]";
const char* const kEmpfaengerId = "Empfaenger[1]/@id";
const char* const kProduktName = "Hersteller[1]/ProduktName[1]";
const char* const kProduktVersion = "Hersteller[1]/ProduktVersion[1]";
const char* const kDatenLieferant = "DatenLieferant[1]";
const char* const kInfo = "Zusatz/Info";

// Index of the children of a Nutzdatenblock query and of the root query.
constexpr std::size_t kHeaderKnoten = 0;
constexpr std::size_t kNutzdatenKnoten = 1;
constexpr std::size_t kBlockKnoten = 0;
constexpr std::size_t kDatenTeilKnoten = 1;
// The payload elements of the blocks, as the queries find them.
const char* const kNutzdatenPfad = "/Kalvor[1]/DatenTeil[1]/Nutzdatenblock/Nutzdaten";

std::unique_ptr<iface::IFortschritt> fortschrittFuer(iface::IHostHandle* hostHandle) {
    const auto factory = iface::getFactory<iface::kFactoryFortschritt>();
    return std::unique_ptr<iface::IFortschritt>(factory != nullptr ? factory(hostHandle) : nullptr);
}

void melde(iface::IFortschritt* fortschritt, unsigned long long aktuell, unsigned long long gesamt) {
    if (fortschritt != nullptr) {
        fortschritt->setFortschritt(10, aktuell, gesamt);
    }
}

// Stores the decoded header values; XmlResultSet::ParseException passes on.
void leseHeader(const XmlResultSet& header, ZOKDaten& block) {
    block.setVersion(header.getValue(kVersion));
    block.setNutzdatenTicket(header.getValue(kTicket));
    block.setEmpfaenger(header.getValue(kEmpfaenger));
    block.setEmpfaengerId(header.getValue(kEmpfaengerId));
    block.setProduktName(header.getValue(kProduktName));
    block.setProduktVersion(header.getValue(kProduktVersion));
    block.setDatenLieferant(header.getValue(kDatenLieferant));
    for (const std::string& info : header.getValues(kInfo)) {
        block.addZusatzInfo(info);
    }
}

std::unique_ptr<ZOKDaten> neuerBlock(bool erklaerung, std::size_t nummer) {
    if (erklaerung) {
        return std::make_unique<ZOKEErklDaten>();
    }
    return std::make_unique<ZOKDaten>("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock[" + util::toString(nummer) +
                                      "]/Nutzdaten[1]");
}

// What the engine's reading of one payload fills besides the block.
struct LeseZustand {
    LeseZustand(ZOKDaten* block, const kr::IInstanzGrenzen* grenzen) {
        kontext.grenzen = grenzen;
        kontext.ausgelassen = &ausgelassen;
        kontext.steuerungsInformation = &steuerung;
        kontext.daten = block;
        kontext.pfadWerte = block;
        kontext.zusatzDaten = &zusatzDaten;
        kontext.aliasDaten = &privateKennnummern;
        kontext.wobiDaten = &wobiDaten;
    }
    LeseZustand(const LeseZustand&) = delete;
    LeseZustand& operator=(const LeseZustand&) = delete;

    ZokSteuerungsInformation steuerung;
    std::map<std::string, std::string> zusatzDaten;
    ZOKDaten privateKennnummern{std::string()};
    ZOKWobiDaten wobiDaten;
    kr::KXMLLeseKontext kontext;
    std::vector<kr::Einlesefehler> fehler;
    std::size_t ausgelassen = 0;
};

// The engine's reading of one payload into `block` through `lies`, with the
// log lines, the taking over of what the reading filled and the result
// codes of readXml.
int leseNutzdaten(std::size_t nutzdatenIdx, ZOKDaten* block, bool erklaerung, LeseZustand& zustand,
                  const std::function<void()>& lies) {
    TraceEinstieg trace(1, "mirt::zok2::readXml");
    iface::IHostLogger* logger = getLogger();
    logger->log(1, "nutzdatenIdx=" + util::toString(nutzdatenIdx));

    // std::bad_alloc is no std::runtime_error: it passes on.
    try {
        logger->log(1, "Beginne einlesen XML...");
        lies();
        block->gibRaumZurueck();
        if (erklaerung) {
            block->setWobiDaten(zustand.wobiDaten);
            if (auto* erkl = dynamic_cast<ZOKEErklDaten*>(block)) {
                for (ZOKDatenIterator it(zustand.privateKennnummern.getWerte()); it.hasNext(); it.next()) {
                    erkl->addPrivateKennnummer(it.getIdentifier(), it.getWert());
                }
            } else {
                logger->log(4, "Nutzdaten liegen nicht im erwartetem Typ vor.");
            }
        }
        block->setAnhaengeVersion(zustand.steuerung.getAnhaengeVersion());
        logger->log(1, "Ende einlesen XML.");
        block->setNutzdatenVersion(zustand.steuerung.getVersion());
        block->setNutzdatenArt(zustand.steuerung.getDatenart());
        block->setAusgelasseneInstanzen(zustand.ausgelassen);
        if (zustand.ausgelassen > 0) {
            logger->log(3, util::toString(zustand.ausgelassen) +
                               " Gruppeninstanzen jenseits der hoechsten zulaessigen Anzahl wurden nicht eingelesen");
        }
    } catch (const kr::XMLException& e) {
        logger->log(4, "XMLException aufgetreten, Nachricht: " + e.toString());
        return kXmlNichtLesbar;
    } catch (const std::runtime_error& e) {
        logger->log(4, std::string("Laufzeitfehler aufgetreten, Nachricht: ") + e.what());
        return kLesefehlerNutzdaten;
    }

    const std::vector<kr::Einlesefehler>& fehler = zustand.fehler;
    if (fehler.empty()) {
        return 0;
    }
    logger->log(4, "Das Einlesen durch den ZOK-Reader hat " + util::toString(fehler.size()) + " Fehler geliefert: ");
    for (const kr::Einlesefehler& f : fehler) {
        logger->log(4, "Einlesefehler: Code " + f.code + "; Text \"" + f.text + "\"");
    }
    return kXmlNichtLesbar;
}

// The payloads read by the engine while the envelope is read: the envelope's
// pass hands each block's first Nutzdaten element to the engine's reader,
// so that no payload is parsed (or copied) a second time. A payload that
// this reading cannot take as the reader would take it on its own is left
// to readXml after the pass (KXMLLesung::eigenstaendig), and so is every
// payload while the engine's trace is on (its lines keep their place among
// the reading's lines) or when the reader is not the engine's.
class NutzdatenStrom : public util::xml::ContentDelegate {
public:
    struct Lesung {
        Lesung(std::unique_ptr<ZOKDaten> b, const kr::IInstanzGrenzen* grenzen)
            : block(std::move(b)), zustand(block.get(), grenzen) {}
        std::unique_ptr<ZOKDaten> block;
        LeseZustand zustand;
        std::unique_ptr<ZokLoggerAdapter> engineLogger;
        std::unique_ptr<kr::KXMLLesung> lesung;
        bool vollstaendig = false;  // the pass read it to its end
    };

    NutzdatenStrom(iface::IHostHandle* hostHandle, const kr::IXMLReader* reader, bool erklaerung,
                   const kr::IInstanzGrenzen* grenzen, bool xml11)
        : hostHandle_(hostHandle),
          leser_(dynamic_cast<const kr::KXMLReader*>(reader)),
          erklaerung_(erklaerung),
          grenzen_(grenzen),
          xml11_(xml11) {}

    // The reading of block `nummer` (from 1) with the payload's raw text,
    // when the pass read it as the reader would on its own.
    Lesung* gelesen(std::size_t nummer, const char* payload, std::size_t laenge) {
        if (nummer == 0 || nummer > lesungen_.size() || laenge == 0) return nullptr;
        Lesung* l = lesungen_[nummer - 1].get();
        return l != nullptr && l->vollstaendig && l->lesung->eigenstaendig(payload, laenge) ? l : nullptr;
    }

    xercesc::ContentHandler* open(const util::xml::XmlPath& pfad) override {
        // /Kalvor[1]/DatenTeil[1]/Nutzdatenblock[n]/Nutzdaten[1]
        if (leser_ == nullptr || pfad.size() != 4 || pfad[3].position != 1 || pfad[2].position < 1) return nullptr;
        const std::size_t nummer = static_cast<std::size_t>(pfad[2].position);
        auto lesung = std::make_unique<Lesung>(neuerBlock(erklaerung_, nummer), grenzen_);
        lesung->zustand.kontext.xml11 = xml11_;
        lesung->engineLogger = std::make_unique<ZokLoggerAdapter>(hostHandle_);
        if (lesung->engineLogger->isTraceEnabled()) return nullptr;
        lesung->lesung = leser_->beginne(&lesung->zustand.kontext, lesung->engineLogger.get(), &lesung->zustand.fehler);
        if (lesungen_.size() < nummer) lesungen_.resize(nummer);
        aktuell_ = lesung.get();
        lesungen_[nummer - 1] = std::move(lesung);
        return &aktuell_->lesung->handler();
    }

    void close() override {
        aktuell_->vollstaendig = true;
        aktuell_ = nullptr;
    }

private:
    iface::IHostHandle* hostHandle_;
    const kr::KXMLReader* leser_;
    bool erklaerung_;
    const kr::IInstanzGrenzen* grenzen_;
    bool xml11_;
    std::vector<std::unique_ptr<Lesung>> lesungen_;
    Lesung* aktuell_ = nullptr;
};

}  // namespace

XPathQuery nutzdatenAbfrage() {
    XPathQuery header("NutzdatenHeader", XPathQuery::kNoLimit);
    for (const char* pfad :
         {kVersion, kTicket, kEmpfaenger, kEmpfaengerId, kProduktName, kProduktVersion, kDatenLieferant, kInfo}) {
        header.addChild(XPathQuery(pfad, XPathQuery::kNoLimit));
    }
    XPathQuery block("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock", XPathQuery::kNoLimit);
    block.addChild(header);
    block.addChild(XPathQuery("Nutzdaten", XPathQuery::kNoLimit));
    XPathQuery wurzel;
    wurzel.addChild(block);
    wurzel.addChild(XPathQuery("/Kalvor[1]/DatenTeil[1]", XPathQuery::kNoLimit));
    return wurzel;
}

int readNutzdaten(iface::IHostHandle* hostHandle, iface::IVerarbeitungsAuftrag* request, const kr::IXMLReader* reader,
                  bool erklaerung, const kr::IInstanzGrenzen* grenzen) {
    TraceEinstieg trace(2, "mirt::zok2::readNutzdaten");
    iface::IHostLogger* logger = getLogger();
    static const XPathQuery abfrage = nutzdatenAbfrage();

    logger->log(2, "Lese DatenTeil...");
    const std::string& xml = request->getXml();
    // A NUL byte is no character of an XML document; the parser would take
    // it for the end of its input and pass over whatever follows. A delivery
    // in UTF-16 or UTF-32 holds NUL bytes too: its encoding is the reason then.
    if (const void* nul = std::memchr(xml.data(), 0, xml.size())) {
        const std::string kodierung = util::xml::encodingMismatch(xml.data(), xml.size(), "UTF-8");
        logger->log(4, "Fehler beim Lesen der XML-Daten: " +
                           (!kodierung.empty() ? kodierung
                                               : "unzulaessiges Zeichen NUL an Position " +
                                                     util::toString(static_cast<const char*>(nul) - xml.data())));
        return kXmlNichtLesbar;
    }
    // A payload of an XML 1.1 delivery is read as that version reads it.
    const bool xml11 = util::xml::scanRawProlog(xml.data(), xml.size()).xml11;
    NutzdatenStrom strom(hostHandle, reader, erklaerung, grenzen, xml11);
    const XmlResultSet ergebnis =
        util::xml::readXmlBuffer(xml.data(), xml.size(), abfrage, "UTF-8", kNutzdatenPfad, strom);
    if (ergebnis.hasError()) {
        logger->log(4, "Fehler beim Lesen der XML-Daten: " + ergebnis.getMessage());
        return kXmlNichtLesbar;
    }

    const char* datenTeil = nullptr;
    std::size_t datenTeilLaenge = 0;
    if (!ergebnis.getRawValue(kDatenTeilKnoten, datenTeil, datenTeilLaenge)) {
        logger->log(4, "Keinen DatenTeil in den XML-Daten gefunden");
        return kKeinDatenTeil;
    }
    request->setDatenTeil(datenTeil, datenTeilLaenge);

    const std::vector<XmlResultSet> bloecke = ergebnis.getSubResultSets(kBlockKnoten);
    if (bloecke.empty()) {
        logger->log(4, "Kein Nutzdatenblock in den XML-Daten gefunden");
        return kXmlNichtLesbar;
    }

    const std::unique_ptr<iface::IFortschritt> fortschritt = fortschrittFuer(hostHandle);
    std::unique_ptr<ZOKNutzdatenListe> liste = ZOKNutzdatenListe::erzeuge();
    const std::size_t anzahl = bloecke.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
        const XmlResultSet& blockErgebnis = bloecke[i];
        const std::string nummer = util::toString(i + 1);
        if (blockErgebnis.getValueCount(kNutzdatenKnoten) > 1) {
            logger->log(4, "Mehrere Nutzdaten-Elemente innerhalb des " + nummer + ". Nutzdatenblocks gefunden");
            return kMehrereNutzdaten;
        }

        const char* nutzdaten = nullptr;
        std::size_t nutzdatenLaenge = 0;
        const bool mitNutzdaten = blockErgebnis.getRawValue(kNutzdatenKnoten, nutzdaten, nutzdatenLaenge);
        NutzdatenStrom::Lesung* gelesen = mitNutzdaten ? strom.gelesen(i + 1, nutzdaten, nutzdatenLaenge) : nullptr;
        std::unique_ptr<ZOKDaten> block =
            gelesen != nullptr ? std::move(gelesen->block) : neuerBlock(erklaerung, i + 1);
        try {
            leseHeader(blockErgebnis.getSubResultSet(kHeaderKnoten), *block);
        } catch (const XmlResultSet::ParseException& e) {
            logger->log(4, std::string("Fehler beim Einlesen des XML-Daten: ") + e.what() + e.getXPath());
            return kXmlNichtLesbar;
        }

        if (!mitNutzdaten) {
            logger->log(4, "Kein Nutzdaten-Element innerhalb des " + nummer + ". Nutzdatenblock gefunden");
            return kXmlNichtLesbar;
        }

        melde(fortschritt.get(), i, anzahl);
        if (reader == nullptr) {
            logger->log(4, "Kein ZOK-Reader vorhanden");
            return kKeinNutzdatenLeser;
        }
        logger->log(2, "Lese mit ZOK-XML Reader");
        // An empty payload goes to the reader, which refuses it.
        const int rc = gelesen != nullptr ? leseNutzdaten(i + 1, block.get(), erklaerung, gelesen->zustand,
                                                          [gelesen] { gelesen->lesung->schliesse(); })
                                          : readXml(hostHandle, nutzdaten, nutzdatenLaenge, i + 1, reader, block.get(),
                                                    erklaerung, grenzen, xml11);
        if (rc != 0) {
            return rc;
        }
        liste->fuegeHinzu(std::move(block));
    }

    request->setNutzdaten(liste.release());
    melde(fortschritt.get(), anzahl, anzahl);
    return 0;
}

int readXml(iface::IHostHandle* hostHandle, const char* text, std::size_t length, std::size_t nutzdatenIdx,
            const kr::IXMLReader* reader, ZOKDaten* block, bool erklaerung, const kr::IInstanzGrenzen* grenzen,
            bool xml11) {
    LeseZustand zustand(block, grenzen);
    zustand.kontext.xml11 = xml11;
    ZokLoggerAdapter engineLogger(hostHandle);
    return leseNutzdaten(nutzdatenIdx, block, erklaerung, zustand, [&] {
        const std::string payload(text, length);
        reader->read(payload, &zustand.kontext, &engineLogger, &zustand.fehler);
    });
}

}  // namespace mirt::zok2
