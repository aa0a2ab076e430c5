/*
 * Takes the place of the host's result list and keeps each finding as plain texts that a test can
 * compare with an expected list. The list makes an entry on request, the caller fills it through
 * the setters, and handing it over copies the recorded calls into erhalten, so the record outlives
 * the entry. Entries hold a reference to the list's counter of living entries, so the list has to
 * outlive the entries it made.
 */
#pragma once

// Fixtures of the validator step's tests: the recorded host log (shared
// with the data model's tests) and a result list that records every setter
// call of its entries in order and can refuse entries.

#include "mirtapi/plugin2/Results.h"
#include "tests/frame_data/FrameDataFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frame_validator_test {

namespace iface = mirt::plugin2::iface;

// The recorded host log and its reset.
using frame_data_test::logZeilen;
using frame_data_test::resetHost;
using frame_data_test::Zeile;

// An entry that writes "name=value" for every setter call, in call order.
class AufzeichnenderEintrag : public iface::IErgebnisEintrag {
public:
    explicit AufzeichnenderEintrag(int& lebende) : lebende_(lebende) { ++lebende_; }
    ~AufzeichnenderEintrag() override { --lebende_; }
    void setNutzdatenTicket(const std::string& v) override { add("Ticket", v); }
    void setFeldkennung(const std::string& v) override { add("Feldkennung", v); }
    void setIndex(const std::string& v) override { add("Index", v); }
    void setErsterIndex(const std::string& v) override { add("ErsterIndex", v); }
    void setZeilennummer(const std::string& v) override { add("Zeilennummer", v); }
    // The pairs become one text in the order they arrive: Nr with Nr3 and Kennung with Std give
    // "Indexfelder=Nr:Nr3,Kennung:Std". No pairs give "Indexfelder=", so the call itself stays
    // visible.
    void setIndexfelder(const iface::Indexfelder& v) override {
        std::string text;
        for (const auto& [name, wert] : v) text += (text.empty() ? "" : ",") + name + ":" + wert;
        add("Indexfelder", text);
    }
    void setUsb(const std::string& v) override { add("Usb", v); }
    void setPrivateKennnummer(const std::string& v) override { add("PrivateKennnummer", v); }
    void setRegel(const std::string& v) override { add("Regel", v); }
    void setFehlerId(const std::string& v) override { add("FehlerId", v); }
    void setText(const std::string& v) override { add("Text", v); }

    std::vector<std::string> aufrufe;

private:
    // A setter called with an empty text leaves "name=", one that was not called leaves nothing,
    // and tests can tell the two apart.
    void add(const char* name, const std::string& v) { aufrufe.push_back(std::string(name) + "=" + v); }
    int& lebende_;
};

// One entry as the list received it: "error" or "hint" and its setter calls.
struct Erhalten {
    // Findings that arrive through addFehlerFelder carry "fields" here.
    std::string art;
    std::vector<std::string> aufrufe;
    // The order of the calls counts: the same setters in another order are not equal.
    bool operator==(const Erhalten& o) const { return art == o.art && aufrufe == o.aufrufe; }
};

class AufzeichnendeListe : public iface::IErgebnisListe {
public:
    void createEintrag(std::unique_ptr<iface::IErgebnisEintrag>& eintrag) override {
        // The reset leaves the caller with a null pointer even if it came in with an entry.
        if (keineEintraege) {
            eintrag.reset();
        } else {
            eintrag = std::make_unique<AufzeichnenderEintrag>(lebendeEintraege);
        }
    }
    void addFehler(const iface::IErgebnisEintrag& e) override { add("error", e); }
    void addHinweis(const iface::IErgebnisEintrag& e) override { add("hint", e); }
    void addFehlerFelder(const std::string& ticket, const std::string& feldkennung, const std::string& index,
                         const std::string& ersterIndex, const std::string& zeilennummer,
                         const iface::Indexfelder& indexfelder, const std::string& usb,
                         const std::string& privateKennnummer, const std::string& regel, const std::string& fehlerId,
                         const std::string& text) override {
        // A local entry gives these findings the same text form as the others. The order is the
        // one written here, with the line number before the index fields and the Usb, and all
        // eleven values are recorded, empty ones included.
        AufzeichnenderEintrag e(lebendeEintraege);
        e.setNutzdatenTicket(ticket);
        e.setFeldkennung(feldkennung);
        e.setIndex(index);
        e.setErsterIndex(ersterIndex);
        e.setZeilennummer(zeilennummer);
        e.setIndexfelder(indexfelder);
        e.setUsb(usb);
        e.setPrivateKennnummer(privateKennnummer);
        e.setRegel(regel);
        e.setFehlerId(fehlerId);
        e.setText(text);
        erhalten.push_back({"fields", e.aufrufe});
    }
    void addFehlercode(const std::string&, int) override {}
    void addTeleNummer(const std::string&, const std::string&) override {}
    void addOrdnungsmerkmal(const std::string&, const std::string&) override {}
    // Stays 0 whatever was recorded; tests count through erhalten.
    int getFehlerAnzahl() const override { return 0; }

    std::vector<Erhalten> erhalten;
    bool keineEintraege = false;
    int lebendeEintraege = 0;

private:
    void add(const char* art, const iface::IErgebnisEintrag& e) {
        // An entry of another class makes the cast throw std::bad_cast.
        erhalten.push_back({art, dynamic_cast<const AufzeichnenderEintrag&>(e).aufrufe});
    }
};

}  // namespace frame_validator_test
