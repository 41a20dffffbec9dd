// Watching the launched application: the one platform operation behind the liveness check.
#pragma once

#include <chrono>
#include <string>

#include <sys/types.h>

namespace iwpipe {

struct ProcessEnd
{
    enum class Kind {
        StillRunning, // after the wait
        Exited,       // with status 0
        Failed,       // by a signal or with a non-zero status, as `how` says
        Untold        // it has gone, but how cannot be known
    };
    Kind kind = Kind::StillRunning;
    // For a failure: "was ended by signal 9 (Killed)", "exited with status 3".
    std::string how;
};

class LivenessCheck
{
public:
    virtual ~LivenessCheck() = default;
    // Whether the process still runs. A launched process that has exited is reaped here, and
    // `end`, when given, then says how it ended ("exited with status 1", "was ended by signal 6
    // (Aborted)"; "ended" when that is unknown).
    virtual bool IsRunning(pid_t processId, std::string *end = nullptr) = 0;
    // Waits up to `limit` for the process to end and says how it ended. An ended process is
    // reaped here.
    virtual ProcessEnd AwaitEnd(pid_t processId, std::chrono::milliseconds limit) = 0;
    // The run no longer watches the process: it is reaped now if it has exited, else by a later
    // call once it has, so that no finished run leaves a zombie behind for long.
    virtual void Release(pid_t processId) = 0;
};

LivenessCheck &SystemLivenessCheck();

} // namespace iwpipe
