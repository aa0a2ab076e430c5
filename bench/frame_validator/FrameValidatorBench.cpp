// The rules validator step's own work with a validator that does nothing,
// on a block of 10^5 values of the form's participant appendix: the
// empty-context scan, the copy of the view and the adapters. Aims:
// BM_Schritt at most 3 times BM_Grundlinie (one iteration over the block
// with one "MetaContainer" lookup per value); BM_Befund (one finding with
// index fields on two levels) at most 10 times BM_Blockzugriff (one value
// lookup in the block).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "comp/mirtzok2/adapters/CollectMetaFelder.h"
#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKDatenWrapper.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/adapters/ZokErgebnisAdapter.h"
#include "comp/mirtzok2/pipeline/ZokValidator.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "mirthost/Environment.h"
#include "mirthost/Request.h"
#include "tests/support/FixtureMetaModell.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace {

namespace kr = kalvorrules_48_0;
using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;

// Typed as std::size_t so that it compares with the block's size() without a signed/unsigned mix.
constexpr std::size_t kWerte = 100000;

// Both checks return at once and leave the result object untouched, so the time of BM_Schritt is
// that of the step around them. The metadata is handed through from the constructor, because the
// step can ask the validator for it.
class LeererValidator : public kr::IKRValidator {
public:
    explicit LeererValidator(kr::IMetaDatenartVZApp* meta) : meta_(meta) {}
    void checkAll(kr::IDaten*, const kr::Applikationsbedingungen&, kr::IErgebnis*, const kr::ValidierungsModus&,
                  kr::ILogger*) const override {}
    void check(kr::IDaten*, const std::set<kr::IIdentifier*>&, const kr::Applikationsbedingungen&, kr::IErgebnis*,
               const kr::ValidierungsModus&, kr::ILogger*) const override {}
    kr::IMetaDatenartVZApp* getMeta() const override { return meta_; }
    boost::any getInformation(const std::string&) const override { return {}; }

private:
    // Borrowed, not owned: the metadata must outlive the validator.
    kr::IMetaDatenartVZApp* meta_;
};

// The fields of the participant appendix, one instance per participant,
// until the block holds 10^5 values.
struct Block {
    Block() {
        kr::IMetaDatenartVZApp& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
        // The any_cast names the exact pointer type; a value of another type would throw
        // boost::bad_any_cast here.
        const auto* se =
            boost::any_cast<const kr::IMetaContainer*>(meta.getWertParams("MetaContainer", {std::string("/SE")}));
        std::vector<const kr::IMetaFeld*> felder;
        mirt::zok2::collectMetaFelder(se, felder);
        daten.setNutzdatenTicket("T1");
        // Only a growing block ends this loop, so the container must yield at least one field. A
        // new participant number gives each pass fresh keys, so no value lands on an earlier one.
        for (int beteiligter = 1; daten.getWerte().size() < kWerte; ++beteiligter) {
            for (const kr::IMetaFeld* feld : felder) {
                // The number of fields need not divide 100,000. The outer condition is tested only
                // after a whole pass, so this break is what stops the block at exactly kWerte
                // values.
                if (daten.getWerte().size() == kWerte) break;
                const std::string& pfad = kr::wertVon<kr::schluessel::feld::PfadName>(*feld);
                // One index per slash in the path, all 1, then the first is set to the
                // participant. A path such as /SE/A/B has three slashes and gives {7, 1, 1} for
                // participant 7. A path without a slash would leave no element to set.
                std::vector<int> indizes(static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/')), 1);
                indizes[0] = beteiligter;
                daten.addWert(ZOKIdentifier(pfad, indizes), "1234,56");
            }
        }
    }
    ZOKEErklDaten daten;
};

// Built on the first call and then shared by BM_Grundlinie and BM_Schritt, which therefore measure
// the same data. Both call it before their timed loop, so building the block is not counted.
const Block& block() {
    static const Block b;
    return b;
}

// Held as a function-local static by its users: the library may call a benchmark function several
// times while it settles the iteration count, and the install then runs once per function rather
// than on each call.
struct Host {
    Host() { mirthost::Environment::instance().install(); }
};

void BM_Grundlinie(benchmark::State& state) {
    const ZOKEErklDaten& daten = block().daten;
    const kr::IMetaDatenartVZApp& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
    for (auto _ : state) {
        std::size_t kontexte = 0;
        // A walk uses its iterator up, so each iteration needs a new one; the unique_ptr frees it.
        std::unique_ptr<kr::IDatenIterator> it(daten.createIterator());
        for (; it->hasNext(); it->next()) {
            // Adds 1 for each value whose lookup gives a non-null container. The sum exists so
            // that the lookups have a result the optimiser must keep.
            kontexte += boost::any_cast<const kr::IMetaContainer*>(
                            meta.getWertParams("MetaContainer", {it->getIdentifier().getFeldkennung()})) != nullptr;
        }
        benchmark::DoNotOptimize(kontexte);
    }
}
BENCHMARK(BM_Grundlinie)->Unit(benchmark::kMillisecond);

void BM_Schritt(benchmark::State& state) {
    static Host host;
    ZOKEErklDaten& daten = const_cast<ZOKEErklDaten&>(block().daten);
    LeererValidator validator(&mirt_q35_2022::Meta_mirt_q35_2022::getInstance());
    mirt::zok2::ZokValidator schritt(&validator);
    mirthost::VerarbeitungsInformation info;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::HostHandle handle;
    mirt::zok2::ProcessingContext kontext{&handle, &optionen};
    mirthost::ErgebnisListe ergebnisse;
    for (auto _ : state) {
        if (schritt.process(&info, &daten, &kontext, &ergebnisse) != 0) state.SkipWithError("unexpected code");
        // Log entries must not pile up from one iteration to the next, and emptying the logger is
        // not the step's work, hence the paused clock.
        state.PauseTiming();
        mirthost::Environment::instance().logger().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Schritt)->Unit(benchmark::kMillisecond);

// A result list that takes an entry and keeps nothing.
class StilleListe : public mirt::plugin2::iface::IErgebnisListe {
public:
    // The caller owns the new entry, and whatever the pointer held before is destroyed by the
    // assignment. The allocation counts towards the finding that asks for it.
    void createEintrag(std::unique_ptr<mirt::plugin2::iface::IErgebnisEintrag>& e) override {
        e = std::make_unique<mirthost::ErgebnisEintrag>();
    }
    void addFehler(const mirt::plugin2::iface::IErgebnisEintrag& e) override { benchmark::DoNotOptimize(&e); }
    void addHinweis(const mirt::plugin2::iface::IErgebnisEintrag& e) override { benchmark::DoNotOptimize(&e); }
    void addFehlerFelder(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const mirt::plugin2::iface::Indexfelder&, const std::string&,
                         const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void addFehlercode(const std::string&, int) override {}
    void addTeleNummer(const std::string&, const std::string&) override {}
    void addOrdnungsmerkmal(const std::string&, const std::string&) override {}
    // Stays 0 however many entries were added, so a caller that limits findings by this number
    // never reaches its limit, even over millions of iterations.
    int getFehlerAnzahl() const override { return 0; }
};

// A form with a participant context and, below it, a row context, each with
// one index field; a block of 10^5 values over them.
struct ZweiEbenen {
    // The metadata keeps the addresses of bet and zeile, so an object of this type must stay where
    // it was built: a copy's metadata would still point at the vectors of the first.
    ZweiEbenen()
        : meta({{"A12DV", true}}, {{"/SE", {}, {}}, {"/SE/Bet", {}, {}}, {"/SE/Bet/Zeile", {}, {}}},
               {{"/SE/Bet/Nr", {}, {}},
                {"/SE/Bet/Zeile/Art", {}, {}},
                {"/SE/Bet/Zeile/Betrag", {{"VordruckZeilennummer", std::string("12")}}, {}}}) {
        bet = {meta.feld("/SE/Bet/Nr")};
        zeile = {meta.feld("/SE/Bet/Zeile/Art")};
        // Without the cast the argument would be a pointer to a non-const vector. boost::any, from
        // which metadata values are read above, matches only the exact type.
        meta.container("/SE/Bet")->setWert("IndexFields", static_cast<const std::vector<const kr::IMetaFeld*>*>(&bet));
        meta.container("/SE/Bet/Zeile")
            ->setWert("IndexFields", static_cast<const std::vector<const kr::IMetaFeld*>*>(&zeile));
        daten.setNutzdatenTicket("T1");
        // Each participant adds 1 + 48 * 2 = 97 values and the size is tested only between
        // participants, so the block ends at 1,031 participants with 100,007 values. Here the
        // participant is the second index and the row the third, unlike in Block, where the
        // participant comes first.
        for (int b = 1; daten.getWerte().size() < kWerte; ++b) {
            daten.addWert(ZOKIdentifier("/SE/Bet/Nr", {1, b, 1}), std::to_string(b));
            for (int z = 1; z <= 48; ++z) {
                daten.addWert(ZOKIdentifier("/SE/Bet/Zeile/Art", {1, b, z, 1}), "A");
                daten.addWert(ZOKIdentifier("/SE/Bet/Zeile/Betrag", {1, b, z, 1}), "1,00");
            }
        }
    }
    mirt_test::FixtureMetaModell meta;
    std::vector<const kr::IMetaFeld*> bet;
    std::vector<const kr::IMetaFeld*> zeile;
    ZOKEErklDaten daten;
};

const ZweiEbenen& zweiEbenen() {
    static const ZweiEbenen z;
    return z;
}

void BM_Befund(benchmark::State& state) {
    static Host host;
    const ZweiEbenen& z = zweiEbenen();
    // View and adapter are made once, before the loop, so the time per iteration is that of
    // addFehler alone.
    const mirt::zok2::ZOKErklDatenWrapper ansicht(z.daten, &z.meta);
    mirthost::VerarbeitungsInformation info;
    StilleListe liste;
    mirt::zok2::ZokErgebnisAdapter adapter(&info, &ansicht, &z.meta, &liste);
    // Participant 500 and row 17 lie inside the block (1,031 participants, 48 rows). The index
    // fields of the two levels thus have values there: Nr is "500" and Art is "A".
    const kr::RtExternalIdentifier id("/SE/Bet/Zeile/Betrag", {1, 500, 17, 1}, -2);
    const std::string regel = "/SE/Bet/Zeile/R1", regelId = "R1", text = "Der Betrag fehlt.";
    for (auto _ : state) adapter.addFehler(regel, regelId, id, text);
}
BENCHMARK(BM_Befund);

// Reads an index field's value in the same row that BM_Befund reports on. The key is fixed and
// present, so this is the cost of a repeated hit, including the returned string.
void BM_Blockzugriff(benchmark::State& state) {
    const ZweiEbenen& z = zweiEbenen();
    const kr::RtExternalIdentifier id("/SE/Bet/Zeile/Art", {1, 500, 17, 1}, -2);
    for (auto _ : state) {
        std::string wert = z.daten.getWert(id);
        benchmark::DoNotOptimize(wert);
    }
}
BENCHMARK(BM_Blockzugriff);

}  // namespace
