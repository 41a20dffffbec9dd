#include "ApplicationLauncher.h"
#include "LivenessCheck.h"
#include "LocalSocketServer.h"

#include <iwpipe/server.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace iwpipe {

namespace {

// Hands the launched process back to the liveness check however the run ends.
class ReleaseWhenDone
{
public:
    ReleaseWhenDone(LivenessCheck &liveness, pid_t processId)
        : liveness_(liveness)
        , processId_(processId)
    {}
    ~ReleaseWhenDone() { liveness_.Release(processId_); }
    ReleaseWhenDone(const ReleaseWhenDone &) = delete;
    ReleaseWhenDone &operator=(const ReleaseWhenDone &) = delete;

private:
    LivenessCheck &liveness_;
    pid_t processId_;
};

} // namespace

void SpawnProcess(const std::string &applicationPath, const std::string &pipeName,
                  const std::string &mode, IServerCallback *callback)
{
    LivenessCheck &liveness = SystemLivenessCheck();
    LocalSocketServerImpl server(pipeName, callback, liveness);
    const std::vector<std::string> arguments{"--pipe=" + pipeName, "--mode=" + mode};
    std::string output;
    const pid_t processId =
        SystemApplicationLauncher().LaunchProcess(applicationPath, arguments, &output);
    ReleaseWhenDone release(liveness, processId);
    try {
        server.Run(processId);
    } catch (const ApplicationEnded &ended) {
        // A dialog that never opened, or died, is a failed run, and the user needs to know why.
        throw std::runtime_error(applicationPath + " " + ended.what() + "; " +
                                 (output.empty()
                                      ? std::string("its output went to the host's own streams")
                                      : "its output is in " + output));
    }
}

} // namespace iwpipe
