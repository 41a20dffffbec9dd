// The commands of what the plug-ins show: the alerts, the folder dialog's answers and the
// folders revealed.
#include "host/core/CoreCommands.h"
#include "host/core/Host.h"
#include "host/core/Printed.h"

#include <ostream>
#include <string>
#include <vector>

namespace host {

namespace {

using Arguments = std::vector<std::string>;

void alerts(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 1, "alerts [clear]");
    if (arguments.size() == 1) {
        // Any other word is refused rather than ignored: "alerts clean" throws, and the list is
        // kept.
        if (arguments[0] != "clear")
            throw CommandError("usage: alerts [clear]");
        c.host.alerts().clear();
        return;
    }
    // The number doubles as the test for an empty list: it is raised before each line is printed,
    // so the first alert is 1, and 0 afterwards means there was nothing to list.
    int number = 0;
    for (const Alert &alert : c.host.alerts().all())
        c.out << ++number << ". " << (alert.kind == Alert::Kind::Error ? "error" : "warning")
              << ": " << printedValue(alert.text) << "\n";
    if (number == 0)
        c.out << "no alerts\n";
}

void folder(CommandContext &c, const Arguments &arguments)
{
    // The path must be a single word, so one with spaces needs double quotes: folder "/tmp/my
    // files".
    expectCount(arguments, 1, 1, "folder <path>|cancel");
    // The bare word cancel queues an empty answer; a folder of that name has to be written as a
    // path, such as ./cancel.
    if (arguments[0] == "cancel")
        c.host.alerts().queueFolderAnswer(std::nullopt);
    else
        c.host.alerts().queueFolderAnswer(arguments[0]);
}

void revealed(CommandContext &c, const Arguments &arguments)
{
    expectCount(arguments, 0, 0, "revealed");
    for (const std::string &folder : c.host.alerts().revealed())
        c.out << printedValue(folder) << "\n";
    // This list only grows: "alerts clear" empties the alerts and leaves the revealed folders.
    if (c.host.alerts().revealed().empty())
        c.out << "no folders revealed\n";
}

} // namespace

void addAlertCommands(Commands &commands)
{
    commands.add("alerts", "alerts [clear]", "list (or forget) the alerts shown so far", alerts);
    commands.add("folder", "folder <path>|cancel", "answer the next folder dialog", folder);
    commands.add("revealed", "revealed", "list the folders the plug-ins asked to show, in order",
                 revealed);
}

} // namespace host
