#include "plugin/core/PluginTool.h"

#include <array>

namespace {

using Field = sdk::MenuItemHandle PluginHandlers::*;

// The order in which "AI Go" compares the item with the handle fields.
constexpr std::array<Field, 15> goOrder = {&PluginHandlers::conicalFromSelectionItem,
                                           &PluginHandlers::conicalFromArtboardItem,
                                           &PluginHandlers::renameEverythingItem,
                                           &PluginHandlers::selectionToArtboardsItem,
                                           &PluginHandlers::selectByNameItem,
                                           &PluginHandlers::sameFontFamilyItem,
                                           &PluginHandlers::sameFontFamilySizeItem,
                                           &PluginHandlers::sameFontEverythingItem,
                                           &PluginHandlers::mergeTextsItem,
                                           &PluginHandlers::dynamicTextsItem,
                                           &PluginHandlers::collectResourcesItem,
                                           &PluginHandlers::createSimpleColorBarItem,
                                           &PluginHandlers::create4080100ColorBarItem,
                                           &PluginHandlers::colorBarParametersItem,
                                           &PluginHandlers::updateAllColorBarsItem};

} // namespace

const MenuCommand *findMenuCommand(std::span<const PluginTool> tools, const PluginHandlers &plugin,
                                   sdk::MenuItemHandle item)
{
    if (item == nullptr)
        return nullptr;
    for (Field field : goOrder) {
        if (plugin.*field != item)
            continue;
        for (const PluginTool &tool : tools)
            for (const MenuCommand &command : tool.commands)
                if (command.item == field)
                    return &command;
        return nullptr;
    }
    return nullptr;
}
