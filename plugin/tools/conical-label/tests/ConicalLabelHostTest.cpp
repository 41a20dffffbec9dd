// Conical Label in the stand-in host: the plug-in build loaded into a host of its major version,
// a document of paths, the two menu commands and the scripted application sending the dialog's
// requests. The mesh is read back through the host's "mesh" command. One plug-in per process:
// each test runs in a process of its own.

#include "PluginHostTest.h"

#include <string>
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

TEST_F(ConicalLabelHostTest, OnlyLinkedArtWarnsAndStops)
{
    loadBuild();
    json placed = pathArt("Picture", {0, 50, 40, 0});
    placed["type"] = 7;
    placed.erase("segments");
    placed.erase("closed");
    placed["file"] = "/tmp/picture.png";
    open(documentOf({placed}), {"Picture"});
    const json before = dump();
    const auto record = invoke("Make From Selection...", {info});
    EXPECT_TRUE(replies(record).empty());
    const auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("The artwork you selected contains linked images."), std::string::npos)
        << shown[0];
    EXPECT_EQ(dump(), before);
}

TEST_F(ConicalLabelHostTest, ArtboardModeWrapsTheArtboardsArtAndTheHelper)
{
    loadBuild(22);
    open(documentOf({pathArt("Inside", {10, 60, 50, 20}), pathArt("Outside", {700, 60, 750, 20}),
                     pathArt("Touching", {612, 60, 650, 20})}));
    const auto record = invoke("Make From Selected Artboard...", {info, accept});
    const auto answers = replies(record);
    ASSERT_EQ(answers.size(), 2u) << printed();
    EXPECT_NE(answers[0].find("labelWidth: 612"), std::string::npos) << answers[0];
    const std::string listing = tree();
    EXPECT_NE(listing.find("\"Conical Label\""), std::string::npos) << listing;
    // The envelope holds what overlaps the artboard; the rest stays outside it.
    EXPECT_NE(listing.find("\"Outside\""), std::string::npos);
    EXPECT_NE(listing.find("\"Artboard Boundaries Helper\""), std::string::npos) << listing;
}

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
