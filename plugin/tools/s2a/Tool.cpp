/*
 * Describes the tool to the plug-in: its name, its mode and one menu row that calls
 * selection2artboards. Communicator passes the same mode constant to its base, so both must change
 * together.
 */
#include "plugin/tools/s2a/Selection2Artboards.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(s2a)
{
    return {.name = "Selection To Artboards",
            .mode = protocol::modes::selectionToArtboards,
            .menus = {{.order = 30,
                       .rows = {menu::ruledItem(
                           "Object Utilities", "Convert Selection to Artboards...",
                           "Quillset Convert Selection to Artboards", menu::whenAnythingSelected,
                           "adding selection to artboards", &S2A::selection2artboards)}}}};
}
