// Round trips of one request and its echoed reply between two processes, at 128 B, 4 KiB,
// 64 KiB, 256 KiB and 1 MiB: through the transport (this process is the application's client, a
// forked child serves as the plug-in's server) and through a bare Unix socket whose two ends
// know the size and do nothing but write and read it. Batches of the two alternate, each pair on
// the same two cores. Goal: the transport at most 2x the bare socket at every size.
//
//     iwpipe_roundtrip_benchmark [pairs]
#include "LivenessCheck.h"
#include "LocalSocketServer.h"

#include <benchkit/Table.h>
#include <iwpipe/client.h>
#include <iwpipe/pipe_name.h>
#include <iwpipe/server.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two ends of every pair run on the same two cores, this process on one and its echoing child
// on the other, so neither the transport nor the bare socket gains or loses by where the
// scheduler happens to place a pair.
int gClientCore = -1;
int gServerCore = -1;

void chooseCores()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int core = 0; core < CPU_SETSIZE && gServerCore < 0; ++core) {
        if (CPU_ISSET(core, &allowed))
            (gClientCore < 0 ? gClientCore : gServerCore) = core;
    }
}

void runOn(int core)
{
    if (core < 0 || gServerCore < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ::sched_setaffinity(0, sizeof one, &one);
}

class Echo : public iwpipe::IServerCallback
{
public:
    std::string OnMessage(const std::string &request) override { return request; }
};

class AlwaysRunning : public iwpipe::LivenessCheck
{
public:
    bool IsRunning(pid_t, std::string *) override { return true; }
    iwpipe::ProcessEnd AwaitEnd(pid_t, std::chrono::milliseconds) override { return {}; }
    void Release(pid_t) override {}
};

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, MSG_WAITALL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A child that echoes messages of `size` bytes on its end of a socket pair until it closes.
class BareEcho
{
public:
    explicit BareEcho(std::size_t size)
        : size_(size)
        , buffer_(size)
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            std::abort();
        child_ = ::fork();
        if (child_ == 0) {
            runOn(gServerCore);
            ::close(fds[0]);
            std::vector<char> message(size);
            while (readAll(fds[1], message.data(), size) && writeAll(fds[1], message.data(), size))
                ;
            ::_exit(0);
        }
        ::close(fds[1]);
        socket_ = fds[0];
    }
    ~BareEcho()
    {
        ::close(socket_);
        ::waitpid(child_, nullptr, 0);
    }
    void roundTrip(const std::string &message)
    {
        if (!writeAll(socket_, message.data(), size_) || !readAll(socket_, buffer_.data(), size_))
            std::abort();
    }

private:
    std::size_t size_;
    std::vector<char> buffer_;
    int socket_ = -1;
    pid_t child_ = -1;
};

// A child serving the transport's server with an echo callback; this process connects to it.
class TransportEcho
{
public:
    TransportEcho()
    {
        const std::string pipe = iwpipe::MakePipeName();
        path_ = "/tmp/" + pipe;
        const pid_t client = ::getpid();
        child_ = ::fork();
        if (child_ == 0) {
            runOn(gServerCore);
            Echo echo;
            AlwaysRunning running;
            iwpipe::LocalSocketServerImpl server(pipe, &echo, running);
            try {
                server.Run(client);
            } catch (...) {
            }
            ::_exit(0);
        }
        while (!connection_) {
            try {
                connection_.reset(iwpipe::ConnectToServer(pipe));
            } catch (const std::exception &) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    ~TransportEcho()
    {
        connection_->Request("#!child:close");
        ::waitpid(child_, nullptr, 0);
        ::unlink(path_.c_str());
    }
    void roundTrip(const std::string &message)
    {
        if (connection_->Request(message).size() != message.size())
            std::abort();
    }

private:
    std::string path_;
    pid_t child_ = -1;
    std::unique_ptr<iwpipe::IServerConnection> connection_;
};

std::string sizeText(std::size_t size)
{
    if (size >= (1u << 20))
        return std::to_string(size >> 20) + " MiB";
    if (size >= 1024)
        return std::to_string(size >> 10) + " KiB";
    return std::to_string(size) + " B";
}

} // namespace

int main(int argc, char **argv)
{
    const int pairs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    chooseCores();
    runOn(gClientCore);

    // The client reports every reply on standard output; that goes to /dev/null while measuring,
    // the rows to where standard output was.
    std::fflush(stdout);
    const int rows = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);

    for (const std::size_t size : {128u, 4096u, 65536u, 262144u, 1048576u}) {
        const std::string message(size, 'q');
        // About 20 ms of round trips per batch.
        const int rounds = static_cast<int>(std::clamp<std::size_t>((8u << 20) / size, 10, 2000));
        ::dup2(devNull, STDOUT_FILENO);
        std::vector<benchkit::Pair> figures;
        {
            BareEcho bare(size);
            TransportEcho transport;
            auto batch = [&](auto &echo) {
                return benchkit::seconds([&] {
                           for (int i = 0; i < rounds; ++i)
                               echo.roundTrip(message);
                       }) /
                       rounds;
            };
            figures = benchkit::interleave(
                pairs, [&] { return batch(transport); }, [&] { return batch(bare); });
        }
        std::fflush(stdout);
        ::dup2(rows, STDOUT_FILENO);
        benchkit::printRow("round trip " + sizeText(size) + ", two processes (bare socket)",
                           figures, benchkit::Unit::Seconds, benchkit::ratioAtMost(2.0, figures));
    }
    ::close(rows);
    ::close(devNull);
    return 0;
}
