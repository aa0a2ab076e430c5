#pragma once

// Fixtures of the pipeline tests: declaration blocks built in code, a
// request with its host objects from the stand-in host, and a small form
// meta model with the fields the pipeline names.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirthost/Environment.h"
#include "mirthost/Request.h"
#include "tests/frame_data/FrameDataFixtures.h"
#include "tests/support/FixtureMetaModell.h"

#include <boost/any.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pipeline_test {

using mirt::zok2::ZOKEErklDaten;
using mirt::zok2::ZOKIdentifier;

// ---- the stand-in host's recordings ----

using frame_data_test::logZeilen;
using frame_data_test::resetHost;
inline mirthost::Environment& host() { return mirthost::Environment::instance(); }

// The reported codes as (ticket, code), in order.
inline std::vector<std::pair<std::string, int>> codes(const mirthost::ErgebnisListe& ergebnisse) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : ergebnisse.events())
        if (e.kind == mirthost::ResultEvent::kCode) out.emplace_back(e.ticket, e.code);
    return out;
}

// The reported values of one kind (telephone codes or order features) as
// (ticket, value), in order.
inline std::vector<std::pair<std::string, std::string>> werte(const mirthost::ErgebnisListe& ergebnisse,
                                                              mirthost::ResultEvent::Kind kind) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : ergebnisse.events())
        if (e.kind == kind) out.emplace_back(e.ticket, e.value);
    return out;
}

// ---- data ----

inline ZOKIdentifier id(const std::string& pfad) { return ZOKIdentifier(pfad, true); }

// A declaration block with a ticket and a recipient (a federal tax-office
// number by default).
inline std::unique_ptr<ZOKEErklDaten> erklaerung(const std::string& ticket, const std::string& empfaenger = "9198",
                                                 const std::string& empfaengerId = "F") {
    auto block = std::make_unique<ZOKEErklDaten>();
    block->setNutzdatenTicket(ticket);
    block->setEmpfaenger(empfaenger);
    block->setEmpfaengerId(empfaengerId);
    return block;
}

// One request over the stand-in host: its data list, processing
// information, options, result list and the pipeline's context.
struct Lauf {
    Lauf() {
        kontext.hostHandle = &handle;
        kontext.optionen = &optionen;
    }
    ~Lauf() { auftrag.releaseNutzdaten(); }

    // Gives the request a data list (on the first call) and appends the block.
    template <class Block>
    Block& add(std::unique_ptr<Block> block) {
        Block& ref = *block;
        liste().fuegeHinzu(std::move(block));
        return ref;
    }
    mirt::zok2::ZOKNutzdatenListe& liste() {
        if (auftrag.getNutzdaten() == nullptr) auftrag.setNutzdaten(new mirt::zok2::ZOKNutzdatenListe);
        return *dynamic_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    }
    ZOKEErklDaten& block(std::size_t i) { return *dynamic_cast<ZOKEErklDaten*>(liste().getNutzdatenblock(i)); }
    mirthost::VerarbeitungsInformation& info() { return auftrag.info; }

    int run(mirt::zok2::IProcessingStep& schritt) { return schritt.process(&auftrag, &kontext, &ergebnisse); }
    int run(mirt::zok2::INutzdatenProcessingStep& schritt, mirt::zok2::ZOKDaten& daten) {
        return schritt.process(&auftrag.info, &daten, &kontext, &ergebnisse);
    }
    int run(mirt::zok2::IErklProcessingStep& schritt, mirt::zok2::ZOKErklDaten& daten) {
        return schritt.process(&auftrag.info, &daten, &kontext, &ergebnisse);
    }

    mirthost::HostHandle handle;
    mirthost::VerarbeitungsAuftrag auftrag;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    mirt::zok2::ProcessingContext kontext;
};

// ---- the form's meta model ----

// The form's properties as the pipeline reads them; "VZ" as given.
inline mirt_test::Eigenschaften formEigenschaften(const std::string& vz = "2022") {
    return {{"Datenart", std::string("Q35")},
            {"Version", std::string("8.0")},
            {"AppVersion", std::string("2022")},
            {"BranchUrsprung", std::string()},
            {"VZ", vz},
            {"VZbasiert", true},
            {"A12DV", true},
            {"kXMLSchemaSpecificationVersion", std::string("11")}};
}

inline mirt_test::FeldZeile feld(const std::string& pfad, const std::string& eingefuegt = "E",
                                 mirt_test::Annotationen annotationen = {}) {
    const std::string name = pfad.substr(pfad.rfind('/') + 1);
    return {pfad, {{"UniqueName", name}, {"EingefuegtKennzeichen", eingefuegt}}, std::move(annotationen)};
}

// /UBAR/Allg with E6000017 and E6000021, /SE/Bet with E6300001, and the
// declaration header with its inserted fields marked "J".
inline std::unique_ptr<mirt_test::FixtureMetaModell> formMeta(
    mirt_test::Eigenschaften eigenschaften = formEigenschaften(), mirt_test::Annotationen annotationen = {},
    mirt_test::Annotationen seAnnotationen = {}) {
    using mirt_test::ContainerZeile;
    return std::make_unique<mirt_test::FixtureMetaModell>(
        eigenschaften,
        std::vector<ContainerZeile>{{"/UBAR", {}, {}},
                                    {"/UBAR/Allg", {}, {}},
                                    {"/SE", {}, seAnnotationen},
                                    {"/SE/Bet", {}, {}},
                                    {"/Vorsatz", {}, {}},
                                    {"/Vorsatz/Rueckuebermittlung", {}, {}}},
        std::vector<mirt_test::FeldZeile>{
            feld("/UBAR/Allg/E6000017"), feld("/UBAR/Allg/E6000021"), feld("/UBAR/Allg/E6000022", "P"),
            feld("/SE/Bet/E6300001"), feld("/Vorsatz/OrdNrArt"), feld("/Vorsatz/StNr"), feld("/Vorsatz/Zeitraum"),
            feld("/Vorsatz/Copyright"), feld("/Vorsatz/Ordnungsbegriff", "J"), feld("/Vorsatz/TeleNummer", "J"),
            feld("/Vorsatz/Bundesfinanzamtsnummer", "J"), feld("/Vorsatz/Rueckuebermittlung/Bescheid"),
            feld("/Vorsatz/Rueckuebermittlung/ArtRueckuebermittlung"),
            feld("/Vorsatz/Rueckuebermittlung/SchluesselRueckuebermittlung"),
            feld("/Vorsatz/Rueckuebermittlung/AdresseRueckuebermittlung")},
        annotationen);
}

}  // namespace pipeline_test
