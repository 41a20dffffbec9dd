/*
 * Runs a plug-in build inside a host in this process for benchmarks. The constructor prepares a
 * temporary folder with the plug-in and the scripted application, then starts the host and loads
 * the plug-in. After that, open and invoke go through run, which sends one command and returns the
 * text it wrote; both look for a word in that text to tell success from failure. Standard output
 * is silenced during loading, commands and shutdown.
 */
#include "HostedBuild.h"

#include "host/core/Modules.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Standard output goes to /dev/null while it lives.
class QuietStdout
{
public:
    QuietStdout()
    {
        // Text buffered before this point still belongs on the real output, so it is written out
        // before the descriptor changes.
        std::fflush(stdout);
        saved = ::dup(STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(devNull, STDOUT_FILENO);
        ::close(devNull);
    }
    ~QuietStdout()
    {
        // What was printed meanwhile must leave the buffer while the descriptor still points to
        // /dev/null, or it would appear on the restored output.
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
    }

private:
    int saved = -1;
};

} // namespace

HostedBuild::HostedBuild(int major, int year)
{
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    // The folder and the files in it must be ready before loadPlugin below; TMPDIR is already set
    // by then, so the plug-in finds the private folder from its start.
    const fs::path plugins = temp.path() / "Plug-ins";
    fs::create_directories(plugins);
    const std::string file = "quillset-" + std::to_string(year) + ".aip";
    fs::copy_file(fs::path(QUILLSET_EXTENSIONS_DIR) / file, plugins / file);
    app = std::make_unique<ScriptedApp>(plugins / "Quillset.app", QUILLSET_SCRIPTED_APP);
    log = temp.path() / "Quillset" / ("plugin-" + std::to_string(year) + "-Intel.txt");

    host::HostOptions options;
    options.major = major;
    // The host's own output is collected here, so a failed start can quote it in the exception.
    options.out = &printed;
    hostObject = std::make_unique<host::Host>(options);
    host::installModules(*hostObject);
    QuietStdout quiet;
    if (hostObject->loadPlugin(plugins / file) != sdk::kNoError)
        throw std::runtime_error("the plug-in build did not start: " + printed.str());
}

HostedBuild::~HostedBuild()
{
    {
        QuietStdout quiet;
        // The host goes while TMPDIR is still set and the temporary folder and the application
        // still exist, since the plug-in may use them while it shuts down.
        hostObject.reset();
    }
    ::unsetenv("TMPDIR");
}

void HostedBuild::open(const nlohmann::json &document)
{
    // The counter gives each document its own file, document-1.ai, then document-2.ai, so an
    // earlier one is not overwritten.
    const fs::path file = temp.path() / ("document-" + std::to_string(++documents) + ".ai");
    std::ofstream(file) << document.dump();
    const std::string opened = run("open \"" + file.string() + "\"");
    if (opened.find("opened") == std::string::npos)
        throw std::runtime_error("the document did not open: " + opened);
}

std::string HostedBuild::run(const std::string &command)
{
    // The command's answer goes to this stream and is returned; only what is printed to standard
    // output is dropped.
    std::ostringstream out;
    QuietStdout quiet;
    hostObject->commands().run(*hostObject, command, out);
    return out.str();
}

std::vector<std::string> HostedBuild::invoke(const std::string &item,
                                             const std::vector<std::string> &script)
{
    std::string text;
    for (const std::string &line : script)
        text += line + "\n";
    // The script must be in place before the menu item runs, as the application is used during the
    // invocation.
    app->setScript(text);
    const std::string out = run("invoke \"" + item + "\"");
    if (out.find("invoked") == std::string::npos)
        throw std::runtime_error("the menu item did not run: " + out);
    return app->record();
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number starts after the six characters of "VmRSS:"; atol skips the blanks and stops
        // at the unit, so "VmRSS:  5120 kB" gives 5120. Without such a line the result is -1.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}
