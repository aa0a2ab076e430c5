/*
 * Holds the key of a field value (path, indices and Usb) and turns it into the texts used for
 * display and lookup. Constructors and assignments that take indices from outside reject an empty
 * list, and pruefeSchluessel applies the same rule to foreign identifiers before they serve as
 * keys. The text functions work on the engine's interface instead and cope with a missing index. A
 * path can also be looked up from a field name through the meta model.
 */
#include "comp/mirtzok2/data/ZOKIdentifier.h"

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "util/StringConversion.h"

#include <boost/any.hpp>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

namespace {

const char* const kKeinIndex = "Es muss immer mindestens ein Index angegeben werden";

void pruefeIndizes(const std::vector<int>& indizes) {
    if (indizes.empty()) {
        throw std::invalid_argument(kKeinIndex);
    }
}

void schreibeIndex(std::string& text, int index) {
    text += '[';
    // The unknown key is shown as 0, not as its numeric constant; erzeugeKurztext prints indices
    // without this substitution.
    text += index == kr::kSchluesselUnbekannt ? std::string("0") : util::toString(index);
    text += ']';
}

}  // namespace

// One index per '/' when proEbene is set: "/A/B/C" gives {1, 1, 1}. A path without '/' then gives
// an empty list, which the constructor from a field name rejects. Without proEbene the result is
// {1, 1} whatever the path.
std::vector<int> ZOKIdentifier::einsen(const std::string& pfad, bool proEbene) {
    if (!proEbene) {
        return {1, 1};
    }
    return std::vector<int>(static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/')), 1);
}

ZOKIdentifier::ZOKIdentifier() : indizes{1, 1}, usb(kr::kKeinUsb) {}

ZOKIdentifier::ZOKIdentifier(const ZOKIdentifier& other) = default;

// The source is left without indices, so afterwards it may only be assigned to or destroyed.
ZOKIdentifier::ZOKIdentifier(ZOKIdentifier&& other) noexcept
    : feldkennung(std::move(other.feldkennung)), indizes(std::move(other.indizes)), usb(other.usb) {}

ZOKIdentifier::ZOKIdentifier(std::string feldkennung, std::vector<int> indizes)
    : ZOKIdentifier(std::move(feldkennung), std::move(indizes), kr::kKeinUsb) {}

ZOKIdentifier::ZOKIdentifier(std::string feldkennung, std::vector<int> indizes, int usb)
    : feldkennung(std::move(feldkennung)), indizes(std::move(indizes)), usb(usb) {
    // this-> is needed: the parameter of the same name has already been moved from and is empty.
    pruefeIndizes(this->indizes);
}

ZOKIdentifier::ZOKIdentifier(const kr::IIdentifier& other)
    : feldkennung(other.getFeldkennung()), indizes(other.getIndizes()), usb(other.getUsb()) {
    pruefeIndizes(indizes);
}

// Null gives the default identifier: empty path, indices {1, 1}, no Usb.
ZOKIdentifier::ZOKIdentifier(const kr::IIdentifier* other) : ZOKIdentifier() {
    if (other != nullptr) {
        *this = *other;
    }
}

// The index list is computed from the member feldkennung, so that member must be declared before
// indizes in the class.
ZOKIdentifier::ZOKIdentifier(const std::string& feldname, const kr::IMetaDatenartVZApp* meta)
    : feldkennung(getPfadName(feldname, meta)), indizes(einsen(feldkennung, true)), usb(kr::kKeinUsb) {
    pruefeIndizes(indizes);
}

ZOKIdentifier::~ZOKIdentifier() = default;

// Takes over any implementation of the interface and throws std::invalid_argument when the source
// has no index.
ZOKIdentifier& ZOKIdentifier::operator=(const kr::IIdentifier& other) {
    feldkennung = other.getFeldkennung();
    if (&other != static_cast<const kr::IIdentifier*>(this)) {
        indizes = other.getIndizes();
    }
    pruefeIndizes(indizes);
    usb = other.getUsb();
    return *this;
}

ZOKIdentifier& ZOKIdentifier::operator=(const ZOKIdentifier& other) {
    // The cast selects the overload for the interface; without it this operator would call itself
    // endlessly. Copy assignment therefore checks the indices, which the defaulted copy
    // constructor does not.
    return *this = static_cast<const kr::IIdentifier&>(other);
}

ZOKIdentifier& ZOKIdentifier::operator=(ZOKIdentifier&& other) noexcept {
    feldkennung = std::move(other.feldkennung);
    indizes = std::move(other.indizes);
    usb = other.usb;
    return *this;
}

bool ZOKIdentifier::operator==(const kr::IIdentifier& other) const {
    return feldkennung == other.getFeldkennung() && usb == other.getUsb() && indizes == other.getIndizes();
}

// Uses the same comparison as maps ordered by IdentifierLess, so both agree on the order.
bool ZOKIdentifier::operator<(const kr::IIdentifier& other) const {
    return IdentifierLess::less(view(), IdentifierView(other));
}

// The caller owns the new object.
kr::IIdentifier* ZOKIdentifier::clone() const { return new ZOKIdentifier(*this); }

const std::string& ZOKIdentifier::getQualifier() const {
    static const std::string qualifier("DEFAULT");
    return qualifier;
}

IdentifierView pruefeSchluessel(const kr::IIdentifier& id) {
    IdentifierView view(id);
    pruefeIndizes(view.indizes);
    return view;
}

// Spreads the indices over the path levels. "/A/B/C" with {1, 2, 3} gives "/A[1]/B[2]/C[3]"; with
// {1, 2} only one index is left for the levels before the last, giving "/A[1]/B[*]/C[2]". Surplus
// middle indices are dropped: "/A/B" with {1, 2, 3} gives "/A[1]/B[3]". Text before the first '/'
// is skipped, and a path without '/' gives "".
std::string erzeugeKennungstext(const kr::IIdentifier& id) {
    const std::string& pfad = id.getFeldkennung();
    const std::vector<int>& indizes = id.getIndizes();
    std::string text;
    std::size_t anfang = pfad.find('/');
    if (anfang == std::string::npos) {
        return text;
    }
    text.reserve(pfad.size() - anfang + 4 * indizes.size() + 8);
    // Non-last segments take indices 0 .. n-2; the last one always the last
    // index. Without any index every level shows "*".
    const std::size_t mittlere = indizes.empty() ? 0 : indizes.size() - 1;
    for (std::size_t k = 0;; ++k) {
        const std::size_t ende = pfad.find('/', anfang + 1);
        text.append(pfad, anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        if (ende == std::string::npos) {
            if (indizes.empty()) {
                text += "[*]";
            } else {
                schreibeIndex(text, indizes.back());
            }
            return text;
        }
        if (k < mittlere) {
            schreibeIndex(text, indizes[k]);
        } else {
            text += "[*]";
        }
        anfang = ende;
    }
}

// Keeps just the last path segment and the first and last index: "/A/B/C" with {1, 2, 3} and Usb 4
// gives "C/1.3@4". Different identifiers can share one short text, so it does not serve as a key.
// A single index 5 appears twice, as "C/5.5"; without any index the text ends after the '/'.
std::string erzeugeKurztext(const kr::IIdentifier& id) {
    const std::vector<int>& indizes = id.getIndizes();
    std::string text = letzterPfadteil(id);
    text += '/';
    if (!indizes.empty()) {
        text += util::toString(indizes.front());
        text += '.';
        text += util::toString(indizes.back());
    }
    const int usb = id.getUsb();
    if (usb != kr::kKeinUsb) {
        text += '@';
        text += usb == INT_MIN ? std::string("-2") : util::toString(usb);
    }
    return text;
}

std::string letzterPfadteil(const kr::IIdentifier& id) {
    const std::string& pfad = id.getFeldkennung();
    const std::size_t pos = pfad.rfind('/');
    return pos == std::string::npos ? pfad : pfad.substr(pos + 1);
}

// Expects a leading '/', and the segment must be followed by another one: "/A/B" gives "A", while
// "/A" gives "".
std::string ersterPfadteil(const kr::IIdentifier& id) {
    const std::string& pfad = id.getFeldkennung();
    if (pfad.size() < 2) {
        return std::string();
    }
    const std::size_t pos = pfad.find('/', 1);
    return pos == std::string::npos ? std::string() : pfad.substr(1, pos - 1);
}

std::string getPfadName(std::string feldname, const kr::IMetaDatenartVZApp* meta) {
    try {
        const kr::IMetaFeld* feld = nullptr;
        if (meta != nullptr) {
            // any_cast demands the exact type, so a pointer to non-const IMetaFeld would already
            // end in the bad_any_cast handler.
            feld = boost::any_cast<const kr::IMetaFeld*>(meta->getWertParams("MetaFeld", {boost::any(feldname)}));
        }
        if (feld == nullptr) {
            // Caught by the runtime_error handler below, so the caller sees this text wrapped in
            // the second message. A null meta takes this way too.
            throw std::runtime_error("Meta-Informationen zum Feld \"" + feldname + "\" koennen nicht geladen werden");
        }
        return boost::any_cast<const std::string&>(feld->getWert("PfadName"));
    } catch (const boost::bad_any_cast& e) {
        throw std::runtime_error("Meta-Informationen zum Feld \"" + feldname +
                                 "\" liegen nicht im richtigen Format vor: " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("Es liegen keine entsprechenden Meta-Informationen zum Feld \"" + feldname +
                                 "\" vor: " + e.what());
    }
}

}  // namespace mirt::zok2
