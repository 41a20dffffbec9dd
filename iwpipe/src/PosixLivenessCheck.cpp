#include "LivenessCheck.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Whether the child has ended; an ended child is reaped, and `status` then holds its wait
// status when it can be known. A process that is not our child (or is already reaped) counts as
// ended unless it still exists.
bool HasEnded(pid_t processId, std::optional<int> &status)
{
    int waited = 0;
    pid_t result;
    do {
        result = ::waitpid(processId, &waited, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == processId) {
        status = waited;
        return true;
    }
    if (result == 0) {
        return false;
    }
    status.reset();
    return !(::kill(processId, 0) == 0 || errno == EPERM);
}

bool HasEnded(pid_t processId, std::string *end = nullptr)
{
    std::optional<int> status;
    if (!HasEnded(processId, status)) {
        return false;
    }
    if (end) {
        *end = status ? EndOf(*status) : "ended";
    }
    return true;
}

class PosixLivenessCheck final : public LivenessCheck
{
public:
    bool IsRunning(pid_t processId, std::string *end) override { return !HasEnded(processId, end); }

    ProcessEnd AwaitEnd(pid_t processId, std::chrono::milliseconds limit) override
    {
        // The connection goes as the process ends, a moment before its status can be read.
        constexpr std::chrono::milliseconds kInterval{5};
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::optional<int> status;
        while (!HasEnded(processId, status)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return {ProcessEnd::Kind::StillRunning, {}};
            }
            std::this_thread::sleep_for(kInterval);
        }
        if (!status) {
            return {ProcessEnd::Kind::Untold, {}};
        }
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
            return {ProcessEnd::Kind::Exited, {}};
        }
        return {ProcessEnd::Kind::Failed, EndOf(*status)};
    }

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
