// The process's resident memory as the benchmarks read it: a figure of /proc/self/status, and
// the peak started afresh before the part being measured.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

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

} // namespace benchkit
