/*
 * Reads field values with their knowledge flags from the runtime data and builds sums and
 * uniqueness tests on those reads. For each reference summe tries up to three routes, cheapest
 * first: a direct lookup, a fold of the stored values in a clipped range, and the general walk of
 * kombiniereReferenz. They share one combiner and have to leave the same value and marks, so a
 * change to one route concerns the others. The uniqueness part turns each row into a key, groups
 * rows by a canonical text of it, and keeps the groups in a cache that istEindeutig has filled
 * once and then queries.
 */
#include "kalvorrules/runtime/RegelZugriff.h"

#include "kalvorrules/meta/Datumsteil.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/TeilbekanntesDatum.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/Utf8.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace kalvorrules_48_0 {
namespace regellaufzeit {

bool istAdressierbar(const RuntimeData& daten, const RtInternalIdentifier& identifier, bool modus) {
    // With modus false the metadata is not consulted and the lenient test applies. Where
    // isNichtA12DV holds, a caller asking for strictness gets the lenient test too.
    const bool streng = modus && !daten.getMeta()->isNichtA12DV();
    return daten.istVerfuegbar(identifier, streng);
}

int pruefeFeldinstanz(const RuntimeData& daten, const RtInternalIdentifier& identifier, bool modus) {
    // Tested first, so that 2 wins over a missing value: sammleSchluessel drops the whole row on 2
    // but keeps an empty position on 1.
    if (!istAdressierbar(daten, identifier, modus)) {
        return 2;
    }
    return daten.hatWert(identifier) ? 0 : 1;
}

const IFormatDefinition* formatVon(const RuntimeData& daten, const std::string& feldname) {
    return daten.getMeta()->getFormatDefinition(feldname);
}

ZOKString leseString(const RuntimeData& daten, const RtInternalIdentifier& identifier) {
    if (!istAdressierbar(daten, identifier, false)) {
        return ZOKString::UNDEFINIERT;
    }
    std::string text = daten.getWert(identifier);
    return text.empty() ? ZOKString::TEILBEKANNT : ZOKString(std::move(text));
}

ZOKRationalNumber leseZahl(const RuntimeData& daten, const RtInternalIdentifier& identifier) {
    // The stored entry may stand for the value only when no table is named. With a table, the text
    // has to come from getWert through leseString and is turned into a number under the field's
    // format.
    if (identifier.getTabelle().empty()) {
        // The number parsed at load, without copying the text.
        if (!istAdressierbar(daten, identifier, false)) {
            return ZOKRationalNumber(ZOKString::UNDEFINIERT, nullptr);
        }
        const WertEintrag* e = daten.findeWert(identifier);
        if (e != nullptr && !e->getIntern().empty()) {
            // An entry without a parsed number falls back to its text. summiereSchnell and
            // kombiniereDirekt repeat this expression, so all three have to change together or the
            // routes of summe would give different results.
            return ZOKRationalNumber(e->getZahl() != nullptr ? *e->getZahl() : RationalNumber(e->getIntern()));
        }
        return ZOKRationalNumber(ZOKString::TEILBEKANNT, formatVon(daten, identifier.getFeldname()));
    }
    return ZOKRationalNumber(leseString(daten, identifier), formatVon(daten, identifier.getFeldname()));
}

ZOKDate leseDatum(const RuntimeData& daten, const RtInternalIdentifier& identifier) {
    const auto* format = dynamic_cast<const FormatDefinitionDatum*>(formatVon(daten, identifier.getFeldname()));
    // Null covers two cases: a name without a format, since dynamic_cast passes null through, and
    // a format that is no date format.
    if (format == nullptr) {
        return ZOKDate();
    }
    const ZOKString s = leseString(daten, identifier);
    if (s.isTeilbekannt() || s.isUndefiniert()) {
        return ZOKDate(ZOKDate::Zeitpunkt(), s.isTeilbekannt(), s.isUndefiniert());
    }
    TeilbekanntesDatum datum(s.getText(), format->getDatumFormat());
    // Tested before ergaenze, so a date with an open year stays undefined even where the format
    // admits partly known dates.
    if (datum.isJahrUnbekannt()) {
        return ZOKDate::UNDEFINIERT;
    }
    if (format->isTeilbekannt()) {
        datum.ergaenze(FuellModus::Anfang);
    }
    return ZOKDate(ZOKDate::fromTeilbekanntesDatumFuell(datum, daten.getMeta()->getVeranlagungsjahr()));
}

bool istTeilvalidiert(const RuntimeData& daten, const std::string& feldname) {
    const RuntimeData::FeldInfo* info = daten.getFeldInfo(feldname);
    // An unknown name counts as not covered, which lets kombiniereReferenz give up on it in a
    // partial run.
    return info != nullptr && info->teilvalidiert;
}

bool begrenzeGruppenebene(const RuntimeData& daten, IterationsBereich& bereich, const std::string& name) {
    // The test for zero levels has to stay first, because the bounds at index 0 exist only after
    // it.
    if (bereich.anzahlEbenen() == 0 || bereich.getObergrenze()[0] == bereich.getUntergrenze()[0]) {
        return false;  // a fixed Usb is never clipped
    }
    const std::string teil(ersterPfadteil(daten.getMeta()->getPfadName(name)));
    return bereich.kappeObergrenze(0, daten.maxUsb({teil}));
}

bool begrenzeBereich(const RuntimeData& daten, const EbenenMaske& maske, IterationsBereich& bereich,
                     const std::string& name, bool istFeld, bool streng) {
    const std::size_t n = bereich.anzahlEbenen();
    // The last position of a field's range is the row, which is clipped after the loop. With Usb,
    // one level and row, n is 3 and the loop handles positions 0 and 1. The test of n keeps the
    // unsigned subtraction from wrapping.
    const std::size_t ebenen = istFeld && n > 0 ? n - 1 : n;
    bool gekappt = false;
    for (std::size_t p = 0; p < ebenen; ++p) {
        if (!streng) {
            // The clipping call stands left of the ||, so it runs even when gekappt is already
            // true. Swapped, the first lowered bound would leave all later positions unclipped.
            gekappt = (p == 0 ? begrenzeGruppenebene(daten, bereich, name)
                              : bereich.kappeObergrenze(p, daten.anzahl(static_cast<int>(p)))) ||
                      gekappt;
        } else if (istEbeneGesetzt(maske, p)) {
            // Strict clipping treats the Usb like every other position, through anzahl(0), and a
            // position the mask leaves out keeps its bound.
            gekappt = bereich.kappeObergrenze(p, daten.anzahl(static_cast<int>(p))) || gekappt;
        }
    }
    if (istFeld && n > 0 && (!streng || istLetzteEbeneGesetzt(maske))) {
        gekappt = bereich.kappeObergrenze(n - 1, daten.getMaxZeile()) || gekappt;
    }
    return gekappt;
}

bool begrenzeBereich(const RuntimeData& daten, const EbenenMaske& maske, FeldInstanzIterator& iterator, bool streng) {
    // Clips the range held by the iterator itself, so a caller that needs the tuple count before
    // clipping, as kombiniereReferenz does, has to read it first.
    return begrenzeBereich(daten, maske, iterator.getBereich(), iterator.getName(), iterator.istFeld(), streng);
}

namespace {

// The range a plain field reference covers at the state, when the fast sum
// may take it: a field without key template and table, a fixed Usb, every
// level bound positive and every range non-empty. False otherwise.
bool schnellerBereich(const FeldReferenz& referenz, const IterationState& zustand, IndexVektor& unter,
                      IndexVektor& ober) {
    if (!referenz.istFeld() || !referenz.getTabelle().empty() ||
        (referenz.getTemplate() != nullptr && !referenz.getTemplate()->istLeer())) {
        return false;
    }
    const IndexVektor& tupel = zustand.getIndizes();
    const std::vector<LayerSpec>& ebenen = referenz.getEbenen();
    // Position 0 is the Usb and position p the level p - 1, hence the <=: two levels give the
    // positions 0, 1 and 2.
    for (std::size_t p = 0; p <= ebenen.size(); ++p) {
        const LayerSpec& k = p == 0 ? referenz.getUsb() : ebenen[p - 1];
        int a = k.start;
        int b = k.ende;
        if (a == kAktuellerIndex) {
            if (p >= tupel.size()) {
                return false;  // the literal walk raises its error
            }
            // The marker in start replaces both bounds by the state's own index. With the tuple
            // (2, 5), position 1 becomes 5..5.
            a = b = tupel[p];
        }
        // The Usb only has to be fixed, whatever its value. A level passes with 1..3 but not with
        // 0..3 or 4..3.
        if (p == 0 ? a != b : (a < 1 || b < a)) {
            return false;
        }
        // Bounds pushed before a later refusal stay in the vectors, so they count only after true.
        // summe declares new ones for each reference.
        unter.push_back(a);
        ober.push_back(b);
    }
    return true;
}

// The stored values of the name in the tuples of a small box, in the walk's
// order (the last position fastest), looked up one by one where findeDirekt
// answers for every tuple: false, with nothing found, where it does not or
// the box holds more than kKleinerKasten tuples. The values it finds are
// those fuerWerteImBereich yields from the field's ordered values, in their
// order, before the range's own test of each tuple.
constexpr std::int64_t kKleinerKasten = 64;
// The caller's array needs room for kKleinerKasten entries, as each tuple may yield one. A false
// can come after some entries were written, so both outputs count only after true.
bool werteImKleinenKasten(const RuntimeData& daten, std::uint64_t namensHash, const std::string& name,
                          const IterationsBereich& bereich, const WertEintrag** gefunden, std::size_t& anzahl) {
    const IndexVektor& unter = bereich.getUntergrenze();
    const IndexVektor& ober = bereich.getObergrenze();
    const std::size_t n = unter.size();
    if (n == 0 || n > IndexVektor::kInline || bereich.anzahlTupel() > kKleinerKasten) {
        return false;
    }
    int tupel[IndexVektor::kInline];
    for (std::size_t k = 0; k < n; ++k) {
        // An empty dimension is refused here because the loop below looks up its first tuple
        // before it tests any bound.
        if (unter[k] > ober[k]) {
            return false;
        }
        tupel[k] = unter[k];
    }
    anzahl = 0;
    for (;;) {
        const WertEintrag* e = nullptr;
        if (!daten.findeDirekt(namensHash, name, tupel, n, e)) {
            return false;
        }
        if (e != nullptr) {
            gefunden[anzahl++] = e;
        }
        std::size_t k = n;
        // Counts up like an odometer: positions at their upper bound go back to the lower one and
        // carry to the left. With 1..2 and 1..3, the tuple (1, 3) is followed by (2, 1).
        while (k-- > 0 && tupel[k] == ober[k]) {
            tupel[k] = unter[k];
        }
        // When every position was at its upper bound, the last k-- wraps k to the largest size_t,
        // which equals the cast -1: all tuples are done.
        if (k == static_cast<std::size_t>(-1)) {
            return true;
        }
        ++tupel[k];
    }
}

// kombiniereReferenz of a sum over the stored values: the same folds in the
// same order, and the same partly-known marks.
bool summiereSchnell(RuntimeData& daten, std::uint64_t namensHash, const std::string& name, IterationsBereich& bereich,
                     NumberCombiner::SummeCombiner& combiner) {
    // Has to be read before clipping, since the count of folded values is compared with the full
    // extent asked for, not with what the data holds.
    const std::int64_t n = bereich.anzahlTupel();
    const IFormatDefinition* format = formatVon(daten, name);
    if (begrenzeBereich(daten, EbenenMaske(), bereich, name, true, true)) {
        combiner.markiereTeilbekannt(format);
    }
    bereich.setzeWiederholungstabelleWennGross(&daten.getWiederholungstabelle());
    if (daten.hatFehlerImBereich(name, bereich)) {
        // This makes the whole sum undefined; it is no fall back to the walk, as summe returns
        // getUndefiniert on it.
        return false;
    }
    std::int64_t gefaltet = 0;
    const auto falte = [&](const WertEintrag& e) {
        // Leaving before gefaltet is raised matters: the empty entry then lowers the count below
        // n, which brings the partly-known mark at the end.
        if (e.getIntern().empty()) {
            return;  // read as the unknown zero
        }
        const ZOKRationalNumber wert(e.getZahl() != nullptr ? *e.getZahl() : RationalNumber(e.getIntern()));
        combiner.kombiniere(wert, format, true);
        ++gefaltet;
    };
    const WertEintrag* gefunden[kKleinerKasten];
    std::size_t anzahl = 0;
    if (werteImKleinenKasten(daten, namensHash, name, bereich, gefunden, anzahl)) {
        IndexVektor tupel;
        for (std::size_t i = 0; i < anzahl; ++i) {
            // The direct lookup leaves out the range's own test. Without it here, values of tuples
            // the walk never produces would be added and counted.
            if (RuntimeData::imBereich(bereich, *gefunden[i], tupel)) {
                falte(*gefunden[i]);
            }
        }
    } else {
        daten.fuerWerteImBereich(name, bereich, falte);
    }
    // A produced tuple without a value, or fewer tuples produced than n:
    // as the produced tuples lie among the n, both come to fewer values
    // folded than n.
    if (gefaltet < n) {
        // With 1..5 asked for and values at 1, 2 and 4, gefaltet is 3 and n is 5, so the sum of
        // the three is marked partly known.
        combiner.markiereTeilbekannt(format);
    }
    return true;
}

// kombiniereReferenz of a reference with a single instance in a full run,
// where findeDirekt answers for it: that instance is the walk's one tuple
// (no bound to lower, no existence check), available, read as leseZahl
// reads it. False, having folded nothing, where the walk must run: a
// table, a state too short for a component (the walk raises its own
// error), a marker without the state's key (the walk yields no tuple).
bool kombiniereDirekt(const RuntimeData& daten, const FeldReferenz& referenz, const IterationState& zustand,
                      NumberCombiner::SummeCombiner& combiner) {
    if (referenz.istWiederholbar() || !referenz.getTabelle().empty()) {
        return false;
    }
    const std::size_t laenge = zustand.getIndizes().size();
    const std::vector<LayerSpec>& ebenen = referenz.getEbenen();
    for (std::size_t p = 0; p <= ebenen.size(); ++p) {
        const LayerSpec& k = p == 0 ? referenz.getUsb() : ebenen[p - 1];
        if ((k.start == kAktuellerIndex && p >= laenge) || (k.start == kAlleInstanzen && zustand.getName().empty())) {
            return false;
        }
    }
    const WertEintrag* e = nullptr;
    if (!daten.findeDirekt(referenz, zustand, e)) {
        return false;
    }
    const IFormatDefinition* format = formatVon(daten, referenz.getName());
    // From here on the result is true. A false after a fold would send summe to the next route and
    // count the instance twice.
    if (e != nullptr && !e->getIntern().empty()) {
        combiner.kombiniere(ZOKRationalNumber(e->getZahl() != nullptr ? *e->getZahl() : RationalNumber(e->getIntern())),
                            format, true);
    } else {
        // A missing value is folded as partly known rather than skipped, because this route has no
        // tuple count to reveal the gap.
        combiner.kombiniere(ZOKRationalNumber(ZOKString::TEILBEKANNT, format), format, true);
    }
    return true;
}

}  // namespace

ZOKRationalNumber summe(RuntimeData& daten, const EbenenMaske& maske, const std::vector<FeldReferenz>& referenzen,
                        const IterationState& zustand) {
    NumberCombiner::SummeCombiner combiner;
    // A partial run needs the general walk, where the mask selects the levels to clip and a field
    // that is not covered can be reported as missing.
    const bool vollerLauf = maske.empty() && !daten.istTeilvalidierung();
    for (const FeldReferenz& referenz : referenzen) {
        IndexVektor unter;
        IndexVektor ober;
        bool definiert = false;
        if (vollerLauf && kombiniereDirekt(daten, referenz, zustand, combiner)) {
            continue;
        }
        if (vollerLauf && schnellerBereich(referenz, zustand, unter, ober)) {
            IterationsBereich bereich(std::move(unter), std::move(ober));
            definiert = summiereSchnell(daten, referenz.getNamensHash(), referenz.getName(), bereich, combiner);
        } else {
            definiert = kombiniereReferenz(daten, maske, referenz, zustand, combiner, true);
        }
        if (!definiert) {
            // The first undefined reference settles the result, whatever was folded before it; the
            // references after it are not visited.
            return combiner.getUndefiniert();
        }
    }
    return combiner.getErgebnis(false);
}

}  // namespace regellaufzeit
}  // namespace kalvorrules_48_0

namespace kalvorrules_48_0 {
namespace regellaufzeit {

bool istZahlenfeld(const RuntimeData& daten, const std::string& feldname) {
    const IFormatDefinition* format = formatVon(daten, feldname);
    // The null test has to come first, since typeid throws std::bad_typeid for a dereferenced null
    // pointer.
    return format != nullptr && typeid(*format) == typeid(FormatDefinitionZahl);
}

Schluessel sammleSchluessel(const RuntimeData& daten, const IterationState& zustand,
                            const std::vector<FeldReferenz>& schluesselFelder) {
    Schluessel schluessel;
    bool einerVorhanden = false;
    for (const FeldReferenz& referenz : schluesselFelder) {
        const RtInternalIdentifier id = RtInternalIdentifier::fromFeldReferenz(referenz, zustand);
        const int stand = pruefeFeldinstanz(daten, id, false);
        if (stand == 2) {
            // One field that is not addressable discards the parts already collected, so the row
            // is compared with nothing.
            return Schluessel();
        }
        Schluesselteil teil;
        teil.istZahl = istZahlenfeld(daten, referenz.getName());
        teil.vorhanden = stand == 0;
        if (teil.vorhanden) {
            if (teil.istZahl) {
                // Number fields are compared by value, all others by their exact text.
                teil.zahl = leseZahl(daten, id).getRationalNumber();
            } else {
                teil.text = daten.getWert(id);
            }
        }
        einerVorhanden = einerVorhanden || teil.vorhanden;
        schluessel.push_back(std::move(teil));
    }
    // A row with no key value gives the empty key; otherwise blank rows would count as repeats of
    // each other.
    return einerVorhanden ? schluessel : Schluessel();
}

ValidationResult vergleicheSchluessel(const Schluessel& a, const Schluessel& b) {
    if (a.empty() || b.empty() || a.size() != b.size()) {
        return ValidationResult::False;
    }
    bool alleVorhanden = true;
    bool einerVorhanden = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].vorhanden != b[i].vorhanden) {
            return ValidationResult::False;
        }
        if (!a[i].vorhanden) {
            alleVorhanden = false;
            continue;
        }
        einerVorhanden = true;
        // The kind is taken from a alone, so both keys have to come from the same list of fields
        // in the same order.
        const bool gleich = a[i].istZahl ? a[i].zahl == b[i].zahl : a[i].text == b[i].text;
        if (!gleich) {
            return ValidationResult::False;
        }
    }
    if (!einerVorhanden) {
        return ValidationResult::False;
    }
    // The keys (5, x) and (5, x) give True. (5, absent) twice gives Undecided, and (5, absent)
    // against (5, x) has already left with False.
    return alleVorhanden ? ValidationResult::True : ValidationResult::Undecided;
}

IterationsBereich eindeutigkeitsBereich(RuntimeData& daten, const IterationState& zustand,
                                        const std::vector<int>& ebenen, int position) {
    IndexVektor unter = zustand.getIndizes();
    IndexVektor ober = zustand.getIndizes();
    for (int p : ebenen) {
        // The sign is tested before the cast, which would turn -1 into a huge index.
        if (p < 0 || static_cast<std::size_t>(p) >= unter.size()) {
            throw std::out_of_range("invalid vector subscript");
        }
        unter[static_cast<std::size_t>(p)] = 1;
        ober[static_cast<std::size_t>(p)] = daten.anzahl(p);
    }
    if (!unter.empty()) {
        // Set after the loop, so the row bounds win even if ebenen lists the last position. The
        // tuple (1, 2, 7) with ebenen {1}, three repetitions there and a largest row of 9 spans
        // (1, 1, 1) to (1, 3, 9).
        unter.back() = 1;
        ober.back() = daten.getMaxZeile();
    }
    return IterationsBereich(std::move(unter), std::move(ober), &daten.getWiederholungstabelle(), position);
}

namespace {

// The key as one text: presence per position, then the present values
// (numbers reduced, zero as 0/1); absent for a key with an invalid number.
std::optional<std::string> kanonisch(const Schluessel& schluessel) {
    std::string k;
    for (const Schluesselteil& t : schluessel) {
        // The flags of all positions come first, so the same value at different positions gives
        // different texts: (5, absent) starts with 10, (absent, 5) with 01.
        k.push_back(t.vorhanden ? '1' : '0');
    }
    for (const Schluesselteil& t : schluessel) {
        if (!t.vorhanden) {
            continue;
        }
        if (t.istZahl) {
            if (t.zahl.isWertUngueltig()) {
                return std::nullopt;
            }
            RationalNumber r = t.zahl;
            r.kuerze(true);
            std::int64_t z = r.getZaehler();
            std::int64_t n = r.getNenner();
            if (z == 0) {
                n = 1;
            } else if (n < 0) {
                // The sign moves to the numerator, so 1/-2 and -1/2 give the same bytes.
                z = -z;
                n = -n;
            }
            k.append(reinterpret_cast<const char*>(&z), sizeof z);
            k.append(reinterpret_cast<const char*>(&n), sizeof n);
        } else {
            const std::uint64_t laenge = t.text.size();
            // The length in front keeps neighbouring texts apart: without it, the pairs (ab, c)
            // and (a, bc) would both end in abc and be taken for equal.
            k.append(reinterpret_cast<const char*>(&laenge), sizeof laenge);
            k.append(t.text);
        }
    }
    return k;
}

}  // namespace

void pruefeEindeutigkeit(RuntimeData& daten, const IterationState& zustand,
                         const std::vector<FeldReferenz>& schluesselFelder, const std::vector<int>& ebenen,
                         RepetitionNotUniqueErrorCache& cache, int position) {
    const IterationsBereich bereich = eindeutigkeitsBereich(daten, zustand, ebenen, position);
    // What a partial run's scan cannot read is the cache's, not the tuple's
    // that happens to start it.
    struct Umleitung {
        Unbeantwortet* konto;
        Unbeantwortet::Eintrag eintrag;
        Unbeantwortet::Eintrag* vorher = nullptr;
        explicit Umleitung(Unbeantwortet* k) : konto(k) {
            if (konto != nullptr) {
                vorher = konto->umleitung;
                // The account now points into this object, so it must stay in place until its
                // destructor runs.
                konto->umleitung = &eintrag;
            }
        }
        ~Umleitung() {
            if (konto != nullptr) {
                // Puts back the earlier redirection instead of null, also when the scan throws, so
                // an enclosing one goes on working.
                konto->umleitung = vorher;
            }
        }
    } umleitung(daten.getUnbeantwortet());
    // Rows of equal keys, in scan order, under the key's canonical text.
    std::unordered_map<std::string, std::vector<IndexVektor>> gruppen;
    // Keeps the groups in the order of their first row, which the map does not. The pointers
    // survive rehashing because unordered_map never moves its elements; a container that does
    // would break them.
    std::vector<const std::vector<IndexVektor>*> reihenfolge;
    for (IterationsBereich::Iterator it = bereich.begin(); it.hasNext();) {
        const IterationState zeile = it.next();
        const Schluessel schluessel = sammleSchluessel(daten, zeile, schluesselFelder);
        if (schluessel.empty()) {
            continue;
        }
        const std::optional<std::string> k = kanonisch(schluessel);
        if (!k) {
            continue;  // equal to no other row
        }
        auto [eintrag, neu] = gruppen.try_emplace(*k);
        if (neu) {
            reihenfolge.push_back(&eintrag->second);
        }
        // Rows 1, 2 and 3 with the keys A, B and A end as the groups {1, 3} and {2}.
        eintrag->second.push_back(zeile.getIndizes());
    }
    for (const std::vector<IndexVektor>* gruppe : reihenfolge) {
        cache.vermerkeGruppe(*gruppe);
    }
    // Read after the scan, once the entry has gathered everything the scan missed, and moved
    // because umleitung ends with this function.
    cache.setUngelesen(std::move(umleitung.eintrag.fehlend));
    // Set last, so that istEindeutig scans again if something above throws.
    cache.setGeprueft(true);
}

ValidationResult istEindeutig(RuntimeData& daten, const IterationState& zustand,
                              const std::vector<FeldReferenz>& schluesselFelder, const std::vector<int>& ebenen,
                              RepetitionNotUniqueErrorCache& cache, int position) {
    if (!cache.istGeprueft()) {
        // The first caller's state, ebenen and position fix the rows scanned, and later calls just
        // look up. One cache therefore serves only calls whose range is the same.
        pruefeEindeutigkeit(daten, zustand, schluesselFelder, ebenen, cache, position);
    }
    if (cache.istDoppelt(zustand.getIndizes())) {
        // True stands for a repeated key here, not for a unique one.
        return ValidationResult::True;
    }
    // Repeated by none read; perhaps by one not read.
    for (const std::string& name : cache.getUngelesen()) {
        // Repeated on every call that gets this far, not just the one that scanned, because the
        // scan's own misses went to the cache and not to the tuple asked about.
        daten.vermisse(name);
    }
    return ValidationResult::False;
}

}  // namespace regellaufzeit
}  // namespace kalvorrules_48_0
