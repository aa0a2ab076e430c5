#pragma once

// A table-driven stand-in for the host's tax-number definition data. Tests
// fill the public tables; every query is written to the call log. Like the
// framework's object, the reference queries refill one member per operation
// and return it, so a caller that keeps a reference across a second call of
// the same operation sees the second answer (and a test catches it).
// Keys the tables do not hold answer like an empty host object: zeros and
// empty texts, an empty method, no negative patterns, false.

#include "kalvorrules/runtime/IDefdatenSteuernummer.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {
namespace test {

class FakeFormatierung : public IFormatierung {
public:
    FakeFormatierung() = default;
    FakeFormatierung(int bezirk, int finanzamt, int drei, int unterscheidung, std::string praefix, std::string trenner1,
                     std::string trenner2, std::string trenner3)
        : bezirk_(bezirk),
          finanzamt_(finanzamt),
          drei_(drei),
          unterscheidung_(unterscheidung),
          praefix_(std::move(praefix)),
          trenner1_(std::move(trenner1)),
          trenner2_(std::move(trenner2)),
          trenner3_(std::move(trenner3)) {}

    int getLaengeBezirksnummer() const override { return bezirk_; }
    int getLaengeFinanzamtsnummer() const override { return finanzamt_; }
    int getDritteLaenge() const override { return drei_; }
    int getLaengeUnterscheidungsnummer() const override { return unterscheidung_; }
    const std::string& getPraefix() const override { return praefix_; }
    const std::string& getTrenner1() const override { return trenner1_; }
    const std::string& getTrenner2() const override { return trenner2_; }
    const std::string& getTrenner3() const override { return trenner3_; }

private:
    int bezirk_ = 0;
    int finanzamt_ = 0;
    int drei_ = 0;
    int unterscheidung_ = 0;
    std::string praefix_;
    std::string trenner1_;
    std::string trenner2_;
    std::string trenner3_;
};

class FakePruefziffernverfahren : public IPruefziffernverfahrenDefinition {
public:
    FakePruefziffernverfahren() = default;
    FakePruefziffernverfahren(std::string name, std::vector<int> faktoren, std::vector<int> summanden = {})
        : name_(std::move(name)), faktoren_(std::move(faktoren)), summanden_(std::move(summanden)) {}

    const std::string& getName() const override { return name_; }
    const std::vector<int>& getFaktoren() const override { return faktoren_; }
    const std::vector<int>& getSummanden() const override { return summanden_; }

private:
    std::string name_;
    std::vector<int> faktoren_;
    std::vector<int> summanden_;
};

class FakeDefdatenSteuernummer : public IDefdatenSteuernummer {
public:
    // Per state key.
    std::map<int, FakeFormatierung> formate;
    std::map<int, Negativmuster> negativmuster;
    std::map<int, std::string> landeskuerzel;
    // Per (state key, tax office, district).
    std::map<std::tuple<int, int, int>, FakePruefziffernverfahren> verfahren;
    // Accepted four-digit tax offices, codes, unit-value tax offices.
    std::set<int> finanzaemter;
    std::set<std::string> kuerzel;
    std::set<int> ewazFinanzaemter;

    // One entry per query, "name(arguments)", e.g. "getPruefziffernverfahren(28,2893,81)"
    // or "isKuerzelGueltig(DE)".
    mutable std::vector<std::string> aufrufe;

    const IFormatierung& getFormatierung(int bundeslandnummer) const override {
        protokolliere("getFormatierung(" + std::to_string(bundeslandnummer) + ")");
        auto it = formate.find(bundeslandnummer);
        formatierung_ = it == formate.end() ? FakeFormatierung() : it->second;
        return formatierung_;
    }

    bool isBundesfinanzamtsnummerGueltig(int bundesfinanzamtsnummer) const override {
        protokolliere("isBundesfinanzamtsnummerGueltig(" + std::to_string(bundesfinanzamtsnummer) + ")");
        return finanzaemter.count(bundesfinanzamtsnummer) != 0;
    }

    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int bundeslandnummer, int finanzamtsnummer,
                                                                     int bezirksnummer) const override {
        protokolliere("getPruefziffernverfahren(" + std::to_string(bundeslandnummer) + "," +
                      std::to_string(finanzamtsnummer) + "," + std::to_string(bezirksnummer) + ")");
        auto it = verfahren.find(std::make_tuple(bundeslandnummer, finanzamtsnummer, bezirksnummer));
        verfahrenAntwort_ = it == verfahren.end() ? FakePruefziffernverfahren() : it->second;
        return verfahrenAntwort_;
    }

    std::string getLandeskuerzel(int bundeslandnummer) const override {
        protokolliere("getLandeskuerzel(" + std::to_string(bundeslandnummer) + ")");
        auto it = landeskuerzel.find(bundeslandnummer);
        return it == landeskuerzel.end() ? std::string() : it->second;
    }

    const Negativmuster& getNegativmuster(int bundeslandnummer) const override {
        protokolliere("getNegativmuster(" + std::to_string(bundeslandnummer) + ")");
        auto it = negativmuster.find(bundeslandnummer);
        negativmusterAntwort_ = it == negativmuster.end() ? Negativmuster() : it->second;
        return negativmusterAntwort_;
    }

    bool isKuerzelGueltig(const std::string& code) const override {
        protokolliere("isKuerzelGueltig(" + code + ")");
        return kuerzel.count(code) != 0;
    }

    bool isEWAzFinanzamtGueltig(int finanzamtsnummer) const override {
        protokolliere("isEWAzFinanzamtGueltig(" + std::to_string(finanzamtsnummer) + ")");
        return ewazFinanzaemter.count(finanzamtsnummer) != 0;
    }

private:
    void protokolliere(std::string aufruf) const { aufrufe.push_back(std::move(aufruf)); }

    mutable FakeFormatierung formatierung_;
    mutable FakePruefziffernverfahren verfahrenAntwort_;
    mutable Negativmuster negativmusterAntwort_;
};

// State 28 shows tax numbers as FFBBB/UUUUP; its tax office 2893 and the
// method of district 815 ("11er-Verfahren", every factor 0) accept exactly
// the numbers that end in 0.
inline FakeDefdatenSteuernummer land28MitNullVerfahren() {
    FakeDefdatenSteuernummer d;
    d.formate[28] = FakeFormatierung(3, 2, 13, 4, "", "", "/", "");
    d.finanzaemter = {2893};
    d.verfahren[{28, 2893, 815}] = FakePruefziffernverfahren("11er-Verfahren", std::vector<int>(12, 0));
    return d;
}

}  // namespace test
}  // namespace kalvorrules_48_0
