// The host commands of the core: menus, time, timers, notifications, alerts, failure injection,
// plug-in unloading and the state dump.
#include "host/core/ErrorText.h"
#include "host/core/Host.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

// How a command ended: the alerts it raised, then what it left, or "no change".
std::string outcome(const std::vector<Alert> &alerts, std::size_t alertsBefore,
                    const std::vector<std::string> &changes)
{
    std::vector<std::string> parts;
    for (std::size_t i = std::min(alertsBefore, alerts.size()); i < alerts.size(); ++i) {
        const std::string &text = alerts[i].text;
        parts.push_back(std::string(alerts[i].kind == Alert::Kind::Error ? "error" : "warning") +
                        " alert \"" + text.substr(0, text.find('\n')) + "\"");
    }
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
    if (plugins.empty())
        return "no plug-in is loaded";
    if (std::none_of(plugins.begin(), plugins.end(),
                     [](const auto &plugin) { return plugin->started; }))
        return "no plug-in is running (\"state\" lists them)";
    return "the plug-ins added none";
}

} // namespace

void addCoreCommands(Commands &commands)
{
    commands.add("menus", "menus", "update and list the menus with their enabled states",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "menus");
                     c.host.updateMenus();
                     c.host.menus().list(c.out);
                     if (c.host.menus().items().empty())
                         c.out << "no menu items: " << whyNoItems(c.host) << "\n";
                 });
    commands.add("invoke", "invoke <item name or text>",
                 "choose a menu item; then says how it ended: the alerts it raised, the undo "
                 "step it left, or \"no change\"",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     if (arguments.empty())
                         throw CommandError("usage: invoke <item name or text>");
                     const std::string which = joined(arguments);
                     std::string why;
                     sdk::MenuItemObject *item = c.host.menus().findItem(which, &why);
                     if (!item)
                         throw CommandError(why);
                     const std::size_t alertsBefore = c.host.alerts().all().size();
                     Host::Invoked invoked = Host::Invoked::Went;
                     const std::vector<std::string> changes =
                         c.host.changesOf([&] { invoked = c.host.invokeMenuItem(*item); });
                     switch (invoked) {
                     case Host::Invoked::Went:
                         c.out << "invoked \"" << item->text
                               << "\": " << outcome(c.host.alerts().all(), alertsBefore, changes)
                               << "\n";
                         break;
                     case Host::Invoked::Disabled: {
                         std::string why = item->rule ? item->rule->unmet(c.host.menuState()) : "";
                         if (why.empty())
                             why = "its plug-in disabled it";
                         throw CommandError("menu item \"" + item->text + "\" is disabled: " + why);
                     }
                     case Host::Invoked::NotRunning:
                         throw CommandError("the plug-in of menu item \"" + item->text +
                                            "\" is not running");
                     case Host::Invoked::NotAnItem:
                         throw CommandError("\"" + which + "\" is a separator or a submenu");
                     }
                 });
    commands.add("advance", "advance <ticks>|<seconds>s",
                 "advance the clock (60 ticks a second), firing the timers that come due",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 1, 1, "advance <ticks>|<seconds>s");
                     std::string text = arguments[0];
                     long long factor = 1;
                     if (!text.empty() && text.back() == 's') {
                         text.pop_back();
                         factor = 60;
                     }
                     const long long amount = integerArgument(text, "the time");
                     if (amount < 0 || amount > 1000000LL || amount * factor > 1000000LL)
                         throw CommandError("the time must be between 0 and 1000000 ticks");
                     c.host.advance(amount * factor);
                     c.out << "clock " << c.host.now() << "\n";
                 });
    commands.add("timers", "timers", "list the timers",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "timers");
                     for (const auto &timer : c.host.timers().all())
                         c.out << "\"" << timer->name << "\" period " << timer->period << ", "
                               << (timer->active ? "active, due " + std::to_string(timer->due)
                                                 : std::string("inactive"))
                               << "\n";
                 });
    commands.add("fire", "fire <timer name>", "send a timer's message now",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     if (arguments.empty())
                         throw CommandError("usage: fire <timer name>");
                     const std::string name = joined(arguments);
                     sdk::TimerObject *timer = c.host.timers().find(name);
                     if (!timer)
                         throw CommandError("no timer named \"" + name + "\"");
                     if (!c.host.fireTimer(*timer))
                         throw CommandError("the plug-in of timer \"" + name + "\" is not running");
                     c.out << "fired \"" << name << "\"\n";
                 });
    commands.add("notifiers", "notifiers", "list the notifiers",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "notifiers");
                     for (const auto &notifier : c.host.notifiers().all())
                         c.out << "\"" << notifier->name << "\" for \"" << notifier->type << "\", "
                               << (notifier->active ? "active" : "inactive") << "\n";
                 });
    commands.add("notify", "notify <notification>",
                 "send a notification to the notifiers registered for it",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     if (arguments.empty())
                         throw CommandError("usage: notify <notification>");
                     const std::string type = joined(arguments);
                     const int delivered = c.host.notify(type);
                     c.out << "notified \"" << type << "\": " << delivered << " notifier"
                           << (delivered == 1 ? "" : "s") << "\n";
                 });
    commands.add("alerts", "alerts [clear]", "list (or forget) the alerts shown so far",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 1, "alerts [clear]");
                     if (arguments.size() == 1) {
                         if (arguments[0] != "clear")
                             throw CommandError("usage: alerts [clear]");
                         c.host.alerts().clear();
                         return;
                     }
                     int number = 0;
                     for (const Alert &alert : c.host.alerts().all())
                         c.out << ++number << ". "
                               << (alert.kind == Alert::Kind::Error ? "error" : "warning") << ": "
                               << Alerts::oneLine(alert.text) << "\n";
                     if (number == 0)
                         c.out << "no alerts\n";
                 });
    commands.add("folder", "folder <path>|cancel", "answer the next folder dialog",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 1, 1, "folder <path>|cancel");
                     if (arguments[0] == "cancel")
                         c.host.alerts().queueFolderAnswer(std::nullopt);
                     else
                         c.host.alerts().queueFolderAnswer(arguments[0]);
                 });
    commands.add("revealed", "revealed", "list the folders the plug-ins asked to show, in order",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "revealed");
                     for (const std::string &folder : c.host.alerts().revealed())
                         c.out << folder << "\n";
                     if (c.host.alerts().revealed().empty())
                         c.out << "no folders revealed\n";
                 });
    commands.add("fail", "fail <suite> <function>|acquire <code> [<times>|always]",
                 "make a host operation fail with a code (times 0 takes the failure back)",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     const std::string usage =
                         "fail <suite> <function>|acquire <code> [<times>|always]";
                     expectCount(arguments, 3, 4, usage);
                     if (!sdk::findSuite(arguments[0].c_str()))
                         throw CommandError("no suite named \"" + arguments[0] + "\"");
                     const auto code = parseCode(arguments[2]);
                     if (!code)
                         throw CommandError("\"" + arguments[2] + "\" is not a host code");
                     int times = 1;
                     if (arguments.size() == 4) {
                         if (arguments[3] == "always") {
                             times = FailureInjector::kAlways;
                         } else {
                             const long long count = integerArgument(arguments[3], "times");
                             if (count < 0 || count > 1000000)
                                 throw CommandError("times must be between 0 and 1000000");
                             times = static_cast<int>(count);
                         }
                     }
                     c.host.failures().inject(arguments[0], arguments[1], *code, times);
                 });
    commands.add("failures", "failures [clear]", "list (or clear) the injected failures",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 1, "failures [clear]");
                     if (arguments.size() == 1) {
                         if (arguments[0] != "clear")
                             throw CommandError("usage: failures [clear]");
                         c.host.failures().clear();
                         return;
                     }
                     for (const auto &entry : c.host.failures().entries())
                         c.out << entry.suite << " " << entry.function << " -> "
                               << codeText(entry.code) << "\n";
                     if (c.person && c.host.failures().entries().empty())
                         c.out << "none\n";
                 });
    commands.add("unload", "unload", "send \"SP Access\"/\"Unload\" to the plug-ins",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "unload");
                     c.host.unloadPlugins();
                 });
    commands.add("reload", "reload", "send \"SP Access\"/\"Reload\" to unloaded plug-ins",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "reload");
                     c.host.reloadPlugins();
                 });
    commands.add("state", "state", "dump the host's state",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 0, 0, "state");
                     c.host.dumpState(c.out);
                 });
    commands.add("trace", "trace on|off", "print every message sent to the plug-ins",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     expectCount(arguments, 1, 1, "trace on|off");
                     if (arguments[0] != "on" && arguments[0] != "off")
                         throw CommandError("usage: trace on|off");
                     c.host.setTrace(arguments[0] == "on");
                 });
    commands.add("echo", "echo <text>", "print a line",
                 [](CommandContext &c, const std::vector<std::string> &arguments) {
                     c.out << joined(arguments) << "\n";
                 });
}

} // namespace host
