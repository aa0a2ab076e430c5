#include "kalvorrules/runtime/KXMLWriterInternal.h"

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IWobiDaten.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "kalvorrules/runtime/KXMLWriter.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <boost/any.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

namespace sf = schluessel::formular;
namespace sc = schluessel::container;
namespace sfe = schluessel::feld;

constexpr char kAnhaenge[] = "Anhaenge";

std::string_view letzteKomponente(std::string_view pfad)
{
    const std::size_t pos = pfad.rfind('/');
    return pos == std::string_view::npos ? pfad : pfad.substr(pos + 1);
}

void attribut(std::string& aus, const char* name, std::string_view wert)
{
    aus += ' ';
    aus += name;
    aus += "=\"";
    xmlMaskieren(wert, aus);
    aus += '"';
}

// A field node seen as the identifier of its instance.
class FeldIdentifier : public IIdentifier {
public:
    explicit FeldIdentifier(const KXMLWriterInternal::Entity& e)
        : entity(e), indizes(e.indizes.begin(), e.indizes.end()) {}
    const std::string& getFeldkennung() const override { return entity.fullName; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return entity.usb; }
    IIdentifier* clone() const override { return new RtExternalIdentifier(*this); }

private:
    const KXMLWriterInternal::Entity& entity;
    const std::vector<int> indizes;
};

// The entity a meta lookup by path answers; null for none.
template <class Entity>
const Entity* metaZeiger(const boost::any& wert)
{
    const Entity* const* z = boost::any_cast<const Entity*>(&wert);
    return z != nullptr ? *z : nullptr;
}

boost::any nachPfad(const IMetaDatenartVZApp& meta, const char* schluessel, const std::string& pfad)
{
    return meta.getWertParams(schluessel, std::vector<boost::any>{boost::any(pfad)});
}

// Position of each path in the list; the first one counts.
template <class Pfad, class Liste>
void positionen(const Liste* liste, KXMLWriterInternal::Positionen& aus)
{
    if (liste == nullptr) {
        return;
    }
    int position = 0;
    for (const auto* eintrag : *liste) {
        if (eintrag != nullptr) {
            if (const std::string* pfad = wertOderNull<Pfad>(*eintrag)) {
                aus.emplace(*pfad, position);
            }
        }
        ++position;
    }
}

int position(const KXMLWriterInternal::Positionen& p, const std::string& pfad)
{
    const auto it = p.find(pfad);
    return it != p.end() ? it->second : -1;
}

}  // namespace

// --- Entity -------------------------------------------------------------------

KXMLWriterInternal::Entity::Entity(const std::string& fullName_, IndexVektor indizes_, std::string_view elementName_,
                                   bool feld_, int usb_)
    : fullName(fullName_), feld(feld_), usb(usb_), indizes(std::move(indizes_)), elementName(elementName_)
{
}

// --- KXMLWriterInternal -----------------------------------------------------------

KXMLWriterInternal::KXMLWriterInternal(const IMetaDatenartVZApp& meta_)
    : meta(meta_),
      rootGroupAsRoot(MetaHelper::isRootGroupLevelAsRoot(meta_)),
      rootElementName(MetaHelper::getRootElementName(meta_)),
      anhaengeVersion(MetaHelper::getAnhaengeVersion(meta_)),
      wobiAnnotation(
          !meta_.getWertParams(sf::Annotation::text, std::vector<boost::any>{boost::any(std::string("WOBI_DV"))})
               .empty()),
      appVersion([&meta_] {
          const std::string* v = wertOderNull<sf::AppVersion>(meta_);
          return v != nullptr ? *v : std::string();
      }())
{
}

KXMLWriterInternal::~KXMLWriterInternal() = default;

const std::pair<const std::string, KXMLWriterInternal::Art>& KXMLWriterInternal::artVon(const std::string& name)
{
    const auto it = arten.find(name);
    if (it != arten.end()) {
        return *it;
    }
    Art art;
    if (metaZeiger<IMetaContainer>(nachPfad(meta, sf::MetaContainer::text, name)) != nullptr) {
        art = Art::Container;
    } else if (const IMetaFeld* feld = metaZeiger<IMetaFeld>(nachPfad(meta, sf::MetaFeld::text, name))) {
        art = MetaHelper::isTransientField(*feld) ? Art::Transient : Art::Feld;
    } else {
        throw std::invalid_argument("The field identifier '" + name + "' is not modelled in the meta data.");
    }
    return *arten.emplace(name, art).first;
}

void KXMLWriterInternal::baueBaum(const IDaten& d)
{
    const std::unique_ptr<IDatenIterator> it(d.createIterator());
    if (!it) {
        throw std::invalid_argument("Internal error: the method KXMLWriter::write got no iterator over the data.");
    }
    for (; it->hasNext(); it->next()) {
        const IIdentifier& id = it->getIdentifier();
        const auto& [name, art] = artVon(id.getFeldkennung());
        if (art != Art::Feld) {
            continue;
        }
        if (id.getIndizes().empty()) {
            throw std::invalid_argument("The field identifier '" + name + "' has no index.");
        }
        // The top-level group: the name up to its second "/".
        const std::size_t erster = name.find('/');
        const std::size_t zweiter = erster == std::string::npos ? std::string::npos : name.find('/', erster + 1);
        const std::string_view pfad = std::string_view(name).substr(0, zweiter);
        const std::string_view komponente = pfad.substr(erster == std::string::npos ? 0 : erster + 1);
        const int ersterIndex = id.getIndizes()[0];
        Entity*& eintrag = topLevelIndex[Kindschluessel{komponente, ersterIndex}];
        if (eintrag == nullptr) {
            const std::string& gespeichert = gruppenpfade.try_emplace(PfadSchluessel{nullptr, pfad}, pfad).first->second;
            std::string_view elementName = std::string_view(gespeichert).substr(pfad.size() - komponente.size());
            if (rootGroupAsRoot && komponente != kAnhaenge) {
                elementName = rootElementName;
            }
            eintrag = &knoten.emplace_back(gespeichert, IndexVektor{ersterIndex}, elementName, false, kKeinUsb);
            topLevel.push_back(eintrag);
        }
        fuegeEin(*eintrag, id, name, it->getWert());
    }
}

const std::string& KXMLWriterInternal::gruppenpfad(const std::string& eltern, std::string_view komponente)
{
    const auto [it, neu] = gruppenpfade.try_emplace(PfadSchluessel{&eltern, komponente});
    if (neu) {
        it->second.reserve(eltern.size() + 1 + komponente.size());
        it->second.append(eltern).append(1, '/').append(komponente);
    }
    return it->second;
}

void KXMLWriterInternal::fuegeEin(Entity& eltern, const IIdentifier& id, const std::string& name, std::string wert)
{
    const std::string& fullName = eltern.fullName;
    if (name.compare(0, fullName.size(), fullName) != 0) {
        throw std::invalid_argument("Wrong call to addChild. Fullname: '" + fullName + "', Child: '" + name + "'.");
    }
    // `name` lives as long as the write, so the keys may refer to it.
    const std::string_view rest = std::string_view(name).substr(fullName.size());
    const std::size_t trenner = rest.size() > 1 ? rest.find('/', 1) : std::string_view::npos;
    if (trenner == std::string_view::npos) {
        Entity& feld = knoten.emplace_back(name, IndexVektor(id.getIndizes()), letzteKomponente(name), true, id.getUsb());
        feld.wert = std::move(wert);
        eltern.children.push_back(&feld);
        return;
    }
    // The next level is a group: the indices down to it, missing ones 0. The
    // latest group is the likeliest; any other is found by its key, so many
    // rows of a list stay linear.
    const IndexVektor alle(id.getIndizes());
    const std::size_t k = eltern.indizes.size();
    const Kindschluessel schluessel{rest.substr(1, trenner - 1), k < alle.size() ? alle[k] : 0};
    Entity* gruppe = nullptr;
    if (eltern.letzteGruppe.second != nullptr && eltern.letzteGruppe.first == schluessel) {
        gruppe = eltern.letzteGruppe.second;
    } else if (const auto* g = gruppen.finde(GruppenSchluessel{&eltern, schluessel})) {
        gruppe = g->second;
    } else {
        const std::string& gespeichert = gruppenpfad(fullName, schluessel.name);
        IndexVektor gruppenIndizes;
        SemanticIndexSpec::sliceInto(alle, 0, static_cast<int>(k + 1), gruppenIndizes);
        gruppe = &knoten.emplace_back(gespeichert, std::move(gruppenIndizes), letzteKomponente(gespeichert), false,
                                      kKeinUsb);
        gruppen.emplace(GruppenSchluessel{&eltern, schluessel}, gruppe);
        eltern.letzteGruppe = {schluessel, gruppe};
        eltern.children.push_back(gruppe);
    }
    fuegeEin(*gruppe, id, name, std::move(wert));
}

const KXMLWriterInternal::Ordnung& KXMLWriterInternal::ordnungVon(const std::string& pfad)
{
    const auto it = ordnungen.find(pfad);
    if (it != ordnungen.end()) {
        return it->second;
    }
    Ordnung ordnung;
    if (const IMetaContainer* c = metaZeiger<IMetaContainer>(nachPfad(meta, sf::MetaContainer::text, pfad))) {
        positionen<sc::PfadName>(wertOderNull<sc::ContainerListe>(*c), ordnung.container);
        positionen<sfe::PfadName>(wertOderNull<sc::FelderListe>(*c), ordnung.felder);
    }
    return ordnungen.emplace(pfad, std::move(ordnung)).first->second;
}

void KXMLWriterInternal::sortiere(Liste& liste, const Ordnung& ordnung)
{
    for (const auto& e : liste) {
        e->position = position(e->feld ? ordnung.felder : ordnung.container, e->fullName);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Entity* a, const Entity* b) {
        if (a->feld != b->feld) {
            return a->feld;
        }
        if (a->position != b->position) {
            return a->position < b->position;
        }
        // The first differing index decides; equal up to the shorter: no order.
        const auto ende = a->indizes.begin() + static_cast<std::ptrdiff_t>(std::min(a->indizes.size(), b->indizes.size()));
        const auto [ia, ib] = std::mismatch(a->indizes.begin(), ende, b->indizes.begin());
        return ia != ende && *ia < *ib;
    });
}

void KXMLWriterInternal::pruefeLuecken(Liste& liste)
{
    // Per full name: the largest last index and the number of nodes. Names
    // are stored once per write, so the same name is mostly the same text
    // object, and nodes of one name mostly follow each other.
    struct Zaehlung {
        const std::string* name;
        int groessterIndex;
        std::size_t anzahl;
    };
    std::vector<Zaehlung> zaehlung;
    std::size_t letzte = 0;
    for (const auto& e : liste) {
        if (zaehlung.empty() || zaehlung[letzte].name != &e->fullName) {
            letzte = 0;
            while (letzte < zaehlung.size() && *zaehlung[letzte].name != e->fullName) {
                ++letzte;
            }
            if (letzte == zaehlung.size()) {
                zaehlung.push_back(Zaehlung{&e->fullName, 0, 0});
            }
        }
        Zaehlung& z = zaehlung[letzte];
        z.groessterIndex = std::max(z.groessterIndex, e->indizes.back());
        ++z.anzahl;
        if (!e->feld) {
            sortiere(e->children, ordnungVon(e->fullName));
            pruefeLuecken(e->children);
        }
    }
    // The first name with a gap in text order is reported.
    const Zaehlung* luecke = nullptr;
    for (const Zaehlung& z : zaehlung) {
        if (static_cast<std::size_t>(std::max(z.groessterIndex, 1)) != z.anzahl &&
            (luecke == nullptr || *z.name < *luecke->name)) {
            luecke = &z;
        }
    }
    if (luecke != nullptr) {
        throw std::invalid_argument("The given data contains gaps (see " + *luecke->name + ").");
    }
}

void KXMLWriterInternal::schreibe(const Entity& e, std::string& aus)
{
    aus += '<';
    aus += e.elementName;
    if (e.feld && wobiAnnotation && wobiDaten != nullptr) {
        const FeldIdentifier id(e);
        const std::string referenzId = wobiDaten->getReferenzId(&id);
        if (!referenzId.empty()) {
            attribut(aus, "referenzId", referenzId);
        }
    }
    aus += '>';
    if (e.feld) {
        if (werteMaskieren) {
            xmlMaskieren(e.wert, aus);
        } else {
            aus += e.wert;
        }
    } else {
        for (const auto& kind : e.children) {
            schreibe(*kind, aus);
        }
    }
    aus += "</";
    aus += e.elementName;
    aus += '>';
}

std::string KXMLWriterInternal::write(const IDaten& d, IWobiDaten* w, const XMLWriterModus& modus)
{
    wobiDaten = w;
    werteMaskieren = modus.werteMaskieren;
    baueBaum(d);

    // The top-level groups in the order of the form's containers.
    Ordnung wurzel;
    positionen<sc::PfadName>(wertOderNull<sf::ContainerListe>(meta), wurzel.container);
    // First in the order of their keys (path length, index, path), then by
    // the form's order.
    Liste liste = std::move(topLevel);
    std::sort(liste.begin(), liste.end(), [](const Entity* a, const Entity* b) {
        if (a->fullName.size() != b->fullName.size()) {
            return a->fullName.size() < b->fullName.size();
        }
        if (a->indizes[0] != b->indizes[0]) {
            return a->indizes[0] < b->indizes[0];
        }
        return a->fullName < b->fullName;
    });
    sortiere(liste, wurzel);
    pruefeLuecken(liste);

    const std::string spezifikation = MetaHelper::getSchemaSpecificationVersion(meta);
    const bool anhaengeVerschachtelt = !spezifikation.empty() && spezifikation != "1.8";
    std::string inhalt;
    std::string anhaenge;
    for (const auto& e : liste) {
        if (letzteKomponente(e->fullName) != kAnhaenge) {
            schreibe(*e, inhalt);
        } else if (anhaengeVerschachtelt) {
            for (const auto& kind : e->children) {
                if (letzteKomponente(kind->fullName) == kAnhaenge) {
                    schreibe(*kind, anhaenge);
                    break;
                }
            }
        } else {
            schreibe(*e, anhaenge);
        }
    }

    const std::string dvlNamespace = MetaHelper::getDVLNamespace(meta);
    std::string attribute;
    if (!dvlNamespace.empty()) {
        attribut(attribute, "xmlns", dvlNamespace);
    }
    attribut(attribute, "version", appVersion);
    if (wobiAnnotation && wobiDaten != nullptr) {
        const std::string wobiId = wobiDaten->getWobiId();
        if (!wobiId.empty()) {
            attribut(attribute, "wobiId", wobiId);
        }
        const std::string verifikationsId = wobiDaten->getVerifikationsId();
        if (!verifikationsId.empty()) {
            attribut(attribute, "verifikationsId", verifikationsId);
        }
    }

    std::string text;
    if (!rootGroupAsRoot || inhalt.empty()) {
        text.reserve(inhalt.size() + attribute.size() + 2 * rootElementName.size() + 5 + anhaenge.size());
        text += '<';
        text += rootElementName;
        text += attribute;
        text += '>';
        text += inhalt;
        text += "</";
        text += rootElementName;
        text += '>';
    } else {
        text = std::move(inhalt);
        text.insert(text.find('>'), attribute);
    }
    if (!anhaenge.empty()) {
        std::string anhaengeAttribute;
        if (anhaengeVerschachtelt) {
            attribut(anhaengeAttribute, "xmlns", MetaHelper::getAnhaengeNamespace(meta));
        } else if (!dvlNamespace.empty()) {
            attribut(anhaengeAttribute, "xmlns", dvlNamespace);
        }
        attribut(anhaengeAttribute, "version", anhaengeVersion);
        anhaenge.insert(anhaenge.find('>'), anhaengeAttribute);
        text += anhaenge;
    }
    return text;
}

}  // namespace kalvorrules_48_0
