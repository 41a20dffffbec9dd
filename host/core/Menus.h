// The host's menus: the built-in groups, items and separators that plug-ins add, submenu groups
// made from items, enabled states and the automatic enabling rules.
#pragma once

#include "ai/Error.h"
#include "ai/UnicodeString.h"
#include "host/core/Records.h"
#include "sdk/Errors.h"

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace host {

class Menus
{
public:
    // The built-in groups plug-ins add to.
    static const std::vector<std::string> &builtInGroups();

    Menus();

    // itemName may be null; kNotFoundError for an unknown group, kBadParameterError for a
    // missing group name or plug-in.
    sdk::ErrorCode addItem(sdk::PluginObject *owner, const char *itemName, const char *groupName,
                           const ai::UnicodeString &text, std::int32_t options,
                           sdk::MenuItemObject **item);
    // kBadParameterError when the group name is taken or the item already has a submenu.
    sdk::ErrorCode addSubmenuGroup(const char *groupName, sdk::MenuItemObject *parent,
                                   sdk::MenuGroupObject **group);

    bool isItem(const sdk::MenuItemObject *item) const;
    bool isGroup(const sdk::MenuGroupObject *group) const;
    sdk::MenuGroupObject *findGroup(const std::string &name) const;
    // By item name, else by text; null when none or when the text is ambiguous. why then says so
    // and suggests the nearest item's text.
    sdk::MenuItemObject *findItem(const std::string &nameOrText, std::string *why = nullptr) const;
    // The item whose text is closest to text, ignoring case and trailing dots; null when none
    // comes close.
    const sdk::MenuItemObject *nearestItem(const std::string &text) const;
    // Every item in registration order.
    const std::vector<std::unique_ptr<sdk::MenuItemObject>> &items() const { return items_; }

    // The tree: built-in groups that hold items, with submenus under their items.
    void list(std::ostream &out) const;

private:
    void listGroup(std::ostream &out, const sdk::MenuGroupObject &group, int depth) const;

    std::vector<std::unique_ptr<sdk::MenuGroupObject>> groups_;
    std::vector<std::unique_ptr<sdk::MenuItemObject>> items_;
    std::set<const void *> live_;
};

} // namespace host
