#pragma once

// What the commands of mirthost share beyond their public header: the result
// codes they tell apart, the loading of the plug-in around a command's body,
// the reason of a failed run, the served schemas. For host/lib's command
// sources only.

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "mirtapi/plugin2/Services.h"
#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/OutOfMemory.h"
#include "mirthost/Plugin.h"

namespace mirthost::detail {

constexpr int kExitUsage = 2;

constexpr int kCodeErrors = 610001002;
constexpr int kCodeHints = 610001003;
// A test date is set (the setting test.datum) for a delivery that is no test case.
constexpr int kCodeTestDatumImEchtfall = 610001019;
// The result of a delivery the schemas refuse, which the plug-in never sees:
// the plug-in's code for a delivery that cannot be read.
constexpr int kSchemaRefused = 610301006;

inline bool isContinue(int code) { return code == 0 || code == kCodeErrors || code == kCodeHints; }

// The reason of the last failed system call, as the system words it.
inline std::string reason() { return std::strerror(errno); }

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

// The reason of a failed run in one line: "nicht genug Speicher" when an
// allocation failed, else the first log line of the highest level the run
// wrote from `from` on (but the template line without a template setting),
// else the meaning of its code.
std::string grundDesLaufs(const std::vector<LogLine>& lines, std::size_t from, int code);
// Whether a log line of a failed run is no reason of its failure.
bool keinGrund(const std::string& zeile);

std::string dumpJson(const nlohmann::ordered_json& j);

// The plug-in's rule status (built, total), when it exports one.
struct RuleStatus {
    bool known = false;
    unsigned built = 0;
    unsigned total = 0;
};

RuleStatus ruleStatus(const PluginLibrary& library);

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

// Whether the plug-in asks for the schema validation (its processing
// property validateXmlFull is "true") and, when it does, its data kind
// (datenArt, "" when it names none); both from one processing-information
// service.
bool asksForValidation(const LoadedPlugin& plugin, std::string& datenArt);
// Appends the value of every schemaLocation="..." in a schema text (with
// blanks around the '=' and a value of at least one character), in order.
void schemaLocations(const std::string& text, std::vector<std::string>& out);
// The schemas the plug-in serves, reachable from its root schema through
// include and import, inflated; false with the reason when one is missing.
bool servedSchemas(const LoadedPlugin& plugin, std::map<std::string, std::string>& schemas, std::string& root,
                   std::string& error);

}  // namespace mirthost::detail
