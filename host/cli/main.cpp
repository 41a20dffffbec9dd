// quillset-host: the stand-in host as a program, for people and for black-box tests.
//
//   quillset-host [--major N] [--installation DIR | --plugin FILE] [--script FILE]
//                 [--no-echo] [--fixed-facts] [DOCUMENT...]
//
// Loads the plug-in, opens the documents, sends "AI Application Started Notifier", then takes
// commands from the script, or from standard input (a terminal gets a prompt and a clock that
// runs in real time). "help" lists the commands.
#include "host/core/Host.h"
#include "host/core/Modules.h"
#include "platform/MainThread.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options
{
    int major = sdk::kDefaultHostMajor;
    std::string installation;
    std::string plugin;
    std::string script;
    bool echo = true;
    bool fixedFacts = false;
    std::vector<std::string> documents;
};

// After the command list of "help": where to start.
const char *kGuide =
    "Sample documents are in host/samples (its README.md says what each holds). A first\n"
    "session, with the plug-in the installer linked into an installation folder:\n"
    "\n"
    "  $ build/bin/quillset-host --installation \"<folder holding Plug-ins.localized>\" \\\n"
    "        host/samples/texts-and-shapes.ai\n"
    "  quillset-host> tree                   the layers and their art\n"
    "  quillset-host> select Texts           all art of the layer \"Texts\"\n"
    "  quillset-host> menus                  the menu items and whether they are enabled\n"
    "  quillset-host> invoke Merge Texts...  the tool's dialog opens; Commit or Cancel there\n"
    "  quillset-host> text                   the text frames and their lines\n"
    "  quillset-host> history                the undo step the tool left\n"
    "  quillset-host> undo\n"
    "  quillset-host> quit\n";

const char *kUsage =
    "usage: quillset-host [--major N] [--installation DIR | --plugin FILE] [--script FILE]\n"
    "                     [--no-echo] [--fixed-facts] [DOCUMENT...]\n";

bool parse(int argc, char **argv, Options &options, std::string &error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto value = [&](std::string &target) {
            if (i + 1 >= argc) {
                error = argument + " needs a value";
                return false;
            }
            target = argv[++i];
            return true;
        };
        if (argument == "--major") {
            std::string text;
            if (!value(text))
                return false;
            try {
                std::size_t used = 0;
                options.major = std::stoi(text, &used);
                if (used != text.size())
                    throw std::invalid_argument(text);
            } catch (const std::exception &) {
                error = "--major needs a number, not \"" + text + "\"";
                return false;
            }
            if (options.major < sdk::kFirstHostMajor || options.major > sdk::kLastHostMajor) {
                error = "--major must be between " + std::to_string(sdk::kFirstHostMajor) +
                        " and " + std::to_string(sdk::kLastHostMajor);
                return false;
            }
        } else if (argument == "--installation") {
            if (!value(options.installation))
                return false;
        } else if (argument == "--plugin") {
            if (!value(options.plugin))
                return false;
        } else if (argument == "--script") {
            if (!value(options.script))
                return false;
        } else if (argument == "--no-echo") {
            options.echo = false;
        } else if (argument == "--fixed-facts") {
            options.fixedFacts = true;
        } else if (argument == "--help" || argument == "-h") {
            error.clear();
            return false;
        } else if (!argument.empty() && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else {
            options.documents.push_back(argument);
        }
    }
    if (!options.installation.empty() && !options.plugin.empty()) {
        error = "give --installation or --plugin, not both";
        return false;
    }
    if (!options.script.empty() && !std::ifstream(options.script)) {
        error = "cannot read " + options.script;
        return false;
    }
    return true;
}

// Commands from a terminal: a prompt, and the clock runs in real time between commands.
void interactive(host::Host &host)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::int64_t startTicks = host.now();
    host.alerts().setFolderPrompt([](const std::string &title) -> std::optional<std::string> {
        std::cout << title << " (a folder, empty to cancel): " << std::flush;
        std::string line;
        if (!std::getline(std::cin, line) || line.empty())
            return std::nullopt;
        return line;
    });
    std::cout << "quillset-host> " << std::flush;
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, 16);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const std::int64_t target = startTicks + elapsed * 60 / 1000;
        if (target > host.now())
            host.advance(target - host.now());
        qplatform::runPostedTasks();
        if (ready <= 0)
            continue;
        std::string line;
        if (!std::getline(std::cin, line))
            return;
        if (host.commands().run(host, line, std::cout, true) == host::Commands::Outcome::Quit)
            return;
        std::cout << "quillset-host> " << std::flush;
    }
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        if (!error.empty())
            std::cerr << "quillset-host: " << error << "\n";
        std::cerr << kUsage;
        return error.empty() ? 0 : 2;
    }

    host::HostOptions hostOptions;
    hostOptions.major = options.major;
    if (options.fixedFacts)
        hostOptions.facts = host::RuntimeFacts::fixed(options.major);
    host::Host host(hostOptions);
    host::installModules(host);
    host.commands().setGuide(kGuide);

    if (!options.installation.empty())
        host.loadInstallation(options.installation);
    else if (!options.plugin.empty())
        host.loadPlugin(options.plugin);
    for (const std::string &document : options.documents) {
        if (!host.commands().has("open")) {
            std::cout << "error: this host cannot open documents (" << document << ")\n";
            continue;
        }
        host.commands().run(host, "open \"" + document + "\"", std::cout);
    }
    host.applicationStarted();

    if (!options.script.empty()) {
        std::ifstream script(options.script);
        host.commands().runScript(host, script, std::cout, options.echo);
    } else if (isatty(STDIN_FILENO)) {
        interactive(host);
    } else {
        host.commands().runScript(host, std::cin, std::cout, options.echo);
    }
    host.shutdown();
    return 0;
}
