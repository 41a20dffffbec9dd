// Merge Texts' run against the stand-in host, the tool's code linked into this program:
// collection and checks, the merged text and its styles, the frames a rebuild leaves, and how a
// run ends. The runs through the menu item and the application are in MergeTextsRunTest.

#include "plugin/tools/merge/MergeTextsImpl.h"
#include "plugin/tools/merge/Communicator.h"
#include "plugin/tools/merge/MergeTexts.h"

#include "plugin/core/Exception.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <protocol/messages.pb.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace MergeTexts {
namespace {

using nlohmann::json;

// The text that prepare() throws and that the menu entry shows as an alert, so a change of wording
// in the tool has to be made here too.
const char *const tooFew = "At least two text elements are needed to merge them";
// Expected when the union of the frames has neither width nor height. A union that is flat in one
// direction passes.
const char *const badBounds =
    "Something is wrong with the text elements' boundaries. Please contact developers.";

// A frame by its name (also its text unless given), left edge, top edge, width and height.
struct Frame
{
    // Must not be empty: openFrames() selects by it, and mergedFrame() takes a text frame without
    // a name for the merged one.
    std::string name;
    double left;
    double top;
    double width = 80;
    double height = 20;
    // Unset means the name is used as the text. An empty string is a value of its own and makes a
    // frame without characters, as the EmptyFirstFrame case needs.
    std::optional<std::string> text = std::nullopt;
    double size = 0; // a local font size, 0 for none
};

// Drives one run by hand: openFrames(), prepare(), any number of setParams() calls on impl, then
// finish(). The run lives between beginHostMessage() and endHostMessage(), so the host message
// stays open while a test looks at the half-done document, and the checks of the final state come
// after finish().
class MergeTextsImplTest : public PluginHostTest
{
protected:
    // Starts the tool from the code linked into this program, which lets the tests reach impl and
    // its methods directly.
    void SetUp() override { startLinked(&PluginMain); }

    static json art(const Frame &f)
    {
        return textArt(f.name, f.left, f.top, f.width, f.height, f.text.value_or(f.name), f.size);
    }

    // Opens a document of these frames and `more` art; selects the frames and `selected`.
    void openFrames(const std::vector<Frame> &frames, json more = json::array(),
                    std::vector<std::string> selected = {})
    {
        // The frames go in before the other art, and layerArt() lists art from the top down, so
        // the first frame of a test is the topmost and `more` lies below the frames.
        json all = json::array();
        for (const Frame &f : frames) {
            all.push_back(art(f));
            selected.push_back(f.name);
        }
        for (const json &a : more)
            all.push_back(a);
        open(documentOf(all), selected);
        // Taken once the document is open and its selection made, so a later difference comes from
        // the run and not from the setup.
        before = dump();
        historyBefore = history();
    }

    // Prepares the run, as the menu entry does, inside the host message that ends in finish();
    // the error text when prepare throws.
    std::optional<std::string> prepare()
    {
        // The message has to be open before the run object exists, since the object's whole life
        // must lie inside it. After a throw both the message and impl are still there, so finish()
        // is needed on that path too.
        beginHostMessage();
        impl.emplace();
        try {
            impl->prepare();
        } catch (const std::runtime_error &e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    // Ends the run the way the tool entry does, and the host message with it.
    void finish()
    {
        // Destroying the run object is what ends the run: it keeps the merge or rolls it back.
        // That changes the document, so it has to happen before the host message is closed.
        impl.reset();
        endHostMessage();
    }

    // Closes the run for tests that stop early at a failed ASSERT or never call finish(). After an
    // explicit finish() impl is empty, so the message is not ended twice.
    void TearDown() override
    {
        if (impl)
            finish();
        PluginHostTest::TearDown();
    }

    // The names of the collected frames in reading order.
    std::vector<std::string> orderedNames() const
    {
        // Goes from the art handles back to names through the host's own suite, so that a test can
        // compare the order with the names it gave to openFrames().
        std::vector<std::string> names;
        for (const TextElement &e : impl->textElements()) {
            ai::UnicodeString name;
            sdk::suites().art->getArtName(e.art, &name, nullptr);
            names.push_back(name.toUtf8());
        }
        return names;
    }

    // The art of the document's layer from the top down.
    json layerArt() { return dump().at("layers").at(0).at("art"); }

    // The merged frame: the one text frame without a name.
    std::optional<json> mergedFrame()
    {
        for (const json &a : layerArt())
            if (a.at("type") == 12 && a.value("name", "").empty())
                return a;
        return std::nullopt;
    }

    // A missing frame gives a marker text instead of an exception, so the failed comparison shows
    // what went wrong.
    std::string merged()
    {
        const auto frame = mergedFrame();
        return frame ? frame->at("payload").at("data").at("story").at("text").get<std::string>()
                     : "<no merged frame>";
    }

    // The local font size of each character of the merged text, 0 for none.
    std::vector<double> mergedSizes()
    {
        // Spreads the style runs over single characters: a run of length 2 with size 30 becomes
        // 30, 30. A story without runs gives an empty list, so check the length before indexing
        // the result.
        std::vector<double> sizes;
        const json story = mergedFrame().value().at("payload").at("data").at("story");
        for (const json &run : story.value("chars", json::array()))
            for (int i = 0; i < run.at("length").get<int>(); ++i)
                sizes.push_back(run.value("size", 0.0));
        return sizes;
    }

    // Art without an attributes entry counts as visible. An unknown name fails the test as well as
    // returning false, or a misspelt name would pass an EXPECT_FALSE.
    bool hidden(const std::string &name)
    {
        for (const json &a : layerArt())
            if (a.value("name", "") == name)
                return (a.value("attributes", 0) & sdk::kArtHidden) != 0;
        ADD_FAILURE() << "no art " << name;
        return false;
    }

    // Unlike hidden(), a missing name is an ordinary answer here, because tests use it to show
    // that the sources were deleted.
    bool exists(const std::string &name)
    {
        for (const json &a : layerArt())
            if (a.value("name", "") == name)
                return true;
        return false;
    }

    // Optional so that a test decides when the run starts and ends: emplace() in prepare(),
    // reset() in finish().
    std::optional<MergeTextsImpl> impl;
    // The document and its undo history as openFrames() left them. A refused or cancelled run must
    // come back to both, since an undo step left behind would not show in the dump.
    json before;
    std::string historyBefore;
};

// ---- Collection and checks ---------------------------------------------------------------------

struct PrepareCase
{
    // Becomes part of the test's name through the generator at the end of the suite, so it may
    // hold only letters, digits and underscores and must be unique.
    const char *name;
    std::vector<Frame> frames;
    json more;                     // other art
    std::vector<std::string> also; // other art to select
    // The failure lets a case tell an unreadable selection from an empty one. Both must end in the
    // same message.
    const char *failingCall;       // an "AI Matching Art Suite" call that fails, or null
    const char *error;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure, where
// it would otherwise print the bytes of the struct.
void PrintTo(const PrepareCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each case describes a selection that prepare() must refuse, together with the message it must
// give.
class NeedsTwoFullySelectedTextFrames : public MergeTextsImplTest,
                                        public testing::WithParamInterface<PrepareCase>
{};

TEST_P(NeedsTwoFullySelectedTextFrames, OrRefusesWithTheUsersMessage)
{
    const PrepareCase &c = GetParam();
    // The document is opened before the failure is injected, so that the failing call is left for
    // prepare() to meet.
    openFrames(c.frames, c.more, c.also);
    if (c.failingCall)
        host().failures().inject("AI Matching Art Suite", c.failingCall, sdk::kNoDocumentError);
    EXPECT_EQ(prepare(), std::optional<std::string>(c.error));
    finish();
    // Compared after finish(), because a refused run has a run object and an open host message to
    // wind up as well.
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

// In NothingSelected the frame sits in `more`, so openFrames() does not select it. In the group
// case the path inside is selected but its neighbour B is not, which leaves A as the one text
// frame that counts. TwoFramesOnOnePoint has two frames, enough to pass the count, but its union
// runs from 10 to 10 both ways and so has no size at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsTwoFullySelectedTextFrames,
    testing::Values(PrepareCase{"NothingSelected",
                                {},
                                json::array({PluginHostTest::textArt("A", 0, 100, 50, 20, "a")}),
                                {},
                                nullptr,
                                tooFew},
                    PrepareCase{"TheSelectionCannotBeRead",
                                {{"A", 0, 100}, {"B", 60, 100}},
                                json::array(),
                                {},
                                "getSelectedArt",
                                tooFew},
                    PrepareCase{"OneTextFrameAndAPath",
                                {{"A", 0, 100}},
                                json::array({PluginHostTest::pathArt("Box", {60, 100, 110, 80})}),
                                {"Box"},
                                nullptr,
                                tooFew},
                    // Only containers are partly selected in the stand-in host.
                    PrepareCase{
                        "OneFrameFullyAndAGroupWithAFramePartlySelected",
                        {{"A", 0, 100}},
                        json::array({PluginHostTest::groupArt(
                            "Group",
                            json::array({PluginHostTest::textArt("B", 60, 100, 50, 20, "b"),
                                         PluginHostTest::pathArt("Box", {60, 50, 110, 30})}))}),
                        {"Box"},
                        nullptr,
                        tooFew},
                    PrepareCase{"TwoFramesOnOnePoint",
                                {{"A", 10, 10, 0, 0}, {"B", 10, 10, 0, 0}},
                                json::array(),
                                {},
                                nullptr,
                                badBounds}),
    [](const testing::TestParamInfo<PrepareCase> &info) { return info.param.name; });

// The counterpart of TwoFramesOnOnePoint: points at x 0 and x 30 on height 10 give a union 30 wide
// and 0 high, and a width alone is enough to go on.
TEST_F(MergeTextsImplTest, AUnionFlatInOneDirectionOnlyPasses)
{
    openFrames({{"A", 0, 10, 0, 0}, {"B", 30, 10, 0, 0}});
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(orderedNames().size(), 2u);
    EXPECT_EQ(impl->unionBounds(), (Rect{.left = 0, .top = 10, .right = 30, .bottom = 10}));
}

TEST_F(MergeTextsImplTest, CollectsOnlyFullySelectedTextFramesInReadingOrder)
{
    // Right and Left have their centres at height 90 and Below at 40, so with half-heights of 10
    // they form two rows. The unselected frame has the very place and size of Below, so nothing
    // but the selection keeps it out. The selected path is passed over and does not stop the run,
    // because three text frames remain.
    openFrames(
        {{"Right", 100, 100}, {"Left", 0, 100}, {"Below", 0, 50}},
        json::array({pathArt("Box", {0, 10, 10, 0}), textArt("Unselected", 0, 50, 80, 20, "u")}),
        {"Box"});
    ASSERT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(orderedNames(), (std::vector<std::string>{"Left", "Right", "Below"}));
    // The flag belongs to the frame that starts a row: Right continues the row of Left, and Below
    // opens the second one.
    EXPECT_FALSE(impl->textElements()[1].newRow);
    EXPECT_TRUE(impl->textElements()[2].newRow);
    EXPECT_EQ(dump(), before) << "preparing changes nothing";
}

// ---- Rebuilding --------------------------------------------------------------------------------

struct MergeCase
{
    const char *name;
    std::vector<Frame> frames;
    // Goes between two neighbours in one row, while the vertical delimiter goes where a new row
    // starts.
    const char *hdelimiter;
    const char *vdelimiter;
    const char *merged;
};

void PrintTo(const MergeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Runs one rebuild for a layout and two delimiters and compares the whole merged text, so that the
// reading order and the joining are checked together.
class JoinsRowsAndLines : public MergeTextsImplTest, public testing::WithParamInterface<MergeCase>
{};

TEST_P(JoinsRowsAndLines, WithTheirDelimiters)
{
    openFrames(GetParam().frames);
    ASSERT_EQ(prepare(), std::nullopt);
    // False keeps the local styles; they make no difference to the text compared here.
    impl->setParams(GetParam().hdelimiter, GetParam().vdelimiter, false);
    EXPECT_EQ(merged(), GetParam().merged);
}

// A top edge of 90 and a height of 20 put the centre of "lower" at 80, exactly one half-height
// below the 90 of "upper", which makes two rows. At 90.01 the distance is 9.99, below 10, so they
// share a row and the left one is read first although it lies lower. In EmptyFirstFrame the empty
// frame brings no delimiter with it: "B+C", not "+B+C".
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinsRowsAndLines,
    testing::Values(
        MergeCase{"OneRow", {{"world", 100, 100}, {"Hello", 0, 100}}, " ", "\n", "Hello world"},
        MergeCase{"TwoByTwoGrid",
                  {{"BR", 100, 50}, {"TL", 0, 100}, {"BL", 0, 50}, {"TR", 100, 100}},
                  "\t",
                  "\n",
                  "TL\tTR\nBL\tBR"},
        MergeCase{"CentresExactlyOneHalfHeightApart",
                  {{"lower", 0, 90}, {"upper", 100, 100}},
                  " ",
                  " / ",
                  "upper / lower"},
        MergeCase{
            "ALittleCloser", {{"lower", 0, 90.01}, {"upper", 100, 100}}, " ", " / ", "lower upper"},
        MergeCase{"EmptyFirstFrame",
                  {{"A", 0, 100, 80, 20, ""}, {"B", 100, 100}, {"C", 200, 100}},
                  "+",
                  "\n",
                  "B+C"},
        MergeCase{"EmptyDelimiters", {{"A", 0, 100}, {"B", 100, 100}, {"C", 0, 50}}, "", "", "ABC"},
        MergeCase{"NonAsciiTextAndDelimiters",
                  {{"Grüße", 0, 100}, {"日本", 100, 100}},
                  " — ",
                  "\n",
                  "Grüße — 日本"}),
    [](const testing::TestParamInfo<MergeCase> &info) { return info.param.name; });

TEST_F(MergeTextsImplTest, FirstRebuildMakesTheFrameAboveTheFirstFrameAndHidesTheSources)
{
    // L is the second frame of the document but the first in reading order, so the test can tell
    // "above the first frame read" from "on top of everything". It is also the taller one, which
    // makes the lower edge of the union come from L and the right edge from R.
    openFrames({{"R", 100, 100}, {"L", 0, 100, 80, 30}});
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);

    ASSERT_NE(impl->mergedFrameArt(), nullptr);
    const json layer = layerArt();
    // From the top down: R, the merged frame right above L, L; no rectangle path is left.
    ASSERT_EQ(layer.size(), 3u) << layer.dump(1);
    EXPECT_EQ(layer[1].at("type"), 12);
    EXPECT_EQ(layer[1].value("name", ""), "");
    // Left, top, right and bottom of the union: L covers 0 to 80 and 100 down to 70, R covers 100
    // to 180 and 100 down to 80.
    EXPECT_EQ(layer[1].at("payload").at("data").at("area"), json({0.0, 100.0, 180.0, 70.0}));
    EXPECT_EQ(layer[2].value("name", ""), "L");
    EXPECT_TRUE(hidden("L"));
    EXPECT_TRUE(hidden("R"));

    // Later rebuilds refill the same frame.
    const sdk::ArtHandle frame = impl->mergedFrameArt();
    // The name and the place in the layer stay as they are; a second frame here would leave the
    // first one behind with outdated text.
    impl->setParams("-", "\n", false);
    EXPECT_EQ(merged(), "L-R");
    EXPECT_EQ(impl->mergedFrameArt(), frame);
    EXPECT_EQ(layerArt().size(), 3u);
}

TEST_F(MergeTextsImplTest, ResetStylesClearsLocalStylesAndSwitchingItOffRestoresThem)
{
    // The merged text is "ab cd", so index 0 belongs to the first source with size 30 and index 4
    // to the last character of the second with size 8. The delimiter at index 2 has no size of its
    // own to check.
    openFrames({{"ab", 0, 100, 80, 20, "ab", 30}, {"cd", 100, 100, 80, 20, "cd", 8}});
    ASSERT_EQ(prepare(), std::nullopt);

    impl->setParams(" ", "\n", false);
    const std::vector<double> styled = mergedSizes();
    ASSERT_GE(styled.size(), 5u);
    EXPECT_EQ(styled[0], 30);
    EXPECT_EQ(styled[4], 8);

    impl->setParams(" ", "\n", true);
    // Checked before the sizes, since the loop below would also pass for a frame that has lost its
    // text.
    EXPECT_EQ(merged(), "ab cd");
    for (double size : mergedSizes())
        EXPECT_EQ(size, 0);

    // Going back must give the sizes of the first rebuild for the whole text. The reset may
    // therefore touch the merged frame but not the styles that the rebuild takes from the hidden
    // sources.
    impl->setParams(" ", "\n", false);
    EXPECT_EQ(mergedSizes(), styled);
}

TEST_F(MergeTextsImplTest, CancelAfterSeveralChangesRestoresTheDocumentExactly)
{
    openFrames({{"A", 0, 100, 80, 20, "A", 12}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);
    impl->setParams(", ", "\n", true);
    impl->setParams("", "", false);
    // Shows that the run has really changed the document, so that the comparison after finish()
    // proves a rollback and not a run that did nothing.
    ASSERT_TRUE(hidden("A"));

    // No decision was made, and a run that ends undecided is a cancelled one.
    finish();

    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

TEST_F(MergeTextsImplTest, CommitDeletesTheSourcesAndNamesTheUndoStep)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    impl->setParams(" ", "\n", false);
    // The decision has to be there before finish(), because the end of the run acts on it. Until
    // then the sources are hidden, not gone.
    impl->runEnd().decide(true);

    finish();

    EXPECT_FALSE(exists("A"));
    EXPECT_FALSE(exists("B"));
    EXPECT_EQ(merged(), "A B");
    // The history grows by exactly one step, however many changes the run made, and undoing that
    // one step brings back the sources and removes the merged frame.
    EXPECT_EQ(history(), historyBefore + "undo \"Undo Merge Texts\"\n");
    EXPECT_EQ(run("undo"), "Undo Merge Texts\n");
    EXPECT_EQ(dump(), before);
}

TEST_F(MergeTextsImplTest, AFailedTextCreationIsReportedAndTheNextRebuildTriesAgain)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    // One injection stands for one failing call: the second setParams() below succeeds without
    // anything being cleared.
    host().failures().inject("AI Text Frame Suite", "newAreaText", sdk::kCantHappenError);
    try {
        impl->setParams(" ", "\n", false);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The code appears as its four characters and in hexadecimal: 0x43, 0x41, 0x4e and 0x54
        // are C, A, N and T.
        EXPECT_STREQ(e.what(), "Error creating new text object 'CANT' (0x43414e54)");
        EXPECT_EQ(e.code(), sdk::kCantHappenError);
    }
    // The handle must stay null after the failure, as a later rebuild goes by it to make the frame
    // anew instead of refilling one that does not exist.
    EXPECT_EQ(impl->mergedFrameArt(), nullptr);
    // The rectangle was disposed although the text could not be made.
    EXPECT_EQ(layerArt().size(), 2u) << layerArt().dump(1);

    impl->setParams(" ", "\n", false);
    EXPECT_EQ(merged(), "A B");
}

// The rectangle is the step before the text, so it has a message of its own, which tells the two
// failures apart. 0x5041524d spells PARM.
TEST_F(MergeTextsImplTest, AFailedRectangleIsReportedWithItsCode)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    host().failures().inject("AI Shape Construction Suite", "newRectangle",
                             sdk::kBadParameterError);
    try {
        impl->setParams(" ", "\n", false);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Error creating frame path 'PARM' (0x5041524d)");
    }
}

// Checks the kind of exception alone; its wording is checked through the handler's reply further
// down.
TEST_F(MergeTextsImplTest, AFrameWithoutTextEngineFrameFailsTheRebuild)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    host().failures().inject("AI Text Frame Suite", "getTextFrameRef", sdk::kCantHappenError);
    EXPECT_THROW(impl->setParams(" ", "\n", false), Exception);
}

// Without a rebuild there is no merged frame to hold the text, so deleting the sources would lose
// it. The wish to commit is overruled and no undo step is left.
TEST_F(MergeTextsImplTest, ACommitWithoutAnyRebuildRollsBack)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    impl->runEnd().decide(true);
    finish();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

// ---- The request handler (the parse rule shared by every tool: RequestParseTest) --------------

protocol::Bottle reply(const std::string &text)
{
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    protocol::Bottle bottle;
    EXPECT_TRUE(bottle.ParseFromString(text));
    EXPECT_TRUE(bottle.has_response());
    return bottle;
}

// Builds the serialized request as handleRequest() takes it, so that these tests go through the
// parsing as well.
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
    openFrames({{"A", 0, 100}, {"B", 0, 50}});
    ASSERT_EQ(prepare(), std::nullopt);
    // Holds a plain pointer into the optional, so it must not be used after finish() has emptied
    // it. Here it goes at the end of the test body, before TearDown() ends the run.
    Communicator communicator(&*impl);

    protocol::Bottle answer = reply(communicator.handleRequest(setParams(" ", "\n", false)));
    ASSERT_TRUE(answer.response().has_mergesetparams());
    EXPECT_FALSE(answer.response().mergesetparams().has_error());
    EXPECT_EQ(merged(), "A\nB");

    // The same failure that setParams() throws when called directly must arrive as the error field
    // of an ordinary reply, or the dialog could not show it and go on.
    host().failures().inject("AI Text Frame Suite", "getTextFrameRef", sdk::kCantHappenError);
    answer = reply(communicator.handleRequest(setParams(" ", " | ", false)));
    ASSERT_TRUE(answer.response().has_mergesetparams());
    EXPECT_EQ(answer.response().mergesetparams().error(),
              "Error while getting the merged text frame 'CANT' (0x43414e54)");
}

// Deleting the sources while the merged frame misses some of their text would lose it: a rebuild
// that fails halfway is put back to the last whole one, which a commit keeps.
TEST_F(MergeTextsImplTest, ACommitAfterAFailedRebuildKeepsTheLastWholeMerge)
{
    openFrames({{"A", 0, 100}, {"B", 100, 100}});
    ASSERT_EQ(prepare(), std::nullopt);
    {
        // A scope of its own, so that the communicator is gone before finish() destroys the object
        // it points to.
        Communicator communicator(&*impl);
        communicator.handleRequest(setParams(" ", "\n", false));
        // A rebuild reads the merged frame, then each source: B's fails, A's text is in.
        host().failures().inject("AI Text Frame Suite", "getTextFrameRef", sdk::kCantHappenError, 1,
                                 2);
        // Two calls are let through, for the merged frame and A, and the third, for B, fails. At
        // that moment the frame holds only the start of the new text.
        const protocol::Bottle answer =
            reply(communicator.handleRequest(setParams("-", "\n", false)));
        EXPECT_TRUE(answer.response().mergesetparams().has_error());
        communicator.handleRequest(done(true));
    }
    finish();
    // The space comes from the first parameters. A dash, or a text without B, would mean that the
    // broken rebuild had survived into the commit.
    EXPECT_EQ(merged(), "A B");
    EXPECT_FALSE(exists("A"));
    EXPECT_FALSE(exists("B"));
    EXPECT_EQ(history(), historyBefore + "undo \"Undo Merge Texts\"\n");
}

TEST_F(MergeTextsImplTest, HandlerCommitsOnlyOnDoneWithCommit)
{
    openFrames({{"A", 0, 100}, {"B", 0, 50}});
    ASSERT_EQ(prepare(), std::nullopt);
    Communicator communicator(&*impl);

    // A commit can be recorded before any rebuild; whether there is something to keep is settled
    // when the run ends.
    protocol::Bottle answer = reply(communicator.handleRequest(done(true)));
    EXPECT_TRUE(answer.response().has_mergedone());
    EXPECT_TRUE(impl->isCommitted());
}

TEST_F(MergeTextsImplTest, TheFirstDoneDecidesAndALaterOneIsRefused)
{
    openFrames({{"A", 0, 100}, {"B", 0, 50}});
    ASSERT_EQ(prepare(), std::nullopt);
    Communicator communicator(&*impl);

    const protocol::Bottle answer = reply(communicator.handleRequest(done(false)));
    EXPECT_TRUE(answer.response().has_mergedone());
    EXPECT_FALSE(impl->isCommitted());
    // Refused by an exception and not by an error in the reply. The check after it makes sure that
    // the refused request has not turned the cancel into a commit.
    EXPECT_THROW(communicator.handleRequest(done(true)), std::runtime_error);
    EXPECT_FALSE(impl->isCommitted());
}

// ---- The menu entry ----------------------------------------------------------------------------

TEST_F(MergeTextsImplTest, EntryShowsWhyItCannotMergeAndRollsBackFirst)
{
    // One frame is too few. The entry makes its own run, so impl stays empty and TearDown() has
    // nothing to finish.
    openFrames({{"A", 0, 100}});
    asHostMessage([] { mergeTexts(); });
    EXPECT_EQ(alerts(), std::vector<std::string>{tooFew});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

} // namespace
} // namespace MergeTexts
