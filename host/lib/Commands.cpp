#include "mirthost/Commands.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <type_traits>

#include "mirtapi/plugin2/Services.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/PrintEngine.h"
#include "mirthost/PrintOptions.h"

namespace mirthost {

namespace {

constexpr int kExitUsage = 2;
constexpr int kCodeErrors = 610001002;
constexpr int kCodeHints = 610001003;

bool isContinue(int code) { return code == 0 || code == kCodeErrors || code == kCodeHints; }

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The plug-in's write check creates the PDF file empty before the print. A
// run that did not print into it (processing or print failed) removes that
// empty file again, so only a whole PDF is left at the path.
void removeUnprintedPdf(const std::string& pdf, bool existedBefore, const std::vector<std::string>& written) {
    if (pdf.empty() || existedBefore || std::find(written.begin(), written.end(), pdf) != written.end()) return;
    struct stat st;
    if (::lstat(pdf.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(pdf.c_str());
}

// Prepares the process-wide host objects from the common options.
bool prepareEnvironment(const CommonOptions& o, std::ostream& err) {
    Environment& env = Environment::instance();
    env.install();
    env.logger().setEcho(o.logEcho);
    std::string error;
    if (!o.settingsFile.empty()) {
        std::string text;
        if (!readWholeFile(o.settingsFile, text)) {
            err << "mirthost: cannot read settings file " << o.settingsFile << '\n';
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

std::string dumpJson(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json indexFieldsJson(const iface::Indexfelder& fields) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& f : fields) a.push_back(nlohmann::ordered_json::array({f.first, f.second}));
    return a;
}

void printEvents(const ErgebnisListe& results, bool json, std::ostream& out) {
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
                out << (f.kind == "error" ? "Fehler" : "Hinweis") << "  " << f.regel << "  " << f.feldkennung
                    << " (Index " << f.index << ", erster Index " << f.ersterIndex;
                if (!f.usb.empty()) out << ", USB " << f.usb;
                out << ")  " << f.text << '\n';
            }
        } else if (e.kind == ResultEvent::kCode) {
            if (json) {
                out << dumpJson({{"kind", "code"}, {"ticket", e.ticket}, {"code", e.code}}) << '\n';
            } else {
                out << "Code  " << e.code << "  (Ticket " << e.ticket << ")\n";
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
    } catch (const std::exception& e) {
        err << "mirthost: the plug-in raised an exception: " << e.what() << '\n';
        return 3;
    } catch (...) {
        err << "mirthost: the plug-in raised an unknown exception\n";
        return 3;
    }
}

// A new service of the registered type; LoadError when the getter makes none.
template <class Getter>
auto makeService(const LoadedPlugin& plugin, int type, const char* what) {
    using Service = std::remove_pointer_t<std::invoke_result_t<Getter, iface::IHostHandle*>>;
    std::unique_ptr<Service> service(plugin.getter<Getter>(type)(new HostHandle));
    if (!service) throw LoadError(std::string("the ") + what + " getter returned no service");
    return service;
}

}  // namespace

int exitCodeFor(int resultCode) {
    if (resultCode == 0 || resultCode == kCodeHints) return 0;
    if (resultCode == kCodeErrors) return 1;
    return 3;
}

bool inflateKnownSize(const unsigned char* bytes, unsigned long long compressed,
                      unsigned long long decompressed, std::string& out) {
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

int runCheck(const CheckOptions& o, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    PrintOptions printOptions;
    for (const std::string& assignment : o.printOptions) {
        std::string error;
        if (!printOptions.parse(assignment, error)) {
            err << "mirthost: " << error << '\n';
            return kExitUsage;
        }
    }
    std::string xml;
    if (!readWholeFile(o.file, xml)) {
        err << "mirthost: cannot read " << o.file << '\n';
        return kExitUsage;
    }
    int result = 0;
    std::string written;
    bool hasWritten = false;
    ErgebnisListe results;
    bool printed = false;
    int printCode = 0;
    std::vector<std::string> pdfs;
    constexpr int kLoaded = -1;
    const bool pdfExisted = !o.printPdf.empty() && fileExists(o.printPdf);
    const int status = withPlugin(o, err, [&](LoadedPlugin& plugin) {
        const RuleStatus rules = ruleStatus(plugin.library());
        if (rules.known && rules.built < rules.total)
            err << "warning: " << rules.built << " of " << rules.total << " rules built; the other rules did not run\n";
        VerarbeitungsAuftrag request(xml);
        request.info.hintCheck = o.hints;
        request.info.testCase = o.testCase;
        request.info.transferHeader.setName(o.name);
        printOptions.applyTo(request.info);
        request.info.print = !o.printPdf.empty();
        request.info.pdfOutputPath = o.printPdf;
        VerarbeitungsOptionen options;
        {
            auto service = makeService<iface::DataProcessingServiceGetter>(plugin, iface::kServiceDataProcessing,
                                                                            "data-processing");
            result = service->readDaten(&request);
            if (result == 0) {
                result = service->process(&request, &options, &results);
                if (isContinue(result)) {
                    int w = service->writeDaten(&request);
                    if (w != 0) result = w;
                }
            }
            if (!o.printPdf.empty() && isContinue(result)) {
                PrintEngine engine({printOptions.effectiveDruckmodus(), printOptions.betriebsmodus});
                printCode = service->print(&request, &options, &engine);
                pdfs = engine.writtenFiles();
                printed = true;
            }
        }
        if (request.hasOutputXml) {
            written = request.outputXml;
            hasWritten = true;
        }
        request.releaseNutzdaten();
        return kLoaded;
    });
    removeUnprintedPdf(o.printPdf, pdfExisted, pdfs);
    if (status != kLoaded) return status;
    printEvents(results, o.json, out);
    if (printed) {
        if (o.json) {
            out << dumpJson({{"kind", "print"}, {"code", printCode}}) << '\n';
            for (const std::string& f : pdfs) out << dumpJson({{"kind", "pdf"}, {"file", f}}) << '\n';
        } else {
            out << "Druck: Ergebniscode " << printCode << '\n';
            for (const std::string& f : pdfs) out << "PDF: " << f << '\n';
        }
    }
    if (o.json) {
        out << dumpJson({{"kind", "result"}, {"code", result}}) << '\n';
    } else {
        out << "Ergebnis: " << result << " (" << results.getFehlerAnzahl() << " Fehler, "
            << results.hinweisAnzahl() << " Hinweise)\n";
    }
    if (!o.output.empty()) {
        if (!hasWritten) {
            err << "mirthost: the plug-in wrote no delivery back; " << o.output << " not written\n";
        } else {
            std::ofstream f(o.output, std::ios::binary);
            f << written;
            if (!f) {
                err << "mirthost: cannot write " << o.output << '\n';
                return 3;
            }
        }
    }
    if (printed && printCode != 0) return 3;
    return exitCodeFor(result);
}

int runInfo(const CommonOptions& o, std::ostream& out, std::ostream& err) {
    InfoOptions info;
    static_cast<CommonOptions&>(info) = o;
    return runInfo(info, out, err);
}

int runInfo(const InfoOptions& o, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withPlugin(o, err, [&](LoadedPlugin& plugin) {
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
            std::unique_ptr<iface::IProcessingInfoService> service(
                plugin.getter<iface::ProcessingInfoServiceGetter>(iface::kServiceProcessingInformation)(new HostHandle));
            if (service) {
                out << "Processing properties:\n";
                static const char* const names[] = {
                    "isBetaVersion", "verfahren", "datenArt", "allowNonAuthenticatedTransmission",
                    "allowAuthenticatedTransmission", "allowPrinting", "allowFirstPagePrinting",
                    "transformNutzdaten", "allowTransportSchluessel", "validateXmlFull",
                    "allowMultipleData", "validReceiver"};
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
    return withPlugin(o, err, [&](LoadedPlugin& plugin) {
        auto service = makeService<iface::SchemaResolverServiceGetter>(plugin, iface::kServiceSchemaResolution,
                                                                       "schema");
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
        const std::regex location("schemaLocation\\s*=\\s*\"([^\"]+)\"");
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
            for (std::sregex_iterator it(text.begin(), text.end(), location), end; it != end; ++it)
                pending.push_back((*it)[1].str());
        }
        return status;
    });
}

int runSelectList(const CommonOptions& o, const std::string& field, std::ostream& out, std::ostream& err) {
    if (!prepareEnvironment(o, err)) return kExitUsage;
    return withPlugin(o, err, [&](LoadedPlugin& plugin) {
        auto service = makeService<iface::SelectListServiceGetter>(plugin, iface::kServiceSelectList, "select-list");
        std::string answer;
        int code = service->getSelectList(field, &answer);
        if (!answer.empty()) out << answer << '\n';
        out << "Ergebniscode: " << code << '\n';
        return code == 0 ? 0 : 3;
    });
}

}  // namespace mirthost
