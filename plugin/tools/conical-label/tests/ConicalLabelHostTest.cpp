// Conical Label in the stand-in host: the plug-in build loaded into a host of its major version,
// a document of paths, the two menu commands and the scripted application sending the dialog's
// requests. The mesh is read back through the host's "mesh" command. One plug-in per process:
// each test runs in a process of its own.

#include "PluginHostTest.h"

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using nlohmann::json;

namespace {

class ConicalLabelHostTest : public PluginHostTest
{
protected:
    static std::string params(double top, double bottom, int alignment = 0)
    {
        return "request request { conicalLabelParams { diameterTop: " + std::to_string(top) +
               " diameterBottom: " + std::to_string(bottom) + " alignment: " +
               (alignment == 0   ? "Top"
                : alignment == 1 ? "Middle"
                                 : "Bottom") +
               " } }";
    }
    static constexpr const char *info = "request request { conicalLabelInfo { } }";
    static constexpr const char *accept = "request request { conicalLabelDone { accept: true } }";

    // Two shapes side by side, both selected; a third unselected one.
    void openShapes(int major = 30)
    {
        loadBuild(major);
        openShapesDocument();
    }
    // The same document again, as a new current document of the running host.
    void openShapesDocument()
    {
        open(documentOf({pathArt("Left", {0, 50, 40, 0}), pathArt("Right", {60, 50, 100, 0}),
                         pathArt("Apart", {300, 50, 340, 0})}),
             {"Left", "Right"});
    }

    std::string tree() { return run("tree"); }
};

TEST_F(ConicalLabelHostTest, CommitKeepsTheEnvelopeWithA4By2MeshAndNoUndoText)
{
    openShapes();
    const auto record =
        invoke("Make From Selection...", {info, params(120, 100), params(100, 120), accept});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 4u) << printed();
    EXPECT_NE(answers[0].find("labelWidth: 100"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("labelHeight: 50"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("unitName: \"pt\""), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("flat: false"), std::string::npos) << answers[1];
    EXPECT_NE(answers[1].find("error: \"\""), std::string::npos) << answers[1];
    EXPECT_NE(tree().find("\"Conical Label\""), std::string::npos) << tree();
    const std::string mesh = run("mesh Conical Label");
    EXPECT_NE(mesh.find("4 x 2 patches"), std::string::npos) << mesh;
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(history().find("Undo Conical"), std::string::npos) << history();
}

TEST_F(ConicalLabelHostTest, CancelAfterSeveralChangesLeavesTheDocumentAsItWas)
{
    openShapes();
    const json before = dump();
    invoke("Make From Selection...", {info, params(120, 100), params(100, 120, 2)});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history().find("undo"), std::string::npos) << history();
}

TEST_F(ConicalLabelHostTest, ACrashedApplicationRollsBack)
{
    openShapes();
    const json before = dump();
    invoke("Make From Selection...", {info, params(120, 100), "end crash"});
    EXPECT_EQ(dump(), before);
}

// A mesh the host fails to rebuild halfway is never what an accept keeps: the first rebuild's
// failure leaves nothing to keep, which the accept says; after a later set that rebuilds the
// mesh whole, it keeps that one.
TEST_F(ConicalLabelHostTest, AnAcceptNeverKeepsAHalfBuiltMesh)
{
    openShapes();
    const json before = dump();
    const std::string historyBefore = history();
    // A rebuild moves each of the 4 x 2 patches' 15 vertices: the first one fails at its fifth.
    host().failures().inject("AI Mesh Vertex Suite", "setVertexPoint", sdk::kCantHappenError, 1, 4);
    auto answers = replies(invoke("Make From Selection...", {params(120, 100), accept}));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0].find("move a mesh vertex"), std::string::npos) << answers[0];
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            "The changes were not kept because an earlier step failed."});

    host().failures().inject("AI Mesh Vertex Suite", "setVertexPoint", sdk::kCantHappenError, 1,
                             19);
    answers = replies(invoke("Make From Selection...",
                             {params(120, 100), params(100, 120), params(100, 120), accept}));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NE(answers[1].find("move a mesh vertex"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("error: \"\""), std::string::npos) << answers[2];
    const std::string mesh = run("mesh Conical Label");
    EXPECT_NE(mesh.find("4 x 2 patches"), std::string::npos) << mesh;
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(ConicalLabelHostTest, RefusedParametersKeepTheLastMesh)
{
    openShapes();
    const auto record =
        invoke("Make From Selection...",
               {params(120, 100), "partial request { conicalLabelParams { diameterTop: 100 } }",
                params(400, 100), accept});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NE(answers[1].find("Invalid request, one or more required parameters are missed"),
              std::string::npos)
        << answers[1];
    EXPECT_NE(answers[2].find("bigger than the label height"), std::string::npos) << answers[2];
    EXPECT_NE(answers[2].find("flat: true"), std::string::npos) << answers[2];
    EXPECT_NE(answers[2].find("\\'PARM\\' (0x5041524d)"), std::string::npos) << answers[2];
    // The mesh is the one of the first, valid set: curved round a centre below the label.
    const std::string mesh = run("mesh Conical Label");
    EXPECT_NE(mesh.find("4 x 2 patches"), std::string::npos) << mesh;
}

// Diameters that are no cone's (not above zero, or no finite number) are refused with the tool's
// error reply: the status carries no circumference and the mesh is never shaped into a label.
struct DiametersCase
{
    const char *name;
    const char *top;
    const char *bottom;
};

const DiametersCase refusedDiameters[] = {
    {"BothNegative", "-100", "-80"},
    {"NegativeTop", "-100", "80"},
    {"NegativeBottom", "100", "-0.5"},
    {"ZeroTop", "0", "100"},
    {"BothZero", "0", "0"},
    {"NegativeZero", "-0", "100"},
    {"NoNumber", "nan", "100"},
    {"Infinite", "100", "inf"},
    {"NegativeInfinite", "-inf", "100"},
};

class ConicalLabelDiametersTest : public ConicalLabelHostTest,
                                  public testing::WithParamInterface<DiametersCase>
{};

TEST_P(ConicalLabelDiametersTest, AreRefusedAndMakeNoLabel)
{
    // The mesh as the envelope was made, with no parameters applied.
    openShapes();
    ASSERT_EQ(replies(invoke("Make From Selection...", {info, accept})).size(), 2u) << printed();
    const std::string madeMesh = run("mesh Conical Label");

    openShapesDocument();
    const std::string refused =
        "request request { conicalLabelParams { diameterTop: " + std::string(GetParam().top) +
        " diameterBottom: " + GetParam().bottom + " alignment: Top } }";
    const auto answers = replies(invoke("Make From Selection...", {info, refused, accept}));
    ASSERT_EQ(answers.size(), 3u) << printed();
    EXPECT_EQ(answers[1], "reply response { conicalLabelParams { flat: true overlaps: false "
                          "circumference: 0 error: \"The diameters must be positive numbers. "
                          "\\'PARM\\' (0x5041524d)\" } }");
    EXPECT_EQ(run("mesh Conical Label"), madeMesh);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConicalLabelDiametersTest, testing::ValuesIn(refusedDiameters),
                         [](const testing::TestParamInfo<DiametersCase> &info) {
                             return std::string(info.param.name);
                         });

// The mesh's vertex (i, j) as the host prints it: "i j x y" and the four tangents' control
// points, toward the previous and next column, then row ("-" where there is none).
std::string vertexLine(const std::string &mesh, int i, int j)
{
    std::istringstream lines(mesh);
    const std::string start = std::to_string(i) + " " + std::to_string(j) + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0)
            return line;
    return {};
}

TEST_F(ConicalLabelHostTest, TheLabelIsWhatIsVisibleAndTheMeshCoversEverything)
{
    loadBuild();
    // The host gives a clipped group its clip's bounds; a hidden element adds to a group's
    // bounds but not to what is visible of it.
    json clip = pathArt("Clip", {20, 40, 80, 10});
    clip["clippingPath"] = true;
    json clipped = groupArt("Clipped", {clip, pathArt("Inner", {0, 45, 90, 5})});
    clipped["clipsChildren"] = true;
    json wide = pathArt("Wide", {0, 50, 100, 0});
    wide["attributes"] = 4;
    open(documentOf({groupArt("Label", {clipped, wide})}), {"Label"});
    // Equal diameters: a flat mesh, evenly over the envelope with straight handles.
    const auto answers =
        replies(invoke("Make From Selection...", {info, params(100, 100), accept}));
    ASSERT_EQ(answers.size(), 3u) << printed();
    EXPECT_NE(answers[0].find("labelWidth: 60"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("labelHeight: 30"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("flat: true"), std::string::npos) << answers[1];
    const std::string mesh = run("mesh Conical Label");
    ASSERT_NE(mesh.find("4 x 2 patches"), std::string::npos) << mesh;
    // 100 wide in 4 columns, 50 high in 2 rows: handles of a third of a patch.
    EXPECT_EQ(vertexLine(mesh, 0, 0), "0 0 0 0 - 8.33333 0 - 0 8.33333") << mesh;
    EXPECT_EQ(vertexLine(mesh, 2, 1), "2 1 50 25 41.6667 25 58.3333 25 50 16.6667 50 33.3333")
        << mesh;
    EXPECT_EQ(vertexLine(mesh, 4, 2), "4 2 100 50 91.6667 50 - 100 41.6667 -") << mesh;
}

// ---------------------------------------------------------------- the selection check

json placedArt(const std::string &name, const std::vector<double> &box)
{
    json placed = PluginHostTest::pathArt(name, box);
    placed["type"] = 7;
    placed["placedFile"] = "Linked/picture.png";
    return placed;
}

json foreignArt(const std::string &name, const std::vector<double> &box)
{
    json foreign = PluginHostTest::pathArt(name, box);
    foreign["type"] = 14;
    return foreign;
}

json rasterArt(const std::string &name, const std::vector<double> &box, bool monochrome)
{
    json data = {
        {"colorModel", 0}, {"spots", json::array()}, {"box", box}, {"width", 40}, {"height", 50}};
    if (monochrome)
        data["monochrome"] = true;
    return {{"type", 9}, {"name", name}, {"payload", {{"kind", "raster"}, {"data", data}}}};
}

struct SelectionCase
{
    const char *name;
    std::vector<json> art; // all of it selected
    const char *warning;   // the start of the alert; nullptr for none
    bool proceeds;         // whether the envelope is made and the dialog shown
};

const SelectionCase selectionCases[] = {
    {"OnlyLinked",
     {placedArt("Picture", {0, 50, 40, 0})},
     "The artwork you selected contains linked images.",
     false},
    {"LinkedAndAPath",
     {placedArt("Picture", {0, 50, 40, 0}), PluginHostTest::pathArt("Box", {60, 50, 100, 0})},
     "The artwork you selected contains linked images.",
     true},
    {"OnlyForeign",
     {foreignArt("Foreign", {0, 50, 40, 0})},
     "The artwork you selected contains non-native art objects.",
     false},
    {"OnlyMonochrome",
     {rasterArt("Bitmap", {0, 50, 40, 0}, true)},
     "The artwork you selected contains monochrome images.",
     false},
    {"MonochromeAndAPath",
     {rasterArt("Bitmap", {0, 50, 40, 0}, true), PluginHostTest::pathArt("Box", {60, 50, 100, 0})},
     "The artwork you selected contains monochrome images.",
     true},
    // A raster of eight bits per channel is distorted like a path.
    {"FullColourRaster", {rasterArt("Photo", {0, 50, 40, 0}, false)}, nullptr, true},
    // Linked before non-native before monochrome, whatever the order of the art.
    {"LinkedFirst",
     {rasterArt("Bitmap", {0, 50, 40, 0}, true), foreignArt("Foreign", {60, 50, 100, 0}),
      placedArt("Picture", {120, 50, 160, 0}), PluginHostTest::pathArt("Box", {180, 50, 220, 0})},
     "The artwork you selected contains linked images.",
     true},
    {"NonNativeBeforeMonochrome",
     {rasterArt("Bitmap", {0, 50, 40, 0}, true), foreignArt("Foreign", {60, 50, 100, 0})},
     "The artwork you selected contains non-native art objects.",
     false},
};

class ConicalLabelSelectionTest : public ConicalLabelHostTest,
                                  public testing::WithParamInterface<SelectionCase>
{};

TEST_P(ConicalLabelSelectionTest, WarnsAndGoesOnOnlyWithDistortableArt)
{
    const SelectionCase &c = GetParam();
    loadBuild();
    std::vector<std::string> names;
    for (const json &art : c.art)
        names.push_back(art["name"].get<std::string>());
    open(documentOf(c.art), names);
    const json before = dump();
    if (c.proceeds) {
        const auto record = invoke("Make From Selection...", {info, accept});
        EXPECT_EQ(replies(record).size(), 2u) << printed();
        EXPECT_NE(tree().find("\"Conical Label\""), std::string::npos) << tree();
    } else {
        // No dialog: nothing to wait for.
        EXPECT_NE(run("invoke \"Make From Selection...\"").find("invoked"), std::string::npos);
        EXPECT_EQ(dump(), before);
    }
    const auto shown = alerts();
    if (!c.warning) {
        EXPECT_TRUE(shown.empty()) << shown.front();
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(c.warning, 0), 0u) << shown[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, ConicalLabelSelectionTest, testing::ValuesIn(selectionCases),
                         [](const testing::TestParamInfo<SelectionCase> &info) {
                             return std::string(info.param.name);
                         });
// ---------------------------------------------------------------- artboard mode

// The art of the active artboard (0 0 612 792) and its neighbours, on a layer of their own, a
// hidden and a locked layer.
json artboardDocument()
{
    json hidden = PluginHostTest::pathArt("Hidden", {20, 160, 60, 120});
    hidden["attributes"] = 4;
    json locked = PluginHostTest::pathArt("Locked", {20, 260, 60, 220});
    locked["attributes"] = 2;
    json document = PluginHostTest::documentOf(
        {PluginHostTest::pathArt("Inside", {10, 60, 50, 20}),
         PluginHostTest::pathArt("Touching", {612, 60, 650, 20}),
         PluginHostTest::pathArt("Outside", {700, 60, 750, 20}), hidden, locked,
         PluginHostTest::groupArt("Mixed",
                                  {PluginHostTest::pathArt("Mixed in", {100, 100, 150, 50}),
                                   PluginHostTest::pathArt("Mixed out", {800, 100, 850, 50})})});
    json layer = document["layers"][0];
    for (const auto &[title, visible, isLocked] :
         {std::tuple{"Hidden layer", false, false}, std::tuple{"Locked layer", true, true}}) {
        layer["title"] = title;
        layer["visible"] = visible;
        layer["locked"] = isLocked;
        layer["art"] = {PluginHostTest::pathArt(std::string("On ") + title, {300, 300, 340, 260})};
        document["layers"].push_back(layer);
    }
    return document;
}

// The tree's line naming `name`, empty when there is none.
std::string lineOf(const std::string &tree, const std::string &name)
{
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"" + name + "\"") != std::string::npos)
            return line;
    return {};
}

// The tree path of the art named `name` ("/0/0/1/2"), empty when there is none.
std::string pathOf(const std::string &tree, const std::string &name)
{
    const std::string line = lineOf(tree, name);
    const auto start = line.find('/');
    return start == std::string::npos ? std::string()
                                      : line.substr(start, line.find(' ', start) - start);
}

class ConicalLabelArtboardTest : public ConicalLabelHostTest,
                                 public testing::WithParamInterface<int>
{};

TEST_P(ConicalLabelArtboardTest, WrapsTheVisibleUnlockedArtMeetingTheArtboardAndTheHelper)
{
    loadBuild(GetParam());
    open(artboardDocument());
    const auto record = invoke("Make From Selected Artboard...", {info, accept});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 2u) << printed();
    EXPECT_NE(answers[0].find("labelWidth: 612"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("labelHeight: 792"), std::string::npos) << answers[0];

    const std::string listing = tree();
    const std::string envelope = pathOf(listing, "Conical Label");
    ASSERT_FALSE(envelope.empty()) << listing;
    const auto inEnvelope = [&](const std::string &name) {
        return pathOf(listing, name).rfind(envelope + "/", 0) == 0;
    };
    // Touching edges meet; of a group, what meets the artboard.
    for (const char *name : {"Inside", "Touching", "Mixed in", "Artboard Boundaries Helper"})
        EXPECT_TRUE(inEnvelope(name)) << name << "\n" << listing;
    for (const char *name :
         {"Outside", "Hidden", "Locked", "Mixed out", "On Hidden layer", "On Locked layer"})
        EXPECT_FALSE(inEnvelope(name)) << name << "\n" << listing;
    // The helper was placed just above the first selected element.
    const std::string helper = pathOf(listing, "Artboard Boundaries Helper");
    const std::string first = pathOf(listing, "Inside");
    ASSERT_FALSE(helper.empty());
    EXPECT_EQ(helper.substr(0, helper.rfind('/')), first.substr(0, first.rfind('/')));
    EXPECT_EQ(std::stoi(helper.substr(helper.rfind('/') + 1)) + 1,
              std::stoi(first.substr(first.rfind('/') + 1)))
        << listing;
    // What stays outside keeps no selection.
    for (const char *name :
         {"Outside", "Hidden", "Locked", "Mixed", "On Hidden layer", "On Locked layer"})
        EXPECT_EQ(lineOf(listing, name).find("selected"), std::string::npos)
            << lineOf(listing, name);
}

TEST_P(ConicalLabelArtboardTest, AnEmptyArtboardAlertsAndChangesNothing)
{
    loadBuild(GetParam());
    open(documentOf({pathArt("Outside", {700, 60, 750, 20})}));
    const json before = dump();
    EXPECT_NE(run("invoke \"Make From Selected Artboard...\"").find("invoked"), std::string::npos);
    EXPECT_EQ(alerts(), std::vector<std::string>{"There is no artwork in the current artboard"});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), "");
}

// The builds for 2026 and for 2018 (single-precision artboard positions).
INSTANTIATE_TEST_SUITE_P(Builds, ConicalLabelArtboardTest, testing::Values(30, 22),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Illustrator" + std::to_string(info.param + 1996);
                         });

// ---------------------------------------------------------------- failures

struct FailureCase
{
    const char *name;
    const char *suite;
    const char *function;
    const char *alert;
};

// Each host call of the envelope's creation, failing once.
const FailureCase failureCases[] = {
    {"Silent", "AI Undo Suite", "setSilent", "Can't silent undo/redo buffer"},
    {"Envelope", "AI Envelope Suite", "makeEnvelope", "Can't create envelope"},
    {"Name", "AI Art Suite", "setArtName", "Can't rename envelope"},
    {"Mesh", "AI Envelope Suite", "getEnvelopeObject", "Can't get mesh from envelope"},
    {"Contents", "AI Envelope Suite", "getEnvelopeContents", "Can't get enveloped art handle"},
    {"Bounds", "AI Art Suite", "getArtBounds", "Can't get the size of enveloped art"},
};

class ConicalLabelFailureTest : public ConicalLabelHostTest,
                                public testing::WithParamInterface<FailureCase>
{};

TEST_P(ConicalLabelFailureTest, AlertsWithTheHostsCodeAndLeavesTheDocumentAsItWas)
{
    const FailureCase &c = GetParam();
    openShapes();
    const json before = dump();
    run(std::string("fail \"") + c.suite + "\" " + c.function + " CANT");
    EXPECT_NE(run("invoke \"Make From Selection...\"").find("invoked"), std::string::npos);
    EXPECT_EQ(alerts(), std::vector<std::string>{std::string(c.alert) + " 'CANT' (0x43414e54)"});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), "");
}

INSTANTIATE_TEST_SUITE_P(Calls, ConicalLabelFailureTest, testing::ValuesIn(failureCases),
                         [](const testing::TestParamInfo<FailureCase> &info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- the document's unit

struct UnitCase
{
    const char *name;
    int rulerUnits;
    bool readFails;
    const char *unitName;
    const char *multiplier; // points to the unit, as the reply prints it
};

const UnitCase unitCases[] = {
    {"Millimetres", 5, false, "mm", "unitMultiplier: 0.35277"},
    {"UnitZero", 0, false, "pt", "unitMultiplier: 1"},
    {"FailedRead", 5, true, "pt", "unitMultiplier: 1"},
};

class ConicalLabelUnitTest : public ConicalLabelHostTest,
                             public testing::WithParamInterface<UnitCase>
{};

TEST_P(ConicalLabelUnitTest, InfoGivesTheDocumentsUnitOrPoints)
{
    const UnitCase &c = GetParam();
    loadBuild();
    json document = documentOf({pathArt("Box", {0, 50, 40, 0})});
    document["rulerUnits"] = c.rulerUnits;
    open(document, {"Box"});
    if (c.readFails)
        run("fail \"AI Document Suite\" getRulerUnits CANT always");
    const auto answers = replies(invoke("Make From Selection...", {info}));
    ASSERT_EQ(answers.size(), 1u) << printed();
    EXPECT_NE(answers[0].find(std::string("unitName: \"") + c.unitName + "\""), std::string::npos)
        << answers[0];
    EXPECT_NE(answers[0].find(c.multiplier), std::string::npos) << answers[0];
}

INSTANTIATE_TEST_SUITE_P(Units, ConicalLabelUnitTest, testing::ValuesIn(unitCases),
                         [](const testing::TestParamInfo<UnitCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(ConicalLabelHostTest, MenuItemsFollowTheSelectionAndTheDocument)
{
    loadBuild();
    EXPECT_NE(
        run("menus").find(
            "Make From Selected Artboard... <Quillset Conical Label From Artboard> (disabled)"),
        std::string::npos)
        << run("menus");
    open(documentOf({pathArt("Box", {0, 50, 40, 0})}));
    const std::string unselected = run("menus");
    EXPECT_NE(unselected.find(
                  "Make From Selection... <Quillset Conical Label From Selection> (disabled)"),
              std::string::npos)
        << unselected;
    select("Box");
    const std::string selected = run("menus");
    EXPECT_EQ(
        selected.find("Make From Selection... <Quillset Conical Label From Selection> (disabled)"),
        std::string::npos)
        << selected;
}

} // namespace
