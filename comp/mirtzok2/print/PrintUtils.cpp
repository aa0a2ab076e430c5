/*
 * Prepares and runs the printing of a request. getPageDescription supplies the template text,
 * either from the settings or by unpacking the built-in one, and createPdfs receives such a text
 * and hands it to the engine for each block. For every block the loop first settles the output
 * file name, then builds a PrintDaten that lives just for that engine call. The first failure ends
 * the run, and its reason goes to the log.
 */
#include "comp/mirtzok2/print/PrintUtils.h"

#include <zlib.h>

#include <memory>

#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKNutzdatenListe.h"
#include "comp/mirtzok2/print/PrintDaten.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/FilePath.h"
#include "util/AllocationFailure.h"
#include "util/StringUtils.h"

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

namespace {

const char* const kFehlerEnde = "Beende PDF-Erstellung: Fehler sind aufgetreten";

// Reads the template setting into out; the part of getPageDescription that
// may choose an external template.
void leseExterneVorlage(iface::IHostHandle* handle, std::string& out) {
    iface::IHostLogger* logger = getLogger();
    iface::IEinstellungen* einstellungen = nullptr;
    if (auto factory = iface::getFactory<iface::kFactoryEinstellungen>()) {
        einstellungen = factory(handle);
    } else {
        logger->log(4, "Factory fuer MIRT-Einstellungen koennen nicht instanziiert werden");
    }
    // Reached both without a factory and with a factory that returned null. out is still empty
    // here, which makes getPageDescription fall back to the built-in template.
    if (einstellungen == nullptr) {
        logger->log(4, "Kann Objekt fuer MIRT-Einstellungen nicht instanziieren");
        return;
    }
    if (einstellungen->getStringSetting(druckvorlageEinstellung(), out) != 0)
        logger->log(4, "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
    // An XML declaration anywhere in the text marks it as the template itself; otherwise the text
    // is tried as a file path.
    if (out.find("<?xml") != std::string::npos) return;

    auto factory = iface::getFactory<iface::kFactoryFileSystem>();
    std::unique_ptr<iface::IFileSystemObject> datei(factory != nullptr ? factory(handle) : nullptr);
    if (!datei) {
        logger->log(4, "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
        return;
    }
    datei->setPath(out);
    // On this return out keeps the text of the setting: an empty one leads to the built-in
    // template, any other is used as it stands.
    if (util::getFileType(util::FilePath(datei->getPath())) != 2) return;
    logger->log(2,
                "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
                "Interpretiere sie als Dateipfad.");
    if (!datei->readFile(out))
        logger->log(4, "Die Druckvorlage \"" + datei->getPath() + "\" konnte nicht gelesen werden");
}

// Spelled-out ASCII ranges keep the result independent of the locale, which std::isalnum would
// not.
bool sicheresZeichen(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// The ticket as a part of a file name: nothing in it can name another
// directory or a hidden file.
std::string sichererName(const std::string& name) {
    // Works byte by byte, so the length stays the same and a two-byte UTF-8 letter becomes two
    // underscores. "../a b" first becomes ".._a_b" and then, through its leading dot, "_._a_b".
    std::string out = name;
    for (char& c : out)
        if (!sicheresZeichen(static_cast<unsigned char>(c))) c = '_';
    if (!out.empty() && out[0] == '.') out[0] = '_';
    return out;
}

}  // namespace

bool PrintUtils::getPageDescription(iface::IHostHandle* handle, const unsigned char* vorlage, std::size_t gepackt,
                                    std::size_t entpackt, std::string& out) {
    // Whether out is empty afterwards is the only sign that an external template was found, so old
    // content has to go first.
    out.clear();
    leseExterneVorlage(handle, out);
    if (!out.empty()) {
        getLogger()->log(2, "mirt::zok2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
        return true;
    }
    // The built-in template; a stream that does not unpack into its size is
    // no template.
    if (vorlage != nullptr) {
        out.resize(entpackt);
        // Goes in as the size of the buffer and comes back as the number of bytes written. A
        // stream that unpacks to less than entpackt still returns Z_OK, which is why the length is
        // compared as well.
        uLongf laenge = static_cast<uLongf>(entpackt);
        const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &laenge, vorlage, static_cast<uLong>(gepackt));
        if (rc == Z_OK && laenge == entpackt) return true;
        // Memory zlib did not get: the print ran out of memory, the
        // template is whole.
        if (rc == Z_MEM_ERROR) util::allocationFailed();
    }
    // Also reached without a built-in template. It drops the partly filled buffer, so a false
    // result comes with an empty text.
    out.clear();
    getLogger()->log(4, "Die eingebaute Druckvorlage konnte nicht entpackt werden");
    return false;
}

int PrintUtils::createPdfs(iface::IHostHandle*, iface::IVerarbeitungsAuftrag* auftrag,
                           mirt::print2::IPrintEngine* engine, mirt::print2::ObjectFactory* factory,
                           iface::IVerarbeitungsOptionen* optionen, const mirt::print2::PropertyList& properties,
                           const std::string& pageDescription, const kalvorrules_48_0::IKRValidator* validator) {
    iface::IHostLogger* logger = getLogger();
    // Null for a missing request, for missing data and for a list of another type; all three end
    // with the same message.
    auto* liste = auftrag != nullptr ? dynamic_cast<ZOKNutzdatenListe*>(auftrag->getNutzdaten()) : nullptr;
    if (liste == nullptr) {
        logger->log(4, "Keine Nutzdaten vorhanden");
        return kDruckFehler;
    }
    if (engine == nullptr) {
        logger->log(4, "Keine Druck-Engine vorhanden");
        return kDruckFehler;
    }
    // An empty list is no error: the loop does not run and the result is 0.
    const std::size_t anzahl = liste->getAnzahl();
    logger->log(2, "Beginne PDF-Erstellung von " + std::to_string(anzahl) + " Nutzdatenbloecken");
    for (std::size_t i = 0; i < anzahl; ++i) {
        ZOKDaten* block = liste->getNutzdatenblock(i);
        iface::IVerarbeitungsInformation* info = auftrag->getProcessingObject();
        const std::string ticket = convertToFileCodepage(block->getNutzdatenTicket());
        // With several blocks the ticket goes into the file name to keep the PDFs apart; two
        // blocks with the same ticket would get the same name.
        const std::string dateiname = info != nullptr ? getOutputFilename(info->getPdfOutputPath(), ticket,
                                                                          info->isPdfNameOnly() != 0, anzahl > 1)
                                                      : std::string();
        // Covers missing processing information, an empty output path and a name refused by
        // getOutputFilename. The test comes before the print data is built, so nothing of this
        // block has been numbered or printed yet.
        if (dateiname.empty()) {
            logger->log(4, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
            logger->log(2, kFehlerEnde);
            return kDruckFehler;
        }
        // Counts from zero, so the log calls the first block "0".
        const std::string nummer = std::to_string(i);
        int rc = 0;
        {
            // Stands outside the try, so an exception from the numbering leaves createPdfs and is
            // not turned into kDruckFehler. The inner braces end its life before the result is
            // evaluated.
            PrintDaten daten(block, static_cast<unsigned>(i), static_cast<unsigned>(anzahl), validator, info, dateiname,
                             optionen);
            logger->log(1, "Beginn PDF-Erstellung des " + nummer + "-ten Nutzdatenblocks");
            // The order of the handlers matters: std::bad_alloc derives from std::exception and
            // would be swallowed by the general handler if that came first.
            try {
                rc = engine->createPdf(auftrag, &daten, factory, properties, pageDescription, anzahl > 1, nullptr,
                                       false);
            } catch (const std::bad_alloc&) {
                // Out of memory is no failure of the print: the print
                // operation answers it as the frame's internal failure.
                throw;
            } catch (const std::exception& e) {
                // Writes the closing line of the failed run too, so it is not logged again before
                // the return.
                logAusnahme(e.what());
                return kDruckFehler;
            }
            if (rc != 0)
                logger->log(4, "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " + std::to_string(rc));
        }
        if (rc != 0) {
            logger->log(2, kFehlerEnde);
            return rc;
        }
        logger->log(1, "Beende PDF-Erstellung des " + nummer + "-ten Nutzdatenblocks: Keine Fehler");
    }
    logger->log(2, "Beende PDF-Erstellung: Keine Fehler");
    return 0;
}

void PrintUtils::logAusnahme(const std::string& grund) {
    iface::IHostLogger* logger = getLogger();
    logger->log(4, "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: " + grund);
    logger->log(2, kFehlerEnde);
}

std::string PrintUtils::getOutputFilename(const std::string& ausgabePfad, const std::string& name, bool nameOnly,
                                          bool severalBlocks) {
    const std::string sicher = sichererName(name);
    if (nameOnly) return sicher.empty() ? "Uebertragungsprotokoll" : sicher;
    if (!severalBlocks) return ausgabePfad;
    util::FilePath pfad;
    if (ausgabePfad.find("%t") != std::string::npos) {
        // Replaces "%t" in directory names as well as in the file name.
        pfad = util::replaceAll(ausgabePfad, "%t", sicher);
    } else {
        util::FilePath verzeichnis, stamm, endung;
        util::FilePath(ausgabePfad).split(verzeichnis, stamm, endung);
        // endung brings its own dot: "out/p.pdf" with the name "T1" becomes "out/p_T1.pdf".
        pfad = verzeichnis / (stamm + "_" + sicher + endung);
    }
    // The directory is the one the output path names, "%t" filled in alike.
    const util::FilePath konfiguriert(util::replaceAll(ausgabePfad, "%t", sicher));
    // In the "%t" branch both paths come from the same text and agree; the comparison matters for
    // the path put together from its parts. The empty result makes createPdfs end the run.
    if (pfad.parentPath() != konfiguriert.parentPath()) return std::string();
    return pfad.string();
}

std::string PrintUtils::convertToFileCodepage(const std::string& text) { return text; }

bool PrintUtils::isAscii(const std::string& text) {
    // The unsigned type is needed: where plain char is signed, bytes from 0x80 up are negative and
    // the comparison would not catch them.
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace mirt::zok2
