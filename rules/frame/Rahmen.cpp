#include "rules/frame/Rahmen.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/IterationsBereich.h"
#include "kalvorrules/runtime/RuntimeData.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace mirt_q35_2022 {
namespace regelkit {

using kalvorrules_48_0::FeldReferenzBuilder;
using kalvorrules_48_0::IndexVektor;
using kalvorrules_48_0::IterationsBereich;

FeldReferenz baue(const Ref& r) {
    if (r.name == nullptr || r.anzahl > kMaxEbenen) {
        throw std::runtime_error("Fehlerhafte Regelbeschreibung: Referenz ohne Namen oder mit zu vielen Ebenen");
    }
    FeldReferenzBuilder b;
    b.setName(r.name).setModus(r.feld);
    if (r.tabelle != nullptr) {
        b.setTabelle(r.tabelle);
    }
    b.setUsb(-2);
    for (std::size_t i = 0; i < r.anzahl; ++i) {
        const Komponente& k = r.ebenen[i];
        if (k.von == k.bis) {
            b.addIndex(k.von);
        } else {
            b.addIndexBereich(k.von, k.bis);
        }
    }
    return b.build();
}

IterationsBereich baue(const Bereich& b, MainValidatorController& kontext) {
    IndexVektor unten(std::size_t{1} + b.ebenen, 1);
    unten[0] = -2;
    if (b.form == Form::einzeln) {
        IndexVektor oben(unten);
        return IterationsBereich(std::move(unten), std::move(oben));
    }
    if (b.form == Form::schluessel) {
        unten[1] = -6;
        IndexVektor oben(unten);
        std::vector<std::string> gruppen(b.gruppen, b.gruppen + b.anzahlGruppen);
        return IterationsBereich(std::move(unten), std::move(oben), std::move(gruppen), kontext.getRuntimeData());
    }
    IndexVektor oben(unten);
    if (b.form == Form::gruppe || b.form == Form::gruppeUndZeilen) {
        oben[1] = gedeckelt(kontext.getAnzahlWiederholungen(0), kMaxBeteiligte);
    }
    if (b.form == Form::zeilen || b.form == Form::gruppeUndZeilen) {
        oben[static_cast<std::size_t>(b.zeilenEbene) + 1] =
            gedeckelt(kontext.getAnzahlWiederholungen(b.zeilenEbene), kMaxZeilen);
    }
    return IterationsBereich(std::move(unten), std::move(oben), &kontext.getRuntimeData()->getWiederholungstabelle(),
                             -1);
}

// Read through the engine's meta data interface, so that no rule depends on
// the validator's types.
ZOKRationalNumber Auswertung::vz() const {
    const kalvorrules_48_0::RuntimeData* daten = kontext.getRuntimeData();
    const kalvorrules_48_0::IMetaDataValidierung* meta = daten == nullptr ? nullptr : daten->getMeta();
    if (meta == nullptr) {
        throw std::runtime_error("Das Veranlagungsjahr ist unbekannt: der Lauf hat keine Metadaten");
    }
    return ZOKRationalNumber(meta->getVZ());
}

ZOKRationalNumber Auswertung::minimum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const {
    const kalvorrules_48_0::ZahlenMenge werte{x, y};
    return kontext.minimum(werte);
}

ZOKRationalNumber Auswertung::maximum(const ZOKRationalNumber& x, const ZOKRationalNumber& y) const {
    const kalvorrules_48_0::ZahlenMenge werte{x, y};
    return kontext.maximum(werte);
}

// The engine references and lists of one description, built at the first
// call that walks a tuple (a call its look ahead ends builds none).
struct Referenzteil {
    std::vector<FeldReferenz> refs;
    std::array<std::vector<FeldReferenz>, kMaxListen> listen;
};

// What a rule keeps of one description: a copy of it, the look ahead of its
// lists, made from the description itself, and its engine references once
// built.
struct GebauteReferenzen {
    GebauteReferenzen() = default;
    GebauteReferenzen(const GebauteReferenzen&) = delete;
    GebauteReferenzen& operator=(const GebauteReferenzen&) = delete;
    ~GebauteReferenzen() { delete teil.load(std::memory_order_acquire); }

    // The arrays of the description they were built from, and copies of them.
    const Ref* quellAdresse = nullptr;
    const Liste* listenAdresse = nullptr;
    std::vector<Ref> quelle;
    std::vector<Liste> quellListen;
    // Every reference has a name and at most kMaxEbenen levels (else building
    // them raises the description's error).
    bool baubar = true;
    std::array<Listenschau, kMaxListen> schau;
    // The rule's number among those kept (from 1; 0 while not kept): its
    // place in the controller's Regelvermerke.
    std::size_t nummer = 0;
    mutable std::atomic<const Referenzteil*> teil{nullptr};
};

Texte::~Texte() { delete referenzen.load(std::memory_order_acquire); }

namespace {

// Equal as far as `baue` reads them: names and tables are the same texts
// (the kit's names are constants, compared by address).
bool gleich(const Ref& a, const Ref& b) {
    if (a.name != b.name || a.feld != b.feld || a.tabelle != b.tabelle || a.anzahl != b.anzahl) {
        return false;
    }
    const std::size_t n = a.anzahl < kMaxEbenen ? a.anzahl : kMaxEbenen;
    for (std::size_t i = 0; i < n; ++i) {
        if (a.ebenen[i].von != b.ebenen[i].von || a.ebenen[i].bis != b.ebenen[i].bis) {
            return false;
        }
    }
    return true;
}

bool gleich(const Liste& a, const Liste& b) {
    if (a.anzahl != b.anzahl) {
        return false;
    }
    for (std::size_t i = 0; i < a.anzahl; ++i) {
        if (a.refs[i] != b.refs[i]) {
            return false;
        }
    }
    return true;
}

// Built from the same arrays: the description's arrays are constants of the
// program.
inline bool ausDenselbenArrays(const GebauteReferenzen& g, const Beschreibung& regel) {
    return regel.refs == g.quellAdresse && regel.listen == g.listenAdresse && g.quelle.size() == regel.anzahlRefs &&
           g.quellListen.size() == regel.anzahlListen;
}

bool gebautAus(const GebauteReferenzen& g, const Beschreibung& regel) {
    if (ausDenselbenArrays(g, regel)) {
        return true;
    }
    if (g.quelle.size() != regel.anzahlRefs || g.quellListen.size() != regel.anzahlListen) {
        return false;
    }
    // The kept copy is a copy of the bytes, so a description that is the
    // same constant compares equal byte for byte; other bytes (padding)
    // leave it to the comparison of what `baue` reads.
    static_assert(std::is_trivially_copyable_v<Ref> && std::is_trivially_copyable_v<Liste>);
    if ((regel.anzahlRefs == 0 || std::memcmp(g.quelle.data(), regel.refs, regel.anzahlRefs * sizeof(Ref)) == 0) &&
        (regel.anzahlListen == 0 ||
         std::memcmp(g.quellListen.data(), regel.listen, regel.anzahlListen * sizeof(Liste)) == 0)) {
        return true;
    }
    for (std::size_t i = 0; i < regel.anzahlRefs; ++i) {
        if (!gleich(g.quelle[i], regel.refs[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < regel.anzahlListen; ++i) {
        if (!gleich(g.quellListen[i], regel.listen[i])) {
            return false;
        }
    }
    return true;
}

// A reference as `baue` makes it: its Usb -2 and its components.
bool istWiederholbar(const Ref& r) {
    for (std::size_t i = 0; i < r.anzahl; ++i) {
        if (r.ebenen[i].von != r.ebenen[i].bis) {
            return true;
        }
    }
    return false;
}

int planLaenge(const Ref& r) {
    return kalvorrules_48_0::planLaengeAus(r.anzahl, [&r](std::size_t p) {
        return p == 0 ? std::pair<int, int>(-2, -2) : std::pair<int, int>(r.ebenen[p - 1].von, r.ebenen[p - 1].bis);
    });
}

Listenschau schauVon(const Beschreibung& regel, const Liste& liste) {
    Listenschau s{true, 0, 0, {}};
    s.namen.reserve(liste.anzahl);
    for (std::size_t j = 0; j < liste.anzahl; ++j) {
        const Ref& r = regel.refs[liste.refs[j]];
        const int laenge = planLaenge(r);
        s.planbar = s.planbar && laenge >= 0;
        if (laenge > 0 && static_cast<std::size_t>(laenge) > s.laenge) {
            s.laenge = static_cast<std::size_t>(laenge);
        }
        const std::uint64_t h = kalvorrules_48_0::hash_detail::text(r.name);
        if (!istWiederholbar(r)) {
            s.namen.insert(s.namen.begin() + static_cast<std::ptrdiff_t>(s.einzelne++), h);
        } else {
            s.namen.push_back(h);
        }
    }
    return s;
}

// The copy of the description and the look ahead of its lists.
void beschreibeAlle(const Beschreibung& regel, GebauteReferenzen& g) {
    g.quellAdresse = regel.refs;
    g.listenAdresse = regel.listen;
    g.quelle.assign(regel.refs, regel.refs + regel.anzahlRefs);
    g.quellListen.assign(regel.listen, regel.listen + regel.anzahlListen);
    for (std::size_t i = 0; i < regel.anzahlRefs; ++i) {
        g.baubar = g.baubar && regel.refs[i].name != nullptr && regel.refs[i].anzahl <= kMaxEbenen;
    }
    if (!g.baubar) {
        return;
    }
    for (std::size_t i = 0; i < regel.anzahlListen; ++i) {
        g.schau[i] = schauVon(regel, regel.listen[i]);
    }
}

// The references in order, then the lists' copies, as step 4 builds them.
std::unique_ptr<Referenzteil> baueAlle(const Beschreibung& regel) {
    auto t = std::make_unique<Referenzteil>();
    t->refs.reserve(regel.anzahlRefs);
    for (std::size_t i = 0; i < regel.anzahlRefs; ++i) {
        t->refs.push_back(baue(regel.refs[i]));
    }
    for (std::size_t i = 0; i < regel.anzahlListen; ++i) {
        const Liste& l = regel.listen[i];
        t->listen[i].reserve(l.anzahl);
        for (std::size_t j = 0; j < l.anzahl; ++j) {
            t->listen[i].push_back(t->refs[l.refs[j]]);
        }
    }
    return t;
}

// The rule's kept description when it was made from this one; else it is
// made (into `eigene`) and kept when the rule keeps none yet.
[[gnu::noinline]] const GebauteReferenzen& beschreibungVon(const Beschreibung& regel, const Texte& texte,
                                                           const GebauteReferenzen* gehalten,
                                                           std::unique_ptr<GebauteReferenzen>& eigene) {
    if (gehalten != nullptr && gebautAus(*gehalten, regel)) {
        return *gehalten;
    }
    static std::atomic<std::size_t> naechsteNummer{1};
    eigene = std::make_unique<GebauteReferenzen>();
    beschreibeAlle(regel, *eigene);
    const GebauteReferenzen* keine = nullptr;
    if (gehalten == nullptr) {
        eigene->nummer = naechsteNummer.fetch_add(1, std::memory_order_relaxed);
        if (texte.referenzen.compare_exchange_strong(keine, eigene.get(), std::memory_order_acq_rel)) {
            return *eigene.release();
        }
        eigene->nummer = 0;
    }
    return *eigene;
}

// The look ahead of a call: for a kept description, its answer is noted for
// the run (with the length it was given for) while the formal errors stay
// as they were, in a full run, where alone it can be true.
bool immerFalsch(const Vorpruefung& vorpruefung, MainValidatorController& kontext, const GebauteReferenzen& g,
                 std::size_t laenge) {
    const kalvorrules_48_0::RuntimeData& daten = *kontext.getRuntimeData();
    if (!vorpruefung || !g.baubar || !kontext.getEbenenMaske().empty() || daten.istTeilvalidierung()) {
        return false;
    }
    if (g.nummer == 0 || vorpruefung.frage() == nullptr) {
        return vorpruefung.immerFalsch(kontext, g.schau.data(), laenge);
    }
    std::vector<kalvorrules_48_0::RuntimeController::Regelvermerk>& vermerke = kontext.getRegelvermerke();
    if (g.nummer >= vermerke.size()) {
        vermerke.resize(std::max(g.nummer + 1, 2 * vermerke.size()));
    }
    // The answer: 0 not asked; else 2 + 2 x the length, + 1 for true.
    kalvorrules_48_0::RuntimeController::Regelvermerk& vermerk = vermerke[g.nummer];
    const auto frage = static_cast<std::uint32_t>(2 + 2 * laenge);
    if (vermerk.frage != vorpruefung.frage() || (vermerk.antwort & ~1u) != frage ||
        vermerk.fehlerstand != daten.fehlerstand()) {
        vermerk.frage = vorpruefung.frage();
        vermerk.fehlerstand = daten.fehlerstand();
        vermerk.antwort = frage | (vorpruefung.immerFalsch(kontext, g.schau.data(), laenge) ? 1u : 0u);
    }
    return (vermerk.antwort & 1u) != 0;
}

// The usual call: the kept description, made from the same arrays, taken
// without a further test.
inline const GebauteReferenzen& beschreibungVon(const Beschreibung& regel, const Texte& texte,
                                                std::unique_ptr<GebauteReferenzen>& eigene) {
    const GebauteReferenzen* gehalten = texte.referenzen.load(std::memory_order_acquire);
    if (gehalten != nullptr && ausDenselbenArrays(*gehalten, regel)) {
        return *gehalten;
    }
    return beschreibungVon(regel, texte, gehalten, eigene);
}

// The engine references of the description: built at the first call that
// asks, and kept from then on; a description that cannot be built raises
// its error at every call.
[[gnu::noinline]] const Referenzteil& baueReferenzen(const Beschreibung& regel, const GebauteReferenzen& g) {
    std::unique_ptr<Referenzteil> neu = baueAlle(regel);
    const Referenzteil* keiner = nullptr;
    if (g.teil.compare_exchange_strong(keiner, neu.get(), std::memory_order_acq_rel)) {
        return *neu.release();
    }
    return *keiner;
}

inline const Referenzteil& referenzenVon(const Beschreibung& regel, const GebauteReferenzen& g) {
    const Referenzteil* t = g.teil.load(std::memory_order_acquire);
    return t != nullptr ? *t : baueReferenzen(regel, g);
}

// The shapes whose range is kept for the rules that share it (all but the
// keyed one, whose keys are read from the data as it walks), by a key made of
// what `baue` reads of them.
bool teilbar(const Bereich& b) { return b.form != Form::schluessel; }
std::uint64_t schluesselVon(const Bereich& b) {
    return static_cast<std::uint64_t>(b.form) | static_cast<std::uint64_t>(b.ebenen) << 8 |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(b.zeilenEbene)) << 16;
}

// In a partial run whose account is kept, what a tuple's check lacked
// counts for the rule only where its finding would stand at a given
// instance (the anchor at the tuple); an evaluation error counts always.
class Tupelkonto {
public:
    Tupelkonto(const kalvorrules_48_0::RuntimeData& daten, const std::string& anker)
        : daten(daten), anker(anker), an(daten.getUnbeantwortet() != nullptr) {}
    void beginne() const {
        if (an) daten.beginneTupel();
    }
    // What the tuple lacked (nothing without an account).
    kalvorrules_48_0::Unbeantwortet::Eintrag ende(const IterationState& zustand) const {
        if (!an) return {};
        return daten.endeTupel(daten.tupelUnbeantwortet() && zaehlt(zustand));
    }
    // After an exception inside the tuple.
    void abbruch() const {
        if (an) (void)daten.endeTupel(true);
    }

private:
    bool zaehlt(const IterationState& zustand) const {
        return daten.istGegebeneInstanz(
            daten.zuExtern(kalvorrules_48_0::RtInternalIdentifier::amZustand(anker, zustand)));
    }

    const kalvorrules_48_0::RuntimeData& daten;
    const std::string& anker;
    bool an;
};

// The steps every rule call shares: beginRule, the range, the restriction
// test, the kept references, then per tuple the condition and, where it is
// not False, `melde(zustand)`; an evaluation error is reported once at the
// range's first tuple. `beginne(position)` runs after begin(). A tuple
// whose check lacked something in a partial run goes to `unentschieden
// (zustand, what it lacked)` first, which answers whether `melde` is left
// out. The range of a shape the rules share is taken from the controller's
// store, walked by the first rule of the shape under the restriction; else
// it is walked here.
template <class Beginne, class Pruefe, class Melde, class Unentschieden>
void durchlaufe(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator,
                MainValidatorController* kontext, const std::vector<int>* einschraenkung, Beginne beginne,
                Pruefe pruefe, Melde melde, Unentschieden unentschieden, const Vorpruefung& vorpruefung) {
    // The rule's texts live as long as the program: the controller keeps a
    // reference to the key, not a copy.
    kontext->beginRuleBleibend(texte.schluessel, &regel.kopf->art, 0);

    const Tupelkonto konto(*kontext->getRuntimeData(), texte.anker);
    const auto pruefeTupel = [&](const IterationState& zustand, const FeldReferenz* refs,
                                 const std::vector<FeldReferenz>* listen) {
        const Auswertung a(*kontext, validator, zustand, refs, listen);
        konto.beginne();
        const bool meldet = !istFalsch(pruefe(a));
        const kalvorrules_48_0::Unbeantwortet::Eintrag fehlt = konto.ende(zustand);
        if ((!fehlt.fehlend.empty() || fehlt.nurVollePruefung) && unentschieden(zustand, fehlt)) {
            return;
        }
        if (meldet) {
            melde(zustand);
        }
    };

    const kalvorrules_48_0::Bereichsablage::Eintrag* geteilt = nullptr;
    if (teilbar(regel.bereich)) {
        geteilt = kontext->getBereichsablage().hole(schluesselVon(regel.bereich), einschraenkung,
                                                    regel.bereich.konsultiertEinschraenkung(),
                                                    [&] { return baue(regel.bereich, *kontext); });
    }
    if (geteilt != nullptr) {
        if (!geteilt->enthalten) {
            return;
        }
        std::unique_ptr<GebauteReferenzen> eigene;
        const GebauteReferenzen& beschrieben = beschreibungVon(regel, texte, eigene);
        // The tuples of a shared range have positive levels.
        if (immerFalsch(vorpruefung, *kontext, beschrieben, std::size_t{1} + regel.bereich.ebenen)) {
            return;
        }
        const Referenzteil& gebaut = referenzenVon(regel, beschrieben);
        beginne(geteilt->bereich->getPlatzhalterEbene());
        try {
            for (std::size_t i = 0; i < geteilt->anzahl; ++i) {
                pruefeTupel(geteilt->tupel[i], gebaut.refs.data(), gebaut.listen.data());
            }
        } catch (const std::runtime_error& fehler) {
            konto.abbruch();
            kontext->reportEvaluationError(texte.anker, geteilt->bereich->firstState(), texte.id, fehler);
        }
        return;
    }

    IterationsBereich bereich = baue(regel.bereich, *kontext);
    if (regel.bereich.konsultiertEinschraenkung() && !bereich.enthaelt(*einschraenkung)) {
        return;
    }

    std::unique_ptr<GebauteReferenzen> eigene;
    const Referenzteil& gebaut = referenzenVon(regel, beschreibungVon(regel, texte, eigene));

    IterationsBereich::Iterator it = bereich.begin();
    beginne(it.getPosition());
    try {
        IterationState zustand;
        while (it.hasNext()) {
            it.next(zustand);
            pruefeTupel(zustand, gebaut.refs.data(), gebaut.listen.data());
        }
    } catch (const std::runtime_error& fehler) {
        konto.abbruch();
        kontext->reportEvaluationError(texte.anker, bereich.firstState(), texte.id, fehler);
    }
}

}  // namespace

void laufe(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator, MainValidatorController* kontext,
           const std::vector<int>* einschraenkung, Bedingung bedingung, Vorpruefung vorpruefung) {
    durchlaufe(
        regel, texte, validator, kontext, einschraenkung, [](int) {},
        [&bedingung](const Auswertung& a) { return bedingung(a); },
        [&](const IterationState& zustand) { kontext->reportFinding(texte.anker, zustand, texte.id, texte.meldung); },
        [](const IterationState&, const kalvorrules_48_0::Unbeantwortet::Eintrag&) { return false; }, vorpruefung);
}

void laufeFormal(const Beschreibung& regel, const Texte& texte, R_mirt_q35_2022* validator,
                 MainValidatorController* kontext, const std::vector<int>* einschraenkung, const Formalfehler& fehler,
                 Formalbedingung& bedingung) {
    durchlaufe(
        regel, texte, validator, kontext, einschraenkung, [&bedingung](int position) { bedingung.beginne(position); },
        [&bedingung](const Auswertung& a) { return bedingung(a); },
        [&](const IterationState& zustand) {
            kontext->reportFormalError(texte.anker, zustand, fehler.schluessel, fehler.textnummer);
        },
        // A full run may have set the key aside or not: the rules after this
        // one that read it lack what this one lacked, and this one reports
        // (and sets aside) nothing there.
        [&](const IterationState& zustand, const kalvorrules_48_0::Unbeantwortet::Eintrag& fehlt) {
            kontext->getRuntimeData()->vermerkeUngewiss(
                kalvorrules_48_0::RtInternalIdentifier::amZustand(texte.anker, zustand), fehlt);
            return true;
        },
        Vorpruefung());
}

}  // namespace regelkit
}  // namespace mirt_q35_2022
