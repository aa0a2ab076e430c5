#pragma once

// The rules engine's result sink over the host's result list: every error
// and hint the engine reports becomes one host entry with its eleven fields,
// filled from the finding, the data block and the form's meta model.
// Information findings are dropped. In a test case the formal error
// "testIDNummer" is dropped as well.

#include "comp/mirtzok2/adapters/MetaPfadAbfrage.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "mirtapi/plugin2/Data.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/plugin2/Results.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirt::zok2 {

class ZOKErklDaten;

class ZokErgebnisAdapter : public kalvorrules_48_0::IErgebnis {
public:
    // Reads the form's "A12DV" flag (a bool; anything else counts as false)
    // and the request's test-case flag. Nothing is owned; all four objects
    // must outlive the adapter. One adapter serves one run on one thread.
    ZokErgebnisAdapter(const mirt::plugin2::iface::IVerarbeitungsInformation* information,
                       const kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::IMetaDatenartVZApp* meta,
                       mirt::plugin2::iface::IErgebnisListe* ergebnisse);
    ~ZokErgebnisAdapter() override;

    void addInfo(const std::string& regelKey, const std::string& regelId, const kalvorrules_48_0::IIdentifier& id,
                 const std::string& text) override;
    void addHinweis(const std::string& regelKey, const std::string& regelId, const kalvorrules_48_0::IIdentifier& id,
                    const std::string& text) override;
    void addFehler(const std::string& regelKey, const std::string& regelId, const kalvorrules_48_0::IIdentifier& id,
                   const std::string& text) override;
    std::uint32_t getFehlerAnzahl() const override { return fehlerAnzahl; }
    std::uint32_t getHinweisAnzahl() const { return hinweisAnzahl; }

private:
    enum class Art { kFehler, kHinweis };
    // Creates, fills and hands over one entry, then deletes it.
    void melde(Art art, const std::string& regelKey, const std::string& regelId,
               const kalvorrules_48_0::IIdentifier& id, const std::string& text);
    void fuelle(mirt::plugin2::iface::IErgebnisEintrag& eintrag, const std::string& regelKey,
                const std::string& regelId, const kalvorrules_48_0::IIdentifier& id, const std::string& text) const;
    mirt::plugin2::iface::Indexfelder sammleIndexfelder(const kalvorrules_48_0::IIdentifier& id) const;
    // One index field of the containers down a field's path, with its path
    // and the number of its levels.
    struct Indexfeld {
        const kalvorrules_48_0::IMetaFeld* feld;
        const std::string* pfad;
        std::size_t ebenen;
    };
    // The index fields down the containers of a field's path, in order: the
    // walk through the meta model, made once per path.
    const std::vector<Indexfeld>& indexfelderAuf(const std::string& feldkennung) const;

    bool vollerPfad;
    bool testfall;
    const kalvorrules_48_0::IDaten* daten;
    mirt::plugin2::iface::IErgebnisListe* ergebnisse;
    std::uint32_t hinweisAnzahl = 0;
    std::uint32_t fehlerAnzahl = 0;
    MetaPfadAbfrage abfrage;
    // The form's top-level containers; null when the form lists none.
    const std::vector<const kalvorrules_48_0::IMetaContainer*>* wurzeln;
    // The two other faces of the data, found once.
    const mirt::plugin2::iface::INutzdatenblock* block;
    const ZOKErklDaten* erklDaten;
    mutable std::unordered_map<std::string, std::vector<Indexfeld>> indexfelderJePfad;
};

}  // namespace mirt::zok2
