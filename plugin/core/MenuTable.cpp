/*
 * Registers menu rows with the host and finds a row's command again by the handle the host
 * returned. Kept handles go into `items` with a copy of their command, which a linear search reads
 * when a menu message arrives.
 */
#include "plugin/core/MenuTable.h"

#include "plugin/core/Exception.h"

void MenuTable::add(sdk::PluginRef plugin, std::span<const MenuRow> rows)
{
    for (const MenuRow &row : rows)
        add(plugin, row);
}

void MenuTable::add(sdk::PluginRef plugin, const MenuRow &row)
{
    const sdk::MenuSuite &menu = *sdk::suites().menu;
    sdk::MenuItemHandle handle = nullptr;
    // A null pointer asks for no handle, so submenu rows and rows with automatic enabling, which
    // use it below, must not have Place::None.
    sdk::MenuItemHandle *place = row.place == MenuRow::Place::None ? nullptr : &handle;
    checkError(row.description, menu.addMenuItem(plugin, row.itemName, row.group,
                                                 ai::UnicodeString(row.text), row.options, place));
    if (row.place == MenuRow::Place::Kept)
        items.emplace_back(handle, row.command);
    if (row.kind == MenuRow::Kind::Submenu) {
        sdk::MenuGroupHandle group = nullptr;
        checkError(row.submenuDescription,
                   menu.addMenuGroupAsSubMenu(row.submenuGroup, 0, handle, &group));
    }
    if (row.automaticEnabling) {
        menu.setAutomaticEnabling(handle, sdk::kAutoEnableAction, 0, 0, row.selection, 0, row.state,
                                  0);
    }
}

const MenuCommand *MenuTable::command(sdk::MenuItemHandle item) const
{
    if (item == nullptr)
        return nullptr;
    // The result points into `items`, so a later add can invalidate it.
    for (const auto &[handle, command] : items)
        if (handle == item)
            return &command;
    return nullptr;
}
