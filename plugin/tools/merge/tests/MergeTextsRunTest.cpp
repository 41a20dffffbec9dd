// Merge Texts end to end: the plug-in build loaded into the stand-in host, a document with text
// frames, the "Merge Texts..." command, and the scripted application sending the dialog's
// requests over the real socket. Each test runs in a process of its own (one plug-in per
// process).

#include "PluginHostTest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;

// Must match the tool's message to the letter, as it is compared with the alert that the host
// recorded.
const std::string tooFew = "At least two text elements are needed to merge them";

// Gives every frame its size and text in full; the name is kept apart from the text, so a source
// is still recognised when its text is empty.
struct Frame
{
    std::string name;
    double left;
    double top;
    double width;
    double height;
    std::string text;
    double size = 0; // a local font size, 0 for none
};

// Makes one line of the application's script: the first word is the script's verb, the rest is the
// message in protobuf text format. A space and a line break without reset give: request request {
// mergeSetParams { hdelimiter: " " vdelimiter: "\n" resetStyles: false } }. The quotes come from
// dump().
std::string setParams(const std::string &h, const std::string &v, bool reset)
{
    json escaped_h = h, escaped_v = v; // JSON string escapes are valid text-format escapes here
    return "request request { mergeSetParams { hdelimiter: " + escaped_h.dump() +
           " vdelimiter: " + escaped_v.dump() + " resetStyles: " + (reset ? "true" : "false") +
           " } }";
}

// Ends the dialog's conversation. True keeps the merge and false takes it back, so a script puts
// this line last.
std::string done(bool commit)
{
    return std::string("request request { mergeDone { commit: ") + (commit ? "true" : "false") +
           " } }";
}

// Sees the plug-in from outside alone: a test opens a document, hands merge() a script and then
// reads the record, the alerts, the dump and the history. No object of the tool can be reached
// from here.
class MergeTextsRunTest : public PluginHostTest
{
protected:
    void SetUp() override { loadBuild(); }

    static json frameArt(const Frame &f)
    {
        return textArt(f.name, f.left, f.top, f.width, f.height, f.text, f.size);
    }

    // Opens a document of these frames, all selected.
    void openFrames(const std::vector<Frame> &frames)
    {
        json art = json::array();
        std::vector<std::string> names;
        for (const Frame &f : frames) {
            art.push_back(frameArt(f));
            names.push_back(f.name);
        }
        // Selected by name, so names have to be unique within a test and must not be empty, which
        // is how mergedText() knows the merged frame.
        open(documentOf(art), names);
    }

    // Invokes the command with the application's script; returns what the application recorded.
    std::vector<std::string> merge(const std::vector<std::string> &script)
    {
        return invoke("Merge Texts...", script);
    }

    // The text frames of the first layer, from the bottom up: name and story.
    std::vector<std::pair<std::string, json>> textFrames()
    {
        std::vector<std::pair<std::string, json>> frames;
        // Kept in a variable of its own, because at() returns references into it. Looping over
        // dump().at(...) directly could leave the loop running over a destroyed temporary.
        const json doc = dump();
        for (const json &art : doc.at("layers").at(0).at("art"))
            if (art.at("type") == 12)
                frames.emplace_back(art.value("name", ""),
                                    art.at("payload").at("data").at("story"));
        return frames;
    }
};

// An empty mergeSetParams is the reply to a rebuild that worked; a failure would put an error
// field inside the braces.
const std::string setParamsReply = "reply response { mergeSetParams { } }";
const std::string doneReply = "reply response { mergeDone { } }";

// The merged frame is the one text frame without a name after a committed merge.
std::string mergedText(const std::vector<std::pair<std::string, json>> &frames)
{
    // Sources that are still there have names and are skipped, so this also works while they are
    // only hidden.
    for (const auto &[name, story] : frames)
        if (name.empty())
            return story.at("text");
    return "<no merged frame>";
}

TEST_F(MergeTextsRunTest, OneRowJoinedWithASpaceAndCommitted)
{
    // The right frame comes first in the document, so "Hello world" can only come from the
    // positions.
    openFrames({{"Right", 200, 700, 120, 30, "world"}, {"Left", 50, 700, 120, 30, "Hello"}});
    const auto record = merge({setParams(" ", "\n", false), done(true)});
    EXPECT_EQ(replies(record), (std::vector<std::string>{setParamsReply, doneReply}));
    // The last entry of the record tells how the application's side ended: it was closed in the
    // ordinary way after the reply to its done request.
    EXPECT_EQ(record.back(), "ended close");

    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u) << "the sources are deleted";
    EXPECT_EQ(mergedText(frames), "Hello world");
    EXPECT_NE(history().find("undo \"Undo Merge Texts\""), std::string::npos) << history();
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MergeTextsRunTest, GridKeepsRowsAndColumns)
{
    // Top edges of 700 and 600 with a height of 30 put the centres at 685 and 585, far more than
    // the half-height of 15 apart, so there are two rows. The input order is mixed on purpose.
    openFrames({{"BR", 200, 600, 120, 30, "d"},
                {"TL", 50, 700, 120, 30, "a"},
                {"BL", 50, 600, 120, 30, "c"},
                {"TR", 200, 700, 120, 30, "b"}});
    merge({setParams(" | ", " / ", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "a | b / c | d");
}

TEST_F(MergeTextsRunTest, CentresExactlyHalfAHeightApartMakeTwoRows)
{
    // Centres at 680 and 690 are exactly the half-height of 10 apart. The limit itself does not
    // count as one row, so the upper frame comes first although it is further right.
    openFrames({{"Lower", 50, 690, 120, 20, "lower"}, {"Upper", 200, 700, 120, 20, "upper"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "upper/lower");
}

TEST_F(MergeTextsRunTest, CentresALittleCloserShareARow)
{
    // The centre moves to 680.5, which is 9.5 from 690 and below the half-height of 10. Now the
    // left edge decides the order.
    openFrames({{"Lower", 50, 690.5, 120, 20, "lower"}, {"Upper", 200, 700, 120, 20, "upper"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "lower upper");
}

TEST_F(MergeTextsRunTest, EmptyFirstFrameGetsNoDelimiter)
{
    // A delimiter stands between texts, not between frames: A has no characters, so B starts the
    // result and the "+" appears once.
    openFrames({{"A", 50, 700, 120, 30, ""},
                {"B", 200, 700, 120, 30, "b"},
                {"C", 350, 700, 120, 30, "c"}});
    merge({setParams("+", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "b+c");
}

// Each frame shares a row with its neighbours only: the pairwise order goes round in a circle.
TEST_F(MergeTextsRunTest, StaggeredFramesAreEachMergedOnce)
{
    // The centres are 700, 698, 696 and 694 with a half-height of 3. Neighbours are 2 apart and
    // share a row, the next but one are 4 apart and do not. The result is two rows, One with Two
    // and Three with Four, each read from the left.
    openFrames({{"One", 350, 703, 100, 6, "one"},
                {"Two", 250, 701, 100, 6, "two"},
                {"Three", 150, 699, 100, 6, "three"},
                {"Four", 50, 697, 100, 6, "four"}});
    merge({setParams(" ", "/", false), done(true)});
    EXPECT_EQ(mergedText(textFrames()), "two one/four three");
}

TEST_F(MergeTextsRunTest, APathInTheSelectionIsRefusedBeforeTheDialog)
{
    open(documentOf(
             {frameArt({"Text", 50, 700, 120, 30, "text"}), pathArt("Box", {300, 300, 400, 200})}),
         {"Text", "Box"});
    const json before = dump();
    // No script is needed, because the command must end with its alert before the application has
    // anything to answer.
    invoke("Merge Texts...");
    EXPECT_EQ(alerts(), std::vector<std::string>{tooFew});
    EXPECT_EQ(dump(), before);
}

TEST_F(MergeTextsRunTest, ResetStylesDropsTheLocalStyles)
{
    openFrames({{"A", 50, 700, 120, 30, "big", 30}, {"B", 200, 700, 120, 30, "small", 8}});
    // The very first rebuild already resets, so this covers the making of the merged frame without
    // local styles and not just their later removal.
    merge({setParams(" ", "\n", true), done(true)});
    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u);
    const json &story = frames[0].second;
    EXPECT_EQ(story.at("text"), "big small");
    // A run without a size entry has no local size, so the key must be absent and not merely have
    // another value.
    for (const json &run : story.at("chars"))
        EXPECT_FALSE(run.contains("size")) << story.dump();
}

TEST_F(MergeTextsRunTest, ResetStylesOffAgainRestoresThem)
{
    openFrames({{"A", 50, 700, 120, 30, "big", 30}, {"B", 200, 700, 120, 30, "small", 8}});
    merge({setParams(" ", "\n", true), setParams(" ", "\n", false), done(true)});
    const auto frames = textFrames();
    ASSERT_EQ(frames.size(), 1u);
    const json &story = frames[0].second;
    EXPECT_EQ(story.at("text"), "big small");
    std::vector<double> sizes;
    for (const json &run : story.at("chars"))
        for (int i = 0; i < run.at("length"); ++i)
            sizes.push_back(run.value("size", 0.0));
    // "big small" has nine characters: 0 to 2 are "big" with size 30, 3 is the space and 4 to 8
    // are "small" with size 8. The length is checked first because index 8 is read below.
    ASSERT_GE(sizes.size(), 9u) << story.dump();
    EXPECT_EQ(sizes[0], 30);
    EXPECT_EQ(sizes[2], 30);
    EXPECT_EQ(sizes[4], 8);
    EXPECT_EQ(sizes[8], 8);
}

TEST_F(MergeTextsRunTest, CancelAfterSeveralChangesRestoresTheDocumentExactly)
{
    openFrames({{"A", 50, 700, 120, 30, "a", 12},
                {"B", 200, 700, 120, 30, "b"},
                {"C", 50, 600, 120, 30, "c"}});
    const json before = dump();
    const std::string historyBefore = history();
    // Three different rebuilds come before the cancel, so the rollback has to take back the whole
    // run and not just the last change.
    const auto record = merge({setParams(" ", "\n", false), setParams(", ", " / ", true),
                               setParams("", "", false), done(false)});
    EXPECT_EQ(replies(record), (std::vector<std::string>{setParamsReply, setParamsReply,
                                                         setParamsReply, doneReply}));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MergeTextsRunTest, ApplicationGoneWithoutDoneRollsBackOnce)
{
    openFrames({{"A", 50, 700, 120, 30, "a"}, {"B", 200, 700, 120, 30, "b"}});
    const json before = dump();
    const std::string historyBefore = history();
    // Both endings use the same document. The second round starts from what the first rollback
    // left, so it would also show a rollback that went one step too far.
    for (const char *ending : {"end disconnect", "end crash"}) {
        merge({setParams(" ", "\n", false), ending});
        EXPECT_EQ(dump(), before) << ending;
        EXPECT_EQ(history(), historyBefore) << ending;
    }
}

TEST_F(MergeTextsRunTest, AFailingTextCreationIsTheReplysErrorAndTheRunGoesOn)
{
    openFrames({{"A", 50, 700, 120, 30, "a"}, {"B", 200, 700, 120, 30, "b"}});
    // Fails a single call, so the first setParams gets the error and the second makes the frame.
    host().failures().inject("AI Text Frame Suite", "newAreaText", sdk::kCantHappenError, 1);
    const auto record =
        merge({setParams(" ", "\n", false), setParams("-", "\n", false), done(true)});
    // Text format prints the single quotes with a backslash, which is why the expected text
    // differs from the exception's own wording.
    EXPECT_EQ(replies(record),
              (std::vector<std::string>{
                  "reply response { mergeSetParams { error: \"Error creating new text object "
                  "\\'CANT\\' (0x43414e54)\" } }",
                  setParamsReply, doneReply}));
    EXPECT_EQ(mergedText(textFrames()), "a-b");
    EXPECT_TRUE(alerts().empty());
}

} // namespace
