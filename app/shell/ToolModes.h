#pragma once

#include "ToolRegistry.h"

#include <QString>
#include <QStringList>

// The tool modes that the plug-in starts the application in ("--mode="), in the order the
// application tests them.
const QStringList &toolModeNames();
bool isToolModeName(const QString &name);

// The table of the tools built into the program: ToolRegistry.h (app/tools/base).
