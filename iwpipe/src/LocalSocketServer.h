// The listening side of one tool run: creates the socket, waits for the launched application,
// serves its one connection and ends by an exception (see iwpipe/server.h).
#pragma once

#include "LivenessCheck.h"

#include <iwpipe/server.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/types.h>

namespace iwpipe {

// The launched application ended before it connected, or died after it (by a signal or with a
// non-zero status, without "#!child:close"): what() says how ("exited with status 1 before it
// connected", "was ended by signal 9 (Killed) after it connected"). SpawnProcess adds the
// application and where its output went.
class ApplicationEnded : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How long the application may read nothing of a reply that waits for room. The application
// reads each reply before its next request; one that has stopped reading would otherwise hold the
// run, and the host waiting for it, for ever. One that reads, however slowly, keeps its run.
inline constexpr std::chrono::milliseconds kReplySendLimit{5000};

// How long a run whose connection has gone without "#!child:close" (closed, or reset with a reply
// unread or unsent) waits for the application to end, to learn how it ended: its status 0 ends
// the run normally, a signal or another status fails it. The process may still be tidying up
// after its socket has gone, and the host waits meanwhile. The same for every way the connection
// goes, so that what the application left unread does not change the outcome.
inline constexpr std::chrono::milliseconds kEndStatusWait{5000};

class LocalSocketServer
{
public:
    // Serves the run of the application with this process identifier; ends only by an exception.
    [[noreturn]] virtual void Run(pid_t processId) = 0;

protected:
    ~LocalSocketServer() = default;
};

class LocalSocketServerImpl final : public LocalSocketServer
{
public:
    LocalSocketServerImpl(const std::string &pipeName, IServerCallback *callback,
                          LivenessCheck &liveness = SystemLivenessCheck(),
                          std::chrono::milliseconds replyLimit = kReplySendLimit);
    ~LocalSocketServerImpl();
    LocalSocketServerImpl(const LocalSocketServerImpl &) = delete;
    LocalSocketServerImpl &operator=(const LocalSocketServerImpl &) = delete;

    [[noreturn]] void Run(pid_t processId) override;

    const std::string &SocketPath() const { return path_; }

private:
    void Listen();
    void AcceptApplication();
    bool IsLaunchedApplication(int connection) const;
    void AwaitRequest();
    void HandleMessage(const std::string &message);
    ProcessEnd ApplicationEnd(std::chrono::milliseconds wait);
    template<typename Otherwise>
    [[noreturn]] void EndWithoutGoodbye(const Otherwise &otherwise,
                                        std::chrono::milliseconds wait = kEndStatusWait);

    int listening_ = -1;
    int connection_ = -1;
    std::string buffer_;
    std::string path_;
    IServerCallback *callback_;
    pid_t processId_ = 0;
    // How the launched application ended, once known: it has been reaped, so it cannot be asked
    // again.
    std::optional<ProcessEnd> applicationEnd_;
    LivenessCheck &liveness_;
    std::chrono::milliseconds replyLimit_;
};

} // namespace iwpipe
