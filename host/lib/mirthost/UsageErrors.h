#pragma once

// The usage errors of the command-line programs (mirthost, mirt_teilpruefung),
// in one shape: the command, what is wrong, then how to go on in brackets,
//   mirthost check: --print takes a value (mirthost check --help lists what it takes)
// The argument reader's own messages are put into that shape. Header-only:
// for the programs that read their arguments with CLI11.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

namespace mirthost::usage {

inline std::string helpLists(const std::string& command) { return command + " --help lists what it takes"; }

// Writes one usage error (`how` defaults to the command's --help); the exit
// status of a usage error, 2.
inline int error(std::ostream& err, const std::string& command, const std::string& what, const std::string& how = "") {
    err << command << ": " << what << " (" << (how.empty() ? helpLists(command) : how) << ")\n";
    return 2;
}

// --log-level's values, 0 to 4: anything else is refused in the words below.
inline CLI::Validator logLevel() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (value.size() == 1 && value[0] >= '0' && value[0] <= '4') return {};
            return "takes a level from 0 to 4, not '" + value + "'";
        },
        "0-4");
}

// An argument that no option or command takes.
inline std::string unexpected(const std::string& argument) {
    return (argument.size() > 1 && argument[0] == '-' ? "unknown option '" : "unexpected argument '") + argument + "'";
}

// A path given empty (FILE, --output, --print, --settings-file, --plugin,
// those of them `app` takes) names no file: a usage error, never taken as
// the option left out. True after writing it.
inline bool emptyPathGiven(const CLI::App& app, const std::string& command, std::ostream& err) {
    for (const std::string name : {"FILE", "--output", "--print", "--settings-file", "--plugin"}) {
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option == nullptr) continue;
        for (const std::string& value : option->results())
            if (value.empty()) {
                error(err, command, name + " is given an empty path",
                      name == "FILE" ? "give the path of the delivery to check"
                                     : "give it a file's path, or leave " + name + " out");
                return true;
            }
    }
    return false;
}

// What the argument reader refused, in the programs' words.
inline std::string whatIsWrong(const CLI::ParseError& e) {
    const std::string text = e.what();
    const std::size_t colon = text.find(": ");
    const std::string name = text.substr(0, colon);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && colon != std::string::npos)
        return name + " takes a value, and none is given";
    if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr && colon != std::string::npos)
        return name + " " + text.substr(colon + 2);
    if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
        // "Could not convert: --hints = abc": a flag given a value.
        const std::size_t gleich = text.find(" = ");
        if (colon != std::string::npos && gleich != std::string::npos && gleich > colon)
            return text.substr(colon + 2, gleich - colon - 2) + " takes no value, and '" + text.substr(gleich + 3) +
                   "' is given";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        const std::size_t ende = text.find(" is required");
        if (ende != std::string::npos) return text.substr(0, ende) + " is missing";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr && colon != std::string::npos) {
        // "The following argument was not expected: --hint", the first of them.
        const std::string erstes = text.substr(colon + 2, text.find(' ', colon + 2) - colon - 2);
        return unexpected(erstes);
    }
    return text;
}

}  // namespace mirthost::usage
