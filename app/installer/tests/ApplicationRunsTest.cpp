// The installer back-end and the crash report as runs of the program Quillset itself.
#include "FakeInstallations.h"
#include "InstallPlan.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace {

const QString program = QStringLiteral(QUILLSET_PROGRAM);
const QString extensions = QStringLiteral(QUILLSET_EXTENSIONS_DIR);

class ApplicationRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        environment = QProcessEnvironment::systemEnvironment();
        // The back-end runs act for the user running the tests.
        environment.remove("PKEXEC_UID");
        environment.remove("SUDO_UID");
        environment.insert("TMPDIR", root.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("QUILLSET_APPLICATION_FOLDERS", root.path());
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("QUILLSET_ANSWER_MESSAGE_BOXES", "OK");
    }

    int run(const QStringList &arguments, QByteArray *errorOutput = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        if (errorOutput)
            *errorOutput = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
    }

    void writePlan(const QString &path, const QVariantList &plan)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        writeInstallPlan(stream, plan);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // The back-end's log: it leaves the shared folder "Quillset" to the user the run is for,
    // and logs into its own user's private folder.
    QByteArray backEndLog() const
    {
        QFile file(
            root.filePath(QStringLiteral("Quillset-%1/installer-backend.txt").arg(geteuid())));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray waitFor(const QString &path, const QByteArray &text, int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        QByteArray content;
        while (timer.elapsed() < milliseconds) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                content = file.readAll();
                if (content.contains(text))
                    break;
            }
            QThread::msleep(50);
        }
        return content;
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
};

TEST_F(ApplicationRuns, TheBackEndCarriesOutAPlanAndUninstalls)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 30);
    const QString target = QDir::cleanPath(extensions) + "/quillset-2026.aip";
    const QString planPath = root.filePath("plan \"1\".bin");
    writePlan(planPath, {installPlanEntry(a.pluginLink, target, true)});
    EXPECT_EQ(run({QStringLiteral("--install-plugins=\"%1\"").arg(planPath)}), 0);
    EXPECT_EQ(QFileInfo(a.pluginLink).symLinkTarget(), target);
    EXPECT_TRUE(backEndLog().contains("Installation done. Number of errors: 0"));

    EXPECT_EQ(run({QStringLiteral("--uninstall-plugins")}), 0);
    EXPECT_FALSE(QFileInfo(a.pluginLink).isSymLink());

    EXPECT_EQ(run({QStringLiteral("--install-plugins=")}), 253);
    EXPECT_TRUE(backEndLog().contains("Invalid command line parameter, installer got no files."));
    EXPECT_EQ(run({QStringLiteral("--install-plugins=%1").arg(root.filePath("none.bin"))}), 2);
    // Every run found the same folder again, and none took the user's.
    EXPECT_EQ(QDir(root.path()).entryList({"Quillset*"}, QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quillset-%1").arg(geteuid())});

    // A plan cut short does nothing and says why, in the log and to the installer window.
    const QString damaged = root.filePath("damaged.bin");
    writePlan(damaged, {installPlanEntry(a.pluginLink, target, true)});
    ASSERT_TRUE(QFile::resize(damaged, 10));
    QByteArray said;
    EXPECT_EQ(run({QStringLiteral("--install-plugins=%1").arg(damaged)}, &said), 3);
    EXPECT_FALSE(QFileInfo(a.pluginLink).isSymLink());
    EXPECT_TRUE(said.contains("The installation plan cannot be read: it ends early"))
        << said.toStdString();
    EXPECT_TRUE(
        backEndLog().contains(" - Error: The installation plan cannot be read: it ends early"));
}

// The back-end runs with administrator rights in a temporary folder that every user can prepare:
// its log follows no link there, and no text of the plan can start a line of its own.
TEST_F(ApplicationRuns, TheBackEndsLogFollowsNoLinkAndKeepsPlanTextsOnTheirLine)
{
    const QString victim = root.filePath("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    ASSERT_TRUE(QDir().mkpath(root.filePath("Quillset")));
    ASSERT_TRUE(QFile::link(victim, root.filePath("Quillset/installer-backend.txt")));
    const QString forged = QStringLiteral("\n[2000-01-01 00:00:00.000] [info] forged\r\x1b[2J");
    const QString planPath = root.filePath("plan.bin");
    writePlan(planPath,
              {installPlanEntry(root.filePath("x/quillset.aip") + forged, forged, false)});

    QByteArray said;
    EXPECT_EQ(run({QStringLiteral("--install-plugins=%1").arg(planPath)}, &said), 1);
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("precious"));

    const QStringList privateFolders =
        QDir(root.path()).entryList({"Quillset-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(privateFolders.size(), 1);
    const QString used = root.filePath(privateFolders.first());
    EXPECT_TRUE(said.contains(QFile::encodeName(used))) << said.toStdString();
    QFile log(used + "/installer-backend.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    EXPECT_TRUE(written.contains("Installation done. Number of errors: 1"));
    EXPECT_TRUE(written.contains("\\n[2000-01-01 00:00:00.000] [info] forged\\r\\x1b[2J"));
    for (const QByteArray &line : written.split('\n'))
        EXPECT_FALSE(line.startsWith("[2000")) << line.toStdString();
    EXPECT_FALSE(written.contains('\r'));
    EXPECT_FALSE(written.contains('\x1b'));

    // Nor can a bundle's name or version, which the back-end lists as it finds them.
    makeFakeInstallation(root.path(), "Illustrator" + forged, "com.adobe.illustrator",
                         "30\n[2000-01-01 00:00:00.000] [info] forged version");
    EXPECT_EQ(run({QStringLiteral("--uninstall-plugins")}), 0);
    ASSERT_TRUE(log.seek(0));
    const QByteArray listed = log.readAll();
    EXPECT_TRUE(listed.contains(" - Found 'Illustrator\\n[2000-01-01 00:00:00.000] [info] "
                                "forged\\r\\x1b[2J' at"))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains("original was: 30\\n[2000-01-01 00:00:00.000] [info] forged "
                                "version\n"))
        << listed.toStdString();
    for (const QByteArray &line : listed.split('\n'))
        EXPECT_FALSE(line.startsWith("[2000")) << line.toStdString();
    EXPECT_FALSE(listed.contains('\r'));
    EXPECT_FALSE(listed.contains('\x1b'));
}

TEST_F(ApplicationRuns, ACrashOfTheInstallerWindowEndsInTheCrashReport)
{
    const QString windowOutput = root.filePath("stderr.txt");
    QProcess window;
    window.setProcessEnvironment(environment);
    window.setStandardErrorFile(windowOutput);
    window.start(program, QStringList());
    ASSERT_TRUE(window.waitForStarted());
    // The start banner follows the crash handler's set-up.
    ASSERT_TRUE(waitFor(root.filePath("Quillset/installer-ui.txt"), "running on", 30000)
                    .contains("running on"));
    ::kill(static_cast<pid_t>(window.processId()), SIGSEGV);
    ASSERT_TRUE(window.waitForFinished(30000));
    EXPECT_EQ(window.exitCode(), 128 + SIGSEGV);

    const QDir folder(root.filePath("Quillset"));
    const QStringList dumps = folder.entryList({"*.dmp"}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    const QString id = dumps.first().chopped(4);
    // The report run writes into its own file beside the dump.
    const QByteArray shown =
        waitFor(folder.filePath(id + "_report.txt"), "Sorry about that.", 30000);
    EXPECT_TRUE(shown.contains("message box: Something went wrong and Quillset has crashed."));
    EXPECT_TRUE(shown.contains((dumps.first() + "\n" + id + "_log.txt").toUtf8()));
    QFile logCopy(folder.filePath(id + "_log.txt"));
    ASSERT_TRUE(logCopy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logCopy.readAll().contains("running on"));
    QFile windowSaid(windowOutput);
    ASSERT_TRUE(windowSaid.open(QIODevice::ReadOnly));
    EXPECT_FALSE(windowSaid.readAll().contains("message box:"));
}

} // namespace
