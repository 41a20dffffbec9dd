#include "LivenessCheck.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace iwpipe {

namespace {

std::string EndOf(int status)
{
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "was ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
    return "ended";
}

// Whether the child has ended; an ended child is reaped, and `end` (when given) says how. A
// process that is not our child (or is already reaped) counts as ended unless it still exists.
bool HasEnded(pid_t processId, std::string *end = nullptr)
{
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(processId, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == processId) {
        if (end) {
            *end = EndOf(status);
        }
        return true;
    }
    if (result == 0) {
        return false;
    }
    if (::kill(processId, 0) == 0 || errno == EPERM) {
        return false;
    }
    if (end) {
        *end = "ended";
    }
    return true;
}

class PosixLivenessCheck final : public LivenessCheck
{
public:
    bool IsRunning(pid_t processId, std::string *end) override { return !HasEnded(processId, end); }

    void Release(pid_t processId) override
    {
        std::lock_guard lock(mutex_);
        released_.push_back(processId);
        std::erase_if(released_, [](pid_t released) { return HasEnded(released); });
    }

private:
    std::mutex mutex_; // runs of several documents may end on different threads
    std::vector<pid_t> released_;
};

} // namespace

LivenessCheck &SystemLivenessCheck()
{
    static PosixLivenessCheck check;
    return check;
}

} // namespace iwpipe
