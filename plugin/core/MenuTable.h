#pragma once

#include "plugin/core/BuildSettings.h"
#include "plugin/core/PluginHandlers.h"

#include <cstdint>
#include <vector>

// One registration with the host's menus, in the order the plug-in makes them.
struct MenuRow
{
    enum class Kind { Submenu, Item, Separator };
    // Where the new item's handle goes: a field of the plug-in object, a local that is not
    // kept, or nowhere.
    enum class Place { Field, Local, None };

    Kind kind = Kind::Item;
    const char *group = nullptr;    // the host menu group
    const char *text = nullptr;     // the item's text, platform encoding
    const char *itemName = nullptr; // null: none
    std::int32_t options = 0;
    Place place = Place::None;
    sdk::MenuItemHandle PluginHandlers::*field = nullptr; // with Place::Field
    const char *description = nullptr;                    // for checkError
    // Items with options 0: the automatic enabling rule (selection S, state T).
    bool automaticEnabling = false;
    std::int32_t selection = 0;
    std::int32_t state = 0;
    // Submenus: the new group and the description of its registration.
    const char *submenuGroup = nullptr;
    const char *submenuDescription = nullptr;
};

// The menu table of a build, in order of registration. Every row is registered, whether or not
// a tool of the build answers it (PluginTool.h); choosing an item that no tool answers does
// nothing.
std::vector<MenuRow> menuTable(const BuildSettings &settings);
