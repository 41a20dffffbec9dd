// The application object and its main window: titles and remembered positions per run mode, the
// screen rule for a remembered position, and the order in which a tool run ends.
#include "AppMode.h"
#include "Application.h"
#include "BaseController.h"
#include "MainWindow.h"
#include "NetworkRequest.h"
#include "Settings.h"
#include "TestHttpServer.h"
#include "TestPipeServer.h"
#include "ToolConnection.h"
#include "UpdateChecker.h"
#include "UpdateCheckerPresenter.h"

#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A controller that leaves a message on the plug-in's side when it goes, so the order of its end
// and the close of the run shows in what the plug-in receives.
class WitnessController : public BaseController
{
public:
    explicit WitnessController(std::shared_ptr<iwpipe::IServerConnection> connection)
        : BaseController(QStringLiteral("Witness"), QStringLiteral("merge"),
                         QStringLiteral("PluginMerge.qml"))
        , m_connection(std::move(connection))
    {}
    // The message goes out from the destructor body, which runs before the members are destroyed,
    // so m_connection still holds a live connection at this point.
    ~WitnessController() override { m_connection->Request("witness: controller gone"); }
    QStringList help() const override { return {}; }

private:
    // Shared ownership keeps the connection alive for as long as the controller exists, whoever
    // else lets go of it first.
    std::shared_ptr<iwpipe::IServerConnection> m_connection;
};

} // namespace

// Qt Test runs the private slots in declaration order, all against the one Application that main
// creates. State therefore carries over from test to test: the window set up in
// installerWindowSetup is the same one the update check test shows later.
class WindowTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<AppMode> m_installer = std::make_shared<AppMode>(QStringList{"Quillset"});
    std::shared_ptr<AppMode> m_tool =
        std::make_shared<AppMode>(QStringList{"Quillset", "--pipe=p", "--mode=merge"});

    Settings &settings() { return *Application::instance()->settings(); }

private slots:
    // Runs before every test function and every data row. Windows leave their positions in the
    // settings, so without this a later test would start from an earlier test's position instead
    // of the default (50, 50).
    void init()
    {
        settings().removeValue(QStringLiteral("InstallerWindowPos"));
        settings().removeValue(QStringLiteral("PluginWindowPos"));
    }

    void identity()
    {
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.3.5"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Norvane"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quillset"));
        // AppKit reads these two keys to leave its dictation and character palette items out of
        // the Edit menu.
        QCOMPARE(settings().get(QStringLiteral("NSDisabledDictationMenuItem")), QVariant(true));
        QCOMPARE(settings().get(QStringLiteral("NSDisabledCharacterPaletteMenuItem")),
                 QVariant(true));
        QVERIFY(Application::instance()->property("updates").value<QObject *>());
        QVERIFY(!Application::instance()->property("controller").value<QObject *>());
    }

    // The folder the pages open for the user is the run's log folder, the user's own.
    void systemFolderIsTheRunsLogFolder()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString shared = temp.filePath(QStringLiteral("Quillset"));
        QVERIFY(QDir().mkpath(shared));
        // The mode is set explicitly because the umask limits what mkpath grants. A world-writable
        // "Quillset" folder now sits in the temp directory, and the run must not use it: for user
        // id 501 the expected folder is "Quillset-501".
        QCOMPARE(chmod(QFile::encodeName(shared).constData(), 0777), 0);
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        const QString folder =
            Application::instance()->property("systemFolderUrl").toUrl().toLocalFile();
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // TMPDIR pointing at a directory that is about to be deleted. A null value means the
        // variable was not set, which differs from being set but empty.
        saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved);
        QCOMPARE(folder, temp.filePath(QStringLiteral("Quillset-%1").arg(geteuid())));
    }

    void valuesPerMode()
    {
        MainWindow installer(m_installer);
        // Without setup() the window carries the plain name; installerWindowSetup shows that the
        // mode title replaces it there.
        QCOMPARE(installer.windowTitle(), QStringLiteral("Quillset"));
        QCOMPARE(installer.size(), QSize(650, 400));
        QCOMPARE(installer.positionKey(), QStringLiteral("InstallerWindowPos"));
        QCOMPARE(installer.pageSource(), QUrl(QStringLiteral("qrc:/qml/InstallerUI.qml")));
        QCOMPARE(installer.modeTitle(), QStringLiteral("Quillset Installer"));
        MainWindow tool(m_tool);
        QCOMPARE(tool.positionKey(), QStringLiteral("PluginWindowPos"));
        QCOMPARE(tool.pageSource(), QUrl(QStringLiteral("qrc:/qml/PluginUI.qml")));
        QCOMPARE(tool.modeTitle(), QStringLiteral("Quillset"));
        QVERIFY(!(tool.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(tool.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void installerWindowSetup()
    {
        // Through the application, which the frame reaches as app.window.
        MainWindow &window = *Application::instance()->window();
        window.setup();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillset Installer"));
        QVERIFY(window.qmlWidget());
        // The installer frame asks for its own size.
        QCOMPARE(window.size(), QSize(800, 500));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    void anUpdateCheckWaitsForTheWindowsFirstFrame()
    {
        TestHttpServer server;
        server.answerJson("/updates",
                          "{\"version\":\"1.0\",\"build-date\":\"d\",\"url\":\"https://x/u\"}");
        const QByteArray serviceBefore = qgetenv("QUILLSET_UPDATE_URL");
        qputenv("QUILLSET_UPDATE_URL", server.url("/updates").toEncoded());
        Application &app = *Application::instance();
        MainWindow &window = *app.window();
        // Already done when installerWindowSetup ran earlier, but needed when this test is run by
        // itself.
        if (!window.qmlWidget())
            window.setup();
        // Attached before the check is asked for, so that no reply can slip past the spy.
        QSignalSpy replies(&app.updateChecker()->request(), &NetworkRequest::reply);
        emit app.updates()->checkForUpdates();
        // Runs the event loop long enough for a request sent too early to reach the server; the
        // empty target list then shows that the check is being held.
        QTest::qWait(100);
        QVERIFY(server.targets().isEmpty());
        window.show();
        QVERIFY(replies.wait(10000));
        // Exactly one request: the held check is sent once, not repeated when the window appears.
        QCOMPARE(server.targets().size(), 1);
        window.hide();
        qputenv("QUILLSET_UPDATE_URL", serviceBefore);
    }

    void positionsAreRememberedPerMode()
    {
        {
            // The inner block destroys this window before the settings are read, as a closed run
            // would, and nothing here saves the position explicitly.
            MainWindow first(m_installer);
            first.restorePosition();
            QCOMPARE(first.geometry().topLeft(), QPoint(50, 50));
            first.setGeometry(QRect(QPoint(70, 90), first.size()));
        }
        QCOMPARE(settings().get(QStringLiteral("InstallerWindowPos")), QVariant(QPoint(70, 90)));
        MainWindow again(m_installer);
        again.restorePosition();
        QCOMPARE(again.geometry().topLeft(), QPoint(70, 90));
        // The tool window reads its own key, so the installer's stored (70, 90) leaves it at the
        // default.
        MainWindow tool(m_tool);
        tool.restorePosition();
        QCOMPARE(tool.geometry().topLeft(), QPoint(50, 50));
    }

    void aPositionOffEveryScreenIsCentred()
    {
        settings().set(QStringLiteral("PluginWindowPos"), QPoint(-5000, -5000));
        MainWindow window(m_tool);
        window.restorePosition();
        QCOMPARE(window.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    }

    void screenOverlapRule_data()
    {
        QTest::addColumn<int>("shownWidth");
        QTest::addColumn<int>("shownHeight");
        QTest::addColumn<bool>("kept");
        // The rows sit on the limit: a rectangle is kept once either side of its visible part
        // exceeds 50. A part of 50 x 51 is enough, one of 50 x 50 is not.
        QTest::newRow("50 x 50") << 50 << 50 << false;
        QTest::newRow("50 x 51") << 50 << 51 << true;
        QTest::newRow("51 x 50") << 51 << 50 << true;
        QTest::newRow("nothing") << 0 << 0 << false;
    }

    void screenOverlapRule()
    {
        QFETCH(int, shownWidth);
        QFETCH(int, shownHeight);
        QFETCH(bool, kept);
        // Starts null, and uniting a null rectangle with another gives the other, so the first
        // screen is taken as it is. QRect::right() is the last column inside: on a single 1920 x
        // 1080 screen at the origin it is 1919, so a shown width of 50 puts the left edge at 1870.
        QRect screen;
        for (const QScreen *s : QGuiApplication::screens())
            screen = screen.united(s->geometry());
        // Only the top-left corner of the rectangle lies on a screen, shownWidth x shownHeight of
        // it.
        const QRect rect(screen.right() + 1 - shownWidth, screen.bottom() + 1 - shownHeight, 650,
                         400);
        const QRect fitted = fitToScreen(rect);
        if (kept) {
            QCOMPARE(fitted, rect);
        } else {
            QCOMPARE(fitted.size(), rect.size());
            QCOMPARE(fitted.center(), QGuiApplication::primaryScreen()->geometry().center());
        }
    }

    void startedFromDiskImage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fromImage");
        QTest::newRow("mounted image")
            << "/Volumes/Quillset/Quillset.app/Contents/MacOS/Quillset" << true;
        QTest::newRow("translocated")
            << "/private/var/folders/x/AppTranslocation/ABC/d/Quillset.app/Contents/MacOS/Quillset"
            << true;
        // The /private prefix alone does not count; the path must also show macOS app
        // translocation.
        QTest::newRow("private without translocation")
            << "/private/tmp/Quillset.app/Contents/MacOS/Quillset" << false;
        QTest::newRow("applications")
            << "/Applications/Quillset.app/Contents/MacOS/Quillset" << false;
        QTest::newRow("case matters") << "/volumes/Quillset.app/Contents/MacOS/Quillset" << false;
    }

    void startedFromDiskImage()
    {
        QFETCH(QString, path);
        QFETCH(bool, fromImage);
        // The leading :: reaches the free function, which this slot of the same name would
        // otherwise hide.
        QCOMPARE(::startedFromDiskImage(path), fromImage);
    }

    void anOpenPopupMenuHoldsBackAClose()
    {
        MainWindow window(m_tool);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        // The first close is refused but dismisses the menu, which lets the second one succeed.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(!menu.isVisible());
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }

    void theControllerGoesBeforeThePluginIsToldToClose()
    {
        TestPipeServer server(&TestPipeServer::echoStep);
        QProcess child;
        // A process can hold only one application object and this one already has its own, so the
        // test starts its own executable again with a flag that main hands to toolRun.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child-tool-run"), QString::fromStdString(server.name())});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // Comparing the whole list checks the order and also that nothing else was sent. The extra
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(server.messages(),
                 (std::vector<std::string>{"witness: controller gone", "#!child:close"}));
    }
};

// The child of theControllerGoesBeforeThePluginIsToldToClose: a tool run's application object
// with a witness controller, connected to the test's server and then destroyed.
int toolRun(char *program, const std::string &pipe)
{
    // Named local buffers give the writable char pointers that argv needs. They are declared
    // before the application, so they outlive it.
    QByteArray pipeArgument = QByteArray("--pipe=") + QByteArray::fromStdString(pipe);
    QByteArray modeArgument("--mode=witness");
    char *arguments[] = {program, pipeArgument.data(), modeArgument.data(), nullptr};
    int count = 3;
    auto mode = std::make_shared<AppMode>(count, arguments);
    // Qt keeps a reference to count, which must therefore stay valid as long as app does. The key
    // "witness" matches the --mode argument, which is how this factory gets picked.
    Application app(count, arguments, mode,
                    {{QStringLiteral("witness"),
                      [](const std::shared_ptr<iwpipe::IServerConnection> &connection) {
                          return std::shared_ptr<BaseController>(
                              std::make_shared<WitnessController>(connection));
                      }}});
    app.setupPluginMode();
    // Returning destroys app, and that teardown produces the two messages the parent process
    // checks.
    return 0;
}

int main(int argc, char **argv)
{
    QTemporaryDir config;
    // Set before any Application exists, so that where Qt follows the XDG directories the settings
    // land in the temporary folder rather than in the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Handled before the test run's own Application is created, leaving the child free to build
    // its tool-mode one.
    if (argc == 3 && qstrcmp(argv[1], "--child-tool-run") == 0)
        return toolRun(argv[0], argv[2]);
    auto mode = std::make_shared<AppMode>(argc, argv);
    Application app(argc, argv, mode);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
