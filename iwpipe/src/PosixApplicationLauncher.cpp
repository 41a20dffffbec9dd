#include "ApplicationLauncher.h"

#include <logfiles/LogFolder.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace iwpipe {

namespace {

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string DecodeXmlText(const std::string &text)
{
    static const std::pair<std::string, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        for (const auto &[entity, character] : kEntities) {
            if (text.compare(i, entity.size(), entity) == 0) {
                result += character;
                i += entity.size();
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            result += text[i++];
        }
    }
    return result;
}

// The value of the CFBundleExecutable key of an XML property list; false when it has none.
bool ReadPlistExecutable(const std::string &plistPath, std::string &executable)
{
    std::ifstream file(plistPath, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string plist((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const std::string key = "<key>CFBundleExecutable</key>";
    std::size_t at = plist.find(key);
    if (at == std::string::npos) {
        return false;
    }
    at = plist.find_first_not_of(" \t\r\n", at + key.size());
    const std::string open = "<string>";
    if (at == std::string::npos || plist.compare(at, open.size(), open) != 0) {
        return false;
    }
    at += open.size();
    const std::size_t end = plist.find("</string>", at);
    if (end == std::string::npos) {
        return false;
    }
    executable = DecodeXmlText(plist.substr(at, end - at));
    return true;
}

[[noreturn]] void FailLaunch(int error)
{
    throw std::runtime_error("NSWorkspace failed to launch process, error = " +
                             std::generic_category().message(error));
}

constexpr char kOutputName[] = "application-output.txt";

// The file for a launched application's output, open and emptied, and its path; none (-1 and an
// empty path) when the output stays the host's. The default file is created in the run's log
// folder (logfiles/LogFolder.h), beside the logs, without following a link.
struct Output
{
    int file = -1;
    std::string path;
};

Output OpenOutput()
{
    Output output;
    const char *chosen = std::getenv("QUILLSET_APPLICATION_OUTPUT");
    if (chosen && *chosen) {
        if (std::string(chosen) != "-") {
            output.path = chosen;
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(output.path).parent_path(),
                                                ignored);
            output.file = ::open(output.path.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        }
    } else if (const auto folder =
                   logfiles::chooseLogFolder(logfiles::sharedLogFolder(), true, [&](int candidate) {
                       output.file = logfiles::createLogFile(candidate, kOutputName);
                       return output.file >= 0;
                   })) {
        ::close(folder->fd);
        output.path = folder->path + "/" + kOutputName;
    }
    if (output.file > STDERR_FILENO) {
        return output;
    }
    if (output.file >= 0) {
        ::close(output.file); // the host runs without standard streams: leave them alone
    }
    return {};
}

// Whether the output, besides going to its file, is also shown on the host's standard output.
bool OutputShown()
{
    const char *shown = std::getenv("QUILLSET_APPLICATION_OUTPUT_SHOWN");
    return shown && *shown && std::string(shown) != "0";
}

void WriteAll(int descriptor, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return; // a closed terminal or a full disk loses the rest, never the application
        }
        data += written;
        size -= written;
    }
}

// Starts a process that copies what `source` carries into `file` and onto standard output until
// its last writer closes it. The process is a grandchild, left to the system to reap, so it
// outlives the run as the application may. False when it could not be started.
bool StartCopier(int source, int file)
{
    const pid_t middle = ::fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        // The host has other threads: only async-signal-safe calls from here on.
        if (::fork() == 0) {
            struct sigaction ignore
            {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGPIPE, &ignore, nullptr);
            ::dup2(source, STDIN_FILENO);
            ::dup2(file, STDERR_FILENO);
            ::close_range(STDERR_FILENO + 1, ~0U, 0);
            char buffer[4096];
            for (;;) {
                const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (size < 0 && errno == EINTR) {
                    continue;
                }
                if (size <= 0) {
                    break;
                }
                WriteAll(STDERR_FILENO, buffer, size);
                WriteAll(STDOUT_FILENO, buffer, size);
            }
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Where the application writes: its file, or, when the output is shown too, a pipe whose copier
// writes into the file and onto the host's standard output. -1 when the output stays the host's.
int ApplicationWritesTo(int outputFile)
{
    if (outputFile < 0 || !OutputShown()) {
        return outputFile;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return outputFile;
    }
    if (ends[0] <= STDERR_FILENO || ends[1] <= STDERR_FILENO || !StartCopier(ends[0], outputFile)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return outputFile;
    }
    ::close(ends[0]);
    ::close(outputFile);
    return ends[1];
}

class PosixApplicationLauncher final : public ApplicationLauncher
{
public:
    pid_t LaunchProcess(const std::string &applicationPath,
                        const std::vector<std::string> &arguments, std::string *output) override
    {
        const std::string executable = BundleExecutable(applicationPath);
        if (executable.empty()) {
            FailLaunch(applicationPath.empty() ? ENOENT : EINVAL);
        }
        const std::string program =
            WithoutTrailingSlashes(applicationPath) + "/Contents/MacOS/" + executable;

        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &argument : arguments) {
            argv.push_back(const_cast<char *>(argument.c_str()));
        }
        argv.push_back(nullptr);

        // The application starts with a clean signal state whatever the calling thread had.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        // Like an application started by the desktop, it inherits none of the host's files or
        // sockets, and neither its terminal: no input, and the output goes to its file.
        const Output opened = OpenOutput();
        const int outputFile = ApplicationWritesTo(opened.file);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (outputFile >= 0) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, outputFile, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&actions, outputFile, STDERR_FILENO);
        }
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

        pid_t processId = 0;
        const int error =
            posix_spawn(&processId, program.c_str(), &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (outputFile >= 0) {
            ::close(outputFile);
        }
        if (output) {
            *output = opened.path;
        }
        if (error != 0) {
            FailLaunch(error);
        }
        return processId;
    }
};

} // namespace

std::string BundleExecutable(const std::string &bundlePath)
{
    const std::string bundle = WithoutTrailingSlashes(bundlePath);
    if (bundle.empty()) {
        return {};
    }
    std::string executable;
    if (ReadPlistExecutable(bundle + "/Contents/Info.plist", executable)) {
        if (executable.empty() || executable == "." || executable == ".." ||
            executable.find('/') != std::string::npos) {
            return {};
        }
        return executable;
    }
    std::string name = bundle.substr(bundle.find_last_of('/') + 1);
    if (name.ends_with(".app") && name.size() > 4) {
        name.resize(name.size() - 4);
    }
    return name;
}

std::string ApplicationOutputPath()
{
    const char *chosen = std::getenv("QUILLSET_APPLICATION_OUTPUT");
    if (chosen && *chosen) {
        return std::string(chosen) == "-" ? std::string() : std::string(chosen);
    }
    const auto folder = logfiles::chooseLogFolder(logfiles::sharedLogFolder());
    if (!folder) {
        return {};
    }
    ::close(folder->fd);
    return folder->path + "/" + kOutputName;
}

ApplicationLauncher &SystemApplicationLauncher()
{
    static PosixApplicationLauncher launcher;
    return launcher;
}

} // namespace iwpipe
