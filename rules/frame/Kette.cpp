#include "rules/frame/Kette.h"

#include "kalvorrules/runtime/RepetitionNotUniqueErrorCache.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <algorithm>
#include <optional>

namespace mirt_q35_2022 {
namespace regelkit {
namespace familie {

namespace {

// What a chain keeps for one call: the cache of the unique step, made after
// begin() and emptied at the first participant.
struct Aufrufzustand {
    int position = -1;
    std::optional<kalvorrules_48_0::RepetitionNotUniqueErrorCache> cache;
};

ZOKRationalNumber term(const Auswertung& a, const GespeicherterTerm& t) {
    return t.literal != nullptr ? t.wert : a.zahl(t.ref);
}

ZOKRationalNumber wert(const Auswertung& a, const Kettensicht& k, const GespeicherterOperand& o,
                       const ZOKRationalNumber& vorige) {
    const GespeicherterTerm* t = k.terme + o.erster;
    switch (o.art) {
        case Operandart::zahl:
            return a.zahl(t[0].ref);
        case Operandart::literal:
            return t[0].wert;
        case Operandart::summe:
            return a.summe(o.liste);
        case Operandart::vorige:
            return vorige;
        case Operandart::produkt: {
            const ZOKRationalNumber links = term(a, t[0]);
            const ZOKRationalNumber rechts = term(a, t[1]);
            ZOKRationalNumber p = links * rechts;
            if (o.teiler != nullptr) {
                p = p / o.teilerWert;
            }
            return o.rundung == Rundung::ROUND_UP ? a.rundeAuf(p, 2) : p;
        }
        case Operandart::faltung:
            break;
    }
    ZOKRationalNumber w = term(a, t[0]);
    for (std::size_t i = 1; i < o.anzahl; ++i) {
        const ZOKRationalNumber x = term(a, t[i]);
        w = t[i].minus ? w - x : w + x;
    }
    return w;
}

ValidationResult eindeutig(const Auswertung& a, const Schritt& s, Aufrufzustand& z) {
    static const kalvorrules_48_0::IndexVektor ersterBeteiligter{-2, 1, 1};
    static const std::vector<int> ebenen{1};
    if (kalvorrules_48_0::SemanticIndexSpec::gleicherPraefix(a.zustand.getIndizes(), ersterBeteiligter, 1)) {
        z.cache->clear();
    }
    return a.kontext.istEindeutig(a.zustand, a.listen[s.liste], ebenen, *z.cache, z.position);
}

inline ValidationResult schritt(const Auswertung& a, const Kettensicht& k, const Schritt& s, ZOKRationalNumber& vorige,
                                Aufrufzustand* z) {
    switch (s.art) {
        case Schrittart::alleHabenWert:
            return a.alleHabenWert(s.liste);
        case Schrittart::hatWert:
            return a.hatWert(s.liste);
        case Schrittart::isLeer:
            return a.isLeer(s.liste);
        case Schrittart::isLeer2:
            return a.isLeer2(s.liste);
        case Schrittart::mindestensEinerLeer:
            return a.mindestensEinerLeer(s.liste);
        case Schrittart::nichtGemeinsamAngegeben:
            return a.nichtGemeinsamAngegeben(s.liste);
        case Schrittart::inMenge:
            return s.literal2 == nullptr ? a.inMenge(s.ref, s.literal) : a.inMenge(s.ref, s.literal, s.literal2);
        case Schrittart::nichtInMenge:
            return s.literal2 == nullptr ? a.nichtInMenge(s.ref, s.literal)
                                         : a.nichtInMenge(s.ref, s.literal, s.literal2);
        case Schrittart::gruppe:
            return a.pruefeZeilen(s.literal, s.amTeilnehmer ? a.zustand.getIndizes()[1] : s.index, -2, s.ref);
        case Schrittart::textGleich:
            return a.vergleicheWerte(s.code, a.text(s.ref), s.literal);
        case Schrittart::textVergleich: {
            const ZOKString erster = a.text(s.ref);
            const ZOKString zweiter = a.text(s.ref2);
            return a.vergleicheFelder(s.code, erster, zweiter);
        }
        case Schrittart::vergleich: {
            const ZOKRationalNumber rechts = wert(a, k, k.operanden[s.rechts], vorige);
            const ZOKRationalNumber links = wert(a, k, k.operanden[s.links], vorige);
            if (s.merke) {
                vorige = links;
            }
            return a.vergleiche(s.code, links, rechts);
        }
        case Schrittart::eindeutig:
            break;
    }
    if (z == nullptr || !z->cache) {
        throw std::logic_error("the unique step runs in a formal rule only");
    }
    return eindeutig(a, s, *z);
}

// The steps in order; the first False ends them, else the largest code.
inline __attribute__((always_inline)) ValidationResult pruefe(const Auswertung& a, const Kettensicht& k,
                                                              Aufrufzustand* z) {
    ZOKRationalNumber vorige;
    ValidationResult ergebnis = ValidationResult::True;
    for (std::size_t i = 0; i < k.anzahlSchritte; ++i) {
        const ValidationResult t = schritt(a, k, k.schritte[i], vorige, z);
        if (istFalsch(t)) {
            return t;
        }
        if (t.getCode() > ergebnis.getCode()) {
            ergebnis = t;
        }
    }
    return ergebnis;
}

// The leading presence steps as the run's data answer them at every tuple
// of `laenge` positions with positive levels, without a walk: in a full run,
// true when one of them gives False at every such tuple, each step up to it
// over plain references whose names have no formal error (their walks read
// what they would read in a run without formal errors, and raise nothing).
// A step of another kind, a list that is not plain at that length, or a
// name of it with a formal error ends the look ahead.
bool immerFalsch(const Kettensicht& k, const MainValidatorController& kontext, const Listenschau* listen,
                 std::size_t laenge) {
    const kalvorrules_48_0::RuntimeData& daten = *kontext.getRuntimeData();
    if (!kontext.getEbenenMaske().empty() || daten.istTeilvalidierung()) {
        return false;
    }
    const auto ohneWert = [&daten](std::uint64_t h) { return daten.ohneWerte(h); };
    const auto ohneFehler = [&daten](std::uint64_t h) { return daten.ohneFehler(h); };
    for (std::size_t i = 0; i < k.anzahlSchritte; ++i) {
        const Schritt& s = k.schritte[i];
        const Listenschau& l = listen[s.liste];
        switch (s.art) {
            case Schrittart::alleHabenWert:
            case Schrittart::hatWert:
            case Schrittart::isLeer:
            case Schrittart::isLeer2:
            case Schrittart::mindestensEinerLeer:
            case Schrittart::nichtGemeinsamAngegeben:
                break;
            default:
                return false;
        }
        if (!l.planbar || l.laenge > laenge || !std::all_of(l.namen.begin(), l.namen.end(), ohneFehler)) {
            return false;
        }
        // alleHabenWert meets an instance without value at the latest at a
        // single reference whose name holds none; where no name of the list
        // holds a value, hatWert finds none and nichtGemeinsamAngegeben only
        // empty instances.
        const auto einzelneEnde = l.namen.begin() + static_cast<std::ptrdiff_t>(l.einzelne);
        if ((s.art == Schrittart::alleHabenWert && std::any_of(l.namen.begin(), einzelneEnde, ohneWert)) ||
            ((s.art == Schrittart::hatWert || s.art == Schrittart::nichtGemeinsamAngegeben) &&
             std::all_of(l.namen.begin(), l.namen.end(), ohneWert))) {
            return true;
        }
    }
    return false;
}

const Formalfehler& formalfehler(Meldeart m) {
    static const Formalfehler pflichtfeld{"mandatoryField", 83};
    static const Formalfehler eindeutig{"uniqueIndex", 84};
    static const Formalfehler alleinstehend{"solitaryIndex", 85};
    switch (m) {
        case Meldeart::pflichtfeld:
            return pflichtfeld;
        case Meldeart::eindeutig:
            return eindeutig;
        case Meldeart::alleinstehend:
        case Meldeart::befund:
            break;
    }
    return alleinstehend;
}

class Formalkette final : public Formalbedingung {
public:
    explicit Formalkette(const Kettensicht& k) : kette_(k) {}
    void beginne(int position) override {
        if (kette_.meldung == Meldeart::eindeutig) {
            zustand_.position = position;
            zustand_.cache.emplace();
        }
    }
    ValidationResult operator()(const Auswertung& a) override { return pruefe(a, kette_, &zustand_); }

private:
    const Kettensicht& kette_;
    Aufrufzustand zustand_;
};

__attribute__((noinline)) void laufeFormalkette(const Beschreibung& b, const Kettensicht& k, const Texte& texte,
                                                R_mirt_q35_2022* v, MainValidatorController* kontext,
                                                const std::vector<int>* e) {
    Formalkette bedingung(k);
    regelkit::laufeFormal(b, texte, v, kontext, e, formalfehler(k.meldung), bedingung);
}

}  // namespace

void laufe(const Beschreibung& b, const Kettensicht& k, const Texte& texte, R_mirt_q35_2022* v,
           MainValidatorController* kontext, const std::vector<int>* e) {
    if (k.meldung != Meldeart::befund) {
        laufeFormalkette(b, k, texte, v, kontext, e);
        return;
    }
    regelkit::laufe(
        b, texte, v, kontext, e, [&k](const Auswertung& a) { return pruefe(a, k, nullptr); },
        Vorpruefung([&k](const MainValidatorController& c, const Listenschau* listen,
                         std::size_t laenge) { return immerFalsch(k, c, listen, laenge); },
                    k.schritte));
}

}  // namespace familie
}  // namespace regelkit
}  // namespace mirt_q35_2022
