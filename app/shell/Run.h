#pragma once

#include "ToolRegistry.h"

#include <functional>

class AppMode;

// The parts of a run that other modules of the program supply.
struct RunHooks
{
    // The crash report of an earlier run (mode CrashReport); its result is the exit code.
    std::function<int(const AppMode &)> crashReport;
    // The privileged installer back-end (mode InstallerBackend); its result is the exit code.
    std::function<int(const AppMode &)> installerBackend;
    // Installs the crash handler (installer window and tool dialogs, after logging is set up).
    std::function<void()> installCrashHandler;
};

// The whole process: toolkit settings, run mode, application object, then the mode's run inside
// the fatal-error boundary. Returns the exit code.
int run(int argc, char **argv, const ToolModeTable &toolModes, const RunHooks &hooks);
