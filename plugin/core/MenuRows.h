#pragma once

// The rows a tool registers with the host's menus, made with the builders below in the tool's
// Tool.cpp (see PluginTool.h).

#include "plugin/core/SdkIncludes.h"

#include <cstdint>

// What the plug-in does for one of its menu items.
struct MenuCommand
{
    // "AI Go": runs the command. Reports its own failures.
    void (*go)() = nullptr;
    // "AI Update", for rows registered with the update option: whether the item is enabled.
    // Null: the item is left as it is.
    bool (*enabled)() = nullptr;
};

// One registration with the host's menus.
struct MenuRow
{
    enum class Kind { Submenu, Item, Separator };
    // What becomes of the new item's handle: kept beside the row's command, received and
    // dropped, or not asked for.
    enum class Place { Kept, Local, None };

    Kind kind = Kind::Item;
    const char *group = nullptr;    // the host menu group
    const char *text = nullptr;     // the item's text, platform encoding
    const char *itemName = nullptr; // null: none
    std::int32_t options = 0;
    Place place = Place::None;
    const char *description = nullptr; // for checkError
    // Items with options 0: the automatic enabling rule (selection S, state T).
    bool automaticEnabling = false;
    std::int32_t selection = 0;
    std::int32_t state = 0;
    // Submenus: the new group and the description of its registration.
    const char *submenuGroup = nullptr;
    const char *submenuDescription = nullptr;
    MenuCommand command = {}; // with Place::Kept
};

namespace menu {

// An automatic enabling rule: the item is enabled while the selection has every bit of
// `selection` and the document state every bit of `state`.
struct Enabling
{
    std::int32_t selection = 0;
    std::int32_t state = 0;
};
inline constexpr Enabling whenDocumentOpen{0, 64};
inline constexpr Enabling whenAnythingSelected{-1, 0};
inline constexpr Enabling whenTextSelected{16, 0};

// An item without item name whose handle becomes the new menu group `newGroup`.
MenuRow submenu(const char *group, const char *text, const char *newGroup, const char *description,
                const char *groupDescription);
// An item the host asks about before showing it: `command.enabled` answers.
MenuRow updatedItem(const char *group, const char *text, const char *itemName,
                    const char *description, MenuCommand command);
// A plain item that the host enables by `rule`; `itemName` may be null.
MenuRow ruledItem(const char *group, const char *text, const char *itemName, Enabling rule,
                  const char *description, void (*go)());
// A separator, usually without text; `place` None registers it without asking for its handle.
MenuRow separator(const char *group, const char *description, const char *text = "",
                  MenuRow::Place place = MenuRow::Place::Local);

} // namespace menu
