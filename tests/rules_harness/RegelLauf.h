#pragma once

// Rules run in process over the real engine and the real form: a short
// payload is read by the engine's declaration reader, the engine's
// ValidationCommand runs the formal check and then a test rule set that
// calls the given rule functions, and the findings and the log are
// recorded. The reference time and a partial run can be set.

#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "tests/kalvorrules_run/AufzeichnenderLogger.h"
#include "validator/api/R_mirt_q35_2022.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace mirt_q35_2022::test {

// One finding as the engine hands it to the result sink.
struct Befund {
    enum Art { Fehler, Hinweis, Info };
    Art art;
    std::string regelKey;
    std::string regelId;
    std::string feld;
    std::vector<int> indizes;
    int usb;
    std::string text;
};

class AufzeichnendesErgebnis : public kalvorrules_48_0::IErgebnis {
public:
    void addInfo(const std::string& key, const std::string& id, const kalvorrules_48_0::IIdentifier& i,
                 const std::string& text) override {
        neu(Befund::Info, key, id, i, text);
    }
    void addHinweis(const std::string& key, const std::string& id, const kalvorrules_48_0::IIdentifier& i,
                    const std::string& text) override {
        neu(Befund::Hinweis, key, id, i, text);
    }
    void addFehler(const std::string& key, const std::string& id, const kalvorrules_48_0::IIdentifier& i,
                   const std::string& text) override {
        neu(Befund::Fehler, key, id, i, text);
    }
    std::uint32_t getFehlerAnzahl() const override;

    // The n-th entry (counted from 1) throws `ausnahme` instead of being
    // recorded, once; later entries are recorded again.
    void wirfBei(std::size_t n, std::exception_ptr ausnahme) {
        wurfBei_ = n;
        wurf_ = std::move(ausnahme);
    }

    std::vector<Befund> befunde;
    // The first finding of this rule id is refused with std::runtime_error
    // (fehlerText): an engine failure while that rule reports.
    std::string wirftBei;
    std::string fehlerText;

private:
    void neu(Befund::Art art, const std::string& key, const std::string& id, const kalvorrules_48_0::IIdentifier& i,
             const std::string& text) {
        if (!wirftBei.empty() && id == wirftBei) {
            wirftBei.clear();
            throw std::runtime_error(fehlerText);
        }
        ++eintraege_;
        if (wurf_ != nullptr && eintraege_ == wurfBei_) {
            std::exception_ptr w = std::move(wurf_);
            wurf_ = nullptr;
            std::rethrow_exception(w);
        }
        befunde.push_back(Befund{art, key, id, i.getFeldkennung(), i.getIndizes(), i.getUsb(), text});
    }

    std::size_t eintraege_ = 0;
    std::size_t wurfBei_ = 0;
    std::exception_ptr wurf_;
};

// A rule and the restriction it is called with.
struct Aufruf {
    RuleFn regel;
    std::vector<int> einschraenkung;
};

class RegelLauf {
public:
    RegelLauf();
    ~RegelLauf();
    RegelLauf(const RegelLauf&) = delete;
    RegelLauf& operator=(const RegelLauf&) = delete;

    // The content of the form root <Q35>: the data groups' elements.
    RegelLauf& daten(std::string inhalt) {
        inhalt_ = std::move(inhalt);
        return *this;
    }
    // A rule the rule set calls, in this order (full run: in checkRegelart;
    // partial run: in checkTeilvalidierung).
    RegelLauf& regel(RuleFn regel, std::vector<int> einschraenkung = {0}) {
        aufrufe_.push_back(Aufruf{regel, std::move(einschraenkung)});
        return *this;
    }
    // Every rule of a table (entries with a member `fn`, or pointers to
    // them), in its order, each with the same restriction.
    template <class Folge>
    RegelLauf& regeln(const Folge& folge, const std::vector<int>& einschraenkung) {
        for (const auto& r : folge) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(r)>>) {
                regel(r->fn, einschraenkung);
            } else {
                regel(r.fn, einschraenkung);
            }
        }
        return *this;
    }
    // The reference time: the run's day, at noon.
    RegelLauf& heute(int jahr, int monat, int tag);
    // The data answer every identification text with this std::runtime_error
    // (an engine failure while a finding's message is completed).
    RegelLauf& kennungstextFehler(std::string text) {
        daten_.fehler = std::move(text);
        return *this;
    }
    // The result sink throws `ausnahme` at its n-th entry, once.
    RegelLauf& wirfBeiEintrag(std::size_t n, std::exception_ptr ausnahme) {
        ergebnis_.wirfBei(n, std::move(ausnahme));
        return *this;
    }
    // The result sink is full at its n-th entry, once: std::runtime_error
    // "Ergebnis voll" (the finding then reads kErgebnisVoll).
    RegelLauf& ergebnisVollBei(std::size_t n) {
        return wirfBeiEintrag(n, std::make_exception_ptr(std::runtime_error("Ergebnis voll")));
    }
    // The first finding of the rule id fails in the result sink with this
    // std::runtime_error (inside the rule's loop, as any engine failure there).
    RegelLauf& meldungFehler(std::string regelId, std::string text) {
        ergebnis_.wirftBei = std::move(regelId);
        ergebnis_.fehlerText = std::move(text);
        return *this;
    }
    // The form's rule set over its generated tables runs in place of the
    // given rules: a full run calls every built rule, a partial run those
    // the field-to-rule table names for the given fields. `gelaufen` then
    // holds their timing keys in call order.
    RegelLauf& formularRegeln() {
        formular_ = true;
        logger.ein[kalvorrules_48_0::test::AufzeichnenderLogger::Info] = true;
        return *this;
    }
    // A partial run over the given field instances instead of a full run.
    RegelLauf& teilweise(std::vector<kalvorrules_48_0::RtExternalIdentifier> felder) {
        teilweise_ = true;
        gegeben_ = std::move(felder);
        return *this;
    }

    // A value loaded into the runtime data as it stands, without the formal
    // check, after that check and before the first rule: for values the
    // formal check refuses (a zero in a field without zero, a trailing
    // blank). The payload gives the instance a value that passes the check,
    // so that the instance exists and is addressable; this value replaces it.
    RegelLauf& ungeprueft(kalvorrules_48_0::RtExternalIdentifier feld, std::string wert) {
        ungeprueft_.emplace_back(std::move(feld), std::move(wert));
        return *this;
    }

    // Reads the payload and runs the command; the deviations of the reader
    // and every exception of the run pass.
    RegelLauf& lauf();

    const std::vector<Befund>& befunde() const { return ergebnis_.befunde; }
    // The findings of one rule id.
    std::vector<Befund> befundeVon(const std::string& regelId) const;
    std::uint32_t fehlerAnzahl() const { return ergebnis_.getFehlerAnzahl(); }
    // The key the controller held after each rule call.
    const std::vector<std::string>& schluesselNachRegel() const { return schluesselNach_; }
    const std::vector<kalvorrules_48_0::Einlesefehler>& einlesefehler() const { return einlesefehler_; }
    // The timing keys ("mvk_" + rule name) the run logged, in order.
    std::vector<std::string> gelaufen() const;

    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::test::AufzeichnenderLogger logger{false};

private:
    class Regelwerk;

    std::string inhalt_;
    std::vector<Aufruf> aufrufe_;
    bool formular_ = false;
    std::vector<std::pair<kalvorrules_48_0::RtExternalIdentifier, std::string>> ungeprueft_;
    bool teilweise_ = false;
    std::vector<kalvorrules_48_0::RtExternalIdentifier> gegeben_;
    struct Daten : kalvorrules_48_0::DatenImpl {
        std::string toKennungstext(const kalvorrules_48_0::IIdentifier& id) const override;
        std::string fehler;
    };
    Daten daten_;
    AufzeichnendesErgebnis ergebnis_;
    std::vector<kalvorrules_48_0::Einlesefehler> einlesefehler_;
    std::vector<std::string> schluesselNach_;
};

// The evaluation error a rule reports when the result sink is full (ergebnisVollBei).
inline constexpr char kErgebnisVoll[] = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Ergebnis voll";

// The rules a run called, in call order, without "mvk_": those whose name
// begins with `vorsilbe`, or those among `namen`.
std::vector<std::string> gelaufenMit(const RegelLauf& lauf, const std::string& vorsilbe);
std::vector<std::string> gelaufenVon(const RegelLauf& lauf, const std::vector<std::string>& namen);

// Rows 1 to n of a list, each <Einz> with the same fields.
std::string einzZeilen(int n, const std::string& felder);

// Findings as "kind id field(i,j,...)", for compact comparisons.
std::string kurz(const Befund& b);
std::vector<std::string> kurz(const std::vector<Befund>& befunde);
// The findings of the rules in short form, without those of the formal check.
std::vector<std::string> regelBefunde(const RegelLauf& lauf);

}  // namespace mirt_q35_2022::test
