/*
 * Registers the select tool with the plug-in as one table of data: a name, a protocol mode and two
 * blocks of menu rows. Choosing a row calls the function whose address it carries, either the
 * dialog opened over a PathsByNameSource or one of the same font commands, which open no dialog
 * from here. Each item also names the rule that decides when it is enabled.
 */
#include "plugin/tools/select/PathsByNameSource.h"
#include "plugin/tools/select/SameFont.h"
#include "plugin/tools/select/SelectByName.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(select)
{
    // The upper bound of `majors` is inclusive and covers its whole block, separator included:
    // major 25 shows the "Same" rows, 26 shows none.
    return {
        .name = "Select By Name",
        .mode = protocol::modes::select,
        .menus = {{.order = 40,
                   .rows = {menu::separator("SelectExternal", "adding select by name separator"),
                            menu::ruledItem("SelectExternal", "Select By Name...",
                                            "Quillset Select By Name", menu::whenDocumentOpen,
                                            "adding select by name",
                                            &displaySelectUI<Select::PathsByNameSource>)}},
                  // The select-same-font items, in the builds up to major 25.
                  {.order = 90,
                   .majors = {.to = 25},
                   .rows = {menu::separator("Same", "adding select same font separator", "Font"),
                            menu::ruledItem("Same", "Font Family", nullptr, menu::whenTextSelected,
                                            "adding select same font item", &selectSameFontFamily),
                            menu::ruledItem("Same", "Font Family and Size", nullptr,
                                            menu::whenTextSelected, "adding select same font item",
                                            &selectSameFontFamilyAndSize),
                            menu::ruledItem("Same", "Font Family, Size and Everything", nullptr,
                                            menu::whenTextSelected, "adding select same font item",
                                            &selectSameFontEverything)}}}};
}
