// Selection To Artboards end to end: the menu entry launches the scripted application, which
// sends parameter sets and the final request over the socket; the document is checked after the
// run has ended and the implementation object has finished it.
//
// The application is looked for beside the file that holds the plug-in code, here this program;
// so the program first copies itself into a temporary folder beside a scripted application.

#include "plugin/tools/s2a/Selection2Artboards.h"

#include "FakeDocument.h"

#include "ScriptedApp.h"
#include "RunFromOwnFolder.h"
#include "TempFolder.h"

#include "platform/MainThread.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr const char *copiedEnvironment = "QUILLSET_S2A_RUN_TEST_COPY";

// Builds one script line in protobuf text format, ended by a newline so that calls can be joined
// with +. The arguments begin with group, name, removeOld, which is not the order of the fields in
// the text; std::to_string writes 10 as 10.000000.
std::string params(bool group, bool name, bool removeOld, double left, double top, double right,
                   double bottom)
{
    return "request request { sel2artboardsParams { nameAfterElement: " +
           std::string(name ? "true" : "false") +
           " removeOldArtboards: " + (removeOld ? "true" : "false") +
           " groupOverlappingElements: " + (group ? "true" : "false") +
           " paddingLeft: " + std::to_string(left) + " paddingTop: " + std::to_string(top) +
           " paddingRight: " + std::to_string(right) + " paddingBottom: " + std::to_string(bottom) +
           " } }\n";
}

const std::string commit = "request request { sel2artboardsDone { commit: true } }\n";

class S2ARunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The link resolves to the running executable, so the application is placed beside the
        // code that looks for it. One instance serves the whole suite, and each run sets its own
        // script.
        app = new ScriptedApp(fs::read_symlink("/proc/self/exe").parent_path() / "Quillset.app",
                              QUILLSET_SCRIPTED_APP);
    }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }

    void SetUp() override
    {
        qplatform::claimMainThread();
        spdlog::default_logger()->set_level(spdlog::level::warn);
        doc = std::make_unique<s2atest::FakeDocument>();
        doc->artboards = s2atest::artboardsOf({{0, 500, 500, 0}, {600, 500, 1100, 0}});
        // Rectangles are left, top, right, bottom with y growing upwards. The first two share the
        // edge x = 100 and overlap in height, so grouping makes them one artboard, while the third
        // stays on its own: two artboards with grouping, three without.
        doc->selection = {{"first", {0, 50, 100, 0}},
                          {"second", {100, 40, 150, 10}},
                          {"apart", {400, 400, 410, 390}}};
        doc->beginContext();
    }
    void TearDown() override { doc.reset(); }

    std::vector<std::string> run(const std::string &script)
    {
        // The script must be in place before the launch, and the record is read only once the menu
        // entry has returned.
        app->setScript(script);
        S2A::selection2artboards();
        // A non-fatal check, because gtest's ASSERT macros need a function that returns void.
        EXPECT_EQ(qplatform::modalDepth(), 0);
        return app->record();
    }

    static ScriptedApp *app;
    std::unique_ptr<s2atest::FakeDocument> doc;
};

ScriptedApp *S2ARunTest::app = nullptr;

const char *const paramsReply = "reply response { sel2artboardsParams { } }";

TEST_F(S2ARunTest, ALaterParameterSetReplacesTheFirstPreviewAndCommitKeepsIt)
{
    // The two sets differ in every value, so anything left over from the first preview would show:
    // the first groups, names and removes, the second does none of that.
    const auto record = run(params(true, true, true, 0, 0, 0, 0) +
                            params(false, false, false, 10, 20, 30, 40) + commit + "end close\n");
    ASSERT_EQ(record.size(), 5u);
    EXPECT_TRUE(std::regex_match(
        record[0], std::regex("args --pipe=quillset_pipe_[a-z]{10} --mode=selection-to-artboards")))
        << record[0];
    EXPECT_EQ(record[1], paramsReply);
    EXPECT_EQ(record[2], paramsReply);
    EXPECT_EQ(record[3], "reply response { sel2artboardsDone { } }");
    EXPECT_EQ(record[4], "ended close");

    EXPECT_TRUE(doc->alerts.empty());
    // The two old artboards stay and each of the three elements gets its own: 2 + 3 = 5.
    ASSERT_EQ(doc->artboards.size(), 5u);
    EXPECT_EQ(doc->artboards[0], doc->contextStart[0]);
    EXPECT_EQ(doc->artboards[1], doc->contextStart[1]);
    // The padding 10, 20, 30, 40 moves each side of {0, 50, 100, 0} outwards: 0 - 10 = -10, 50 +
    // 20 = 70, 100 + 30 = 130, 0 - 40 = -40.
    const AIDoubleRect &first = doc->artboards[2].rect;
    EXPECT_EQ(first.left, -10);
    EXPECT_EQ(first.top, 70);
    EXPECT_EQ(first.right, 130);
    EXPECT_EQ(first.bottom, -40);
    EXPECT_NE(doc->artboards[2].name, "first");
    EXPECT_EQ(doc->undoText, "Undo Selection To Artboards");
    EXPECT_EQ(doc->redoText, "Redo Selection To Artboards");
    EXPECT_EQ(doc->liveProperties, 0);
    EXPECT_EQ(doc->liveMemory, 0);
}

TEST_F(S2ARunTest, CancelAfterSeveralPreviewsRestoresTheArtboardsExactly)
{
    // All three endings use the same document, without a commit, so each pass also relies on the
    // previous one having restored it.
    for (const char *ending : {"close", "disconnect", "crash"}) {
        const auto record = run(params(true, true, true, 0, 0, 0, 0) +
                                params(false, true, false, -5, 0, 5, 0) + "end " + ending + "\n");
        EXPECT_EQ(record.back(), std::string("ended ") + ending);
        EXPECT_EQ(doc->artboards, doc->contextStart) << ending;
        EXPECT_EQ(doc->undoText, "") << ending;
        EXPECT_TRUE(doc->alerts.empty()) << ending;
    }
}

TEST_F(S2ARunTest, AHostFailureIsAnsweredAndTheRunGoesOn)
{
    // The failure hits the first set alone: the second is identical and gets the plain reply.
    doc->fail("setArtboardName", sdk::kNoEditableLayerError);
    const auto record = run(params(true, true, true, 0, 0, 0, 0) +
                            params(true, true, true, 0, 0, 0, 0) + commit + "end close\n");
    ASSERT_EQ(record.size(), 5u);
    // The four bytes of the code are the letters in quotes: 4e N, 45 E, 53 S, 53 S. Text format
    // escapes the single quotes, hence the backslashes.
    EXPECT_EQ(record[1], "reply response { sel2artboardsParams { error: \"Error while setting "
                         "artboard name \\'NESS\\' (0x4e455353)\" } }");
    EXPECT_EQ(record[2], paramsReply);
    ASSERT_EQ(doc->artboards.size(), 2u);
    EXPECT_EQ(doc->artboards[0].name, "first");
    EXPECT_EQ(doc->artboards[1].name, "apart");
}

TEST_F(S2ARunTest, AnUnknownRequestEndsTheRunWithAnAlertAndRollsBack)
{
    // The commit after the unknown request must have no effect, otherwise the preview would stay.
    const auto record = run(params(true, true, true, 0, 0, 0, 0) +
                            "request request { mergeDone { commit: true } }\n" + commit);
    EXPECT_EQ(doc->alerts, std::vector<std::string>{"Error running Quillset plugin\n\nUnknown "
                                                    "message received from the client "
                                                    "application."});
    EXPECT_EQ(doc->artboards, doc->contextStart);
}

TEST_F(S2ARunTest, NothingFullySelectedShowsTheAlertWithoutARun)
{
    doc->selection = {{"partly", {0, 0, 10, 10}, false, false}};
    S2A::selection2artboards();
    EXPECT_EQ(doc->alerts,
              std::vector<std::string>{"At least one fully selected element is needed."});
    EXPECT_EQ(doc->artboards, doc->contextStart);
    EXPECT_EQ(qplatform::modalDepth(), 0);
}

TEST_F(S2ARunTest, AnUnreadableSelectionShowsTheHostsCode)
{
    doc->fail("getSelectedArt", sdk::kNoDocumentError);
    S2A::selection2artboards();
    EXPECT_EQ(doc->alerts,
              std::vector<std::string>{"Can't get selected artwork 'DOC?' (0x444f433f)"});
}

} // namespace

int main(int argc, char **argv)
{
    // The tests must start through this call: SetUpTestSuite takes its folder from the running
    // program, which has to be the copy.
    return runTestsFromOwnFolder(argc, argv, "s2a-run-test", copiedEnvironment);
}
