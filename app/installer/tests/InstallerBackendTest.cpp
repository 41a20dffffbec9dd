// The back-end as a real process. The test program is its own back-end: started with
// "--install-plugins=<plan>" or "--uninstall-plugins" it does what the application does in that
// run mode and exits with the back-end's code.
#include "InstallerBackend.h"
#include "BundleLocator.h"
#include "FakeInstallations.h"
#include "InstallPlan.h"
#include "Installations.h"
#include "PluginsInstaller.h"
#include "PrivilegedRun.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char *const foldersVariable = "QUILLSET_APPLICATION_FOLDERS";

class Backend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv(foldersVariable, root.path().toLocal8Bit());
        QDir().mkpath(extensionsDir());
        build = extensionsDir() + "/quillset-2025.aip";
        writeTextFile(build, "plug-in build");
    }
    void TearDown() override { qunsetenv(foldersVariable); }

    QString writePlan(const QVariantList &plan)
    {
        const QString path = root.filePath("plan.bin");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QDataStream stream(&file);
            writeInstallPlan(stream, plan);
        }
        return path;
    }

    // Runs the back-end with arguments and returns its exit status.
    int runBackend(const QStringList &arguments,
                   const QString &program = QCoreApplication::applicationFilePath())
    {
        ProcessRunner runner;
        lastOutcome = runner.run(program, arguments, false);
        return lastOutcome.errorNumber;
    }

    int install(const QString &planPath)
    {
        return runBackend({QStringLiteral("--install-plugins=\"%1\"").arg(planPath)});
    }

    static QString linkTargetOf(const QString &link) { return QFileInfo(link).symLinkTarget(); }

    QTemporaryDir root;
    QString build;
    PrivilegedRunner::Outcome lastOutcome;
};

TEST_F(Backend, CreatesAndRemovesTheLinksOfThePlan)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation b = makeFakeIllustrator(root.path(), 28);
    const FakeInstallation c = makeFakeIllustrator(root.path(), 27);
    ASSERT_TRUE(QFile::link(build, c.pluginLink));
    const QString plan = writePlan({installPlanEntry(a.pluginLink, build, true),
                                    installPlanEntry(b.pluginLink, linkTarget(28), false),
                                    installPlanEntry(c.pluginLink, linkTarget(27), false)});
    EXPECT_EQ(install(plan), 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
    EXPECT_FALSE(entryExists(b.pluginLink));
    EXPECT_FALSE(entryExists(c.pluginLink));
}

TEST_F(Backend, ReplacesAnExistingOrDanglingLinkAndRemovesADanglingOne)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation b = makeFakeIllustrator(root.path(), 30);
    ASSERT_TRUE(QFile::link(root.filePath("gone-1.aip"), a.pluginLink));
    ASSERT_TRUE(QFile::link(root.filePath("gone-2.aip"), b.pluginLink));
    // A missing build is linked all the same.
    const QString missingBuild = linkTarget(30);
    QFile::remove(missingBuild);
    EXPECT_EQ(install(writePlan({installPlanEntry(a.pluginLink, build, true),
                                 installPlanEntry(b.pluginLink, missingBuild, true)})),
              0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
    EXPECT_EQ(linkTargetOf(b.pluginLink), missingBuild);

    EXPECT_EQ(install(writePlan({installPlanEntry(b.pluginLink, missingBuild, false)})), 0);
    EXPECT_FALSE(entryExists(b.pluginLink));
}

TEST_F(Backend, RefusesEntriesOutsideTheInstallationsAndTheExtensionsFolder)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation b = makeFakeIllustrator(root.path(), 28);
    const QString victim = root.filePath("victim.txt");
    writeTextFile(victim, "keep me");
    writeTextFile(root.filePath("elsewhere.aip"), "not ours");
    const QString plan =
        writePlan({installPlanEntry(victim, build, false),
                   installPlanEntry(root.filePath("new-link"), build, true),
                   installPlanEntry(a.pluginLink, root.filePath("elsewhere.aip"), true),
                   installPlanEntry(b.pluginLink, build, true)});
    EXPECT_EQ(install(plan), 1);
    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_FALSE(entryExists(root.filePath("new-link")));
    EXPECT_FALSE(entryExists(a.pluginLink));
    EXPECT_EQ(linkTargetOf(b.pluginLink), build); // the sound entry is still carried out
    EXPECT_EQ(privilegedResult(lastOutcome.errorNumber, lastOutcome.message).title,
              QStringLiteral("Some of the installation operations failed"));
}

TEST_F(Backend, AMissingPluginFolderFailsThatEntryOnly)
{
    const FakeInstallation bare = makeFakeInstallation(root.path(), "Adobe Illustrator 2024",
                                                       "com.adobe.illustrator", "28.0", false);
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    EXPECT_EQ(install(writePlan({installPlanEntry(bare.pluginLink, build, true),
                                 installPlanEntry(a.pluginLink, build, true)})),
              1);
    EXPECT_FALSE(QFileInfo::exists(bare.folder + "/Plug-ins.localized"));
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
}

TEST_F(Backend, UninstallRemovesTheLinkOfEveryInstallationWhateverItsVersion)
{
    const FakeInstallation old = makeFakeIllustrator(root.path(), 21);
    const FakeInstallation future = makeFakeIllustrator(root.path(), 31);
    const FakeInstallation dangling = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation none = makeFakeIllustrator(root.path(), 28);
    ASSERT_TRUE(QFile::link(build, old.pluginLink));
    ASSERT_TRUE(QFile::link(build, future.pluginLink));
    ASSERT_TRUE(QFile::link(root.filePath("gone.aip"), dangling.pluginLink));
    EXPECT_EQ(runBackend({QStringLiteral("--uninstall-plugins")}), 0);
    for (const FakeInstallation &installation : {old, future, dangling, none})
        EXPECT_FALSE(entryExists(installation.pluginLink)) << installation.folder.toStdString();
}

TEST_F(Backend, ExitCodesOfPlansThatCannotBeCarriedOut)
{
    EXPECT_EQ(install(root.filePath("missing-plan.bin")), 2);
    EXPECT_EQ(privilegedResult(lastOutcome.errorNumber, lastOutcome.message).title,
              QStringLiteral("Fatal error"));

    EXPECT_EQ(runBackend({QStringLiteral("--install-plugins=")}), 253);
    const PrivilegedResult empty = privilegedResult(lastOutcome.errorNumber, lastOutcome.message);
    EXPECT_EQ(empty.title, QStringLiteral("Unknown error"));
    EXPECT_TRUE(empty.description.startsWith(QStringLiteral("Error code is 253\n")));

    const QString unreadable = writePlan({});
    QFile::setPermissions(unreadable, QFile::WriteOwner);
    if (QFileInfo(unreadable).isReadable()) // the administrator reads it all the same
        EXPECT_EQ(install(unreadable), 0);
    else
        EXPECT_EQ(install(unreadable), 2);

    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    writeTextFile(root.filePath("damaged.bin"), QByteArray::fromHex("0000000100000008"));
    EXPECT_EQ(install(root.filePath("damaged.bin")), 0);
    EXPECT_FALSE(entryExists(a.pluginLink));
}

TEST_F(Backend, RunsFromAnApplicationPathWithBlanksAndQuotes)
{
    const QString appDir = root.filePath(QStringLiteral("Odd \"name\" it's $(here)/MacOS"));
    ASSERT_TRUE(QDir().mkpath(appDir));
    const QString program = appDir + "/backend";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QString oddBuild = QDir::cleanPath(appDir + "/../Resources/Extensions/quillset-2025.aip");
    writeTextFile(oddBuild, "plug-in build");
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QString planPath = root.filePath("plan with 'quotes' \"and\" $x.bin");
    QFile::rename(writePlan({installPlanEntry(a.pluginLink, oddBuild, true)}), planPath);
    EXPECT_EQ(runBackend({QStringLiteral("--install-plugins=\"%1\"").arg(planPath)}, program), 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), oddBuild);
}

// Elevated runs go through the elevation tool: stand-ins that let the program run, refuse, or
// are missing.
TEST_F(Backend, ElevatedRunsGoThroughTheElevationTool)
{
    const QString granting = root.filePath("granting-tool");
    const QString dismissing = root.filePath("dismissing-tool");
    writeTextFile(granting, "#!/bin/sh\nexec \"$@\"\n");
    writeTextFile(dismissing, "#!/bin/sh\nexit 126\n");
    for (const QString &tool : {granting, dismissing})
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QString plan = writePlan({installPlanEntry(a.pluginLink, build, true)});
    const QStringList arguments{QStringLiteral("--install-plugins=\"%1\"").arg(plan)};
    const QString program = QCoreApplication::applicationFilePath();

    auto outcome = ProcessRunner(granting).run(program, arguments, true);
    EXPECT_EQ(outcome.errorNumber, 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);

    outcome = ProcessRunner(dismissing).run(program, arguments, true);
    EXPECT_EQ(outcome.errorNumber, -128);
    EXPECT_EQ(privilegedResult(outcome.errorNumber, outcome.message).title,
              QStringLiteral("Authorization error"));

    outcome = ProcessRunner(root.filePath("no-such-tool")).run(program, arguments, true);
    EXPECT_EQ(outcome.errorNumber, -1);
    EXPECT_EQ(privilegedResult(outcome.errorNumber, outcome.message).title,
              QStringLiteral("Unknown error"));

    // Without elevation the tool is not involved.
    QFile::remove(a.pluginLink);
    EXPECT_EQ(ProcessRunner(dismissing).run(program, arguments, false).errorNumber, 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
}

TEST_F(Backend, TheInstallerWindowsChoicesReachTheDisk)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation b = makeFakeIllustrator(root.path(), 22);
    ASSERT_TRUE(QFile::link(root.filePath("gone.aip"), b.pluginLink));
    PluginsInstaller installer(BundleLocator({root.path()}), std::make_shared<ProcessRunner>());
    installer.findIllustrators();
    ASSERT_EQ(installer.installations().size(), 2);
    installer.toggle(0, true);
    EXPECT_TRUE(installer.install());
    EXPECT_EQ(installer.errorTitle(), QString());
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
    EXPECT_EQ(linkTargetOf(b.pluginLink), linkTarget(22)); // the dangling link was replaced
    EXPECT_TRUE(installer.installations()[0].enabled);

    installer.toggle(0, false);
    EXPECT_TRUE(installer.install());
    EXPECT_FALSE(entryExists(a.pluginLink));
    EXPECT_FALSE(installer.installations()[0].enabled);
    EXPECT_TRUE(installer.installations()[1].enabled);
}

// The back-end run of this program: the option handling of the application's command line.
int runAsBackend(const QStringList &arguments)
{
    bool uninstall = false;
    QString planPath;
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QLatin1String("--uninstall-plugins")))
            uninstall = true;
        if (argument.startsWith(QLatin1String("--install-plugins="))) {
            planPath = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
            if (planPath.size() >= 2 && planPath.startsWith('"') && planPath.endsWith('"'))
                planPath = planPath.mid(1, planPath.size() - 2);
        }
    }
    return runInstallerBackend(uninstall, planPath);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0 && std::strstr(argv[1], "install-plugins"))
        return runAsBackend(app.arguments());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
