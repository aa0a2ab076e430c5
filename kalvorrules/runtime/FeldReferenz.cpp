/*
 * Parses, copies and resolves field references, whose components are a Usb and levels, each a
 * fixed value, a range, the state's current index or a marker. The constructor precomputes plans
 * from the fixed components, so that the current ones remain to be filled in from a state.
 * loeseAuf yields the indices and tells whether a key is needed; belegeAus then takes the key from
 * the template or, failing that, from the state. amZustand and belegeAm build the identifier from
 * a finished tuple instead.
 */
#include "kalvorrules/runtime/FeldReferenz.h"

#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/AdressHash.h"
#include "kalvorrules/runtime/IndexKonstanten.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace kalvorrules_48_0 {

// Pairs by position: starts [1, 3] and ends [5, 3] become the levels 1 to 5 and 3 to 3.
// zuStartEndIndizes is the way back.
std::vector<LayerSpec> startEndIndicesToLayerSpecs(const std::vector<int>& starts, const std::vector<int>& enden) {
    if (starts.size() != enden.size()) {
        throw std::invalid_argument(
            "Internal error: the method startEndIndicesToLayerSpecs() must not be called with indices with different "
            "sizes!");
    }
    std::vector<LayerSpec> ebenen;
    ebenen.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ebenen.emplace_back(starts[i], enden[i]);
    }
    return ebenen;
}

void zuStartEndIndizes(const std::vector<LayerSpec>& ebenen, std::vector<int>& starts, std::vector<int>& enden) {
    starts.clear();
    enden.clear();
    for (const LayerSpec& e : ebenen) {
        starts.push_back(e.start);
        enden.push_back(e.ende);
    }
}

// --- FeldReferenz ------------------------------------------------------------

FeldReferenz::FeldReferenz(std::string name, LayerSpec usb, std::vector<LayerSpec> ebenen,
                           std::unique_ptr<SemanticIndexTemplate> vorlage, std::string tabelle, std::int32_t modus)
    : Name(std::move(name)),
      NamensHash(hash_detail::text(Name)),
      Usb(usb),
      Ebenen(std::move(ebenen)),
      Template(std::move(vorlage)),
      Tabelle(std::move(tabelle)),
      Modus(modus) {
    // plane reads Wiederholbar, so the flag must be settled before the call.
    Wiederholbar = Usb.istBereich();
    for (const LayerSpec& e : Ebenen) {
        Wiederholbar = Wiederholbar || e.istBereich();
    }
    plane();
}

// With Usb 1 and the levels e and 1-5, Kasten records position 1 as current, the bounds 1 to 1 at
// position 0 and 1 to 5 at position 2, and lists position 2 as a range. The bounds at position 1
// are left open, because they depend on the state.
void FeldReferenz::plane() noexcept {
    Plan = Direktplan();
    Kasten = Kastenplan();
    const std::size_t n = Ebenen.size();
    Kasten.moeglich = n + 1 <= Kastenplan::kMax;
    for (std::size_t p = 0; Kasten.moeglich && p <= n; ++p) {
        const LayerSpec& k = p == 0 ? Usb : Ebenen[p - 1];
        if (k.start == kAktuellerIndex) {
            Kasten.aktuell[Kasten.anzahlAktuell++] = static_cast<std::uint8_t>(p);
            continue;
        }
        Kasten.unter[p] = k.start;
        Kasten.ober[p] = k.ende;
        Kasten.marker = Kasten.marker || k.start == kAlleInstanzen;
        if (k.start != k.ende) {
            Kasten.bereiche[Kasten.anzahlBereiche++] = static_cast<std::uint8_t>(p);
        }
    }
    // A direct plan stands for exactly one address, so ranges and key templates rule it out.
    Plan.moeglich = !Wiederholbar && n <= Direktplan::kMaxEbenen && (Template == nullptr || Template->istLeer());
    if (!Plan.moeglich) {
        return;
    }
    // The hash is a sum with one term per position. The fixed terms are added here; those of the
    // current positions are still missing and can be added once the state is known.
    Plan.summe = adresshash::anfang(NamensHash, n);
    for (std::size_t p = 0; p <= n; ++p) {
        const int start = p == 0 ? Usb.start : Ebenen[p - 1].start;
        if (start == kAktuellerIndex) {
            Plan.aktuell[Plan.anzahlAktuell++] = static_cast<std::uint8_t>(p);
            // p rises, so the last assignment stands: current indices at positions 1 and 3 demand
            // a state of at least 4 entries.
            Plan.mindestLaenge = static_cast<std::uint8_t>(p + 1);
            continue;
        }
        Plan.marker = Plan.marker || start == kAlleInstanzen;
        Plan.unbekannt = Plan.unbekannt || (p > 0 && start == kSchluesselUnbekannt);
        (p == 0 ? Plan.usb : Plan.ebenen[p - 1]) = start;
        Plan.summe += adresshash::teil(p, start);
    }
}

// The template is owned through a pointer, so it is cloned; a missing one stays missing. The plans
// can be copied as they are, because they derive only from fields copied here.
FeldReferenz::FeldReferenz(const FeldReferenz& o)
    : Name(o.Name),
      NamensHash(o.NamensHash),
      Usb(o.Usb),
      Ebenen(o.Ebenen),
      Template(o.Template ? std::make_unique<SemanticIndexTemplate>(*o.Template) : nullptr),
      Tabelle(o.Tabelle),
      Wiederholbar(o.Wiederholbar),
      Modus(o.Modus),
      Plan(o.Plan),
      Kasten(o.Kasten) {}

FeldReferenz::FeldReferenz(FeldReferenz&& o) noexcept = default;

FeldReferenz& FeldReferenz::operator=(const FeldReferenz& o) {
    if (this != &o) {
        // The copy is complete before anything is overwritten, so a failing allocation leaves this
        // reference as it was.
        FeldReferenz kopie(o);
        *this = std::move(kopie);
    }
    return *this;
}

FeldReferenz& FeldReferenz::operator=(FeldReferenz&& o) noexcept = default;

FeldReferenz::~FeldReferenz() = default;

// Counts the levels without the Usb: position 0 here is position 1 in getEbenenMitUsb and in the
// plans.
const LayerSpec& FeldReferenz::getEbene(std::size_t position) const {
    if (position >= Ebenen.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return Ebenen[position];
}

std::vector<LayerSpec> FeldReferenz::getEbenenMitUsb() const {
    std::vector<LayerSpec> alle;
    alle.reserve(Ebenen.size() + 1);
    alle.push_back(Usb);
    alle.insert(alle.end(), Ebenen.begin(), Ebenen.end());
    return alle;
}

namespace {

// A plain 3 is a single piece that serves as start and end, while 1-5 splits into 1 and 5. A piece
// that is no number throws boost::bad_lexical_cast.
LayerSpec parseKomponente(const std::string& stueck) {
    if (stueck == "e") {
        return LayerSpec(kAktuellerIndex, kAktuellerIndex);
    }
    // These negative values are matched before the split, which would cut them at their minus
    // sign.
    if (stueck == "-2" || stueck == "-4" || stueck == "-6") {
        const int v = stueck[1] == '2' ? -2 : stueck[1] == '4' ? -4 : -6;
        return LayerSpec(v, v);
    }
    const std::vector<std::string> teile = split(stueck, '-');
    return LayerSpec(boost::lexical_cast<int>(teile.front()), boost::lexical_cast<int>(teile.back()));
}

}  // namespace

// ABC@1@e@1-5->T#"x" gives the name ABC, Usb 1, a level at the current index, a level from 1 to 5,
// the table T and the literal key x.
FeldReferenz FeldReferenz::parse(const std::string& text) {
    FeldReferenzBuilder builder;
    std::string rest = text;
    // The template is cut off first, as it may itself be a reference with its own -> and @.
    // Cutting at the first # leaves any further one to the nested parse.
    const auto raute = rest.find('#');
    if (raute != std::string::npos) {
        builder.setTemplate(SemanticIndexTemplate::parse(rest.substr(raute + 1)));
        rest.erase(raute);
    }
    const auto pfeil = rest.find("->");
    if (pfeil != std::string::npos) {
        builder.setTabelle(rest.substr(pfeil + 2));
        rest.erase(pfeil);
    }
    const std::vector<std::string> stuecke = split(trim(rest, " "), '@');
    if (stuecke.size() < 2) {
        // A text without a sub-area piece names no reference: the missing
        // piece does not convert.
        throw boost::bad_lexical_cast(typeid(std::string), typeid(int));
    }
    builder.setName(stuecke[0]);
    const LayerSpec usb = parseKomponente(stuecke[1]);
    builder.setUsb(usb.start, usb.ende);
    for (std::size_t i = 2; i < stuecke.size(); ++i) {
        const LayerSpec k = parseKomponente(stuecke[i]);
        builder.addIndexBereich(k.start, k.ende);
    }
    return builder.build();
}

// Each index is handed over as a single component, so the result has no ranges. The key spec of
// the identifier is not carried over.
FeldReferenz FeldReferenz::ausIdentifier(const RtInternalIdentifier& identifier) {
    FeldReferenzBuilder builder;
    builder.setTabelle(identifier.getTabelle())
        .setModus(!identifier.istGruppe())
        .setName(identifier.getFeldname())
        .setUsb(identifier.getUsb());
    for (int i : identifier.getIndizes()) {
        builder.addIndex(i);
    }
    return builder.build();
}

// --- SemanticIndexTemplate ---------------------------------------------------

SemanticIndexSpec SemanticIndexTemplate::expandiere(const IterationState& zustand) const {
    // A literal needs no state. A reference cannot be resolved at an empty state and then gives
    // the empty spec, which belegeAus replaces with the state's key if a marker asks for one.
    if (Art_ == SPEC) {
        return Spec;
    }
    if (Art_ == REFERENZ && !zustand.istLeer()) {
        return SemanticIndexSpec(RtInternalIdentifier::fromFeldReferenz(Referenz, zustand));
    }
    return SemanticIndexSpec();
}

// An identifier is turned back into a reference, so that expandiere can resolve it at a state.
SemanticIndexTemplate SemanticIndexTemplate::ausSpec(const SemanticIndexSpec& spec) {
    if (spec.isText()) {
        return SemanticIndexTemplate(spec);
    }
    if (spec.isIdentifier() && spec.getIdentifier() != nullptr) {
        return SemanticIndexTemplate(FeldReferenz::ausIdentifier(*spec.getIdentifier()));
    }
    return SemanticIndexTemplate();
}

// A leading quote tells a literal from a reference: "A1" in quotes is the key A1, while A1@1 is
// the field A1 in Usb 1.
SemanticIndexTemplate SemanticIndexTemplate::parse(const std::string& text) {
    if (text.empty() || text[0] == '"') {
        return SemanticIndexTemplate(SemanticIndexSpec(stripFirstAndLast(text)));
    }
    return SemanticIndexTemplate(FeldReferenz::parse(text));
}

// --- FeldReferenzBuilder -----------------------------------------------------

void FeldReferenzBuilder::build(FeldReferenz& aus) const {
    // A template object is made even when it is empty, so readers must test istLeer besides null.
    aus = FeldReferenz(Name, Usb, Ebenen, std::make_unique<SemanticIndexTemplate>(Template), Tabelle, IstFeld ? 1 : 2);
}

// --- Resolution at a state ---------------------------------------------------

namespace {

// The entry of one non-range component at the state; sets `marker` when the
// component asks for all instances.
int loeseKomponenteAuf(const LayerSpec& k, const IterationState& zustand, std::size_t position, bool& marker) {
    // marker is set but not cleared here, so one flag gathers the answer over all components; the
    // caller must start it at false.
    if (k.istBereich()) {
        throw std::invalid_argument("Internal error: the method must not be called for repeatable templates!");
    }
    if (k.start == kAlleInstanzen) {
        marker = true;
        return kNachSchluessel;
    }
    if (k.start == kAktuellerIndex) {
        return zustand.getIndex(position);
    }
    return k.start;
}

}  // namespace

// Usb 1 with the levels e and 2 at the state [1, 4] gives usb 1, indizes [4, 2] and the answer
// false. Level i reads the state at i + 1, because entry 0 is the Usb.
bool FeldReferenz::loeseAuf(const IterationState& zustand, IndexVektor& indizes, int& usb) const {
    bool marker = false;
    indizes.resize(Ebenen.size());
    for (std::size_t i = 0; i < Ebenen.size(); ++i) {
        indizes[i] = loeseKomponenteAuf(Ebenen[i], zustand, i + 1, marker);
    }
    usb = loeseKomponenteAuf(Usb, zustand, 0, marker);
    return marker;
}

RtInternalIdentifier RtInternalIdentifier::fromFeldReferenz(const FeldReferenz& referenz,
                                                            const IterationState& zustand) {
    RtInternalIdentifier id;
    id.belegeAus(referenz, zustand);
    return id;
}

// The target may still hold another identifier, so every member is brought up to date, even where
// the new value is empty. The template's key wins over the state's key.
void RtInternalIdentifier::belegeAus(const FeldReferenz& referenz, const IterationState& zustand) {
    const bool marker = referenz.loeseAuf(zustand, Indizes, Usb);
    const SemanticIndexTemplate* vorlage = referenz.getTemplate();
    if (vorlage != nullptr && !vorlage->istLeer()) {
        Spec = vorlage->expandiere(zustand);
        if (marker && Spec.isEmpty()) {
            Spec = SemanticIndexSpec(zustand.getName());
        }
    } else if (marker) {
        Spec = SemanticIndexSpec(zustand.getName());
    } else if (!Spec.isEmpty()) {
        // Without this, a reused identifier would keep the key of its previous instance.
        Spec = SemanticIndexSpec();
    }
    Feldname = referenz.getName();
    if (referenz.getTabelle().empty()) {
        Tabelle.clear();
    } else {
        Tabelle = referenz.getTabelle();
    }
}

RtInternalIdentifier RtInternalIdentifier::amZustand(const std::string& feldname, const IterationState& zustand,
                                                     const std::string& tabelle, const SemanticIndexSpec& spec) {
    const IndexVektor& tupel = zustand.getIndizes();
    IndexVektor indizes;
    int usb = kKeinUsb;
    if (!tupel.empty()) {
        usb = tupel[0];
        indizes.assign(tupel.begin() + 1, tupel.end());
    }
    RtInternalIdentifier id(feldname, std::move(indizes), usb);
    id.Tabelle = tabelle;
    // The first level that asks for all instances becomes one addressed by key: by the given spec
    // or, if that is empty, by the state's key.
    for (int& e : id.Indizes) {
        if (e == kAlleInstanzen) {
            e = kNachSchluessel;
            id.Spec = spec.isEmpty() ? SemanticIndexSpec(zustand.getName()) : spec;
            return id;
        }
    }
    id.Spec = spec;
    return id;
}

// Gives the same identifier as amZustand, but takes tuple and key separately and writes into an
// existing object, so a walk can reuse its buffers.
void RtInternalIdentifier::belegeAm(const std::string& feldname, const IndexVektor& tupel,
                                    const std::string& schluessel, const std::string& tabelle,
                                    const SemanticIndexSpec& spec) {
    Feldname = feldname;
    if (tupel.empty()) {
        Usb = kKeinUsb;
        Indizes.clear();
    } else {
        Usb = tupel[0];
        Indizes.assign(tupel.begin() + 1, tupel.end());
    }
    if (tabelle.empty()) {
        Tabelle.clear();
    } else {
        Tabelle = tabelle;
    }
    for (int& e : Indizes) {
        if (e == kAlleInstanzen) {
            e = kNachSchluessel;
            Spec = spec.isEmpty() ? SemanticIndexSpec(schluessel) : spec;
            return;
        }
    }
    // With no marker level the key is just the given spec; an old one must be cleared when that is
    // empty.
    if (!spec.isEmpty()) {
        Spec = spec;
    } else if (!Spec.isEmpty()) {
        Spec = SemanticIndexSpec();
    }
}

// Even without a key spec, a level that asks for all instances gets the state's key.
RtInternalIdentifier RtInternalIdentifier::amZustand(const std::string& feldname, const IterationState& zustand) {
    return amZustand(feldname, zustand, std::string(), SemanticIndexSpec());
}

}  // namespace kalvorrules_48_0
