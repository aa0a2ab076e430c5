#pragma once

// One run of mirthost check, from the reading of the delivery to its
// report, and the steps its sources share. For host/lib's check sources only.

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "mirthost/Commands.h"
#include "mirthost/Environment.h"
#include "mirthost/PrintOptions.h"
#include "mirthost/Rueckschrieb.h"
#include "mirthost/SchemaValidation.h"

namespace mirthost {

class LoadedPlugin;

namespace detail {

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

// A file to write: absent, or a regular file that can be written, in a
// directory that exists and can be written; else false with the reason
// ("--print PATH: ...").
bool checkOutputFile(const std::string& path, const char* option, std::string& why);
// Two paths name one file: the same inode when both exist, else the same
// directory and name.
bool sameFile(const std::string& a, const std::string& b);
// The print options, the paths and the input limit, each checked before
// anything is processed; false after a usage error.
bool checkArguments(CheckRun& run, std::ostream& err);
// Reads the delivery, noting whether the file gives the same text again.
bool readDelivery(CheckRun& run, std::ostream& err);
// The plug-in's part of a check: the validation against the served schemas
// when the plug-in asks for it and the processing. kLoaded when the run is
// to be reported, kRefused when the schemas refused the delivery, else the
// exit status.
int runPlugin(CheckRun& run, LoadedPlugin& plugin, std::ostream& err);

}  // namespace detail
}  // namespace mirthost
