#include "LivenessCheck.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

#include <sys/wait.h>

namespace iwpipe {

namespace {

// Whether the child has ended; an ended child is reaped. A process that is not our child (or is
// already reaped) counts as ended unless it still exists.
bool HasEnded(pid_t processId)
{
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(processId, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == processId) {
        return true;
    }
    if (result == 0) {
        return false;
    }
    return !(::kill(processId, 0) == 0 || errno == EPERM);
}

class PosixLivenessCheck final : public LivenessCheck
{
public:
    bool IsRunning(pid_t processId) override { return !HasEnded(processId); }

    void Release(pid_t processId) override
    {
        std::lock_guard lock(mutex_);
        released_.push_back(processId);
        std::erase_if(released_, HasEnded);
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
