/*
 * Collects values and formal errors through chained calls and feeds them into a single
 * RuntimeData. Values and errors are buffered until lade() passes them on, errors first, whereas
 * the fields of a partial run go to the runtime data at once. The runtime data holds the address
 * of the display information, a member declared before it.
 */
#include "tests/kalvorrules_fixture/TestLaufzeitdaten.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"

namespace kalvorrules_48_0::test {

TestLaufzeitdaten::TestLaufzeitdaten(const IMetaDataValidierung& meta)
    : meta_(meta),
      darstellung_(meta.getDezimaltrenner(), anzeige_, meta.getVeranlagungsjahr()),
      daten_(std::make_unique<RuntimeData>(&meta, nullptr, &darstellung_)) {}

TestLaufzeitdaten& TestLaufzeitdaten::wert(const std::string& uniqueName, IndexVektor indizes, const std::string& wert,
                                           int usb) {
    return this->wert(RtInternalIdentifier(uniqueName, std::move(indizes), usb), wert, wert);
}

TestLaufzeitdaten& TestLaufzeitdaten::wert(const RtInternalIdentifier& identifier, const std::string& wert,
                                           const std::string& intern) {
    werte_.emplace(identifier, std::make_pair(wert, intern));  // the first value of an instance stays
    return *this;
}

// The field must be known to the metadata, because its path is looked up here and not at loading.
TestLaufzeitdaten& TestLaufzeitdaten::fehler(const std::string& uniqueName, IndexVektor indizes, int usb) {
    fehler_.emplace_back(meta_.getPfadName(uniqueName), indizes.toVector(), usb);
    return *this;
}

TestLaufzeitdaten& TestLaufzeitdaten::teilvalidierung(const std::set<IIdentifier*>& felder) {
    daten_->setTeilvalidierungsFelder(felder);
    return *this;
}

RuntimeData& TestLaufzeitdaten::lade() {
    // The flag makes later calls return the same data; values or errors added after the first call
    // are not loaded.
    if (!geladen_) {
        geladen_ = true;
        for (const RtExternalIdentifier& e : fehler_) {
            daten_->addExternal(e);
        }
        for (const auto& [id, texte] : werte_) {
            daten_->addWert(id, texte.first, texte.second);
        }
        daten_->initialisiere();
        daten_->berechneWiederholungen();
    }
    return *daten_;
}

}  // namespace kalvorrules_48_0::test
