// The menu commands: list the menus, choose an item and say how the command ended.
#include "host/core/CoreCommands.h"
#include "host/core/Host.h"
#include "host/core/Printed.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

using Arguments = std::vector<std::string>;

// How a command ended: the alerts it raised, then what it left, or "no change".
std::string outcome(const std::vector<Alert> &alerts, std::size_t alertsBefore,
                    const std::vector<std::string> &changes)
{
    std::vector<std::string> parts;
    // Alerts below alertsBefore belong to earlier commands: with alertsBefore 3 and 5 alerts now,
    // indices 3 and 4 are reported. std::min keeps the start in range if the list has become
    // shorter, in which case no alert is reported.
    for (std::size_t i = std::min(alertsBefore, alerts.size()); i < alerts.size(); ++i) {
        const std::string &text = alerts[i].text;
        // An alert contributes only its first line; without a line feed, find() returns npos and
        // substr() takes the whole text.
        parts.push_back(std::string(alerts[i].kind == Alert::Kind::Error ? "error" : "warning") +
                        " alert " + quotedValue(std::string_view(text).substr(0, text.find('\n'))));
    }
    // Alerts do not count as changes, so an item that only raised an error reads: error alert "x",
    // no change.
    if (changes.empty())
        parts.push_back("no change");
    parts.insert(parts.end(), changes.begin(), changes.end());
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string whyNoItems(const Host &host)
{
    const auto &plugins = host.plugins();
    // The empty list needs its own test first, because std::none_of is true for an empty range and
    // would blame plug-ins that do not exist.
    if (plugins.empty())
        return "no plug-in is loaded";
    if (std::none_of(plugins.begin(), plugins.end(),
                     [](const auto &plugin) { return plugin->started; }))
        return "no plug-in is running (\"state\" lists them)";
    return "the plug-ins added none";
}

void menus(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 0, "menus");
    // The update comes before the listing, so that the enabled states printed are current ones.
    c.host.updateMenus();
    c.host.menus().list(c.out);
    if (c.host.menus().items().empty())
        c.out << "no menu items: " << whyNoItems(c.host) << "\n";
}

void invoke(CommandContext &c, const Arguments &arguments)
{
    if (arguments.empty())
        throw CommandError("usage: invoke <item name or text>");
    const std::string which = joined(arguments);
    std::string why;
    sdk::MenuItemObject *item = c.host.menus().findItem(which, &why);
    if (!item)
        throw CommandError(why);
    // Both counts are taken before the item runs; they mark where the alerts and revealed folders
    // of this command begin.
    const std::size_t alertsBefore = c.host.alerts().all().size();
    const std::size_t revealedBefore = c.host.alerts().revealed().size();
    Host::Invoked invoked = Host::Invoked::Went;
    // changesOf() returns the list of changes, so the lambda passes the result of the invocation
    // out through the captured variable.
    std::vector<std::string> changes =
        c.host.changesOf([&] { invoked = c.host.invokeMenuItem(*item); });
    const std::vector<std::string> &revealed = c.host.alerts().revealed();
    // Folders are appended after the other changes and so come last in the printed line.
    for (std::size_t i = std::min(revealedBefore, revealed.size()); i < revealed.size(); ++i)
        changes.push_back("folder " + quotedValue(revealed[i]) + " revealed");
    switch (invoked) {
    case Host::Invoked::Went:
        c.out << "invoked " << quotedValue(item->text) << ": "
              << outcome(c.host.alerts().all(), alertsBefore, changes) << "\n";
        break;
    case Host::Invoked::Disabled:
        // unmet() returns an empty string when the rule is satisfied. An item with no rule, or
        // with a satisfied one, was therefore disabled by its plug-in, and the message says that
        // instead.
        why = item->rule ? item->rule->unmet(c.host.menuState()) : "";
        throw CommandError("menu item \"" + item->text +
                           "\" is disabled: " + (why.empty() ? "its plug-in disabled it" : why));
    case Host::Invoked::NotRunning:
        throw CommandError("the plug-in of menu item \"" + item->text + "\" is not running");
    // findItem() skips separators when it compares texts but not when it compares names, so a
    // separator that has a name can get this far.
    case Host::Invoked::NotAnItem:
        throw CommandError("\"" + which + "\" is a separator or a submenu");
    }
}

} // namespace

void addMenuCommands(Commands &commands)
{
    commands.add("menus", "menus", "update and list the menus with their enabled states", menus);
    commands.add("invoke", "invoke <item name or text>",
                 "choose a menu item; then says how it ended: the alerts it raised, the undo "
                 "steps it left, a change it left no undo step of, the selection it changed, the "
                 "documents it wrote, the folders it revealed, or \"no change\"",
                 invoke);
}

} // namespace host
