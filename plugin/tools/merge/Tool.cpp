#include "plugin/tools/merge/MergeTexts.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(merge)
{
    return {.name = "Merge Texts",
            .mode = protocol::modes::merge,
            .commands = {{.item = &PluginHandlers::mergeTextsItem, .go = &MergeTexts::mergeTexts}}};
}
