// The start-up benchmark's third baseline: the shipped program's own start-up in a tool mode (the
// application object, the log file, the crash handler, the connection to the plug-in with the
// tool's first request, the widget window), with the minimal program's page in place of the tool
// frame. Its distance from the minimal program is what that start-up costs; the shipped program's
// distance from it is what the frame and the tool page cost.
#include "BreakpadLib.h"
#include "Run.h"

int main(int argc, char **argv)
{
    RunHooks hooks;
    hooks.installCrashHandler = [] { BreakpadLib::SetupHandler(QStringLiteral("Quillset")); };
    return run(argc, argv, quillsetToolModes(), hooks);
}
