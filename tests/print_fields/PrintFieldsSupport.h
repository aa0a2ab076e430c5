#pragma once

// Fixtures of the printed field values: data fields over real data items,
// a print state with its stores and data-set service, a small print data
// object and the log lines of the stand-in host.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirthost/Environment.h"
#include "tests/print_host/FakePrintDaten.h"

namespace printfields {

namespace p2 = mirt::print2;

// The lines logged since the last reset.
inline const std::vector<mirthost::LogLine>& logLines() { return mirthost::Environment::instance().logger().lines(); }
inline void resetLog() { mirthost::Environment::instance().logger().clear(); }
// How often exactly this line was logged at this level.
inline int logCount(int level, const std::string& text) {
    int n = 0;
    for (const mirthost::LogLine& l : logLines()) n += l.level == level && l.text == text;
    return n;
}
// The lines of a level, in order.
inline std::vector<std::string> logTexts(int level) {
    std::vector<std::string> texts;
    for (const mirthost::LogLine& l : logLines())
        if (l.level == level) texts.push_back(l.text);
    return texts;
}

// A data field as the engine builds it: an item with the properties given.
struct Feld {
    std::string id = "/UBAR/Allg/E6000001";
    std::string wert;
    std::string format;      // number format or date pattern
    std::string feldformat;  // field-format name and predefined type
    int nachkommastellen = -1;
    std::string kennzahl;
    std::string sachbereich;
    bool wobi = false;
};

inline p2::BaseIntrusivePtr<p2::DataItemDataField> makeField(const Feld& f) {
    using Item = p2::DataItemSetMIRTData2;
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), f.id);
    if (!f.kennzahl.empty()) item->setStringProperty(Item::getPropertyKennzahl(), f.kennzahl);
    if (!f.sachbereich.empty()) item->setStringProperty(Item::getPropertySachbereich(), f.sachbereich);
    item->setStringProperty(Item::getPropertyWert(), f.wert);
    item->setStringProperty(Item::getPropertyFormat(), f.format);
    if (f.nachkommastellen >= 0) item->setIntProperty(Item::getPropertyAnzahlnachkommastellen(), f.nachkommastellen);
    item->setStringProperty(Item::getPropertyFeldformat(), f.feldformat);
    return p2::BaseIntrusivePtr<p2::DataItemDataField>(new p2::DataItemDataField(item, f.wobi));
}

// A field of the old data interface, with no data item behind it: a
// Kennzahl, no Sachbereich, no MZI.
class FeldOhneDataItem : public p2::DataField {
public:
    std::string getId() const override { return "/UBAR/Allg/E6000001"; }
    std::string getWert() const override { return "w"; }
    std::string getFormat() const override { return ""; }
    int getAnzahlNachkommastellen() const override { return -1; }
    std::string getDatumsformat() const override { return ""; }
    std::string getVordefinierterTyp() const override { return ""; }
    std::string getFeldformat() const override { return ""; }
    bool hasKennzahl() const override { return true; }
    std::string getKennzahl() const override { return "11"; }
    bool hasSachbereich() const override { return false; }
    std::string getSachbereich() const override { return ""; }
    bool hasMzi() const override { return false; }
    unsigned getMzi() const override { return 0; }
    bool isWobiField() const override { return false; }
};

// Print data with display texts and a switch for data addressed by Kennzahl.
class Daten : public printtest::FakePrintDaten {
public:
    std::string getOberflaechenwert(const std::string& feld, const std::string& wert) const override {
        auto it = anzeige.find({feld, wert});
        return it == anzeige.end() ? wert : it->second;
    }
    bool isA12DV() const override { return a12dv; }

    std::map<std::pair<std::string, std::string>, std::string> anzeige;  // (path, value) -> display text
    bool a12dv = true;
};

// A print state inside one context, with the data-set service over `daten`.
struct State {
    explicit State(mirt::plugin2::iface::IPrintDaten* daten = nullptr) : state(new p2::FormatState) {
        if (daten != nullptr) {
            service.reset(new p2::DataSetServiceMIRTDataImpl(daten));
            state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(), service);
        }
    }
    p2::FormatStateVariables& global() { return *state->getGlobalVariables(); }
    p2::FormatStateVariables& current() { return *state->getCurrentVariables(); }
    p2::BaseIntrusivePtr<p2::FormatStateVariables> enter() { return state->enterContext(); }
    void leave() { state->leaveContext(); }

    p2::BaseIntrusivePtr<p2::FormatState> state;
    p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> service;
};

}  // namespace printfields
