// The plug-in's part of mirthost check: the validation against the served
// schemas, beside the processing or before it, and the processing itself.

#include <malloc.h>

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string_view>
#include <system_error>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "CheckRun.h"
#include "CommandSupport.h"
#include "mirthost/PrintEngine.h"
#include "mirthost/Request.h"

namespace mirthost::detail {

namespace {

// The largest delivery whose whole processing runs beside its validation; a
// larger one waits for the schemas' answer once the plug-in has read it.
// Measured as peak RSS: a check without the validation holds 30 MiB and at
// its peak (the formal check's and the rules' values beside the read data)
// up to 6.1 bytes a byte of the delivery (a list of 99 rows in every
// participant's lists; 5.5 for three rows); the validation adds 10 MiB
// (its thread and grammars) and 1.1 bytes a byte (the delivery's text it
// reads, which the plug-in has let go of). Held at once, as when the
// validation begins late, they stay within a check's bound, 50 MiB + 5 bytes
// a byte, up to (50 - 40) / (6.1 + 1.1 - 5) MiB, some 4.5 MiB; a tenth of it
// is left for deliveries of other shapes.
constexpr double kGrundMiB = 30.0 + 10.0;
constexpr double kProByte = 6.1 + 1.1;
constexpr std::size_t kGanzNebenherBis =
    static_cast<std::size_t>(0.9 * (50.0 - kGrundMiB) / (kProByte - 5.0) * 1048576.0);
// Up to this size the grammars of a check in a process that ends after it
// are left to the process's end: taking them down would hold back the
// answer of a check whose processing is done before its validation.
constexpr std::size_t kGrammatikenLassenBis = std::size_t{1} << 20;

// A text between two tags is held whole by each parse, the validation's and
// the plug-in's, at two bytes a character: a text of many megabytes (far
// beyond every field's length) would stand in both at once at some seven
// times its size. A delivery holding one is validated first, and processed
// only once the validation has let go of it. Below kLangerTextAb in all such
// a text stays small beside the rest of a run.
constexpr std::size_t kLangerTextAb = std::size_t{8} << 20;
constexpr std::size_t kLangerText = std::size_t{1} << 20;

bool hatLangenText(std::string_view xml) {
    if (xml.size() < kLangerTextAb) return false;
    std::size_t von = 0;
    for (;;) {
        const std::size_t tag = xml.find('<', von);
        const std::size_t bis = tag == std::string_view::npos ? xml.size() : tag;
        if (bis - von > kLangerText) return true;
        if (tag == std::string_view::npos) return false;
        von = tag + 1;
    }
}

// The check of each PDF the engine writes: the checks --print passed.
PrintEngineSettings printSettings(const CheckRun& run) {
    const CheckOptions& o = run.o;
    PrintEngineSettings druck{run.printOptions.effectiveDruckmodus(), run.printOptions.betriebsmodus, {}};
    druck.zielPruefung = [&o](const std::string& pdf, std::string& grund) {
        if (!checkOutputFile(pdf, "--print", grund)) return false;
        for (const std::string* anderer : {&o.file, &o.output})
            if (!anderer->empty() && sameFile(pdf, *anderer)) {
                grund = "PDF " + pdf + " names the same file as " + *anderer + "; it is not written";
                return false;
            }
        return true;
    };
    return druck;
}

// The plug-in's processing of the request: readDaten, process, writeDaten,
// then the print when it was asked for and the run goes on. `gelesen` runs
// once the plug-in has read the delivery; the run ends there when it answers
// false (the schemas refused the delivery meanwhile), and within a step,
// at its next question, once they refuse it.
void processDelivery(CheckRun& run, LoadedPlugin& plugin, VerarbeitungsAuftrag& request, VerarbeitungsOptionen& options,
                     const std::function<bool()>& gelesen) {
    const CheckOptions& o = run.o;
    auto service =
        makeService<iface::DataProcessingServiceGetter>(plugin, iface::kServiceDataProcessing, "data-processing");
    run.result = service->readDaten(&request);
    // The envelope is all the written-back delivery needs of the text, which
    // goes once the schemas have answered (a later call that asks for it
    // reads the file again).
    if (run.result == 0 && !o.output.empty() && !run.envelopeFromValidation)
        run.haveEnvelope = envelopeOf(request.getXml(), run.envelope, run.envelopeError);
    request.releaseXml();
    if (!gelesen()) return;
    if (run.result == 0 && !run.refused) {
        run.result = service->process(&request, &options, &run.results);
        if (isContinue(run.result) && !run.refused) {
            const std::size_t zeilenVorher = Environment::instance().logger().lines().size();
            const int w = service->writeDaten(&request);
            // A write-back that ran out of memory ends the run so. Any other
            // failure is the written-back delivery's alone (the plug-in's
            // writer refuses data it cannot write as a delivery, such as a
            // list whose empty row it leaves out): the check's result and
            // findings stand, and --output says why it is not written.
            if (w != 0 && memoryExhausted()) {
                run.result = w;
            } else if (w != 0) {
                run.writeBackReason = grundDesLaufs(Environment::instance().logger().lines(), zeilenVorher, w);
                if (run.writeBackReason.empty()) run.writeBackReason = "result code " + std::to_string(w);
            }
        }
    }
    if (!o.printPdf.empty() && isContinue(run.result)) {
        run.logBeforePrint = Environment::instance().logger().lines().size();
        PrintEngine engine(printSettings(run));
        run.printCode = service->print(&request, &options, &engine);
        run.pdfs = engine.writtenFiles();
        run.printed = true;
    }
}

// The request of a check, holding the one copy of the delivery.
void prepareRequest(CheckRun& run, VerarbeitungsAuftrag& request) {
    const CheckOptions& o = run.o;
    if (run.rereadable) request.setSource(o.file, run.state);
    request.keepOutputXml = !o.output.empty();
    request.info.hintCheck = o.hints;
    request.info.testCase = o.testCase;
    request.info.transferHeader.setName(o.name);
    run.printOptions.applyTo(request.info);
    request.info.print = !o.printPdf.empty();
    request.info.pdfOutputPath = o.printPdf;
}

// Holds a thread back until it is given the go (when asked to hold at all).
class Nachlauf {
public:
    explicit Nachlauf(bool halten) : gegeben_(!halten) {}
    void warte() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return gegeben_; });
    }
    void gib() {
        {
            std::lock_guard<std::mutex> lock(m_);
            gegeben_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool gegeben_;
};

}  // namespace

// The plug-in's part of a check: the validation against the served schemas
// when the plug-in asks for it (the plug-in processes only a delivery the
// schemas accept) and the processing. kLoaded when the run is to be
// reported, kRefused when the schemas refused the delivery, else the exit
// status.
int runPlugin(CheckRun& run, LoadedPlugin& plugin, std::ostream& err) {
    const CheckOptions& o = run.o;
    const RuleStatus rules = ruleStatus(plugin.library());
    if (rules.known && rules.built < rules.total)
        err << "warning: " << rules.built << " of " << rules.total << " rules built; the other rules did not run\n";
    std::string datenArt;
    const bool validieren = !o.noValidate && asksForValidation(plugin, datenArt);
    HostLogger& logger = Environment::instance().logger();
    VerarbeitungsAuftrag request(std::move(run.xml));
    prepareRequest(run, request);
    VerarbeitungsOptionen options;
    // Whether the schemas loaded (else the reason); their verdict is
    // run.schemaErrors.
    std::string ladefehler;
    run.envelopeFromValidation = validieren && !o.output.empty();
    // Set before the validation begins beside the processing of a small
    // delivery, in a process that ends after the check: the grammars are
    // left to the process's end, since taking them down would hold back the
    // run, which waits for the validation's thread.
    bool grammatikenLassen = false;
    // A step of the plug-in's processing beside the validation ends at its
    // next question once the validation has refused the delivery (the
    // host's object of id 9 answers the run's flag).
    Environment& umgebung = Environment::instance();
    struct Abbruchfrage {
        Environment& e;
        ~Abbruchfrage() { e.abgebrochen = nullptr; }
    } abbruchfrage{umgebung};
    umgebung.abgebrochen = &run.refused;
    const auto pruefe = [&](std::shared_ptr<const std::string> text) {
        {
            // The served schemas, inflated where the validation runs.
            std::map<std::string, std::string> schemas;
            std::string root;
            std::unique_ptr<SchemaValidator> validator;
            try {
                if (!servedSchemas(plugin, schemas, root, ladefehler)) {
                    run.refused = true;
                    return false;
                }
                validator = std::make_unique<SchemaValidator>(std::move(schemas), root);
                if (!validator->prepare(ladefehler)) {
                    run.refused = true;
                    // Grammars that could not be built for want of memory.
                    if (memoryExhausted()) throw std::bad_alloc();
                    return false;
                }
                // The envelope from the places of the blocks this parse
                // meets; after a byte-order mark, and where the places name
                // no block's tags, from a parse of its own.
                Blockorte orte;
                const bool mitOrten = run.envelopeFromValidation && text->compare(0, 3, "\xEF\xBB\xBF") != 0;
                run.schemaErrors = validator->validate(*text, datenArt, mitOrten ? &orte : nullptr);
                if (!run.schemaErrors.empty()) run.refused = true;
                if (run.envelopeFromValidation && run.schemaErrors.empty()) {
                    run.haveEnvelope = mitOrten && envelopeFromPlaces(*text, 0, orte, run.envelope);
                    if (!run.haveEnvelope)
                        run.haveEnvelope = envelopeOfInitialised(*text, run.envelope, run.envelopeError);
                }
            } catch (const xercesc::OutOfMemoryException&) {
                // Xerces out of memory where nothing made it std::bad_alloc
                // (the input source of the parse, say): as any allocation.
                run.refused = true;
                throwOutOfMemory();
            } catch (...) {
                run.refused = true;  // the processing beside ends at its next step
                throw;
            }
            if (grammatikenLassen) {
                validator.release();  // freed by the process's end
                return true;
            }
        }
        // The grammars' memory, and the delivery's text when the plug-in has
        // read it, go back to the system while the processing goes on (a
        // thread of its own frees into an arena of its own, which would keep
        // it).
        text.reset();
        malloc_trim(0);
        return true;
    };
    // The validation runs beside the plug-in's processing, which works on
    // the request's text and host objects only. Until the schemas have
    // answered, the lines the run logs are kept back; a refused delivery
    // drops them and the run's progress, and shows nothing else of the run.
    // A check that prints validates first, as does one without a thread to
    // spare (the print's write check creates files) and one with a long text.
    bool nebenher = validieren && o.printPdf.empty() && !hatLangenText(request.getXml());
    // The processing goes on beside the validation, its findings held back
    // like the log until the schemas have answered; a refusal ends it at
    // its next step's question. A delivery above kGanzNebenherBis waits for
    // the schemas' answer once the plug-in has read it, so that its largest
    // structures (the formal check's and the rules') never stand beside the
    // validation's text and grammars.
    const bool beiseite = nebenher && request.getXml().size() <= kGanzNebenherBis;
    // With MIRTHOST_VALIDATION_LATE set (to measure the memory and time of a
    // check whose validation is scheduled last), the validation begins only
    // once the plug-in has read the delivery.
    Nachlauf nachlauf(nebenher && std::getenv("MIRTHOST_VALIDATION_LATE") != nullptr);
    const auto spaet = [&](std::shared_ptr<const std::string> text) {
        nachlauf.warte();
        return pruefe(std::move(text));
    };
    // Declared after everything it uses: leaving the scope waits for it.
    std::future<bool> validierung;
    // Declared after the validation: leaving the scope lets it begin first.
    struct Freigabe {
        Nachlauf& n;
        ~Freigabe() { n.gib(); }
    } freigabe{nachlauf};
    if (nebenher) {
        grammatikenLassen = o.processEnds && request.getXml().size() <= kGrammatikenLassenBis;
        try {
            validierung = std::async(std::launch::async, spaet, request.shareXml());
        } catch (const std::system_error&) {
            grammatikenLassen = false;
            nebenher = false;
        }
    }
    if (validieren && !nebenher) {
        if (!pruefe(request.shareXml())) {
            err << "mirthost: cannot validate: " << ladefehler << '\n';
            return 3;
        }
        if (!run.schemaErrors.empty()) return kRefused;
    }
    const std::size_t zeilenVorher = logger.lines().size();
    const std::size_t fortschrittVorher = Environment::instance().progress().size();
    struct Zurueckgehalten {
        HostLogger& logger;
        bool aktiv;
        ~Zurueckgehalten() {
            if (aktiv) logger.releaseEcho(false);
        }
    } zurueckgehalten{logger, nebenher};
    if (nebenher) logger.holdEcho();
    const auto gelesen = [&] {
        if (!nebenher) return true;
        nachlauf.gib();
        if (beiseite) return true;
        validierung.wait();
        return !run.refused;
    };
    std::exception_ptr ausnahme;
    try {
        processDelivery(run, plugin, request, options, gelesen);
    } catch (...) {
        ausnahme = std::current_exception();
    }
    if (nebenher) {
        nachlauf.gib();
        const bool geladen = validierung.get();
        if (!geladen || !run.schemaErrors.empty()) {
            logger.dropFrom(zeilenVorher);
            Environment::instance().progress().resize(fortschrittVorher);
            if (!geladen) {
                err << "mirthost: cannot validate: " << ladefehler << '\n';
                return 3;
            }
            return kRefused;
        }
        zurueckgehalten.aktiv = false;
        logger.releaseEcho(true);
    }
    if (ausnahme) std::rethrow_exception(ausnahme);
    if (request.hasOutputXml) {
        run.written = std::move(request.outputXml);
        run.hasWritten = true;
    }
    run.xmlLost = request.xmlLost();
    request.releaseNutzdaten();
    // The run's memory goes back to the system before the written-back
    // delivery is written.
    malloc_trim(0);
    return kLoaded;
}

}  // namespace mirthost::detail
