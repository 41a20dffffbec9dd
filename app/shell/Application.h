#pragma once

#include "ToolRegistry.h"

#include <QApplication>
#include <QUrl>

#include <memory>

class AboutPresenter;
class AppMode;
class BaseController;
class MainWindow;
class PluginsInstaller;
class Settings;
class UpdateChecker;
class UpdateCheckerBridge;
class UpdateCheckerPresenter;
namespace iwpipe {
class IServerConnection;
}

// The application object: sets the program's version and names, owns every long-lived object of
// the process and is what the QML pages see as "app".
class Application : public QApplication
{
    Q_OBJECT
    Q_PROPERTY(MainWindow *window READ mainWindow CONSTANT)
    Q_PROPERTY(Settings *settings READ settingsObject CONSTANT)
    Q_PROPERTY(UpdateCheckerPresenter *updates READ updates CONSTANT)
    Q_PROPERTY(AboutPresenter *about READ about CONSTANT)
    Q_PROPERTY(PluginsInstaller *pluginsInstaller READ pluginsInstaller CONSTANT)
    Q_PROPERTY(QObject *controller READ controller CONSTANT)
    Q_PROPERTY(QUrl systemFolderUrl READ systemFolderUrl CONSTANT)
    Q_PROPERTY(bool macStartedFromDMG READ macStartedFromDMG CONSTANT)
public:
    Application(int &argc, char **argv, std::shared_ptr<AppMode> mode,
                ToolModeTable toolModes = {});
    ~Application() override;

    static Application *instance();

    const AppMode &mode() const { return *m_mode; }
    // Connects to the plug-in's pipe and creates the tool's controller (tool mode only). Throws
    // when the connection fails or the tool mode is unknown.
    void setupPluginMode();
    // The main window, created on first use.
    std::shared_ptr<MainWindow> window();
    std::shared_ptr<Settings> settings() const { return m_settings; }
    std::shared_ptr<UpdateChecker> updateChecker() const { return m_updateChecker; }

    MainWindow *mainWindow() const { return m_window.get(); }
    Settings *settingsObject() const { return m_settings.get(); }
    UpdateCheckerPresenter *updates() const;
    AboutPresenter *about() const { return m_about.get(); }
    PluginsInstaller *pluginsInstaller() const { return m_installer.get(); }
    QObject *controller() const;
    QUrl systemFolderUrl() const;
    bool macStartedFromDMG() const;

    // Ends the event loop once the calling QML handler has finished.
    Q_INVOKABLE void quit();

private:
    std::shared_ptr<AppMode> m_mode;
    std::shared_ptr<MainWindow> m_window;
    std::shared_ptr<Settings> m_settings;
    std::shared_ptr<AboutPresenter> m_about;
    std::shared_ptr<PluginsInstaller> m_installer;
    std::shared_ptr<iwpipe::IServerConnection> m_connection;
    std::shared_ptr<BaseController> m_controller;
    std::shared_ptr<UpdateChecker> m_updateChecker;
    std::shared_ptr<UpdateCheckerBridge> m_updateBridge;
    ToolModeTable m_toolModes;
};

// Sets the program's version, organisation and application name, which name its settings store;
// the application object does so first, and a run without one (the installer back-end) too.
void setProgramNames();

// Whether a program at this path runs from a mounted disk image or a translocated copy.
bool startedFromDiskImage(const QString &applicationFilePath);
