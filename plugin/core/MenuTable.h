#pragma once

#include "plugin/core/MenuRows.h"

#include <span>
#include <utility>
#include <vector>

// The plug-in's menu items as registered with the host: each kept handle beside the command of
// its row, in the order of registration.
class MenuTable
{
public:
    // Registers `rows` in order with the plug-in reference `plugin`; the first failing
    // registration throws Exception (checkError with the row's description). Rows registered
    // before it stay.
    void add(sdk::PluginRef plugin, std::span<const MenuRow> rows);

    // The command of the item `item`: the first registered row whose handle it is. Null for none
    // (an item that is not the plug-in's, or a null handle).
    const MenuCommand *command(sdk::MenuItemHandle item) const;

private:
    void add(sdk::PluginRef plugin, const MenuRow &row);

    std::vector<std::pair<sdk::MenuItemHandle, MenuCommand>> items;
};
