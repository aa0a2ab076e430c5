// The account of a partial run (RuntimeData::fuehreKonto): what the rules
// asked for and the given fields do not cover, per rule, and the given
// instances a finding may stand at.

#include "kalvorrules/runtime/RuntimeData.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/IIdentifier.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

// Union and logical or: the target only grows, and merging the same entry twice changes nothing.
void trageEin(Unbeantwortet::Eintrag& ziel, const Unbeantwortet::Eintrag& was) {
    ziel.fehlend.insert(was.fehlend.begin(), was.fehlend.end());
    ziel.nurVollePruefung = ziel.nurVollePruefung || was.nurVollePruefung;
}

}  // namespace

// Picks where a gap is booked: nowhere without an account or a current rule, else the redirect,
// else the open tuple, else the rule's own entry. That last step creates a missing entry, and its
// mere existence makes Zurueckhaltung::gibWeiter drop the rule's findings, so call this only when
// there is something to book.
Unbeantwortet::Eintrag* RuntimeData::kontoEintrag() const {
    if (!Unbeantwortete || Unbeantwortete->regel == nullptr) {
        return nullptr;
    }
    if (Unbeantwortete->umleitung != nullptr) {
        return Unbeantwortete->umleitung;
    }
    if (Unbeantwortete->imTupel) {
        return &Unbeantwortete->tupel;
    }
    return &Unbeantwortete->nachRegel[*Unbeantwortete->regel];
}

void RuntimeData::vermisse(const std::string& name) const {
    if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
        eintrag->fehlend.insert(name);
    }
}

void RuntimeData::vermisseVollePruefung() const {
    if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
        eintrag->nurVollePruefung = true;
    }
}

// Looks only at the first index of each given identifier: one kBeliebig there is enough. A field
// not given at all, or given only without indices, answers false.
bool RuntimeData::alleSchluesselGegeben(const std::string& schluesselfeld) const {
    const auto it = RelevanteNachName.find(schluesselfeld);
    return it != RelevanteNachName.end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const RtInternalIdentifier& gegeben) {
               return !gegeben.getIndizes().empty() && gegeben.getIndizes().front() == kBeliebig;
           });
}

void RuntimeData::vermisseSchluessel(const std::string& schluesselfeld) const {
    if (Unbeantwortete && !schluesselfeld.empty() && !alleSchluesselGegeben(schluesselfeld)) {
        vermisse(schluesselfeld);
    }
}

// Tuples do not nest: a second start discards what the open one has gathered.
void RuntimeData::beginneTupel() const {
    if (Unbeantwortete) {
        Unbeantwortete->imTupel = true;
        Unbeantwortete->tupel = Unbeantwortet::Eintrag();
    }
}

// Returns the gathered gaps either way; zaehlt only decides whether they also count against the
// rule. Without an open tuple the result is empty.
Unbeantwortet::Eintrag RuntimeData::endeTupel(bool zaehlt) const {
    if (!Unbeantwortete || !Unbeantwortete->imTupel) {
        return {};
    }
    Unbeantwortete->imTupel = false;
    Unbeantwortet::Eintrag tupel = std::move(Unbeantwortete->tupel);
    Unbeantwortete->tupel = Unbeantwortet::Eintrag();
    // The emptiness test keeps operator[] from creating an entry for a rule that lacked nothing,
    // which would suppress its findings.
    if (zaehlt && Unbeantwortete->regel != nullptr && (!tupel.fehlend.empty() || tupel.nurVollePruefung)) {
        trageEin(Unbeantwortete->nachRegel[*Unbeantwortete->regel], tupel);
    }
    return tupel;
}

void RuntimeData::vermerkeUngewiss(const RtInternalIdentifier& schluessel, const Unbeantwortet::Eintrag& was) const {
    if (!Unbeantwortete) {
        return;
    }
    // Stored with kKeinUsb whatever the caller's value; the lookups below compare only field name
    // and indices.
    RtInternalIdentifier ohneUsb(schluessel.getFeldname(), schluessel.getIndizes(), kKeinUsb);
    Unbeantwortet::Ungewiss& u = Unbeantwortete->ungewiss[std::move(ohneUsb)];
    u.pfad = Meta->getPfadName(schluessel.getFeldname());
    trageEin(u.was, was);
}

bool RuntimeData::istUngewiss(const RtInternalIdentifier& identifier, bool mitGruppen) const {
    if (!Unbeantwortete || Unbeantwortete->ungewiss.empty()) {
        return false;
    }
    bool ungewiss = false;
    const IndexVektor& indizes = identifier.getIndizes();
    for (const auto& [schluessel, u] : Unbeantwortete->ungewiss) {
        const IndexVektor& k = schluessel.getIndizes();
        bool trifft = schluessel.getFeldname() == identifier.getFeldname() && k == indizes;
        if (!trifft && mitGruppen && identifier.istGruppe()) {
            // A group on the key's path, at the key's instances.
            const std::string& g = identifier.getFeldname();
            // The "/" test keeps group /A/B from matching a key under /A/BC. The size test keeps
            // std::equal within k: group indices (2) match key indices (2,5), while (3) does not.
            trifft = u.pfad.size() > g.size() && u.pfad.compare(0, g.size(), g) == 0 && u.pfad[g.size()] == '/' &&
                     indizes.size() <= k.size() && std::equal(indizes.begin(), indizes.end(), k.begin());
        }
        if (trifft) {
            // The loop does not stop at the first hit: several keys can match, and the reasons of
            // each are merged.
            if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
                trageEin(*eintrag, u.was);
            }
            ungewiss = true;
        }
    }
    return ungewiss;
}

bool RuntimeData::schluesselUngewiss(const RtInternalIdentifier& n) const {
    if (!Unbeantwortete || Unbeantwortete->ungewiss.empty()) {
        return false;
    }
    const IndexVektor& indizes = n.getIndizes();
    const auto [p, schluesselfeld] = unbekannterSchluessel(n);
    bool ungewiss = false;
    for (const auto& [schluessel, u] : Unbeantwortete->ungewiss) {
        const IndexVektor& k = schluessel.getIndizes();
        // Only the first p indices have to agree: with p = 1, n at (2,0) is hit by a key at (2,7)
        // but not by one at (3,7). With p = 0 each uncertain instance of the key field counts.
        if (schluessel.getFeldname() == schluesselfeld && k.size() >= p &&
            std::equal(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(p), k.begin())) {
            if (Unbeantwortet::Eintrag* eintrag = kontoEintrag()) {
                trageEin(*eintrag, u.was);
            }
            ungewiss = true;
        }
    }
    return ungewiss;
}

bool RuntimeData::istGegebeneInstanz(const IIdentifier& instanz) const {
    return std::any_of(TeilvalidierungsFelder.begin(), TeilvalidierungsFelder.end(),
                       [&instanz](const IIdentifier* gegeben) { return stehtFuer(*gegeben, instanz); });
}

}  // namespace kalvorrules_48_0
