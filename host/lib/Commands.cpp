#include "mirthost/Commands.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "CommandSupport.h"
#include "mirthost/ResultCodeTexts.h"

namespace mirthost {

namespace detail {

// The plug-in logs that the template setting could not be read whenever it
// looks the setting up in vain, on every print. Without that setting the line
// is no reason of a failure.
namespace {
constexpr const char* kVorlageEinstellung = "UBAR_Q35_Druckvorlage";
}  // namespace

bool keinGrund(const std::string& zeile) {
    return zeile == "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden" &&
           Environment::instance().settings().values().count(kVorlageEinstellung) == 0;
}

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

RuleStatus ruleStatus(const PluginLibrary& library) {
    using StatusFunc = void (*)(unsigned*, unsigned*);
    RuleStatus s;
    if (void* f = library.symbol("mirt_q35_2022_rule_status")) {
        reinterpret_cast<StatusFunc>(f)(&s.built, &s.total);
        s.known = true;
    }
    return s;
}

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
    // A service that answers no because an allocation failed ran out of
    // memory: so does the run.
    const auto ohneSpeicher = [] {
        if (memoryExhausted()) throw std::bad_alloc();
    };
    if (!service->getRootSchemaName(root)) {
        ohneSpeicher();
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
            ohneSpeicher();
            error = "the schema " + n + " is not served";
            return false;
        }
        schemaLocations(text, pending);
        schemas.emplace(n, std::move(text));
    }
    return true;
}

}  // namespace detail

namespace {

using namespace detail;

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

}  // namespace

using namespace detail;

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
            err << o.command << ": cannot read settings file " << o.settingsFile << ": " << why
                << " (--settings-file names a file of KEY=VALUE lines)\n";
            return false;
        }
        if (!env.settings().parseLines(text, error)) {
            err << o.command << ": --settings-file " << o.settingsFile << ", " << error
                << " (a setting is KEY=VALUE; a line that is blank or begins with '#' is skipped)\n";
            return false;
        }
    }
    for (const std::string& s : o.settings) {
        if (!env.settings().parseAssignment(s, error)) {
            err << o.command << ": --setting " << error << " (a setting is KEY=VALUE)\n";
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

void reportUnaskedSettings(const std::string& command, int result, bool json, std::ostream& out, std::ostream& err) {
    if (!isContinue(result)) return;
    for (const std::string& name : Environment::instance().settings().notAsked()) {
        const std::string text = "nothing in this run asked for the setting " + name + ", so it had no effect";
        err << command << ": " << text << " (is its name right?)\n";
        if (json) out << dumpJson({{"kind", "setting"}, {"key", name}, {"text", text}}) << '\n';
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
    // zlib takes its memory with malloc: memory it did not get is a run
    // out of memory, not a broken stream.
    if (rc == Z_MEM_ERROR) {
        out.clear();
        throwOutOfMemory();
    }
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

}  // namespace mirthost
