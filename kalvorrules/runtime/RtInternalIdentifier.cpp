/*
 * Derives new identifiers from existing ones and compares them as patterns. An index or Usb of 0
 * acts as a wildcard here: passtZu accepts it only on the pattern's side, while vereinige lets
 * either side fill it from the other. Results are returned as new objects or appended to a
 * caller's vector, so the identifier called on is never changed.
 */
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/IIdentifier.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

void SemanticIndexSpec::sliceFehler(int von, int bis, std::size_t groesse) {
    throw std::invalid_argument("Value for params i_from (" + std::to_string(von) + "), i_to (" + std::to_string(bis) +
                                ") and the size of input vector i_source (" + std::to_string(groesse) +
                                ") are incompatible.");
}

std::string RtInternalIdentifier::getGruppenpfad(const std::string& pfad) {
    // "/a/b" gives "/a", "/a" gives an empty string, and "a" comes back whole.
    const auto pos = pfad.rfind('/');
    return pos == std::string::npos ? pfad : pfad.substr(0, pos);
}

std::optional<RtInternalIdentifier> RtInternalIdentifier::getGruppenIdentifier(const std::string& pfad) const {
    std::string gruppe = getGruppenpfad(pfad);
    if (gruppe.empty() || Indizes.empty()) {
        return std::nullopt;
    }
    // {3, 5} becomes {3}, while {3} stays {3}; the check above has ruled out an empty vector, so
    // end() - 1 is valid.
    IndexVektor indizes(Indizes.begin(), Indizes.size() > 1 ? Indizes.end() - 1 : Indizes.end());
    return RtInternalIdentifier(std::move(gruppe), std::move(indizes), Usb);
}

RtInternalIdentifier RtInternalIdentifier::mitIndex(std::size_t ebene, int wert) const {
    if (ebene >= Indizes.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    // This constructor leaves the spec empty and takes no table, so the table is copied
    // separately.
    RtInternalIdentifier kopie(Feldname, Indizes, Usb);
    kopie.Tabelle = Tabelle;
    kopie.Indizes[ebene] = wert;
    return kopie;
}

IndexVektor RtInternalIdentifier::alsVektor() const {
    IndexVektor v;
    alsVektor(v);
    return v;
}

void RtInternalIdentifier::alsVektor(IndexVektor& aus) const {
    // Appends without clearing: Usb 2 with indices {3, 5} adds 2, 3, 5 behind whatever the vector
    // already holds.
    aus.reserve(aus.size() + Indizes.size() + 1);
    aus.push_back(Usb);
    aus.insert(aus.end(), Indizes.begin(), Indizes.end());
}

void RtInternalIdentifier::alsVektor(std::vector<int>& aus) const {
    aus.reserve(aus.size() + Indizes.size() + 1);
    aus.push_back(Usb);
    aus.insert(aus.end(), Indizes.begin(), Indizes.end());
}

int RtInternalIdentifier::letzterIndex() const {
    if (Indizes.empty()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return Indizes.back();
}

bool RtInternalIdentifier::passtZu(const RtInternalIdentifier& konkret) const noexcept {
    // Only the pattern's 0 is a wildcard: a pattern Usb of 4 does not match a concrete Usb of 0.
    if (Usb != 0 && Usb != konkret.Usb) {
        return false;
    }
    if (Feldname.size() != konkret.Feldname.size() || Feldname != konkret.Feldname ||
        Indizes.size() != konkret.Indizes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < Indizes.size(); ++i) {
        if (Indizes[i] != 0 && Indizes[i] != konkret.Indizes[i]) {
            return false;
        }
    }
    return true;
}

std::optional<RtInternalIdentifier> RtInternalIdentifier::vereinige(const RtInternalIdentifier& muster,
                                                                    const RtInternalIdentifier& konkret) {
    // Surplus indices on the concrete side are ignored, and the field names are not compared at
    // all; a caller that needs equal names must check them itself.
    if (konkret.Indizes.size() < muster.Indizes.size()) {
        return std::nullopt;
    }
    bool uebernommen = false;
    int usb = muster.Usb;
    if (muster.Usb == konkret.Usb || konkret.Usb == 0) {
        usb = muster.Usb;
    } else if (muster.Usb == 0) {
        usb = konkret.Usb;
        uebernommen = true;
    } else {
        return std::nullopt;
    }
    // Starts from the pattern's entries and overwrites only its zeros. Pattern {0, 2} with
    // concrete {5, 0, 7} gives {5, 2}; pattern {1, 2} with concrete {1, 3} conflicts and gives no
    // result.
    IndexVektor indizes(muster.Indizes);
    for (std::size_t i = 0; i < muster.Indizes.size(); ++i) {
        const int m = muster.Indizes[i];
        const int k = konkret.Indizes[i];
        if (m == k || k == 0) {
            continue;
        }
        if (m == 0) {
            indizes[i] = k;
            uebernommen = true;
            continue;
        }
        return std::nullopt;
    }
    if (!uebernommen) {
        return muster;
    }
    // Name, table and spec come from the pattern even when values were taken over from the
    // concrete side.
    return RtInternalIdentifier(muster.Feldname, std::move(indizes), usb, muster.Tabelle, muster.Spec);
}

RtInternalIdentifier RtInternalIdentifier::fromExternal(const IIdentifier& extern_, const IMetaDataValidierung& meta) {
    return RtInternalIdentifier(meta.getUniqueName(extern_.getFeldkennung()), IndexVektor(extern_.getIndizes()),
                                extern_.getUsb());
}

}  // namespace kalvorrules_48_0
