/*
 * Assembles the form's pipeline once, in the constructor; process then only forwards to the root.
 * Steps are nested: the root holds the delivery checks and a loop, the loop holds the steps for
 * one data block, and adapters fit lists of declaration steps into that block list. The order of
 * the add calls is the order of the run, so moving a line changes what later steps find.
 */
#include "ubar_q35/UBARProcessingSteps.h"

#include "comp/mirtzok2/pipeline/Anreicherungen.h"
#include "comp/mirtzok2/pipeline/CheckWobiDaten.h"
#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/pipeline/EmpfaengerChecks.h"
#include "comp/mirtzok2/pipeline/LieferungsChecks.h"
#include "comp/mirtzok2/pipeline/NutzdatenChecks.h"
#include "comp/mirtzok2/pipeline/Rueckuebermittlung.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/pipeline/ZokValidator.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "ubar_q35/UBAROrdnungsmerkmal.h"
#include "util/StringConversion.h"

#include <boost/any.hpp>

#include <memory>

namespace mirt::ubar_q35 {

namespace zok2 = mirt::zok2;
using std::make_unique;

UBARProcessingSteps::UBARProcessingSteps(const kalvorrules_48_0::IKRValidator* validator, const std::string& name,
                                         const zok2::DataProcessingInfo& info)
    : wurzel_(name + "-Verarbeitung") {
    wurzel_.add(make_unique<zok2::CheckMaxNumSammeldaten>(info, 0));
    wurzel_.add(make_unique<zok2::CheckNutzdatenTickets>());
    wurzel_.add(make_unique<zok2::CheckPrintWriteAccess>());

    // Several steps keep this raw pointer, so the validator's meta model has to outlive the
    // pipeline.
    const kalvorrules_48_0::IMetaDatenartVZApp* meta = validator->getMeta();

    auto block = make_unique<zok2::NutzdatenProcessingSteps>();
    block->add(make_unique<zok2::CheckNdhZusatzInfo>());
    block->add(make_unique<zok2::CheckWobiDaten>(meta));
    // The authentication field belongs to the forms before 2021 only.
    if (util::toInt(boost::any_cast<const std::string&>(meta->getWert("VZ"))) <= 2020)
        block->add(make_unique<zok2::CheckAuthentification>(zok2::ZOKIdentifier("E6000021", meta)));

    // These checks work on declarations, hence a list of their own, which the adapter below makes
    // usable as one step of the block.
    auto vorsatzChecks = make_unique<zok2::ErklProcessingSteps>("Spezielle Vorsatz-Checks fuer die UBAR_Q35");
    vorsatzChecks->add(make_unique<zok2::CheckErklEmpfaenger>(info));
    vorsatzChecks->add(make_unique<zok2::CheckRueckuebermittlungE>());
    vorsatzChecks->add(make_unique<zok2::CheckSchluesselRueckuebermittlungE>());
    block->add(make_unique<zok2::ErklProcessingStepAdapter>(std::move(vorsatzChecks)));

    block->add(make_unique<zok2::CheckEingefuegtKennzeichen>(meta));
    // Stands before the rules, so they run on data that already has the recipient in this field.
    block->add(make_unique<zok2::AnreichernContent>(&zok2::ZOKDaten::getEmpfaenger,
                                                    zok2::ZOKIdentifier("Bundesfinanzamtsnummer", meta)));
    auto regeln = make_unique<zok2::ZokValidator>(validator);
    // The condition has to be added before the validator is moved into the block, because the
    // local pointer is empty afterwards.
    regeln->addApplikationsbedingung("Bescheid_gewuenscht", make_unique<zok2::CheckBescheidE>());
    block->add(std::move(regeln));
    block->add(make_unique<zok2::AnreichernMappingInfos>(meta));

    auto anreicherungen = make_unique<zok2::ErklProcessingSteps>("Anreicherungen für die UBAR_Q35");
    // Must stay ahead of the order feature: UBAROrdnungsmerkmal logs an error and gives an empty
    // text while the telephone code is empty.
    anreicherungen->add(make_unique<zok2::AnreichernTeleNummer>(true));
    anreicherungen->add(make_unique<zok2::AnreichernErklOrdnungsbegriff>(make_unique<UBAROrdnungsmerkmal>(meta), true));
    block->add(make_unique<zok2::ErklProcessingStepAdapter>(std::move(anreicherungen)));

    // The move hands the finished list to the loop, so further block steps have to be added above
    // this line.
    wurzel_.add(make_unique<zok2::LoopNutzdaten>(std::move(block)));
    wurzel_.add(make_unique<zok2::AnreichernEmpfaenger>());
}

}  // namespace mirt::ubar_q35
