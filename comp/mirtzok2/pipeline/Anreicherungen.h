#pragma once

// Steps that write data into the delivery: a header value copied into a
// field, the plug-in's mapping information, the telephone code and the order
// feature of a declaration, and the recipient of the whole transmission.

#include "comp/mirtzok2/pipeline/Ordnungsbegriff.h"
#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"

#include <memory>
#include <set>
#include <string>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

// Writes the getter's value, trimmed, into the target field; an empty value
// leaves the field alone.
class AnreichernContent : public Schritt<INutzdatenProcessingStep, AnreichernContent> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::AnreichernContent";
    using Getter = const std::string& (ZOKDaten::*)() const;

    AnreichernContent(Getter getter, const ZOKIdentifier& ziel) : getter_(getter), ziel_(ziel) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    Getter getter_;
    ZOKIdentifier ziel_;
};

// Appends "#!" + Datenart + "_" + (VZ or AppVersion) + "_" + Version (and
// "_branch" for a branch) to the header's "Zusatz/Info" texts.
class AnreichernMappingInfos : public Schritt<INutzdatenProcessingStep, AnreichernMappingInfos> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::AnreichernMappingInfos";

    // Throws std::runtime_error for a form without kXML schema version and
    // boost::bad_any_cast for a meta value of another type.
    explicit AnreichernMappingInfos(const kalvorrules_48_0::IMetaDatenartVZApp* meta);
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
    const std::string& getMappingText() const { return mappingText_; }

private:
    std::string mappingText_;
};

// Gives every declaration a fresh telephone code that avoids the host's codes
// in use and every code drawn before in this request.
class AnreichernTeleNummer : public Schritt<IErklProcessingStep, AnreichernTeleNummer> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::AnreichernTeleNummer";

    explicit AnreichernTeleNummer(bool alsFeld) : alsFeld_(alsFeld) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    bool alsFeld_;
    std::set<std::string> gezogen_;
};

// A newly registered case (OrdNrArt "O") gets its order feature, built only
// when the error check ran without errors; every case reports its (possibly
// empty) order feature.
class AnreichernErklOrdnungsbegriff : public Schritt<IErklProcessingStep, AnreichernErklOrdnungsbegriff> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::AnreichernErklOrdnungsbegriff";

    AnreichernErklOrdnungsbegriff(std::unique_ptr<IErklOrdnungsbegriff> bildner, bool alsFeld)
        : bildner_(std::move(bildner)), alsFeld_(alsFeld) {}
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKErklDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

private:
    std::unique_ptr<IErklOrdnungsbegriff> bildner_;
    bool alsFeld_;
};

// Addresses the transmission by the state code of block 0's recipient.
class AnreichernEmpfaenger : public Schritt<IProcessingStep, AnreichernEmpfaenger> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::AnreichernEmpfaenger";
    int process(mirt::plugin2::iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;
};

}  // namespace mirt::zok2
