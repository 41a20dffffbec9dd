#include "LocalSocketServer.h"

#include "control_texts.h"
#include "message_wire.h"
#include "socket_address.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace iwpipe {

namespace {

// How often the wait for the connection wakes to check that the application still runs.
constexpr int kLivenessIntervalMs = 1000;

void CloseSocket(int &socket)
{
    if (socket >= 0) {
        ::close(socket);
        socket = -1;
    }
}

} // namespace

LocalSocketServerImpl::LocalSocketServerImpl(const std::string &pipeName, IServerCallback *callback,
                                             LivenessCheck &liveness,
                                             std::chrono::milliseconds replyLimit)
    : path_(ServerSocketPath(pipeName))
    , callback_(callback)
    , liveness_(liveness)
    , replyLimit_(replyLimit)
{}

LocalSocketServerImpl::~LocalSocketServerImpl()
{
    CloseSocket(connection_);
    CloseSocket(listening_);
}

// How the launched application has ended, waiting up to `wait` for it to end.
ProcessEnd LocalSocketServerImpl::ApplicationEnd(std::chrono::milliseconds wait)
{
    if (!applicationEnd_) {
        ProcessEnd end = liveness_.AwaitEnd(processId_, wait);
        if (end.kind == ProcessEnd::Kind::StillRunning) {
            return end;
        }
        applicationEnd_ = std::move(end);
    }
    return *applicationEnd_;
}

// The run is over without "#!child:close": the connection has gone, or the launched application
// has. An application that exited with status 0 has ended its run as the goodbye would, whatever
// it left unread; one that died fails the run, saying how; one that still runs after `wait`, or
// whose end cannot be told, ends the run as `otherwise` says.
template<typename Otherwise>
void LocalSocketServerImpl::EndWithoutGoodbye(const Otherwise &otherwise,
                                              std::chrono::milliseconds wait)
{
    const ProcessEnd end = ApplicationEnd(wait);
    switch (end.kind) {
    case ProcessEnd::Kind::Exited:
        CloseSocket(connection_);
        throw client_exited();
    case ProcessEnd::Kind::Failed:
        throw ApplicationEnded(end.how + " after it connected");
    case ProcessEnd::Kind::StillRunning:
    case ProcessEnd::Kind::Untold:
        break;
    }
    throw otherwise;
}

void LocalSocketServerImpl::Run(pid_t processId)
{
    processId_ = processId;
    Listen();
    AcceptApplication();
    buffer_.clear();
    for (;;) {
        AwaitRequest();
        switch (wire::Receive(connection_, buffer_)) {
        case wire::Received::Message:
            HandleMessage(buffer_);
            buffer_.clear();
            break;
        case wire::Received::Closed:
            EndWithoutGoodbye(client_exited());
        case wire::Received::Failed:
            // A reset is the application's end too, when it left a reply unread.
            if (errno == ECONNRESET) {
                EndWithoutGoodbye(std::runtime_error("connect:Can't recv connection"));
            }
            throw std::runtime_error("connect:Can't recv connection");
        }
    }
}

// Waits until a request (or the connection's end) can be read. The run is the launched
// application's, not its connection's: a process it started may hold a copy of the connection
// after it has ended, so the wait also watches the application. Once it has ended, a request it
// left waiting is still served, and then the run ends as the application ended.
void LocalSocketServerImpl::AwaitRequest()
{
    for (;;) {
        const bool ended = applicationEnd_.has_value();
        pollfd waiting{connection_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, ended ? 0 : kLivenessIntervalMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready != 0) {
            return; // a failed wait leaves the read to tell what is wrong
        }
        if (ended) {
            EndWithoutGoodbye(client_exited(), std::chrono::milliseconds::zero());
        }
        ApplicationEnd(std::chrono::milliseconds::zero());
    }
}

void LocalSocketServerImpl::Listen()
{
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening_ < 0) {
        throw std::runtime_error("connect:Can't create socket");
    }
    timeval timeout{1, 0};
    if (::setsockopt(listening_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0) {
        throw std::runtime_error("setsockopt failed");
    }
    SocketAddress address;
    if (!MakeSocketAddress(path_, address)) {
        throw std::runtime_error("connect:Can't bind socket");
    }
    ::unlink(path_.c_str());
    if (::bind(listening_, reinterpret_cast<const sockaddr *>(&address.address), address.length) !=
        0) {
        throw std::runtime_error("connect:Can't bind socket");
    }
    // Only the owner may connect; nobody can before listen, so nobody slips in before this.
    if (::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0) {
        throw std::runtime_error("connect:Can't bind socket");
    }
    if (::listen(listening_, 1) != 0) {
        throw std::runtime_error("connect:Can't listen socket");
    }
    connection_ = -1;
}

void LocalSocketServerImpl::AcceptApplication()
{
    for (;;) {
        pollfd waiting{listening_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kLivenessIntervalMs);
        if (ready < 0) {
            const int error = errno;
            std::printf("WARNING: error is: %d, %d\n", error, ready);
            if (error == EINTR) {
                continue;
            }
            throw std::runtime_error("Select not work");
        }
        if (ready > 0) {
            const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                throw std::runtime_error("connect:Can't accept connection");
            }
            if (IsLaunchedApplication(connection)) {
                connection_ = connection;
                // A dialog may stay open for any time between two requests.
                timeval none{0, 0};
                ::setsockopt(connection_, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof(none));
                return;
            }
            ::close(connection);
        }
        std::string end;
        if (!liveness_.IsRunning(processId_, &end)) {
            throw ApplicationEnded(end + " before it connected");
        }
    }
}

bool LocalSocketServerImpl::IsLaunchedApplication(int connection) const
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof(peer)) {
        return false;
    }
    return peer.uid == ::geteuid() && peer.pid == processId_;
}

void LocalSocketServerImpl::HandleMessage(const std::string &message)
{
    if (message.starts_with(kChildClose)) {
        CloseSocket(connection_);
        throw client_exited();
    }
    std::string reply = callback_->OnMessage(message);
    if (reply.empty()) {
        reply = kSendNothing;
    }
    // An application that has stopped reading must not hold the run: a reply of which it reads
    // nothing for the limit fails the run as a failed send does. The send may fail because the
    // application has ended: its end then ends the run, also when a process it started holds the
    // connection without reading. A connection that has gone waits for that end; one that still
    // stands only looks.
    if (!wire::Send(connection_, reply, replyLimit_)) {
        const int error = errno;
        EndWithoutGoodbye(std::runtime_error("connect:Can't send reply to server"),
                          error == EPIPE || error == ECONNRESET
                              ? kEndStatusWait
                              : std::chrono::milliseconds::zero());
    }
}

} // namespace iwpipe
