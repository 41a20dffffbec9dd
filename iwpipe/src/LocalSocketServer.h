// The listening side of one tool run: creates the socket, waits for the launched application,
// serves its one connection and ends by an exception (see iwpipe/server.h).
#pragma once

#include "LivenessCheck.h"

#include <iwpipe/server.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <sys/types.h>

namespace iwpipe {

// The launched application ended before it connected, so the run never started: what() says
// how ("exited with status 1 before it connected"). SpawnProcess adds the application and where
// its output went.
class ApplicationEndedEarly : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How long one reply may take to go out. The application reads each reply before its next
// request; one that has stopped reading would otherwise hold the run, and the host waiting for
// it, for ever.
inline constexpr std::chrono::milliseconds kReplySendLimit{5000};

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
    void HandleMessage(const std::string &message);

    int listening_ = -1;
    int connection_ = -1;
    std::string buffer_;
    std::string path_;
    IServerCallback *callback_;
    pid_t processId_ = 0;
    LivenessCheck &liveness_;
    std::chrono::milliseconds replyLimit_;
};

} // namespace iwpipe
