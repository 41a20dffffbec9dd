#pragma once

#include "Desktop.h"
#include "ToolDialog.h"

#include <QString>

#include <optional>

class HostSession;

// Chooses a tool from the host's menu and waits until its dialog shows, painted. Empty when the
// dialog did not show within timeoutMs or the run ended without one.
//
// Under heavy load an X server may refuse a new connection now and then; the application then
// cannot open its window and ends at once. Such a run is started once more, as a user would
// choose the menu item again.
std::optional<ToolDialog> openToolDialog(HostSession &host, const Desktop &desktop,
                                         const QString &menuItem, int timeoutMs);
