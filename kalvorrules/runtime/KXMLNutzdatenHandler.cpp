#include "kalvorrules/runtime/KXMLNutzdatenHandler.h"

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IWobiDaten.h"
#include "kalvorrules/runtime/KXMLIdentifierImpl.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

#include <utility>

namespace kalvorrules_48_0 {

namespace {

using xercesc::XMLString;

constexpr XMLCh kNutzdaten[] = u"Nutzdaten";
constexpr XMLCh kAnhaenge[] = u"Anhaenge";
constexpr XMLCh kVersion[] = u"version";
constexpr XMLCh kArt[] = u"art";
constexpr XMLCh kAlias[] = u"alias";
constexpr XMLCh kReferenzId[] = u"referenzId";
constexpr XMLCh kWobiId[] = u"wobiId";
constexpr XMLCh kVerifikationsId[] = u"verifikationsId";
constexpr XMLCh kSchemaInstanz[] = u"http://www.w3.org/2001/XMLSchema-instance";

constexpr char kVersionNichtGesetzt[] = "versionNichtGesetzt";
constexpr char kVersionNichtGesetztText[] = "Es wurde keine Versioninformation für die Datenart gesetzt.";
constexpr char kUngueltigeAttribute[] = "ungueltigeAttributeVorhanden";
constexpr char kUngueltigeAttributeText[] = "Es existieren XML-Elemente mit zusätzlichen ungültigen Attributen.";
constexpr char kAnhaengeVersionNichtGesetzt[] = "anhaengeVersionNichtGesetzt";
constexpr char kAnhaengeVersionNichtGesetztText[] = "Es wurde keine Version für den Vordruck Anhaenge gesetzt.";

bool leer(const XMLCh* text) { return text == nullptr || *text == 0; }

// The name and the zero-terminated local name are the same text.
bool gleicherName(const std::u16string& name, const XMLCh* lokal) {
    for (const char16_t c : name) {
        if (*lokal++ != c) {
            return false;
        }
    }
    return *lokal == 0;
}

// The room the text of a value keeps for the next one.
constexpr std::size_t kTextRaum = 4096;

// The field being entered, over the reader's buffers; its copies are
// identifiers of their own.
class FeldVerweis : public IIdentifier {
public:
    FeldVerweis(const std::string& feldkennung, const std::vector<int>& indizes)
        : feldkennung(feldkennung), indizes(indizes) {}
    const std::string& getFeldkennung() const override { return feldkennung; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return kKeinUsb; }
    IIdentifier* clone() const override { return new KXMLIdentifierImpl(feldkennung, indizes); }

private:
    const std::string& feldkennung;
    const std::vector<int>& indizes;
};

}  // namespace

KXMLNutzdatenHandler::KXMLNutzdatenHandler(const KXMLLeseKontext& kontext_, ILogger* logger_,
                                           std::vector<Einlesefehler>* fehler_, const std::string& datenart_,
                                           const std::string& zusatzKennung_, bool wurzelImPfad_,
                                           const std::string& wurzelName_, bool mitWobi_)
    : kontext(kontext_),
      logger(logger_),
      fehler(fehler_),
      datenart(datenart_),
      zusatzKennung(zusatzKennung_),
      wurzelImPfad(wurzelImPfad_),
      wurzelName(wurzelName_),
      mitWobi(mitWobi_) {}

KXMLNutzdatenHandler::~KXMLNutzdatenHandler() = default;

void KXMLNutzdatenHandler::setDocumentLocator(const xercesc::Locator* const locator_) { locator = locator_; }

void KXMLNutzdatenHandler::neuerFehler(const char* code, const char* meldung) {
    fehler->push_back(Einlesefehler{code, meldung});
}

void KXMLNutzdatenHandler::abbrechen(const XMLCh* meldung) const {
    if (locator != nullptr) {
        throw xercesc::SAXParseException(meldung, *locator);
    }
    throw xercesc::SAXParseException(meldung, u"", u"", 0, 0);
}

const XMLCh* KXMLNutzdatenHandler::attribut(const xercesc::Attributes& attrs, const XMLCh* name) const {
    const XMLSize_t n = attrs.getLength();
    for (XMLSize_t i = 0; i < n; ++i) {
        if (leer(attrs.getURI(i)) && XMLString::equals(attrs.getLocalName(i), name)) {
            return attrs.getValue(i);
        }
    }
    return nullptr;
}

KXMLNutzdatenHandler::Attributwert KXMLNutzdatenHandler::attributText(const xercesc::Attributes& attrs,
                                                                      const XMLCh* name) const {
    const XMLCh* wert = attribut(attrs, name);
    if (wert == nullptr) {
        return std::nullopt;
    }
    return transcoder.toUtf8(wert);
}

void KXMLNutzdatenHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                                        const xercesc::Attributes& attrs) {
    if (++tiefe > kMaxTiefe) {
        abbrechen(u"Die XML-Daten sind zu tief verschachtelt");
    }
    if (auslassen > 0) {
        ++auslassen;
        return;
    }
    text.clear();
    if (XMLString::equals(localname, kNutzdaten)) {
        return;
    }
    blattOffen = true;
    const bool anhaenge = XMLString::equals(localname, kAnhaenge);

    // The name of a top-level element (the root's may be replaced); below
    // it, the element's entry knows its name.
    std::string name;
    if (!erwarteWurzel) {
        if (anhaenge || attrs.getLength() == 0) {
            alias.reset();
            referenzId.reset();
        } else {
            alias = attributText(attrs, kAlias);
            referenzId = attributText(attrs, kReferenzId);
            const XMLSize_t erlaubt = (alias ? 1 : 0) + (referenzId ? 1 : 0);
            if (attrs.getLength() > erlaubt) {
                neuerFehler(kUngueltigeAttribute, kUngueltigeAttributeText);
            }
        }
    } else {
        name = transcoder.toUtf8(localname);
        wurzel(attrs, name);
        if (!wurzelImPfad) {
            return;
        }
        if (!wurzelName.empty() && !anhaenge) {
            name = wurzelName;
        }
    }

    if (anhaenge) {
        const Attributwert version = attributText(attrs, kVersion);
        if (!version || version->empty()) {
            neuerFehler(kAnhaengeVersionNichtGesetzt, kAnhaengeVersionNichtGesetztText);
        } else if (attrs.getLength() < 2) {
            kontext.steuerungsInformation->setAnhaengeVersion(*version);
        } else {
            neuerFehler(kUngueltigeAttribute, kUngueltigeAttributeText);
        }
    }

    Knoten& k = knotenFuer(localname, name);
    ++k.zaehler;
    bool ueberzaehlig = false;
    if (kontext.grenzen != nullptr) {
        if (!k.begrenzt) {
            k.grenze = kontext.grenzen->hoechsteInstanz(k.pfad);
            k.begrenzt = true;
        }
        ueberzaehlig = k.grenze != 0 && k.zaehler > k.grenze;
        if (ueberzaehlig && k.zaehler > k.grenze + 1 && ueberzaehligeWerte >= kUeberzaehligeWerte) {
            // Its parent has a child all the same: no field.
            auslassen = 1;
            blattOffen = false;
            alias.reset();
            referenzId.reset();
            if (kontext.ausgelassen != nullptr) {
                ++*kontext.ausgelassen;
            }
            return;
        }
    }
    ebenen.push_back(Ebene{static_cast<int>(k.zaehler), &k, nullptr, ueberzaehlig});
    if (ueberzaehlig) {
        ++offeneUeberzaehlige;
    }
}

KXMLNutzdatenHandler::Knoten& KXMLNutzdatenHandler::knotenFuer(const XMLCh* localname, std::string& name) {
    if (ebenen.empty()) {
        if (name.empty()) {
            name = transcoder.toUtf8(localname);
        }
        std::string pfad = "/" + name;
        Knoten*& k = obereKnoten[pfad];
        if (k == nullptr) {
            k = &alleKnoten.emplace_back();
            k->pfad = std::move(pfad);
            k->name = std::move(name);
        }
        return *k;
    }
    Ebene& oben = ebenen.back();
    Knoten* eltern = oben.knoten;
    // Repeated groups repeat their children's order: the sibling that came
    // next last time is most often the one starting now.
    Knoten* k = oben.letztesKind != nullptr ? oben.letztesKind->folgt : eltern->ersterKind;
    if (k == nullptr || !gleicherName(k->name16, localname)) {
        const std::u16string_view lokal(localname, XMLString::stringLen(localname));
        const auto it = kindKnoten.find(KindSchluessel{eltern, lokal});
        if (it != kindKnoten.end()) {
            k = it->second;
        } else {
            k = &alleKnoten.emplace_back();
            k->name16.assign(lokal);
            k->name = transcoder.toUtf8(localname);
            k->pfad.reserve(eltern->pfad.size() + 1 + k->name.size());
            k->pfad.append(eltern->pfad).append(1, '/').append(k->name);
            kindKnoten.emplace(KindSchluessel{eltern, k->name16}, k);
        }
    }
    if (oben.letztesKind != nullptr) {
        oben.letztesKind->folgt = k;
    } else {
        eltern->ersterKind = k;
    }
    oben.letztesKind = k;
    return *k;
}

void KXMLNutzdatenHandler::wurzel(const xercesc::Attributes& attrs, const std::string& name) {
    const Attributwert version = attributText(attrs, kVersion);
    XMLSize_t erlaubt = 0;
    if (version) {
        kontext.steuerungsInformation->setVersion(*version);
        erlaubt = 1;
    }
    std::string art;
    if (Attributwert a = attributText(attrs, kArt)) {
        art = std::move(*a);
        ++erlaubt;
    } else if ((wurzelImPfad || !zusatzKennung.empty()) && !datenart.empty()) {
        art = datenart;
    } else {
        art = name;
    }
    if (!version || version->empty()) {
        neuerFehler(kVersionNichtGesetzt, kVersionNichtGesetztText);
    }
    kontext.steuerungsInformation->setDatenart(art);

    const XMLSize_t n = attrs.getLength();
    for (XMLSize_t i = 0; i < n; ++i) {
        if (XMLString::equals(attrs.getURI(i), kSchemaInstanz)) {
            ++erlaubt;
        }
    }
    const Attributwert wobiId = attributText(attrs, kWobiId);
    const Attributwert verifikationsId = attributText(attrs, kVerifikationsId);
    erlaubt += (wobiId ? 1 : 0) + (verifikationsId ? 1 : 0);
    if (mitWobi && kontext.wobiDaten != nullptr) {
        if (wobiId && !wobiId->empty()) {
            kontext.wobiDaten->setWobiId(*wobiId);
        }
        if (verifikationsId && !verifikationsId->empty()) {
            kontext.wobiDaten->setVerifikationsId(*verifikationsId);
        }
    }
    erwarteWurzel = false;
    if (n > erlaubt) {
        neuerFehler(kUngueltigeAttribute, kUngueltigeAttributeText);
    }
}

void KXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    if (auslassen > 0) {
        return;
    }
    transcoder.appendUtf8(chars, length, text);
}

void KXMLNutzdatenHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
    if (tiefe > 0) {
        --tiefe;
    }
    if (auslassen > 0) {
        --auslassen;
        return;
    }
    if (XMLString::equals(localname, kNutzdaten)) {
        return;
    }
    if (blattOffen) {
        feldAbschliessen();
    }
    blattOffen = false;
    text.clear();
    alias.reset();
    referenzId.reset();

    if (ebenen.empty()) {
        return;
    }
    Knoten& eigener = *ebenen.back().knoten;
    if (ebenen.back().ueberzaehlig) {
        --offeneUeberzaehlige;
    }
    ebenen.pop_back();
    // A path's parent is the path one level up, always the same entry.
    if (!ebenen.empty() && !eigener.beimElternEingetragen) {
        ebenen.back().knoten->kinder.push_back(&eigener);
        eigener.beimElternEingetragen = true;
    }
    // The next instance of this element counts its children from 1 again.
    for (Knoten* kind : eigener.kinder) {
        kind->zaehler = 0;
    }
}

void KXMLNutzdatenHandler::feldAbschliessen() {
    std::vector<int>& indizes = feldIndizes;
    indizes.clear();
    for (const Ebene& ebene : ebenen) {
        indizes.push_back(ebene.index);
    }
    if (indizes.empty()) {
        return;
    }
    if (offeneUeberzaehlige > 0) {
        ++ueberzaehligeWerte;
    }
    const std::string* pfadText = &ebenen.back().knoten->pfad;
    const std::string& anhaengeVersion = kontext.steuerungsInformation->getAnhaengeVersion();
    if (!anhaengeVersion.empty() && anhaengeVersion != "1" && ebenen.front().knoten->name == "Anhaenge") {
        feldName.assign("/Anhaenge");
        feldName += *pfadText;
        pfadText = &feldName;
        indizes.insert(indizes.begin() + 1, 1);
    }
    const std::string& name = *pfadText;
    if (logger != nullptr && logger->isTraceEnabled()) {
        std::string zeile = "Fuege Element '" + name + "' mit Indices [";
        for (std::size_t i = 0; i < ebenen.size(); ++i) {
            if (i > 0) {
                zeile += ',';
            }
            zeile += std::to_string(indizes[i]);
        }
        zeile += "] und Wert hinzu.";
        logger->trace(zeile);
    }
    const FeldVerweis id(name, indizes);
    Knoten& knoten = *ebenen.back().knoten;
    if (kontext.pfadWerte != nullptr && pfadText == &knoten.pfad) {
        if (!knoten.nummeriert) {
            knoten.pfadNummer = kontext.pfadWerte->nummerFuerPfad(knoten.pfad);
            knoten.nummeriert = true;
        }
        kontext.pfadWerte->addWertUnterPfad(knoten.pfadNummer, id, text);
        // The text keeps its room for the next value, unless it is large.
        if (text.capacity() > kTextRaum) {
            std::string().swap(text);
        }
    } else {
        kontext.daten->addWert(id, std::move(text));
    }
    if (kontext.aliasDaten != nullptr && alias && !alias->empty()) {
        kontext.aliasDaten->addWert(id, *alias);
    }
    if (mitWobi && kontext.wobiDaten != nullptr && referenzId && !referenzId->empty()) {
        kontext.wobiDaten->setReferenzId(id, *referenzId);
    }
}

void KXMLNutzdatenHandler::melde(bool (ILogger::*aktiv)() const, void (ILogger::*schreibe)(const std::string&),
                                 const xercesc::SAXParseException& exc) {
    if (logger != nullptr && (logger->*aktiv)()) {
        (logger->*schreibe)(transcoder.toUtf8(exc.getMessage()));
    }
}

void KXMLNutzdatenHandler::warning(const xercesc::SAXParseException& exc) {
    melde(&ILogger::isWarnEnabled, &ILogger::warn, exc);
}

void KXMLNutzdatenHandler::error(const xercesc::SAXParseException& exc) {
    melde(&ILogger::isErrorEnabled, &ILogger::error, exc);
}

void KXMLNutzdatenHandler::fatalError(const xercesc::SAXParseException& exc) {
    melde(&ILogger::isErrorEnabled, &ILogger::error, exc);
    throw xercesc::SAXParseException(exc);
}

void KXMLNutzdatenHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
    abbrechen(u"Die XML-Daten enthalten eine Dokumenttypdeklaration (DOCTYPE), die nicht zulaessig ist");
}

xercesc::InputSource* KXMLNutzdatenHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
    static const XMLByte kLeer[1] = {0};
    return new xercesc::MemBufInputSource(kLeer, 0, u"", false);
}

}  // namespace kalvorrules_48_0
