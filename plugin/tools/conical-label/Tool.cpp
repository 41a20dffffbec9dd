#include "plugin/tools/conical-label/ConicalLabel.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(conical_label)
{
    return {.name = "Conical Label",
            .mode = protocol::modes::conicalLabel,
            .commands = {{.item = &PluginHandlers::conicalFromSelectionItem,
                          .go = &ConicalLabel::displayFromSelection,
                          .enabled = &ConicalLabel::canMakeFromSelection},
                         {.item = &PluginHandlers::conicalFromArtboardItem,
                          .go = &ConicalLabel::displayFromArtboard,
                          .enabled = &ConicalLabel::canMakeFromArtboard}}};
}
