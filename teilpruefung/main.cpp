// mirt_teilpruefung: the partial run of the form's validator from the command
// line. The plug-in's libraries run in this process over one delivery, as
// mirthost check runs the loaded plug-in, with one difference: the rules
// validator step runs the validator's partial run over the given fields in
// place of its full run, so only the rules filed under those fields run, and
// the formal check looks at their values only. The findings are printed in
// the lines of mirthost check.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/Plugin.h"
#include "mirthost/Request.h"
#include "ubar_q35/Druckvorlage.h"
#include "ubar_q35/FormValidator.h"
#include "ubar_q35/PluginKonstanten.h"
#include "ubar_q35/UBARDataProcessingService.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace {

namespace kr = kalvorrules_48_0;

constexpr int kExitUsage = 2;
constexpr const char* kName = "mirt_teilpruefung";

// The form's validator with its full run replaced by the partial run over
// the given fields; everything else is the form's.
class TeilValidator : public kr::IKRValidator {
public:
    TeilValidator(const kr::IKRValidator& form, std::set<kr::IIdentifier*> felder)
        : form_(form), felder_(std::move(felder)) {}

    void checkAll(kr::IDaten* daten, const kr::Applikationsbedingungen& bedingungen, kr::IErgebnis* ergebnis,
                  const kr::ValidierungsModus& modus, kr::ILogger* logger) const override {
        form_.check(daten, felder_, bedingungen, ergebnis, modus, logger);
    }
    void check(kr::IDaten* daten, const std::set<kr::IIdentifier*>& felder,
               const kr::Applikationsbedingungen& bedingungen, kr::IErgebnis* ergebnis,
               const kr::ValidierungsModus& modus, kr::ILogger* logger) const override {
        form_.check(daten, felder, bedingungen, ergebnis, modus, logger);
    }
    kr::IMetaDatenartVZApp* getMeta() const override { return form_.getMeta(); }
    boost::any getInformation(const std::string& key) const override { return form_.getInformation(key); }

private:
    const kr::IKRValidator& form_;
    std::set<kr::IIdentifier*> felder_;
};

// One given field: its id (every instance) or its path with one index per
// level, "/UBAR[1]/Allg[1]/E6000602[1]" (that instance, in every sub-area
// when the field has sub-areas). Null, with the reason, for anything else.
std::unique_ptr<mirt::zok2::ZOKIdentifier> feldAus(const std::string& text, const kr::IMetaDataValidierung& meta,
                                                   std::string& grund) {
    std::string name = text;
    std::string pfad;  // the path without its indices
    std::vector<int> indizes;
    if (!text.empty() && text[0] == '/') {
        // Segments "Name[n]" with n a number from 1.
        for (std::size_t p = 0; p < text.size();) {
            if (text[p] != '/') break;
            const std::size_t auf = text.find('[', p);
            const std::size_t zu = auf == std::string::npos ? auf : text.find(']', auf);
            if (zu == std::string::npos || auf == p + 1 || zu == auf + 1 || zu - auf > 7 ||
                text.find('/', p + 1) < auf) {
                grund = "a path takes one index [n] on every level";
                return nullptr;
            }
            const std::string zahl = text.substr(auf + 1, zu - auf - 1);
            if (zahl.find_first_not_of("0123456789") != std::string::npos || zahl[0] == '0') {
                grund = "the index '" + zahl + "' is no number from 1";
                return nullptr;
            }
            pfad += text.substr(p, auf - p);
            indizes.push_back(std::stoi(zahl));
            p = zu + 1;
            if (p < text.size() && text[p] != '/') {
                grund = "a path takes one index [n] on every level";
                return nullptr;
            }
        }
    }
    if (!pfad.empty()) name = pfad;
    // A unique name or a field's path; a container's path is no field.
    const std::string* eindeutigPtr = nullptr;
    if (!name.empty() && name.find_first_of("[]") == std::string::npos) {
        try {
            eindeutigPtr = &meta.getUniqueName(name);
        } catch (const std::invalid_argument&) {
        }
    }
    if (eindeutigPtr == nullptr || !meta.isFeld(*eindeutigPtr)) {
        grund = "no field of the form";
        return nullptr;
    }
    const std::string& eindeutig = *eindeutigPtr;
    const std::string& feldpfad = meta.getPfadName(eindeutig);
    const std::vector<std::int32_t>& maxima = meta.getFeldMaxIndices(eindeutig);
    if (pfad.empty()) {
        indizes.assign(maxima.size(), 0);
    } else if (pfad != feldpfad || indizes.size() != maxima.size()) {
        grund = "the field " + eindeutig + " has the path " + feldpfad;
        return nullptr;
    }
    // An instance the form cannot hold would read as one without findings.
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (maxima[i] > 0 && indizes[i] > maxima[i]) {
            grund = "the index " + std::to_string(indizes[i]) + " on level " + std::to_string(i + 1) +
                    " is above the form's largest, " + std::to_string(maxima[i]);
            return nullptr;
        }
    }
    const int usb = meta.getMaxUsb(eindeutig) == kr::kKeinUsb ? kr::kKeinUsb : 0;
    return std::make_unique<mirt::zok2::ZOKIdentifier>(feldpfad, std::move(indizes), usb);
}

struct Optionen : mirthost::CommonOptions {
    std::string file;
    std::string fields;
    bool hints = false;
    bool json = false;
    bool testCase = false;
};

int pruefe(const Optionen& o) {
    const kr::IKRValidator& form = *mirt::ubar_q35::getFormValidator();
    const kr::IMetaDataValidierung& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance().getMetaDataValidierung();
    std::vector<std::unique_ptr<mirt::zok2::ZOKIdentifier>> felder;
    std::set<kr::IIdentifier*> gegeben;
    for (std::size_t p = 0; p <= o.fields.size();) {
        std::size_t komma = o.fields.find(',', p);
        if (komma == std::string::npos) komma = o.fields.size();
        const std::string text = o.fields.substr(p, komma - p);
        std::string grund;
        auto feld = feldAus(text, meta, grund);
        if (!feld) {
            std::cerr << kName << ": --fields: '" << text << "': " << grund << '\n';
            return kExitUsage;
        }
        gegeben.insert(feld.get());
        felder.push_back(std::move(feld));
        p = komma + 1;
    }

    // The lines the run may report on a failure are kept, as check keeps them.
    mirthost::HostLogger& logger = mirthost::Environment::instance().logger();
    logger.setKeepFrom(3);
    if (!mirthost::prepareEnvironment(o, std::cerr)) return kExitUsage;
    struct stat st;
    std::string xml;
    errno = 0;
    if (::stat(o.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !mirthost::readWholeFile(o.file, xml)) {
        std::cerr << kName << ": cannot read " << o.file << ": "
                  << (errno != 0 ? std::strerror(errno) : "not a regular file") << '\n';
        return kExitUsage;
    }

    const std::size_t logBefore = logger.lines().size();
    mirthost::XmlPlatform xmlPlatform;
    const TeilValidator teil(form, std::move(gegeben));
    mirthost::ErgebnisListe results;
    int result = 0;
    {
        mirthost::VerarbeitungsAuftrag request(std::move(xml));
        request.info.hintCheck = o.hints;
        request.info.testCase = o.testCase;
        mirthost::VerarbeitungsOptionen options;
        mirt::ubar_q35::UBARDataProcessingService service(
            &teil, mirt::ubar_q35::kDruckvorlage, mirt::ubar_q35::kDruckvorlageGepackt,
            mirt::ubar_q35::kDruckvorlageEntpackt, mirt::ubar_q35::kPluginProperties, new mirthost::HostHandle);
        result = service.readDaten(&request);
        if (result == 0) result = service.process(&request, &options, &results);
        request.releaseNutzdaten();
    }
    mirthost::printResultEvents(results, o.json, std::cout);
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
        "fields run, and the formal check looks at their values only. A rule sees only the values\n"
        "of the given fields, and the rows of a list only when the list's field is given by its id:\n"
        "give every field a rule reads. Prints the findings as mirthost check does. Exit status:\n"
        "0 result 0 or hints only, 1 errors found, 3 any other result code, 2 usage error (a\n"
        "field the form does not have among them)."};
    Optionen o;
    app.add_option("FILE", o.file, "the delivery XML")->required();
    app.add_option("--fields", o.fields,
                   "the fields, comma-separated: a field id (E6000602, every instance) or a field path with one "
                   "index per level (/UBAR[1]/Allg[1]/E6000602[1], that instance)")
        ->required();
    app.add_flag("--hints", o.hints, "the hint rules of the fields too");
    app.add_flag("--json", o.json, "one JSON object per line, as mirthost check --json");
    app.add_flag("--test-case", o.testCase, "mark the delivery as a test case (for the setting test.datum)");
    app.add_option("--settings-file", o.settingsFile, "host settings as key=value lines");
    app.add_option("--setting", o.settings, "one host setting, key=value (repeatable)");
    app.add_option("--log-level", o.logEcho, "echo host log lines of this level and above to stderr (0-4)")
        ->check(CLI::Range(0, 4));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : kExitUsage;
    }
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
