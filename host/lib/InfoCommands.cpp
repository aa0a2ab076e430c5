// The commands that ask the plug-in's services without a delivery:
// --version, info, schema and select-list.

#include <cstdint>
#include <ostream>
#include <set>

#include "CommandSupport.h"

namespace mirthost {

using namespace detail;

int runVersion(const CommonOptions& o, std::ostream& out, std::ostream& err) {
    // Written before the plug-in is loaded, so the host's own version appears even when loading
    // fails.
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
    // Copies only the common part; the fields that InfoOptions adds, such as missingRules, keep
    // their defaults.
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
            // Looks each registered getter up in the library by name, so a registration whose
            // function is not exported is marked in the listing.
            out << "Service type " << r.type << ": getter " << r.getterName << ", plug-in " << r.pluginName
                << (plugin.library().symbol(r.getterName) ? "" : " (getter not exported)") << '\n';
            for (const auto& [k, v] : r.information) out << "  " << k << " = " << v << '\n';
        }
        // The service is optional for this command: without a registration the section is left out
        // and the command still succeeds.
        if (host.find(iface::kServiceProcessingInformation) != nullptr) {
            // The unique_ptr ends inside this block, while the library is still loaded; the
            // service's destructor is code of that library.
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
                // A property for which getProperty returns false is left out, so the listing may
                // have fewer lines than names.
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
            // Needs both the option and the exported symbol. The function is called with 0, 1, 2
            // and so on until it returns null: with two missing rules, 0 and 1 give names and 2
            // ends the loop.
            if (o.missingRules && missing != nullptr)
                for (unsigned k = 0; const char* name = reinterpret_cast<MissingFunc>(missing)(k); ++k)
                    out << name << '\n';
        }
        return 0;
    });
}

// With a name, writes just that schema's text; with an empty name, lists the schemas and their
// sizes. The exit code is 3 as soon as one schema is missing or does not inflate.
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
            // Zeroed first, since the callers pass them uninitialised and may print them.
            c = d = 0;
            // The service takes the full size d before the compressed size c, while
            // inflateKnownSize takes c first. Both have the same type, so the compiler would not
            // notice a swap.
            if (!service->resolveSchema(n, bytes, d, c)) return Outcome::kMissing;
            return inflateKnownSize(bytes, c, d, text) ? Outcome::kServed : Outcome::kBroken;
        };
        // With c = 120 and d = 900 this reads "does not inflate from 120 bytes into the reported
        // 900 bytes".
        auto broken = [](std::uint64_t c, std::uint64_t d) {
            return "does not inflate from " + std::to_string(c) + " bytes into the reported " + std::to_string(d) +
                   " bytes";
        };
        if (!name.empty()) {
            std::string text;
            std::uint64_t c, d;
            Outcome outcome = resolve(name, text, c, d);
            // The error goes to err and nothing to out, so output redirected to a file never holds
            // part of a broken schema.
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
        // pending is used as a stack: the second schema, pushed last, is listed first, followed by
        // what it refers to, and the root comes after that.
        if (hasRoot) pending.push_back(root);
        if (hasSecond) pending.push_back(second);
        std::set<std::string> seen;
        int status = 0;
        while (!pending.empty()) {
            std::string n = pending.back();
            pending.pop_back();
            // Schemas may include each other or be named twice, also as root and second at once.
            // Listing each name only the first time is what makes the loop end.
            if (!seen.insert(n).second) continue;
            std::string text;
            std::uint64_t c, d;
            Outcome outcome = resolve(n, text, c, d);
            if (outcome != Outcome::kServed) {
                out << "  " << n << ": " << (outcome == Outcome::kMissing ? std::string("not served") : broken(c, d))
                    << '\n';
                // One failure does not stop the walk. The status stays at 3 while the rest is
                // still listed, but references inside the failed schema are not followed.
                status = 3;
                continue;
            }
            out << "  " << n << ": " << c << " bytes compressed, " << d << " bytes\n";
            // Puts the locations found in this text on the stack, from where the loop resolves
            // them by name like the root.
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
        // Printed whatever the code is, so text that the service gives along with a failure is not
        // lost.
        if (!answer.empty()) out << answer << '\n';
        out << "Ergebniscode: " << code;
        // The explanation is added only for a code other than 0 that has a known text; otherwise
        // the number stands alone.
        if (code != 0 && !resultCodeText(code).empty()) out << " - " << resultCodeText(code);
        out << '\n';
        // The service's own code appears only in the output; the process reports just 0 or 3.
        return code == 0 ? 0 : 3;
    });
}

}  // namespace mirthost
