// mirt_teilpruefung: the partial run of the form's validator from the command
// line. The plug-in's libraries run in this process over one delivery, as
// mirthost check runs the loaded plug-in, with one difference: the rules
// validator step runs the validator's partial run over the given fields in
// place of its full run (a Teilpruefung in the processing context), so only
// the rules filed under those fields run, the formal check looks at their
// values only, and findings and empty contexts are reported at the given
// instances only. The findings are printed in the lines of mirthost check,
// then the rules that asked for what the given fields do not hold.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/pipeline/ZokValidator.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "mirthost/UsageErrors.h"
#include "ubar_q35/Druckvorlage.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/PluginKonstanten.h"
#include "ubar_q35/UBARDataProcessingService.h"
#include "validator/meta/Meta_mirt_q35_2022.h"
#include "validator/meta/Q35Tabellen.h"

namespace {

namespace kr = kalvorrules_48_0;

constexpr int kExitUsage = 2;
constexpr const char* kName = "mirt_teilpruefung";

// The unique names of the fields whose path ends in the name: the one
// field of that unique name, else every field that a finding shows under
// it (the participant key "Beteiligter" of each appendix).
std::vector<std::string> feldnamen(const std::string& name, const kr::IMetaDataValidierung& meta) {
    if (name.empty() || name.find_first_of("/[]") != std::string::npos) return {};
    try {
        const std::string& eindeutig = meta.getUniqueName(name);
        if (meta.isFeld(eindeutig)) return {eindeutig};
    } catch (const std::invalid_argument&) {
    }
    std::vector<std::string> namen;
    for (const kr::MetaFeldRecord* const* tabelle = mirt_q35_2022::kQ35FeldTabellen; *tabelle != nullptr; ++tabelle) {
        for (const kr::MetaFeldRecord* f = *tabelle; f->pfadName != nullptr; ++f) {
            const std::string pfad = f->pfadName;
            if (pfad.size() > name.size() && pfad.compare(pfad.size() - name.size(), name.size(), name) == 0 &&
                pfad[pfad.size() - name.size() - 1] == '/')
                namen.emplace_back(f->uniqueName);
        }
    }
    return namen;
}

// One item of --fields: a field's id (every instance; a name that findings
// show for several fields, every instance of each) or its path with one
// index per level, "/UBAR[1]/Allg[1]/E6000602[1]" (that instance, in every
// sub-area when the field has sub-areas). Empty, with the reason, for
// anything else.
std::vector<std::unique_ptr<mirt::zok2::ZOKIdentifier>> felderAus(const std::string& text,
                                                                  const kr::IMetaDataValidierung& meta,
                                                                  std::string& grund) {
    std::vector<std::unique_ptr<mirt::zok2::ZOKIdentifier>> felder;
    const auto feld = [&](const std::string& eindeutig, std::vector<int> indizes) {
        const int usb = meta.getMaxUsb(eindeutig) == kr::kKeinUsb ? kr::kKeinUsb : 0;
        felder.push_back(
            std::make_unique<mirt::zok2::ZOKIdentifier>(meta.getPfadName(eindeutig), std::move(indizes), usb));
    };
    if (text.empty() || text[0] != '/') {
        for (const std::string& eindeutig : feldnamen(text, meta)) {
            feld(eindeutig, std::vector<int>(meta.getFeldMaxIndices(eindeutig).size(), 0));
        }
        if (felder.empty()) grund = "no field of the form";
        return felder;
    }
    // Segments "Name[n]" with n a number from 1.
    std::string pfad;  // the path without its indices
    std::vector<std::string> zahlen;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t auf = text.find('[', p);
        const std::size_t zu = auf == std::string::npos ? auf : text.find(']', auf);
        if (text[p] != '/' || zu == std::string::npos || auf == p + 1 || zu == auf + 1 || text.find('/', p + 1) < auf) {
            grund = "a path takes one index [n] on every level";
            return {};
        }
        const std::string zahl = text.substr(auf + 1, zu - auf - 1);
        if (zahl.find_first_not_of("0123456789") != std::string::npos || zahl[0] == '0') {
            grund = "the index '" + zahl + "' is no number from 1";
            return {};
        }
        pfad += text.substr(p, auf - p);
        zahlen.push_back(zahl);
        p = zu + 1;
        if (p < text.size() && text[p] != '/') {
            grund = "a path takes one index [n] on every level";
            return {};
        }
    }
    // A field's path; a container's path is no field.
    const std::string* eindeutigPtr = nullptr;
    try {
        eindeutigPtr = &meta.getUniqueName(pfad);
    } catch (const std::invalid_argument&) {
    }
    if (eindeutigPtr == nullptr || !meta.isFeld(*eindeutigPtr)) {
        grund = "no field of the form";
        return {};
    }
    const std::string& eindeutig = *eindeutigPtr;
    const std::string& feldpfad = meta.getPfadName(eindeutig);
    const std::vector<std::int32_t>& maxima = meta.getFeldMaxIndices(eindeutig);
    if (pfad != feldpfad || zahlen.size() != maxima.size()) {
        grund = "the field " + eindeutig + " has the path " + feldpfad;
        return {};
    }
    // An instance the form cannot hold would read as one without findings.
    std::vector<int> indizes;
    for (std::size_t i = 0; i < zahlen.size(); ++i) {
        const std::int64_t n = zahlen[i].size() > 10 ? std::numeric_limits<std::int64_t>::max() : std::stoll(zahlen[i]);
        if (maxima[i] > 0 && n > maxima[i]) {
            grund = "the index " + zahlen[i] + " on level " + std::to_string(i + 1) + " is above the form's largest, " +
                    std::to_string(maxima[i]);
            return {};
        }
        indizes.push_back(static_cast<int>(n));
    }
    feld(eindeutig, std::move(indizes));
    return felder;
}

struct Optionen : mirthost::CommonOptions {
    std::string file;
    std::string fields;
    bool hints = false;
    bool json = false;
    bool testCase = false;
};

// A name of what a rule lacked as a user knows it: a field whose unique
// name is not the last step of its path (the participant keys
// Beteiligter_0, _1, _2) with its path, "Beteiligter_0 (/AVSE/Beteiligter)".
std::string mitPfad(const std::string& name, const kr::IMetaDataValidierung& meta) {
    if (name.empty() || name[0] == '/' || !meta.isFeld(name)) return name;
    const std::string& pfad = meta.getPfadName(name);
    if (pfad.size() > name.size() && pfad.compare(pfad.size() - name.size(), name.size(), name) == 0 &&
        pfad[pfad.size() - name.size() - 1] == '/')
        return name;
    return name + " (" + pfad + ")";
}

// The rules of the given fields that asked for what the run did not hold,
// in the lines of the findings: what they lacked (with --json the names
// --fields takes), or that only the full check decides them.
void druckeUnvollstaendige(const std::vector<mirt::zok2::Teilpruefung::Regel>& regeln, bool json,
                           const kr::IMetaDataValidierung& meta, std::ostream& out) {
    for (const mirt::zok2::Teilpruefung::Regel& r : regeln) {
        if (json) {
            nlohmann::ordered_json j;
            j["kind"] = "undecided";
            j["rule"] = r.regelKey;
            j["missing"] = r.fehlend;
            j["fullCheckOnly"] = r.nurVollePruefung;
            out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            continue;
        }
        std::string was;
        for (const std::string& f : r.fehlend) was += (was.empty() ? "fehlt: " : ", ") + mitPfad(f, meta);
        if (r.nurVollePruefung) was += std::string(was.empty() ? "" : "; ") + "nur in der vollständigen Prüfung";
        out << "Nicht entschieden  " << r.regelKey << "  " << was << '\n';
    }
}

int pruefe(const Optionen& o) {
    const kr::IKRValidator& form = *mirt::ubar_q35::getFormValidator();
    const kr::IMetaDataValidierung& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    std::vector<std::unique_ptr<mirt::zok2::ZOKIdentifier>> felder;
    mirt::zok2::Teilpruefung teil;
    for (std::size_t p = 0; p <= o.fields.size();) {
        std::size_t komma = o.fields.find(',', p);
        if (komma == std::string::npos) komma = o.fields.size();
        const std::string text = o.fields.substr(p, komma - p);
        std::string grund;
        std::vector<std::unique_ptr<mirt::zok2::ZOKIdentifier>> aus = felderAus(text, meta, grund);
        if (aus.empty()) {
            std::cerr << kName << ": --fields: '" << text << "': " << grund << " (" << kName
                      << " --help says how fields are given)\n";
            return kExitUsage;
        }
        for (auto& feld : aus) {
            teil.felder.insert(feld.get());
            felder.push_back(std::move(feld));
        }
        p = komma + 1;
    }

    // The lines the run may report on a failure are kept, as check keeps them.
    mirthost::HostLogger& logger = mirthost::Environment::instance().logger();
    logger.setKeepFrom(3);
    if (!mirthost::prepareEnvironment(o, std::cerr)) return kExitUsage;
    mirthost::Environment::instance().settings().forgetAsked();
    struct stat st;
    std::string xml;
    errno = 0;
    if (::stat(o.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !mirthost::readWholeFile(o.file, xml)) {
        std::cerr << kName << ": cannot read " << o.file << ": "
                  << (errno != 0 ? std::strerror(errno) : "not a regular file") << " (FILE is the delivery to check)\n";
        return kExitUsage;
    }

    const std::size_t logBefore = logger.lines().size();
    mirthost::XmlPlatform xmlPlatform;
    mirthost::ErgebnisListe results;
    int result = 0;
    {
        mirthost::VerarbeitungsAuftrag request(std::move(xml));
        request.info.hintCheck = o.hints;
        request.info.testCase = o.testCase;
        mirthost::VerarbeitungsOptionen options;
        mirt::ubar_q35::UBARDataProcessingService service(
            &form, mirt::ubar_q35::kDruckvorlage, mirt::ubar_q35::kDruckvorlageGepackt,
            mirt::ubar_q35::kDruckvorlageEntpackt, mirt::ubar_q35::kPluginProperties, new mirthost::HostHandle);
        service.setTeilpruefung(&teil);
        result = service.readDaten(&request);
        if (result == 0) result = service.process(&request, &options, &results);
        request.releaseNutzdaten();
    }
    mirthost::printResultEvents(results, o.json, std::cout);
    druckeUnvollstaendige(teil.unvollstaendig, o.json, meta, std::cout);
    mirthost::reportUnaskedSettings(kName, result, o.json, std::cout, std::cerr);
    // A run that stopped shows why, as check does.
    const bool gestoppt = mirthost::exitCodeFor(result) == 3;
    mirthost::printRunEnd(results, result, logBefore, gestoppt, o.json, std::cout, std::cerr);
    return mirthost::exitCodeFor(result);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    // A write beyond the file-size limit fails; it does not end the run.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{
        "mirt_teilpruefung - the partial run of the UBAR 2022 validator over given fields.\n"
        "Reads one delivery and processes it as mirthost check --no-validate does, but the rules\n"
        "validator step runs the validator's partial run: only the rules that report at the given\n"
        "fields run, the formal check looks at their values only, and findings and empty contexts\n"
        "are reported at the given instances only. A rule walks the participants and rows of the\n"
        "whole delivery but reads only the values of the given fields, and finds a participant by\n"
        "its key only where that appendix's key is given by its id: give every field a rule reads.\n"
        "Prints the findings as mirthost check does, then a line 'Nicht entschieden' per rule that\n"
        "asked for what the given fields do not hold, with the fields and groups to give as well;\n"
        "such a rule reports nothing. Beteiligter_0, Beteiligter_1 and Beteiligter_2 there are the\n"
        "participant keys of AVSE, ER and SE (/AVSE/Beteiligter, /ER/Beteiligter, /SE/Beteiligter).\n"
        "Exit status: 0 result 0 or hints only, 1 errors found, 3 any other result code, 2 usage\n"
        "error (a field the form does not have among them)."};
    Optionen o;
    app.add_option("FILE", o.file, "the delivery XML")->required();
    app.add_option("--fields", o.fields,
                   "the fields, comma-separated: a field id (E6000602, every instance; Beteiligter, the "
                   "participant key of every appendix; Beteiligter_0, _1, _2, the key of AVSE, ER, SE) or a "
                   "field path with one index per level (/UBAR[1]/Allg[1]/E6000602[1], that instance)")
        ->required();
    app.add_flag("--hints", o.hints, "the hint rules of the fields too");
    app.add_flag("--json", o.json, "one JSON object per line, as mirthost check --json");
    app.add_flag("--test-case", o.testCase, "mark the delivery as a test case (for the setting test.datum)");
    app.add_option("--settings-file", o.settingsFile, "host settings as key=value lines");
    app.add_option("--setting", o.settings, "one host setting, key=value (repeatable)");
    app.add_option("--log-level", o.logEcho, "echo host log lines of this level and above to stderr (0-4)")
        ->check(mirthost::usage::logLevel());
    o.command = kName;
    mirthost::usage::keepRepeats(app);
    mirthost::usage::Arguments arguments(app, argc, argv);
    try {
        app.parse(arguments.argc(), arguments.argv());
    } catch (const CLI::ParseError& e) {
        // --help ends with 0, every other parse error is a usage error.
        if (e.get_exit_code() == 0) return app.exit(e);
        return mirthost::usage::error(
            std::cerr, kName,
            arguments.flagGivenAValue().empty() ? mirthost::usage::whatIsWrong(e) : arguments.flagGivenAValue());
    }
    if (!arguments.flagGivenAValue().empty())
        return mirthost::usage::error(std::cerr, kName, arguments.flagGivenAValue());
    if (mirthost::usage::valuesWrong(app, app, kName, std::cerr)) return kExitUsage;
    try {
        return pruefe(o);
    } catch (const std::bad_alloc&) {
        std::cerr << kName << ": not enough memory\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << kName << ": " << e.what() << '\n';
        return 3;
    }
}
