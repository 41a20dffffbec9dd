#include "plugin/tools/rename/RenameEverything.h"
#include "plugin/tools/rename/Sources.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(rename)
{
    return {.name = "Rename Everything",
            .mode = protocol::modes::rename,
            .commands = {{.item = &PluginHandlers::renameEverythingItem,
                          .go = &displayRenameUI<Rename::EverythingSource>}}};
}
