// What the core makes of the tools' declarations: the menu rows of a build in the order the
// tools declare, the refreshes in theirs, and the art the tools leave out of the inks.

#include "plugin/core/PluginTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void nothing() {}

MenuRow row(const char *description)
{
    return menu::ruledItem("Group", description, nullptr, menu::whenDocumentOpen, description,
                           &nothing);
}

// Handles that stand for art: only their identity counts.
int barObjects[2];
int markObject;

std::vector<sdk::ArtHandle> barArt()
{
    return {reinterpret_cast<sdk::ArtHandle>(&barObjects[0]),
            reinterpret_cast<sdk::ArtHandle>(&barObjects[1])};
}
std::vector<sdk::ArtHandle> markArt()
{
    return {reinterpret_cast<sdk::ArtHandle>(&markObject)};
}

} // namespace

// The table's order differs from the declared one throughout.
std::span<const PluginTool> pluginTools()
{
    static const std::vector<PluginTool> tools = {
        {.name = "Late",
         .menus = {{.order = 30, .rows = {row("late 1"), row("late 2")}},
                   {.order = 5, .majors = {.to = 25}, .rows = {row("late up to 25")}}},
         .refresh = {.order = 20, .run = &nothing},
         .leftOutOfInks = &barArt},
        {.name = "Quiet"},
        {.name = "Early",
         .menus = {{.order = 10, .majors = {.from = 25, .to = 27}, .rows = {row("early 25-27")}},
                   {.order = 30, .rows = {row("early same order")}}},
         .refresh = {.order = 10, .run = &nothing},
         .leftOutOfInks = &markArt}};
    return tools;
}

namespace {

struct RowsCase
{
    int major;
    std::vector<std::string> rows;
};

class MenuRowsTest : public testing::TestWithParam<RowsCase>
{};

TEST_P(MenuRowsTest, BlocksInTheBuildsRangeInTheirOrder)
{
    std::vector<std::string> descriptions;
    for (const MenuRow &r : menuRows(pluginTools(), GetParam().major))
        descriptions.push_back(r.description);
    EXPECT_EQ(descriptions, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, MenuRowsTest,
    testing::Values(
        RowsCase{24, {"late up to 25", "late 1", "late 2", "early same order"}},
        RowsCase{25, {"late up to 25", "early 25-27", "late 1", "late 2", "early same order"}},
        RowsCase{27, {"early 25-27", "late 1", "late 2", "early same order"}},
        RowsCase{28, {"late 1", "late 2", "early same order"}}));

TEST(RefreshingToolsTest, InTheOrderOfTheirRefreshWithoutTheToolsThatHaveNone)
{
    std::vector<std::string> names;
    for (const PluginTool *tool : refreshingTools(pluginTools()))
        names.push_back(tool->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Early", "Late"}));
}

TEST(ArtLeftOutOfInksTest, EveryToolsArt)
{
    EXPECT_EQ(artLeftOutOfInks(),
              (std::set<sdk::ArtHandle>{barArt()[0], barArt()[1], markArt()[0]}));
}

} // namespace
