/*
 * Builds the objects the process lives on, hands them to QML and takes them down in a fixed order.
 * The constructor creates settings, update checker, about data and installer; setupPluginMode adds
 * the pipe connection and the tool's controller, and window() adds the main window on first use.
 * The destructor releases the window and controller before it tells the plug-in to close.
 */
#include "Application.h"

#include "AboutPresenter.h"
#include "AppMode.h"
#include "BaseController.h"
#include "LogFormat.h"
#include "Logging.h"
#include "MainWindow.h"
#include "PluginsInstaller.h"
#include "RunFolder.h"
#include "Settings.h"
#include "ToolConnection.h"
#include "updates/UpdateChecker.h"
#include "updates/UpdateCheckerBridge.h"

#include <panelkit/defaultfont.h>

#include <QDir>
#include <QTimer>

#include <spdlog/spdlog.h>

#include <stdexcept>

Application::Application(int &argc, char **argv, std::shared_ptr<AppMode> mode,
                         ToolModeTable toolModes)
    : QApplication(argc, argv)
    , m_mode(std::move(mode))
    , m_toolModes(std::move(toolModes))
{
    // Must precede the creation of Settings below, whose store depends on these names.
    setProgramNames();
    setAttribute(Qt::AA_DontShowIconsInMenus);
    useSystemSansSerifFont();

    // Registers the pointer types under the names used in the Q_PROPERTY declarations, so the
    // meta-object system can carry them as values.
    qRegisterMetaType<AboutPresenter *>("AboutPresenter *");
    qRegisterMetaType<Settings *>("Settings *");
    qRegisterMetaType<UpdateCheckerPresenter *>("UpdateCheckerPresenter *");
    qRegisterMetaType<MainWindow *>("MainWindow *");
    qRegisterMetaType<PluginsInstaller *>("PluginsInstaller *");

    // Order matters: the bridge takes the settings and the checker takes the bridge.
    m_settings = std::make_shared<Settings>();
    m_updateBridge = std::make_shared<UpdateCheckerBridge>(m_settings);
    m_updateChecker = std::make_shared<UpdateChecker>(m_updateBridge);
    m_about = std::make_shared<AboutPresenter>();
    m_installer = std::make_shared<PluginsInstaller>();

    m_settings->set(QStringLiteral("NSDisabledDictationMenuItem"), true);
    m_settings->set(QStringLiteral("NSDisabledCharacterPaletteMenuItem"), true);
}

Application::~Application()
{
    // The window goes before the controller its pages use, and the controller before the last
    // request on the connection it was given.
    m_window.reset();
    m_controller.reset();
    if (m_connection) {
        // An exception leaving a destructor would end the process, so a failed request is
        // swallowed here.
        try {
            m_connection->Request("#!child:close");
        } catch (const std::exception &) {
            // The plug-in may be gone already; there is nobody left to tell.
        }
    }
    spdlog::info("App is closing");
    shutdownLogging();
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::setupPluginMode()
{
    m_connection.reset(iwpipe::ConnectToServer(m_mode->pipeName().toUtf8().toStdString()));

    const QString tool = m_mode->toolMode();
    // Names must match exactly and the first matching row wins. No match leaves the controller
    // null, which the check below turns into an exception.
    for (const ToolMode &row : m_toolModes) {
        if (row.name == tool) {
            m_controller = row.create(m_connection);
            break;
        }
    }
    if (!m_controller)
        throw std::runtime_error(fmt::format("Invalid mode '{}'", tool));
    m_updateBridge->setExtras(tool);
}

std::shared_ptr<MainWindow> Application::window()
{
    // Later calls return the same window, and mainWindow() gives null until the first one. The
    // holds and connections are in place before the caller can show the window, so its first frame
    // cannot be missed.
    if (!m_window) {
        m_window = std::make_shared<MainWindow>(m_mode);
        // Writing the settings file and setting up the network stack each take longer than the
        // window's first frame: the file is written, and a check that the page asks for while
        // the frame is being made starts, once the frame is on the screen.
        m_settings->holdSync();
        m_updateChecker->hold();
        connect(m_window.get(), &MainWindow::firstFrameShown, m_settings.get(),
                &Settings::releaseSync);
        connect(m_window.get(), &MainWindow::firstFrameShown, m_updateChecker.get(),
                &UpdateChecker::release);
    }
    return m_window;
}

UpdateCheckerPresenter *Application::updates() const
{
    // The checker keeps owning its presenter.
    return m_updateChecker->presenter().get();
}

QObject *Application::controller() const
{
    return m_controller.get();
}

QUrl Application::systemFolderUrl() const
{
    // The run's log folder, the user's own (RunFolder.h): where its log and crash files are.
    const QString shared =
        QDir::cleanPath(QDir(crash::temporaryFolder()).filePath(QStringLiteral("Quillset")));
    const crash::RunFolder *folder = crash::runFolder(shared);
    // Falls back to the shared "Quillset" folder under the temporary folder when there is no run
    // folder.
    return QUrl::fromLocalFile(folder ? folder->path : shared);
}

bool Application::macStartedFromDMG() const
{
    return startedFromDiskImage(applicationFilePath());
}

void Application::quit()
{
    QTimer::singleShot(0, &QCoreApplication::quit);
}

void setProgramNames()
{
    // Gives "2.3.5", the version AboutPresenter reads back.
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(2).arg(3).arg(5));
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("norvane.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillset"));
}

// A path under "/Volumes/" counts at once. A path under "/private/" counts only if it also
// contains "AppTranslocation", so "/private/tmp/Quillset" gives false.
bool startedFromDiskImage(const QString &applicationFilePath)
{
    if (applicationFilePath.startsWith(QLatin1String("/Volumes/")))
        return true;
    return applicationFilePath.startsWith(QLatin1String("/private/")) &&
           applicationFilePath.contains(QLatin1String("AppTranslocation"));
}
