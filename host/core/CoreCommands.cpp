/*
 * Adds the core's command groups, topic by topic, to the table it is given.
 */
#include "host/core/CoreCommands.h"

namespace host {

void addCoreCommands(Commands &commands)
{
    addMenuCommands(commands);
    addTimerCommands(commands);
    addAlertCommands(commands);
    addFailureCommands(commands);
    addPluginStateCommands(commands);
}

} // namespace host
