/*
 * Answers the rules engine's tax-number questions from the host's processing options. Yes/no
 * questions pass straight through. Formatting, check-digit method and patterns have to be returned
 * by reference, so the const queries first copy them into mutable members. Those writes are
 * unsynchronised, so one object must not be queried from several threads at once.
 */
#include "comp/mirtzok2/adapters/DefdatenSteuernummerImpl.h"

#include <memory>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

FormatierungImpl::~FormatierungImpl() = default;

void FormatierungImpl::uebernehme(const iface::IFormatierungsInfo& info) {
    laengeBezirksnummer = info.getLaengeBezirksnummer();
    laengeFinanzamtsnummer = info.getLaengeFinanzamtsnummer();
    // The third length is the host's total length.
    dritteLaenge = info.getLaengeGesamt();
    laengeUnterscheidungsnummer = info.getLaengeUnterscheidungsnummer();
    praefix = info.getPraefix();
    trenner1 = info.getTrenner1();
    trenner2 = info.getTrenner2();
    trenner3 = info.getTrenner3();
}

PruefziffernverfahrenDefinitionImpl::~PruefziffernverfahrenDefinitionImpl() = default;

void PruefziffernverfahrenDefinitionImpl::uebernehme(const iface::IPruefziffernverfahrenInfo& info) {
    name = info.getName();
    faktoren = info.getFaktoren();
    summanden = info.getSummanden();
}

DefdatenSteuernummerImpl::~DefdatenSteuernummerImpl() = default;

const kalvorrules_48_0::IFormatierung& DefdatenSteuernummerImpl::getFormatierung(int bundeslandnummer) const {
    // The host's object is ours to delete, also when a copy step throws; a
    // host that answers null gives the empty formatting.
    const std::unique_ptr<iface::IFormatierungsInfo> info(optionen->getFormatierung(bundeslandnummer));
    if (info) {
        formatierung.uebernehme(*info);
    } else {
        // Resets the copy, so that the values of the state asked before do not show up as this
        // one's.
        formatierung = FormatierungImpl();
    }
    return formatierung;
}

bool DefdatenSteuernummerImpl::isBundesfinanzamtsnummerGueltig(int bundesfinanzamtsnummer) const {
    return optionen->isValidBufaNr(bundesfinanzamtsnummer);
}

const kalvorrules_48_0::IPruefziffernverfahrenDefinition& DefdatenSteuernummerImpl::getPruefziffernverfahren(
    int bundeslandnummer, int finanzamtsnummer, int bezirksnummer) const {
    // Owned here as in getFormatierung: the host's object is deleted on every way out.
    const std::unique_ptr<iface::IPruefziffernverfahrenInfo> info(
        optionen->getPruefziffernverfahren(bundeslandnummer, finanzamtsnummer, bezirksnummer));
    if (info) {
        pruefziffernverfahren.uebernehme(*info);
    } else {
        // A null answer gives an empty name and two empty lists.
        pruefziffernverfahren = PruefziffernverfahrenDefinitionImpl();
    }
    return pruefziffernverfahren;
}

std::string DefdatenSteuernummerImpl::getLandeskuerzel(int bundeslandnummer) const {
    // Stays empty if the host writes nothing; the call itself is not checked for success.
    std::string kuerzel;
    optionen->getLandeskuerzel(bundeslandnummer, kuerzel);
    return kuerzel;
}

const kalvorrules_48_0::IDefdatenSteuernummer::Negativmuster& DefdatenSteuernummerImpl::getNegativmuster(
    int bundeslandnummer) const {
    // The range check must come before the cast to an index, where -1 would turn into a huge
    // number. Keys 0 and 99 have their own slots; -1 and 100 share the single list.
    if (bundeslandnummer < 0 || bundeslandnummer >= kLandesschluessel) {
        negativmuster = optionen->getTextpaare(bundeslandnummer);
        return negativmuster;
    }
    std::optional<Negativmuster>& muster = negativmusterJeLand[static_cast<std::size_t>(bundeslandnummer)];
    // An unset slot means "not asked yet", so an empty answer from the host is remembered as well.
    // If the host call throws, the slot stays unset and the next query asks again.
    if (!muster) {
        muster = optionen->getTextpaare(bundeslandnummer);
    }
    return *muster;
}

bool DefdatenSteuernummerImpl::isKuerzelGueltig(const std::string& kuerzel) const {
    return optionen->isValidLandeskuerzel(kuerzel);
}

bool DefdatenSteuernummerImpl::isEWAzFinanzamtGueltig(int finanzamtsnummer) const {
    return optionen->isEWAzFinanzamtGueltig(finanzamtsnummer);
}

}  // namespace mirt::zok2
