#pragma once

// How a generated rule names the fields it reads: a field reference (a field
// name or group path, one component per level, an optional key template and
// lookup table), built with a fluent builder, and the iteration state, one
// tuple of an iteration range, at which a reference is resolved into an
// internal identifier. A key template is the unresolved form of a semantic
// index spec: it is expanded at the state whenever the reference is resolved.

#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class SemanticIndexTemplate;

// The state's length a plain reference without key template needs, from
// its components (`komponente(p)` the pair start, end of position p: 0 the
// Usb, k the k-th level, for p up to `ebenen`), or -1 for one that is not
// plain: more than 16 levels, a component that asks for all instances (-6)
// or names the unknown key (-5, at a level; a level range that takes it in).
// RuntimeController::planLaenge and the rule kit read it so.
template <class Komponente>
constexpr int planLaengeAus(std::size_t ebenen, Komponente komponente) {
    if (ebenen > 16) {
        return -1;
    }
    bool wiederholbar = false;
    for (std::size_t p = 0; p <= ebenen; ++p) {
        const auto k = komponente(p);
        wiederholbar = wiederholbar || k.first != k.second;
    }
    int laenge = 0;
    for (std::size_t p = 0; p <= ebenen; ++p) {
        const auto k = komponente(p);
        if (k.first == kAktuellerIndex) {
            laenge = static_cast<int>(p) + 1;
            continue;
        }
        if (k.first == kAlleInstanzen ||
            (p > 0 && (wiederholbar ? k.first <= kSchluesselUnbekannt && k.second >= kSchluesselUnbekannt
                                    : k.first == kSchluesselUnbekannt))) {
            return -1;
        }
    }
    return laenge;
}

// One tuple of an iteration range: [Usb, level 1, ...] and, at a level that
// runs over group keys, the current key.
class IterationState {
public:
    IterationState() = default;
    explicit IterationState(IndexVektor indizes, std::string name = std::string())
        : Indizes(std::move(indizes)), Name(std::move(name)) {}
    virtual ~IterationState() = default;
    IterationState(const IterationState&) = default;
    IterationState(IterationState&&) noexcept = default;
    IterationState& operator=(const IterationState&) = default;
    IterationState& operator=(IterationState&&) noexcept = default;

    const IndexVektor& getIndizes() const noexcept { return Indizes; }
    // std::out_of_range "invalid vector subscript" past the tuple.
    int getIndex(std::size_t position) const { return Indizes.at(position); }
    const std::string& getName() const noexcept { return Name; }
    bool istLeer() const noexcept { return Indizes.empty() && Name.empty(); }
    // Becomes the tuple and key given, in its own storage.
    void setze(const IndexVektor& indizes, const std::string& name) {
        Indizes = indizes;
        if (!name.empty() || !Name.empty()) {
            Name = name;
        }
    }

private:
    IndexVektor Indizes;
    std::string Name;
};

// One index component: a single index (v, v) or a range (a, b).
struct LayerSpec {
    std::int32_t start = 0;
    std::int32_t ende = 0;

    LayerSpec() = default;
    LayerSpec(std::int32_t s, std::int32_t e) : start(s), ende(e) {}
    bool istBereich() const noexcept { return start != ende; }

    friend bool operator<(const LayerSpec& a, const LayerSpec& b) {
        return a.start != b.start ? a.start < b.start : a.ende < b.ende;
    }
    friend bool operator==(const LayerSpec& a, const LayerSpec& b) { return a.start == b.start && a.ende == b.ende; }
    friend bool operator!=(const LayerSpec& a, const LayerSpec& b) { return !(a == b); }
};

// Pairs the i-th start with the i-th end; std::invalid_argument for vectors
// of different sizes.
std::vector<LayerSpec> startEndIndicesToLayerSpecs(const std::vector<int>& starts, const std::vector<int>& enden);
void zuStartEndIndizes(const std::vector<LayerSpec>& ebenen, std::vector<int>& starts, std::vector<int>& enden);

class FeldReferenz {
public:
    // Modus 0: an empty reference (the one inside a template that holds none).
    FeldReferenz() noexcept { plane(); }
    FeldReferenz(std::string name, LayerSpec usb, std::vector<LayerSpec> ebenen,
                 std::unique_ptr<SemanticIndexTemplate> vorlage, std::string tabelle, std::int32_t modus);
    FeldReferenz(const FeldReferenz& o);
    FeldReferenz(FeldReferenz&& o) noexcept;
    FeldReferenz& operator=(const FeldReferenz& o);
    FeldReferenz& operator=(FeldReferenz&& o) noexcept;
    ~FeldReferenz();

    const std::string& getName() const noexcept { return Name; }
    // hash_detail::text of the name, made once with the reference, so that a
    // lookup of its instances does not hash the name again.
    std::uint64_t getNamensHash() const noexcept { return NamensHash; }
    const LayerSpec& getUsb() const noexcept { return Usb; }
    const std::vector<LayerSpec>& getEbenen() const noexcept { return Ebenen; }
    // std::out_of_range "invalid vector subscript" past the end.
    const LayerSpec& getEbene(std::size_t position) const;
    // Usb first, then the components.
    std::vector<LayerSpec> getEbenenMitUsb() const;
    // Null only for a default-constructed reference.
    const SemanticIndexTemplate* getTemplate() const noexcept { return Template.get(); }
    const std::string& getTabelle() const noexcept { return Tabelle; }
    std::int32_t getModus() const noexcept { return Modus; }
    bool istWiederholbar() const noexcept { return Wiederholbar; }
    bool istLeer() const noexcept { return Modus == 0; }
    bool istFeld() const noexcept { return Modus == 1; }
    bool hatBereich() const noexcept { return Wiederholbar; }

    // What a lookup of the reference's one instance straight from its
    // components needs (RuntimeData::findeDirekt), made with the reference:
    // the fixed components, the positions taken from the state, and the
    // address hash's start with the fixed components' terms (adresshash).
    struct Direktplan {
        static constexpr std::size_t kMaxEbenen = 16;
        // Not repeatable, at most kMaxEbenen levels and no key template.
        bool moeglich = false;
        // A component asks for all instances (-6).
        bool marker = false;
        // A fixed level component is the unknown key (-5).
        bool unbekannt = false;
        // The positions (0 the Usb, k the k-th level) that take the state's
        // entry (-1), ascending.
        std::uint8_t anzahlAktuell = 0;
        std::uint8_t aktuell[kMaxEbenen + 1] = {};
        // The state's length the positions need (the last one + 1; 0 for none).
        std::uint8_t mindestLaenge = 0;
        // The fixed Usb and level components (0 where the state's is taken).
        int usb = 0;
        int ebenen[kMaxEbenen] = {};
        std::uint64_t summe = 0;
    };
    const Direktplan& getDirektplan() const noexcept { return Plan; }

    // The box of a reference's tuples, [Usb, levels...], as far as the
    // reference fixes it, made with the reference: the bounds of the fixed
    // components, the positions that take the state's entry (-1), and the
    // positions of the fixed ranges.
    struct Kastenplan {
        static constexpr std::size_t kMax = Direktplan::kMaxEbenen + 1;
        // At most kMax components.
        bool moeglich = false;
        // A fixed component starts at -6.
        bool marker = false;
        int unter[kMax] = {};
        int ober[kMax] = {};
        std::uint8_t anzahlAktuell = 0;
        std::uint8_t aktuell[kMax] = {};
        std::uint8_t anzahlBereiche = 0;
        std::uint8_t bereiche[kMax] = {};
    };
    const Kastenplan& getKastenplan() const noexcept { return Kasten; }

    // The components at the state: -1 takes the state's entry at its
    // position, -6 becomes -4 (the result is then true), others stay; a range
    // raises std::invalid_argument.
    bool loeseAuf(const IterationState& zustand, IndexVektor& indizes, int& usb) const;

    // The text form "name@usb@component...", optionally followed by
    // "->table" and "#template". Components: "e", "-2", "-4", "-6", "3",
    // "1-99"; a piece that does not convert raises boost::bad_lexical_cast.
    static FeldReferenz parse(const std::string& text);
    // The reference that names exactly the identifier's instance.
    static FeldReferenz ausIdentifier(const RtInternalIdentifier& identifier);

private:
    std::string Name;
    std::uint64_t NamensHash = hash_detail::text(std::string_view());
    LayerSpec Usb;
    std::vector<LayerSpec> Ebenen;
    std::unique_ptr<SemanticIndexTemplate> Template;
    std::string Tabelle;
    bool Wiederholbar = false;
    std::int32_t Modus = 0;
    Direktplan Plan;
    Kastenplan Kasten;

    void plane() noexcept;
};

// The key template of a reference: empty, a reference whose value at the
// state is the key, or a fixed spec.
class SemanticIndexTemplate {
public:
    enum Art : std::int32_t { LEER = 0, REFERENZ = 1, SPEC = 2 };

    SemanticIndexTemplate() = default;
    explicit SemanticIndexTemplate(const FeldReferenz& referenz) : Art_(REFERENZ), Referenz(referenz) {}
    explicit SemanticIndexTemplate(const SemanticIndexSpec& spec) : Art_(SPEC), Spec(spec) {}
    SemanticIndexTemplate(const SemanticIndexTemplate&) = default;
    SemanticIndexTemplate(SemanticIndexTemplate&&) noexcept = default;
    SemanticIndexTemplate& operator=(const SemanticIndexTemplate&) = default;
    SemanticIndexTemplate& operator=(SemanticIndexTemplate&&) noexcept = default;
    virtual ~SemanticIndexTemplate() = default;

    std::int32_t getArt() const noexcept { return Art_; }
    bool istLeer() const noexcept { return Art_ == LEER; }
    const SemanticIndexSpec& getSpec() const noexcept { return Spec; }
    const FeldReferenz& getReferenz() const noexcept { return Referenz; }

    // The spec at the state: a copy of a fixed spec; the identifier of the
    // reference at a non-empty state; else empty.
    SemanticIndexSpec expandiere(const IterationState& zustand) const;
    static SemanticIndexTemplate ausSpec(const SemanticIndexSpec& spec);
    // "" and a text beginning with a double quote are fixed text specs (the
    // text without its first and last character); anything else is a
    // reference text.
    static SemanticIndexTemplate parse(const std::string& text);

private:
    std::int32_t Art_ = LEER;
    SemanticIndexSpec Spec;
    FeldReferenz Referenz;
};

class FeldReferenzBuilder {
public:
    FeldReferenzBuilder& setName(std::string name) {
        Name = std::move(name);
        return *this;
    }
    // true: the name is a field (Modus 1); false: a group path (Modus 2).
    FeldReferenzBuilder& setModus(bool feld) {
        IstFeld = feld;
        return *this;
    }
    FeldReferenzBuilder& setUsb(int v) { return setUsb(v, v); }
    FeldReferenzBuilder& setUsb(int a, int b) {
        Usb = LayerSpec(a, b);
        return *this;
    }
    FeldReferenzBuilder& addIndex(int v) { return addIndexBereich(v, v); }
    FeldReferenzBuilder& addIndexBereich(int a, int b) {
        Ebenen.emplace_back(a, b);
        return *this;
    }
    FeldReferenzBuilder& setTabelle(std::string tabelle) {
        Tabelle = std::move(tabelle);
        return *this;
    }
    FeldReferenzBuilder& setTemplate(const SemanticIndexTemplate& vorlage) {
        Template = vorlage;
        return *this;
    }
    FeldReferenzBuilder& setTemplate(const FeldReferenz& referenz) {
        Template = SemanticIndexTemplate(referenz);
        return *this;
    }
    FeldReferenzBuilder& setTemplate(const std::string& text) {
        Template = SemanticIndexTemplate::parse(text);
        return *this;
    }
    FeldReferenzBuilder& setTemplate(const char* text) { return setTemplate(std::string(text)); }

    // Builds from copies; the builder can be reused.
    void build(FeldReferenz& aus) const;
    FeldReferenz build() const {
        FeldReferenz r;
        build(r);
        return r;
    }

private:
    std::string Name;
    LayerSpec Usb{0, 0};
    std::vector<LayerSpec> Ebenen;
    SemanticIndexTemplate Template;
    bool IstFeld = false;
    std::string Tabelle;
};

}  // namespace kalvorrules_48_0
