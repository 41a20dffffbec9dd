#include "plugin/tools/dynamic-texts/DynamicTexts.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(dynamic_texts)
{
    return {.name = "Dynamic Texts",
            .mode = protocol::modes::dynamicTexts,
            .commands = {{.item = &PluginHandlers::dynamicTextsItem, .go = &DynamicTexts::showUI}},
            .refresh = &DynamicTexts::updateAll};
}
