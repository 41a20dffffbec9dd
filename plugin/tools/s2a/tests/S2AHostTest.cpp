// Selection To Artboards in the stand-in host: the plug-in build loaded into a host of its major
// version with the real document model and suites, a document of paths, the menu command
// "Convert Selection to Artboards...", and the scripted application sending the dialog's
// requests over the socket. Artboards are read back from the host's own document dump, so every
// property the host keeps is compared. One plug-in per process: each test runs in a process of
// its own.

#include "PluginHostTest.h"
#include "host/model/Geometry.h"

#include <iomanip>
#include <limits>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A rectangle in the host's coordinates (y grows upward: top above bottom).
using Rect = host::model::Rect;

void PrintTo(const Rect &r, std::ostream *out)
{
    *out << std::setprecision(17) << "{" << r.left << ", " << r.top << ", " << r.right << ", "
         << r.bottom << "}";
}

// A path drawn around a rectangle; a rectangle without height is a line.
struct Shape
{
    std::string name;
    Rect box;
};

json shapeArt(const Shape &shape)
{
    const Rect &b = shape.box;
    return PluginHostTest::pathArt(shape.name, {b.left, b.top, b.right, b.bottom});
}

json shapesGroup(const std::string &name, const std::vector<Shape> &members)
{
    json children = json::array();
    for (const Shape &member : members)
        children.push_back(shapeArt(member));
    return PluginHostTest::groupArt(name, children);
}

// The document's artboards before the command: each with properties of its own, so that copies
// can be told from new artboards.
const json originalArtboards =
    json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}, {"showCenter", true}},
                 {{"name", "Spread"},
                  {"position", {700, 792, 1312, 0}},
                  {"showSafeAreas", true},
                  {"pixelAspectRatio", 2}}});

struct Params
{
    bool group = true;
    bool name = true;
    bool removeOld = true;
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::string number(double value)
{
    std::ostringstream out;
    out << std::setprecision(17) << value;
    return out.str();
}

std::string request(const Params &p)
{
    auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    return "request request { sel2artboardsParams { nameAfterElement: " + flag(p.name) +
           " removeOldArtboards: " + flag(p.removeOld) +
           " groupOverlappingElements: " + flag(p.group) + " paddingLeft: " + number(p.left) +
           " paddingTop: " + number(p.top) + " paddingRight: " + number(p.right) +
           " paddingBottom: " + number(p.bottom) + " } }";
}

std::string done(bool commit)
{
    return std::string("request request { sel2artboardsDone { commit: ") +
           (commit ? "true" : "false") + " } }";
}

const std::string paramsReply = "reply response { sel2artboardsParams { } }";
const std::string doneReply = "reply response { sel2artboardsDone { } }";
const std::string noElement = "At least one fully selected element is needed.";
const std::string menuText = "Convert Selection to Artboards...";

// One artboard as the host keeps it: its name and position.
struct Board
{
    std::string name;
    Rect position;
};

void PrintTo(const Board &b, std::ostream *out)
{
    *out << "\"" << b.name << "\" ";
    PrintTo(b.position, out);
}

// An expected artboard: its name as a pattern (the host's default names, or whichever of
// several names a group may keep) and its exact position.
struct Expected
{
    std::string name;
    Rect position;
};

// Each artboard matches its expectation, in order.
testing::AssertionResult boardsAre(const std::vector<Board> &boards,
                                   const std::vector<Expected> &expected)
{
    std::ostringstream all;
    for (const Board &b : boards) {
        PrintTo(b, &all);
        all << "; ";
    }
    if (boards.size() != expected.size())
        return testing::AssertionFailure() << expected.size() << " artboards expected, got "
                                           << boards.size() << ": " << all.str();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (!std::regex_match(boards[i].name, std::regex(expected[i].name)) ||
            !(boards[i].position == expected[i].position)) {
            std::ostringstream want;
            PrintTo(Board{expected[i].name, expected[i].position}, &want);
            return testing::AssertionFailure()
                   << "artboard " << i << ": expected " << want.str() << ", got " << all.str();
        }
    }
    return testing::AssertionSuccess();
}

class S2AHostTest : public PluginHostTest
{
protected:
    // Loads the build for `major` into a host of that major, the scripted application beside it.
    void start(int major = 30) { loadBuild(major); }

    // Opens a document with the original artboards and one layer of `art`, and selects `selected`.
    void openShapes(const json &art, const std::vector<std::string> &selected)
    {
        json document = documentOf(art, originalArtboards);
        document["activeArtboard"] = 1;
        document["layers"][0]["title"] = "Shapes";
        open(document, selected);
    }

    // Opens a document of these paths, all selected.
    void openShapes(const std::vector<Shape> &shapes)
    {
        json art = json::array();
        std::vector<std::string> names;
        for (const Shape &shape : shapes) {
            art.push_back(shapeArt(shape));
            names.push_back(shape.name);
        }
        openShapes(art, names);
    }

    // Invokes the command with the application's script; returns the application's replies and
    // how its run ended.
    std::vector<std::string> convert(const std::vector<std::string> &script)
    {
        std::vector<std::string> replies;
        for (const std::string &line : invoke(menuText, script))
            if (line.rfind("args ", 0) != 0)
                replies.push_back(line);
        return replies;
    }

    // One parameter set, committed.
    void convertAndCommit(const Params &params)
    {
        EXPECT_EQ(convert({request(params), done(true)}),
                  (std::vector<std::string>{paramsReply, doneReply, "ended close"}));
    }

    std::vector<Board> boards()
    {
        std::vector<Board> result;
        const json doc = dump();
        for (const json &board : doc.at("artboards")) {
            const json &p = board.at("position");
            result.push_back({board.at("name"), {p[0], p[1], p[2], p[3]}});
        }
        return result;
    }
};

// ---------------------------------------------------------------- grouping

struct GroupingCase
{
    const char *title;
    std::vector<Shape> shapes;
    bool group;
    std::vector<Expected> artboards;
    double topAndBottom = 0; // padding, for elements without height
};

class Grouping : public S2AHostTest, public testing::WithParamInterface<GroupingCase>
{};

TEST_P(Grouping, MakesOneArtboardPerGroup)
{
    start();
    openShapes(GetParam().shapes);
    convertAndCommit({.group = GetParam().group,
                      .top = GetParam().topAndBottom,
                      .bottom = GetParam().topAndBottom});
    EXPECT_TRUE(boardsAre(boards(), GetParam().artboards));
    EXPECT_TRUE(alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    InTheHost, Grouping,
    testing::Values(
        GroupingCase{"ApartStayApartLargestFirst",
                     {{"Small", {300, 50, 320, 0}}, {"Large", {0, 100, 100, 0}}},
                     true,
                     {{"Large", {0, 100, 100, 0}}, {"Small", {300, 50, 320, 0}}}},
        // A overlaps B, B overlaps C, A does not touch C: the unions merge over several passes.
        GroupingCase{"AChainBecomesOneGroup",
                     {{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"C", {140, 40, 200, 0}}},
                     true,
                     {{"A", {0, 100, 200, 0}}}},
        GroupingCase{"SharedEdgeMerges",
                     {{"Left", {0, 50, 100, 0}}, {"Right", {100, 50, 160, 0}}},
                     true,
                     {{"Left", {0, 50, 160, 0}}}},
        GroupingCase{"SharedCornerMerges",
                     {{"Lower", {0, 50, 100, 0}}, {"Upper", {100, 90, 140, 50}}},
                     true,
                     {{"Lower", {0, 90, 140, 0}}}},
        GroupingCase{"IdenticalRectanglesMakeOne",
                     {{"Twin A", {10, 60, 110, 10}}, {"Twin B", {10, 60, 110, 10}}},
                     true,
                     {{"Twin A|Twin B", {10, 60, 110, 10}}}},
        // The union of A and B covers C, which neither of them touches.
        GroupingCase{"AUnionSwallowsAnElementItsMembersMiss",
                     {{"A", {0, 20, 100, 0}}, {"B", {80, 90, 100, 0}}, {"C", {10, 80, 30, 60}}},
                     true,
                     {{"A", {0, 90, 100, 0}}}},
        // Lines on one coordinate have no area: the union must still settle. An artboard needs
        // a height, which the padding gives it.
        GroupingCase{"OverlappingLinesOnOneCoordinate",
                     {{"Long", {0, 40, 100, 40}}, {"Short", {50, 40, 150, 40}}},
                     true,
                     {{"Long|Short", {0, 41, 150, 39}}},
                     1},
        GroupingCase{
            "WithoutGroupingOneArtboardPerElementInSelectionOrder",
            {{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"Twin", {0, 100, 100, 0}}},
            false,
            {{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"Twin", {0, 100, 100, 0}}}}),
    [](const testing::TestParamInfo<GroupingCase> &info) { return std::string(info.param.title); });

// ---------------------------------------------------------------- paddings

struct PaddingCase
{
    const char *title;
    Params params;
    Rect artboard;
};

class Paddings : public S2AHostTest, public testing::WithParamInterface<PaddingCase>
{};

TEST_P(Paddings, MoveEverySide)
{
    start();
    openShapes({{"Box", {0, 50, 100, 0}}});
    convertAndCommit(GetParam().params);
    EXPECT_TRUE(boardsAre(boards(), {{"Box", GetParam().artboard}}));
}

INSTANTIATE_TEST_SUITE_P(
    InTheHost, Paddings,
    testing::Values(PaddingCase{"None", {}, {0, 50, 100, 0}},
                    PaddingCase{"PositiveEnlarge",
                                {.left = 10, .top = 20, .right = 30, .bottom = 40},
                                {-10, 70, 130, -40}},
                    PaddingCase{"NegativeShrink",
                                {.left = -5, .top = -10, .right = -15, .bottom = -20},
                                {5, 40, 85, 20}},
                    PaddingCase{"Mixed",
                                {.left = 2.5, .top = -2.5, .right = -7.25, .bottom = 1000},
                                {-2.5, 47.5, 92.75, -1000}}),
    [](const testing::TestParamInfo<PaddingCase> &info) { return std::string(info.param.title); });

// ---------------------------------------------------------------- names and old artboards

TEST_F(S2AHostTest, NamesOnCarryTheElementsNamesAsTheyAre)
{
    start();
    openShapes({{"Étiquette №1", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}});
    convertAndCommit({});
    EXPECT_TRUE(
        boardsAre(boards(), {{"Étiquette №1", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}}));
}

TEST_F(S2AHostTest, NamesOffLeavesTheHostsDefaultNames)
{
    start();
    openShapes({{"First", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}});
    convertAndCommit({.name = false});
    EXPECT_TRUE(boardsAre(
        boards(), {{"Artboard \\d+", {0, 50, 100, 0}}, {"Artboard \\d+", {300, 50, 400, 0}}}));
}

TEST_F(S2AHostTest, KeepingTheOldArtboardsPutsTheirFullCopiesFirst)
{
    start();
    openShapes({{"First", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}});
    convertAndCommit({.removeOld = false});
    const json artboards = dump().at("artboards");
    ASSERT_EQ(artboards.size(), 4u) << artboards.dump();
    EXPECT_EQ(artboards[0].at("name"), "Page");
    EXPECT_EQ(artboards[0].at("showCenter"), true);
    EXPECT_EQ(artboards[1].at("name"), "Spread");
    EXPECT_EQ(artboards[1].at("showSafeAreas"), true);
    EXPECT_EQ(artboards[1].at("pixelAspectRatio"), 2);
    EXPECT_TRUE(boardsAre(boards(), {{"Page", {0, 792, 612, 0}},
                                     {"Spread", {700, 792, 1312, 0}},
                                     {"First", {0, 50, 100, 0}},
                                     {"Second", {300, 50, 400, 0}}}));
    // The new ones take no property from the old ones.
    EXPECT_EQ(artboards[2].at("showCenter"), false);
    EXPECT_EQ(artboards[3].at("pixelAspectRatio"), 1);
}

TEST_F(S2AHostTest, RemovingTheOldArtboardsKeepsOnlyTheNewOnes)
{
    start();
    openShapes({{"First", {0, 50, 100, 0}}});
    convertAndCommit({});
    EXPECT_TRUE(boardsAre(boards(), {{"First", {0, 50, 100, 0}}}));
}

// ---------------------------------------------------------------- previews, commit and cancel

TEST_F(S2AHostTest, EachParameterSetReplacesThePreviousPreview)
{
    start();
    openShapes({{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"Apart", {400, 40, 420, 0}}});
    const Params first{.removeOld = false};
    const Params second{.group = false, .left = 1, .top = 2, .right = 3, .bottom = 4};
    const auto replies =
        convert({request(first), request(second), request(first), request(second), done(true)});
    EXPECT_EQ(replies, (std::vector<std::string>{paramsReply, paramsReply, paramsReply, paramsReply,
                                                 doneReply, "ended close"}));
    EXPECT_TRUE(boardsAre(
        boards(),
        {{"A", {-1, 102, 103, -4}}, {"B", {89, 52, 153, -4}}, {"Apart", {399, 42, 423, -4}}}));
}

TEST_F(S2AHostTest, CommitIsOneUndoStepNamedAfterTheTool)
{
    start();
    openShapes({{"A", {0, 100, 100, 0}}, {"Apart", {400, 40, 420, 0}}});
    const json before = dump();
    const std::string historyBefore = history();
    convert({request({.removeOld = false}), request({}), done(true)});
    const json after = dump();

    EXPECT_EQ(history(), historyBefore + "undo \"Undo Selection To Artboards\"\n");
    EXPECT_EQ(run("undo"), "Undo Selection To Artboards\n");
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(run("redo"), "Redo Selection To Artboards\n");
    EXPECT_EQ(dump(), after);
    EXPECT_TRUE(boardsAre(boards(), {{"A", {0, 100, 100, 0}}, {"Apart", {400, 40, 420, 0}}}));
}

TEST_F(S2AHostTest, CancelRestoresTheArtboardsExactly)
{
    start();
    openShapes({{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"Apart", {400, 40, 420, 0}}});
    const std::string artboardsBefore = run("artboards");
    const json before = dump();
    const std::string historyBefore = history();
    const std::vector<std::string> previews = {request({}),
                                               request({.group = false, .removeOld = false}),
                                               request({.name = false, .left = -3, .bottom = 9})};
    const std::vector<std::vector<std::string>> endings = {
        {done(false), "end close"}, {"end close"}, {"end disconnect"}, {"end crash"}};
    for (const auto &ending : endings) {
        std::vector<std::string> script = previews;
        script.insert(script.end(), ending.begin(), ending.end());
        const auto replies = convert(script);
        ASSERT_GE(replies.size(), 3u) << ending.back();
        EXPECT_EQ(std::vector<std::string>(replies.begin(), replies.begin() + 3),
                  std::vector<std::string>(3, paramsReply))
            << ending.back();
        EXPECT_EQ(run("artboards"), artboardsBefore) << ending.back();
        EXPECT_EQ(dump(), before) << ending.back();
        EXPECT_EQ(history(), historyBefore) << ending.back();
    }
    // Of these, only the crashed application's run is a failed one.
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_NE(alerts()[0].find(" was ended by signal 6 (Aborted) after it connected"),
              std::string::npos)
        << alerts()[0];
}

// ---------------------------------------------------------------- log

// The info lines of the plug-in's log from the grouping's first line to the found-and-grouped
// line, without their time and level.
std::vector<std::string> groupingLines(const std::string &log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const auto level = line.find("[info] ");
        if (level == std::string::npos)
            continue;
        const std::string text = line.substr(level + 7);
        inside = inside || text.rfind("S2A: about to group", 0) == 0;
        if (inside)
            lines.push_back(text);
        if (text.rfind("Found ", 0) == 0)
            break;
    }
    return lines;
}

// Every comparison of the grouping is a line of the log file, in order, as the run writes it.
TEST_F(S2AHostTest, TheLogHoldsEveryComparisonInOrder)
{
    start();
    openShapes({{"A", {0, 100, 100, 0}}, {"B", {90, 50, 150, 0}}, {"Apart", {400, 40, 420, 0}}});
    convertAndCommit({});
    const std::vector<std::string> expected = {
        "S2A: about to group 3 elements",
        "==== new iteration ===",
        "areas after sorting:",
        " - 0 A: 10000",
        " - 1 B: 3000",
        " - 2 Apart: 800",
        "running through the list:",
        "element 0 A: 0 0 100 100",
        "element A is ok, adding as is",
        "element 1 B: 90 0 150 50",
        " - is checked against 0 A: 0 0 100 100",
        "element 1 overlaps 0, merging their bounds and adding as a new one",
        "element 2 Apart: 400 0 420 40",
        " - is checked against 0 A: 0 0 100 100",
        " - is checked against 1 B: 90 0 150 50",
        "element Apart is ok, adding as is",
        "iteration done, done = false, old els = 3, new els = 3",
        "==== new iteration ===",
        "areas after sorting:",
        " - 0 A: 15000",
        " - 1 A: 10000",
        " - 2 Apart: 800",
        "running through the list:",
        "element 0 A: 0 0 150 100",
        "element A is ok, adding as is",
        "element 1 A: 0 0 100 100",
        " - is checked against 0 A: 0 0 150 100",
        "element 1 is contained inside 0, skipping it",
        "element 2 Apart: 400 0 420 40",
        " - is checked against 0 A: 0 0 150 100",
        " - is checked against 1 A: 0 0 100 100",
        "element Apart is ok, adding as is",
        "iteration done, done = false, old els = 3, new els = 2",
        "==== new iteration ===",
        "areas after sorting:",
        " - 0 A: 15000",
        " - 1 Apart: 800",
        "running through the list:",
        "element 0 A: 0 0 150 100",
        "element A is ok, adding as is",
        "element 1 Apart: 400 0 420 40",
        " - is checked against 0 A: 0 0 150 100",
        "element Apart is ok, adding as is",
        "iteration done, done = true, old els = 2, new els = 2",
        "Found 3 elements, grouped them into 2 groups"};
    EXPECT_EQ(groupingLines(log()), expected) << log();
}

// ---------------------------------------------------------------- failures

TEST_F(S2AHostTest, AFailingHostStepIsTheReplysErrorAndTheNextApplyCleansUp)
{
    start();
    openShapes({{"First", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}});
    host().failures().inject("AI Artboard Suite", "setArtboardName", sdk::kCantHappenError, 1);
    const auto replies = convert({request({.removeOld = false}), request({}), done(true)});
    EXPECT_EQ(replies,
              (std::vector<std::string>{"reply response { sel2artboardsParams { error: \"Error "
                                        "while setting artboard name \\'CANT\\' (0x43414e54)\" } }",
                                        paramsReply, doneReply, "ended close"}));
    EXPECT_TRUE(boardsAre(boards(), {{"First", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}}));
}

// A padding that is no finite number would give artboards no position (and the document a file
// it cannot be opened from again): such a set is refused and the preview stays as it was.
TEST_F(S2AHostTest, PaddingsThatAreNoFiniteNumbersAreRefused)
{
    start();
    openShapes({{"Box", {0, 50, 100, 0}}});
    const std::string refused =
        "reply response { sel2artboardsParams { error: \"Paddings must be finite numbers.\" } }";
    const auto replies =
        convert({request({.left = 5}), request({.left = std::numeric_limits<double>::quiet_NaN()}),
                 request({.bottom = -std::numeric_limits<double>::infinity()}), done(true)});
    EXPECT_EQ(replies,
              (std::vector<std::string>{paramsReply, refused, refused, doneReply, "ended close"}));
    EXPECT_TRUE(boardsAre(boards(), {{"Box", {-5, 50, 100, 0}}}));
}

// Paddings that leave an element no artboard on the canvas (inverted by shrinking, or far beyond
// the canvas): the host refuses the artboard, its error is the reply's, and whether the dialog
// then commits or cancels, the document keeps its artboards and its history; the commit says
// that nothing was kept.
struct RefusedCase
{
    const char *title;
    Params params;
};

class RefusedByTheHost : public S2AHostTest, public testing::WithParamInterface<RefusedCase>
{};

TEST_P(RefusedByTheHost, IsTheReplysErrorAndChangesNothing)
{
    start();
    const std::string opened =
        run("open \"" + std::string(QUILLSET_SAMPLES_DIR) + "/texts-and-shapes.ai\"");
    ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    select("Shapes");
    const json before = dump();
    const std::string historyBefore = history();
    const std::string refused = "reply response { sel2artboardsParams { error: \"Error while "
                                "inserting artboard \\'PARM\\' (0x5041524d)\" } }";
    const std::vector<std::vector<std::string>> endings = {{done(true)}, {"end close"}};
    for (const auto &ending : endings) {
        std::vector<std::string> script = {request(GetParam().params)};
        script.insert(script.end(), ending.begin(), ending.end());
        const auto replies = convert(script);
        ASSERT_FALSE(replies.empty()) << ending.back();
        EXPECT_EQ(replies[0], refused) << ending.back();
        EXPECT_EQ(dump(), before) << ending.back();
        EXPECT_EQ(history(), historyBefore) << ending.back();
    }
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "The changes were not kept because an earlier step failed."});
}

INSTANTIATE_TEST_SUITE_P(
    InTheHost, RefusedByTheHost,
    testing::Values(
        RefusedCase{"ShrunkInsideOut", {.left = -100, .top = -100, .right = -100, .bottom = -100}},
        RefusedCase{"HugePaddings", {.left = 1e308, .top = 1e308, .right = 1e308, .bottom = 1e308}},
        RefusedCase{"BeyondTheCanvas", {.right = 10000}}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.title); });

// A conversion the host refuses halfway (one element's artboard inserted, the next refused, the
// old artboards not yet removed) is never what a commit keeps: the last conversion applied whole
// is put back and kept; without one, a commit keeps nothing and says so; after a later set that
// is applied whole, it keeps that one.
TEST_F(S2AHostTest, ACommitNeverKeepsAHalfDoneConversion)
{
    start();
    const std::string opened =
        run("open \"" + std::string(QUILLSET_SAMPLES_DIR) + "/texts-and-shapes.ai\"");
    ASSERT_NE(opened.find("opened"), std::string::npos) << opened;
    select("Red box");
    select("Badge");
    const json before = dump();
    const std::string historyBefore = history();
    const std::string refused = "reply response { sel2artboardsParams { error: \"Error while "
                                "inserting artboard \\'PARM\\' (0x5041524d)\" } }";
    const Params halfDone{.group = false, .top = -40, .bottom = -40};
    const Params whole{.group = false};

    auto replies = convert({request(halfDone), done(true)});
    EXPECT_EQ(replies, (std::vector<std::string>{refused, doneReply, "ended close"}));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "The changes were not kept because an earlier step failed."});

    replies = convert({request(whole), request(halfDone), done(true)});
    EXPECT_EQ(replies, (std::vector<std::string>{paramsReply, refused, doneReply, "ended close"}));
    EXPECT_TRUE(
        boardsAre(boards(), {{"Red box", {72, 500, 222, 380}}, {"Badge", {300, 480, 400, 400}}}));
    EXPECT_EQ(history(), historyBefore + "undo \"Undo Selection To Artboards\"\n");
    run("undo");
    EXPECT_EQ(dump(), before);

    replies = convert({request(halfDone), request(whole), done(true)});
    EXPECT_EQ(replies, (std::vector<std::string>{refused, paramsReply, doneReply, "ended close"}));
    EXPECT_TRUE(
        boardsAre(boards(), {{"Red box", {72, 500, 222, 380}}, {"Badge", {300, 480, 400, 400}}}));
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(S2AHostTest, AnUnknownRequestEndsTheRunWithAnAlertAndRollsBack)
{
    start();
    openShapes({{"Box", {0, 50, 100, 0}}});
    const json before = dump();
    const std::string historyBefore = history();
    convert({request({}), "request request { mergeDone { commit: true } }", done(true)});
    EXPECT_EQ(alerts(), std::vector<std::string>{"Error running Quillset plugin\n\nUnknown message "
                                                 "received from the client application."});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

// Art that cannot be read is logged and left out; with nothing left the command only alerts.
struct UnreadableCase
{
    const char *function;
    const char *logLine;
};

class UnreadableArt : public S2AHostTest, public testing::WithParamInterface<UnreadableCase>
{};

TEST_P(UnreadableArt, IsLoggedAndLeftOut)
{
    start();
    openShapes({{"Only", {0, 50, 100, 0}}});
    const json before = dump();
    host().failures().inject("AI Art Suite", GetParam().function, sdk::kCantHappenError, 1);
    EXPECT_NE(run("invoke \"" + menuText + "\"").find("invoked"), std::string::npos);
    EXPECT_EQ(alerts(), std::vector<std::string>{noElement});
    EXPECT_EQ(dump(), before);
    EXPECT_NE(log().find(std::string(GetParam().logLine) + ", error = 'CANT' (0x43414e54)"),
              std::string::npos)
        << log();
}

INSTANTIATE_TEST_SUITE_P(
    InTheHost, UnreadableArt,
    testing::Values(UnreadableCase{"isArtLayerGroup",
                                   "S2A: selectedElements() can't check if artwork is a layer"},
                    UnreadableCase{"getArtName", "S2A: selectedElements() can't get artwork name"},
                    UnreadableCase{"getArtUserAttributes",
                                   "S2A: selectedElements() can't get artwork attributes"},
                    UnreadableCase{"getArtBounds",
                                   "S2A: selectedElements() can't get artwork bounds"}),
    [](const testing::TestParamInfo<UnreadableCase> &info) {
        return std::string(info.param.function);
    });

TEST_F(S2AHostTest, OneUnreadableElementDoesNotStopTheOthers)
{
    start();
    openShapes({{"First", {0, 50, 100, 0}}, {"Second", {300, 50, 400, 0}}});
    host().failures().inject("AI Art Suite", "getArtBounds", sdk::kCantHappenError, 1);
    convertAndCommit({});
    EXPECT_TRUE(boardsAre(boards(), {{"Second", {300, 50, 400, 0}}}));
}

// A partly selected group is listed with its selected member; only the member is fully selected.
TEST_F(S2AHostTest, APartlySelectedGroupIsLeftOutAndItsSelectedMemberUsed)
{
    start();
    openShapes(json::array({shapesGroup(
                   "Group", {{"Inside", {0, 50, 100, 0}}, {"Other", {200, 50, 300, 0}}})}),
               {"Inside"});
    convertAndCommit({});
    EXPECT_TRUE(boardsAre(boards(), {{"Inside", {0, 50, 100, 0}}}));
}

TEST_F(S2AHostTest, AFullySelectedGroupIsOneElement)
{
    start();
    openShapes(json::array({shapesGroup(
                   "Group", {{"Inside", {0, 50, 100, 0}}, {"Other", {200, 90, 300, 60}}})}),
               {"Group"});
    convertAndCommit({});
    EXPECT_TRUE(boardsAre(boards(), {{"Group", {0, 90, 300, 0}}}));
}

TEST_F(S2AHostTest, AnUnreadableSelectionAlertsWithTheHostsCode)
{
    start();
    openShapes({{"Only", {0, 50, 100, 0}}});
    const json before = dump();
    host().failures().inject("AI Matching Art Suite", "getSelectedArt", sdk::kCantHappenError, 1);
    EXPECT_NE(run("invoke \"" + menuText + "\"").find("invoked"), std::string::npos);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Can't get selected artwork 'CANT' (0x43414e54)"});
    EXPECT_EQ(dump(), before);
}

// ---------------------------------------------------------------- builds

// The builds for 22 and 23 hand the host single-precision positions; the later ones double.
struct BuildCase
{
    int major;
    bool singlePrecision;
};

class Builds : public S2AHostTest, public testing::WithParamInterface<BuildCase>
{};

TEST_P(Builds, HandPositionsInTheirPrecision)
{
    start(GetParam().major);
    openShapes({{"Box", {0.1, 50.3, 100.7, 0.2}}});
    const Params params{.left = 0.01, .top = 0.02, .right = 0.03, .bottom = 0.04};
    convertAndCommit(params);
    const Rect exact{0.1 - 0.01, 50.3 + 0.02, 100.7 + 0.03, 0.2 - 0.04};
    const Rect single{double(float(exact.left)), double(float(exact.top)),
                      double(float(exact.right)), double(float(exact.bottom))};
    ASSERT_FALSE(exact == single);
    EXPECT_TRUE(boardsAre(boards(), {{"Box", GetParam().singlePrecision ? single : exact}}));
}

// A failure of the single-precision form reaches only the builds that use it.
TEST_P(Builds, UseTheirOwnFormOfSettingAPosition)
{
    start(GetParam().major);
    openShapes({{"Box", {0, 50, 100, 0}}});
    host().failures().inject("AI Artboard Suite", "setArtboardPositionSingle",
                             sdk::kCantHappenError, 1);
    const auto replies = convert({request({}), done(true)});
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies[0], GetParam().singlePrecision
                              ? "reply response { sel2artboardsParams { error: \"Error while set "
                                "artboard position \\'CANT\\' (0x43414e54)\" } }"
                              : paramsReply);
}

// A single-precision rectangle cannot hold a position beyond its range: those builds refuse it
// rather than hand the host an infinite one. The others hand it over and the host refuses it, as
// it lies beyond the canvas.
TEST_P(Builds, RefuseWhatTheirPrecisionCannotHold)
{
    start(GetParam().major);
    openShapes({{"Box", {0, 50, 100, 0}}});
    const auto replies = convert({request({.right = 1e300}), done(true)});
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies[0], GetParam().singlePrecision
                              ? "reply response { sel2artboardsParams { error: \"Error while set "
                                "artboard position \\'PARM\\' (0x5041524d)\" } }"
                              : "reply response { sel2artboardsParams { error: \"Error while "
                                "inserting artboard \\'PARM\\' (0x5041524d)\" } }");
    EXPECT_TRUE(boardsAre(boards(), {{"Page", {0, 792, 612, 0}}, {"Spread", {700, 792, 1312, 0}}}));
}

INSTANTIATE_TEST_SUITE_P(InTheHost, Builds,
                         testing::Values(BuildCase{22, true}, BuildCase{23, true},
                                         BuildCase{24, false}, BuildCase{30, false}),
                         [](const testing::TestParamInfo<BuildCase> &info) {
                             return "Illustrator" + std::to_string(info.param.major);
                         });

} // namespace
