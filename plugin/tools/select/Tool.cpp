#include "plugin/tools/select/PathsByNameSource.h"
#include "plugin/tools/select/SameFont.h"
#include "plugin/tools/select/SelectByName.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(select)
{
    return {
        .name = "Select By Name",
        .mode = protocol::modes::select,
        .commands = {
            {.item = &PluginHandlers::selectByNameItem,
             .go = &displaySelectUI<Select::PathsByNameSource>},
            {.item = &PluginHandlers::sameFontFamilyItem, .go = &selectSameFontFamily},
            {.item = &PluginHandlers::sameFontFamilySizeItem, .go = &selectSameFontFamilyAndSize},
            {.item = &PluginHandlers::sameFontEverythingItem, .go = &selectSameFontEverything}}};
}
