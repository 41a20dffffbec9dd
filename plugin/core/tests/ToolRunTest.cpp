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
    enum class Behaviour { Answer, ThrowStandard, ThrowOther, ThrowException, Empty, WrongType };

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

TEST_F(ToolRunTest, ApplicationEndingWithoutGoodbyeIsANormalEnd)
{
    for (const char *ending : {"disconnect", "crash"}) {
        const auto seen = run(twoRequests + "end " + ending + "\n");
        EXPECT_EQ(seen.size(), 2u) << ending;
        EXPECT_TRUE(alerts.empty()) << ending;
        EXPECT_EQ(app->record().back(), std::string("ended ") + ending);
    }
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
