// mirthost: loads the plug-in like the host does and runs its services.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "mirthost/Commands.h"
#include "mirthost/OutOfMemory.h"
#include "mirthost/RunFiles.h"
#include "mirthost/SchemaValidation.h"
#include "mirthost/UsageErrors.h"

namespace mirthost {
const unsigned char* preparedGrammars(std::size_t& size);
}

namespace {

std::string defaultPluginPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return MIRTHOST_DEFAULT_PLUGIN;
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return exe.substr(0, slash + 1) + MIRTHOST_DEFAULT_PLUGIN;
}

// Ends the process once a command has run: its output flushed, it leaves
// without destroying the plug-in's tables, the grammars and the other
// objects of the process, whose memory the kernel takes back at once. Every
// file the command wrote is closed by then. A sanitizer build ends through
// exit, so that the leak check sees the whole teardown.
int verlasse(int status) {
    std::cout.flush();
    // Output that did not reach its file (a file-size limit, a full disk)
    // is no answer.
    if (!std::cout) {
        std::cerr << "mirthost: cannot write the standard output: " << std::strerror(errno) << '\n';
        status = 3;
    }
    std::cerr.flush();
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

void addCommon(CLI::App* cmd, mirthost::CommonOptions& o) {
    cmd->add_option("--plugin", o.pluginPath,
                    "plug-in library to load (default: the one built beside mirthost); also before the command");
    cmd->add_option("--settings-file", o.settingsFile, "host settings as key=value lines");
    cmd->add_option("--setting", o.settings, "one host setting, key=value (repeatable)");
    cmd->add_option("--log-level", o.logEcho, "echo host log lines of this level and above to stderr (0-4)")
        ->check(mirthost::usage::logLevel());
    o.command = "mirthost " + cmd->get_name();
}

int befehl(int argc, char** argv);

// What a run that runs out of memory answers depends on its command: check
// ends with its result line. It is taken from the arguments as they are
// (their parsing may be what failed), before any static initialiser of the
// program runs (the C library hands them to this function); a failure
// before main can only end the process.
__attribute__((constructor(101))) void vorDemStart(int argc, char** argv, char**) {
    bool pruefung = false, json = false;
    for (int i = 1; i < argc; ++i) {
        pruefung = pruefung || std::strcmp(argv[i], "check") == 0;
        json = json || std::strcmp(argv[i], "--json") == 0;
    }
    mirthost::setOutOfMemoryCommand(pruefung, json);
    std::set_new_handler(mirthost::endForWantOfMemory);
    // A run ended by SIGTERM, SIGINT, SIGHUP or SIGQUIT leaves none of the
    // files it created (its named temporaries) and exits with 128 + the
    // signal's number.
    mirthost::removeRunFilesOnSignal();
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    // A write beyond the file-size limit fails and is reported; it does not
    // end the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // A run that runs out of memory anywhere, the parsing of its arguments
    // included, ends with its reason.
    if (!mirthost::prepareForOutOfMemory()) mirthost::endForWantOfMemory();
    try {
        return befehl(argc, argv);
    } catch (const std::bad_alloc&) {
        mirthost::endForWantOfMemory();
    }
}

namespace {

// Parses the arguments and runs the command they name.
int befehl(int argc, char** argv) {
    std::size_t preparedSize = 0;
    const unsigned char* prepared = mirthost::preparedGrammars(preparedSize);
    mirthost::SchemaValidator::usePrepared(prepared, preparedSize, true);
    CLI::App app{
        "mirthost - stand-in host for the UBAR 2022 plug-in.\n"
        "Exit status of check: 0 result 0 or hints only (610001003), 1 errors found (610001002),\n"
        "3 any other result code, 2 usage or loading error."};
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "print the host's and the plug-in's version texts");
    mirthost::CommonOptions versionOptions;
    app.add_option("--plugin", versionOptions.pluginPath,
                   "the plug-in library to load, for --version and for the command that follows");
    // Whatever the parser does not know is named below, with the command it
    // was given to.
    app.allow_extras();

    mirthost::CheckOptions check;
    auto* checkCmd =
        app.add_subcommand("check", "read, process and write back one declaration delivery; print every finding");
    checkCmd->add_option("FILE", check.file, "the delivery XML")->required();
    checkCmd->add_flag("--hints", check.hints, "ask for hint rules too");
    checkCmd->add_flag("--json", check.json,
                       "one JSON object per line, in the order of the run: findings {kind:error|hint,ticket,field,"
                       "index,firstIndex,line,indexFields,usb,privateId,rule,errorId,text}, "
                       "{kind:teleNummer|ordnungsmerkmal,ticket,value}, {kind:code,ticket,code}, "
                       "{kind:schemaError,line,column,text,notWellFormed}, {kind:print,code}, {kind:pdf,file}, "
                       "{kind:output,file,error} (the written-back delivery was not written), "
                       "{kind:setting,key,text} (a given setting nothing in the run asked for), "
                       "{kind:log,level,text} (why a run failed), last {kind:result,code,errors,hints}");
    checkCmd->add_flag("--test-case", check.testCase, "mark the delivery as a test case");
    checkCmd->add_option("--print", check.printPdf,
                         "print the declaration into this PDF (the UBAR plug-in takes one data block, so one PDF)");
    checkCmd->add_option("--print-option", check.printOptions,
                         "KEY=VALUE of the print run (repeatable): vorschau, druckmodus (0-3; 0 prints the plug-in's "
                         "\"Unbekannter Druckmodus\"), betriebsmodus (1 server, "
                         "2 client, empty: not set), ohneDokumenttyp, namensnur, fusstext, and the tax "
                         "case's dateiname, uebermittlungszeitpunkt, hersteller, testmerker, hashcode, versandart, "
                         "signiert");
    checkCmd->add_option("--output", check.output, "write the written-back delivery to this file");
    checkCmd->add_option("--name", check.name,
                         "name of the transfer header (default UBAR); the plug-in names its processing after it "
                         "in the host log (NAME-Verarbeitung), the findings do not depend on it");
    checkCmd->add_flag("--no-validate", check.noValidate,
                       "do not validate the delivery against the plug-in's schemas before processing");
    addCommon(checkCmd, check);

    mirthost::InfoOptions info;
    auto* infoCmd = app.add_subcommand("info",
                                       "versions, registered services with their information maps, processing "
                                       "properties, the number of rules built");
    infoCmd->add_flag("--missing-rules", info.missingRules, "then list the rules not built, one per line");
    addCommon(infoCmd, info);

    mirthost::CommonOptions schema;
    std::string schemaName;
    auto* schemaCmd = app.add_subcommand("schema", "list the schemas, or write one schema inflated to standard output");
    schemaCmd->add_option("NAME", schemaName, "schema file name");
    addCommon(schemaCmd, schema);

    mirthost::CommonOptions select;
    std::string field;
    auto* selectCmd = app.add_subcommand("select-list", "the select-list answer for one field, or all fields");
    selectCmd->add_option("FIELD", field, "field id (empty: all open enumerations)");
    addCommon(selectCmd, select);

    app.footer(
        "Every command also takes --plugin PATH, --settings-file FILE, --setting KEY=VALUE (repeatable) and\n"
        "--log-level N (0-4); mirthost COMMAND --help lists all the options of a command.");

    for (CLI::App* cmd : {checkCmd, infoCmd, schemaCmd, selectCmd}) cmd->allow_extras();
    const std::initializer_list<CLI::App*> commands{checkCmd, infoCmd, schemaCmd, selectCmd};
    mirthost::usage::keepRepeats(app);
    mirthost::usage::Arguments arguments(app, argc, argv);
    // A usage error is named with the command it was given to.
    const auto commandName = [&commands] {
        std::string command = "mirthost";
        for (CLI::App* cmd : commands)
            if (*cmd) command += " " + cmd->get_name();
        return command;
    };
    try {
        app.parse(arguments.argc(), arguments.argv());
    } catch (const CLI::ParseError& e) {
        // --help ends with 0, every other parse error is a usage error.
        if (e.get_exit_code() == 0) return app.exit(e);
        return mirthost::usage::error(
            std::cerr, commandName(),
            arguments.flagGivenAValue().empty() ? mirthost::usage::whatIsWrong(e) : arguments.flagGivenAValue());
    }
    if (!arguments.flagGivenAValue().empty())
        return mirthost::usage::error(std::cerr, commandName(), arguments.flagGivenAValue());
    // An argument no command or option takes: an unknown command, or an
    // option or argument the command it follows does not know.
    for (CLI::App* cmd : commands) {
        if (!*cmd || cmd->remaining().empty()) continue;
        return mirthost::usage::error(std::cerr, "mirthost " + cmd->get_name(),
                                      mirthost::usage::unexpected(cmd->remaining().front()));
    }
    if (!app.remaining().empty()) {
        const std::string wrong = app.remaining().front();
        if (wrong.size() > 1 && wrong[0] == '-')
            return mirthost::usage::error(std::cerr, "mirthost", "unknown option '" + wrong + "' before the command",
                                          mirthost::usage::helpLists("mirthost"));
        return mirthost::usage::error(
            std::cerr, "mirthost", "unknown command '" + wrong + "'",
            "the commands are check, info, schema and select-list; " + mirthost::usage::helpLists("mirthost"));
    }
    if (mirthost::usage::valuesWrong(app, app, "mirthost", std::cerr)) return 2;
    for (CLI::App* cmd : commands)
        if (*cmd && mirthost::usage::valuesWrong(*cmd, app, "mirthost " + cmd->get_name(), std::cerr)) return 2;
    if (version) {
        if (versionOptions.pluginPath.empty()) versionOptions.pluginPath = defaultPluginPath();
        return mirthost::runVersion(versionOptions, std::cout, std::cerr);
    }
    if (app.get_subcommands().empty())
        return mirthost::usage::error(
            std::cerr, "mirthost", "a command is missing",
            "give one of check, info, schema and select-list; " + mirthost::usage::helpLists("mirthost"));

    // --plugin before the command counts as given to it; given in both places
    // it must name one library.
    for (mirthost::CommonOptions* o : {static_cast<mirthost::CommonOptions*>(&check),
                                       static_cast<mirthost::CommonOptions*>(&info), &schema, &select}) {
        if (!versionOptions.pluginPath.empty()) {
            if (!o->pluginPath.empty() && o->pluginPath != versionOptions.pluginPath)
                return mirthost::usage::error(
                    std::cerr, o->command,
                    "--plugin is given twice, as " + versionOptions.pluginPath + " and " + o->pluginPath,
                    "give it once");
            o->pluginPath = versionOptions.pluginPath;
        }
        if (o->pluginPath.empty()) o->pluginPath = defaultPluginPath();
    }

#if !defined(__SANITIZE_ADDRESS__)
    check.processEnds = true;  // verlasse ends the process at once
#endif
    if (*checkCmd) return verlasse(mirthost::runCheck(check, std::cout, std::cerr));
    if (*infoCmd) return verlasse(mirthost::runInfo(info, std::cout, std::cerr));
    if (*schemaCmd) return verlasse(mirthost::runSchema(schema, schemaName, std::cout, std::cerr));
    return verlasse(mirthost::runSelectList(select, field, std::cout, std::cerr));
}

}  // namespace
