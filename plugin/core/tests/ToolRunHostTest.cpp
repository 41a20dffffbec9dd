// A tool run against the stand-in host, the plug-in code linked in: the run's requests change the
// document on the host's main thread inside the modal loop, and however the run fails, its
// changes are rolled back, its alert is shown and the host is free again.
//
// The application is looked for beside the file that holds the plug-in code, here this program;
// so the program first copies itself into a temporary folder beside a scripted application and
// runs the tests from there.

#include "plugin/core/BaseCommunicator.h"
#include "plugin/core/Exception.h"
#include "plugin/core/PackResponse.h"
#include "plugin/core/RunEnd.h"
#include "plugin/core/SdkIncludes.h"
#include "plugin/core/ToolRun.h"

#include "PluginHostTest.h"
#include "RunFromOwnFolder.h"
#include "ScriptedApp.h"

#include "platform/MainThread.h"
#include "sdk/Plugin.h"

#include <iwpipe/server.h>
#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Requests that reached the tool in this process.
int requestsHandled = 0;

// A tool whose every request renames the selected art, as a tool's run changes the document. No
// request commits, so the run ends by rolling back.
struct RenamingTool
{
    RunEnd runEnd{"Undo Renaming", "Redo Renaming"};
    void prepare() {}
};

class RenamingCommunicator : public BaseCommunicator
{
public:
    explicit RenamingCommunicator(RenamingTool *)
        : BaseCommunicator("merge")
    {}

    std::string handleRequest(const std::string &) override
    {
        EXPECT_TRUE(qplatform::isMainThread());
        ++requestsHandled;
        sdk::MemoryHandle memory = nullptr;
        std::int32_t count = 0;
        checkError("getting the selection",
                   sdk::suites().matchingArt->getSelectedArt(&memory, &count));
        void *data = nullptr;
        sdk::suites().mdMemory->getMemoryPointer(memory, &data);
        for (std::int32_t i = 0; i < count; ++i)
            checkError("renaming",
                       sdk::suites().art->setArtName(static_cast<sdk::ArtHandle *>(data)[i],
                                                     ai::UnicodeString("Renamed")));
        sdk::suites().mdMemory->disposeMemory(memory);
        protocol::MergeResponseSetParams response;
        response.set_error("renamed");
        return packResponse(response);
    }
};

class ToolRunHostTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        startLinked(&PluginMain);
        app = std::make_unique<ScriptedApp>(fs::read_symlink("/proc/self/exe").parent_path() /
                                                "Quillset.app",
                                            QUILLSET_SCRIPTED_APP);
        open(documentOf({pathArt("Box", {0, 100, 50, 0})}), {"Box"});
    }

    std::string boxName() { return dump().at("layers").at(0).at("art").at(0).at("name"); }

    std::unique_ptr<ScriptedApp> app;
};

const std::string setParams = "request { mergeSetParams { hdelimiter: \"x\" vdelimiter: \"\" "
                              "resetStyles: false } }";

// The application sends requests without reading the replies, until both directions of the
// connection are full and it waits in its send as the plug-in waits in its own. The reply that
// cannot go out in time fails the run: the run's alert, the changes rolled back, the modal loop
// left. The application sees its connection closed; had the run waited for it instead, it would
// have given up after its guard and closed its end, and the run would have ended only then.
TEST_F(ToolRunHostTest, ApplicationThatStopsReadingEndsTheRunAsAFailedRun)
{
    app->setScript("flood " + setParams + "\n");
    const std::string historyBefore = history();
    asHostMessage([] { runDialogTool<RenamingTool, RenamingCommunicator>(); });
    EXPECT_EQ(qplatform::modalDepth(), 0);
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "Error running Quillset plugin\n\nconnect:Can't send reply to server"});
    EXPECT_EQ(boxName(), "Box");
    EXPECT_EQ(history(), historyBefore);
    EXPECT_GT(requestsHandled, 0);
    const auto record = app->record();
    ASSERT_EQ(record.size(), 3u) << testing::PrintToString(record);
    EXPECT_EQ(record[1], "flood closed by the plug-in");
    EXPECT_EQ(record[2], "ended flood");
}

// An application that dies with its dialog open, after its requests changed the document, fails
// the run: the alert says how it ended, the changes are rolled back, the modal loop is left.
class ApplicationDeathHostTest : public ToolRunHostTest,
                                 public testing::WithParamInterface<const char *>
{};

TEST_P(ApplicationDeathHostTest, RollsTheChangesBackWithAnAlert)
{
    const std::string ending = GetParam();
    app->setScript("request " + setParams + "\nend " + ending + "\n");
    const std::string historyBefore = history();
    const int handledBefore = requestsHandled;
    asHostMessage([] { runDialogTool<RenamingTool, RenamingCommunicator>(); });
    EXPECT_EQ(qplatform::modalDepth(), 0);
    EXPECT_EQ(requestsHandled, handledBefore + 1);
    const std::string how =
        ending == "kill" ? "was ended by signal 9 (Killed)" : "exited with status 3";
    EXPECT_EQ(alerts(), std::vector<std::string>{"Error running Quillset plugin\n\n" +
                                                 app->bundle().string() + " " + how +
                                                 " after it connected; its output is in " +
                                                 iwpipe::ApplicationOutputPath()});
    EXPECT_EQ(boxName(), "Box");
    EXPECT_EQ(history(), historyBefore);
    const auto record = app->record();
    ASSERT_EQ(record.size(), 3u) << testing::PrintToString(record);
    EXPECT_EQ(record[1], "reply response { mergeSetParams { error: \"renamed\" } }");
    EXPECT_EQ(record[2], "ended " + ending);
}

INSTANTIATE_TEST_SUITE_P(Ends, ApplicationDeathHostTest, testing::Values("kill", "exit-3"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return info.param[0] == 'k' ? std::string("Killed")
                                                         : std::string("ExitStatus3");
                         });

} // namespace

int main(int argc, char **argv)
{
    return runTestsFromOwnFolder(argc, argv, "tool-run-host-test",
                                 "QUILLSET_TOOL_RUN_HOST_TEST_COPY");
}
