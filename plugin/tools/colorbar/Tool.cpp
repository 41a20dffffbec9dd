/*
 * Registers the colour bar tool: its name and dialog mode, its submenu, its refresh step and the
 * art to leave out when the document's inks are counted. The first menu row makes the submenu and
 * the later rows join it by its group name. Commands that need a certain selection carry a test
 * beside the function they run. The two creating commands pass through small wrappers that choose
 * the kind of bar.
 */
#include "plugin/tools/colorbar/ColorBar.h"
#include "plugin/tools/colorbar/Commands.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

namespace {
// A menu row takes a function without arguments, so the wrapper fixes the number here: 0 makes the
// simple bar, 1 the 40/80/100 one.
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
    // Rows naming another group would not land in the submenu.
    constexpr const char *group = "com.tessel.Quillset.Colorbar";
    return {
        .name = "Color Bar",
        .mode = protocol::modes::colorBar,
        .menus =
            {{.order = 80,
              .rows =
                  {menu::submenu("Objects Paths", "Color Bar", group, "adding color bar submenu",
                                 "adding color bar menu group"),
                   menu::updatedItem(group, "Color Bar Parameters...",
                                     "Quillset Color Bar Parameters", "adding color bar parameters",
                                     {&ColorBar::editColorBar, &ColorBar::canEditColorBar}),
                   menu::separator(group, "adding color bar separator 1", "", MenuRow::Place::None),
                   menu::ruledItem(group, "Update All Color Bars", "Quillset Update All Color Bars",
                                   menu::whenDocumentOpen, "adding update all color bars",
                                   &ColorBar::updateAllColorBars),
                   menu::separator(group, "adding color bar separator 2", "", MenuRow::Place::None),
                   menu::updatedItem(group, "Create Simple Color Bar",
                                     "Quillset Create Simple Color Bar",
                                     "adding create simple color bar",
                                     {&createSimple, &ColorBar::canCreateColorBar}),
                   menu::updatedItem(group, "Create 40/80/100 Color Bar",
                                     "Quillset Create 40-80-100 Color Bar",
                                     "adding create 40-80-100 color bar",
                                     {&create4080100, &ColorBar::canCreateColorBar})}}},
        // After the dynamic texts' refresh (order 10).
        .refresh = {.order = 20, .run = &ColorBar::refreshColorBars},
        // A bar paints with every ink of the document: the inks are those of the rest.
        .leftOutOfInks = &ColorBar::allColorBars};
}
