/*
 * Builds the form's meta model from the constant tables and answers key lookups from the
 * description record. The constructor first creates the model, then gives it its writer, reader
 * and permitted characters, so getInstance hands out a fully equipped object. getInformation is
 * static and touches no instance, so it does not cause the model to be built.
 */
#include "validator/meta/Meta_mirt_q35_2022.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "kalvorrules/runtime/KXMLWriter.h"
#include "validator/meta/ErlaubteZeichen.h"
#include "validator/meta/Q35Tabellen.h"

#include <memory>
#include <stdexcept>

namespace mirt_q35_2022 {

Meta_mirt_q35_2022::Meta_mirt_q35_2022() : meta_(kQ35Beschreibung, kQ35FeldTabellen, kQ35Container, nullptr) {
    meta_.setXMLWriter(std::make_unique<kalvorrules_48_0::KXMLWriter>(meta_));
    meta_.setXMLReader(std::make_unique<kalvorrules_48_0::KXMLReader>("Q35", "", false, "", false, false));
    meta_.getMetaDataValidierung().setZeichensatz(erlaubteZeichen());
}

Meta_mirt_q35_2022& Meta_mirt_q35_2022::getInstance() {
    static Meta_mirt_q35_2022 instanz;
    return instanz;
}

boost::any Meta_mirt_q35_2022::getInformation(const std::string& schluessel) {
    // Answered from the form description, never from the meta model.
    const kalvorrules_48_0::MetaDatenartRecord& d = kQ35Beschreibung;
    // boost::any_cast needs the exact stored type, so the explicit std::string is part of the
    // contract: callers cast to std::string, and for "VZ" too, not to a number.
    if (schluessel == "Datenart") return std::string(d.datenart);
    if (schluessel == "AppVersion") return std::string(d.appVersion);
    if (schluessel == "Version") return std::string(d.version);
    if (schluessel == "Anwendung") return std::string(d.anwendung);
    if (schluessel == "BranchUrsprung") return std::string(d.branchUrsprung);
    if (schluessel == "Dezimaltrenner") return d.dezimaltrenner;
    if (schluessel == "VZbasiert") return d.vzBasiert;
    if (schluessel == "A12DV") return d.a12dv;
    // Plain decimal digits, independent of any locale.
    if (schluessel == "VZ") return std::to_string(d.vz);
    throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

}  // namespace mirt_q35_2022
