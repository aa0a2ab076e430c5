#pragma once

// The usage errors of the command-line programs (mirthost, mirt_teilpruefung),
// in one shape: the command, what is wrong, then how to go on in brackets,
//   mirthost check: --print takes a value (mirthost check --help lists what it takes)
// The argument reader's own messages are put into that shape. Header-only:
// for the programs that read their arguments with CLI11.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <vector>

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

namespace detail {

// The options whose value is a file's path.
inline bool takesPath(const std::string& name) {
    for (const char* path : {"FILE", "--output", "--print", "--settings-file", "--plugin"})
        if (name == path) return true;
    return false;
}

// The option `name` ("--output") of the program: of `app` or of one of its
// commands; null when none is.
inline const CLI::Option* optionNamed(const CLI::App& app, const std::string& name) {
    if (const CLI::Option* o = app.get_option_no_throw(name)) return o;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        if (const CLI::Option* o = command->get_option_no_throw(name)) return o;
    return nullptr;
}

}  // namespace detail

// The command line as the argument reader is to read it, with what the
// reader cannot tell apart. "--NAME=" with nothing after the '=' gives an
// option that takes a value the empty value, as "--NAME ''" does: never the
// next argument, and never a value left out. A flag given a value
// ("--hints=ja", "--hints=0") is noted: a flag takes none.
class Arguments {
public:
    Arguments(const CLI::App& program, int argc, char** argv) {
        bool options = true;  // up to a "--", after which no argument is an option
        for (int i = 0; i < argc; ++i) {
            std::string a = argv[i];
            const std::size_t equals = a.find('=');
            if (i > 0 && a == "--") options = false;
            if (i > 0 && options && a.size() > 2 && a.compare(0, 2, "--") == 0 && equals != std::string::npos) {
                const std::string name = a.substr(0, equals);
                const CLI::Option* o = detail::optionNamed(program, name);
                if (o != nullptr && o->get_items_expected_max() == 0) {
                    if (flagWithValue_.empty())
                        flagWithValue_ =
                            name + " takes no value, and " +
                            (equals + 1 == a.size() ? std::string("an empty one") : "'" + a.substr(equals + 1) + "'") +
                            " is given";
                } else if (o != nullptr && equals + 1 == a.size()) {
                    texts_.push_back(name);
                    texts_.emplace_back();
                    continue;
                }
            }
            texts_.push_back(std::move(a));
        }
        for (std::string& t : texts_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    int argc() const { return static_cast<int>(texts_.size()); }
    char** argv() { return pointers_.data(); }
    // What is wrong with the first flag given a value; empty when none is.
    const std::string& flagGivenAValue() const { return flagWithValue_; }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
    std::string flagWithValue_;
};

// Lets the argument reader keep every value of an option that takes one, so
// that one given twice is named as such (valuesWrong) and not as a value
// left out. For `app` and each of its commands, once their options are
// added.
inline void keepRepeats(CLI::App& app) {
    for (CLI::Option* o : app.get_options([](const CLI::Option* o) { return o->get_items_expected_max() == 1; }))
        o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) keepRepeats(*command);
}

// What is wrong with the values `app` (one of the program's commands, or
// the program itself) was given, in this order: an option of the program
// taken as an option's value ("--output --json" names no file "--json"), an
// option that takes one value given twice, and a path given empty (FILE,
// --output, --print, --settings-file, --plugin, those of them `app` takes),
// which names no file and is never taken as the option left out. True after
// writing the first of them.
inline bool valuesWrong(const CLI::App& app, const CLI::App& program, const std::string& command, std::ostream& err) {
    const auto takesValues = [](const CLI::Option* o) { return o->get_items_expected_max() > 0; };
    for (const CLI::Option* o : app.get_options(takesValues)) {
        if (!o->nonpositional()) continue;
        const std::string name = o->get_name();
        for (const std::string& value : o->results()) {
            if (value.size() < 2 || value[0] != '-' ||
                detail::optionNamed(program, value.substr(0, value.find('='))) == nullptr)
                continue;
            const bool path = detail::takesPath(name);
            error(err, command,
                  name + (path ? " takes a path" : " takes a value") + ", and '" + value + "' is an option",
                  path ? "give the path after " + name + "; a file of that name is ./" + value
                       : "give the value after " + name);
            return true;
        }
    }
    for (const CLI::Option* o : app.get_options(takesValues)) {
        if (!o->nonpositional() || o->get_items_expected_max() != 1 || o->count() < 2) continue;
        const std::vector<std::string>& values = o->results();
        std::string as;  // the values as given
        for (std::size_t i = 0; i < values.size(); ++i)
            as += (i == 0 ? ", as " : i + 1 == values.size() ? " and " : ", ") + values[i];
        const std::string times = o->count() == 2 ? "twice" : std::to_string(o->count()) + " times";
        error(err, command, o->get_name() + " is given " + times + as, "give it once");
        return true;
    }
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
        const std::size_t equals = text.find(" = ");
        if (colon != std::string::npos && equals != std::string::npos && equals > colon)
            return text.substr(colon + 2, equals - colon - 2) + " takes no value, and '" + text.substr(equals + 3) +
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
