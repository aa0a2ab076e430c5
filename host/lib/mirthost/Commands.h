#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace mirthost {

class ErgebnisListe;

// Options every command takes.
struct CommonOptions {
    std::string command = "mirthost";   // the command, as its usage errors name it
    std::string pluginPath;             // the plug-in library to load
    std::string settingsFile;           // "key=value" lines, optional
    std::vector<std::string> settings;  // "key=value" assignments
    int logEcho = -1;                   // echo host log lines from this level on
};

struct CheckOptions : CommonOptions {
    std::string file;                       // the declaration delivery to check
    bool hints = false;                     // also ask for hint rules
    bool json = false;                      // one JSON object per line
    bool testCase = false;                  // the delivery is a test case
    std::string printPdf;                   // PDF output path ("" = no print)
    std::vector<std::string> printOptions;  // "KEY=VALUE" of the print run
    std::string output;                     // where to write the written-back delivery ("" = nowhere)
    std::string name = "UBAR";              // the transfer header's name
    bool noValidate = false;                // skip the validation against the served schemas
    // The process ends after the check (mirthost's command without a leak
    // check): what its end frees need not be freed before.
    bool processEnds = false;
};

struct InfoOptions : CommonOptions {
    bool missingRules = false;  // list the rules the plug-in does not hold
};

// Exit status of mirthost check for a processing result code.
int exitCodeFor(int resultCode);

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
// The host's and the plug-in's version texts.
int runVersion(const CommonOptions& options, std::ostream& out, std::ostream& err);
// The meaning of a result code from the plug-in frame's table ("" for none).
std::string resultCodeText(int code);
int runInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);
int runInfo(const CommonOptions& options, std::ostream& out, std::ostream& err);
int runSchema(const CommonOptions& options, const std::string& name, std::ostream& out, std::ostream& err);
int runSelectList(const CommonOptions& options, const std::string& field, std::ostream& out, std::ostream& err);

// The process-wide host objects prepared from the common options (the
// factories installed, the log echo, the settings); false with the reason
// written to `err`.
bool prepareEnvironment(const CommonOptions& options, std::ostream& err);
// The events of a run's result list as check prints them: plain lines, or
// one JSON object per line.
void printResultEvents(const ErgebnisListe& results, bool json, std::ostream& out);
// The end of a run as check prints it: with `logZeilen` the host log lines
// of levels 3 and 4 written from line `logBefore` on, then the result line
// (for a run that stopped, with its reason).
void printRunEnd(const ErgebnisListe& results, int result, std::size_t logBefore, bool logZeilen, bool json,
                 std::ostream& out, std::ostream& err);

// Every given setting nothing in the run asked for, said by `command` on
// `err` (it had no effect, and a misspelt name shows here) and, with
// `json`, as a line of its own on `out`; for a run that got through its
// checks (`result` 0, 610001002 or 610001003) only: one that stopped before
// may not have come to read them.
void reportUnaskedSettings(const std::string& command, int result, bool json, std::ostream& out, std::ostream& err);

// Inflates a zlib stream whose inflated size is known; false when it is not
// a complete stream of exactly that size. Memory zlib did not get throws
// std::bad_alloc, noted as a run out of memory.
bool inflateKnownSize(const unsigned char* bytes, unsigned long long compressed, unsigned long long decompressed,
                      std::string& out);

}  // namespace mirthost
