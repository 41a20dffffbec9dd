// The process tests' program. Started with "--pipe=" and "--mode=" it plays the application of
// a tool run (as the server launches it); otherwise it runs the tests.
#include "test_support.h"

#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using iwpipe::test::Pattern;

// Collects what went wrong in the application's run; the parent reads it from the result file.
class Verdict
{
public:
    void Expect(bool condition, const std::string &what)
    {
        if (!condition) {
            failures_ += what + "; ";
        }
    }
    void Write(const std::string &path) const
    {
        std::ofstream(path + ".partial") << (failures_.empty() ? "ok" : failures_);
        std::rename((path + ".partial").c_str(), path.c_str());
    }

private:
    std::string failures_;
};

void ExpectBottleReply(iwpipe::IServerConnection &connection, Verdict &verdict)
{
    protocol::Bottle request;
    protocol::MergeRequestSetParams *params = request.mutable_request()->mutable_mergesetparams();
    params->set_hdelimiter("\t");
    params->set_vdelimiter("\n");
    params->set_resetstyles(true);
    protocol::Bottle reply;
    verdict.Expect(reply.ParseFromString(connection.Request(request.SerializeAsString())),
                   "bottle reply does not parse");
    verdict.Expect(reply.has_response() && reply.response().has_mergesetparams() &&
                       reply.response().mergesetparams().error() == "handled",
                   "bottle reply is not the merge response");
}

// Ends the way `ending` says ("0", "1": that exit status; "kill": SIGKILL) without the goodbye.
[[noreturn]] void EndAs(const std::string &ending)
{
    if (ending == "kill") {
        ::raise(SIGKILL);
    }
    ::_exit(ending == "0" ? 0 : 1);
}

// Sends one request and ends without the goodbye, at the moment that `how`
// ("<moment>:<ending>") names: "before-reply" as soon as the request is out (the handler replies
// only once this process has ended), "unread-reply" once the reply has arrived, "during-reply"
// after reading the start of a reply too large for the socket's queue, "after-reply" once it has
// read the whole reply. With `linger`, it closes its connection first and takes 3 seconds more to
// end, as an application that tidies up before it exits.
int LeaveWithoutGoodbye(const std::string &pipe, const std::string &how, bool linger)
{
    const std::string moment = how.substr(0, how.find(':'));
    const std::string ending = how.substr(how.find(':') + 1);
    const int socket = iwpipe::test::ConnectRaw("/tmp/" + pipe);
    if (socket < 0) {
        return 2;
    }
    const std::string request = moment == "before-reply" ? "after-end " + std::to_string(::getpid())
                                : moment == "during-reply" ? std::string("large")
                                                           : std::string("hello");
    if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        return 2;
    }
    if (moment != "before-reply") {
        // The echo of "hello" is the whole reply.
        std::string start(moment == "during-reply"  ? 65536
                          : moment == "after-reply" ? request.size()
                                                    : 1,
                          '\0');
        if (::recv(socket, start.data(), start.size(),
                   moment == "unread-reply" ? MSG_PEEK : MSG_WAITALL) <= 0) {
            return 2;
        }
    }
    if (linger) {
        ::close(socket);
        std::this_thread::sleep_for(std::chrono::seconds(3));
    }
    EndAs(ending);
}

// Sends one request and forks; the application exits with status 0 while the process it started
// keeps a copy of the connection until the file "<result>.release" appears (or 30 seconds have
// passed), and only then writes the result file and goes. With `idle` the application has read
// its reply first; else a reply too large for the socket's queue is due, and nobody reads it.
int LeaveAChildHoldingTheConnection(const std::string &pipe, bool idle,
                                    const std::string &resultPath)
{
    const int socket = iwpipe::test::ConnectRaw("/tmp/" + pipe);
    const std::string request = idle ? "hello" : "large";
    if (socket < 0 || ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) !=
                          static_cast<ssize_t>(request.size())) {
        return 2;
    }
    std::string reply(request.size(), '\0');
    if (idle && ::recv(socket, reply.data(), reply.size(), MSG_WAITALL) <= 0) {
        return 2;
    }
    const pid_t child = ::fork();
    if (child != 0) {
        ::_exit(child > 0 ? 0 : 2);
    }
    iwpipe::test::WaitForFile(resultPath + ".release", std::chrono::seconds(30));
    Verdict().Write(resultPath);
    ::_exit(0);
}

int RunAsApplication(int argc, char **argv)
{
    if (argc != 3 || std::strncmp(argv[1], "--pipe=", 7) != 0 ||
        std::strncmp(argv[2], "--mode=", 7) != 0) {
        return 2;
    }
    const std::string pipe = argv[1] + 7;
    const std::string mode = argv[2] + 7;
    const std::string resultPath = "/tmp/" + pipe + ".result";
    Verdict verdict;

    if (mode == "exit") {
        return 0;
    }
    if (mode == "exit-loudly") {
        std::fputs("to standard output\n", stdout);
        std::fflush(stdout);
        std::fputs("to standard error\n", stderr);
        return 3;
    }
    if (mode == "abort") {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    if (mode == "hello-fresh") {
        for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
            verdict.Expect(::fcntl(fd, F_GETFD) < 0, "inherited descriptor " + std::to_string(fd));
        }
    }
    if (mode == "sleep-exit") {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    }
    if (mode == "late-hello") {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    if (mode.starts_with("leave:") || mode.starts_with("linger:")) {
        const bool linger = mode.starts_with("linger:");
        return LeaveWithoutGoodbye(pipe, mode.substr(mode.find(':') + 1), linger);
    }
    if (mode == "fork-idle" || mode == "fork-reply-due") {
        return LeaveAChildHoldingTheConnection(pipe, mode == "fork-idle", resultPath);
    }
    // The launch is reported before the server listens; a real application spends far longer
    // starting up than this program, so it may retry where the application connects once.
    std::unique_ptr<iwpipe::IServerConnection> connection;
    try {
        connection = iwpipe::test::ConnectWhenListening(pipe);
    } catch (const std::exception &error) {
        verdict.Expect(false, std::string("connect: ") + error.what());
        verdict.Write(resultPath);
        return 1;
    }

    try {
        if (mode == "roundtrip") {
            for (const std::size_t size : {1u, 4095u, 4096u, 4097u, 8192u, 40000u}) {
                verdict.Expect(connection->Request(Pattern(size)) == Pattern(size),
                               "echo of " + std::to_string(size) + " bytes");
            }
            verdict.Expect(connection->Request("empty") == "#!send:nothing", "empty reply");
            verdict.Expect(connection->Request("#!child:clos") == "#!child:clos",
                           "shortened close text");
            ExpectBottleReply(*connection, verdict);
            verdict.Expect(connection->Request("#!child:close").empty(), "close has a reply");
        } else if (mode == "hello" || mode == "late-hello" || mode == "hello-fresh") {
            verdict.Expect(connection->Request("hello") == "hello", "hello");
            verdict.Expect(connection->Request("#!child:close").empty(), "close has a reply");
        } else if (mode == "close-trailing") {
            verdict.Expect(connection->Request("#!child:close with trailing bytes").empty(),
                           "close has a reply");
        } else if (mode == "vanish") {
            verdict.Expect(connection->Request("hello") == "hello", "hello");
            verdict.Write(resultPath);
            ::_exit(0);
        } else if (mode == "exit-after-hello") {
            verdict.Expect(connection->Request("hello") == "hello", "hello");
            verdict.Write(resultPath);
            ::_exit(3);
        } else if (mode == "killed-after-hello") {
            verdict.Expect(connection->Request("hello") == "hello", "hello");
            verdict.Write(resultPath);
            ::raise(SIGKILL);
        } else if (mode == "killed-while-pending") {
            verdict.Write(resultPath);
            connection->Request("kill-me " + std::to_string(::getpid()));
        } else if (mode == "await-end") {
            verdict.Expect(connection->Request("boom").empty(), "reply after the handler threw");
        } else {
            verdict.Expect(false, "unknown mode " + mode);
        }
    } catch (const std::exception &error) {
        verdict.Expect(false, error.what());
    }
    verdict.Write(resultPath);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mode=", 7) == 0) {
            return RunAsApplication(argc, argv);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
