#include "comp/mirtzok2/pipeline/LieferungsChecks.h"

#include "comp/mirtzok2/services/DataProcessingInfo.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "mirtapi/plugin2/Factories.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <set>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

// The request's data list, or null after the framework's log line.
ZOKNutzdatenListe* nutzdatenListe(iface::IVerarbeitungsAuftrag* auftrag) {
    auto* liste = dynamic_cast<ZOKNutzdatenListe*>(auftrag->getNutzdaten());
    if (liste == nullptr) getLogger()->log(4, kNutzdatenNichtImErwartetenFormat);
    return liste;
}

int pdfFehler(const char* text, const std::string& pfad) {
    getLogger()->log(4, text + pfad);
    return kPdfNichtSchreibbar;
}

}  // namespace

bool istExklusivBeschreibbar(const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // Held by another program: a flock lock (another run's check holds one
    // only for a moment, so a lock that is still held after some tries counts
    // as taken) or a POSIX record lock (fcntl, lockf) over any part of it.
    bool frei = false;
    for (int versuch = 0; versuch < 20 && !frei; ++versuch) {
        if (versuch > 0) ::usleep(10000);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        struct flock satz {};
        satz.l_type = F_WRLCK;
        satz.l_whence = SEEK_SET;
        frei = ::fcntl(fd, F_GETLK, &satz) != 0 || satz.l_type == F_UNLCK;
        if (!frei) ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return frei;
}

CheckMaxNumSammeldaten::CheckMaxNumSammeldaten(const DataProcessingInfo& info, std::uint32_t surplusCode)
    : maxBlocks_(info.allowMultipleData()), surplusCode_(surplusCode) {}

int CheckMaxNumSammeldaten::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext*,
                                    iface::IErgebnisListe* ergebnisse) {
    ZOKNutzdatenListe* liste = nutzdatenListe(auftrag);
    if (liste == nullptr) return kUnerwartetesDatenformat;
    const std::uint64_t anzahl = liste->getAnzahl();
    if (anzahl == 0) {
        getLogger()->log(4, "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden");
        return kInternerFehler;
    }
    if (anzahl <= maxBlocks_) return 0;
    if (maxBlocks_ == 1) return kZuVieleNutzdaten;
    if (surplusCode_ == 0) return kZuVieleNutzdatenOhneCode;
    ergebnisse->addFehlercode(liste->getNutzdatenblock(maxBlocks_)->getNutzdatenTicket(),
                              static_cast<int>(surplusCode_));
    return kFehlerGefunden;
}

int CheckNutzdatenTickets::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext*, iface::IErgebnisListe*) {
    ZOKNutzdatenListe* liste = nutzdatenListe(auftrag);
    if (liste == nullptr) return kUnerwartetesDatenformat;
    const std::size_t anzahl = liste->getAnzahl();
    if (anzahl == 0) {
        getLogger()->log(4, "Interner Fehler: Es liegen keine Nutzdaten vor");
        return kInternerFehler;
    }
    getLogger()->log(1, "NutzdatenTickets-Checks");
    std::set<std::string> gesehen;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::string& ticket = liste->getNutzdatenblock(i)->getNutzdatenTicket();
        if (!gesehen.insert(ticket).second) {
            getLogger()->log(4, "Nutzdatenticket " + ticket + " kommt mehrfach vor");
            return kDoppeltesTicket;
        }
    }
    return 0;
}

int CheckPrintWriteAccess::process(iface::IVerarbeitungsAuftrag* auftrag, ProcessingContext* kontext,
                                   iface::IErgebnisListe*) {
    iface::IVerarbeitungsInformation* information = auftrag->getProcessingObject();
    if (!information->isPrintRequested() || information->isPdfNameOnly() != 0) return 0;
    ZOKNutzdatenListe* liste = nutzdatenListe(auftrag);
    if (liste == nullptr) return kUnerwartetesDatenformat;

    auto fabrik = iface::getFactory<iface::kFactoryFileSystem>();
    if (fabrik == nullptr) {
        getLogger()->log(4, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
        return kInternerFehler;
    }
    std::unique_ptr<iface::IFileSystemObject> datei(fabrik(kontext->hostHandle));
    if (!datei) {
        getLogger()->log(4, "Dateisystemobjekt kann nicht instanziiert werden");
        return kInternerFehler;
    }

    const std::size_t anzahl = liste->getAnzahl();
    const std::string ausgabePfad = information->getPdfOutputPath();
    const bool nurName = information->isPdfNameOnly() != 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // The ticket as the print puts it into the file name.
        const std::string ticket = PrintUtils::convertToFileCodepage(liste->getNutzdatenblock(i)->getNutzdatenTicket());
        const std::string pfad = PrintUtils::getOutputFilename(ausgabePfad, ticket, nurName, anzahl > 1);
        if (pfad.empty()) {
            getLogger()->log(4, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
            return kInternerFehler;
        }
        datei->setPath(pfad);
        if (datei->access(0)) {
            if (!datei->access(2) || !istExklusivBeschreibbar(pfad))
                return pdfFehler("PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ", pfad);
        } else if (datei->create()) {
            datei->close(0);
        } else if (!datei->access(0)) {
            return pdfFehler("PDF-Datei fuer Ausdruck kann nicht angelegt werden: ", pfad);
        } else if (!datei->access(2) || !istExklusivBeschreibbar(pfad)) {
            // Created by another run meanwhile: checked as an existing file.
            return pdfFehler("PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ", pfad);
        }
    }
    return 0;
}

}  // namespace mirt::zok2
