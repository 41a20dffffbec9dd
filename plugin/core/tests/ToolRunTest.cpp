// Tool runs end to end: a communicator launches the scripted application, serves its requests
// on the main thread inside the modal loop, and reports how the run ended.
//
// The application is looked for beside the file that holds the plug-in code, here this
// program; so the program first copies itself into a temporary folder beside a scripted
// application and runs the tests from there.

#include "plugin/core/ToolRun.h"
#include "plugin/core/BaseCommunicator.h"
#include "plugin/core/Exception.h"
#include "plugin/core/PackResponse.h"

#include "RunFromOwnFolder.h"
#include "ScriptedApp.h"
#include "TempFolder.h"

#include "platform/MainThread.h"
#include "sdk/SuiteList.h"

#include <iwpipe/server.h>
#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr const char *copiedEnvironment = "QUILLSET_TOOL_RUN_TEST_COPY";

// The host's error alerts, as the tool runs show them.
std::vector<std::string> alerts;

const sdk::UserSuite userSuite = [] {
    sdk::UserSuite s;
    s.errorAlert = [](const ai::UnicodeString &message) {
        EXPECT_TRUE(qplatform::isMainThread());
        alerts.push_back(message.toUtf8());
        return sdk::kNoError;
    };
    return s;
}();

// A tool that answers merge requests and misbehaves on demand.
class EchoCommunicator : public BaseCommunicator
{
public:
    enum class Behaviour {
        Answer,
        ThrowStandard,
        ThrowOther,
        ThrowException,
        Empty,
        WrongType,
        LargeReply
    };
    // The size of the error text of a large reply.
    static constexpr std::size_t largeReplyText = 3 << 20;

    EchoCommunicator(Behaviour behaviour, std::vector<std::string> &seen)
        : BaseCommunicator("merge")
        , behaviour(behaviour)
        , seen(seen)
    {}

    std::string handleRequest(const std::string &request) override
    {
        EXPECT_TRUE(qplatform::isMainThread());
        EXPECT_EQ(qplatform::modalDepth(), 1);
        protocol::Bottle bottle;
        bottle.ParsePartialFromString(request);
        seen.push_back(bottle.has_request() ? bottle.request().mergesetparams().hdelimiter() : "?");
        switch (behaviour) {
        case Behaviour::ThrowStandard:
            throw std::runtime_error("Merge failed badly");
        case Behaviour::ThrowOther:
            throw 42;
        case Behaviour::ThrowException:
            throw Exception(sdk::kCantHappenError, "Can't merge");
        case Behaviour::Empty:
            return {};
        case Behaviour::WrongType:
            return packResponse(protocol::MergeRequestDone());
        case Behaviour::LargeReply: {
            protocol::MergeResponseSetParams large;
            large.set_error(std::string(largeReplyText, 'x'));
            return packResponse(large);
        }
        case Behaviour::Answer:
            break;
        }
        protocol::MergeResponseSetParams response;
        response.set_error("got " + seen.back());
        return packResponse(response);
    }

private:
    Behaviour behaviour;
    std::vector<std::string> &seen;
};

class ToolRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        app =
            new ScriptedApp(fs::path(companionAppFolder()) / "Quillset.app", QUILLSET_SCRIPTED_APP);
    }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }
    static std::string companionAppFolder()
    {
        return fs::read_symlink("/proc/self/exe").parent_path().string();
    }

    void SetUp() override
    {
        qplatform::claimMainThread();
        saved = sdk::suites();
        sdk::suites().user = &userSuite;
        alerts.clear();
    }
    void TearDown() override { sdk::suites() = saved; }

    // Runs one tool dialog the way a tool's menu entry does.
    std::vector<std::string>
    run(const std::string &script,
        EchoCommunicator::Behaviour behaviour = EchoCommunicator::Behaviour::Answer)
    {
        app->setScript(script);
        std::vector<std::string> seen;
        runToolDialog<EchoCommunicator>(behaviour, seen);
        EXPECT_EQ(qplatform::modalDepth(), 0);
        return seen;
    }

    static ScriptedApp *app;
    sdk::SuitePointers saved;
};

ScriptedApp *ToolRunTest::app = nullptr;

const std::string twoRequests =
    "request request { mergeSetParams { hdelimiter: \"first\" vdelimiter: \"\" resetStyles: "
    "false } }\n"
    "request request { mergeSetParams { hdelimiter: \"second\" vdelimiter: \"\" resetStyles: "
    "true } }\n";

TEST_F(ToolRunTest, NormalEndShowsNoAlert)
{
    const auto seen = run(twoRequests + "end close\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(alerts.empty());
    const auto record = app->record();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_TRUE(
        std::regex_match(record[0], std::regex("args --pipe=quillset_pipe_[a-z]{10} --mode=merge")))
        << record[0];
    EXPECT_EQ(record[1], "reply response { mergeSetParams { error: \"got first\" } }");
    EXPECT_EQ(record[2], "reply response { mergeSetParams { error: \"got second\" } }");
    EXPECT_EQ(record[3], "ended close");
}

TEST_F(ToolRunTest, ApplicationExitingWithoutGoodbyeIsANormalEnd)
{
    const auto seen = run(twoRequests + "end disconnect\n");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(app->record().back(), "ended disconnect");
}

// A dialog that dies after connecting (a signal, a non-zero status, no goodbye) is a failed run:
// the alert says how the application ended and where its output went.
struct Death
{
    const char *ending;
    const char *end;
};

void PrintTo(const Death &death, std::ostream *out)
{
    *out << death.ending;
}

class ApplicationDeathTest : public ToolRunTest, public testing::WithParamInterface<Death>
{};

TEST_P(ApplicationDeathTest, AfterConnectingShowsOneAlertSayingHow)
{
    const auto seen = run(twoRequests + "end " + GetParam().ending + "\n");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(app->record().back(), std::string("ended ") + GetParam().ending);
    EXPECT_EQ(alerts, std::vector<std::string>{"Error running Quillset plugin\n\n" +
                                               app->bundle().string() + " " + GetParam().end +
                                               " after it connected; its output is in " +
                                               iwpipe::ApplicationOutputPath()});
}

INSTANTIATE_TEST_SUITE_P(Ends, ApplicationDeathTest,
                         testing::Values(Death{"crash", "was ended by signal 6 (Aborted)"},
                                         Death{"kill", "was ended by signal 9 (Killed)"},
                                         Death{"exit-3", "exited with status 3"}),
                         [](const testing::TestParamInfo<Death> &info) {
                             std::string name = info.param.ending;
                             std::erase(name, '-');
                             return name;
                         });

// The limit on a reply is on its progress: an application that reads a large reply slowly but
// steadily, for longer than the limit, keeps its run.
TEST_F(ToolRunTest, ApplicationReadingALargeReplySlowlyKeepsItsRun)
{
    const auto seen = run("read-slowly 8 request { mergeSetParams { hdelimiter: \"big\" "
                          "vdelimiter: \"\" resetStyles: false } }\n",
                          EchoCommunicator::Behaviour::LargeReply);
    EXPECT_EQ(seen, std::vector<std::string>{"big"});
    EXPECT_TRUE(alerts.empty()) << testing::PrintToString(alerts);
    const auto record = app->record();
    ASSERT_EQ(record.size(), 3u) << testing::PrintToString(record);
    EXPECT_TRUE(record[1].starts_with("slow reply ")) << record[1];
    EXPECT_TRUE(record[1].ends_with(" bytes parsed")) << record[1];
    EXPECT_GT(std::stoul(record[1].substr(11)), EchoCommunicator::largeReplyText);
}

// A frame that announces more than any message may hold fails the run at once: the application,
// waiting with its frame unfinished, sees its connection closed by the plug-in rather than giving
// up on it.
TEST_F(ToolRunTest, OversizedFrameFailsTheRunAtOnce)
{
    const auto seen = run("oversized\n");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(alerts, std::vector<std::string>{
                          "Error running Quillset plugin\n\nconnect:Can't recv connection"});
    EXPECT_EQ(app->record(),
              (std::vector<std::string>{app->record().at(0), "oversized closed by the plug-in",
                                        "ended oversized"}));
}

// A dialog that never opened (no display, a broken application) is a failed run: the alert says
// how the application ended and where its output went.
TEST_F(ToolRunTest, ApplicationExitingBeforeConnectingShowsOneAlert)
{
    TempFolder logs;
    const char *savedTemporary = std::getenv("TMPDIR");
    const std::string saved = savedTemporary ? savedTemporary : "";
    setenv("TMPDIR", logs.path().c_str(), 1);
    const auto seen = run("end exit-before-connect\n");
    savedTemporary ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(app->record().back(), "ended exit-before-connect");
    const fs::path output = logs.path() / "Quillset" / "application-output.txt";
    EXPECT_EQ(alerts, std::vector<std::string>{"Error running Quillset plugin\n\n" +
                                               app->bundle().string() +
                                               " exited with status 3 before it connected; its "
                                               "output is in " +
                                               output.string()});
    std::ifstream file(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "cannot open the display\n");
}

TEST_F(ToolRunTest, EmptyReplyReachesTheApplicationAsSendNothing)
{
    run(twoRequests, EchoCommunicator::Behaviour::Empty);
    EXPECT_TRUE(alerts.empty());
    const auto record = app->record();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[1], "bytes #!send:nothing");
}

struct FailingRun
{
    const char *name;
    EchoCommunicator::Behaviour behaviour;
    const char *alert;
};

class ToolRunFailureTest : public ToolRunTest, public testing::WithParamInterface<FailingRun>
{};

TEST_P(ToolRunFailureTest, HandlerFailureEndsTheRunWithOneAlert)
{
    const auto seen = run(twoRequests, GetParam().behaviour);
    // The run ends at the first request; the application's pending request sees the end.
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_EQ(alerts, std::vector<std::string>{GetParam().alert});
    const auto record = app->record();
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[1], "empty");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ToolRunFailureTest,
    testing::Values(
        FailingRun{"StandardException", EchoCommunicator::Behaviour::ThrowStandard,
                   "Error running Quillset plugin\n\nMerge failed badly"},
        FailingRun{"PluginException", EchoCommunicator::Behaviour::ThrowException,
                   "Error running Quillset plugin\n\nCan't merge 'CANT' (0x43414e54)"},
        FailingRun{"NonStandardException", EchoCommunicator::Behaviour::ThrowOther,
                   "Error running Quillset plugin\n\nUnknown error"},
        FailingRun{"WrongResponseType", EchoCommunicator::Behaviour::WrongType,
                   "Error running Quillset plugin\n\nBottle does not support provided response "
                   "type: protocol.MergeRequestDone"}),
    [](const testing::TestParamInfo<FailingRun> &info) { return info.param.name; });

TEST_F(ToolRunTest, LaunchFailureShowsOneAlertAndEndsTheLoop)
{
    const fs::path moved = app->bundle().string() + ".away";
    fs::rename(app->bundle(), moved);
    std::vector<std::string> seen;
    runToolDialog<EchoCommunicator>(EchoCommunicator::Behaviour::Answer, seen);
    fs::rename(moved, app->bundle());
    EXPECT_EQ(qplatform::modalDepth(), 0);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(alerts.size(), 1u);
    const std::string prefix = "Error running Quillset plugin\n\n";
    EXPECT_EQ(alerts[0].substr(0, prefix.size()), prefix);
    EXPECT_GT(alerts[0].size(), prefix.size());
}

TEST_F(ToolRunTest, FinishedIsCalledOnceOnTheMainThreadAfterTheAlert)
{
    const fs::path moved = app->bundle().string() + ".away";
    fs::rename(app->bundle(), moved);
    std::vector<std::string> seen;
    std::vector<std::string> events;
    auto window = createModalWindow();
    {
        EchoCommunicator communicator(EchoCommunicator::Behaviour::Answer, seen);
        communicator.setFinishedCallback([&events, window] {
            EXPECT_TRUE(qplatform::isMainThread());
            events.push_back("finished after " + std::to_string(alerts.size()) + " alert");
            window->stopModal();
        });
        communicator.run();
        window->runModal();
    }
    fs::rename(moved, app->bundle());
    EXPECT_EQ(events, std::vector<std::string>{"finished after 1 alert"});
}

} // namespace

int main(int argc, char **argv)
{
    return runTestsFromOwnFolder(argc, argv, "tool-run-test", copiedEnvironment);
}
