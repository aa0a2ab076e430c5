// mirthost check: a delivery's run from its arguments to its report.

#include <exception>
#include <new>
#include <ostream>

#include "CheckRun.h"
#include "CommandSupport.h"
#include "mirthost/WholeFile.h"

namespace mirthost {

namespace {

using namespace detail;

int checkDelivery(const CheckOptions& o, std::ostream& out, std::ostream& err);

}  // namespace

int runCheck(const CheckOptions& o, std::ostream& out, std::ostream& err) {
    resetMemoryExhausted();
    const std::new_handler handlerBefore = std::set_new_handler(onOutOfMemory);
    struct HandlerZurueck {
        std::new_handler h;
        ~HandlerZurueck() { std::set_new_handler(h); }
    } handlerZurueck{handlerBefore};
    try {
        return checkDelivery(o, out, err);
    } catch (const std::bad_alloc&) {
        // Out of memory in the host, or passed on by the plug-in: the result
        // is the plug-in frame's internal failure, for one reason.
        return reportOutOfMemory(true, o.json, out, err);
    }
}

namespace {

// A delivery the schemas refused, which the plug-in did not see: every
// schema error, then the result line. A delivery that is no well-formed XML
// is named so, at the place where the parse ended (the schema errors before
// it are listed too).
int reportRefused(const CheckRun& run, std::ostream& out) {
    const SchemaError* kaputt = nullptr;
    for (const SchemaError& e : run.schemaErrors) {
        if (e.notWellFormed && kaputt == nullptr) kaputt = &e;
        if (run.o.json) {
            out << dumpJson({{"kind", "schemaError"},
                             {"line", e.line},
                             {"column", e.column},
                             {"text", e.message},
                             {"notWellFormed", e.notWellFormed}})
                << '\n';
        } else {
            out << (e.notWellFormed ? "Kein wohlgeformtes XML  Zeile " : "Schemafehler  Zeile ") << e.line
                << ", Spalte " << e.column << ": " << e.message << '\n';
        }
    }
    if (run.o.json) {
        out << dumpJson({{"kind", "result"}, {"code", kSchemaRefused}, {"errors", 0}, {"hints", 0}}) << '\n';
    } else if (kaputt != nullptr) {
        const std::size_t davor = static_cast<std::size_t>(kaputt - run.schemaErrors.data());
        out << "Ergebnis: " << kSchemaRefused << " - die Lieferung ist kein wohlgeformtes XML (Zeile " << kaputt->line
            << ", Spalte " << kaputt->column;
        if (davor > 0) out << "; davor " << davor << " Schemafehler";
        out << "); sie wurde nicht verarbeitet.\n";
    } else {
        out << "Ergebnis: " << kSchemaRefused << " - die Lieferung entspricht nicht den Schemata des Plug-ins ("
            << run.schemaErrors.size() << " Schemafehler); sie wurde nicht verarbeitet.\n";
    }
    return 3;
}

// The print's code and the PDFs it wrote; a failed print with its reason.
void reportPrint(const CheckRun& run, std::ostream& out) {
    if (!run.printed) return;
    if (run.o.json) {
        out << dumpJson({{"kind", "print"}, {"code", run.printCode}}) << '\n';
        for (const std::string& f : run.pdfs) out << dumpJson({{"kind", "pdf"}, {"file", f}}) << '\n';
        return;
    }
    out << "Druck: Ergebniscode " << run.printCode;
    if (run.printCode != 0) {
        const std::string grund =
            grundDesLaufs(Environment::instance().logger().lines(), run.logBeforePrint, run.printCode);
        if (!grund.empty()) out << " - " << grund;
        out << " (" << run.o.printPdf << ")";
    }
    out << '\n';
    for (const std::string& f : run.pdfs) out << "PDF: " << f << '\n';
}

// Writes the written-back delivery to --output, whole or not at all (the
// file it would replace stays as it was); false when it was not written. A
// failure is reported on standard error and, with --json, as a line of its
// own before the result line.
bool writeOutput(const CheckRun& run, std::ostream& out, std::ostream& err) {
    const std::string& output = run.o.output;
    if (!run.hasWritten && run.writeBackReason.empty()) {
        err << "mirthost: the plug-in wrote no delivery back; " << output << " not written\n";
        return true;
    }
    std::string warum;
    if (!run.hasWritten) {
        warum = "the plug-in could not write the delivery back: " + run.writeBackReason;
        err << "mirthost: " << warum << "; " << output << " not written\n";
    } else if (!run.haveEnvelope) {
        warum = "cannot put the written-back blocks into the envelope: " + run.envelopeError;
        err << "mirthost: " << warum << "; " << output << " not written\n";
    } else if (writeWholeFile(
                   output, [&run](std::ostream& f) { writeDelivery(f, run.envelope, run.written); }, warum) ==
               WriteOutcome::kWritten) {
        return true;
    } else {
        err << "mirthost: cannot write " << output << ": " << warum << "; it is not written\n";
    }
    if (run.o.json) out << dumpJson({{"kind", "output"}, {"file", output}, {"error", warum}}) << '\n';
    return false;
}

int checkDelivery(const CheckOptions& o, std::ostream& out, std::ostream& err) {
    const KeptLines kept(kReportedLevel);
    if (!prepareEnvironment(o, err)) return kExitUsage;
    Environment::instance().settings().forgetAsked();
    CheckRun run(o);
    if (!checkArguments(run, err) || !readDelivery(run, err)) return kExitUsage;
    HostLogger& logger = Environment::instance().logger();
    run.logBefore = logger.lines().size();
    run.logBeforePrint = run.logBefore;
    const int status = withPlugin(o, err, [&](LoadedPlugin& plugin) { return runPlugin(run, plugin, err); });
    if (status == kRefused) return reportRefused(run, out);
    if (status != kLoaded) return status;
    printResultEvents(run.results, o.json, out);
    reportPrint(run, out);
    const bool printFailed = run.printed && run.printCode != 0;
    // A file that changed while it was checked gave the plug-in an empty
    // text: nothing of it is written back.
    const bool written = run.xmlLost || o.output.empty() || writeOutput(run, out, err);
    reportUnaskedSettings(o.command, run.result, o.json, out, err);
    printRunEnd(run.results, run.result, run.logBefore, !isContinue(run.result) || printFailed, o.json, out, err);
    if (run.result == kCodeTestDatumImEchtfall && !o.testCase)
        err << "mirthost check: a test date is checked only in a test case (give --test-case to mark the delivery "
               "as one, or leave the setting test.datum out)\n";
    if (run.xmlLost) {
        err << "mirthost: " << o.file << " changed while it was checked; the plug-in asked for it again and got an "
            << "empty text\n";
        return 3;
    }
    if (!written || printFailed) return 3;
    return exitCodeFor(run.result);
}

}  // namespace

}  // namespace mirthost
