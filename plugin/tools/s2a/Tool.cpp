#include "plugin/tools/s2a/Selection2Artboards.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(s2a)
{
    return {.name = "Selection To Artboards",
            .mode = protocol::modes::selectionToArtboards,
            .commands = {{.item = &PluginHandlers::selectionToArtboardsItem,
                          .go = &S2A::selection2artboards}}};
}
