// The host commands of the core, by topic; addCoreCommands adds them all.
#pragma once

#include "host/core/Commands.h"

namespace host {

void addCoreCommands(Commands &commands);

void addMenuCommands(Commands &commands);        // menus, invoke
void addTimerCommands(Commands &commands);       // advance, timers, fire, notifiers, notify
void addAlertCommands(Commands &commands);       // alerts, folder, revealed
void addFailureCommands(Commands &commands);     // fail, failures
void addPluginStateCommands(Commands &commands); // unload, reload, state, trace, echo

} // namespace host
