/*
 * Registers the tool with the plugin through two entry points: a menu row tied to an open
 * document, which runs showUI, and a refresh step that runs updateAll without a dialog. Both
 * functions are noexcept, so no exception reaches the code that calls them.
 */
#include "plugin/tools/dynamic-texts/DynamicTexts.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(dynamic_texts)
{
    return {.name = "Dynamic Texts",
            .mode = protocol::modes::dynamicTexts,
            .menus = {{.order = 70,
                       .rows = {menu::ruledItem("Type Plugins2", "Dynamic Texts...",
                                                "Quillset Dynamic Texts", menu::whenDocumentOpen,
                                                "adding dynamic texts", &DynamicTexts::showUI)}}},
            // Before the colour bars' refresh (order 20).
            .refresh = {.order = 10, .run = &DynamicTexts::updateAll}};
}
