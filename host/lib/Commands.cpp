#include "mirthost/Commands.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "mirtapi/plugin2/Services.h"
#include "mirthost/Environment.h"
#include "mirthost/OutOfMemory.h"
#include "mirthost/Plugin.h"
#include "mirthost/PrintEngine.h"
#include "mirthost/PrintOptions.h"
#include "mirthost/ResultCodeTexts.h"
#include "mirthost/Rueckschrieb.h"
#include "mirthost/SchemaValidation.h"
#include "mirthost/WholeFile.h"

namespace mirthost {

namespace {

constexpr int kExitUsage = 2;

constexpr int kCodeErrors = 610001002;
constexpr int kCodeHints = 610001003;
// The result of a delivery the schemas refuse, which the plug-in never sees:
// the plug-in's code for a delivery that cannot be read.
constexpr int kSchemaRefused = 610301006;

bool isContinue(int code) { return code == 0 || code == kCodeErrors || code == kCodeHints; }

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The input limit of check and the host setting that changes it.
constexpr unsigned long long kMaxEingabe = 256ull << 20;
constexpr const char* kMaxEingabeEinstellung = "host.maxInputBytes";

// The reason of the last failed system call, as the system words it.
std::string reason() { return std::strerror(errno); }

// The delivery to read: a regular file that can be read. A directory, a
// FIFO or a device would block or read as garbage.
bool checkInputFile(const std::string& path, std::ostream& err) {
    std::string why;
    if (isReadableFile(path, why)) return true;
    err << "mirthost: cannot read " << path << ": " << why << '\n';
    return false;
}

// A file to write: absent, or a regular file that can be written, in a
// directory that exists and can be written. Never a device, a FIFO, a
// directory or a symbolic link, which a rename over the path would replace.
bool checkOutputFile(const std::string& path, const char* option, std::ostream& err) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            err << "mirthost: " << option << " " << path << ": not a regular file; it is not replaced\n";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            err << "mirthost: " << option << " " << path << ": " << reason() << '\n';
            return false;
        }
        return true;
    }
    if (errno != ENOENT) {
        err << "mirthost: " << option << " " << path << ": " << reason() << '\n';
        return false;
    }
    const std::string dir = directoryOf(path);
    std::string why;
    if (::stat(dir.c_str(), &st) != 0)
        why = reason();
    else if (!S_ISDIR(st.st_mode))
        why = "not a directory";
    else if (::access(dir.c_str(), W_OK | X_OK) != 0)
        why = reason();
    if (why.empty()) return true;
    err << "mirthost: " << option << " " << path << ": cannot write in " << dir << ": " << why << '\n';
    return false;
}

// Two paths name one file: the same inode when both exist, else the same
// directory and name.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    auto normal = [](const std::string& p) {
        const std::string dir = directoryOf(p);
        char buf[PATH_MAX];
        const char* r = ::realpath(dir.c_str(), buf);
        return std::string(r != nullptr ? r : dir) + "/" + p.substr(p.rfind('/') + 1);
    };
    return normal(a) == normal(b);
}

// The plug-in's write check creates the PDF file empty before the print. A
// run that did not print into it (processing or print failed) removes that
// empty file again, so only a whole PDF is left at the path.
void removeUnprintedPdf(const std::string& pdf, bool existedBefore, const std::vector<std::string>& written) {
    if (pdf.empty() || existedBefore || std::find(written.begin(), written.end(), pdf) != written.end()) return;
    struct stat st;
    if (::lstat(pdf.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(pdf.c_str());
}

// While check runs, the host logger keeps only the lines check may report
// (it shows the others as --log-level asks, as they come): a check of a
// large delivery logs a few lines per value. The level kept before comes
// back after it.
class KeptLines {
public:
    explicit KeptLines(int from) : logger_(Environment::instance().logger()), before_(logger_.keepFrom()) {
        logger_.setKeepFrom(from);
    }
    ~KeptLines() { logger_.setKeepFrom(before_); }
    KeptLines(const KeptLines&) = delete;
    KeptLines& operator=(const KeptLines&) = delete;

private:
    HostLogger& logger_;
    int before_;
};

// The lowest level of the lines check reports when a run fails.
constexpr int kReportedLevel = 3;

// The plug-in logs that the template setting could not be read whenever it
// looks the setting up in vain, on every print. Without that setting the line
// is no reason of a failure.
constexpr const char* kVorlageEinstellung = "UBAR_Q35_Druckvorlage";
bool keinGrund(const std::string& zeile) {
    return zeile == "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden" &&
           Environment::instance().settings().values().count(kVorlageEinstellung) == 0;
}

// The reason of a failed run in one line: "nicht genug Speicher" when an
// allocation failed, else the first log line of the highest level the run
// wrote from `from` on, else the meaning of its code.
std::string grundDesLaufs(const std::vector<LogLine>& lines, std::size_t from, int code) {
    // Wherever the plug-in or the host turned a failed allocation into a
    // code, the reason shown is the same.
    if (memoryExhausted()) return "nicht genug Speicher";
    const LogLine* grund = nullptr;
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].level >= kReportedLevel && !keinGrund(lines[i].text) &&
            (grund == nullptr || lines[i].level > grund->level))
            grund = &lines[i];
    return grund != nullptr ? grund->text : resultCodeText(code);
}

std::string dumpJson(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json indexFieldsJson(const iface::Indexfelder& fields) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& f : fields) a.push_back(nlohmann::ordered_json::array({f.first, f.second}));
    return a;
}

// A finding's text with each field reference "$/AVSE[2]/Bet[1]/E6500001[1]$"
// written as the field is read, "AVSE[2]/Bet/E6500001": no leading slash and
// no instance number 1. A '$' that opens no such reference stays.
std::string lesbareFelder(const std::string& text) {
    std::string aus;
    std::size_t von = 0;
    for (std::size_t a = text.find("$/"); a != std::string::npos; a = text.find("$/", von)) {
        const std::size_t e = text.find('$', a + 1);
        if (e == std::string::npos) break;
        const std::string pfad = text.substr(a + 2, e - a - 2);
        if (pfad.find_first_of(" \t\n") != std::string::npos) {
            aus.append(text, von, a + 1 - von);
            von = a + 1;
            continue;
        }
        std::string feld;
        for (std::size_t p = 0; p <= pfad.size();) {
            std::size_t q = pfad.find('/', p);
            if (q == std::string::npos) q = pfad.size();
            std::string teil = pfad.substr(p, q - p);
            if (teil.size() > 3 && teil.compare(teil.size() - 3, 3, "[1]") == 0) teil.resize(teil.size() - 3);
            feld += (feld.empty() ? "" : "/") + teil;
            p = q + 1;
        }
        aus.append(text, von, a - von).append(feld);
        von = e + 1;
    }
    return aus.append(text, von, std::string::npos);
}

// The plug-in's rule status (built, total), when it exports one.
struct RuleStatus {
    bool known = false;
    unsigned built = 0;
    unsigned total = 0;
};

RuleStatus ruleStatus(const PluginLibrary& library) {
    using StatusFunc = void (*)(unsigned*, unsigned*);
    RuleStatus s;
    if (void* f = library.symbol("mirt_q35_2022_rule_status")) {
        reinterpret_cast<StatusFunc>(f)(&s.built, &s.total);
        s.known = true;
    }
    return s;
}

// Runs `body` with the plug-in loaded under the XML platform. A loading
// failure is a usage error; an exception out of the plug-in gives status 3.
template <class Body>
int withPlugin(const CommonOptions& o, std::ostream& err, Body body) {
    XmlPlatform xmlPlatform;
    try {
        LoadedPlugin plugin(o.pluginPath);
        return body(plugin);
    } catch (const LoadError& e) {
        err << "mirthost: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        throw;  // the plug-in is unloaded; the command reports it
    } catch (const std::exception& e) {
        err << "mirthost: the plug-in raised an exception: " << e.what() << '\n';
        return 3;
    } catch (...) {
        err << "mirthost: the plug-in raised an unknown exception\n";
        return 3;
    }
}

// withPlugin for a command whose answer is whole or none: one that ran out
// of memory anywhere (the plug-in answers with what it could make) ends
// for that reason.
template <class Body>
int withWholePlugin(const CommonOptions& o, std::ostream& err, Body body) {
    resetMemoryExhausted();
    const int status = withPlugin(o, err, body);
    if (memoryExhausted()) throw std::bad_alloc();
    return status;
}

// A new service of the registered type; LoadError when the getter makes none.
template <class Getter>
auto makeService(const LoadedPlugin& plugin, int type, const char* what) {
    using Service = std::remove_pointer_t<std::invoke_result_t<Getter, iface::IHostHandle*>>;
    std::unique_ptr<Service> service(plugin.getter<Getter>(type)(new HostHandle));
    // A getter that ran out of memory answers null as well.
    if (!service && memoryExhausted()) throw std::bad_alloc();
    if (!service) throw LoadError(std::string("the ") + what + " getter returned no service");
    return service;
}

}  // namespace

// Prepares the process-wide host objects from the common options.
bool prepareEnvironment(const CommonOptions& o, std::ostream& err) {
    Environment& env = Environment::instance();
    env.install();
    env.logger().setEcho(o.logEcho);
    std::string error;
    if (!o.settingsFile.empty()) {
        std::string text, why;
        if (!isReadableFile(o.settingsFile, why) || !readWholeFile(o.settingsFile, text)) {
            if (why.empty()) why = reason();
            err << "mirthost: cannot read settings file " << o.settingsFile << ": " << why << '\n';
            return false;
        }
        if (!env.settings().parseLines(text, error)) {
            err << "mirthost: " << o.settingsFile << ": " << error << '\n';
            return false;
        }
    }
    for (const std::string& s : o.settings) {
        if (!env.settings().parseAssignment(s, error)) {
            err << "mirthost: --setting: " << error << '\n';
            return false;
        }
    }
    return true;
}

void printResultEvents(const ErgebnisListe& results, bool json, std::ostream& out) {
    for (const ResultEvent& e : results.events()) {
        if (e.kind == ResultEvent::kFinding) {
            const Finding& f = e.finding;
            if (json) {
                nlohmann::ordered_json j;
                j["kind"] = f.kind;
                j["ticket"] = f.ticket;
                j["field"] = f.feldkennung;
                j["index"] = f.index;
                j["firstIndex"] = f.ersterIndex;
                j["line"] = f.zeilennummer;
                j["indexFields"] = indexFieldsJson(f.indexfelder);
                j["usb"] = f.usb;
                j["privateId"] = f.privateKennnummer;
                j["rule"] = f.regel;
                j["errorId"] = f.fehlerId;
                j["text"] = f.text;
                out << dumpJson(j) << '\n';
            } else {
                out << (f.kind == "error" ? "Fehler" : "Hinweis") << "  " << f.regel << "  " << f.feldkennung;
                std::string wo;
                const auto dazu = [&wo](const std::string& teil) { wo += (wo.empty() ? "" : ", ") + teil; };
                if (!f.zeilennummer.empty()) dazu("Zeile " + f.zeilennummer);
                for (const auto& [name, wert] : f.indexfelder) dazu(name + " " + wert);
                if (!f.usb.empty()) dazu("USB " + f.usb);
                if (!wo.empty()) out << " (" << wo << ")";
                out << "  " << lesbareFelder(f.text) << '\n';
            }
        } else if (e.kind == ResultEvent::kCode) {
            if (json) {
                out << dumpJson({{"kind", "code"}, {"ticket", e.ticket}, {"code", e.code}}) << '\n';
            } else {
                out << "Code  " << e.code << "  (Ticket " << e.ticket << ")";
                if (!resultCodeText(e.code).empty()) out << "  " << resultCodeText(e.code);
                out << '\n';
            }
        } else {
            const char* kind = e.kind == ResultEvent::kTeleNummer ? "teleNummer" : "ordnungsmerkmal";
            if (json) {
                out << dumpJson({{"kind", kind}, {"ticket", e.ticket}, {"value", e.value}}) << '\n';
            } else {
                out << (e.kind == ResultEvent::kTeleNummer ? "TeleNummer  " : "Ordnungsmerkmal  ") << e.value
                    << "  (Ticket " << e.ticket << ")\n";
            }
        }
    }
}

void printRunEnd(const ErgebnisListe& results, int result, std::size_t logBefore, bool logZeilen, bool json,
                 std::ostream& out, std::ostream& err) {
    const HostLogger& logger = Environment::instance().logger();
    // Why a run failed: the host log lines of levels 3 and 4 it wrote.
    if (logZeilen) {
        const auto& lines = logger.lines();
        for (std::size_t i = logBefore; i < lines.size(); ++i) {
            if (lines[i].level < kReportedLevel || keinGrund(lines[i].text)) continue;
            if (json) {
                out << dumpJson({{"kind", "log"}, {"level", lines[i].level}, {"text", lines[i].text}}) << '\n';
            } else {
                err << "[log " << lines[i].level << "] " << lines[i].text << '\n';
            }
        }
    }
    if (json) {
        out << dumpJson({{"kind", "result"},
                         {"code", result},
                         {"errors", results.getFehlerAnzahl()},
                         {"hints", results.hinweisAnzahl()}})
            << '\n';
    } else if (isContinue(result)) {
        // A code reported on a data block is a finding of its own: the line
        // names it beside the counts of errors and hints.
        const auto codes = std::count_if(results.events().begin(), results.events().end(),
                                         [](const ResultEvent& e) { return e.kind == ResultEvent::kCode; });
        out << "Ergebnis: " << result << " (" << results.getFehlerAnzahl() << " Fehler, " << results.hinweisAnzahl()
            << " Hinweise";
        if (codes > 0) out << ", " << codes << (codes == 1 ? " Code" : " Codes") << " am Datenblock";
        out << ")\n";
    } else {
        // The run stopped before its checks were done: no count of findings
        // may read as a clean delivery.
        const std::string grund = grundDesLaufs(logger.lines(), logBefore, result);
        out << "Ergebnis: " << result << " - die Lieferung wurde nicht geprüft";
        if (!grund.empty()) out << ": " << grund;
        if (results.getFehlerAnzahl() + results.hinweisAnzahl() > 0)
            out << " (bis zum Abbruch " << results.getFehlerAnzahl() << " Fehler, " << results.hinweisAnzahl()
                << " Hinweise)";
        out << '\n';
    }
}

int exitCodeFor(int resultCode) {
    if (resultCode == 0 || resultCode == kCodeHints) return 0;
    if (resultCode == kCodeErrors) return 1;
    return 3;
}

bool inflateKnownSize(const unsigned char* bytes, unsigned long long compressed, unsigned long long decompressed,
                      std::string& out) {
    // No schema comes near this; a larger size is a fault of the plug-in.
    constexpr unsigned long long kLargest = 256ull << 20;
    out.clear();
    if (bytes == nullptr || decompressed > kLargest || compressed > kLargest) return false;
    out.assign(static_cast<std::size_t>(decompressed), '\0');
    uLongf size = static_cast<uLongf>(decompressed);
    uLong consumed = static_cast<uLong>(compressed);
    int rc = uncompress2(reinterpret_cast<Bytef*>(out.data()), &size, bytes, &consumed);
    if (rc != Z_OK || size != decompressed || consumed != compressed) {
        out.clear();
        return false;
    }
    return true;
}

std::string resultCodeText(int code) {
    for (const ResultCodeText& t : kResultCodeTexts)
        if (t.code == code) return t.text;
    return {};
}

namespace {

// Whether the plug-in asks for the schema validation (its processing
// property validateXmlFull is "true") and, when it does, its data kind
// (datenArt, "" when it names none); both from one processing-information
// service.
bool asksForValidation(const LoadedPlugin& plugin, std::string& datenArt) {
    datenArt.clear();
    if (plugin.host().find(iface::kServiceProcessingInformation) == nullptr) return false;
    std::unique_ptr<iface::IProcessingInfoService> service(
        plugin.getter<iface::ProcessingInfoServiceGetter>(iface::kServiceProcessingInformation)(new HostHandle));
    std::string value;
    if (!service || !service->getProperty("validateXmlFull", value) || value != "true") return false;
    if (!service->getProperty("datenArt", datenArt)) datenArt.clear();
    return true;
}

// Appends the value of every schemaLocation="..." in a schema text (with
// blanks around the '=' and a value of at least one character), in order.
void schemaLocations(const std::string& text, std::vector<std::string>& out) {
    static constexpr char kName[] = "schemaLocation";
    constexpr std::size_t kLaenge = sizeof kName - 1;
    const auto blank = [&](std::size_t i) {
        return i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0;
    };
    for (std::size_t at = text.find(kName); at != std::string::npos; at = text.find(kName, at + 1)) {
        std::size_t i = at + kLaenge;
        while (blank(i)) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (blank(i)) ++i;
        if (i >= text.size() || text[i] != '"') continue;
        const std::size_t ende = text.find('"', i + 1);
        if (ende == std::string::npos || ende == i + 1) continue;
        out.push_back(text.substr(i + 1, ende - i - 1));
        at = ende;
    }
}

// The schemas the plug-in serves, reachable from its root schema through
// include and import, inflated; false with the reason when one is missing.
bool servedSchemas(const LoadedPlugin& plugin, std::map<std::string, std::string>& schemas, std::string& root,
                   std::string& error) {
    auto service = makeService<iface::SchemaResolverServiceGetter>(plugin, iface::kServiceSchemaResolution, "schema");
    if (!service->getRootSchemaName(root)) {
        error = "the plug-in names no root schema";
        return false;
    }
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        const std::string n = pending.back();
        pending.pop_back();
        if (schemas.count(n) != 0) continue;
        const unsigned char* bytes = nullptr;
        std::uint64_t c = 0, d = 0;
        std::string text;
        if (!service->resolveSchema(n, bytes, d, c) || !inflateKnownSize(bytes, c, d, text)) {
            error = "the schema " + n + " is not served";
            return false;
        }
        schemaLocations(text, pending);
        schemas.emplace(n, std::move(text));
    }
    return true;
}

}  // namespace

namespace {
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

// What one check holds from the reading of the delivery to its report.
struct CheckRun {
    explicit CheckRun(const CheckOptions& options) : o(options) {}

    const CheckOptions& o;
    PrintOptions printOptions;
    // The delivery, until the request takes it; whether the file gives the
    // same text again (then `state` is its state after the reading).
    std::string xml;
    bool rereadable = false;
    struct stat state {};
    int result = 0;
    // The written-back blocks and the envelope they go into (--output).
    std::string written;
    bool hasWritten = false;
    // Why the plug-in wrote no delivery back though the check went on ("" when it did).
    std::string writeBackReason;
    Envelope envelope;
    bool haveEnvelope = false;
    // The schema validation's parse gives the envelope (else the plug-in's
    // reading is followed by a parse of its own).
    bool envelopeFromValidation = false;
    std::string envelopeError;
    bool xmlLost = false;
    ErgebnisListe results;
    bool printed = false;
    int printCode = 0;
    std::vector<std::string> pdfs;
    bool pdfExisted = false;
    std::vector<SchemaError> schemaErrors;
    // Set by the validation beside the plug-in's run as soon as it refuses
    // the delivery (or cannot load the schemas): the run stops at its next
    // step, since nothing of it is reported.
    std::atomic<bool> refused{false};
    std::size_t logBefore = 0;
    std::size_t logBeforePrint = 0;
};

// What the plug-in step of a check ends with besides an exit status.
constexpr int kLoaded = -1;
constexpr int kRefused = -2;

// The largest delivery the plug-in processes beside its validation: up to
// this size its processing costs about what the validation does, so a
// refused one ends at about the validation's time, and its structures take
// little memory beside the grammars.
constexpr std::size_t kNebenherBis = std::size_t{16} << 10;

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

// The print options, the paths and the input limit, each checked before
// anything is processed; false after a usage error.
bool checkArguments(CheckRun& run, std::ostream& err) {
    const CheckOptions& o = run.o;
    if (!o.printOptions.empty() && o.printPdf.empty()) {
        err << "mirthost check: --print-option " << o.printOptions.front()
            << " sets the print run, and there is none without --print\n";
        return false;
    }
    for (const std::string& assignment : o.printOptions) {
        std::string error;
        if (!run.printOptions.parse(assignment, error)) {
            err << "mirthost: " << error << '\n';
            return false;
        }
    }
    if (!checkInputFile(o.file, err)) return false;
    if (!o.output.empty() && !checkOutputFile(o.output, "--output", err)) return false;
    if (!o.printPdf.empty() && o.printPdf.find("%t") == std::string::npos &&
        !checkOutputFile(o.printPdf, "--print", err))
        return false;
    const std::pair<const std::string*, const char*> pfade[] = {
        {&o.file, "FILE"}, {&o.output, "--output"}, {&o.printPdf, "--print"}};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            if (!pfade[i].first->empty() && !pfade[j].first->empty() && sameFile(*pfade[i].first, *pfade[j].first)) {
                err << "mirthost: " << pfade[i].second << " and " << pfade[j].second << " name the same file "
                    << *pfade[j].first << "; the input and the two outputs must be three different files\n";
                return false;
            }
    // Deliveries are far smaller; a larger file is refused before it is read.
    unsigned long long grenze = kMaxEingabe;
    const auto& werte = Environment::instance().settings().values();
    auto it = werte.find(kMaxEingabeEinstellung);
    if (it != werte.end()) {
        char* ende = nullptr;
        errno = 0;
        grenze = std::strtoull(it->second.c_str(), &ende, 10);
        if (it->second.empty() || *ende != '\0' || errno != 0 || it->second[0] == '-') {
            err << "mirthost: the setting " << kMaxEingabeEinstellung << " takes a number of bytes\n";
            return false;
        }
    }
    struct stat st;
    if (::stat(o.file.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_size) > grenze) {
        err << "mirthost: " << o.file << " has " << st.st_size << " bytes, more than the input limit of " << grenze
            << " bytes (setting " << kMaxEingabeEinstellung << ")\n";
        return false;
    }
    return true;
}

// Reads the delivery. A regular file unchanged through its reading, and
// changed last before the reading began, can be read again for the same
// text: the request lets go of it while the plug-in does not need it. The
// file's times come from the coarse clock, so a later change shows in them;
// a change within the same tick as the last would not. A file system that
// keeps whole seconds only (no nanoseconds) is asked for an earlier second.
bool readDelivery(CheckRun& run, std::ostream& err) {
    const std::string& file = run.o.file;
    struct stat vorher {};
    timespec beginn{};
    const bool zustand = ::clock_gettime(CLOCK_REALTIME_COARSE, &beginn) == 0 && ::stat(file.c_str(), &vorher) == 0;
    if (!readWholeFile(file, run.xml)) {
        err << "mirthost: cannot read " << file << ": " << reason() << '\n';
        return false;
    }
    const timespec& geaendert = run.state.st_ctim;
    run.rereadable =
        zustand && ::stat(file.c_str(), &run.state) == 0 && sameFileState(vorher, run.state) &&
        (geaendert.tv_sec < beginn.tv_sec ||
         (geaendert.tv_nsec != 0 && geaendert.tv_sec == beginn.tv_sec && geaendert.tv_nsec < beginn.tv_nsec));
    return true;
}

// The check of each PDF the engine writes: the checks --print passed.
PrintEngineSettings printSettings(const CheckRun& run) {
    const CheckOptions& o = run.o;
    PrintEngineSettings druck{run.printOptions.effectiveDruckmodus(), run.printOptions.betriebsmodus, {}};
    druck.zielPruefung = [&o](const std::string& pdf, std::string& grund) {
        std::ostringstream meldung;
        if (!checkOutputFile(pdf, "--print", meldung)) {
            grund = meldung.str().substr(0, meldung.str().find_last_not_of('\n') + 1);
            if (grund.rfind("mirthost: ", 0) == 0) grund.erase(0, 10);
            return false;
        }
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
// false (the schemas refused the delivery meanwhile), and at its next step
// once they refuse it.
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
    const auto pruefe = [&](std::shared_ptr<const std::string> text) {
        {
            // The served schemas, inflated where the validation runs.
            std::map<std::string, std::string> schemas;
            std::string root;
            try {
                if (!servedSchemas(plugin, schemas, root, ladefehler)) {
                    run.refused = true;
                    return false;
                }
            } catch (...) {
                run.refused = true;  // the processing beside ends at its next step
                throw;
            }
            auto validator = std::make_unique<SchemaValidator>(std::move(schemas), root);
            if (!validator->prepare(ladefehler)) {
                run.refused = true;
                return false;
            }
            // The envelope from the places of the blocks this parse meets;
            // after a byte-order mark, and where the places name no block's
            // tags, from a parse of its own.
            Blockorte orte;
            const bool mitOrten = run.envelopeFromValidation && text->compare(0, 3, "\xEF\xBB\xBF") != 0;
            run.schemaErrors = validator->validate(*text, datenArt, mitOrten ? &orte : nullptr);
            if (!run.schemaErrors.empty()) run.refused = true;
            if (run.envelopeFromValidation && run.schemaErrors.empty()) {
                run.haveEnvelope = mitOrten && envelopeFromPlaces(*text, 0, orte, run.envelope);
                if (!run.haveEnvelope) run.haveEnvelope = envelopeOfInitialised(*text, run.envelope, run.envelopeError);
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
    // The processing waits for the schemas' answer once the plug-in has read
    // the delivery: its largest structures (the formal check's and the
    // rules') never stand beside the validation's text and grammars, and a
    // refused delivery is not processed further. A small delivery (up to
    // kNebenherBis) is processed beside the validation all the same, its
    // findings held back like the log until the schemas have answered.
    const bool beiseite = nebenher && request.getXml().size() <= kNebenherBis;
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
        grammatikenLassen = beiseite && o.processEnds;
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

// A delivery the schemas refused, which the plug-in did not see: every
// schema error, then the result line.
int reportRefused(const CheckRun& run, std::ostream& out) {
    for (const SchemaError& e : run.schemaErrors) {
        if (run.o.json) {
            out << dumpJson({{"kind", "schemaError"}, {"line", e.line}, {"column", e.column}, {"text", e.message}})
                << '\n';
        } else {
            out << "Schemafehler  Zeile " << e.line << ", Spalte " << e.column << ": " << e.message << '\n';
        }
    }
    if (run.o.json) {
        out << dumpJson({{"kind", "result"}, {"code", kSchemaRefused}, {"errors", 0}, {"hints", 0}}) << '\n';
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
    CheckRun run(o);
    if (!checkArguments(run, err) || !readDelivery(run, err)) return kExitUsage;
    run.pdfExisted = !o.printPdf.empty() && fileExists(o.printPdf);
    HostLogger& logger = Environment::instance().logger();
    run.logBefore = logger.lines().size();
    run.logBeforePrint = run.logBefore;
    const int status = withPlugin(o, err, [&](LoadedPlugin& plugin) { return runPlugin(run, plugin, err); });
    removeUnprintedPdf(o.printPdf, run.pdfExisted, run.pdfs);
    if (status == kRefused) return reportRefused(run, out);
    if (status != kLoaded) return status;
    printResultEvents(run.results, o.json, out);
    reportPrint(run, out);
    const bool printFailed = run.printed && run.printCode != 0;
    // A file that changed while it was checked gave the plug-in an empty
    // text: nothing of it is written back.
    const bool written = run.xmlLost || o.output.empty() || writeOutput(run, out, err);
    printRunEnd(run.results, run.result, run.logBefore, !isContinue(run.result) || printFailed, o.json, out, err);
    if (run.xmlLost) {
        err << "mirthost: " << o.file << " changed while it was checked; the plug-in asked for it again and got an "
            << "empty text\n";
        return 3;
    }
    if (!written || printFailed) return 3;
    return exitCodeFor(run.result);
}

}  // namespace

int runVersion(const CommonOptions& o, std::ostream& out, std::ostream& err) {
    out << "mirthost " << MIRTHOST_VERSION << '\n';
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withWholePlugin(o, err, [&](LoadedPlugin& plugin) {
        const PluginHost& host = plugin.host();
        out << "Plug-in: " << plugin.library().path() << '\n';
        out << "Product version: " << host.productVersion << '\n';
        out << "File version: " << host.fileVersion << '\n';
        out << "Interface version: " << host.interfaceVersion << '\n';
        return 0;
    });
}

int runInfo(const CommonOptions& o, std::ostream& out, std::ostream& err) {
    InfoOptions info;
    static_cast<CommonOptions&>(info) = o;
    return runInfo(info, out, err);
}

int runInfo(const InfoOptions& o, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withWholePlugin(o, err, [&](LoadedPlugin& plugin) {
        const PluginHost& host = plugin.host();
        out << "Plug-in: " << plugin.library().path() << '\n';
        out << "Initialised: " << (plugin.initialized() ? "yes" : "no") << '\n';
        out << "Product version: " << host.productVersion << '\n';
        out << "File version: " << host.fileVersion << '\n';
        out << "Interface version: " << host.interfaceVersion << '\n';
        out << "Plug-in types:";
        for (int t : plugin.types()) out << ' ' << t;
        out << '\n';
        for (const Registration& r : host.registrations) {
            out << "Service type " << r.type << ": getter " << r.getterName << ", plug-in " << r.pluginName
                << (plugin.library().symbol(r.getterName) ? "" : " (getter not exported)") << '\n';
            for (const auto& [k, v] : r.information) out << "  " << k << " = " << v << '\n';
        }
        if (host.find(iface::kServiceProcessingInformation) != nullptr) {
            std::unique_ptr<iface::IProcessingInfoService> service(plugin.getter<iface::ProcessingInfoServiceGetter>(
                iface::kServiceProcessingInformation)(new HostHandle));
            if (service) {
                out << "Processing properties:\n";
                static const char* const names[] = {"isBetaVersion",
                                                    "verfahren",
                                                    "datenArt",
                                                    "allowNonAuthenticatedTransmission",
                                                    "allowAuthenticatedTransmission",
                                                    "allowPrinting",
                                                    "allowFirstPagePrinting",
                                                    "transformNutzdaten",
                                                    "allowTransportSchluessel",
                                                    "validateXmlFull",
                                                    "allowMultipleData",
                                                    "validReceiver"};
                for (const char* name : names) {
                    std::string value;
                    if (service->getProperty(name, value)) out << "  " << name << " = " << value << '\n';
                }
            }
        }
        const RuleStatus rules = ruleStatus(plugin.library());
        if (rules.known) {
            out << rules.built << " of " << rules.total << " rules built\n";
            using MissingFunc = const char* (*)(unsigned);
            void* missing = plugin.library().symbol("mirt_q35_2022_missing_rule");
            if (o.missingRules && missing != nullptr)
                for (unsigned k = 0; const char* name = reinterpret_cast<MissingFunc>(missing)(k); ++k)
                    out << name << '\n';
        }
        return 0;
    });
}

int runSchema(const CommonOptions& o, const std::string& name, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withWholePlugin(o, err, [&](LoadedPlugin& plugin) {
        auto service =
            makeService<iface::SchemaResolverServiceGetter>(plugin, iface::kServiceSchemaResolution, "schema");
        // Each schema as the host takes it: found by name, then inflated into
        // exactly the reported size from exactly the reported compressed bytes.
        enum class Outcome { kServed, kMissing, kBroken };
        auto resolve = [&](const std::string& n, std::string& text, std::uint64_t& c, std::uint64_t& d) {
            const unsigned char* bytes = nullptr;
            c = d = 0;
            if (!service->resolveSchema(n, bytes, d, c)) return Outcome::kMissing;
            return inflateKnownSize(bytes, c, d, text) ? Outcome::kServed : Outcome::kBroken;
        };
        auto broken = [](std::uint64_t c, std::uint64_t d) {
            return "does not inflate from " + std::to_string(c) + " bytes into the reported " + std::to_string(d) +
                   " bytes";
        };
        if (!name.empty()) {
            std::string text;
            std::uint64_t c, d;
            Outcome outcome = resolve(name, text, c, d);
            if (outcome != Outcome::kServed) {
                err << "mirthost: schema " << name << ": "
                    << (outcome == Outcome::kMissing ? std::string("not served") : broken(c, d)) << '\n';
                return 3;
            }
            out << text;
            return 0;
        }
        std::string root, second;
        bool hasRoot = service->getRootSchemaName(root);
        bool hasSecond = service->getSecondSchemaName(second);
        out << "Root schema: " << (hasRoot ? root : "(none)") << '\n';
        out << "Second schema: " << (hasSecond ? second : "(none)") << '\n';
        out << "Version: " << service->getSchemaVersion() << '\n';
        out << "Description: " << service->getSchemaDescription() << '\n';
        // Every schema reachable from the root through include and import.
        std::vector<std::string> pending;
        if (hasRoot) pending.push_back(root);
        if (hasSecond) pending.push_back(second);
        std::set<std::string> seen;
        int status = 0;
        while (!pending.empty()) {
            std::string n = pending.back();
            pending.pop_back();
            if (!seen.insert(n).second) continue;
            std::string text;
            std::uint64_t c, d;
            Outcome outcome = resolve(n, text, c, d);
            if (outcome != Outcome::kServed) {
                out << "  " << n << ": " << (outcome == Outcome::kMissing ? std::string("not served") : broken(c, d))
                    << '\n';
                status = 3;
                continue;
            }
            out << "  " << n << ": " << c << " bytes compressed, " << d << " bytes\n";
            schemaLocations(text, pending);
        }
        return status;
    });
}

int runSelectList(const CommonOptions& o, const std::string& field, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withWholePlugin(o, err, [&](LoadedPlugin& plugin) {
        auto service = makeService<iface::SelectListServiceGetter>(plugin, iface::kServiceSelectList, "select-list");
        std::string answer;
        int code = service->getSelectList(field, &answer);
        if (!answer.empty()) out << answer << '\n';
        out << "Ergebniscode: " << code;
        if (code != 0 && !resultCodeText(code).empty()) out << " - " << resultCodeText(code);
        out << '\n';
        return code == 0 ? 0 : 3;
    });
}

}  // namespace mirthost
