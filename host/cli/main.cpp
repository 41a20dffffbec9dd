// quillset-host: the stand-in host as a program, for people and for black-box tests.
//
// Loads the plug-in, opens the documents, sends "AI Application Started Notifier", then takes
// commands from the script, or from standard input (a terminal gets a prompt). "--help" explains
// the options, "help" the commands.
#include "host/cli/HostOutput.h"
#include "host/cli/Options.h"
#include "host/core/Host.h"
#include "host/core/Modules.h"
#include "host/core/Printed.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

using host::cli::Options;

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
    "  quillset-host> invoke Merge Texts...  the tool's dialog opens; Commit or Cancel there,\n"
    "                                        then it says how the command ended\n"
    "  quillset-host> text                   the text frames and their lines\n"
    "  quillset-host> history                the undo step the tool left\n"
    "  quillset-host> undo\n"
    "  quillset-host> quit\n";

std::string clockGuide(bool realClock)
{
    return realClock ? "The host's clock runs in real time here: a timer fires by itself when it "
                       "comes due\n(start the host with --clock manual to move it only with "
                       "\"advance\").\n"
                     : "The host's clock moves only with \"advance\" (--clock manual; --clock "
                       "real runs it in\nreal time).\n";
}

// Lines from standard input as they come, so that the clock can run and the main thread's
// posted tasks can be served between them.
class LineReader
{
public:
    // The next line; nullopt at the end of the input, or when none came within timeoutMs (then
    // timedOut is set). A negative timeout waits for as long as it takes.
    std::optional<std::string> next(int timeoutMs, bool *timedOut = nullptr)
    {
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            if (ended_) {
                if (pending_.empty())
                    return std::nullopt;
                return std::exchange(pending_, std::string());
            }
            pollfd input{STDIN_FILENO, POLLIN, 0};
            const int ready = poll(&input, 1, timeoutMs);
            if (ready == 0) {
                if (timedOut)
                    *timedOut = true;
                return std::nullopt;
            }
            if (ready < 0 && errno == EINTR)
                continue;
            char chunk[4096];
            const ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ended_ = true;
            else
                pending_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    std::string pending_;
    bool ended_ = false;
};

// Commands from standard input: a terminal gets a prompt, a pipe its commands echoed; with the
// real clock, the time that passes between them moves the host's clock.
void readCommands(host::Host &host, std::ostream &out, bool person, bool echo, bool realClock)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::int64_t startTicks = host.now();
    LineReader input;
    host.alerts().setFolderPrompt([&](const std::string &title) -> std::optional<std::string> {
        out << host::printedValue(title) << " (a folder, empty to cancel): " << std::flush;
        const std::optional<std::string> line = input.next(-1);
        if (!line || line->empty())
            return std::nullopt;
        return line;
    });
    if (person)
        out << "quillset-host> " << std::flush;
    for (;;) {
        bool waiting = false;
        const std::optional<std::string> line = input.next(16, &waiting);
        if (realClock) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            const std::int64_t target = startTicks + elapsed * 60 / 1000;
            if (target > host.now())
                host.advance(target - host.now());
        }
        qplatform::runPostedTasks();
        if (!line && waiting)
            continue;
        if (!line)
            return;
        if (echo && !line->empty())
            out << "> " << *line << "\n";
        if (host.commands().run(host, *line, out, person) == host::Commands::Outcome::Quit)
            return;
        if (person)
            out << "quillset-host> " << std::flush;
    }
}

// Loads the plug-ins asked for; false (after saying what failed and what to do) when one of
// them is not running.
bool loadPlugins(host::Host &host, const Options &options)
{
    if (options.installation.empty() && options.plugin.empty())
        return true;
    if (!options.installation.empty())
        host.loadInstallation(options.installation);
    else
        host.loadPlugin(options.plugin);
    const auto &plugins = host.plugins();
    const bool running =
        !plugins.empty() && std::all_of(plugins.begin(), plugins.end(),
                                        [](const auto &plugin) { return plugin->started; });
    if (running)
        return true;
    std::string advice;
    std::error_code error;
    if (!plugins.empty())
        advice = "give --major the host version its build is for, or load the build for major " +
                 std::to_string(options.major);
    else if (!options.plugin.empty())
        advice = "give --plugin a plug-in build (a .aip file)";
    else if (!std::filesystem::is_directory(
                 std::filesystem::path(options.installation) / "Plug-ins.localized", error))
        advice = "give --installation the folder that holds Plug-ins.localized (the installer "
                 "links the plug-in there), or --plugin a plug-in build";
    else
        advice = "install the plug-in into that installation first, or give --plugin a plug-in "
                 "build";
    host.print("quillset-host: the plug-in is not running: " + advice);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    std::string error;
    if (!host::cli::parse(argc, argv, options, error)) {
        std::cerr << "quillset-host: " << error << "\n"
                  << host::cli::kSynopsis << "(\"quillset-host --help\" explains the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << host::cli::kUsage;
        return 0;
    }

    host::cli::HostOutput output(options.showOutput);
    std::ostream &out = output.out();
    const bool fromScript = !options.script.empty() || !isatty(STDIN_FILENO);
    const bool realClock = options.clock ? *options.clock == Options::Clock::Real : !fromScript;

    host::HostOptions hostOptions;
    hostOptions.major = options.major;
    hostOptions.out = &out;
    if (options.fixedFacts)
        hostOptions.facts = host::RuntimeFacts::fixed(options.major);
    host::Host host(hostOptions);
    host::installModules(host);
    host.commands().setGuide(std::string(kGuide) + "\n" + clockGuide(realClock) + "\n" +
                             host::cli::HostOutput::whereOthersGo(options.showOutput));

    const bool pluginsRunning = loadPlugins(host, options);
    for (const std::string &document : options.documents) {
        if (!host.commands().has("open")) {
            out << "error: this host cannot open documents (" << document << ")\n";
            continue;
        }
        host.commands().run(host, "open \"" + document + "\"", out);
    }
    host.applicationStarted();

    if (!options.script.empty()) {
        std::ifstream script(options.script);
        host.commands().runScript(host, script, out, options.echo);
    } else {
        readCommands(host, out, !fromScript, fromScript && options.echo, realClock);
    }
    host.shutdown();
    out.flush();
    return fromScript && !pluginsRunning ? 1 : 0;
}
