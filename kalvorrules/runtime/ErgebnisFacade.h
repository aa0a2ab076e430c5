#pragma once

// A result sink that only collects its findings, used where a single field
// value is checked outside a validation run.

#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class ErgebnisFacade : public IErgebnis {
public:
    struct Eintrag {
        std::string regelId;
        std::uint32_t art;  // 0 error, 1 hint, 2 information
        std::string regelKey;
        std::string text;
        RtInternalIdentifier instanz;
    };

    void addInfo(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                 const std::string& text) override;
    void addHinweis(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                    const std::string& text) override;
    void addFehler(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                   const std::string& text) override;
    // The number of entries of every kind, hints and information included.
    std::uint32_t getFehlerAnzahl() const override { return getAnzahl(std::string()); }
    // The number of entries; the text is not evaluated.
    virtual std::uint32_t getAnzahl(const std::string& text) const;

    const std::vector<Eintrag>& getEintraege() const { return eintraege_; }

private:
    void fuegeEin(std::uint32_t art, const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                  const std::string& text);

    std::vector<Eintrag> eintraege_;
};

}  // namespace kalvorrules_48_0
