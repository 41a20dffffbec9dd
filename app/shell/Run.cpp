#include "Run.h"

#include "AppMode.h"
#include "Application.h"
#include "ControlsListing.h"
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

int runLoggedModes(Application &app, const RunHooks &hooks)
{
    setupLogging(app.mode());
    try {
        if (app.mode().mode() == AppMode::InstallerBackend) {
            if (!hooks.installerBackend)
                throw std::runtime_error("The installer back-end is not part of this program");
            return hooks.installerBackend(app.mode());
        }
        return runWindowModes(app, hooks);
    } catch (const std::exception &e) {
        spdlog::error("Fatal error: {}", e.what());
        MsgBox::alert(QStringLiteral("Quillset"), QStringLiteral("Fatal Error"),
                      QString::fromUtf8(e.what()), nullptr);
        return -1;
    }
}

} // namespace

int run(int argc, char **argv, const ToolModeTable &toolModes, const RunHooks &hooks)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    qputenv("QT_MAC_DISABLE_FOREGROUND_APPLICATION_TRANSFORM", "true");
    qputenv("QML_DISABLE_DISK_CACHE", "true");

    auto mode = std::make_shared<AppMode>(argc, argv);
    // The back-end shows no window, and run through the elevation tool it has no display.
    if (mode->mode() == AppMode::InstallerBackend && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int exitCode = 0;
    {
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
