// The nine plug-in builds, each loaded into a host of its own major: every menu item reaches its
// tool's entry (the mode the application was launched in, or what a command without a dialog did),
// the suites each build acquires, and what a build's switches change in the tools (a path inside
// repeat art listed by Rename, a cloud document's path in the dynamic texts, written by the
// automatic refresh).

#include "PluginHostTest.h"

#include "sdk/SuiteList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr const char *kRegular = "DejaVuSans";
constexpr const char *kBold = "DejaVuSans-Bold";

// An area text frame whose characters are all in `font`.
json textIn(const std::string &name, const std::string &content, const std::string &font,
            double top)
{
    json text = PluginHostTest::textArt(name, 0, top, 300, 30, content);
    text["payload"]["data"]["story"]["chars"] =
        json::array({{{"length", content.size() + 1}, {"font", font}, {"size", 12}}});
    return text;
}

// A CMYK document with a spot colour, a path and three text frames in two fonts.
json sampleDocument()
{
    const json box = literals::filled(literals::pathArt("Box", {300, 300, 400, 200}), "Gold");
    json doc = PluginHostTest::documentOf({box, textIn("Plain", "Alpha", kRegular, 700),
                                           textIn("Plain too", "Beta", kRegular, 650),
                                           textIn("Bold", "Gamma", kBold, 600)});
    doc["customColors"] = json::array({literals::registrationColor(), literals::spotColor("Gold")});
    return doc;
}

const std::string colorBarParameters =
    "request request { colorBarSetParameters { parameters { symbol: \"Color Bar\" corner: 0 "
    "columnsFirst: true rows: 0 columns: 0 hstep: 0 vstep: 0 repeats: 1 colors: \"\" } } }";
const std::string commitColorBar = "request request { colorBarDone { commit: true } }";

class NineBuildsTest : public PluginHostTest, public testing::WithParamInterface<int>
{
protected:
    int major() const { return GetParam(); }

    // The mode of the application that the item launched; empty when it launched none.
    std::string launchedMode(const std::string &item, const std::vector<std::string> &selection)
    {
        run("deselect");
        for (const std::string &name : selection)
            select(name);
        const std::vector<std::string> record = invoke(item);
        if (record.empty())
            return "";
        const std::string &args = record.front();
        const auto at = args.find("--mode=");
        return at == std::string::npos ? "" : args.substr(at + 7, args.find(' ', at) - at - 7);
    }

    // The names of the fully selected text frames, as "tree" lists them.
    std::vector<std::string> selectedTexts()
    {
        std::vector<std::string> names;
        std::istringstream tree(run("tree"));
        for (std::string line; std::getline(tree, line);) {
            if (line.find(" text-frame ") == std::string::npos ||
                line.find("fully-selected") == std::string::npos)
                continue;
            const auto first = line.find('"');
            names.push_back(line.substr(first + 1, line.find('"', first + 1) - first - 1));
        }
        return names;
    }

    // The number of copies in the bar "Color Bar" (children that are no clipping path).
    std::size_t barCopies()
    {
        const json document = dump();
        for (const json &art : document.at("layers").at(0).at("art")) {
            if (!art.contains("dictionary"))
                continue;
            std::size_t count = 0;
            for (const json &child : art.value("children", json::array()))
                count += !child.value("clippingPath", false);
            return count;
        }
        return 0;
    }
};

struct Launch
{
    const char *item;
    std::vector<std::string> selection;
    const char *mode;
};

TEST_P(NineBuildsTest, EveryItemReachesItsToolsEntry)
{
    loadBuild(major());
    open(sampleDocument());
    std::vector<Launch> launches = {
        {"Make From Selection...", {"Box"}, "conical-label"},
        {"Make From Selected Artboard...", {}, "conical-label"},
        {"Rename Everything...", {}, "rename"},
        {"Convert Selection to Artboards...", {"Box"}, "selection-to-artboards"},
        {"Select By Name...", {}, "select"},
        {"Merge Texts...", {"Plain", "Bold"}, "merge"},
        {"Dynamic Texts...", {}, "dynamic-texts"},
        {"Create Simple Color Bar", {}, "colorbar"},
        {"Create 40/80/100 Color Bar", {}, "colorbar"},
    };
    if (major() >= 25)
        launches.push_back({"Collect Resources...", {}, "collect"});
    for (const Launch &launch : launches)
        EXPECT_EQ(launchedMode(launch.item, launch.selection), launch.mode) << launch.item;

    // A bar of the document's inks, kept by its dialog, then edited.
    run("deselect");
    invoke("Create Simple Color Bar", {colorBarParameters, commitColorBar});
    EXPECT_EQ(launchedMode("Color Bar Parameters...", {"Color Bar"}), "colorbar");

    // "Update All Color Bars" runs without a dialog: a bar whose copies are gone gets them back.
    const std::size_t copies = barCopies();
    ASSERT_GT(copies, 0u) << run("tree");
    json stripped = dump();
    for (json &art : stripped["layers"][0]["art"])
        if (art.contains("dictionary"))
            art["children"] = json::array();
    run("close");
    open(stripped);
    ASSERT_EQ(barCopies(), 0u);
    EXPECT_NE(run("invoke \"Update All Color Bars\"").find("invoked"), std::string::npos);
    EXPECT_EQ(barCopies(), copies);
    EXPECT_TRUE(alerts().empty()) << alerts().front();
}

TEST_P(NineBuildsTest, TheSameFontItemsSelectByFontUpToMajor25)
{
    loadBuild(major());
    open(sampleDocument(), {"Plain"});
    const std::string out = run("invoke \"Font Family\"");
    if (major() > 25) {
        EXPECT_NE(out.find("error"), std::string::npos) << out;
        EXPECT_EQ(selectedTexts(), std::vector<std::string>{"Plain"});
        return;
    }
    EXPECT_NE(out.find("invoked"), std::string::npos) << out;
    EXPECT_EQ(selectedTexts(), (std::vector<std::string>{"Plain", "Plain too"}));
}

TEST_P(NineBuildsTest, CollectResourcesIsInTheMenusFromMajor25)
{
    loadBuild(major());
    const std::string menus = run("menus");
    EXPECT_EQ(menus.find("Collect Resources...") != std::string::npos, major() >= 25) << menus;
}

TEST_P(NineBuildsTest, AcquiresTheSuitesOfItsTable)
{
    loadBuild(major());
    const host::SuiteRegistry &suites = host().suites();
    EXPECT_EQ(suites.totalAcquired(),
              static_cast<int>(sdk::basicSuites().size()) + sdk::tableSuiteCount(major()));
    EXPECT_EQ(suites.acquiredCount("AI Repeat Suite"), major() >= 26 ? 1 : 0);
    for (const char *listStyle : {"ATE ListStyle Suite", "ATE ListStyleSet Suite",
                                  "ATE ArrayListStyleRef Suite", "ATE ArrayListStyleSetRef Suite"})
        EXPECT_EQ(suites.acquiredCount(listStyle), major() >= 27 ? 1 : 0) << listStyle;
    for (const char *always : {"AI Document Suite", "AI Undo Suite", "AI Timer Suite",
                               "ATE TextFrame Suite", "AI Folders Suite"})
        EXPECT_EQ(suites.acquiredCount(always), 1) << always;
}

TEST_P(NineBuildsTest, RenameListsAPathInsideRepeatArtFromMajor26)
{
    loadBuild(major());
    const json inside = pathArt("In repeat", {0, 10, 10, 0});
    const json source = groupArt("Source", json::array({inside}));
    const json repeat = {{"type", 17}, {"name", "Repeat"}, {"children", json::array({source})}};
    open(documentOf({pathArt("Outside", {20, 10, 30, 0}), repeat}));
    const std::vector<std::string> answers =
        replies(invoke("Rename Everything...", {"request request { renameGetNames { } }"}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find("\"Outside\""), std::string::npos) << answers[0];
    EXPECT_EQ(answers[0].find("\"In repeat\"") != std::string::npos, major() >= 26) << answers[0];
}

TEST_P(NineBuildsTest, TheRefreshShowsACloudDocumentsPathAsTheBuildReadsIt)
{
    loadBuild(major());
    json title = textArt("Title", 0, 700, 300, 30, "old");
    title["dictionary"] = {
        {"com.tessel.quillset.dynamic-text-format", {{"type", "unicode"}, {"value", "{path}"}}}};
    json doc = documentOf({title});
    doc["cloud"] = {{"location", "/Projects/Poster.ai"}};
    open(doc);
    run("fire \"Quillset Long Timer\"");
    const std::string expected =
        major() >= 25 ? "/Projects/Poster.ai" : (folder() / "document1.ai").string();
    const json document = dump();
    EXPECT_EQ(
        document.at("layers").at(0).at("art").at(0).at("payload").at("data").at("story").at("text"),
        expected);
}

INSTANTIATE_TEST_SUITE_P(Builds, NineBuildsTest, testing::Range(22, 31),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Illustrator" + std::to_string(info.param);
                         });

} // namespace
