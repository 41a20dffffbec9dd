// A tool added from its own folder reaches the builds of its range of host majors with its menu
// rows in their places and its refresh in its place, before the dynamic texts, whatever the
// order of the tool table (it comes last there).

#include "PluginHostTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct StampCase
{
    int major;
    std::vector<std::string> rows; // the menu texts around the stamp's rows
};

class StampToolTest : public PluginHostTest, public testing::WithParamInterface<StampCase>
{
protected:
    void SetUp() override { loadBuild(GetParam().major, QUILLSET_STAMP_BUILDS); }

    // The texts of the registered menu items from "Merge Texts..." on, without separators.
    std::vector<std::string> itemsFromMerge()
    {
        std::vector<std::string> texts;
        for (const auto &item : host().menus().items()) {
            if (item->text == "Merge Texts...")
                texts.clear();
            if (!item->text.empty() && item->options != 4)
                texts.push_back(item->text);
        }
        return texts;
    }

    std::string firstLayer() { return dump().at("layers").at(0).value("title", ""); }
};

TEST_P(StampToolTest, ItsRowsAreInTheBuildsOfTheirRangeInTheirPlace)
{
    EXPECT_EQ(itemsFromMerge(), GetParam().rows);
}

TEST_P(StampToolTest, ItsRowRunsItsCommand)
{
    open(documentOf({pathArt("Box", {0, 100, 50, 0})}));
    const std::string out = run("invoke \"Stamp Layers\"");
    if (GetParam().major < 26) {
        EXPECT_NE(out.find("error"), std::string::npos) << out;
        EXPECT_EQ(firstLayer(), "Layer 1");
        return;
    }
    EXPECT_NE(out.find("invoked"), std::string::npos) << out;
    EXPECT_EQ(firstLayer(), "Stamped by hand");
}

TEST_P(StampToolTest, ItsRefreshRunsBeforeTheDynamicTexts)
{
    json title = textArt("Title", 0, 700, 300, 30, "old");
    title["dictionary"] = {{"com.tessel.quillset.dynamic-text-format",
                            {{"type", "unicode"}, {"value", "{layers-comma}"}}}};
    open(documentOf({title}));
    run("fire \"Quillset Long Timer\"");
    const std::string expected = GetParam().major < 26 ? "Layer 1" : "Stamped";
    EXPECT_EQ(firstLayer(), expected);
    const json document = dump();
    EXPECT_EQ(
        document.at("layers").at(0).at("art").at(0).at("payload").at("data").at("story").at("text"),
        expected);
}

const std::vector<std::string> merge = {"Merge Texts..."};
const std::vector<std::string> afterMerge = {
    "Collect Resources...",      "Dynamic Texts...",      "Color Bar",
    "Color Bar Parameters...",   "Update All Color Bars", "Create Simple Color Bar",
    "Create 40/80/100 Color Bar"};
const std::vector<std::string> sameFont = {"Font Family", "Font Family and Size",
                                           "Font Family, Size and Everything"};

std::vector<std::string> join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, StampToolTest,
    testing::Values(StampCase{25, join({merge, afterMerge, sameFont})},
                    StampCase{26, join({merge, {"Stamp Layers"}, afterMerge, {"Stamp Again"}})},
                    StampCase{30, join({merge, {"Stamp Layers"}, afterMerge})}),
    [](const testing::TestParamInfo<StampCase> &info) {
        return "Illustrator" + std::to_string(info.param.major);
    });

} // namespace
