/*
 * Hands the run three callbacks, for crash reports, installer back-end work and crash handler
 * setup, and returns its result as the exit code; hooks outlives that call.
 */
#include "AppMode.h"
#include "BreakpadLib.h"
#include "CrashReport.h"
#include "InstallerBackend.h"
#include "Run.h"

int main(int argc, char **argv)
{
    RunHooks hooks;
    hooks.crashReport = [](const AppMode &mode) { return runCrashReport(mode.crashDumpPath()); };
    hooks.installerBackend = [](const AppMode &mode) {
        return runInstallerBackend(mode.isUninstall(), mode.installPlanPath());
    };
    hooks.installCrashHandler = [] { BreakpadLib::SetupHandler(QStringLiteral("Quillset")); };
    return run(argc, argv, quillsetToolModes(), hooks);
}
