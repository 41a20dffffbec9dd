// Whole runs of the program as real processes: exit codes, the fatal-error path with its message
// box, the log, and what the plug-in's side of the socket receives.
#include "Run.h"
#include "Application.h"
#include "BaseController.h"
#include "FakeConnection.h"
#include "MainWindow.h"
#include "OsFacts.h"
#include "TestMain.h"
#include "TestPipeServer.h"

#include <panelkit/qmlwidget.h>
#include <protocol/ToolModes.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <iterator>

namespace {

// Starts the program, or this test binary again as a child, and judges the run by its exit code,
// output, log file and the messages a TestPipeServer received. environment() keeps a run inside
// the temporary folder and off the screen, runProgram() waits for it and fills a Finished, and
// requestOf() parses what the server got. One test instead examines the table of tools within this
// process. For the commit test, main() branches to runAndCommit(), which runs the application and
// presses the button from a timer.
struct Finished
{
    // Stays at -1000 if the program did not start or did not end in time, while a crash gives
    // -2000. Neither can be mistaken for a real exit code such as 0 or 255.
    int exitCode = -1000;
    QByteArray out;
    QByteArray err;
};

// Partial parsing accepts a message that lacks required fields. An unset field reads as its
// default, so callers check has_mergesetparams() or has_mergedone() before they trust the
// contents.
protocol::Bottle_Request requestOf(const std::string &message)
{
    protocol::Bottle bottle;
    bottle.ParsePartialFromString(message);
    return bottle.request();
}

} // namespace

class RunTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;

    QProcessEnvironment environment() const
    {
        // Starts from the caller's environment and replaces what would touch the user's files,
        // need a display or wait for a person.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The log folder is created below TMPDIR, which is why the tests look for
        // Quillset/merge.txt inside m_temp.
        env.insert(QStringLiteral("TMPDIR"), m_temp.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_temp.path() + QStringLiteral("/config"));
        // Message boxes are answered with OK at once, and their title and text go to standard
        // error, where the tests look for them.
        env.insert(QStringLiteral("QUILLSET_ANSWER_MESSAGE_BOXES"), QStringLiteral("OK"));
        // A loopback address, so a check for updates does not leave this machine.
        env.insert(QStringLiteral("QUILLSET_UPDATE_URL"),
                   QStringLiteral("http://127.0.0.1:9/updates"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return env;
    }

    Finished runProgram(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        Finished finished;
        // After a minute the process is killed and waited for, so that it has ended before the
        // QProcess is destroyed. The result keeps -1000 and empty output.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return finished;
        }
        // exitCode() has a meaning only after a normal exit, so a crash gets a number of its own.
        finished.exitCode =
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

    Finished runQuillset(const QStringList &arguments)
    {
        return runProgram(QStringLiteral(QUILLSET_PROGRAM), arguments);
    }

private slots:
    void initTestCase() { QVERIFY(m_temp.isValid()); }

    // Each tool that joined from its own folder: once, under a mode the plug-in knows, in the
    // shared order, with a controller of that tool whose page is in the program.
    void everyLinkedToolJoinsOnceWithItsPage()
    {
        const ToolModeTable tools = quillsetToolModes();
        QVERIFY(!tools.empty());
        QStringList names;
        const auto position = [](const QString &mode) {
            return protocol::modes::position(mode.toStdString());
        };
        for (const ToolMode &tool : tools) {
            // The position is an index into the shared list of modes; one below the list's size
            // means that the mode is in it.
            QVERIFY2(position(tool.name) < std::size(protocol::modes::all), qPrintable(tool.name));
            QVERIFY2(!names.contains(tool.name), qPrintable(tool.name));
            // Comparing with the previous name is enough: if each position is greater than the one
            // before, the whole table is in order.
            if (!names.isEmpty())
                QVERIFY(position(names.last()) < position(tool.name));
            names << tool.name;
            const std::shared_ptr<BaseController> controller = tool.create(nullptr);
            QVERIFY(controller);
            // The path starts with a colon, so the page is looked up in the resources built into
            // this binary and not on disk.
            QVERIFY2(QFile::exists(QStringLiteral(":/qml/") + controller->qml()),
                     qPrintable(controller->qml()));
        }
    }

    void unknownToolModeIsFatalAndStillClosesTheRun()
    {
        // The server has to exist before the program starts, since its name goes into the
        // arguments.
        TestPipeServer server(&TestPipeServer::echoStep);
        const Finished run =
            runQuillset({QStringLiteral("--pipe=%1").arg(QString::fromStdString(server.name())),
                         QStringLiteral("--mode=paint")});
        QCOMPARE(run.exitCode, 255);
        QVERIFY2(run.out.contains("[error] Fatal error: Invalid mode 'paint'"),
                 run.out.constData());
        QVERIFY2(run.err.contains("message box: Fatal Error | Invalid mode 'paint'"),
                 run.err.constData());
        // The close is the sole message: the run failed before it sent a request, yet the
        // plug-in's side still learns that it has ended.
        QCOMPARE(server.messages(), std::vector<std::string>{"#!child:close"});
        // The log file is named after the mode before the mode is checked.
        QFile log(m_temp.path() + QStringLiteral("/Quillset/paint.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY2(logged.contains("[error] Fatal error: Invalid mode 'paint'"), logged.constData());
    }

    void pipeWithoutNameCannotConnect()
    {
        const Finished run =
            runQuillset({QStringLiteral("--pipe"), QStringLiteral("--mode=merge")});
        // The same code as for an invalid mode. An option without a name counts as a connection
        // that fails, not as a run without a plug-in.
        QCOMPARE(run.exitCode, 255);
        QVERIFY2(
            run.err.contains("message box: Fatal Error | connect_server:Can't connect to socket"),
            run.err.constData());
        QFile log(m_temp.path() + QStringLiteral("/Quillset/merge.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY(text.contains("[error] Fatal error: connect_server:Can't connect to socket"));
        QVERIFY(text.contains("[info] App is closing"));
    }

    void crashReportRunsWithoutLogging()
    {
        // Earlier tests leave their logs in the shared m_temp. The folder is removed first, so
        // that its absence afterwards shows that this run made none.
        QDir(m_temp.path() + QStringLiteral("/Quillset")).removeRecursively();
        // The test creates no abc.dmp, and the run still has to end with 0.
        const Finished run =
            runQuillset({QStringLiteral("--crashdump=%1/abc.dmp").arg(m_temp.path())});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFile::exists(m_temp.path() + QStringLiteral("/Quillset")));
    }

    // The page's Commit button ends the run: first parameters, then the done step, then the close.
    void mergeRunCommitsThroughThePage()
    {
        TestPipeServer server(&TestPipeServer::echoStep);
        const Finished run =
            runProgram(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--child-commit"), QString::fromStdString(server.name())});
        QVERIFY2(run.exitCode == 0, (run.out + run.err).constData());
        const auto messages = server.messages();
        QCOMPARE(messages.size(), size_t(3));
        const auto params = requestOf(messages[0]);
        QVERIFY(params.has_mergesetparams());
        // The button is pressed without touching an option, so these are the values the page
        // starts with: a space and a line break.
        QCOMPARE(params.mergesetparams().hdelimiter(), std::string(" "));
        QCOMPARE(params.mergesetparams().vdelimiter(), std::string("\n"));
        const auto done = requestOf(messages[1]);
        QVERIFY(done.has_mergedone());
        QVERIFY(done.mergedone().commit());
        QCOMPARE(messages[2], std::string("#!child:close"));

        QFile log(m_temp.path() + QStringLiteral("/Quillset/merge.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Built from the same functions for the system's name and version, so the expected line
        // fits whichever machine runs the test.
        const QString banner = QStringLiteral("[info] Quillset 2.3.5, running on %1 %2")
                                   .arg(osver::GetOSName(), osver::GetOSVersion());
        QVERIFY(log.readAll().contains(banner.toUtf8()));
    }
};

// The child of mergeRunCommitsThroughThePage: a real run() in merge mode whose Commit button is
// pressed as soon as the page is up.
int runAndCommit(const QString &pipeName)
{
    QByteArray program("Quillset");
    QByteArray pipe = QStringLiteral("--pipe=%1").arg(pipeName).toUtf8();
    QByteArray mode("--mode=merge");
    // argv needs writable text that lives as long as run(), hence the local byte arrays. The
    // closing null pointer is part of the argv convention and is not counted in the 3.
    char *argv[] = {program.data(), pipe.data(), mode.data(), nullptr};
    RunHooks hooks;
    // This hook serves as a way into run(): it is called once qApp exists, which owns the timer,
    // and before the page is needed. The timer fires only when the event loop runs.
    hooks.installCrashHandler = [] {
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            // The window, its widget and the page's root may each still be null. A tick that finds
            // one missing does nothing and leaves the work to the next, 50 ms later.
            MainWindow *window = Application::instance()->mainWindow();
            QQuickItem *root =
                window && window->qmlWidget() ? window->qmlWidget()->rootObject() : nullptr;
            auto *commit =
                root ? root->findChild<QQuickItem *>(QStringLiteral("commitButton")) : nullptr;
            if (!commit)
                return;
            // Stopped before the click, so that no later tick can press the button a second time
            // while the run is ending.
            poll->stop();
            QMetaObject::invokeMethod(commit, "clicked");
        });
        poll->start(50);
    };
    return run(3, argv, quillsetToolModes(), hooks);
}

int main(int argc, char **argv)
{
    // Decided before QtTest sees the arguments and before a QCoreApplication is made here, because
    // the child has to become the application itself.
    if (argc == 3 && qstrcmp(argv[1], "--child-commit") == 0)
        return runAndCommit(QString::fromLocal8Bit(argv[2]));
    return runTestWithPrivateSettings<QCoreApplication, RunTest>(argc, argv);
}

#include "RunTest.moc"
