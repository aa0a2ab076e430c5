#pragma once

// The road of one request through the plug-in's parts, stage by stage and
// in process: the envelope and the payload read with the form's reader, the
// form's validator over the block, the write-back with the form's writer.
// The caller initialises Xerces. Failures raise std::runtime_error.

#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "mirthost/Request.h"
#include "validator/KRValidator_mirt_q35_2022.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <boost/any.hpp>

#include <stdexcept>
#include <string>

namespace mirt_test::q35 {

inline const kalvorrules_48_0::IMetaDatenartVZApp& formular() {
    return mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
}

// Reads the delivery into the request; the request owns the data list.
inline mirt::zok2::ZOKDaten& lese(mirthost::VerarbeitungsAuftrag& auftrag) {
    mirthost::HostHandle handle;
    const auto* leser = boost::any_cast<const kalvorrules_48_0::IXMLReader*>(formular().getWert("XMLReader"));
    if (mirt::zok2::readNutzdaten(&handle, &auftrag, leser, true) != 0) {
        throw std::runtime_error("the delivery was not read");
    }
    const auto* liste = dynamic_cast<const mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    if (liste == nullptr || liste->getAnzahl() != 1) throw std::runtime_error("one data block expected");
    mirt::zok2::ZOKDaten& block = *liste->getNutzdatenblock(0);
    // The header's tax-office number, which the pipeline writes from the
    // recipient before the rules run.
    if (!block.getEmpfaenger().empty()) {
        block.addWert(mirt::zok2::ZOKIdentifier("Bundesfinanzamtsnummer", &formular()), block.getEmpfaenger());
    }
    return block;
}

// The validator's full run (formal check, participant checks, the rules of
// the mode's kind) over the block.
inline void pruefe(const mirt_q35_2022::KRValidator_mirt_q35_2022& validator, mirt::zok2::ZOKDaten& block,
                   kalvorrules_48_0::ErgebnisFacade& ergebnis) {
    const kalvorrules_48_0::ValidierungsModus modus;
    validator.checkAll(&block, {}, &ergebnis, modus, nullptr);
}

// The formal check alone over the block, as the validator's full run starts
// with it; `danach` sees the command (its runtime data) before it ends.
template <class F>
void pruefeFormal(mirt::zok2::ZOKDaten& block, kalvorrules_48_0::ErgebnisFacade& ergebnis, F danach) {
    const kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::LoggerImpl logger;
    kalvorrules_48_0::CheckCommand befehl(
        nullptr, modus, &mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung(), &logger);
    befehl.getRuntimeData().setDaten(&block);
    befehl.runFormalCheck(nullptr, &ergebnis);
    danach(befehl);
}

inline void pruefeFormal(mirt::zok2::ZOKDaten& block, kalvorrules_48_0::ErgebnisFacade& ergebnis) {
    pruefeFormal(block, ergebnis, [](kalvorrules_48_0::CheckCommand&) {});
}

// The request's blocks written back as Nutzdatenblock elements into `out`.
inline void schreibe(mirthost::VerarbeitungsAuftrag& auftrag, std::string& out) {
    mirthost::HostHandle handle;
    const auto* liste = dynamic_cast<const mirt::zok2::ZOKNutzdatenListe*>(auftrag.getNutzdaten());
    if (mirt::zok2::writeNutzdaten(&handle, &formular(), liste, out, true) != 0) {
        throw std::runtime_error("the blocks were not written");
    }
}

}  // namespace mirt_test::q35
