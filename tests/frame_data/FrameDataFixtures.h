#pragma once

// Fixtures for the declaration data model and the envelope: a scripted
// engine reader and writer, a small form meta model, the recorded host log
// and progress, and the envelope files of tests/data/.

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/IWobiDaten.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "mirthost/Environment.h"
#include "tests/support/Datei.h"
#include "tests/support/FixtureMetaModell.h"

#include <boost/any.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace frame_data_test {

namespace kr = kalvorrules_48_0;

// ---- the stand-in host's recordings ----

using Zeile = std::pair<int, std::string>;

inline void resetHost() { mirthost::Environment::instance().reset(); }

inline std::vector<Zeile> logZeilen() {
    std::vector<Zeile> out;
    for (const auto& l : mirthost::Environment::instance().logger().lines()) out.emplace_back(l.level, l.text);
    return out;
}

// The logged lines of one level, in order.
inline std::vector<std::string> logZeilen(int level) {
    std::vector<std::string> out;
    for (const auto& l : mirthost::Environment::instance().logger().lines()) {
        if (l.level == level) out.push_back(l.text);
    }
    return out;
}

inline const std::vector<mirthost::ProgressReport>& fortschritt() {
    return mirthost::Environment::instance().progress();
}

// ---- files ----

inline std::string lies(const std::string& pfad) { return mirt_test::leseDatei(pfad); }

inline std::string testdaten(const std::string& name) {
    return lies(std::string(MIRT_SOURCE_DIR) + "/tests/data/" + name);
}

// ---- the engine's reader, scripted ----

// One value the scripted reader adds: path, indices, Usb and text.
struct Eintrag {
    std::string pfad;
    std::vector<int> indizes;
    std::string wert;
    int usb = -2;
};

// Adds the given values to the block and the given aliases to the side
// block, sets the control texts and WOBI ids, appends the given reading
// errors and then, when `wirf` is set, calls it (it throws). Records the
// payloads it was handed.
class ScriptedXmlReader : public kr::IXMLReader {
public:
    void read(const std::string& payload, kr::KXMLLeseKontext* kontext, kr::ILogger* logger,
              std::vector<kr::Einlesefehler>* fehler) const override {
        payloads.push_back(payload);
        loggerGegeben = logger != nullptr;
        kontexte.push_back(*kontext);
        for (const Eintrag& e : werte) {
            kontext->daten->addWert(kr::RtExternalIdentifier(e.pfad, e.indizes, e.usb), e.wert);
        }
        for (const Eintrag& e : aliase) {
            if (kontext->aliasDaten)
                kontext->aliasDaten->addWert(kr::RtExternalIdentifier(e.pfad, e.indizes, e.usb), e.wert);
        }
        kontext->steuerungsInformation->setDatenart(datenart);
        kontext->steuerungsInformation->setVersion(version);
        kontext->steuerungsInformation->setAnhaengeVersion(anhaengeVersion);
        if (kontext->wobiDaten && !wobiId.empty()) kontext->wobiDaten->setWobiId(wobiId);
        for (const kr::Einlesefehler& f : lesefehler) fehler->push_back(f);
        if (wirf) wirf();
    }

    std::vector<Eintrag> werte;
    std::vector<Eintrag> aliase;
    std::string datenart = "Q35", version = "2022", anhaengeVersion;
    std::string wobiId;
    std::vector<kr::Einlesefehler> lesefehler;
    std::function<void()> wirf;

    mutable std::vector<std::string> payloads;
    mutable std::vector<kr::KXMLLeseKontext> kontexte;
    mutable bool loggerGegeben = false;
};

// ---- the engine's writer, scripted ----

// Returns `payload` with "#" replaced by the number of the call (from 1), or
// calls `wirf`. Records what it was handed.
class ScriptedXmlWriter : public kr::IXMLWriter {
public:
    std::string write(kr::IDaten* daten, const std::map<std::string, std::string>* zusatzDaten,
                      kr::IWobiDaten* wobiDaten, const kr::XMLWriterModus& modus, kr::ILogger* logger) const override {
        ++aufrufe;
        bloecke.push_back(daten);
        wobi.push_back(wobiDaten);
        zusatzLeer = zusatzLeer && (zusatzDaten == nullptr || zusatzDaten->empty());
        vorsatzLeer = vorsatzLeer && modus.vorsatz.empty();
        maskiert = maskiert && modus.werteMaskieren;
        loggerGegeben = loggerGegeben && logger != nullptr;
        if (wirf) wirf();
        std::string text = payload;
        const auto pos = text.find('#');
        if (pos != std::string::npos) text.replace(pos, 1, std::to_string(aufrufe));
        return text;
    }

    std::string payload = "<Q35 version=\"2022\"/>";
    std::function<void()> wirf;

    mutable int aufrufe = 0;
    mutable std::vector<kr::IDaten*> bloecke;
    mutable std::vector<kr::IWobiDaten*> wobi;
    mutable bool zusatzLeer = true, vorsatzLeer = true, maskiert = true, loggerGegeben = true;
};

inline kr::XMLException xmlFehler(const std::string& text) { return kr::XMLException("", "", "", text); }

// ---- a form meta model ----

// /UBAR/Allg with E6000017 (unique name and path), E6000098 whose
// "PfadName" has no level and E6000099 whose "PfadName" is no text; the
// form's "XMLWriter" is `writer` (any value; empty: none).
inline std::unique_ptr<mirt_test::FixtureMetaModell> metaModell(boost::any writer = boost::any()) {
    using mirt_test::FeldZeile;
    mirt_test::Eigenschaften formular{{"A12DV", true}};
    if (!writer.empty()) formular["XMLWriter"] = writer;
    return std::make_unique<mirt_test::FixtureMetaModell>(
        formular, std::vector<mirt_test::ContainerZeile>{{"/UBAR", {}, {}}, {"/UBAR/Allg", {}, {}}},
        std::vector<FeldZeile>{
            {"/UBAR/Allg/E6000017", {{"UniqueName", std::string("E6000017")}}, {}},
            {"/UBAR/Allg/E6000098",
             {{"UniqueName", std::string("E6000098")}, {"PfadName", std::string("OhneEbene")}},
             {}},
            {"/UBAR/Allg/E6000099", {{"UniqueName", std::string("E6000099")}, {"PfadName", boost::any(99)}}, {}},
        });
}

}  // namespace frame_data_test
