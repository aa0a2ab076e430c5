#pragma once

// The processing-step framework: every data-processing request runs through
// a tree of steps. A step answers a result code; composites and the loop over
// the data blocks merge the codes of their children and stop at the first
// code that does not let processing go on.

#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/plugin2/Results.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mirt::zok2 {

class ZOKDaten;
class ZOKErklDaten;
struct Teilpruefung;

// Built once per request and handed by pointer to every step; owns nothing.
struct ProcessingContext {
    mirt::plugin2::iface::IHostHandle* hostHandle = nullptr;
    mirt::plugin2::iface::IVerarbeitungsOptionen* optionen = nullptr;
    // A partial run over given fields in place of the full run (ZokValidator.h);
    // null for the full run.
    Teilpruefung* teilpruefung = nullptr;
};

// A step over the whole request.
class IProcessingStep {
public:
    virtual ~IProcessingStep() = default;
    virtual int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                        mirt::plugin2::iface::IErgebnisListe* ergebnisse) = 0;
    // 1 for each step of the tree below (and including) this one whose class
    // name is `klassenname`; composites count only their children.
    virtual unsigned isA(const std::string& klassenname) const = 0;
};

// A step over one data block.
class INutzdatenProcessingStep {
public:
    virtual ~INutzdatenProcessingStep() = default;
    virtual int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                        ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) = 0;
    virtual unsigned isA(const std::string& klassenname) const = 0;
};

// A step over one data block with its declaration header.
class IErklProcessingStep {
public:
    virtual ~IErklProcessingStep() = default;
    virtual int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                        ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) = 0;
    virtual unsigned isA(const std::string& klassenname) const = 0;
};

// The code of a composite after a child answered `naechster`: errors win over
// hints, hints over success; any other code, once there, stays.
int mergeResultCode(int bisher, int naechster);
// True for 0, 610001002 and 610001003: processing goes on.
bool isContinueCode(int code);

// A leaf step answers 1 to its own class name. `Klasse` names it in its
// static kKlassenname.
template <class I, class Klasse>
class Schritt : public I {
public:
    unsigned isA(const std::string& klassenname) const override {
        return klassenname == Klasse::kKlassenname ? 1u : 0u;
    }
};

// A list of steps run in order. Owns its children and deletes them in the
// order in which they were added.
template <class I>
class Composite : public I {
public:
    Composite() = default;
    Composite(const Composite&) = delete;
    Composite& operator=(const Composite&) = delete;
    ~Composite() override {
        for (auto& schritt : schritte_) schritt.reset();
    }

    void add(std::unique_ptr<I> schritt) { schritte_.push_back(std::move(schritt)); }

    unsigned isA(const std::string& klassenname) const override {
        unsigned anzahl = 0;
        for (const auto& schritt : schritte_) anzahl += schritt->isA(klassenname);
        return anzahl;
    }

    const std::vector<std::unique_ptr<I>>& getSchritte() const { return schritte_; }

protected:
    // Runs the children with the arguments until one stops the run; the
    // merged code, 0 without children.
    template <class... Args>
    int runSchritte(Args... args) {
        int code = 0;
        for (auto& schritt : schritte_) {
            code = mergeResultCode(code, schritt->process(args...));
            if (!isContinueCode(code)) break;
        }
        return code;
    }

private:
    std::vector<std::unique_ptr<I>> schritte_;
};

// Logs "Beginne Verarbeitung von " + name and, also after an early stop,
// "Beende Verarbeitung von " + name at level 1 around its children.
class ProcessingSteps : public Composite<IProcessingStep> {
public:
    explicit ProcessingSteps(const std::string& name) : name_(name) {}
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

class ErklProcessingSteps : public Composite<IErklProcessingStep> {
public:
    explicit ErklProcessingSteps(const std::string& name) : name_(name) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

// Logs its two lines only when it has a name.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
public:
    NutzdatenProcessingSteps() = default;
    explicit NutzdatenProcessingSteps(const std::string& name) : name_(name) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

// Runs a declaration-header step on a data block; a block without
// declaration header gives 610001017.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::ErklProcessingStepAdapter";

    explicit ErklProcessingStepAdapter(std::unique_ptr<IErklProcessingStep> schritt) : schritt_(std::move(schritt)) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    unsigned isA(const std::string& klassenname) const override;
    const IErklProcessingStep& getSchritt() const { return *schritt_; }

private:
    std::unique_ptr<IErklProcessingStep> schritt_;
};

// Runs a data-block step once per block of the request's data list and
// reports progress in phase 30 when the host offers a progress object.
class LoopNutzdaten : public IProcessingStep {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::LoopNutzdaten";

    explicit LoopNutzdaten(std::unique_ptr<INutzdatenProcessingStep> schritt) : schritt_(std::move(schritt)) {}
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    unsigned isA(const std::string& klassenname) const override;
    const INutzdatenProcessingStep& getSchritt() const { return *schritt_; }

private:
    std::unique_ptr<INutzdatenProcessingStep> schritt_;
};

// The framework's log line of a data list that is not the plug-in's own.
extern const char* const kNutzdatenNichtImErwartetenFormat;

}  // namespace mirt::zok2
