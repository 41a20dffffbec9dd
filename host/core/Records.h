// The host's records behind the handles that the core suites hand out. A handle given to the
// plug-in is a pointer to one of these; the host checks that a handle names a live record of
// the right kind before it uses it.
#pragma once

#include "sdk/Messages.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One loaded plug-in.
struct sdk::PluginObject
{
    std::string file;        // the library, or the name given for an in-process entry
    std::string name;        // as the plug-in registered it ("SP Plug-ins Suite")
    void *library = nullptr; // dlopen handle, null for in-process entries
    sdk::PluginMainFunction *main = nullptr;
    void *globals = nullptr; // MessageData::globals, kept between messages
    bool started = false;    // "Startup" answered 0 and no "Shutdown" since
    bool unloaded = false;   // "SP Access"/"Unload" sent, no "Reload" since
    bool keptLoaded = false;
};

namespace host {

// The flags the automatic enabling of menu items reads.
struct MenuState
{
    std::int32_t objectTypes = 0;
    std::int32_t selection = 0; // sdk::MenuSelectionFlag bits
    std::int32_t state = 0;     // sdk::MenuStateFlag bits
};

struct AutoEnableRule
{
    std::int32_t action = 0;
    std::int32_t ifObjectTypes = 0;
    std::int32_t ifNotObjectTypes = 0;
    std::int32_t ifSelection = 0;
    std::int32_t ifNotSelection = 0;
    std::int32_t ifStateTrue = 0;
    std::int32_t ifStateFalse = 0;

    bool holds(const MenuState &now) const { return unmet(now).empty(); }
    // The first condition that does not hold, in a user's words ("nothing is selected"); empty
    // when the rule holds.
    std::string unmet(const MenuState &now) const;
};

} // namespace host

struct sdk::MenuGroupObject
{
    std::string name;
    sdk::MenuItemObject *parent = nullptr; // the item it is the submenu of; null for built-ins
    std::vector<sdk::MenuItemObject *> items;
};

struct sdk::MenuItemObject
{
    sdk::PluginObject *owner = nullptr;
    std::string name; // empty for items added without a name
    std::string text; // UTF-8
    sdk::MenuGroupObject *group = nullptr;
    std::int32_t options = 0;
    bool enabled = true;
    sdk::MenuGroupObject *submenu = nullptr;
    std::optional<host::AutoEnableRule> rule;

    bool isSeparator() const { return options & 4; }
    bool wantsUpdate() const { return options & 1; }
};

struct sdk::TimerObject
{
    sdk::PluginObject *owner = nullptr;
    std::string name;
    std::int32_t period = 0; // ticks of 1/60 s
    bool active = true;
    std::int64_t due = 0; // clock tick of the next firing while active
};

struct sdk::NotifierObject
{
    sdk::PluginObject *owner = nullptr;
    std::string name;
    std::string type;
    bool active = true;
};

struct sdk::AppContextObject
{
    sdk::PluginObject *plugin = nullptr;
};

struct sdk::RestoreContextObject
{
    int serial = 0;
};

struct sdk::MemoryObject
{
    std::vector<std::byte> bytes;
};
