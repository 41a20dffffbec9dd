/*
 * Registers the tool with its mode and its menu: a submenu with two commands, one for the
 * selection and one for the active artboard. Each command pairs the function that runs it with the
 * one that tells whether it is available.
 */
#include "plugin/tools/conical-label/ConicalLabel.h"

#include "plugin/core/PluginTool.h"

#include <protocol/ToolModes.h>

QUILLSET_PLUGIN_TOOL(conical_label)
{
    // The submenu and both items share this group name; an item given another one would no longer
    // belong to the submenu's group.
    constexpr const char *group = "com.tessel.ConicalLabel";
    return {
        .name = "Conical Label",
        .mode = protocol::modes::conicalLabel,
        .menus = {
            {.order = 10,
             .rows = {
                 menu::submenu("Objects Paths", "Conical Label", group,
                               "adding conical label submenu", "adding conical label menu group"),
                 menu::updatedItem(
                     group, "Make From Selection...", "Quillset Conical Label From Selection",
                     "adding conical label from selection",
                     {&ConicalLabel::displayFromSelection, &ConicalLabel::canMakeFromSelection}),
                 menu::updatedItem(
                     group, "Make From Selected Artboard...",
                     "Quillset Conical Label From Artboard", "adding conical lalbel from artboard",
                     {&ConicalLabel::displayFromArtboard, &ConicalLabel::canMakeFromArtboard})}}}};
}
