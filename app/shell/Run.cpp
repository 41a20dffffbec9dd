#include "Run.h"

#include "AppMode.h"
#include "Application.h"
#include "ControlsListing.h"
#include "InstallerBackend.h"
#include "LogFormat.h"
#include "Logging.h"
#include "MainWindow.h"
#include "MessageBoxAnswerer.h"

#include <panelkit/msgbox.h>

#include <spdlog/spdlog.h>

#include <exception>
#include <stdexcept>

namespace {

int runWindowModes(Application &app, const RunHooks &hooks)
{
    // The banner first: the log's copy beside a dump holds it whenever the crash comes.
    logStartBanner();
    if (hooks.installCrashHandler)
        hooks.installCrashHandler();
    if (app.mode().mode() == AppMode::PluginUi)
        app.setupPluginMode();
    const auto window = app.window();
    window->setup();
    window->show();
    // The user has just asked for this window: it takes the keyboard, as a new dialog does.
    window->activateWindow();
    return app.exec();
}

// The fatal-error boundary: a failure of the run is logged and, where the run can show one, told
// in an alert; the exit code is then -1.
template<typename Body>
int withinFatalErrorBoundary(bool showsAlert, Body body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        spdlog::error("Fatal error: {}", e.what());
        if (showsAlert)
            MsgBox::alert(QStringLiteral("Quillset"), QStringLiteral("Fatal Error"),
                          QString::fromUtf8(e.what()), nullptr);
        return -1;
    }
}

int runLoggedModes(Application &app, const RunHooks &hooks)
{
    setupLogging(app.mode());
    return withinFatalErrorBoundary(true, [&] { return runWindowModes(app, hooks); });
}

// The installer back-end runs with the administrator's rights, for a user who chose its
// environment. It shows nothing, so it starts the toolkit's core alone (no window system, fonts,
// styles or their folders), in the administrator's own environment: nothing the user prepared
// in their folders or variables is examined, created or reported as the administrator. Its
// failures go to its log: there is no display for an alert to wait on.
int runInstallerBackendMode(int &argc, char **argv, const AppMode &mode, const RunHooks &hooks)
{
    useAdministratorsEnvironment();
    const QCoreApplication core(argc, argv);
    setProgramNames();
    setupLogging(mode);
    const int exitCode = withinFatalErrorBoundary(false, [&] {
        if (!hooks.installerBackend)
            throw std::runtime_error("The installer back-end is not part of this program");
        return hooks.installerBackend(mode);
    });
    spdlog::info("App is closing");
    shutdownLogging();
    return exitCode;
}

} // namespace

int run(int argc, char **argv, const ToolModeTable &toolModes, const RunHooks &hooks)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    qputenv("QT_MAC_DISABLE_FOREGROUND_APPLICATION_TRANSFORM", "true");
    qputenv("QML_DISABLE_DISK_CACHE", "true");

    auto mode = std::make_shared<AppMode>(argc, argv);
    int exitCode = 0;
    if (mode->mode() == AppMode::InstallerBackend) {
        exitCode = runInstallerBackendMode(argc, argv, *mode, hooks);
    } else {
        Application app(argc, argv, mode, toolModes);
        MessageBoxAnswerer::installFromEnvironment();
        ControlsListing::installFromEnvironment();
        if (mode->mode() == AppMode::CrashReport)
            exitCode = hooks.crashReport ? hooks.crashReport(*mode) : 0;
        else
            exitCode = runLoggedModes(app, hooks);
    }
    mode.reset();
    return exitCode;
}
