#include "ApplicationLauncher.h"
#include "LivenessCheck.h"
#include "test_support.h"

#include <iwpipe/pipe_name.h>
#include <iwpipe/server.h>
#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace iwpipe {
namespace {

using namespace std::chrono_literals;

// Answers like a tool's handler: a merge request gets its response, "empty" an empty reply,
// "boom" an exception, "kill-me <process>" a reply once that process has been killed,
// "after-end <process>" one once that process has ended, "large" a reply of 2 MiB; anything else
// is echoed.
std::string ToolHandler(const std::string &request)
{
    if (request == "empty") {
        return {};
    }
    if (request == "large") {
        return test::Pattern(2 << 20);
    }
    if (request.starts_with("after-end ")) {
        siginfo_t ended{};
        ::waitid(P_PID, static_cast<id_t>(std::stoi(request.substr(10))), &ended,
                 WEXITED | WNOWAIT); // left to reap
        return "too late";
    }
    if (request.starts_with("kill-me ")) {
        const pid_t processId = std::stoi(request.substr(8));
        ::kill(processId, SIGKILL);
        siginfo_t ended{};
        ::waitid(P_PID, static_cast<id_t>(processId), &ended, WEXITED | WNOWAIT); // left to reap
        return "too late";
    }
    if (request == "boom") {
        throw std::logic_error("handler failed");
    }
    protocol::Bottle bottle;
    if (bottle.ParseFromString(request) && bottle.has_request() &&
        bottle.request().has_mergesetparams()) {
        protocol::Bottle reply;
        reply.mutable_response()->mutable_mergesetparams()->set_error("handled");
        return reply.SerializeAsString();
    }
    return request;
}

class ToolRun : public testing::Test
{
protected:
    void SetUp() override
    {
        callback_.SetHandler(ToolHandler);
        bundle_ = test::MakeBundleOfThisProgram(folder_.Path(), "Probe.app", "Probe");
        ::setenv("QUILLSET_APPLICATION_OUTPUT", output_.c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("QUILLSET_APPLICATION_OUTPUT");
        ::unlink(SocketPath().c_str());
        ::unlink(ResultPath().c_str());
    }

    std::string SocketPath() const { return "/tmp/" + pipe_; }
    std::string ResultPath() const { return SocketPath() + ".result"; }

    std::exception_ptr Run(const std::string &mode, const std::string &bundle)
    {
        return test::CaptureException([&] { SpawnProcess(bundle, pipe_, mode, &callback_); });
    }
    std::exception_ptr Run(const std::string &mode) { return Run(mode, bundle_); }

    // What the application reported about its side of the run.
    std::string ApplicationVerdict() const
    {
        if (!test::WaitForFile(ResultPath(), 10s)) {
            return "no verdict";
        }
        std::ifstream file(ResultPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    test::TemporaryFolder folder_;
    // The applications' output, away from the shared default file.
    std::string output_ = folder_.Path() + "/logs/application-output.txt";
    std::string bundle_;
    std::string pipe_ = MakePipeName();
    test::RecordingCallback callback_;
};

TEST_F(ToolRun, ApplicationExchangesEveryKindOfMessageAndSaysGoodbye)
{
    const std::exception_ptr end = Run("roundtrip");
    EXPECT_TRUE(test::IsClientExited(end)) << test::TextOf(end);
    EXPECT_EQ(ApplicationVerdict(), "ok");
    const auto requests = callback_.Requests();
    ASSERT_EQ(requests.size(), 9u);
    EXPECT_EQ(requests[2], test::Pattern(4096));
    EXPECT_EQ(requests[4], test::Pattern(8192));
    EXPECT_EQ(requests[7], "#!child:clos");
}

TEST_F(ToolRun, PlistNamesTheExecutableOfTheBundle)
{
    const std::string bundle =
        test::MakeBundleOfThisProgram(folder_.Path(), "Other.app", "Runner", "Runner");
    EXPECT_TRUE(test::IsClientExited(Run("hello", bundle)));
    EXPECT_EQ(ApplicationVerdict(), "ok");
}

// A dialog that never opened is no run that happened: the run fails, saying how the application
// ended and where to read what it printed.
TEST_F(ToolRun, ApplicationExitingBeforeConnectingFailsTheRunWithinAboutASecond)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::TextOf(Run("exit-loudly")),
              bundle_ + " exited with status 3 before it connected; its output is in " + output_);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_TRUE(callback_.Requests().empty());
    std::ifstream file(output_);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "to standard output\nto standard error\n");
}

TEST_F(ToolRun, ApplicationKilledBeforeConnectingSaysBySignal)
{
    EXPECT_EQ(test::TextOf(Run("abort")),
              bundle_ + " was ended by signal 6 (Aborted) before it connected; its output is in " +
                  output_);
}

TEST_F(ToolRun, OutputMayStayTheHosts)
{
    ::setenv("QUILLSET_APPLICATION_OUTPUT", "-", 1);
    EXPECT_EQ(test::TextOf(Run("exit-loudly")),
              bundle_ + " exited with status 3 before it connected; its output went to the "
                        "host's own streams");
}

// Output asked to be shown goes to its file and onto the host's standard output too.
TEST_F(ToolRun, ShownOutputGoesToItsFileAndOntoStandardOutput)
{
    const auto text = [](const std::string &path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string shown = folder_.Path() + "/shown.txt";
    ::setenv("QUILLSET_APPLICATION_OUTPUT_SHOWN", "1", 1);
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int capture = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(capture, STDOUT_FILENO);
    ::close(capture);
    const std::string end = test::TextOf(Run("exit-loudly"));
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::unsetenv("QUILLSET_APPLICATION_OUTPUT_SHOWN");
    EXPECT_EQ(end,
              bundle_ + " exited with status 3 before it connected; its output is in " + output_);
    // The copy ends with the application's output, a moment after the application.
    const std::string expected = "to standard output\nto standard error\n";
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while ((text(shown) != expected || text(output_) != expected) &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(text(output_), expected);
    EXPECT_EQ(text(shown), expected);
}

// Another user may have made the shared log folder open to all and put a link in it to a file of
// the user's: the output goes into the user's private folder instead, a file of the user alone,
// and the linked file is left as it was.
TEST_F(ToolRun, DefaultOutputGoesOnlyIntoTheUsersOwnFolder)
{
    const struct
    {
        const char *name;
        uid_t owner; // of the shared folder and the link in it
    } cases[] = {{"the user's own, open to all", ::geteuid()}, {"another user's", 65534}};
    const std::string temporary = folder_.Path() + "/tmp";
    ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(temporary.c_str(), 01777), 0);
    ::unsetenv("QUILLSET_APPLICATION_OUTPUT");
    const char *savedTemporary = std::getenv("TMPDIR");
    const std::string saved = savedTemporary ? savedTemporary : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    for (const auto &prepared : cases) {
        SCOPED_TRACE(prepared.name);
        if (prepared.owner != ::geteuid() && ::geteuid() != 0) {
            std::cout << "Skipped \"" << prepared.name
                      << "\": only the administrator can hand a folder to another user\n";
            continue;
        }
        const std::string shared = temporary + "/Quillset";
        const std::string own = shared + "-" + std::to_string(::geteuid());
        const std::string victim = folder_.Path() + "/victim.txt";
        std::ofstream(victim) << "precious";
        ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
        ASSERT_EQ(::symlink(victim.c_str(), (shared + "/application-output.txt").c_str()), 0);
        ASSERT_EQ(
            ::lchown((shared + "/application-output.txt").c_str(), prepared.owner, prepared.owner),
            0);
        ASSERT_EQ(::chown(shared.c_str(), prepared.owner, prepared.owner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);

        const std::string output = own + "/application-output.txt";
        EXPECT_EQ(test::TextOf(Run("exit-loudly")),
                  bundle_ + " exited with status 3 before it connected; its output is in " +
                      output);
        EXPECT_EQ(ApplicationOutputPath(), output);
        std::ifstream linked(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(linked), {}), "precious");
        std::ifstream written(output);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
                  "to standard output\nto standard error\n");
        struct stat info
        {};
        ASSERT_EQ(::stat(output.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::filesystem::remove_all(shared);
        std::filesystem::remove_all(own);
    }
    savedTemporary ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
}

TEST_F(ToolRun, CloseTextWithTrailingBytesEndsTheRunWithoutReply)
{
    EXPECT_TRUE(test::IsClientExited(Run("close-trailing")));
    EXPECT_EQ(ApplicationVerdict(), "ok");
    EXPECT_TRUE(callback_.Requests().empty());
}

TEST_F(ToolRun, ApplicationVanishingWithoutGoodbyeEndsTheRun)
{
    EXPECT_TRUE(test::IsClientExited(Run("vanish")));
    EXPECT_EQ(ApplicationVerdict(), "ok");
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

// A dialog that dies after connecting, without "#!child:close", fails the run like one that
// died before: the text says how the application ended and where its output went. It is told
// from a plain close by its end, which follows its socket's by a moment.
struct Death
{
    const char *mode;
    const char *end;
};

void PrintTo(const Death &death, std::ostream *out)
{
    *out << death.mode;
}

class ApplicationDeath : public ToolRun, public testing::WithParamInterface<Death>
{};

TEST_P(ApplicationDeath, AfterConnectingFailsTheRunSayingHow)
{
    EXPECT_EQ(test::TextOf(Run(GetParam().mode)),
              bundle_ + " " + GetParam().end + " after it connected; its output is in " + output_);
    EXPECT_EQ(ApplicationVerdict(), "ok");
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ApplicationDeath,
    testing::Values(Death{"exit-after-hello", "exited with status 3"},
                    Death{"killed-after-hello", "was ended by signal 9 (Killed)"},
                    Death{"killed-while-pending", "was ended by signal 9 (Killed)"}),
    [](const testing::TestParamInfo<Death> &info) {
        std::string name = info.param.mode;
        std::erase(name, '-');
        return name;
    });

// An application that ends without the goodbye while a reply is due, before the reply was sent,
// leaving it unread, or in the middle of reading it: with status 0 it has ended its run normally,
// as with the goodbye; by a signal or a non-zero status the run fails, saying how.
class ApplicationLeaving : public ToolRun,
                           public testing::WithParamInterface<std::tuple<std::string, std::string>>
{
protected:
    // How a run ends whose application ended as `ending` ("0", "1": that exit status; "kill":
    // SIGKILL) without the goodbye.
    std::string EndFor(const std::string &ending) const
    {
        if (ending == "0") {
            return "client exited";
        }
        return bundle_ + " " +
               (ending == "kill" ? "was ended by signal 9 (Killed)" : "exited with status 1") +
               " after it connected; its output is in " + output_;
    }
};

std::string LeavingName(const testing::TestParamInfo<std::tuple<std::string, std::string>> &info)
{
    std::string name = std::get<0>(info.param) + "_exit_" + std::get<1>(info.param);
    std::erase(name, '-');
    return name;
}

TEST_P(ApplicationLeaving, WithAReplyDueEndsTheRunAsItEnded)
{
    const auto [moment, ending] = GetParam();
    EXPECT_EQ(test::TextOf(Run("leave:" + moment + ":" + ending)), EndFor(ending));
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ApplicationLeaving,
    testing::Combine(testing::Values<std::string>("before-reply", "unread-reply", "during-reply"),
                     testing::Values<std::string>("0", "1", "kill")),
    LeavingName);

// An application that closes its connection and takes a while to exit ends its run as it exits,
// whether it had read its reply, left it unread (its connection reset) or was in the middle of
// reading it: what it left unread does not change the outcome.
class ApplicationLingering : public ApplicationLeaving
{};

TEST_P(ApplicationLingering, AfterClosingEndsTheRunAsItEnds)
{
    const auto [moment, ending] = GetParam();
    EXPECT_EQ(test::TextOf(Run("linger:" + moment + ":" + ending)), EndFor(ending));
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ApplicationLingering,
    testing::Combine(testing::Values<std::string>("after-reply", "unread-reply", "during-reply"),
                     testing::Values<std::string>("0", "1")),
    LeavingName);

// The run is the launched application's: once it has exited with status 0, its run is over,
// though a process it started still holds a copy of the connection, idle or with a reply due
// that it does not read. That process goes only once the run has ended.
class ApplicationStartingAHolder : public ToolRun, public testing::WithParamInterface<const char *>
{
protected:
    void TearDown() override
    {
        ::unlink((ResultPath() + ".release").c_str());
        ToolRun::TearDown();
    }
};

TEST_P(ApplicationStartingAHolder, EndsItsRunWithoutWaitingForIt)
{
    const std::exception_ptr end = Run(GetParam());
    const bool holderWasThere = !std::filesystem::exists(ResultPath());
    std::ofstream(ResultPath() + ".release") << "go";
    EXPECT_TRUE(test::IsClientExited(end)) << test::TextOf(end);
    EXPECT_TRUE(holderWasThere) << "the run waited for the process holding the connection";
    EXPECT_EQ(ApplicationVerdict(), "ok");
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Holders, ApplicationStartingAHolder,
                         testing::Values("fork-idle", "fork-reply-due"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(ToolRun, HandlerExceptionEndsTheRunAndTheApplicationSeesTheEnd)
{
    EXPECT_EQ(test::TextOf(Run("await-end")), "handler failed");
    EXPECT_EQ(ApplicationVerdict(), "ok");
}

TEST_F(ToolRun, ApplicationInheritsNoDescriptorsButTheStandardStreams)
{
    const int hostFile = ::open("/dev/null", O_RDONLY); // not close-on-exec
    ASSERT_GE(hostFile, 0);
    EXPECT_TRUE(test::IsClientExited(Run("hello-fresh")));
    ::close(hostFile);
    EXPECT_EQ(ApplicationVerdict(), "ok");
}

TEST_F(ToolRun, LaunchFailureEndsTheRunBeforeAnySocketExists)
{
    EXPECT_EQ(test::TextOf(Run("hello", folder_.Path() + "/Missing.app")),
              "NSWorkspace failed to launch process, error = No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

TEST_F(ToolRun, StaleSocketFileIsReplaced)
{
    std::ofstream(SocketPath()) << "left by an earlier run";
    EXPECT_TRUE(test::IsClientExited(Run("hello")));
    EXPECT_EQ(ApplicationVerdict(), "ok");
}

TEST_F(ToolRun, ForeignPeerIsRefusedAndTheApplicationServed)
{
    std::atomic<int> foreignResult{-2};
    std::thread stranger([&] {
        const int fd = test::ConnectRaw(SocketPath());
        if (fd < 0) {
            return;
        }
        ::send(fd, "intruder", 8, MSG_NOSIGNAL);
        char byte;
        foreignResult = static_cast<int>(::recv(fd, &byte, 1, 0));
        ::close(fd);
    });
    const std::exception_ptr end = Run("late-hello");
    stranger.join();
    EXPECT_TRUE(test::IsClientExited(end)) << test::TextOf(end);
    EXPECT_LE(foreignResult.load(), 0);
    EXPECT_NE(foreignResult.load(), -2) << "the stranger never connected";
    EXPECT_EQ(ApplicationVerdict(), "ok");
    ASSERT_EQ(callback_.Requests().size(), 1u);
    EXPECT_EQ(callback_.Requests()[0], "hello");
}

class Launch : public ToolRun
{
protected:
    pid_t Start(const std::string &mode)
    {
        return SystemApplicationLauncher().LaunchProcess(
            bundle_, {"--pipe=" + pipe_, "--mode=" + mode}, nullptr);
    }
    static bool IsReaped(pid_t processId)
    {
        return ::waitpid(processId, nullptr, WNOHANG) < 0 && errno == ECHILD;
    }
    // Waits, within a generous bound, until the process has exited, leaving it to be reaped.
    static bool AwaitExit(pid_t processId)
    {
        const auto hasExited = [processId] {
            siginfo_t ended{};
            return ::waitid(P_PID, static_cast<id_t>(processId), &ended,
                            WEXITED | WNOHANG | WNOWAIT) != 0 ||
                   ended.si_pid != 0;
        };
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!hasExited()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
};

TEST_F(Launch, LivenessCheckReapsTheExitedApplication)
{
    const pid_t processId = Start("exit");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (SystemLivenessCheck().IsRunning(processId) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(SystemLivenessCheck().IsRunning(processId));
    EXPECT_TRUE(IsReaped(processId));
}

TEST_F(Launch, ReleasedApplicationIsReapedOnceItHasExited)
{
    const pid_t first = Start("sleep-exit");
    SystemLivenessCheck().Release(first);
    EXPECT_FALSE(IsReaped(first));
    ASSERT_TRUE(AwaitExit(first));
    const pid_t second = Start("exit");
    ASSERT_TRUE(AwaitExit(second));
    SystemLivenessCheck().Release(second);
    EXPECT_TRUE(IsReaped(first));
    EXPECT_TRUE(IsReaped(second));
}

} // namespace
} // namespace iwpipe
