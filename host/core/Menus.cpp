#include "host/core/Menus.h"

#include "sdk/Types.h"

namespace host {

bool AutoEnableRule::holds(const MenuState &now) const
{
    if (ifSelection == sdk::kIfAnySelection) {
        if (now.selection == 0)
            return false;
    } else if (ifSelection != 0 && (now.selection & ifSelection) == 0) {
        return false;
    }
    if (ifNotSelection != 0 && ifNotSelection != sdk::kIfAnySelection &&
        (now.selection & ifNotSelection) != 0)
        return false;
    if (ifObjectTypes != 0 && (now.objectTypes & ifObjectTypes) == 0)
        return false;
    if ((now.objectTypes & ifNotObjectTypes) != 0)
        return false;
    return (now.state & ifStateTrue) == ifStateTrue && (now.state & ifStateFalse) == 0;
}

const std::vector<std::string> &Menus::builtInGroups()
{
    static const std::vector<std::string> groups = {
        "Objects Paths",   "Edit Text", "Object Utilities", "SelectExternal", "Type Plugins2",
        "Export Document", "Same"};
    return groups;
}

Menus::Menus()
{
    for (const std::string &name : builtInGroups()) {
        auto group = std::make_unique<sdk::MenuGroupObject>();
        group->name = name;
        live_.insert(group.get());
        groups_.push_back(std::move(group));
    }
}

sdk::ErrorCode Menus::addItem(sdk::PluginObject *owner, const char *itemName, const char *groupName,
                              const ai::UnicodeString &text, std::int32_t options,
                              sdk::MenuItemObject **item)
{
    if (item)
        *item = nullptr;
    if (!owner || !groupName)
        return sdk::kBadParameterError;
    sdk::MenuGroupObject *group = findGroup(groupName);
    if (!group)
        return sdk::kNotFoundError;
    std::string utf8;
    try {
        utf8 = text.toUtf8();
    } catch (const ai::Error &error) {
        return error.code();
    }
    auto created = std::make_unique<sdk::MenuItemObject>();
    created->owner = owner;
    created->name = itemName ? itemName : "";
    created->text = std::move(utf8);
    created->group = group;
    created->options = options;
    group->items.push_back(created.get());
    live_.insert(created.get());
    if (item)
        *item = created.get();
    items_.push_back(std::move(created));
    return sdk::kNoError;
}

sdk::ErrorCode Menus::addSubmenuGroup(const char *groupName, sdk::MenuItemObject *parent,
                                      sdk::MenuGroupObject **group)
{
    if (group)
        *group = nullptr;
    if (!groupName || !*groupName || findGroup(groupName))
        return sdk::kBadParameterError;
    if (!isItem(parent))
        return sdk::kBadHandleError;
    if (parent->submenu || parent->isSeparator())
        return sdk::kBadParameterError;
    auto created = std::make_unique<sdk::MenuGroupObject>();
    created->name = groupName;
    created->parent = parent;
    parent->submenu = created.get();
    live_.insert(created.get());
    if (group)
        *group = created.get();
    groups_.push_back(std::move(created));
    return sdk::kNoError;
}

bool Menus::isItem(const sdk::MenuItemObject *item) const
{
    if (!item || !live_.count(item))
        return false;
    for (const auto &owned : items_)
        if (owned.get() == item)
            return true;
    return false;
}

bool Menus::isGroup(const sdk::MenuGroupObject *group) const
{
    if (!group || !live_.count(group))
        return false;
    for (const auto &owned : groups_)
        if (owned.get() == group)
            return true;
    return false;
}

sdk::MenuGroupObject *Menus::findGroup(const std::string &name) const
{
    for (const auto &group : groups_)
        if (group->name == name)
            return group.get();
    return nullptr;
}

sdk::MenuItemObject *Menus::findItem(const std::string &nameOrText, std::string *why) const
{
    for (const auto &item : items_)
        if (!item->name.empty() && item->name == nameOrText)
            return item.get();
    sdk::MenuItemObject *found = nullptr;
    for (const auto &item : items_) {
        if (item->isSeparator() || item->text != nameOrText)
            continue;
        if (found) {
            if (why)
                *why = "more than one menu item has the text \"" + nameOrText + "\"";
            return nullptr;
        }
        found = item.get();
    }
    if (!found && why)
        *why = "no menu item named \"" + nameOrText + "\"";
    return found;
}

void Menus::list(std::ostream &out) const
{
    for (const auto &group : groups_) {
        if (group->parent || group->items.empty())
            continue;
        out << "[" << group->name << "]\n";
        listGroup(out, *group, 1);
    }
}

void Menus::listGroup(std::ostream &out, const sdk::MenuGroupObject &group, int depth) const
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const sdk::MenuItemObject *item : group.items) {
        out << indent;
        if (item->isSeparator()) {
            out << "----" << (item->text.empty() ? "" : " " + item->text + " ----") << "\n";
            continue;
        }
        out << item->text;
        if (!item->name.empty())
            out << " <" << item->name << ">";
        if (item->submenu) {
            out << " >> [" << item->submenu->name << "]\n";
            listGroup(out, *item->submenu, depth + 1);
            continue;
        }
        out << (item->enabled ? " (enabled)" : " (disabled)") << "\n";
    }
}

} // namespace host
