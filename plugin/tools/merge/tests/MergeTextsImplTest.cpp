// Merge Texts against a fake host: collection and checks, the merged text and its styles, the
// host calls of a rebuild, and how a run ends.

#include "FakeHost.h"

#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTexts.h"
#include "plugin/tools/merge/MergeTextsImpl.h"

#include "plugin/core/Exception.h"

#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace MergeTexts {
namespace {

// A frame's bounds from its left edge, top edge, width and height (y grows upward).
AIDoubleRect rect(double left, double top, double width, double height)
{
    return {left, top, left + width, top - height};
}

const char *const tooFew = "At least two text elements are needed to merge them";
const char *const badBounds =
    "Something is wrong with the text elements' boundaries. Please contact developers.";

// One run on a fake document.
struct MergeRun
{
    // Prepares the run on the host's current selection; the error text when prepare throws.
    std::optional<std::string> prepare()
    {
        host.beginCommand();
        impl.emplace();
        try {
            impl->prepare();
        } catch (const std::runtime_error &e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    std::vector<int> orderedIds() const
    {
        std::vector<int> ids;
        for (const TextElement &e : impl->textElements())
            ids.push_back(FakeHost::idOf(e.art));
        return ids;
    }

    std::string merged() const
    {
        const int frame = host.createdTextFrame();
        return frame ? host.textOf(frame) : "<no merged frame>";
    }

    // Ends the run the way the tool entry does.
    void finish() { impl.reset(); }

    FakeHost host;
    std::optional<MergeTextsImpl> impl;
};

class MergeTextsImplTest : public testing::Test, protected MergeRun
{};

TEST(MergeTextsPrepareTest, NeedsTwoFullySelectedTextFrames)
{
    struct Case
    {
        const char *name;
        void (*setUp)(FakeHost &);
        const char *error;
    };
    const Case cases[] = {
        {"nothing selected", [](FakeHost &) {}, tooFew},
        {"the selection can't be read",
         [](FakeHost &h) {
             h.addText("A", rect(0, 100, 50, 20));
             h.addText("B", rect(60, 100, 50, 20));
             h.selectedArtError = sdk::kNoDocumentError;
         },
         tooFew},
        {"one text frame and a path",
         [](FakeHost &h) {
             h.addText("A", rect(0, 100, 50, 20));
             h.addPath(rect(60, 100, 50, 20));
         },
         tooFew},
        {"one frame fully and one partly selected",
         [](FakeHost &h) {
             h.addText("A", rect(0, 100, 50, 20));
             h.addText("B", rect(60, 100, 50, 20), 0, true);
         },
         tooFew},
        {"two frames on one point",
         [](FakeHost &h) {
             h.addText("A", rect(10, 10, 0, 0));
             h.addText("B", rect(10, 10, 0, 0));
         },
         badBounds},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run;
        c.setUp(run.host);
        EXPECT_EQ(run.prepare(), std::optional<std::string>(c.error));
        EXPECT_EQ(run.host.liveMemory, 0);
        run.finish();
        EXPECT_TRUE(run.host.sameAsAtCommandStart());
    }
}

TEST_F(MergeTextsImplTest, AUnionFlatInOneDirectionOnlyPasses)
{
    host.addText("A", rect(0, 10, 0, 0));
    host.addText("B", rect(30, 10, 0, 0));
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(orderedIds().size(), 2u);
    EXPECT_EQ(impl->unionBounds().left, 0);
    EXPECT_EQ(impl->unionBounds().right, 30);
    EXPECT_EQ(impl->unionBounds().bottom, 10);
    EXPECT_EQ(impl->unionBounds().top, 10);
}

TEST_F(MergeTextsImplTest, CollectsOnlyFullySelectedTextFramesInReadingOrder)
{
    const int right = host.addText("Right", rect(100, 100, 80, 20));
    host.addPath(rect(0, 0, 10, 10));
    const int left = host.addText("Left", rect(0, 100, 80, 20));
    host.addText("Partly", rect(0, 50, 80, 20), 0, true);
    const int below = host.addText("Below", rect(0, 50, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(orderedIds(), (std::vector<int>{left, right, below}));
    EXPECT_FALSE(impl->textElements()[1].newRow);
    EXPECT_TRUE(impl->textElements()[2].newRow);
    EXPECT_EQ(host.liveMemory, 0);
    EXPECT_TRUE(host.calls.empty()) << "preparing changes nothing";
}

struct MergeCase
{
    const char *name;
    std::vector<std::pair<const char *, AIDoubleRect>> frames;
    const char *hdelimiter;
    const char *vdelimiter;
    const char *merged;
};

TEST(MergeTextsRebuildTest, JoinsRowsWithTheWordsDelimiterAndRowsWithTheLinesDelimiter)
{
    const MergeCase cases[] = {
        {"one row",
         {{"world", rect(100, 100, 80, 20)}, {"Hello", rect(0, 100, 80, 20)}},
         " ",
         "\n",
         "Hello world"},
        {"two by two grid",
         {{"BR", rect(100, 50, 80, 20)},
          {"TL", rect(0, 100, 80, 20)},
          {"BL", rect(0, 50, 80, 20)},
          {"TR", rect(100, 100, 80, 20)}},
         "\t",
         "\n",
         "TL\tTR\nBL\tBR"},
        {"centres exactly one half-height apart",
         {{"lower", rect(0, 90, 80, 20)}, {"upper", rect(100, 100, 80, 20)}},
         " ",
         " / ",
         "upper / lower"},
        {"a little closer",
         {{"lower", rect(0, 90.01, 80, 20)}, {"upper", rect(100, 100, 80, 20)}},
         " ",
         " / ",
         "lower upper"},
        {"empty first frame",
         {{"", rect(0, 100, 80, 20)}, {"B", rect(100, 100, 80, 20)}, {"C", rect(200, 100, 80, 20)}},
         "+",
         "\n",
         "B+C"},
        {"empty delimiters",
         {{"A", rect(0, 100, 80, 20)}, {"B", rect(100, 100, 80, 20)}, {"C", rect(0, 50, 80, 20)}},
         "",
         "",
         "ABC"},
        {"non-ASCII text and delimiters",
         {{"Grüße", rect(0, 100, 80, 20)}, {"日本", rect(100, 100, 80, 20)}},
         " — ",
         "\n",
         "Grüße — 日本"},
    };
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.name);
        MergeRun run;
        for (const auto &[text, bounds] : c.frames)
            run.host.addText(text, bounds);
        ASSERT_EQ(run.prepare(), std::nullopt);
        run.impl->setParams(c.hdelimiter, c.vdelimiter, false);
        EXPECT_EQ(run.merged(), c.merged);
        EXPECT_EQ(run.host.liveReferences, 0);
        run.finish();
    }
}

TEST_F(MergeTextsImplTest, FirstRebuildMakesTheFrameAboveTheFirstFrameAndHidesTheSources)
{
    const int right = host.addText("R", rect(100, 100, 80, 20));
    const int left = host.addText("L", rect(0, 100, 80, 30));
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);

    const int frame = host.createdTextFrame();
    ASSERT_NE(frame, 0);
    EXPECT_EQ(impl->mergedFrameArt(), FakeHost::handle(frame));
    const int rectangle = frame - 1;
    const std::vector<std::string> expected = {
        "newRectangle 100 0 180 30 000",
        "newAreaText 1 " + std::to_string(left) + " 0 " + std::to_string(rectangle) + " 0 0",
        "disposeArt " + std::to_string(rectangle),
        "setArtUserAttributes " + std::to_string(left) + " 4 4",
        "setArtUserAttributes " + std::to_string(right) + " 4 4",
        "redrawDocument",
    };
    EXPECT_EQ(host.calls, expected);
    const std::vector<int> order = host.paintOrder();
    const auto above = std::find(order.begin(), order.end(), left) + 1;
    ASSERT_NE(above, order.end());
    EXPECT_EQ(*above, frame);
    EXPECT_FALSE(host.exists(rectangle));

    // Later rebuilds refill the same frame and hide the sources again.
    host.calls.clear();
    impl->setParams("-", "\n", false);
    EXPECT_EQ(merged(), "L-R");
    EXPECT_EQ(host.createdTextFrame(), frame);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(),
                         "setArtUserAttributes " + std::to_string(left) + " 4 4"),
              1);
    EXPECT_EQ(host.calls.back(), "redrawDocument");
}

TEST_F(MergeTextsImplTest, ResetStylesClearsLocalStylesAndSwitchingItOffRestoresThem)
{
    host.addText("ab", rect(0, 100, 80, 20), 1);
    host.addText("cd", rect(100, 100, 80, 20), 2);
    ASSERT_EQ(prepare(), std::nullopt);

    impl->setParams(" ", "\n", false);
    const int frame = host.createdTextFrame();
    EXPECT_EQ(host.art(frame).text.charStyles, (std::vector<int>{1, 1, 0, 2, 2}));
    EXPECT_EQ(host.art(frame).text.paraStyles, (std::vector<int>{1, 1, 0, 2, 2}));

    impl->setParams(" ", "\n", true);
    EXPECT_EQ(merged(), "ab cd");
    EXPECT_EQ(host.art(frame).text.charStyles, std::vector<int>(5, 0));
    EXPECT_EQ(host.art(frame).text.paraStyles, std::vector<int>(5, 0));
    const auto clearChar =
        std::find(host.calls.begin(), host.calls.end(), "clearLocalCharFeatures");
    ASSERT_NE(clearChar, host.calls.end());
    EXPECT_EQ(*(clearChar + 1), "clearLocalParaFeatures");

    impl->setParams(" ", "\n", false);
    EXPECT_EQ(host.art(frame).text.charStyles, (std::vector<int>{1, 1, 0, 2, 2}));
}

TEST_F(MergeTextsImplTest, CancelAfterSeveralChangesRestoresTheDocumentExactly)
{
    const int a = host.addText("A", rect(0, 100, 80, 20), 3);
    const int b = host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);
    impl->setParams(", ", "\n", true);
    impl->setParams("", "", false);
    const int frame = host.createdTextFrame();
    ASSERT_TRUE(host.hidden(a));
    host.calls.clear();

    finish();

    EXPECT_FALSE(host.exists(frame));
    EXPECT_FALSE(host.hidden(a));
    EXPECT_FALSE(host.hidden(b));
    EXPECT_TRUE(host.sameAsAtCommandStart());
    const std::vector<std::string> expected = {
        "disposeArt " + std::to_string(frame),
        "setArtUserAttributes " + std::to_string(a) + " 4 0",
        "setArtUserAttributes " + std::to_string(b) + " 4 0",
        "undoChanges",
        "syncDocument",
    };
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.undoText, "");
}

TEST_F(MergeTextsImplTest, CommitDeletesTheSourcesAndNamesTheUndoStep)
{
    const int a = host.addText("A", rect(0, 100, 80, 20));
    const int b = host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);
    impl->setCommit();
    const int frame = host.createdTextFrame();
    host.calls.clear();

    finish();

    EXPECT_FALSE(host.exists(a));
    EXPECT_FALSE(host.exists(b));
    ASSERT_TRUE(host.exists(frame));
    EXPECT_EQ(host.textOf(frame), "A B");
    EXPECT_EQ(host.undoText, "Undo Merge Texts");
    EXPECT_EQ(host.redoText, "Redo Merge Texts");
    const std::vector<std::string> expected = {
        "disposeArt " + std::to_string(a),
        "disposeArt " + std::to_string(b),
        "syncDocument",
        "setUndoTexts",
    };
    EXPECT_EQ(host.calls, expected);
}

TEST_F(MergeTextsImplTest, AFailedTextCreationIsReportedAndTheNextRebuildTriesAgain)
{
    host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    host.newAreaTextFailures = 1;
    try {
        impl->setParams(" ", "\n", false);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Error creating new text object 'CANT' (0x43414e54)");
        EXPECT_EQ(e.code(), sdk::kCantHappenError);
    }
    EXPECT_EQ(impl->mergedFrameArt(), nullptr);
    EXPECT_EQ(host.createdTextFrame(), 0);
    // The rectangle was disposed although the text could not be made.
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[2].rfind("disposeArt ", 0), 0u);

    impl->setParams(" ", "\n", false);
    EXPECT_EQ(merged(), "A B");
}

TEST_F(MergeTextsImplTest, AFailedRectangleIsReportedWithItsCode)
{
    host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    host.newRectangleError = sdk::kBadParameterError;
    try {
        impl->setParams(" ", "\n", false);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Error creating frame path 'PARM' (0x5041524d)");
    }
}

TEST_F(MergeTextsImplTest, ASourceWithoutTextEngineFrameFailsTheRebuild)
{
    host.addText("A", rect(0, 100, 80, 20));
    const int b = host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    host.framesWithoutText.insert(b);
    EXPECT_THROW(impl->setParams(" ", "\n", false), Exception);
    EXPECT_EQ(host.liveReferences, 0);
}

// Deleting the sources while the merged frame misses some of their text would lose it: a commit
// after a failed rebuild rolls back instead.
TEST_F(MergeTextsImplTest, ACommitAfterAFailedRebuildRollsBack)
{
    const int a = host.addText("A", rect(0, 100, 80, 20));
    const int b = host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);
    host.framesWithoutText.insert(b);
    EXPECT_THROW(impl->setParams("-", "\n", false), Exception);
    impl->setCommit();
    finish();
    EXPECT_TRUE(host.exists(a));
    EXPECT_TRUE(host.exists(b));
    EXPECT_TRUE(host.sameAsAtCommandStart());
    EXPECT_EQ(host.undoText, "");
}

TEST_F(MergeTextsImplTest, ACommitWithoutAnyRebuildRollsBack)
{
    const int a = host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(100, 100, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setCommit();
    finish();
    EXPECT_TRUE(host.exists(a));
    EXPECT_EQ(host.undoText, "");
}

// ---- The request handler ----------------------------------------------------------------------

protocol::Bottle reply(const std::string &text)
{
    protocol::Bottle bottle;
    EXPECT_TRUE(bottle.ParseFromString(text));
    EXPECT_TRUE(bottle.has_response());
    return bottle;
}

std::string setParams(const std::string &h, const std::string &v, bool reset)
{
    protocol::Bottle bottle;
    auto *params = bottle.mutable_request()->mutable_mergesetparams();
    params->set_hdelimiter(h);
    params->set_vdelimiter(v);
    params->set_resetstyles(reset);
    return bottle.SerializeAsString();
}

std::string done(bool commit)
{
    protocol::Bottle bottle;
    bottle.mutable_request()->mutable_mergedone()->set_commit(commit);
    return bottle.SerializeAsString();
}

TEST_F(MergeTextsImplTest, HandlerRebuildsOnParametersAndPutsFailuresIntoTheReply)
{
    host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(0, 50, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    Communicator communicator(&*impl);

    protocol::Bottle answer = reply(communicator.handleRequest(setParams(" ", "\n", false)));
    ASSERT_TRUE(answer.response().has_mergesetparams());
    EXPECT_FALSE(answer.response().mergesetparams().has_error());
    EXPECT_EQ(merged(), "A\nB");

    host.framesWithoutText.insert(host.createdTextFrame());
    answer = reply(communicator.handleRequest(setParams(" ", " | ", false)));
    ASSERT_TRUE(answer.response().has_mergesetparams());
    EXPECT_EQ(answer.response().mergesetparams().error(),
              "Error while getting the merged text frame 'CANT' (0x43414e54)");
}

TEST_F(MergeTextsImplTest, HandlerCommitsOnlyOnDoneWithCommit)
{
    host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(0, 50, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    Communicator communicator(&*impl);

    protocol::Bottle answer = reply(communicator.handleRequest(done(false)));
    EXPECT_TRUE(answer.response().has_mergedone());
    EXPECT_FALSE(impl->isCommitted());
    answer = reply(communicator.handleRequest(done(true)));
    EXPECT_TRUE(answer.response().has_mergedone());
    EXPECT_TRUE(impl->isCommitted());
}

TEST_F(MergeTextsImplTest, HandlerRefusesWhatIsNotAMergeRequest)
{
    host.addText("A", rect(0, 100, 80, 20));
    host.addText("B", rect(0, 50, 80, 20));
    ASSERT_EQ(prepare(), std::nullopt);
    Communicator communicator(&*impl);

    protocol::Bottle response;
    response.mutable_response()->mutable_mergedone();
    protocol::Bottle other;
    other.mutable_request()->mutable_renamegetnames();

    struct Case
    {
        const char *name;
        std::string request;
        const char *error;
    };
    const Case cases[] = {
        {"a response", response.SerializeAsString(), "Received Bottle has no request."},
        {"an empty envelope", protocol::Bottle().SerializeAsString(),
         "Received Bottle has no request."},
        {"not an envelope", "\xff\xff garbage", "Received Bottle has no request."},
        {"another tool's request", other.SerializeAsString(),
         "Unknown message received from the client application."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            communicator.handleRequest(c.request);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    EXPECT_TRUE(host.calls.empty());
}

// ---- The menu entry -------------------------------------------------------------------------

TEST_F(MergeTextsImplTest, EntryShowsWhyItCannotMergeAndRollsBackFirst)
{
    const int a = host.addText("A", rect(0, 100, 80, 20));
    host.beginCommand();
    mergeTexts();
    EXPECT_EQ(host.alerts, std::vector<std::string>{tooFew});
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "setArtUserAttributes " + std::to_string(a) + " 4 0", "undoChanges",
                              "syncDocument", std::string("errorAlert ") + tooFew}));
    EXPECT_TRUE(host.sameAsAtCommandStart());
}

} // namespace
} // namespace MergeTexts
