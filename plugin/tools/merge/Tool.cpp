/*
 * Registers the merge tool under its protocol mode, with one menu item whose handler is
 * MergeTexts::mergeTexts and whose condition is menu::whenTextSelected.
 */
#include "plugin/tools/merge/MergeTexts.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(merge)
{
    return {.name = "Merge Texts",
            .mode = protocol::modes::merge,
            .menus = {{.order = 50,
                       .rows = {menu::ruledItem("Type Plugins2", "Merge Texts...",
                                                "Quillset Merge Texts", menu::whenTextSelected,
                                                "adding merge texts", &MergeTexts::mergeTexts)}}}};
}
