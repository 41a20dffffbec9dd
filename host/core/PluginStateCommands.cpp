// The commands around the plug-ins and the host's state: unload and reload the plug-ins, dump
// the state, trace the messages, print a line.
#include "host/core/CoreCommands.h"
#include "host/core/Host.h"

#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

using Arguments = std::vector<std::string>;

void trace(CommandContext &c, const Arguments &arguments)
{
    // Reading arguments[0] below relies on this check for exactly one argument.
    expectCount(arguments, 1, 1, "trace on|off");
    // Other words are refused before the setting is touched, so a typo leaves tracing as it was.
    // After this test, comparing with "on" alone is enough: "off" gives false.
    if (arguments[0] != "on" && arguments[0] != "off")
        throw CommandError("usage: trace on|off");
    c.host.setTrace(arguments[0] == "on");
}

} // namespace

// Each command is registered with its name, usage, description and handler. The handlers capture
// nothing and reach the host and the output only through the context they are given.
void addPluginStateCommands(Commands &commands)
{
    commands.add("unload", "unload", "send \"SP Access\"/\"Unload\" to the plug-ins",
                 [](CommandContext &c, const Arguments &arguments) {
                     expectCount(arguments, 0, 0, "unload");
                     c.host.unloadPlugins();
                 });
    commands.add("reload", "reload", "send \"SP Access\"/\"Reload\" to unloaded plug-ins",
                 [](CommandContext &c, const Arguments &arguments) {
                     expectCount(arguments, 0, 0, "reload");
                     c.host.reloadPlugins();
                 });
    commands.add("state", "state", "dump the host's state",
                 [](CommandContext &c, const Arguments &arguments) {
                     expectCount(arguments, 0, 0, "state");
                     c.host.dumpState(c.out);
                 });
    commands.add("trace", "trace on|off", "print every message sent to the plug-ins", trace);
    // There is no count check, so the number of words is free; they are joined and written without
    // the escaping of printedValue().
    commands.add(
        "echo", "echo <text>", "print a line",
        [](CommandContext &c, const Arguments &arguments) { c.out << joined(arguments) << "\n"; });
}

} // namespace host
