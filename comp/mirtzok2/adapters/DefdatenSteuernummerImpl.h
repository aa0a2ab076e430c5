#pragma once

// The tax-number definition data the rules engine asks during a validator
// run, answered from the host's processing options. The formatting and the
// check-digit method are copies of the host's answers, kept in the object:
// each call of a query refills its copy, so a reference handed out earlier
// shows the values of the latest call. The negative patterns of a two-digit
// state key are fetched from the host once per object (one object serves one
// run, over which the host's options stay the same) and stay in place, so a
// reference to them stays valid; a key outside 0 to 99 refills one list on
// every call.

#include "kalvorrules/runtime/IDefdatenSteuernummer.h"
#include "mirtapi/plugin2/Request.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirt::zok2 {

class FormatierungImpl : public kalvorrules_48_0::IFormatierung {
public:
    ~FormatierungImpl() override;

    int getLaengeBezirksnummer() const override { return laengeBezirksnummer; }
    int getLaengeFinanzamtsnummer() const override { return laengeFinanzamtsnummer; }
    int getDritteLaenge() const override { return dritteLaenge; }
    int getLaengeUnterscheidungsnummer() const override { return laengeUnterscheidungsnummer; }
    const std::string& getPraefix() const override { return praefix; }
    const std::string& getTrenner1() const override { return trenner1; }
    const std::string& getTrenner2() const override { return trenner2; }
    const std::string& getTrenner3() const override { return trenner3; }

    // Copies the host's answer, numbers first, then the texts.
    void uebernehme(const mirt::plugin2::iface::IFormatierungsInfo& info);

private:
    std::int32_t laengeBezirksnummer = 0;
    std::int32_t laengeFinanzamtsnummer = 0;
    std::int32_t dritteLaenge = 0;
    std::int32_t laengeUnterscheidungsnummer = 0;
    std::string praefix;
    std::string trenner1;
    std::string trenner2;
    std::string trenner3;
};

class PruefziffernverfahrenDefinitionImpl : public kalvorrules_48_0::IPruefziffernverfahrenDefinition {
public:
    ~PruefziffernverfahrenDefinitionImpl() override;

    const std::string& getName() const override { return name; }
    const std::vector<int>& getFaktoren() const override { return faktoren; }
    const std::vector<int>& getSummanden() const override { return summanden; }

    // Copies the name and takes over both lists of the host's answer.
    void uebernehme(const mirt::plugin2::iface::IPruefziffernverfahrenInfo& info);

private:
    std::string name;
    std::vector<std::int32_t> faktoren;
    std::vector<std::int32_t> summanden;
};

class DefdatenSteuernummerImpl : public kalvorrules_48_0::IDefdatenSteuernummer {
public:
    // The options belong to the host and must outlive the object.
    explicit DefdatenSteuernummerImpl(const mirt::plugin2::iface::IVerarbeitungsOptionen* optionen)
        : optionen(optionen) {}
    ~DefdatenSteuernummerImpl() override;

    const kalvorrules_48_0::IFormatierung& getFormatierung(int bundeslandnummer) const override;
    bool isBundesfinanzamtsnummerGueltig(int bundesfinanzamtsnummer) const override;
    const kalvorrules_48_0::IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
        int bundeslandnummer, int finanzamtsnummer, int bezirksnummer) const override;
    std::string getLandeskuerzel(int bundeslandnummer) const override;
    const Negativmuster& getNegativmuster(int bundeslandnummer) const override;
    bool isKuerzelGueltig(const std::string& kuerzel) const override;
    bool isEWAzFinanzamtGueltig(int finanzamtsnummer) const override;

private:
    static constexpr int kLandesschluessel = 100;

    const mirt::plugin2::iface::IVerarbeitungsOptionen* optionen;
    mutable std::array<std::optional<Negativmuster>, kLandesschluessel> negativmusterJeLand;
    mutable Negativmuster negativmuster;
    mutable FormatierungImpl formatierung;
    mutable PruefziffernverfahrenDefinitionImpl pruefziffernverfahren;
};

}  // namespace mirt::zok2
