/*
 * Gathers what the tools declare into the lists used for the menus, the refresh and the inks. Both
 * ordered lists are collected in tool order and then sorted stably, which keeps that order among
 * equal `order` values.
 */
#include "plugin/core/PluginTool.h"

#include <algorithm>

std::vector<MenuRow> menuRows(std::span<const PluginTool> tools, int major)
{
    // Sorting pointers moves no rows; only the rows of the chosen blocks are copied, at the end.
    std::vector<const MenuBlock *> blocks;
    for (const PluginTool &tool : tools)
        for (const MenuBlock &block : tool.menus)
            if (block.majors.contains(major))
                blocks.push_back(&block);
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const MenuBlock *a, const MenuBlock *b) { return a->order < b->order; });
    std::vector<MenuRow> rows;
    for (const MenuBlock *block : blocks)
        rows.insert(rows.end(), block->rows.begin(), block->rows.end());
    return rows;
}

std::vector<const PluginTool *> refreshingTools(std::span<const PluginTool> tools)
{
    // The result points into `tools`, so it is valid only as long as they are.
    std::vector<const PluginTool *> refreshing;
    for (const PluginTool &tool : tools)
        if (tool.refresh.run != nullptr)
            refreshing.push_back(&tool);
    std::stable_sort(refreshing.begin(), refreshing.end(),
                     [](const PluginTool *a, const PluginTool *b) {
                         return a->refresh.order < b->refresh.order;
                     });
    return refreshing;
}

std::set<sdk::ArtHandle> artLeftOutOfInks()
{
    std::set<sdk::ArtHandle> art;
    for (const PluginTool &tool : pluginTools()) {
        if (tool.leftOutOfInks == nullptr)
            continue;
        const std::vector<sdk::ArtHandle> own = tool.leftOutOfInks();
        // The set keeps one entry for art that two tools both report.
        art.insert(own.begin(), own.end());
    }
    return art;
}
