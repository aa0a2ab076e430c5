/*
 * Turns the values of one data block into the kXML text by one of two routes.
 * KXMLWriterInternal::write first tries schreibeGeordnet, which collects the values as flat
 * records, sorts them by ranks from the meta model and writes the tags while walking them. If
 * names, indices or sizes do not fit that scheme, schreibeBaum builds a tree of Entity nodes
 * instead, sorts it, checks it for gaps and writes it. Both routes share the caches of name kinds
 * and container orders and need wurzel filled beforehand. Records and nodes pile up in members, so
 * one object serves one write.
 */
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
#include "util/Cancellation.h"

#include <boost/any.hpp>

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

namespace sf = schluessel::formular;
namespace sc = schluessel::container;
namespace sfe = schluessel::feld;

constexpr char kAnhaenge[] = "Anhaenge";

// Gives "B" for "/A/B" and the whole text for a path without "/". The result is a view into pfad
// and lives no longer than that text.
std::string_view letzteKomponente(std::string_view pfad) {
    const std::size_t pos = pfad.rfind('/');
    return pos == std::string_view::npos ? pfad : pfad.substr(pos + 1);
}

void attribut(std::string& aus, const char* name, std::string_view wert) {
    aus += ' ';
    aus += name;
    aus += "=\"";
    xmlMaskieren(wert, aus);
    aus += '"';
}

// A field node seen as the identifier of its instance.
class FeldIdentifier : public IIdentifier {
public:
    // The interface hands out a std::vector, so the indices are copied from the node's own index
    // type. The name is still read from the node, which must outlive this object.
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
const Entity* metaZeiger(const boost::any& wert) {
    // The pointer form of any_cast yields null for an empty any and for one of another type, so
    // both end as "not found" rather than as an exception.
    const Entity* const* z = boost::any_cast<const Entity*>(&wert);
    return z != nullptr ? *z : nullptr;
}

boost::any nachPfad(const IMetaDatenartVZApp& meta, const char* schluessel, const std::string& pfad) {
    return meta.getWertParams(schluessel, std::vector<boost::any>{boost::any(pfad)});
}

// Position of each path in the list; the first one counts.
template <class Pfad, class Liste>
void positionen(const Liste* liste, KXMLWriterInternal::Positionen& aus) {
    if (liste == nullptr) {
        return;
    }
    // The counter also moves on for null entries and entries without a path, so a position is the
    // place in the list. A list of /A, null, /B, /A gives /A the position 0 and /B the position 2,
    // as emplace keeps the first.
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

// A path missing from the list gets -1. For ordne this ends the regular write of the name; in
// sortiere it places the node before the listed ones of its kind.
int position(const KXMLWriterInternal::Positionen& p, const std::string& pfad) {
    const auto it = p.find(pfad);
    return it != p.end() ? it->second : -1;
}

// The rank of a group segment: groups after fields, then by position.
constexpr std::uint32_t kGruppe = 1u << 31;
// The largest offset a record of the regular write holds.
constexpr std::size_t kGrenze = std::numeric_limits<std::uint32_t>::max();

// A value of the regular write seen as the identifier of its instance.
class SatzIdentifier : public IIdentifier {
public:
    // Holds references to the name and the indices, so it is meant for a single lookup and must
    // not outlive either.
    SatzIdentifier(const std::string& name, const std::vector<int>& indizes, int usb)
        : name(name), indizes(indizes), usb(usb) {}
    const std::string& getFeldkennung() const override { return name; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return usb; }
    IIdentifier* clone() const override { return new RtExternalIdentifier(*this); }

private:
    const std::string& name;
    const std::vector<int>& indizes;
    const int usb;
};

// The children of one open group as they are written, for the check that
// the instances of each name are numbered 1, 2, ... without a gap. The
// children of one name follow each other.
class Kinder {
public:
    // Under one parent the rank stands for the name, so a new rank ends the run of the name
    // before. The children must therefore come sorted by rank; a name that returned later would be
    // counted from scratch.
    void kind(std::uint32_t rang, int index, const std::string* name) {
        if (anzahl != 0 && rang == letzterRang) {
            ++anzahl;
            groessterIndex = std::max(groessterIndex, index);
            return;
        }
        beende();
        letzterRang = rang;
        letzterName = name;
        anzahl = 1;
        groessterIndex = std::max(0, index);
    }
    // The first name in text order with a gap is reported.
    void schliesse() {
        beende();
        if (luecke != nullptr) {
            throw std::invalid_argument("The given data contains gaps (see " + *luecke + ").");
        }
    }

private:
    // A run is complete when its largest index equals its number of children: 1, 2, 3 gives 3 and
    // 3, while 1, 3 gives 3 against 2 and is a gap. A lone child with index 0 passes, because the
    // largest index is raised to 1. The finding is only noted here; schliesse throws.
    void beende() {
        if (anzahl != 0 && static_cast<std::size_t>(std::max(groessterIndex, 1)) != anzahl &&
            (luecke == nullptr || *letzterName < *luecke)) {
            luecke = letzterName;
        }
        anzahl = 0;
    }

    std::uint32_t letzterRang = 0;
    const std::string* letzterName = nullptr;
    std::size_t anzahl = 0;
    int groessterIndex = 0;
    const std::string* luecke = nullptr;
};

// A tag, unless the text is not written.
void schreibeTag(std::string* aus, const std::string& tag) {
    if (aus != nullptr) {
        *aus += tag;
    }
}

}  // namespace

// --- Entity -------------------------------------------------------------------

KXMLWriterInternal::Entity::Entity(const std::string& fullName_, IndexVektor indizes_, std::string_view elementName_,
                                   bool feld_, int usb_)
    : fullName(fullName_), feld(feld_), usb(usb_), indizes(std::move(indizes_)), elementName(elementName_) {}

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
          // A model without this entry yields an empty text, and write then puts out the version
          // attribute with an empty value.
          const std::string* v = wertOderNull<sf::AppVersion>(meta_);
          return v != nullptr ? *v : std::string();
      }()) {}

KXMLWriterInternal::~KXMLWriterInternal() = default;

// Asks the meta model once per name and remembers the answer. A container is tried before a field;
// a name that is neither raises std::invalid_argument and so ends the write. The tree route keeps
// references and views into the key of the returned pair, so entries of arten must neither move
// nor vanish during the write.
const std::pair<const std::string, KXMLWriterInternal::Art>& KXMLWriterInternal::artVon(const std::string& name) {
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

// --- The regular write ---------------------------------------------------------

const std::string& KXMLWriterInternal::gespeicherterPfad(std::string_view pfad) {
    // Gives one text object per path. tagsVon uses its address as the key, and Feldname keeps
    // pointers and views into it, so pfadTexte must not move its elements as it grows.
    const auto it = pfadIndex.find(pfad);
    if (it != pfadIndex.end()) {
        return *it->second;
    }
    const std::string& text = pfadTexte.emplace_back(pfad);
    pfadIndex.emplace(text, &text);
    return text;
}

const KXMLWriterInternal::Tags& KXMLWriterInternal::tagsVon(const std::string* pfad, std::string_view element) {
    // The key is the address of the path, not its characters, so callers must pass the stored
    // text. Feldname::tags keeps pointers to the entries, which therefore have to stay where they
    // are.
    const auto [it, neu] = tagsJePfad.try_emplace(pfad);
    if (neu) {
        it->second.auf.reserve(element.size() + 2);
        it->second.auf.append(1, '<').append(element).append(1, '>');
        it->second.zu.reserve(element.size() + 3);
        it->second.zu.append("</").append(element).append(1, '>');
    }
    return it->second;
}

// Works out per segment of a field name the rank, element name, path and tags. For "/A/B/f", with
// /A first in the form, /A/B second in /A and the field third in /A/B, the ranks are kGruppe | 0,
// kGruppe | 1 and 2. A name without a leading "/", with an empty segment, without a group above
// the field or with a segment missing from the model's lists does not get geordnet set, and its
// first value sends the write to the tree.
void KXMLWriterInternal::ordne(Feldname& f) {
    const std::string& name = f.text;
    if (name.size() < 2 || name[0] != '/') {
        return;
    }
    const auto ungeordnet = [&f] {
        f.rang.clear();
        f.element.clear();
        f.pfad.clear();
    };
    const Ordnung* eltern = &wurzel;
    std::size_t anfang = 1;
    for (;;) {
        const std::size_t ende = name.find('/', anfang);
        if (ende == anfang || anfang == name.size()) {
            return ungeordnet();
        }
        if (ende == std::string::npos) {
            break;
        }
        const std::string& pfad = gespeicherterPfad(std::string_view(name).substr(0, ende));
        const int stelle = position(eltern->container, pfad);
        if (stelle < 0 || metaZeiger<IMetaContainer>(nachPfad(meta, sf::MetaContainer::text, pfad)) == nullptr) {
            return ungeordnet();
        }
        const std::string_view segment = std::string_view(pfad).substr(anfang);
        // The first segment takes the root element's name when the root group is the root, except
        // for an attachment group, which keeps its own. The empty rang identifies that first
        // segment, so element must be filled before rang.
        f.element.push_back(
            f.rang.empty() && rootGroupAsRoot && segment != kAnhaenge ? std::string_view(rootElementName) : segment);
        f.rang.push_back(kGruppe | static_cast<std::uint32_t>(stelle));
        f.pfad.push_back(&pfad);
        eltern = &ordnungVon(pfad);
        anfang = ende + 1;
    }
    const int stelle = position(eltern->felder, name);
    if (f.rang.empty() || stelle < 0) {
        return ungeordnet();
    }
    // A field's rank is its bare position without the kGruppe bit, which sorts it before the
    // groups of the same parent.
    f.rang.push_back(static_cast<std::uint32_t>(stelle));
    f.element.push_back(std::string_view(name).substr(anfang));
    f.pfad.push_back(&name);
    for (std::size_t j = 0; j < f.element.size(); ++j) {
        f.tags.push_back(&tagsVon(f.pfad[j], f.element[j]));
        // A start and an end tag around a name of n characters take 2n + 5 characters together, so
        // 7 for a name of one character.
        f.tagRaum += 2 * f.element[j].size() + 5;
    }
    f.geordnet = true;
}

std::uint32_t KXMLWriterInternal::feldname(const std::string& name) {
    // Values mostly come name by name.
    if (!namen.empty() && namen[letzterName]->text == name) {
        return letzterName;
    }
    const auto it = namenIndex.find(name);
    // The number returned is the place in namen; the records store it instead of the text, so
    // entries of namen must not be reordered.
    if (it != namenIndex.end()) {
        return letzterName = it->second;
    }
    auto f = std::make_unique<Feldname>();
    f->art = artVon(name).second;
    // The text has to be in place before ordne runs, because ordne keeps a pointer to it and views
    // into it. The unique_ptr keeps them valid when namen grows.
    f->text = name;
    // Containers and transient fields get a number but no ranks, since schreibeGeordnet skips
    // their values.
    if (f->art == Art::Feld) {
        ordne(*f);
    }
    letzterName = static_cast<std::uint32_t>(namen.size());
    namenIndex.emplace(f->text, letzterName);
    namen.push_back(std::move(f));
    return letzterName;
}

void KXMLWriterInternal::schreibeFeld(std::string& aus, const Feldname& f, const int* indizes, int usb,
                                      std::string_view wert) {
    // The prepared start tag has no place for an attribute, so with WOBI data the tag is put
    // together here. The lookup wants the index of each level, hence the copy of f.rang.size()
    // numbers into a reused vector. An empty reference id leaves the attribute out.
    if (wobiAnnotation && wobiDaten != nullptr) {
        aus += '<';
        aus += f.element.back();
        referenzIndizes.assign(indizes, indizes + f.rang.size());
        const SatzIdentifier id(f.text, referenzIndizes, usb);
        const std::string referenzId = wobiDaten->getReferenzId(&id);
        if (!referenzId.empty()) {
            attribut(aus, "referenzId", referenzId);
        }
        aus += '>';
    } else {
        aus += f.tags.back()->auf;
    }
    // Without masking the value goes out byte for byte, so it must already be valid element
    // content.
    if (werteMaskieren) {
        xmlMaskieren(wert, aus);
    } else {
        aus += wert;
    }
    aus += f.tags.back()->zu;
}

// Works in three steps: collect the values as records, group and sort them, then walk them once
// while opening and closing tags. It returns false only while collecting, before inhalt or
// anhaenge is touched, so write can still take the tree. An unknown name, a missing index or a gap
// raises std::invalid_argument, as it does on the tree route.
bool KXMLWriterInternal::schreibeGeordnet(const IDaten& d, std::string& inhalt, std::string& anhaenge) {
    const std::unique_ptr<IDatenIterator> it(d.createIterator());
    if (!it) {
        throw std::invalid_argument("Internal error: the method KXMLWriter::write got no iterator over the data.");
    }
    // The top-level groups by the rank of their segment and their index.
    std::vector<std::uint64_t> oben;
    std::vector<std::uint32_t> obenAnzahl;
    FlacheHashtabelle<std::uint64_t, std::uint32_t, std::hash<std::uint64_t>> obenIndex;
    std::uint64_t letzterSchluessel = 0;
    std::uint32_t letztesOben = 0;
    std::string wertKopie;
    // A request its caller has given up ends after a group of values, and
    // below after a top-level group.
    unsigned gezaehlt = 0;
    for (; it->hasNext(); it->next()) {
        mirt::util::checkCancelledEvery(gezaehlt);
        const IIdentifier& id = it->getIdentifier();
        const std::uint32_t n = feldname(id.getFeldkennung());
        const Feldname& f = *namen[n];
        if (f.art != Art::Feld) {
            continue;
        }
        const std::vector<int>& indizes = id.getIndizes();
        if (indizes.empty()) {
            throw std::invalid_argument("The field identifier '" + f.text + "' has no index.");
        }
        // Each segment needs exactly one index, so "/A/B/f" must come with three. Other counts go
        // to the tree, which takes 0 for a missing group index.
        if (!f.geordnet || indizes.size() != f.rang.size()) {
            return false;
        }
        // Rank in the upper half, index in the lower. Flipping the top bit of the index makes the
        // unsigned order match the signed one: -1 becomes 0x7FFFFFFF, 0 becomes 0x80000000 and 1
        // becomes 0x80000001. Sorting the bare keys thus sorts by rank and then by index.
        const std::uint64_t schluessel =
            (std::uint64_t{f.rang[0]} << 32) | (static_cast<std::uint32_t>(indizes[0]) ^ kGruppe);
        // A value in the same top-level group as the one before it needs no hash lookup. The test
        // for an empty oben is needed because letzterSchluessel starts at 0 without standing for a
        // group.
        if (oben.empty() || schluessel != letzterSchluessel) {
            const auto [eintrag, neu] = obenIndex.emplace(schluessel, static_cast<std::uint32_t>(oben.size()));
            if (neu) {
                oben.push_back(schluessel);
                obenAnzahl.push_back(0);
            }
            letztesOben = eintrag->second;
            letzterSchluessel = schluessel;
        }
        ++obenAnzahl[letztesOben];
        const std::string_view wert = it->getWertSicht(wertKopie);
        // The records keep offsets and lengths in 32 bits, so the regular write gives up before
        // one of them would be cut off.
        if (saetze.size() >= kGrenze || indexPuffer.size() + indizes.size() > kGrenze ||
            wertPuffer.size() + wert.size() > kGrenze) {
            return false;
        }
        saetze.push_back(Wertsatz{n, static_cast<std::uint32_t>(indexPuffer.size()),
                                  static_cast<std::uint32_t>(wertPuffer.size()),
                                  static_cast<std::uint32_t>(wert.size()), letztesOben, id.getUsb()});
        indexPuffer.insert(indexPuffer.end(), indizes.begin(), indizes.end());
        wertPuffer += wert;
    }

    // From here on there is no way back to the tree: the method finishes or throws.
    geordnet = true;
    // Room for the whole text at once, so that a long text is not moved to
    // ever larger buffers as it grows: the values and, per value, the tags
    // of its field and of every group above it. That is more than the
    // groups the values share take, but room that is never written is
    // never touched.
    std::size_t umfang = wertPuffer.size() + 2 * rootElementName.size() + 256;
    for (const Wertsatz& w : saetze) {
        umfang += namen[w.name]->tagRaum;
    }
    inhalt.reserve(inhalt.size() + umfang);
    // The records top-level group by top-level group, each in the order of
    // arrival; the groups in the form's order.
    std::vector<std::uint32_t> anfang(oben.size() + 1, 0);
    // Running sums turn the counts into ranges of folge. Counts of 2 and 1 give 0, 2, 3, so the
    // first group owns the places 0 and 1 and the second the place 2.
    for (std::size_t o = 0; o < oben.size(); ++o) {
        anfang[o + 1] = anfang[o] + obenAnzahl[o];
    }
    std::vector<std::uint32_t> folge(saetze.size());
    {
        // frei holds the next open place of each group. Handing the records out by rising number
        // keeps their order of arrival within the group, which the comparison of shapes below
        // relies on.
        std::vector<std::uint32_t> frei(anfang.begin(), anfang.end() - 1);
        for (std::uint32_t s = 0; s < saetze.size(); ++s) {
            folge[frei[saetze[s].oben]++] = s;
        }
    }
    std::vector<std::uint32_t> obenFolge(oben.size());
    std::iota(obenFolge.begin(), obenFolge.end(), 0u);
    // obenIndex lets each key into oben once, so no two groups compare equal and the order is
    // fully determined.
    std::sort(obenFolge.begin(), obenFolge.end(),
              [&oben](std::uint32_t a, std::uint32_t b) { return oben[a] < oben[b]; });
    // Below the top level: segment by segment by rank and index; values of
    // one instance in the order of arrival.
    const auto vor = [this](std::uint32_t a, std::uint32_t b) {
        const std::vector<std::uint32_t>& ra = namen[saetze[a].name]->rang;
        const std::vector<std::uint32_t>& rb = namen[saetze[b].name]->rang;
        const int* ia = indexPuffer.data() + saetze[a].indizes;
        const int* ib = indexPuffer.data() + saetze[b].indizes;
        // Level 0 is skipped, since both records lie in the same top-level group. If one name ends
        // in a field where the other goes on into a group, the kGruppe bit makes the ranks differ
        // there, so the shorter name does not run out undecided. What remains equal has the same
        // name and the same indices, and the record number decides.
        const std::size_t n = std::min(ra.size(), rb.size());
        for (std::size_t j = 1; j < n; ++j) {
            if (ra[j] != rb[j]) {
                return ra[j] < rb[j];
            }
            if (ia[j] != ib[j]) {
                return ia[j] < ib[j];
            }
        }
        return a < b;
    };

    // The open groups, the top-level one first.
    struct Ebene {
        std::uint32_t rang;
        int index;
        const std::string* zu;
        Kinder kinder;
    };
    std::vector<Ebene> ebenen;
    Kinder obenKinder;
    // A group whose records have, in the order of arrival, the names and
    // the indices below the top level of the group before takes that
    // group's order: the order depends on nothing else. `vorige` holds the
    // records of the group before as they arrived, `muster` their order
    // (as places among them).
    std::vector<std::uint32_t> vorige;
    std::vector<std::uint32_t> muster;
    const auto gleicheGestalt = [this](std::uint32_t a, std::uint32_t b) {
        if (saetze[a].name != saetze[b].name) {
            return false;
        }
        // Records of one name have equally many indices, because collecting admitted exactly
        // rang.size() of them. The first index is left out, as it belongs to the top-level group
        // and not to the shape below it.
        const int* ia = indexPuffer.data() + saetze[a].indizes;
        const int* ib = indexPuffer.data() + saetze[b].indizes;
        return std::equal(ia + 1, ia + namen[saetze[a].name]->rang.size(), ib + 1);
    };
    for (const std::uint32_t o : obenFolge) {
        mirt::util::checkCancelled();
        const auto von = folge.begin() + anfang[o];
        const auto bis = folge.begin() + anfang[o + 1];
        const auto anzahl = static_cast<std::size_t>(bis - von);
        // Each group holds at least one record, so the first one differs in size from the empty
        // vorige and gets sorted. If records 7, 8, 9 led to the muster 2, 0, 1, a following group
        // 10, 11, 12 of the same shape is written as 12, 10, 11 without a sort.
        if (anzahl != vorige.size() || !std::equal(von, bis, vorige.begin(), gleicheGestalt)) {
            muster.resize(anzahl);
            std::iota(muster.begin(), muster.end(), 0u);
            std::sort(muster.begin(), muster.end(),
                      [&von, &vor](std::uint32_t a, std::uint32_t b) { return vor(von[a], von[b]); });
        }
        // The arrival order has to be saved before the loop overwrites the range: the loop reads
        // from the copy, and the next group is compared with it.
        vorige.assign(von, bis);
        for (std::size_t k = 0; k < anzahl; ++k) {
            von[k] = vorige[muster[k]];
        }
        const Feldname& erster = *namen[saetze[*von].name];
        const int ersterIndex = indexPuffer[saetze[*von].indizes];
        // The attachments go apart; nested ones write only the first child
        // of the top-level group that is named like it.
        const bool anhang = letzteKomponente(*erster.pfad[0]) == kAnhaenge;
        const bool auswahl = anhang && anhaengeVerschachtelt;
        bool gewaehlt = false;
        // aus is where the text of this group goes. Null means that tags and values are dropped
        // while the walk, and with it the gap check, goes on; nested attachments start that way
        // until the chosen child opens.
        std::string* aus = !anhang ? &inhalt : auswahl ? nullptr : &anhaenge;
        const auto schliesseEbene = [&] {
            Ebene& e = ebenen.back();
            // The check also runs for groups whose text is dropped, so unwritten attachments must
            // be numbered without gaps too. At size 2 the level directly below the attachment
            // group is closing, so its end tag is still written and the output is then switched
            // off again.
            e.kinder.schliesse();
            schreibeTag(aus, *e.zu);
            if (auswahl && ebenen.size() == 2) {
                aus = nullptr;
            }
            ebenen.pop_back();
        };
        obenKinder.kind(erster.rang[0], ersterIndex, erster.pfad[0]);
        schreibeTag(aus, erster.tags[0]->auf);
        ebenen.push_back(Ebene{erster.rang[0], ersterIndex, &erster.tags[0]->zu, {}});
        for (auto s = von; s != bis; ++s) {
            const Wertsatz& w = saetze[*s];
            const Feldname& f = *namen[w.name];
            const int* indizes = indexPuffer.data() + w.indizes;
            const std::size_t gruppen = f.rang.size() - 1;
            // Counts how many open groups the value shares; the top-level one is shared in any
            // case, so the count starts at 1. If B[1] and C[1] are open below the top and the next
            // value lies in B[2], gleich stays 1, C and B are closed in turn, and B[2] is opened.
            std::size_t gleich = 1;
            while (gleich < ebenen.size() && gleich < gruppen && ebenen[gleich].rang == f.rang[gleich] &&
                   ebenen[gleich].index == indizes[gleich]) {
                ++gleich;
            }
            while (ebenen.size() > gleich) {
                schliesseEbene();
            }
            while (ebenen.size() < gruppen) {
                const std::size_t j = ebenen.size();
                // A group is counted with its parent once, at the moment it opens, and values that
                // share the open group do not count it again. This has to precede the push, after
                // which back() is the new group itself.
                ebenen.back().kinder.kind(f.rang[j], indizes[j], f.pfad[j]);
                if (auswahl && j == 1 && !gewaehlt && letzteKomponente(*f.pfad[j]) == kAnhaenge) {
                    gewaehlt = true;
                    aus = &anhaenge;
                }
                schreibeTag(aus, f.tags[j]->auf);
                ebenen.push_back(Ebene{f.rang[j], indizes[j], &f.tags[j]->zu, {}});
            }
            ebenen.back().kinder.kind(f.rang[gruppen], indizes[gruppen], &f.text);
            const std::string_view wert(wertPuffer.data() + w.wert, w.laenge);
            // The chosen child may also be a field directly below the attachment group. It is
            // written on its own, and aus stays null, so its siblings are still left out.
            if (auswahl && gruppen == 1 && !gewaehlt && f.element[gruppen] == kAnhaenge) {
                gewaehlt = true;
                schreibeFeld(anhaenge, f, indizes, w.usb, wert);
            } else if (aus != nullptr) {
                schreibeFeld(*aus, f, indizes, w.usb, wert);
            }
        }
        while (!ebenen.empty()) {
            schliesseEbene();
        }
    }
    // The top-level groups are checked last, so a gap further down is reported before one among
    // them.
    obenKinder.schliesse();
    return true;
}

// --- The element tree -------------------------------------------------------------

void KXMLWriterInternal::baueBaum(const IDaten& d) {
    const std::unique_ptr<IDatenIterator> it(d.createIterator());
    if (!it) {
        throw std::invalid_argument("Internal error: the method KXMLWriter::write got no iterator over the data.");
    }
    unsigned gezaehlt = 0;
    for (; it->hasNext(); it->next()) {
        mirt::util::checkCancelledEvery(gezaehlt);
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
        // For "/A/B/f" erster is 0 and zweiter is 2, which gives the path "/A" and the component
        // "A". Together with the first index the component identifies the top-level node, so /A
        // with index 1 and /A with index 2 become two nodes.
        const std::size_t zweiter = erster == std::string::npos ? std::string::npos : name.find('/', erster + 1);
        const std::string_view pfad = std::string_view(name).substr(0, zweiter);
        const std::string_view komponente = pfad.substr(erster == std::string::npos ? 0 : erster + 1);
        const int ersterIndex = id.getIndizes()[0];
        Entity*& eintrag = topLevelIndex[Kindschluessel{komponente, ersterIndex}];
        if (eintrag == nullptr) {
            // The null parent marks a key that holds a whole path; gruppenpfad keys deeper paths
            // by the address of their parent's text. The node refers to the stored text and its
            // element name is a view into it, so entries of gruppenpfade must stay in place.
            const std::string& gespeichert =
                gruppenpfade.try_emplace(PfadSchluessel{nullptr, pfad}, pfad).first->second;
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

const std::string& KXMLWriterInternal::gruppenpfad(const std::string& eltern, std::string_view komponente) {
    // The parent's address is part of the key, so eltern must be a stored text, such as a node's
    // fullName, and not a temporary. The result is stored as well and serves as the parent for the
    // next level.
    const auto [it, neu] = gruppenpfade.try_emplace(PfadSchluessel{&eltern, komponente});
    if (neu) {
        it->second.reserve(eltern.size() + 1 + komponente.size());
        it->second.append(eltern).append(1, '/').append(komponente);
    }
    return it->second;
}

// Goes down one level per call until a single component is left. Below /A, "/A/B/f" leaves the
// rest "/B/f" with trenner at 2, so the group B is found or made; the next call is left with "/f",
// finds no further slash and adds the field node there.
void KXMLWriterInternal::fuegeEin(Entity& eltern, const IIdentifier& id, const std::string& name, std::string wert) {
    const std::string& fullName = eltern.fullName;
    if (name.compare(0, fullName.size(), fullName) != 0) {
        throw std::invalid_argument("Wrong call to addChild. Fullname: '" + fullName + "', Child: '" + name + "'.");
    }
    // `name` lives as long as the write, so the keys may refer to it.
    const std::string_view rest = std::string_view(name).substr(fullName.size());
    const std::size_t trenner = rest.size() > 1 ? rest.find('/', 1) : std::string_view::npos;
    if (trenner == std::string_view::npos) {
        // No earlier node is looked for, so two values of one instance become two nodes, and both
        // count in pruefeLuecken.
        Entity& feld =
            knoten.emplace_back(name, IndexVektor(id.getIndizes()), letzteKomponente(name), true, id.getUsb());
        feld.wert = std::move(wert);
        eltern.children.push_back(&feld);
        return;
    }
    // The next level is a group: the indices down to it, missing ones 0. The
    // latest group is the likeliest; any other is found by its key, so many
    // rows of a list stay linear.
    const IndexVektor alle(id.getIndizes());
    // A node has one index per level, so their number is the place of the next level's index:
    // directly below a top-level group k is 1. If the identifier has no index there, the group
    // gets 0.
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
        // A new group is entered in three places: gruppen for later lookups, letzteGruppe for the
        // quick test, and children, which sorting and writing work on.
        gruppen.emplace(GruppenSchluessel{&eltern, schluessel}, gruppe);
        eltern.letzteGruppe = {schluessel, gruppe};
        eltern.children.push_back(gruppe);
    }
    fuegeEin(*gruppe, id, name, std::move(wert));
}

const KXMLWriterInternal::Ordnung& KXMLWriterInternal::ordnungVon(const std::string& pfad) {
    const auto it = ordnungen.find(pfad);
    if (it != ordnungen.end()) {
        return it->second;
    }
    // A path that is no container gets two empty orders, so sortiere gives its children the
    // position -1. That result is remembered like any other.
    Ordnung ordnung;
    if (const IMetaContainer* c = metaZeiger<IMetaContainer>(nachPfad(meta, sf::MetaContainer::text, pfad))) {
        positionen<sc::PfadName>(wertOderNull<sc::ContainerListe>(*c), ordnung.container);
        positionen<sfe::PfadName>(wertOderNull<sc::FelderListe>(*c), ordnung.felder);
    }
    return ordnungen.emplace(pfad, std::move(ordnung)).first->second;
}

// Fields come before groups, then the model's position decides, then the indices, so [1, 2]
// precedes [1, 3]. The sort has to be stable: nodes that tie keep the order in which their values
// came or, at the top level, the order set by schreibeBaum.
void KXMLWriterInternal::sortiere(Liste& liste, const Ordnung& ordnung) {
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
        const auto ende =
            a->indizes.begin() + static_cast<std::ptrdiff_t>(std::min(a->indizes.size(), b->indizes.size()));
        const auto [ia, ib] = std::mismatch(a->indizes.begin(), ende, b->indizes.begin());
        return ia != ende && *ia < *ib;
    });
}

// Besides checking the numbering it sorts the children of each group on the way down, so schreibe
// depends on it having run. The list passed in must already be sorted by the caller.
void KXMLWriterInternal::pruefeLuecken(Liste& liste) {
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
        // back() needs at least one index. baueBaum refuses values without one, and a group node
        // has one for each of its levels.
        z.groessterIndex = std::max(z.groessterIndex, e->indizes.back());
        ++z.anzahl;
        if (!e->feld) {
            // The descent comes before the check of this list, so a gap deeper down is raised
            // first, as in the regular write.
            sortiere(e->children, ordnungVon(e->fullName));
            pruefeLuecken(e->children);
        }
    }
    // The first name with a gap in text order is reported.
    const Zaehlung* luecke = nullptr;
    for (const Zaehlung& z : zaehlung) {
        // The rule is the one of Kinder: the largest index, at least 1, must equal the number of
        // nodes.
        if (static_cast<std::size_t>(std::max(z.groessterIndex, 1)) != z.anzahl &&
            (luecke == nullptr || *z.name < *luecke->name)) {
            luecke = &z;
        }
    }
    if (luecke != nullptr) {
        throw std::invalid_argument("The given data contains gaps (see " + *luecke->name + ").");
    }
}

// Writes the node and what lies below it in the order of children, so the tree must be sorted
// first. The element name can differ from the last part of the path, because a top-level group may
// carry the root element's name.
void KXMLWriterInternal::schreibe(const Entity& e, std::string& aus) {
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

void KXMLWriterInternal::schreibeBaum(const IDaten& d, std::string& inhalt, std::string& anhaenge) {
    baueBaum(d);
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

    for (const auto& e : liste) {
        mirt::util::checkCancelled();
        if (letzteKomponente(e->fullName) != kAnhaenge) {
            // Attachments go into their own text. When nested, the top-level group itself is not
            // written, only its first child named like it; the others are skipped, although
            // pruefeLuecken has already checked them.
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
}

std::string KXMLWriterInternal::write(const IDaten& d, IWobiDaten* w, const XMLWriterModus& modus, bool nurBaum) {
    wobiDaten = w;
    werteMaskieren = modus.werteMaskieren;
    const std::string spezifikation = MetaHelper::getSchemaSpecificationVersion(meta);
    // An empty version is treated like "1.8". Other versions switch to the nested form, which
    // decides both which attachment element is written and which namespace it gets below.
    anhaengeVerschachtelt = !spezifikation.empty() && spezifikation != "1.8";
    // The top-level groups in the order of the form's containers.
    positionen<sc::PfadName>(wertOderNull<sf::ContainerListe>(meta), wurzel.container);

    const std::string dvlNamespace = MetaHelper::getDVLNamespace(meta);
    std::string attribute;
    if (!dvlNamespace.empty()) {
        attribut(attribute, "xmlns", dvlNamespace);
    }
    attribut(attribute, "version", appVersion);
    if (wobiAnnotation && wobiDaten != nullptr) {
        const std::string wobiId = wobiDaten->getWobiId();
        if (!wobiId.empty()) {
            // Ids that are empty are left out instead of being written as empty attributes.
            attribut(attribute, "wobiId", wobiId);
        }
        const std::string verifikationsId = wobiDaten->getVerifikationsId();
        if (!verifikationsId.empty()) {
            attribut(attribute, "verifikationsId", verifikationsId);
        }
    }

    // The content goes straight into the text, after the root element's
    // start unless the root group is the root.
    std::string text;
    if (!rootGroupAsRoot) {
        text += '<';
        text += rootElementName;
        text += attribute;
        text += '>';
    }
    // Marks the end of the root's start tag, so that the content can be cut off again without
    // losing the tag. It is 0 when the root group is the root.
    const std::size_t inhaltAnfang = text.size();
    std::string anhaenge;
    geordnet = false;
    // The tree is used on request through nurBaum or when the regular write declines the data. An
    // exception from the regular write is passed on and does not lead to a second attempt.
    if (nurBaum || !schreibeGeordnet(d, text, anhaenge)) {
        text.resize(inhaltAnfang);
        anhaenge.clear();
        schreibeBaum(d, text, anhaenge);
    }
    // With the root group as the root, the groups in the text already bear the root element's
    // name, so nothing is wrapped around them. If there was no group to write, an empty root
    // element with its attributes is produced instead.
    if (!rootGroupAsRoot || text.empty()) {
        if (rootGroupAsRoot) {
            text += '<';
            text += rootElementName;
            text += attribute;
            text += '>';
        }
        text += "</";
        text += rootElementName;
        text += '>';
    } else {
        // The first start tag in the text is that of a top-level group and has no attributes yet,
        // so its first ">" is the right place to insert them.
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
        // The first ">" ends the first attachment tag even if that tag carries a reference id,
        // because attribut masks a ">" inside a value.
        anhaenge.insert(anhaenge.find('>'), anhaengeAttribute);
        text += anhaenge;
    }
    return text;
}

}  // namespace kalvorrules_48_0
