#pragma once

// The engine's picture of one declaration during a validation run: every
// value that passed the formal check, the instances with formal errors and
// their enclosing groups, the largest index per level, the instance index
// the iteration ranges check against, the participant key registry, and the
// sets a partial run fills. The formal check fills it; the rules only read.
//
// Rules read a value with getWert(reference, state) or findeWert (the
// stored entry: texts and, for number fields, the RationalNumber parsed at
// load); neither allocates for a reference without key. In a full run a
// reference without key template, marker or index table is looked up
// straight from its components and its name hash (findeDirekt), without an
// identifier; every other case (a partial run, a key no instance carries,
// an address whose hash is among those with a formal error) takes the
// identifier path, which gives the same answer (tests/kalvorrules_addr
// compares both). Aggregates walk ranges with fuerWerteImBereich and
// hatFehlerImBereich. The repetition table is frozen at its first query:
// load every value before anything asks it.

#include "kalvorrules/meta/IndexAbbildung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/FeldWerteSpeicher.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/WerteTabelle.h"
#include "kalvorrules/runtime/Wiederholungstabelle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;
class IFormatDefinition;
class IMetaDataValidierung;
class ValidierungsModus;

// The account a partial run keeps of what its rules asked for and it does
// not cover (ITeilvalidierungsErgebnis), under the key of the rule being
// run: the controller sets `regel` as it announces a rule. While a rule
// checks one tuple (`imTupel`), what it lacks is held in `tupel` and
// entered only when the tuple's finding would stand at a given instance;
// while `umleitung` is set it goes there instead (a result the rule keeps
// for several tuples).
struct Unbeantwortet {
    struct Eintrag {
        std::set<std::string> fehlend;
        bool nurVollePruefung = false;
    };
    const std::string* regel = nullptr;
    std::map<std::string, Eintrag> nachRegel;
    bool imTupel = false;
    Eintrag tupel;
    Eintrag* umleitung = nullptr;
    // The participant keys (key field instances) that a rule reporting
    // formal errors could not decide on, with what it lacked: a full run may
    // have set them aside, so a rule that reads them, or finds a
    // participant by a key of their group, lacks that too.
    struct Ungewiss {
        std::string pfad;  // the key field's path
        Eintrag was;
    };
    std::map<RtInternalIdentifier, Ungewiss> ungewiss;
};

class RuntimeData : public ISchluesselQuelle {
public:
    // Per form part ("SE"), per Usb: the context numbers (first indices) present.
    using TeilInstanzMap = std::map<int, std::set<int>>;
    // The largest last index (row) of a field under each [Usb, group
    // indices]. The rows of the field's values are read from the value table
    // when asked; instances registered without a value are recorded as one
    // flat run of entries [n, Usb, group indices (n), to, row]: an entry
    // with n >= 1 covers the keys whose last group index lies from its own
    // up to `to`, all with that row. A key met again right after itself
    // raises its row in place, and the next key with the same row widens
    // the entry.
    class Zeilenmaxima {
    public:
        void erfasse(int usb, const int* gruppenIndizes, std::size_t n, int zeile);
        // The largest row under the key; std::out_of_range when none.
        int at(const IndexVektor& schluessel) const;
        // No instance was recorded without a value.
        bool empty() const noexcept { return daten_.empty(); }

    private:
        friend class RuntimeData;
        const WerteTabelle* werte_ = nullptr;
        std::string_view name_;
        std::vector<int> daten_;
        std::size_t letzter_ = 0;
    };
    // Per field: the largest rows, and whether a partial run covers the field.
    struct FeldInfo {
        Zeilenmaxima maxZeile;
        bool teilvalidiert = false;
    };
    // What loading keeps about a field or group name. A caller that loads
    // many values takes it once per name (ladeziel) and hands it to addWert,
    // so that the name is looked up and hashed once, not once per value.
    struct NamensInfo {
        bool istFeld = false;
        bool hatUsb = false;
        bool zahl = false;
        std::string pfad;
        // The name as the value table holds it, and its number there.
        std::string_view tabellenname;
        std::uint32_t tabellenNr = 0;
        TeilInstanzMap* teil = nullptr;
        FeldInfo* feld = nullptr;
        const FeldWerteSpeicher::FeldInfo* speicher = nullptr;
        const std::string* name = nullptr;
        // The context number entered last into `teil`, under that Usb.
        int teilUsb = 0;
        int teilNummer = 0;
        bool teilGesetzt = false;
    };

    // The tax-number definition data come from the mode (none without mode).
    RuntimeData(const IMetaDataValidierung* meta, const ValidierungsModus* modus,
                const DarstellungsInformation* darstellung);
    RuntimeData(const RuntimeData&) = delete;
    RuntimeData& operator=(const RuntimeData&) = delete;

    // --- Entering data ---------------------------------------------------
    void addWert(const RtInternalIdentifier& identifier, const std::string& wert, const std::string& intern);
    // The same for an address in parts, the name's entry taken from ladeziel.
    void addWert(NamensInfo& ziel, int usb, const int* indizes, std::size_t n, std::string_view wert,
                 std::string_view intern);
    // Enters the value the formal check prepared in the value table
    // (getWerte().bereite) as addWert enters a value, at the Usb given.
    void uebernimm(NamensInfo& ziel, int usb, std::uint32_t vorbereitet);
    // The same for an enclosing group ("X") whose instance is a prefix, at
    // the same Usb, of a value entered already: the key tables, the form
    // parts and the repetition table hold it through that value, so only
    // the value table and the largest index per level learn of it.
    void uebernimmGruppe(NamensInfo& ziel, int usb, std::uint32_t vorbereitet);
    // The value table, where the formal check prepares the values it
    // accepts, so that each is held once.
    WerteTabelle& getWerte() noexcept { return Werte; }
    // The loading entry of a field or group name; it lives as long as the data.
    NamensInfo& ladeziel(const std::string& name) { return namensInfo(name); }
    // Room for n more values in the value table.
    void reserviere(std::size_t n) { Werte.reserve(Werte.size() + n); }
    // Announces a value that addWert enters soon, so that its place in the
    // value table is fetched from memory meanwhile.
    void vormerken(const std::string& name, int usb, const int* indizes, std::size_t n) const noexcept {
        Werte.vormerken(name, usb, indizes, n);
    }
    // The same with the name's hash (hash_detail::text) given by the caller.
    void vormerken(std::uint64_t namensHash, int usb, const int* indizes, std::size_t n) const noexcept {
        Werte.vormerken(namensHash, usb, indizes, n);
    }
    void registriereInstanz(const RtInternalIdentifier& identifier);
    void addExternal(const IIdentifier& identifier);
    // Keeps the first instance per field name.
    void addIdentifier(const IIdentifier& identifier);
    void markiereFehler(const RtInternalIdentifier& identifier);
    void berechneWiederholungen();
    void initialisiere();
    void markiereTeilvalidiert(const std::string& feldname);
    void registriereGruppen(const RtInternalIdentifier& identifier, bool nurErsterIndex);

    // --- Reading ------------------------------------------------------------
    // The internal text (through the identifier's lookup table when it names
    // one); "" without value.
    std::string getWert(const RtInternalIdentifier& identifier) const;
    // The same read from a reference at a state, without building the
    // identifier where the reference needs no key.
    std::string getWert(const FeldReferenz& referenz, const IterationState& zustand) const;
    // The stored entry of the reference at the state, or null; the table
    // of the reference is not applied.
    const WertEintrag* findeWert(const FeldReferenz& referenz, const IterationState& zustand) const;
    const WertEintrag* findeWert(const RtInternalIdentifier& identifier) const;
    // The instance of a plain reference at the state, found without its
    // identifier: true, with `eintrag` its stored entry or null, when the
    // reference is not repeatable and has no key template, the run is a
    // full one, a marker component (the state's key) resolves to an
    // instance and the instance's address is not among the addresses
    // marked faulty; such an instance is available in either mode, as
    // istVerfuegbar answers for its identifier. False, with nothing found,
    // where the identifier's path must answer.
    bool findeDirekt(const FeldReferenz& referenz, const IterationState& zustand, const WertEintrag*& eintrag) const;
    // The same for the tuple [Usb, indices...] of an expansion of the field
    // name (with its hash, hash_detail::text) whose instances need no key.
    bool findeDirekt(std::uint64_t namensHash, const std::string& name, const IndexVektor& tupel,
                     const WertEintrag*& eintrag) const;
    // In a full run, no value was entered under the name (of the hash) and
    // no address of the name has a formal error: findeDirekt of any tuple
    // of the name without a -6 or -5 index then finds its instance without
    // an entry.
    bool ohneWerteUndFehler(std::uint64_t namensHash) const noexcept {
        return ohneFehler(namensHash) && ohneWerte(namensHash);
    }
    // Its parts: a full run without formal errors (the name's, or any at
    // all), and no value entered under the name (of the hash).
    bool ohneFehler() const noexcept { return !Teilvalidierung && fehlerAdressen_.empty(); }
    bool ohneFehler(std::uint64_t namensHash) const noexcept {
        return !Teilvalidierung && (fehlerAdressen_.empty() || !vielleichtFehlerName(namensHash));
    }
    bool ohneWerte(std::uint64_t namensHash) const noexcept { return !Werte.vielleichtUnterName(namensHash); }
    // Grows with the addresses marked faulty: an answer drawn from
    // ohneFehler holds as long as this is unchanged.
    std::size_t fehlerstand() const noexcept { return fehlerAdressen_.size(); }
    // The same for the n entries of the tuple (n at least 1).
    bool findeDirekt(std::uint64_t namensHash, const std::string& name, const int* tupel, std::size_t n,
                     const WertEintrag*& eintrag) const;
    // The same for a tuple of a walk by key, whose first level component
    // asking for all instances (-6) takes the instance carrying the key, as
    // the walk's identifier (RtInternalIdentifier::belegeAm) resolves it.
    // False where that identifier is to answer: no such component, no
    // instance carrying the key, another marker left, or an address with a
    // formal error.
    bool findeMitSchluessel(std::uint64_t namensHash, const std::string& name, const IndexVektor& tupel,
                            const std::string& schluessel, const WertEintrag*& eintrag) const;
    // The text as delivered, without table.
    std::string getEingabewert(const RtInternalIdentifier& identifier) const;
    bool hatWert(const RtInternalIdentifier& identifier) const { return findeWert(identifier) != nullptr; }
    // The identifier with its key resolved: the first -4 replaced by the
    // position of the instance that carries the key (-5 for none), the spec
    // emptied. Without spec the identifier itself.
    RtInternalIdentifier aufloesen(const RtInternalIdentifier& identifier) const;
    const RtInternalIdentifier& aufloesen(const RtInternalIdentifier& identifier, RtInternalIdentifier& puffer) const;
    bool hatFehler(const RtInternalIdentifier& identifier, bool mitGruppen) const;
    std::set<RtExternalIdentifier> getFehlerExtern() const { return FehlerExtern; }
    const std::set<RtInternalIdentifier>& getFehlerInstanzen() const noexcept { return FehlerInstanzen; }
    const std::set<RtInternalIdentifier>& getFehlerGruppen() const noexcept { return FehlerGruppen; }
    const std::map<std::string, RtExternalIdentifier>& getUnbekannteFelder() const noexcept { return UnbekannteFelder; }
    const std::set<IIdentifier*>& getTeilvalidierungsFelder() const noexcept { return TeilvalidierungsFelder; }
    void setTeilvalidierungsFelder(const std::set<IIdentifier*>& felder) { TeilvalidierungsFelder = felder; }
    IDaten* getDaten() const noexcept { return Daten; }
    void setDaten(IDaten* daten) noexcept { Daten = daten; }
    // Null when absent.
    IApplikationsBed* getApplikationsbedingung(const std::string& name) const;
    void setApplikationsbedingungen(const Applikationsbedingungen& bedingungen) { Bedingungen = bedingungen; }
    // Path name, resolved indices, Usb mapped back.
    RtExternalIdentifier zuExtern(const RtInternalIdentifier& identifier) const;
    // The key field of the keyed group at the identifier's first -4 level.
    RtInternalIdentifier getSchluesselfeld(const RtInternalIdentifier& identifier) const;
    // Position 0: MaxUsb; position k: the largest index of level k - 1, 1
    // beyond the recorded levels.
    int anzahl(int position) const {
        if (position <= 0) {
            return anzahlOhneEbene(position);
        }
        const auto k = static_cast<std::size_t>(position);
        return k <= MaxIndexJeEbene.size() ? MaxIndexJeEbene[k - 1] : 1;
    }
    int getMaxZeile() const noexcept { return MaxZeile; }
    int getMaxUsb() const noexcept { return MaxUsb; }
    int anzahlUsb() const;
    const FeldInfo* getFeldInfo(const std::string& feldname) const;
    const std::vector<int>& getMaxIndexJeEbene() const noexcept { return MaxIndexJeEbene; }
    const TeilInstanzMap* getTeilInstanzen(const std::string& teil) const;
    bool hatTeilInstanzen(const std::string& teil) const;
    // The number of context numbers of the part under the Usb.
    int anzahlTeilInstanzen(const std::string& teil, int usb) const;
    // The context numbers of the part under any Usb, ascending.
    std::vector<int> getKontextnummern(const std::string& teil) const;
    int maxUsb(const std::vector<std::string>& teile) const;
    // The top-level instance of "/" + gruppe whose key is the text, -5 for none.
    int positionZuSchluessel(const std::string& gruppe, const std::string& schluesselText) const;
    std::vector<std::string> schluessel(const std::vector<std::string>& gruppen,
                                        const IndexVektor& tupel) const override;
    bool enthaeltWertespeicher(const RtInternalIdentifier& identifier) const {
        return Wertespeicher.containsIdentifier(identifier);
    }
    Wiederholungstabelle& getWiederholungstabelle() noexcept { return Tabelle; }
    FeldWerteSpeicher& getWertespeicher() noexcept { return Wertespeicher; }
    const FeldWerteSpeicher& getWertespeicher() const noexcept { return Wertespeicher; }
    IndexAbbildung& getIndexAbbildung() noexcept { return Abbildung; }
    const IndexAbbildung& getIndexAbbildung() const noexcept { return Abbildung; }
    const IMetaDataValidierung* getMeta() const noexcept { return Meta; }
    const ValidierungsModus* getModus() const noexcept { return Modus; }
    const DarstellungsInformation* getDarstellung() const noexcept { return Darstellung; }
    std::size_t anzahlWerte() const noexcept { return Werte.size(); }

    // --- Partial runs -------------------------------------------------------
    bool istTeilvalidierung() const noexcept { return Teilvalidierung; }
    void setzeTeilvalidierung(bool an) noexcept { Teilvalidierung = an; }
    bool istUsbUnvollstaendig() const noexcept { return UsbUnvollstaendig; }
    void setzeUsbUnvollstaendig(bool an) noexcept { UsbUnvollstaendig = an; }
    const std::set<RtInternalIdentifier>& getRelevanteInstanzen() const noexcept { return RelevanteInstanzen; }
    void setRelevanteInstanzen(std::set<RtInternalIdentifier> instanzen) { RelevanteInstanzen = std::move(instanzen); }
    const std::map<std::string, std::set<RtInternalIdentifier>>& getRelevanteNachName() const noexcept {
        return RelevanteNachName;
    }
    void addRelevant(const RtInternalIdentifier& identifier) {
        RelevanteNachName[identifier.getFeldname()].insert(identifier);
    }
    const std::map<std::string, std::set<RtInternalIdentifier>>& getVollstaendigeGruppen() const noexcept {
        return VollstaendigeGruppen;
    }
    void setVollstaendigeGruppen(std::map<std::string, std::set<RtInternalIdentifier>> gruppen) {
        VollstaendigeGruppen = std::move(gruppen);
    }
    // From now on an account of what the rules ask for in vain is kept.
    void fuehreKonto() { Unbeantwortete.emplace(); }
    // The account; null unless fuehreKonto was called.
    Unbeantwortet* getUnbeantwortet() const noexcept { return Unbeantwortete ? &*Unbeantwortete : nullptr; }
    // With an account and a rule announced: the rule asked for the field or
    // group `name` (an instance of it, or a range over it) and the partial
    // run refused it.
    void vermisse(const std::string& name) const;
    // The rule asked for what only a full run answers.
    void vermisseVollePruefung() const;
    // The rule looked a participant of the group whose key field this is
    // up by its key, or walked the group's keys: certain only when the key
    // field is given for every participant.
    void vermisseSchluessel(const std::string& schluesselfeld) const;
    // The key field is given for every participant (by its id).
    bool alleSchluesselGegeben(const std::string& schluesselfeld) const;
    // A rule's check of one tuple begins; it ends with endeTupel, which
    // enters what the tuple lacked when `zaehlt` (its finding would stand at
    // a given instance) and otherwise drops it, and returns it. Nothing
    // happens without an account.
    void beginneTupel() const;
    Unbeantwortet::Eintrag endeTupel(bool zaehlt) const;
    // The tuple lacked something (an account is kept and a tuple is open).
    bool tupelUnbeantwortet() const noexcept {
        return Unbeantwortete && Unbeantwortete->imTupel &&
               (!Unbeantwortete->tupel.fehlend.empty() || Unbeantwortete->tupel.nurVollePruefung);
    }
    // A rule reporting formal errors at the key field instance (`schluessel`)
    // could not decide there for want of `was`.
    void vermerkeUngewiss(const RtInternalIdentifier& schluessel, const Unbeantwortet::Eintrag& was) const;
    // The instance is an undecided key (with `mitGruppen` also a group that
    // holds one), or a lookup by key (`n`, resolved to no instance) in a
    // group with an undecided key: entered as lacking what the key's rule
    // lacked.
    bool istUngewiss(const RtInternalIdentifier& identifier, bool mitGruppen) const;
    bool schluesselUngewiss(const RtInternalIdentifier& n) const;
    // The external identifier is one of the given fields' instances (an
    // index 0 of a given field, and its Usb 0 or none, stand for any).
    bool istGegebeneInstanz(const IIdentifier& instanz) const;

    // --- Availability ---------------------------------------------------------
    // Whether a rule may read the instance: no formal error (with `streng`
    // none of an enclosing group either), in a partial run a relevant
    // instance; a key that resolves to no instance is checked as well.
    bool istVerfuegbar(const RtInternalIdentifier& identifier, bool streng) const;
    bool istDirektVerfuegbar(const RtInternalIdentifier& identifier, bool streng) const;

    // --- Aggregate support (ranges without marker level) ------------------------
    // The field's stored values whose tuple [Usb, indices...] the range
    // produces, in the order of the walk.
    template <class F>
    void fuerWerteImBereich(const std::string& feldname, const IterationsBereich& bereich, F f) const;
    // Whether the range makes the value's tuple ([Usb, indices...], built in
    // `tupel`).
    static bool imBereich(const IterationsBereich& bereich, const WertEintrag& e, IndexVektor& tupel);
    // Some instance of the field that the range produces has a formal error.
    bool hatFehlerImBereich(const std::string& feldname, const IterationsBereich& bereich) const;

private:
    // anzahl of position 0 (std::out_of_range below).
    int anzahlOhneEbene(int position) const;
    NamensInfo& namensInfo(const std::string& name);
    // What entering a value does beside the value table; the name's view
    // in the value table made.
    void vermerkeWert(NamensInfo& ni, int usb, const int* indizes, std::size_t n, std::string_view intern);
    // findeDirekt of a reference whose components the state resolves: the
    // address made from the reference's plan and looked up.
    [[gnu::noinline]] bool findeNachPlan(const FeldReferenz& referenz, const IndexVektor& tupel,
                                         const WertEintrag*& eintrag) const;
    // findeDirekt of a reference with a component that asks for all
    // instances (the state's key).
    bool findeMitMarker(const FeldReferenz& referenz, const IterationState& zustand, const WertEintrag*& eintrag) const;
    // findeDirekt of a tuple in parts.
    bool findeImTupel(std::uint64_t namensHash, const std::string& name, int usb, const int* indizes, std::size_t n,
                      const WertEintrag*& eintrag) const;
    // `mitWert`: the instance's value enters the value table, which then
    // answers for its row.
    void registriere(NamensInfo& ni, int usb, const int* indizes, std::size_t n, bool mitWert);
    // The largest index of each of the first `ebenen` levels, the largest
    // sub-area number and whether one is given, with one more instance.
    void erfasseEbenen(const NamensInfo& ni, int usb, const int* indizes, std::size_t ebenen);
    FeldInfo& feldInfo(const std::string& name);
    // Some key of the keyed group whose instance the identifier's -5 names
    // (under the same enclosing instances) was set aside.
    bool schluesselAbgelehnt(const RtInternalIdentifier& n) const;
    // Of an identifier resolved to no instance: the position of its unknown
    // key and the key field of the group there ("" for none).
    std::pair<std::size_t, std::string> unbekannterSchluessel(const RtInternalIdentifier& n) const;
    void markiereIntern(const RtInternalIdentifier& identifier);
    // The first -4 of the identifier, or -1.
    static int markerPosition(const RtInternalIdentifier& identifier);
    bool passtInRelevante(const std::map<std::string, std::set<RtInternalIdentifier>>& tabelle,
                          const RtInternalIdentifier& identifier) const;
    // Where a partial run's account enters what a rule lacks, or null.
    Unbeantwortet::Eintrag* kontoEintrag() const;
    // The field's values whose [Usb, indices...] lies lexicographically
    // within the bounds, in that order.
    // (As numbers of the value table's entries.)
    std::pair<const std::uint32_t*, const std::uint32_t*> werteZwischen(const std::string& feldname,
                                                                        const IndexVektor& unter,
                                                                        const IndexVektor& ober) const;

    std::map<std::string, FeldInfo> FeldInfos;
    WerteTabelle Werte;
    std::set<RtInternalIdentifier> FehlerInstanzen;
    std::set<RtExternalIdentifier> FehlerExtern;
    std::map<std::string, RtExternalIdentifier> UnbekannteFelder;
    int MaxZeile = 0;
    std::map<std::string, TeilInstanzMap> TeilInstanzen;
    IDaten* Daten = nullptr;
    Applikationsbedingungen Bedingungen;
    std::set<IIdentifier*> TeilvalidierungsFelder;
    const IMetaDataValidierung* Meta;
    const ValidierungsModus* Modus;
    const DarstellungsInformation* Darstellung;
    const IDefdatenSteuernummer* Defdaten;
    std::set<RtInternalIdentifier> RelevanteInstanzen;
    IndexAbbildung Abbildung;
    int MaxUsb = 0;
    bool HatUsb = false;
    FeldWerteSpeicher Wertespeicher;
    bool Teilvalidierung = false;
    bool UsbUnvollstaendig = false;
    std::map<std::string, std::set<RtInternalIdentifier>> RelevanteNachName;
    std::map<std::string, std::set<RtInternalIdentifier>> VollstaendigeGruppen;
    mutable std::optional<Unbeantwortet> Unbeantwortete;
    std::set<RtInternalIdentifier> FehlerGruppen;
    std::vector<int> MaxIndexJeEbene{1};
    Wiederholungstabelle Tabelle;
    // [Usb, indices...] of the instance being registered.
    std::vector<int> tupel_;

    // Hash mirrors of the two error sets.
    std::unordered_set<RtInternalIdentifier> fehlerInstanzenHash_;
    std::unordered_set<RtInternalIdentifier> fehlerGruppenHash_;
    // The address hashes (tabellenHash) of the entries of both error sets
    // without spec: an identifier without spec whose address hash is not
    // here has no formal error, nor does any group of that name and indices.
    std::unordered_set<std::uint64_t> fehlerAdressen_;
    // The [Usb, indices...] of the error instances without spec, by field
    // name, so that asking for a field's errors in a range looks at that
    // field's errors alone.
    std::unordered_map<std::string, std::vector<IndexVektor>> fehlerTupelNachFeld_;
    // A bit per slot of the address hashes' low bits: most addresses asked
    // for have no error, and their clear bit answers without a probe of the
    // set.
    static constexpr std::uint64_t kFehlerFilterBits = std::uint64_t{1} << 16;
    std::vector<std::uint64_t> fehlerFilter_;
    // The same by name hash: a name whose bit is clear has no address with
    // a formal error.
    static constexpr std::uint64_t kFehlerNamenBits = std::uint64_t{1} << 12;
    std::uint64_t fehlerNamen_[kFehlerNamenBits / 64] = {};
    bool vielleichtFehlerName(std::uint64_t namensHash) const noexcept {
        const std::uint64_t bit = namensHash & (kFehlerNamenBits - 1);
        return ((fehlerNamen_[bit >> 6] >> (bit & 63)) & 1) != 0;
    }
    void vermerkeFehlerAdresse(std::uint64_t namensHash, std::uint64_t adressHash);
    // The address (of the name's hash) is not among those with a formal
    // error.
    [[gnu::always_inline]] bool adresseOhneFehler(std::uint64_t namensHash, std::uint64_t adressHash) const {
        if (fehlerAdressen_.empty() || !vielleichtFehlerName(namensHash)) {
            return true;
        }
        const std::uint64_t bit = adressHash & (kFehlerFilterBits - 1);
        if (((fehlerFilter_[bit >> 6] >> (bit & 63)) & 1) == 0) {
            return true;
        }
        return fehlerAdressen_.count(adressHash) == 0;
    }
    // The path of the group at level `ebene` of the field's path
    // (pfadPraefix of its path name), made once per field and level.
    const std::string& gruppenpfad(const std::string& feldname, std::size_t ebene) const;
    mutable std::unordered_map<std::string, std::vector<std::string>> gruppenpfade_;
    // The last answers of schluessel, each with the key registry's count
    // it was drawn at.
    std::vector<std::string> sammleSchluessel(const std::vector<std::string>& gruppen, const IndexVektor& tupel) const;
    struct SchluesselAntwort {
        bool gueltig = false;
        std::uint64_t stand = 0;
        std::vector<std::string> gruppen;
        IndexVektor tupel;
        std::vector<std::string> schluessel;
    };
    static constexpr std::size_t kSchluesselAntworten = 8;
    mutable std::vector<SchluesselAntwort> schluesselAntworten_;
    mutable std::size_t naechsteSchluesselAntwort_ = 0;
    std::unordered_map<std::string, NamensInfo> namen_;
    // Per field (by its name as the value table stores it), the numbers of
    // its values; filed on demand (each list made at its size) and ordered
    // by [Usb, indices...] when the field is first asked for.
    struct Sortierung {
        std::vector<std::uint32_t> werte;
        std::size_t anzahl = 0;
        bool sortiert = false;
    };
    mutable std::unordered_map<std::string_view, Sortierung> sortiert_;
    mutable bool sortiertGueltig_ = false;
};

template <class F>
void RuntimeData::fuerWerteImBereich(const std::string& feldname, const IterationsBereich& bereich, F f) const {
    const auto [von, bis] = werteZwischen(feldname, bereich.getUntergrenze(), bereich.getObergrenze());
    IndexVektor tupel;
    for (auto it = von; it != bis; ++it) {
        const WertEintrag& e = Werte.nachNummer(*it);
        if (imBereich(bereich, e, tupel)) {
            f(e);
        }
    }
}

inline bool RuntimeData::imBereich(const IterationsBereich& bereich, const WertEintrag& e, IndexVektor& tupel) {
    tupel.clear();
    tupel.push_back(e.getUsb());
    tupel.insert(tupel.end(), e.getIndizes(), e.getIndizes() + e.getAnzahlIndizes());
    return bereich.wirdErzeugt(tupel.data(), tupel.size());
}

}  // namespace kalvorrules_48_0
