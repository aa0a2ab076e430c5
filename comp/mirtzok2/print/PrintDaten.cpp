/*
 * Answers the print classes' questions about one data block by joining the block's values with the
 * field descriptions of the validator's meta model. Most queries turn the identifier into its
 * field id, fetch the meta field through the cache in metaFeld and read one attribute of it;
 * without a meta field they give a neutral answer. Queries by field id or name look up the first
 * instance in the block's value map instead. The constructor numbers the repeated groups before
 * any of this, so all later lookups see the numbered values.
 */
#include "comp/mirtzok2/print/PrintDaten.h"

#include <boost/any.hpp>

#include <climits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/AbortPrintException.h"
#include "comp/mirtzok2/print/KontextNummerierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "util/StringUtils.h"

namespace mirt::print2 {
AbortPrintException::~AbortPrintException() = default;
}  // namespace mirt::print2

namespace mirt::zok2 {

using namespace kalvorrules_48_0;
namespace iface = mirt::plugin2::iface;

namespace {

// Null for a null pointer and also for an identifier that is not an IIdentifier, so a caller that
// needs a real object has to test the result, as getWobiWert does.
const IIdentifier* alsIdentifier(const iface::IPrintIdentifier* id) { return dynamic_cast<const IIdentifier*>(id); }

}  // namespace

PrintDaten::PrintDaten(ZOKDaten* block, unsigned blockIndex, unsigned blockCount, const IKRValidator* validator,
                       iface::IVerarbeitungsInformation* processingObject, std::string ausgabedateiname,
                       iface::IVerarbeitungsOptionen* processingOptions)
    : block(block),
      blockIndex(blockIndex),
      blockCount(blockCount),
      processingObject(processingObject),
      processingOptions(processingOptions),
      ausgabedateiname(std::move(ausgabedateiname)) {
    // The meta model's value conversion turns enumeration keys into their
    // display texts.
    darstellung.add("KonvertiereEnumerationen", "", "j");
    // Without a validator meta stays null, and metaFeld then answers null before it touches the
    // cache or the log.
    if (validator == nullptr) return;
    meta = validator->getMeta();
    // Has to come before any iterator or entry number is taken from the block, because the
    // numbering may replace the value map they refer to.
    nummerierung::bereiteKontexteVor(*block, *validator);
}

PrintDaten::~PrintDaten() = default;

const std::string& PrintDaten::getFeldkennung(const Id* id) const { return id->getFeldkennung(); }

// Null results are cached too, so the model is asked once per id, but the log line for a missing
// field comes with each call. The cast needs a typed null pointer for an unknown field; an empty
// boost::any would make it throw. The const queries fill this mutable cache, so threads sharing
// one object would need a lock.
const IMetaFeld* PrintDaten::metaFeld(const std::string& feldkennung) const {
    if (meta == nullptr) return nullptr;
    auto it = metaFelder.find(feldkennung);
    if (it == metaFelder.end())
        it = metaFelder
                 .emplace(feldkennung, boost::any_cast<const IMetaFeld*>(
                                           meta->getWertParams(schluessel::formular::MetaFeld::text, {feldkennung})))
                 .first;
    // Pseudo-fields ("/_...") have no meta information and need no line.
    if (it->second == nullptr && feldkennung.at(1) != '_')
        getLogger()->log(3, "Meta-Informationen zum Feld " + feldkennung + " nicht gefunden");
    return it->second;
}

const IMetaFeld* PrintDaten::metaFeld(const Id* id) const {
    return id != nullptr ? metaFeld(getFeldkennung(id)) : nullptr;
}

std::string PrintDaten::getWert(const Id* id) const { return block->getWert(alsIdentifier(id)); }

iface::IPrintDatenIterator* PrintDaten::createIterator() const { return block->createPrintIterator(); }

std::string PrintDaten::toKennungstext(const Id* id) const { return block->toKennungstext(alsIdentifier(id)); }

std::string PrintDaten::getKennzahl(const Id* id) const { return sbKz(id, true); }

std::string PrintDaten::getSachbereich(const Id* id) const { return sbKz(id, false); }

// Both numbers take the same way: find the meta field, work out the value of the index field if
// the field depends on one, then ask the meta field with the instance's indexes. A null id ends at
// the missing meta field, so id may be dereferenced after that test.
std::string PrintDaten::sbKz(const Id* id, bool kennzahl) const {
    if (kennzahlenUnterdrueckt) return std::string();
    const IMetaFeld* feld = metaFeld(id);
    if (feld == nullptr) return std::string();
    const std::vector<int>& indizes = id->getIndizes();
    std::string indexWert;
    // The Kennzahl may depend on the value of an index field of the same
    // instance.
    const auto* indexFeld = wertOderNull<schluessel::feld::IndexFieldRequired4SbKzQuery>(*feld);
    // Two cases mean "no index field": the attribute is not set at all, or it is set and holds a
    // null pointer.
    if (indexFeld != nullptr && *indexFeld != nullptr) {
        const std::string& pfad = wertVon<schluessel::feld::PfadName>(**indexFeld);
        // The number of slashes is the number of index levels. For "/A/B/C" n is 3: the first two
        // indexes are taken from the instance and the last is 1, so an instance with {2, 3, 5}
        // asks for the index field at {2, 3, 1}.
        const std::size_t n = util::countChar(pfad, '/');
        // An instance with too few indexes has no index value to ask.
        if (n == 0 || indizes.size() < n - 1) return std::string();
        std::vector<int> idx(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(n - 1));
        idx.push_back(1);
        const auto& werte = block->getWerte();
        const std::uint32_t e = werte.finde(IdentifierView(pfad, idx, -2));
        // Without an entry indexWert stays empty, and the meta field is still asked, with the
        // empty text.
        if (e != ZOKWerte::kKein) indexWert = werte.wert(e);
    }
    return kennzahl ? feld->getKennzahl(indizes, indexWert) : feld->getSbKzEintrag(indizes, indexWert).first;
}

std::string PrintDaten::getFeldtyp(const Id* id) const {
    const IMetaFeld* feld = metaFeld(id);
    return feld != nullptr ? wertVon<schluessel::feld::Feldtyp>(*feld) : std::string();
}

// Only fields of type "Enumeration" are converted, with the display settings filled in the
// constructor. For other types the value comes back unchanged with a level 2 line, and without a
// meta field it comes back unchanged as well.
std::string PrintDaten::getOberflaechenwert(const std::string& feldkennung, const std::string& wert) const {
    const IMetaFeld* feld = metaFeld(feldkennung);
    if (feld == nullptr) return wert;
    if (wertVon<schluessel::feld::Feldtyp>(*feld) == "Enumeration")
        return feld->konvertiereWert(wert, &darstellung, true, nullptr);
    getLogger()->log(2, "Oberflaechenwert konnte nicht bestimmt werden, Feldname: " + feldkennung);
    return wert;
}

std::string PrintDaten::getSonderdruck(const Id* id) const {
    const IMetaFeld* feld = metaFeld(id);
    return feld != nullptr ? wertVon<schluessel::feld::Sonderdruck>(*feld) : std::string();
}

std::string PrintDaten::getFormat(const Id* id) const {
    const IMetaFeld* feld = metaFeld(id);
    if (feld == nullptr) return std::string();
    // An empty boost::any means that the attribute is not set; casting it would throw, so it is
    // tested first.
    const boost::any& format = feld->getWert(schluessel::feld::Format::text);
    return format.empty() ? std::string() : boost::any_cast<const std::string&>(format);
}

// Two different answers for "nothing known": 0 without a meta field, -1 when the field exists but
// sets no number of decimal places.
int PrintDaten::getNachkommastellen(const Id* id) const {
    const IMetaFeld* feld = metaFeld(id);
    if (feld == nullptr) return 0;
    const boost::any& stellen = feld->getWert(schluessel::feld::Nachkommastellen::text);
    return stellen.empty() ? -1 : boost::any_cast<std::int32_t>(stellen);
}

std::string PrintDaten::getWobiWert(const Id* id) const {
    const IIdentifier* iid = alsIdentifier(id);
    return iid != nullptr ? block->getWobiDaten().getReferenzId(iid) : std::string();
}

bool PrintDaten::isErsteSeiteFeld(const Id* id) const {
    const IMetaFeld* feld = metaFeld(id);
    return feld != nullptr && wertVon<schluessel::feld::ErsteSeiteFeld>(*feld);
}

bool PrintDaten::isA12DV() const { return meta != nullptr && wertVon<schluessel::formular::A12DV>(*meta); }

bool PrintDaten::hatWobiDaten() const { return block->getWobiDaten().getAnzahlReferenzen() > 0; }

// The index list has to be as long as the one stored for the field. With A12DV that is one index
// per slash, so "/A/B/C" is looked up at {1, 1, 1}; otherwise, and also without a meta model, it
// is {1, 1} whatever the path.
std::uint32_t PrintDaten::ersteInstanz(const std::string& feldkennung) const {
    const std::vector<int> indizes(isA12DV() ? util::countChar(feldkennung, '/') : 2, 1);
    return block->getWerte().finde(IdentifierView(feldkennung, indizes, -2));
}

bool PrintDaten::createIteratorAb(const std::string& feldkennung,
                                  std::shared_ptr<iface::IPrintDatenIterator>& out) const {
    const std::uint32_t e = ersteInstanz(feldkennung);
    if (e == ZOKWerte::kKein) return false;
    // The lookup gives an entry number while the iterator starts from a position, hence the
    // conversion. When there is no entry, out keeps what it held.
    out.reset(new ZOKDatenIterator(block->getWerte(), block->getWerte().positionVon(e)));
    return true;
}

// Asks for the entry, not its content: an entry with an empty value counts as present.
bool PrintDaten::hatWert(const std::string& feldkennung) const { return ersteInstanz(feldkennung) != ZOKWerte::kKein; }

bool PrintDaten::getPfadName(std::string feldname, std::string& out) const {
    if (meta == nullptr) return false;
    try {
        // The qualified name reaches the free function; unqualified, the member of the same name
        // would be found. It reports failure by a std::runtime_error, which becomes false here
        // with out unassigned; exceptions of other types pass through.
        out = zok2::getPfadName(std::move(feldname), meta);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string PrintDaten::getWertZuFeldname(std::string feldname) const {
    std::string pfad;
    // The name is copied, not moved, because the message below still needs it.
    if (!getPfadName(feldname, pfad))
        throw mirt::print2::AbortPrintException(
            "Feld \"" + feldname + "\" ist nicht in Daten vorhanden oder ist nicht eindeutig.",
            "comp/mirtzok2/print/PrintDaten", __LINE__);
    // One index per slash, without asking isA12DV as ersteInstanz does: "/A/B" is looked up at {1,
    // 1}.
    const std::vector<int> indizes(util::countChar(pfad, '/'), 1);
    const auto& werte = block->getWerte();
    const std::uint32_t e = werte.finde(IdentifierView(pfad, indizes, -2));
    // A known field without a value gives the empty text; the exception is kept for names that
    // cannot be resolved.
    return e != ZOKWerte::kKein ? std::string(werte.wert(e)) : std::string();
}

}  // namespace mirt::zok2
