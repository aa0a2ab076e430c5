#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mirtapi/Export.h"

namespace mirt {
namespace plugin2 {
namespace iface {

using Indexfelder = std::vector<std::pair<std::string, std::string>>;

// One finding as the host records it: eleven fields, set in this order.
class MIRTAPI_EXPORT IErgebnisEintrag {
public:
    virtual ~IErgebnisEintrag() = default;
    virtual void setNutzdatenTicket(const std::string& ticket) = 0;
    virtual void setFeldkennung(const std::string& feldkennung) = 0;
    virtual void setIndex(const std::string& index) = 0;
    virtual void setErsterIndex(const std::string& ersterIndex) = 0;
    virtual void setZeilennummer(const std::string& zeilennummer) = 0;
    virtual void setIndexfelder(const Indexfelder& indexfelder) = 0;
    virtual void setUsb(const std::string& usb) = 0;
    virtual void setPrivateKennnummer(const std::string& privateKennnummer) = 0;
    virtual void setRegel(const std::string& regel) = 0;
    virtual void setFehlerId(const std::string& fehlerId) = 0;
    virtual void setText(const std::string& text) = 0;
};

// The host's result list of one processing request.
class MIRTAPI_EXPORT IErgebnisListe {
public:
    virtual ~IErgebnisListe() = default;
    // A new, empty entry; the caller owns it. The host copies what it needs
    // during addFehler/addHinweis, so the caller may delete it right after.
    virtual void createEintrag(std::unique_ptr<IErgebnisEintrag>& eintrag) = 0;
    virtual void addFehler(const IErgebnisEintrag& eintrag) = 0;
    virtual void addHinweis(const IErgebnisEintrag& eintrag) = 0;
    // An error given field by field, in the order of the entry's setters.
    virtual void addFehlerFelder(const std::string& ticket, const std::string& feldkennung, const std::string& index,
                                 const std::string& ersterIndex, const std::string& zeilennummer,
                                 const Indexfelder& indexfelder, const std::string& usb,
                                 const std::string& privateKennnummer, const std::string& regel,
                                 const std::string& fehlerId, const std::string& text) = 0;
    // A result code attached to one data block (by its ticket).
    virtual void addFehlercode(const std::string& ticket, int code) = 0;
    virtual void addTeleNummer(const std::string& teleNummer, const std::string& ticket) = 0;
    virtual void addOrdnungsmerkmal(const std::string& ordnungsmerkmal, const std::string& ticket) = 0;
    virtual int getFehlerAnzahl() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
