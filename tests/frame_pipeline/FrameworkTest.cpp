// The step framework: merging of result codes, composites, the loop over the
// data blocks and the adapter for declaration-header steps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PipelineFixtures.h"
#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKDaten.h"

namespace {

using namespace pipeline_test;
using namespace mirt::zok2;
namespace iface = mirt::plugin2::iface;

constexpr int kFehler = 610001002;
constexpr int kHinweise = 610001003;
constexpr int kInkonsistent = 610001017;

// A leaf that records its runs and deletion under its name, answers its code
// or throws.
struct Protokoll {
    std::vector<std::string> laeufe;
    std::vector<std::string> geloescht;
};

template <class I>
class Skript : public I {
public:
    Skript(Protokoll& p, std::string name, int code, bool wirf = false)
        : p_(p), name_(std::move(name)), code_(code), wirf_(wirf) {}
    ~Skript() override { p_.geloescht.push_back(name_); }
    template <class... A>
    int lauf(A...) {
        p_.laeufe.push_back(name_);
        if (wirf_) throw std::runtime_error("Skript " + name_);
        return code_;
    }
    unsigned isA(const std::string& n) const override { return n == "Skript" ? 1 : 0; }

protected:
    Protokoll& p_;
    std::string name_;
    int code_;
    bool wirf_;
};

class Schritt : public Skript<IProcessingStep> {
public:
    using Skript::Skript;
    int process(iface::IVerarbeitungsAuftrag* a, ProcessingContext* k, iface::IErgebnisListe* e) override {
        return lauf(a, k, e);
    }
};

class BlockSchritt : public Skript<INutzdatenProcessingStep> {
public:
    using Skript::Skript;
    int process(iface::IVerarbeitungsInformation*, ZOKDaten* d, ProcessingContext*, iface::IErgebnisListe*) override {
        p_.laeufe.push_back(name_ + "@" + d->getNutzdatenTicket());
        if (wirf_) throw std::runtime_error("Skript " + name_);
        return code_;
    }
};

class ErklSchritt : public Skript<IErklProcessingStep> {
public:
    using Skript::Skript;
    int process(iface::IVerarbeitungsInformation*, ZOKErklDaten* d, ProcessingContext*,
                iface::IErgebnisListe*) override {
        p_.laeufe.push_back(name_ + "@" + d->getNutzdatenTicket());
        return code_;
    }
};

TEST(MergeResultCodeTest, EveryPairOfTheKnownCodes) {
    const int codes[] = {0, kFehler, kHinweise, kInkonsistent, 42};
    // Row: accumulated code; column: next code, in the order of `codes`.
    const int erwartet[5][5] = {
        {0, kFehler, kHinweise, kInkonsistent, 42},
        {kFehler, kFehler, kFehler, kInkonsistent, 42},
        {kHinweise, kFehler, kHinweise, kInkonsistent, 42},
        {kInkonsistent, kInkonsistent, kInkonsistent, kInkonsistent, kInkonsistent},
        {42, 42, 42, 42, 42},
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(mergeResultCode(codes[i], codes[j]), erwartet[i][j]) << codes[i] << " + " << codes[j];
    const bool weiter[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(isContinueCode(codes[i]), weiter[i]) << codes[i];
}

// Children answering the codes, in a named composite: the merged code and
// the children that ran.
std::pair<int, std::vector<std::string>> lauf(const std::vector<int>& antworten) {
    Protokoll p;
    ProcessingSteps wurzel("W");
    for (std::size_t i = 0; i < antworten.size(); ++i)
        wurzel.add(std::make_unique<Schritt>(p, std::to_string(i), antworten[i]));
    Lauf l;
    return {l.run(wurzel), p.laeufe};
}

TEST(CompositeTest, MergesItsChildrenAndStopsAtAStoppingCode) {
    using V = std::vector<std::string>;
    EXPECT_EQ(lauf({0, kHinweise, 0}), std::make_pair(kHinweise, V{"0", "1", "2"}));
    EXPECT_EQ(lauf({kHinweise, kFehler}), std::make_pair(kFehler, V{"0", "1"}));
    EXPECT_EQ(lauf({kFehler, kHinweise}), std::make_pair(kFehler, V{"0", "1"}));
    EXPECT_EQ(lauf({kFehler, kInkonsistent, 0}), std::make_pair(kInkonsistent, V{"0", "1"}));
    EXPECT_EQ(lauf({42, 0}), std::make_pair(42, V{"0"}));
    EXPECT_EQ(lauf({}), std::make_pair(0, V{}));
}

TEST(CompositeTest, NamedCompositesLogBeginAndEndAlsoWhenStoppedOrEmpty) {
    const std::vector<std::pair<int, std::string>> zeilen{{1, "Beginne Verarbeitung von N"},
                                                          {1, "Beende Verarbeitung von N"}};
    Protokoll p;
    Lauf l;
    resetHost();
    ProcessingSteps leer("N");
    EXPECT_EQ(l.run(leer), 0);
    EXPECT_EQ(logZeilen(), zeilen);

    auto& block = l.add(erklaerung("T"));
    resetHost();
    ErklProcessingSteps erkl("N");
    erkl.add(std::make_unique<ErklSchritt>(p, "a", 99));
    erkl.add(std::make_unique<ErklSchritt>(p, "b", 0));
    EXPECT_EQ(l.run(erkl, block), 99);
    EXPECT_EQ(logZeilen(), zeilen);
    EXPECT_EQ(p.laeufe, std::vector<std::string>{"a@T"});

    resetHost();
    NutzdatenProcessingSteps benannt("N");
    EXPECT_EQ(l.run(benannt, block), 0);
    EXPECT_EQ(logZeilen(), zeilen);

    resetHost();
    NutzdatenProcessingSteps ohneName;
    ohneName.add(std::make_unique<BlockSchritt>(p, "c", kHinweise));
    EXPECT_EQ(l.run(ohneName, block), kHinweise);
    EXPECT_TRUE(logZeilen().empty());
}

TEST(CompositeTest, AnExceptionLeavesWithoutTheEndLineAndTheTreeIsStillFreed) {
    Protokoll p;
    Lauf l;
    resetHost();
    {
        ProcessingSteps wurzel("W");
        wurzel.add(std::make_unique<Schritt>(p, "0", 0));
        wurzel.add(std::make_unique<Schritt>(p, "1", 0, true));
        wurzel.add(std::make_unique<Schritt>(p, "2", 0));
        EXPECT_THROW(l.run(wurzel), std::runtime_error);
        EXPECT_EQ(logZeilen(), (std::vector<std::pair<int, std::string>>{{1, "Beginne Verarbeitung von W"}}));
    }
    EXPECT_EQ(p.laeufe, (std::vector<std::string>{"0", "1"}));
    // Children go in the order in which they were added.
    EXPECT_EQ(p.geloescht, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(CompositeTest, IsACountsTheLeavesBelow) {
    Protokoll p;
    ProcessingSteps wurzel("W");
    wurzel.add(std::make_unique<Schritt>(p, "0", 0));
    auto erkl = std::make_unique<ErklProcessingSteps>("E");
    erkl->add(std::make_unique<ErklSchritt>(p, "e", 0));
    erkl->add(std::make_unique<ErklSchritt>(p, "f", 0));
    auto block = std::make_unique<NutzdatenProcessingSteps>();
    block->add(std::make_unique<ErklProcessingStepAdapter>(std::move(erkl)));
    wurzel.add(std::make_unique<LoopNutzdaten>(std::move(block)));
    EXPECT_EQ(wurzel.isA("Skript"), 3u);
    EXPECT_EQ(wurzel.isA("mirt::zok2::LoopNutzdaten"), 1u);
    EXPECT_EQ(wurzel.isA("mirt::zok2::ErklProcessingStepAdapter"), 1u);
    EXPECT_EQ(wurzel.isA("mirt::zok2::ProcessingSteps"), 0u);
}

// Three blocks T0..T2; the step answers `code` on the block with index `bei`.
struct LoopLauf {
    int code;
    std::vector<std::string> laeufe;
    std::vector<mirthost::ProgressReport> fortschritt;
};

LoopLauf loop(std::size_t bloecke, std::size_t bei, int code, bool ohneFortschritt = false) {
    Protokoll p;
    Lauf l;
    for (std::size_t i = 0; i < bloecke; ++i) l.add(erklaerung("T" + std::to_string(i)));
    l.liste();
    class Antwort : public BlockSchritt {
    public:
        Antwort(Protokoll& p, std::size_t bei, int code) : BlockSchritt(p, "s", 0), bei_(bei), code_(code) {}
        int process(iface::IVerarbeitungsInformation* i, ZOKDaten* d, ProcessingContext* k,
                    iface::IErgebnisListe* e) override {
            BlockSchritt::process(i, d, k, e);
            return d->getNutzdatenTicket() == "T" + std::to_string(bei_) ? code_ : 0;
        }

    private:
        std::size_t bei_;
        int code_;
    };
    LoopNutzdaten schleife(std::make_unique<Antwort>(p, bei, code));
    resetHost();
    if (ohneFortschritt) host().factoriesYieldingNull.insert(mirt::plugin2::iface::kFactoryFortschritt);
    const int ergebnis = l.run(schleife);
    return {ergebnis, p.laeufe, host().progress()};
}

TEST(LoopNutzdatenTest, ReportsProgressBeforeEachBlockAndOnEveryWayOut) {
    using R = mirthost::ProgressReport;
    const LoopLauf alle = loop(3, 9, 0);
    EXPECT_EQ(alle.code, 0);
    EXPECT_EQ(alle.laeufe, (std::vector<std::string>{"s@T0", "s@T1", "s@T2"}));
    EXPECT_EQ(alle.fortschritt, (std::vector<R>{{30, 0, 3}, {30, 1, 3}, {30, 2, 3}, {30, 3, 3}}));

    const LoopLauf gestoppt = loop(3, 1, kInkonsistent);
    EXPECT_EQ(gestoppt.code, kInkonsistent);
    EXPECT_EQ(gestoppt.laeufe, (std::vector<std::string>{"s@T0", "s@T1"}));
    EXPECT_EQ(gestoppt.fortschritt, (std::vector<R>{{30, 0, 3}, {30, 1, 3}, {30, 3, 3}}));

    const LoopLauf fehler = loop(3, 1, kFehler);
    EXPECT_EQ(fehler.code, kFehler);
    EXPECT_EQ(fehler.laeufe.size(), 3u);

    const LoopLauf leer = loop(0, 0, 0);
    EXPECT_EQ(leer.code, 0);
    EXPECT_TRUE(leer.laeufe.empty());
    EXPECT_EQ(leer.fortschritt, (std::vector<R>{{30, 0, 0}}));
    EXPECT_EQ(host().live().fortschritt, 0);
}

TEST(LoopNutzdatenTest, WithoutProgressObjectOrDataListOfItsOwn) {
    const LoopLauf ohne = loop(2, 9, 0, true);
    EXPECT_EQ(ohne.laeufe.size(), 2u);
    EXPECT_TRUE(ohne.fortschritt.empty());

    class FremdeListe : public iface::INutzdaten {
        void dump() override {}
    };
    Protokoll p;
    Lauf l;
    l.auftrag.setNutzdaten(new FremdeListe);
    LoopNutzdaten schleife(std::make_unique<BlockSchritt>(p, "s", 0));
    resetHost();
    EXPECT_EQ(l.run(schleife), kInkonsistent);
    EXPECT_EQ(logZeilen(), (std::vector<std::pair<int, std::string>>{
                               {4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"}}));
    EXPECT_TRUE(p.laeufe.empty());
}

TEST(ErklProcessingStepAdapterTest, RunsOnDeclarationsAndRefusesPlainBlocks) {
    Protokoll p;
    Lauf l;
    ErklProcessingStepAdapter adapter(std::make_unique<ErklSchritt>(p, "e", kHinweise));
    EXPECT_EQ(l.run(adapter, *erklaerung("D")), kHinweise);

    ZOKDaten einfach("");
    einfach.setNutzdatenTicket("P");
    resetHost();
    EXPECT_EQ(l.run(adapter, einfach), kInkonsistent);
    EXPECT_EQ(logZeilen(),
              (std::vector<std::pair<int, std::string>>{
                  {4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor"}}));
    EXPECT_EQ(p.laeufe, std::vector<std::string>{"e@D"});
}

}  // namespace
