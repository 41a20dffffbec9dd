// The installer back-end and the crash report as runs of the program Quillset itself.
#include "FakeInstallations.h"
#include "InstallPlan.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <pwd.h>
#include <sys/stat.h>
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

// Run for another user, the back-end takes nothing of the place names in its environment, which
// that user chose: a link they planted where the toolkit would keep its runtime files is not
// examined, and their temporary, configuration and home folders get nothing of the
// administrator's. Each row points the link at another place only the administrator may see;
// nothing of that place may show in what the run says.
TEST_F(ApplicationRuns, TheBackEndLooksAtNoPlaceItsUsersEnvironmentNames)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator runs the back-end for another user";
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user \"nobody\" to act for";
    const QByteArray base = QFile::encodeName(root.path());
    ASSERT_EQ(chmod(base.constData(), 0755), 0);
    const QString vault = root.filePath("vault");
    ASSERT_TRUE(QDir().mkpath(vault + "/hidden-folder"));
    writeTextFile(vault + "/hidden-file", "salaries\n");
    ASSERT_EQ(chmod(QFile::encodeName(vault).constData(), 0700), 0);
    // The user's own folders, as their environment names them.
    const QStringList usersFolders{"tmp", "config", "cache", "home", "runtime"};
    for (const QString &name : usersFolders) {
        const QByteArray folder = QFile::encodeName(root.filePath(name));
        ASSERT_TRUE(QDir().mkpath(root.filePath(name)));
        ASSERT_EQ(chown(folder.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chmod(folder.constData(), name == "tmp" ? 01777 : 0700), 0);
    }
    QProcessEnvironment user;
    for (const char *name : {"PATH", "LANG", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (environment.contains(name))
            user.insert(name, environment.value(name));
    }
    user.insert("PKEXEC_UID", QString::number(nobody->pw_uid));
    user.insert("QUILLSET_APPLICATION_FOLDERS", root.filePath("none"));
    user.insert("TMPDIR", root.filePath("tmp"));
    user.insert("XDG_CONFIG_HOME", root.filePath("config"));
    user.insert("XDG_CACHE_HOME", root.filePath("cache"));
    user.insert("HOME", root.filePath("home"));
    const QString runtimeLink = root.filePath("tmp/runtime-root");

    const struct
    {
        const char *name;
        QString target;
        bool runtimeVariable;
    } rows[] = {
        {"a hidden folder", vault + "/hidden-folder", false},
        {"a hidden file", vault + "/hidden-file", false},
        {"a missing name", vault + "/hidden-missing", false},
        {"a hidden folder named as the runtime folder", vault + "/hidden-folder", true},
    };
    for (const auto &row : rows) {
        QFile::remove(runtimeLink);
        ASSERT_TRUE(QFile::link(row.target, runtimeLink));
        ASSERT_EQ(
            lchown(QFile::encodeName(runtimeLink).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        QProcessEnvironment given = user;
        if (row.runtimeVariable)
            given.insert("XDG_RUNTIME_DIR", runtimeLink);
        QProcess process;
        process.setProcessEnvironment(given);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {QStringLiteral("--uninstall-plugins")});
        ASSERT_TRUE(process.waitForFinished(60000)) << row.name;
        const QByteArray said = process.readAll();
        EXPECT_EQ(process.exitCode(), 0) << row.name << ":\n" << said.toStdString();
        for (const char *secret : {"vault", "hidden", "runtime", "symbolic link", "owned by"})
            EXPECT_FALSE(said.contains(secret)) << row.name << ":\n" << said.toStdString();
        // Nothing was made or written in the user's folders on the administrator's behalf.
        for (const QString &name : usersFolders) {
            for (QDirIterator it(root.filePath(name),
                                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                     QDir::Hidden,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString found = it.next();
                EXPECT_EQ(found, runtimeLink) << row.name;
            }
        }
    }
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
