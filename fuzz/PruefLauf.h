// The host's check road for the fuzz targets: mirthost check as a library
// call (runCheck) over the real plug-in, loaded with dlopen, with the
// grammars prepared at build time, on files in a private temporary
// directory. The plug-in stays loaded between runs, so each run's own
// loading and unloading costs a reference count only.
#pragma once

#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/SchemaValidation.h"

#include <dlfcn.h>
#include <unistd.h>

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace mirt_fuzz {

struct PruefErgebnis {
    int exitCode = -1;
    std::string ausgabe;      // what check printed
    bool hatZurueck = false;  // whether --output was written
    std::string zurueck;      // the written-back delivery
    std::string pdf;          // the printed PDF ("" when none was written)
};

class PruefLauf {
public:
    PruefLauf() {
        xercesc::XMLPlatformUtils::Initialize();
        mirthost::Environment::instance().install();
        if (::dlopen(MIRT_FUZZ_PLUGIN, RTLD_NOW | RTLD_LOCAL) == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", MIRT_FUZZ_PLUGIN, dlerror());
            std::abort();
        }
        std::ifstream g(MIRT_FUZZ_GRAMMARS, std::ios::binary);
        grammatiken_.assign(std::istreambuf_iterator<char>(g), std::istreambuf_iterator<char>());
        if (!grammatiken_.empty())
            mirthost::SchemaValidator::usePrepared(reinterpret_cast<const unsigned char*>(grammatiken_.data()),
                                                   grammatiken_.size());
        const char* tmp = std::getenv("TMPDIR");
        std::string vorlage = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/mirt_fuzz_XXXXXX";
        if (::mkdtemp(vorlage.data()) == nullptr) std::abort();
        verzeichnis_ = vorlage;
    }
    ~PruefLauf() {
        for (const char* n : {"/lieferung.xml", "/zurueck.xml", "/druck.pdf"}) ::unlink((verzeichnis_ + n).c_str());
        ::rmdir(verzeichnis_.c_str());
    }
    PruefLauf(const PruefLauf&) = delete;
    PruefLauf& operator=(const PruefLauf&) = delete;

    // Checks `lieferung` as mirthost check FILE --output OUT [--print PDF]
    // with the given options; `drucken` adds --print.
    PruefErgebnis pruefe(const std::string& lieferung, mirthost::CheckOptions o, bool drucken) {
        o.pluginPath = MIRT_FUZZ_PLUGIN;
        o.file = verzeichnis_ + "/lieferung.xml";
        o.output = verzeichnis_ + "/zurueck.xml";
        o.printPdf = drucken ? verzeichnis_ + "/druck.pdf" : "";
        ::unlink(o.output.c_str());
        ::unlink((verzeichnis_ + "/druck.pdf").c_str());
        {
            std::ofstream f(o.file, std::ios::binary | std::ios::trunc);
            f << lieferung;
            if (!f) std::abort();
        }
        PruefErgebnis e;
        std::ostringstream out, err;
        e.exitCode = mirthost::runCheck(o, out, err);
        e.ausgabe = out.str();
        e.hatZurueck = mirthost::readWholeFile(o.output, e.zurueck);
        (void)mirthost::readWholeFile(verzeichnis_ + "/druck.pdf", e.pdf);
        // The host keeps what a run logs and reports; nothing of it carries
        // over to the next run.
        mirthost::Environment& env = mirthost::Environment::instance();
        env.logger().clear();
        env.progress().clear();
        env.settings().clear();
        return e;
    }

private:
    std::string grammatiken_;
    std::string verzeichnis_;
};

}  // namespace mirt_fuzz
