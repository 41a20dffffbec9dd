// What a tool run keeps, for every tool that previews in the document and commits, in the
// stand-in host: the plug-in build loaded, a sample document, and the scripted application.
// A commit keeps the last state the requests applied whole, also after a preview that failed
// halfway; the first final request decides, and every request after it changes nothing. Each
// sequence is held against the same tool's plain run: the good preview, then the commit.

#include "PluginHostTest.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string request(const std::string &text)
{
    return "request request { " + text + " }";
}

// A host call that fails `times` times, after `after` calls have gone through.
struct Injection
{
    const char *suite = nullptr;
    const char *function = nullptr;
    int after = 0;
    int times = 1;
};

struct ToolCase
{
    const char *tool;
    const char *sample;   // in host/samples
    const char *selected; // the layer to select first; null for none
    const char *menu;
    std::vector<std::string> first; // requests before the previews
    std::string good;               // a preview applied whole
    std::string failing;            // a preview that fails halfway after `good` (with `fault`)
    Injection fault;                // none: `failing` fails in the host without help
    int faultCallsOfGood;           // the calls of the fault's function `good` makes
    Injection lost;                 // fails `failing` and then the putting back of `good`
    std::string other;              // another preview applied whole
    std::string commit;             // the final request that keeps
    std::string cancel;             // the final request that does not
    const char *undoText;           // the kept step's undo text, null for none
};

const std::string s2aParams = "sel2artboardsParams { nameAfterElement: true removeOldArtboards: "
                              "true groupOverlappingElements: false paddingLeft: 5 paddingTop: "
                              "5 paddingBottom: 5 paddingRight: ";

std::string colorBarParams(int corner, int repeats)
{
    return "colorBarSetParameters { parameters { symbol: \"Color Bar\" corner: " +
           std::to_string(corner) +
           " columnsFirst: true rows: 0 columns: 3 hstep: 0 vstep: 0 repeats: " +
           std::to_string(repeats) + " colors: \"\" } }";
}

std::string dynamicText(int index, const std::string &format)
{
    return "dynamicTextSetText { index: " + std::to_string(index) + " dynamic: true format: \"" +
           format + "\" }";
}

const ToolCase tools[] = {
    // The host refuses an artboard beyond the canvas.
    {"SelectionToArtboards",
     "texts-and-shapes.ai",
     "Shapes",
     "Convert Selection to Artboards...",
     {},
     request(s2aParams + "5 }"),
     request(s2aParams + "9000 }"),
     {},
     0,
     {"AI Artboard Suite", "deleteArtboards", 1},
     request(s2aParams + "20 }"),
     request("sel2artboardsDone { commit: true }"),
     request("sel2artboardsDone { commit: false }"),
     "Undo Selection To Artboards"},
    // Six frames: a rebuild takes the merged frame's text, then each source's; the second
    // rebuild fails at its second source, the merged frame emptied and refilled in part.
    {"MergeTexts",
     "texts-and-shapes.ai",
     "Texts",
     "Merge Texts...",
     {},
     request(R"(mergeSetParams { hdelimiter: " + " vdelimiter: " / " resetStyles: false })"),
     request(R"(mergeSetParams { hdelimiter: " - " vdelimiter: " | " resetStyles: false })"),
     {"AI Text Frame Suite", "getTextFrameRef", 9},
     7,
     {"AI Text Frame Suite", "getTextFrameRef", 9, 2},
     request(R"(mergeSetParams { hdelimiter: " * " vdelimiter: " # " resetStyles: true })"),
     request("mergeDone { commit: true }"),
     request("mergeDone { commit: false }"),
     "Undo Merge Texts"},
    // A rebuild moves the 4 x 2 patches' 15 vertices: the second fails at its fifth.
    {"ConicalLabel",
     "cup-label.ai",
     "Label",
     "Make From Selection...",
     {request("conicalLabelInfo {}")},
     request("conicalLabelParams { diameterTop: 120 diameterBottom: 100 alignment: Middle }"),
     request("conicalLabelParams { diameterTop: 100 diameterBottom: 120 alignment: Middle }"),
     {"AI Mesh Vertex Suite", "setVertexPoint", 19},
     15,
     {"AI Mesh Vertex Suite", "setVertexPoint", 19, 2},
     request("conicalLabelParams { diameterTop: 140 diameterBottom: 90 alignment: Middle }"),
     request("conicalLabelDone { accept: true }"),
     request("conicalLabelDone { accept: false }"),
     nullptr},
    // Corner 7 is written into the bar's entry, which its rebuild then cannot read.
    {"ColorBar",
     "color-bars.ai",
     nullptr,
     "Create Simple Color Bar",
     {request("colorBarInformation {}")},
     request(colorBarParams(1, 2)),
     request(colorBarParams(7, 2)),
     {},
     0,
     {"AI Shape Construction Suite", "newRectangleFromEdges", 1},
     request(colorBarParams(2, 3)),
     request("colorBarDone { commit: true }"),
     request("colorBarDone { commit: false }"),
     "Undo Create New Color Bar"},
    // Each set rewrites one frame with one insertion: the second set fails at its own, with
    // the frame's format already written.
    {"DynamicTexts",
     "title-block.ai",
     nullptr,
     "Dynamic Texts...",
     {request("dynamicTextInformation {}")},
     request(dynamicText(0, "{filename}")),
     request(dynamicText(1, "{basename}")),
     {"ATE TextRange Suite", "insertTextAfter", 1},
     1,
     {"ATE TextRange Suite", "insertTextAfter", 1, 2},
     request(dynamicText(1, "{ext}")),
     request("dynamicTextDone { commit: true }"),
     request("dynamicTextDone { commit: false }"),
     "Undo Dynamic Texts Setup"},
};

enum class Sequence {
    GoodFailingCommit, // keeps the good preview
    CommitFailing,     // the failing request is refused
    CommitPreview,     // the preview is refused
    CancelCommit,      // the commit is refused, nothing is kept
    FailingCommit,     // nothing applied whole: nothing is kept, the user is told
    FailingGoodCommit, // the good preview after a failing first one keeps exactly the good
    LostOtherCommit,   // putting back fails too: the other preview makes a whole state again
                       // where it sets everything, and is refused where steps add up
};

struct RunCase
{
    const ToolCase *tool;
    Sequence sequence;
};

const char *sequenceName(Sequence sequence)
{
    switch (sequence) {
    case Sequence::GoodFailingCommit:
        return "GoodFailingCommitKeepsTheGood";
    case Sequence::CommitFailing:
        return "AFailingRequestAfterTheCommitChangesNothing";
    case Sequence::CommitPreview:
        return "APreviewAfterTheCommitChangesNothing";
    case Sequence::CancelCommit:
        return "ACommitAfterTheCancelChangesNothing";
    case Sequence::FailingCommit:
        return "FailingCommitKeepsNothing";
    case Sequence::FailingGoodCommit:
        return "FailingGoodCommitKeepsTheGood";
    case Sequence::LostOtherCommit:
        return "GoodFailingLostOtherCommit";
    }
    return "";
}

std::vector<RunCase> runCases()
{
    std::vector<RunCase> cases;
    for (const ToolCase &tool : tools)
        for (Sequence sequence :
             {Sequence::GoodFailingCommit, Sequence::CommitFailing, Sequence::CommitPreview,
              Sequence::CancelCommit, Sequence::FailingCommit, Sequence::FailingGoodCommit,
              Sequence::LostOtherCommit})
            cases.push_back({&tool, sequence});
    return cases;
}

void PrintTo(const RunCase &c, std::ostream *out)
{
    *out << c.tool->tool << " " << sequenceName(c.sequence);
}

class RunEnds : public PluginHostTest, public testing::WithParamInterface<RunCase>
{
protected:
    // The document, without what differs between two runs that do the same: the random part of
    // a bar's id.
    std::string document()
    {
        static const std::regex randomId("random-hash-[0-9]+");
        return std::regex_replace(dump().dump(), randomId, "random-hash");
    }

    void inject(const Injection &fault, int callsBefore = 0)
    {
        if (fault.suite != nullptr)
            host().failures().inject(fault.suite, fault.function, sdk::kCantHappenError,
                                     fault.times, fault.after - callsBefore);
    }

    std::vector<std::string> script(const ToolCase &c, std::vector<std::string> requests)
    {
        requests.insert(requests.begin(), c.first.begin(), c.first.end());
        return requests;
    }
};

TEST_P(RunEnds, KeepTheLastWholeStateOnceDecided)
{
    const ToolCase &c = *GetParam().tool;
    loadBuild();
    // A copy of the samples, so that nothing a tool writes lands in the source tree.
    fs::copy(QUILLSET_SAMPLES_DIR, folder() / "samples", fs::copy_options::recursive);
    const std::string opened = run("open \"" + (folder() / "samples" / c.sample).string() + "\"");
    ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    if (c.selected != nullptr)
        select(c.selected);
    const std::string before = document();
    const std::string historyBefore = history();

    // The plain run: what a commit of the good preview keeps.
    invoke(c.menu, script(c, {c.good, c.commit}));
    const std::string kept = document();
    const std::string historyKept = history();
    ASSERT_NE(kept, before);
    if (c.undoText != nullptr) {
        EXPECT_EQ(historyKept, historyBefore + "undo \"" + c.undoText + "\"\n");
    }
    run("undo");
    ASSERT_EQ(document(), before);
    const std::string historyUndone = history();
    const std::size_t alertsBefore = alerts().size();

    std::vector<std::string> record;
    const std::string ended = "The tool run has already ended: the request changes nothing.";
    switch (GetParam().sequence) {
    case Sequence::GoodFailingCommit: {
        inject(c.fault);
        record = invoke(c.menu, script(c, {c.good, c.failing, c.commit}));
        const auto answers = replies(record);
        ASSERT_GE(answers.size(), c.first.size() + 3) << testing::PrintToString(record);
        EXPECT_NE(answers[c.first.size() + 1].find("error: \""), std::string::npos)
            << answers[c.first.size() + 1];
        EXPECT_EQ(answers[c.first.size() + 1].find("error: \"\""), std::string::npos)
            << answers[c.first.size() + 1];
        EXPECT_EQ(document(), kept);
        EXPECT_EQ(history(), historyKept);
        EXPECT_EQ(alerts().size(), alertsBefore);
        break;
    }
    case Sequence::CommitFailing:
    case Sequence::CommitPreview: {
        // Refused before it runs, the failing request needs no fault injected.
        const bool failing = GetParam().sequence == Sequence::CommitFailing;
        record = invoke(c.menu, script(c, {c.good, c.commit, failing ? c.failing : c.other}));
        const auto answers = replies(record);
        ASSERT_GE(answers.size(), c.first.size() + 3) << testing::PrintToString(record);
        EXPECT_NE(answers[c.first.size() + 2].find(ended), std::string::npos)
            << answers[c.first.size() + 2];
        EXPECT_EQ(document(), kept);
        EXPECT_EQ(history(), historyKept);
        EXPECT_EQ(alerts().size(), alertsBefore);
        break;
    }
    case Sequence::CancelCommit: {
        record = invoke(c.menu, script(c, {c.good, c.cancel, c.commit}));
        // The done request has no error to answer with: it is refused, which ends the run.
        const auto shown = alerts();
        ASSERT_EQ(shown.size(), alertsBefore + 1) << testing::PrintToString(record);
        EXPECT_EQ(shown.back(), "Error running Quillset plugin\n\n" + ended);
        EXPECT_EQ(document(), before);
        EXPECT_EQ(history(), historyUndone);
        break;
    }
    case Sequence::FailingCommit: {
        inject(c.fault, c.faultCallsOfGood);
        record = invoke(c.menu, script(c, {c.failing, c.commit}));
        const auto answers = replies(record);
        ASSERT_GE(answers.size(), c.first.size() + 2) << testing::PrintToString(record);
        EXPECT_NE(answers[c.first.size()].find("error: \""), std::string::npos)
            << answers[c.first.size()];
        const auto shown = alerts();
        ASSERT_EQ(shown.size(), alertsBefore + 1) << testing::PrintToString(record);
        EXPECT_NE(shown.back().find("not kept because an earlier step failed."), std::string::npos)
            << shown.back();
        EXPECT_EQ(document(), before);
        EXPECT_EQ(history(), historyUndone);
        break;
    }
    case Sequence::FailingGoodCommit: {
        inject(c.fault, c.faultCallsOfGood);
        record = invoke(c.menu, script(c, {c.failing, c.good, c.commit}));
        const auto answers = replies(record);
        ASSERT_GE(answers.size(), c.first.size() + 3) << testing::PrintToString(record);
        EXPECT_NE(answers[c.first.size()].find("error: \""), std::string::npos)
            << answers[c.first.size()];
        EXPECT_EQ(document(), kept);
        EXPECT_EQ(history(), historyKept);
        EXPECT_EQ(alerts().size(), alertsBefore);
        break;
    }
    case Sequence::LostOtherCommit: {
        // What the other preview keeps after the good one, with no failure between them.
        invoke(c.menu, script(c, {c.good, c.other, c.commit}));
        const std::string keptOther = document();
        const std::string historyKeptOther = history();
        run("undo");
        ASSERT_EQ(document(), before);

        inject(c.lost);
        record = invoke(c.menu, script(c, {c.good, c.failing, c.other, c.commit}));
        const auto answers = replies(record);
        ASSERT_GE(answers.size(), c.first.size() + 4) << testing::PrintToString(record);
        const std::string &other = answers[c.first.size() + 2];
        if (std::string(c.tool) == "DynamicTexts") {
            EXPECT_NE(other.find("The changes can no longer be kept because an earlier step "
                                 "failed: the request changes nothing."),
                      std::string::npos)
                << other;
            const auto shown = alerts();
            ASSERT_EQ(shown.size(), alertsBefore + 1) << testing::PrintToString(record);
            EXPECT_NE(shown.back().find("not kept because an earlier step failed."),
                      std::string::npos)
                << shown.back();
            EXPECT_EQ(document(), before);
        } else {
            const bool failed = other.find("error: \"") != std::string::npos &&
                                other.find("error: \"\"") == std::string::npos;
            EXPECT_FALSE(failed) << other;
            EXPECT_EQ(alerts().size(), alertsBefore) << testing::PrintToString(record);
            EXPECT_EQ(document(), keptOther);
            EXPECT_EQ(history(), historyKeptOther);
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, RunEnds, testing::ValuesIn(runCases()),
                         [](const testing::TestParamInfo<RunCase> &info) {
                             return std::string(info.param.tool->tool) +
                                    sequenceName(info.param.sequence);
                         });

} // namespace
