// A whole delivery through the plug-in's data-processing service over the
// stand-in host's objects, as mirthost check runs it past the schemas:
// envelope reader, payload reader, formal check, every built rule and the
// write-back. No exception leaves a service operation, and every answer is
// a result code.
#include "mirthost/Environment.h"
#include "mirthost/Request.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/PluginKonstanten.h"
#include "ubar_q35/UBARDataProcessingService.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

mirt::ubar_q35::UBARDataProcessingService* dienst = nullptr;

bool weiter(int code) { return code == 0 || code == 610001002 || code == 610001003; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xercesc::XMLPlatformUtils::Initialize();
    mirthost::Environment::instance().install();
    dienst = new mirt::ubar_q35::UBARDataProcessingService(mirt::ubar_q35::getFormValidator(), nullptr, 0, 0,
                                                           mirt::ubar_q35::kPluginProperties, new mirthost::HostHandle);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mirthost::VerarbeitungsAuftrag auftrag(std::string(reinterpret_cast<const char*>(data), size));
    auftrag.info.hintCheck = size % 2 == 0;
    mirthost::VerarbeitungsOptionen optionen;
    mirthost::ErgebnisListe ergebnisse;
    try {
        int code = dienst->readDaten(&auftrag);
        if (code == 0) {
            code = dienst->process(&auftrag, &optionen, &ergebnisse);
            if (weiter(code)) (void)dienst->writeDaten(&auftrag);
        }
    } catch (...) {
        std::abort();  // no exception may cross the service's boundary
    }
    auftrag.releaseNutzdaten();
    mirthost::Environment::instance().logger().clear();
    return 0;
}
