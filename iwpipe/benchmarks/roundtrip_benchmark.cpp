// Round-trip time of one small request and its reply through Request and OnMessage, beside a
// bare Unix-socket ping-pong of the same size measured in the same run. Goal: the transport
// within 3x of the bare ping-pong (median).
#include "LivenessCheck.h"
#include "LocalSocketServer.h"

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
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMessageSize = 128;
constexpr int kWarmUp = 500;

class Echo : public iwpipe::IServerCallback
{
public:
    std::string OnMessage(const std::string &request) override { return request; }
};

class AlwaysRunning : public iwpipe::LivenessCheck
{
public:
    bool IsRunning(pid_t) override { return true; }
    void Release(pid_t) override {}
};

struct Figures
{
    double median;
    double p99;
};

Figures Summarise(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

template<typename RoundTrip>
Figures Measure(int rounds, RoundTrip roundTrip)
{
    for (int i = 0; i < kWarmUp; ++i) {
        roundTrip();
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        roundTrip();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Summarise(std::move(micros));
}

Figures MeasureTransport(int rounds, const std::string &message)
{
    const std::string pipe = iwpipe::MakePipeName();
    Echo echo;
    AlwaysRunning running;
    iwpipe::LocalSocketServerImpl server(pipe, &echo, running);
    std::thread serving([&] {
        try {
            server.Run(::getpid());
        } catch (...) {
        }
    });

    // The client reports every reply on standard output; keep that out of the figures' way.
    std::fflush(stdout);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);

    std::unique_ptr<iwpipe::IServerConnection> connection;
    while (!connection) {
        try {
            connection.reset(iwpipe::ConnectToServer(pipe));
        } catch (const std::exception &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    const Figures figures = Measure(rounds, [&] {
        if (connection->Request(message).size() != message.size()) {
            std::abort();
        }
    });
    connection->Request("#!child:close");
    std::fflush(stdout);
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
    ::close(devNull);
    serving.join();
    ::unlink(("/tmp/" + pipe).c_str());
    return figures;
}

Figures MeasureBarePingPong(int rounds, const std::string &message)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        std::abort();
    }
    std::thread echo([fd = fds[1]] {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof(buffer))) > 0) {
            if (::write(fd, buffer, static_cast<std::size_t>(n)) != n) {
                break;
            }
        }
    });
    char buffer[4096];
    const Figures figures = Measure(rounds, [&] {
        if (::write(fds[0], message.data(), message.size()) !=
                static_cast<ssize_t>(message.size()) ||
            ::read(fds[0], buffer, sizeof(buffer)) != static_cast<ssize_t>(message.size())) {
            std::abort();
        }
    });
    ::shutdown(fds[0], SHUT_WR);
    echo.join();
    ::close(fds[0]);
    ::close(fds[1]);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    const std::string message(kMessageSize, 'q');

    const Figures bare = MeasureBarePingPong(rounds, message);
    const Figures transport = MeasureTransport(rounds, message);

    std::printf("round trips: %d of %zu bytes\n", rounds, kMessageSize);
    std::printf("%-34s median %8.2f us   p99 %8.2f us\n", "bare Unix-socket ping-pong", bare.median,
                bare.p99);
    std::printf("%-34s median %8.2f us   p99 %8.2f us\n", "iwpipe Request/OnMessage",
                transport.median, transport.p99);
    std::printf("ratio to bare: median %.2fx, p99 %.2fx (goal: within 3x)\n",
                transport.median / bare.median, transport.p99 / bare.p99);
    return 0;
}
