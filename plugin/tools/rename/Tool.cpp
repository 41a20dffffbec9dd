/*
 * Offers the rename tool in the host's menus as a separator followed by an item tied to
 * `menu::whenDocumentOpen`; its command runs `displayRenameUI` over `EverythingSource`, so a
 * single dialog covers all the families that source lists.
 */
#include "plugin/tools/rename/RenameEverything.h"
#include "plugin/tools/rename/Sources.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(rename)
{
    return {.name = "Rename Everything",
            .mode = protocol::modes::rename,
            .menus = {{.order = 20,
                       .rows = {menu::separator("Edit Text", "adding rename everything separator"),
                                menu::ruledItem("Edit Text", "Rename Everything...",
                                                "Quillset Rename Everything",
                                                menu::whenDocumentOpen, "adding rename everything",
                                                &displayRenameUI<Rename::EverythingSource>)}}}};
}
