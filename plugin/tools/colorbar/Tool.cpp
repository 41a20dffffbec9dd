#include "plugin/tools/colorbar/Commands.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

namespace {
void createSimple()
{
    ColorBar::createColorBar(0);
}
void create4080100()
{
    ColorBar::createColorBar(1);
}
} // namespace

QUILLSET_PLUGIN_TOOL(colorbar)
{
    return {.name = "Color Bar",
            .mode = protocol::modes::colorBar,
            .commands = {{.item = &PluginHandlers::createSimpleColorBarItem,
                          .go = &createSimple,
                          .enabled = &ColorBar::canCreateColorBar},
                         {.item = &PluginHandlers::create4080100ColorBarItem,
                          .go = &create4080100,
                          .enabled = &ColorBar::canCreateColorBar},
                         {.item = &PluginHandlers::colorBarParametersItem,
                          .go = &ColorBar::editColorBar,
                          .enabled = &ColorBar::canEditColorBar},
                         {.item = &PluginHandlers::updateAllColorBarsItem,
                          .go = &ColorBar::updateAllColorBars}},
            .refresh = &ColorBar::refreshColorBars};
}
