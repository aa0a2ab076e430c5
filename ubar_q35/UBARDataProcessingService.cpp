/*
 * Carries out the host's read, write, process and print calls on a request. Reading turns the XML
 * into a list of data blocks that the request then holds; writing takes that list back from the
 * request, and processing and printing are given the request itself. The work runs inside
 * guardedCall, which gets the code to return on failure. Reading, writing and processing test
 * their pointers first and log what is absent, while printing passes its pointers on to drucke.
 */
#include "ubar_q35/UBARDataProcessingService.h"

#include "comp/mirtzok2/services/Abbruchfrage.h"
#include "comp/mirtzok2/services/GuardedCall.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "ubar_q35/UBARDruck.h"
#include "ubar_q35/UBARProcessingSteps.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <boost/any.hpp>

#include <string>

namespace mirt::ubar_q35 {

namespace iface = mirt::plugin2::iface;
using mirt::zok2::guardedCall;
using mirt::zok2::kInternerFehler;

namespace {

// The header attributes that block 0 takes from its own fields.
struct Kopfattribut {
    const char* feldname;
    void (mirt::zok2::ZOKErklDaten::*setzen)(const std::string&);
};
// A row is all a further attribute needs: leseDaten walks the table, reads the named field from
// block 0 and hands its text to the setter on the same block.
const Kopfattribut kKopfattribute[] = {
    {"Copyright", &mirt::zok2::ZOKErklDaten::setCopyright},
    {"Bescheid", &mirt::zok2::ZOKErklDaten::setBescheid},
    {"ArtRueckuebermittlung", &mirt::zok2::ZOKErklDaten::setArtRueckuebermittlung},
    {"SchluesselRueckuebermittlung", &mirt::zok2::ZOKErklDaten::setSchluesselRueckuebermittlung},
    {"AdresseRueckuebermittlung", &mirt::zok2::ZOKErklDaten::setAdresseRueckuebermittlung},
};

// The form's bound on the instances of each group: the last of the
// container's MaxIndices, its own (0 where it has none).
class FormGrenzen : public kalvorrules_48_0::IInstanzGrenzen {
public:
    // Keeps only a reference, so the meta data has to outlive this object; leseDaten uses it for a
    // single read.
    explicit FormGrenzen(const kalvorrules_48_0::IMetaDataValidierung& meta) : meta_(meta) {}
    std::uint32_t hoechsteInstanz(const std::string& pfad) const override {
        if (!meta_.isContainer(pfad)) return 0;
        const std::vector<std::int32_t>& grenzen = meta_.getContainerMaxIndices(pfad);
        // Limits of {1, 5, 20} give 20, the group's own bound, and the outer ones are ignored. An
        // empty list or a negative last entry gives 0, which also keeps a negative number from
        // turning into a huge unsigned bound.
        return grenzen.empty() || grenzen.back() < 0 ? 0 : static_cast<std::uint32_t>(grenzen.back());
    }

private:
    const kalvorrules_48_0::IMetaDataValidierung& meta_;
};

// A host call without the objects it needs: logged, nothing dereferenced.
int fehlenderHostParameter(const char* operation, const char* was) {
    // For process without a header the text reads "Aufruf von process ohne TransferHeader".
    mirt::zok2::getLogger()->log(4, std::string("Aufruf von ") + operation + " ohne " + was);
    return kInternerFehler;
}

}  // namespace

// Expects a request that is not null and a guard around it; readDaten provides both.
int UBARDataProcessingService::leseDaten(iface::IVerarbeitungsAuftrag* auftrag) {
    const kalvorrules_48_0::IMetaDatenartVZApp* meta = validator_->getMeta();
    // The cast needs exactly this pointer type, const included. Any other content throws, and the
    // guard in readDaten turns that into kInternerFehler.
    const auto* reader = boost::any_cast<const kalvorrules_48_0::IXMLReader*>(meta->getWert("XMLReader"));
    // A group far past its bound is read only in part (the reader keeps a
    // share of the instances past a bound).
    const FormGrenzen grenzen(mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung());
    // This call has to come first, since the block list fetched below is its result. A code other
    // than 0 goes straight back and block 0 stays untouched.
    const int code = mirt::zok2::readNutzdaten(getHostHandle(), auftrag, reader, true, &grenzen);
    if (code != 0) return code;

    auto* liste = dynamic_cast<mirt::zok2::ZOKNutzdatenListe*>(auftrag->getNutzdaten());
    // dynamic_cast gives null for a null or differently typed object, and the count is tested
    // before block 0 is fetched. No list, an empty list and a first block that is no declaration
    // therefore all end in the same error below.
    auto* erster = liste != nullptr && liste->getAnzahl() > 0
                       ? dynamic_cast<mirt::zok2::ZOKErklDaten*>(liste->getNutzdatenblock(0))
                       : nullptr;
    if (erster == nullptr) {
        mirt::zok2::getLogger()->log(4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten vor");
        return mirt::zok2::kUnerwartetesDatenformat;
    }
    // Only block 0 is filled this way; later blocks keep what the reader gave them. The setter is
    // called for each row without a test on the text.
    for (const Kopfattribut& attribut : kKopfattribute)
        (erster->*attribut.setzen)(erster->getWert(mirt::zok2::ZOKIdentifier(attribut.feldname, meta)));
    return 0;
}

int UBARDataProcessingService::readDaten(iface::IVerarbeitungsAuftrag* auftrag) {
    return guardedCall("UBARDataProcessingService::readDaten", kInternerFehler, [&] {
        if (auftrag == nullptr) return fehlenderHostParameter("readDaten", "Verarbeitungsauftrag");
        return leseDaten(auftrag);
    });
}

// Guard and log messages name readDaten here too, because the whole call is forwarded.
int UBARDataProcessingService::readDaten2(iface::IVerarbeitungsAuftrag* auftrag) { return readDaten(auftrag); }

int UBARDataProcessingService::writeDaten(iface::IVerarbeitungsAuftrag* auftrag) {
    return guardedCall("UBARDataProcessingService::writeDaten", kInternerFehler, [&] {
        if (auftrag == nullptr) return fehlenderHostParameter("writeDaten", "Verarbeitungsauftrag");
        // Payload of another kind gives a null list, which is passed to writeNutzdaten as it is.
        const auto* liste = dynamic_cast<const mirt::zok2::ZOKNutzdatenListe*>(auftrag->getNutzdaten());
        return mirt::zok2::mitAbbruchfrage(getHostHandle(), [&] {
            // The text is collected in a local string, so after a failed write the request still
            // has its former XML.
            std::string xml;
            const int code = mirt::zok2::writeNutzdaten(getHostHandle(), validator_->getMeta(), liste, xml, true);
            if (code == 0) auftrag->setXml(xml);
            return code;
        });
    });
}

int UBARDataProcessingService::process(iface::IVerarbeitungsAuftrag* auftrag, iface::IVerarbeitungsOptionen* optionen,
                                       iface::IErgebnisListe* ergebnisse) {
    // The order of the tests matters: the processing information comes from the request and the
    // header from that information, so each pointer is tested before the next is fetched through
    // it. The manufacturer information is only tested for presence here.
    return guardedCall("UBARDataProcessingService::process", kInternerFehler, [&] {
        if (auftrag == nullptr) return fehlenderHostParameter("process", "Verarbeitungsauftrag");
        if (optionen == nullptr) return fehlenderHostParameter("process", "Verarbeitungsoptionen");
        if (ergebnisse == nullptr) return fehlenderHostParameter("process", "Ergebnisliste");
        iface::IVerarbeitungsInformation* information = auftrag->getProcessingObject();
        if (information == nullptr) return fehlenderHostParameter("process", "Verarbeitungsinformation");
        const iface::ITransferHeader* header = information->getTransferHeader();
        if (header == nullptr) return fehlenderHostParameter("process", "TransferHeader");
        if (information->getHerstellerInfo() == nullptr)
            return fehlenderHostParameter("process", "Herstellerinformation");

        // Pipeline and context live on the stack for this one call and the lambda refers to both,
        // so the run has to be over before the function returns. A null teilpruefung_ in the
        // context means the full run.
        UBARProcessingSteps schritte(validator_, header->getName(), getDataProcessingInfo());
        mirt::zok2::ProcessingContext kontext{getHostHandle(), optionen, teilpruefung_};
        return mirt::zok2::mitAbbruchfrage(getHostHandle(),
                                           [&] { return schritte.process(auftrag, &kontext, ergebnisse); });
    });
}

int UBARDataProcessingService::print(iface::IVerarbeitungsAuftrag* auftrag, iface::IVerarbeitungsOptionen* optionen,
                                     mirt::print2::IPrintEngine* engine) {
    // Failures count as print failures here, unlike in the other operations. drucke is noexcept,
    // so the guard covers only what is evaluated before it starts, such as the property list.
    return guardedCall("UBARDataProcessingService::print", mirt::zok2::kDruckFehler, [&] {
        return drucke(getHostHandle(), auftrag, optionen, engine, getDataProcessingInfo().getProperties(), validator_,
                      druckvorlage_, druckvorlageGroesse_, druckvorlageEntpackt_);
    });
}

}  // namespace mirt::ubar_q35
