/*
 * Reads the command line into an Options and holds the two help texts main prints. parse goes
 * through the arguments once, left to right, writes each into the caller's Options and stops at
 * the first mistake; the error string is both the message and the sign of failure. Checks across
 * options follow the loop, so the order of the options does not matter to them.
 */
#include "host/cli/Options.h"

#include <fstream>
#include <stdexcept>

namespace host::cli {

// These lines also open kUsage, so a new option has to be added in both.
const char *const kSynopsis =
    "usage: quillset-host [--major N] [--installation DIR | --plugin FILE] [--script FILE]\n"
    "                     [--no-echo] [--fixed-facts] [--clock real|manual] [--show-output]\n"
    "                     [DOCUMENT...]\n";

// The range and default of --major are written out here, while majorFrom takes its limits from the
// sdk constants: change them together. CliTest looks for each option after a line break and two
// spaces.
const char *const kUsage =
    "usage: quillset-host [--major N] [--installation DIR | --plugin FILE] [--script FILE]\n"
    "                     [--no-echo] [--fixed-facts] [--clock real|manual] [--show-output]\n"
    "                     [DOCUMENT...]\n"
    "\n"
    "The stand-in host: loads a plug-in build, opens the documents and takes host commands\n"
    "from a script, or from standard input (a terminal gets the prompt \"quillset-host> \";\n"
    "the command \"help\" lists the commands).\n"
    "\n"
    "  --major N            the host version to stand in for, 22 to 30 (default 30). A plug-in\n"
    "                       build starts only in the host version it is built for.\n"
    "  --plugin FILE        load this plug-in build, e.g.\n"
    "                       build/Quillset.app/Contents/Resources/Extensions/quillset-2026.aip\n"
    "  --installation DIR   load every plug-in in DIR/Plug-ins.localized, the folder where the\n"
    "                       installer links the plug-in (give --plugin or --installation)\n"
    "  --script FILE        run the commands in FILE, then leave; the exit status is 1 when a\n"
    "                       plug-in asked for did not start\n"
    "  --no-echo            do not print each command of a script (\"> command\") before its\n"
    "                       output\n"
    "  --fixed-facts        report the same machine facts everywhere (user \"Test User\", system\n"
    "                       14.6, the date 2026-01-02 03:04:05 UTC), for output to compare\n"
    "  --clock real|manual  for commands from standard input: real, the host's clock runs in\n"
    "                       real time, so timers fire by themselves (the default at a\n"
    "                       terminal's prompt); manual, it moves only with \"advance\" (the\n"
    "                       default for piped commands, and always with --script)\n"
    "  --show-output        also show here what the plug-in logs and what the tool dialogs'\n"
    "                       application prints; otherwise they are only in their files in the\n"
    "                       log folder (\"help\" says where)\n"
    "  -h, --help           this text\n"
    "  DOCUMENT...          documents to open at the start; the last one is current\n";

namespace {

// Failure shows only in `error`, not in the result: 21 sets the error and is still returned, text
// that is no number gives 0.
int majorFrom(const std::string &text, std::string &error)
{
    try {
        std::size_t used = 0;
        const int major = std::stoi(text, &used);
        // stoi stops at the first character that is no digit: "30x" gives 30 with used 2 against a
        // size of 3. Throwing here shares the message below with "x", and with a number too large
        // for int.
        if (used != text.size())
            throw std::invalid_argument(text);
        if (major < sdk::kFirstHostMajor || major > sdk::kLastHostMajor)
            error = "--major must be between " + std::to_string(sdk::kFirstHostMajor) + " and " +
                    std::to_string(sdk::kLastHostMajor);
        return major;
    } catch (const std::exception &) {
        error = "--major needs a number, not \"" + text + "\"";
        return 0;
    }
}

} // namespace

bool parse(int argc, char **argv, Options &options, std::string &error)
{
    // `error` must come in empty, or no argument is read and the result is false.
    for (int i = 1; i < argc && error.empty(); ++i) {
        const std::string argument = argv[i];
        // Takes the next argument by moving the loop's own index, so the loop does not see it
        // again. Whatever stands there is the value, even when it starts with a dash.
        auto value = [&](std::string &target) {
            if (i + 1 >= argc)
                error = argument + " needs a value";
            else
                target = argv[++i];
            return error.empty();
        };
        std::string text;
        if (argument == "--major") {
            if (value(text))
                options.major = majorFrom(text, error);
        } else if (argument == "--installation") {
            value(options.installation);
        } else if (argument == "--plugin") {
            value(options.plugin);
        } else if (argument == "--script") {
            value(options.script);
        } else if (argument == "--clock") {
            if (value(text) && text != "real" && text != "manual")
                error = "--clock takes real or manual, not \"" + text + "\"";
            options.clock = text == "real" ? Options::Clock::Real : Options::Clock::Manual;
        } else if (argument == "--no-echo") {
            options.echo = false;
        } else if (argument == "--fixed-facts") {
            options.fixedFacts = true;
        } else if (argument == "--show-output") {
            options.showOutput = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (!argument.empty() && argument[0] == '-') {
            // Comes after the known options; a document whose name starts with a dash needs a path
            // such as ./-a.ai.
            error = "unknown option " + argument;
        } else {
            options.documents.push_back(argument);
        }
    }
    if (error.empty() && !options.installation.empty() && !options.plugin.empty())
        error = "give --installation or --plugin, not both";
    // Opened only to test it, so that an unreadable script is a command-line error before any
    // plug-in loads; main opens it again to run it.
    if (error.empty() && !options.help && !options.script.empty() && !std::ifstream(options.script))
        error = "cannot read " + options.script;
    return error.empty();
}

} // namespace host::cli
