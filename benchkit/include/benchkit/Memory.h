// The process's resident memory as the benchmarks read it: a figure of /proc/self/status, the
// peak started afresh before the part being measured, and parts run in processes of their own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace benchkit {

// A field of /proc/self/status given in kB ("VmRSS", "VmHWM"), in bytes; 0 where it is missing.
inline std::size_t statusBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(prefix.size())) * 1024;
    return 0;
}

// Sets the peak resident memory (VmHWM) back to the memory resident now.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs this program (`self`: its argv[0]) again once for each argument, one process at a time,
// so that each run's memory is its own and not what an earlier one left; the number of runs that
// did not end with status 0.
inline int runEachAlone(const char *self, std::initializer_list<const char *> arguments)
{
    int failures = 0;
    for (const char *argument : arguments) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", self, argument, static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures;
}

} // namespace benchkit
