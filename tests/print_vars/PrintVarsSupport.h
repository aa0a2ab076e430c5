#pragma once

// Fixtures of the fixations and conditions: a print state whose global store
// can be withdrawn, print data over a declaration block with the stand-in
// host's processing object and options, the variable maps of a fixation and
// the log lines of the stand-in host.

#include <map>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"
#include "mirthost/Environment.h"
#include "mirthost/Request.h"
#include "tests/print_fields/PrintFieldsSupport.h"
#include "tests/print_host/FakePrintDaten.h"

namespace printvars {

namespace p2 = mirt::print2;
namespace iface = mirt::plugin2::iface;

// The log lines of the stand-in host.
using printfields::FeldOhneDataItem;
using printfields::logCount;
using printfields::logLines;
using printfields::logTexts;
using printfields::resetLog;

// ---- print state and data ----

// The host's print state; `ohneGlobale` takes its global store away.
class State : public p2::FormatState {
public:
    bool getVariables(p2::BaseIntrusivePtr<p2::FormatStateVariables>& out, int scope) const override {
        if (scope == kScopeGlobal && ohneGlobale) return false;
        return p2::FormatState::getVariables(out, scope);
    }
    bool ohneGlobale = false;
};

// Print data over a declaration block (a ZOKEErklDaten unless `block` is
// pointed elsewhere), with the stand-in host's processing object and
// processing options.
class Daten : public printtest::FakePrintDaten {
public:
    Daten() {
        processingObject = &info;
        processingOptions = &options;
    }
    Daten(const Daten&) = delete;
    Daten& operator=(const Daten&) = delete;
    iface::INutzdatenblock* getNutzdatenblock() const override { return block; }
    mirthost::Steuerfall& fall() { return info.steuerfall; }

    mirt::zok2::ZOKEErklDaten erklaerung;
    iface::INutzdatenblock* block = &erklaerung;
    mirthost::VerarbeitungsInformation info;
    mirthost::VerarbeitungsOptionen options;
};

// A print run: the state with the data-set service over `daten`, the
// fixation's parameter and export maps.
struct Umgebung {
    explicit Umgebung(bool mitService = true)
        : state(new State),
          service(new p2::DataSetServiceMIRTDataImpl(&daten)),
          parameter(new p2::SimplyTypedMap),
          exporte(new p2::SimplyTypedMap) {
        if (mitService) useService(service);
        resetLog();
    }
    void useService(const p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl>& s) {
        service = s;
        state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), s);
    }

    p2::FormatStateVariables& global() { return *state->getGlobalVariables(); }
    static std::string text(const p2::EntryMap& map, const std::string& name) {
        std::string v;
        map.getStringVariable(name, v);
        return v;
    }
    std::string exportText(const std::string& name) const { return text(*exporte, name); }
    bool hatExport(const std::string& name) const { return exporte->hasVariable(name); }
    std::string globalText(const std::string& name) { return text(global(), name); }
    // What the engine does after the fixation: the exports into the global store.
    void exporteGlobal() {
        for (const auto& e : exporte->getEntries()) global().setVariable(e.first, e.second);
    }

    Daten daten;  // first: it outlives the service that points to it
    p2::BaseIntrusivePtr<State> state;
    p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> service;
    p2::BaseIntrusivePtr<p2::SimplyTypedMap> parameter;
    p2::BaseIntrusivePtr<p2::SimplyTypedMap> exporte;
};

// A data-set service whose fields are given by name.
class FelderService : public p2::DataSetServiceMIRTDataImpl {
public:
    explicit FelderService(iface::IPrintDaten* d) : DataSetServiceMIRTDataImpl(d) {}
    bool getDataField(const std::string& name, p2::BaseIntrusivePtr<p2::DataField>& out) override {
        auto it = felder.find(name);
        if (it == felder.end()) return false;
        out = it->second;
        return true;
    }
    std::map<std::string, p2::BaseIntrusivePtr<p2::DataField>> felder;
};

}  // namespace printvars
