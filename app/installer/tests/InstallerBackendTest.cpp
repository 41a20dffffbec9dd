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
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const foldersVariable = "QUILLSET_APPLICATION_FOLDERS";

class Backend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The back-ends started here act for the user running the tests.
        qunsetenv("PKEXEC_UID");
        qunsetenv("SUDO_UID");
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
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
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

    // Like runBackend, with more in the environment, keeping what the run wrote (its log and its
    // standard error) in lastOutput; a back-end that has not ended within ten seconds, being held
    // by something it waits for, is killed: -1000.
    int runWithin10s(const QStringList &arguments, const QProcessEnvironment &extra = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extra);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), arguments);
        const bool ended = process.waitForFinished(10000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        lastOutput = process.readAll();
        if (!ended)
            return -1000;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1001;
    }

    int installWithin10s(const QString &planPath, const QProcessEnvironment &extra = {})
    {
        return runWithin10s({QStringLiteral("--install-plugins=%1").arg(planPath)}, extra);
    }

    static QString linkTargetOf(const QString &link) { return QFileInfo(link).symLinkTarget(); }

    // Whether the user could read the plug-in build the links lead to. A checkout inside a
    // folder closed to others (a private temporary folder) hides it from them, and the back-end
    // then rightly refuses to link it for them.
    bool buildReachableBy(uid_t user, gid_t group) const
    {
        const QByteArray path = QFile::encodeName(build);
        const pid_t child = fork();
        if (child == 0) {
            const bool became =
                setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0;
            _exit(became && access(path.constData(), R_OK) == 0 ? 0 : 1);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    QTemporaryDir root;
    QString build;
    PrivilegedRunner::Outcome lastOutcome;
    QByteArray lastOutput;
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

// The program is copied into the temporary folder, so that its bundle's Extensions folder,
// where the odd targets are made, lies there too.
TEST_F(Backend, TargetsMustBeAPluginBuildDirectlyInTheExtensionsFolder)
{
    const QString program = root.filePath("Quillset.app/Contents/MacOS/backend");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QString extensions = root.filePath("Quillset.app/Contents/Resources/Extensions");
    const QString ownBuild = extensions + "/quillset-2025.aip";
    writeTextFile(ownBuild, "plug-in build");
    QDir().mkpath(extensions + "/quillset-2024.aip");           // a folder named as a build
    QFile::link(ownBuild, extensions + "/quillset-2023.aip");   // a link named as a build
    writeTextFile(extensions + "/notes.aip", "not a build");    // a file not named as one
    writeTextFile(extensions + "/sub/quillset-2025.aip", "no"); // not directly inside
    const QString refused[] = {
        extensions + "/..",
        extensions + "/.",
        extensions + "/",
        extensions + "/quillset-2024.aip",
        extensions + "/quillset-2023.aip",
        extensions + "/notes.aip",
        extensions + "/sub/quillset-2025.aip",
        extensions + "/sub/../quillset-2025.aip",
        extensions + "//quillset-2025.aip",
    };
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const auto installWithTarget = [&](const QString &target) {
        return runBackend({QStringLiteral("--install-plugins=%1")
                               .arg(writePlan({installPlanEntry(a.pluginLink, target, true)}))},
                          program);
    };
    for (const QString &target : refused) {
        EXPECT_EQ(installWithTarget(target), 1) << target.toStdString();
        EXPECT_FALSE(entryExists(a.pluginLink)) << target.toStdString();
    }
    // A build that is missing is linked all the same.
    EXPECT_EQ(installWithTarget(extensions + "/quillset-2026.aip"), 0);
    EXPECT_EQ(installWithTarget(ownBuild), 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), ownBuild);
}

// A plan is the invoking user's own input: a regular file that no one else can have written.
TEST_F(Backend, PlansThatAreNotTheUsersOwnAreRefused)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QVariantList plan{installPlanEntry(a.pluginLink, build, true)};
    const QString fifo = root.filePath("fifo.bin");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linked = root.filePath("linked.bin");
    ASSERT_TRUE(QFile::link(writePlan(plan), linked));
    struct Case
    {
        const char *name;
        QString path;
    };
    std::vector<Case> cases{{"fifo", fifo}, {"link to a plan", linked}};
    for (const mode_t mode : {mode_t(0620), mode_t(0602), mode_t(0666)}) {
        const QString path = root.filePath(QStringLiteral("mode-%1.bin").arg(mode, 0, 8));
        QFile::rename(writePlan(plan), path);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        cases.push_back({"writable by others", path});
    }
    if (geteuid() == 0) { // only the administrator can hand a file to another user
        const QString foreign = root.filePath("foreign.bin");
        QFile::rename(writePlan(plan), foreign);
        ASSERT_EQ(chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        cases.push_back({"someone else's", foreign});
    }
    for (const Case &c : cases) {
        EXPECT_EQ(installWithin10s(c.path), 1) << c.name;
        EXPECT_FALSE(entryExists(a.pluginLink)) << c.name;
    }
    // The user's own plan, readable by others, is carried out.
    QFile::setPermissions(writePlan(plan), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther);
    EXPECT_EQ(installWithin10s(root.filePath("plan.bin")), 0);
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
}

// The back-end reads the plan as the user who started it would: a file that user could not open
// is answered as a missing one, and nothing of it is read; a file that user could open but that
// is not their own is refused; the administrator's plans stay the administrator's to give. The user
// here is "nobody", so that no account is made.
TEST_F(Backend, APlanIsOpenedAsTheInvokingUserWouldOpenIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator runs the back-end for another user";
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user \"nobody\" to act for";
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    if (!buildReachableBy(user, group))
        GTEST_SKIP() << "the plug-in builds lie where \"nobody\" cannot reach them: "
                     << build.toStdString();
    // An account-less user id: the first free one from 60000 on.
    uid_t stranger = 60000;
    while (getpwuid(stranger))
        ++stranger;

    // The installation is one the user can reach: the back-end looks at it as they would.
    ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QVariantList plan{installPlanEntry(a.pluginLink, build, true)};
    // Folders the user can reach: one they can look into, one they cannot.
    QTemporaryDir plans(QStringLiteral("/tmp/quillset-plans-XXXXXX"));
    ASSERT_TRUE(plans.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(plans.path()).constData(), 0755), 0);
    const QString shown = plans.path();
    const QString hidden = plans.filePath("hidden");
    ASSERT_TRUE(QDir().mkpath(hidden));
    ASSERT_EQ(chmod(QFile::encodeName(hidden).constData(), 0700), 0);
    // A file as the administrator keeps it, the kind of the password store: its first four
    // bytes read as an entry count would say 1919905652.
    const auto place = [&](const QString &path, const QByteArray &bytes, uid_t owner, mode_t mode) {
        writeTextFile(path, bytes);
        EXPECT_EQ(chown(QFile::encodeName(path).constData(), owner, owner == 0 ? 0 : group), 0);
        EXPECT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    QByteArray planBytes;
    {
        QFile file(writePlan(plan));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        planBytes = file.readAll();
    }
    const QByteArray secret("root:$y$j9T$secret:19000:0:99999:7:::\n");
    const QString hiddenSecret = place(hidden + "/shadow", secret, 0, 0640);
    const QString shownSecret = place(shown + "/shadow", secret, 0, 0640);
    const QString shownRootPlan = place(shown + "/root-plan.bin", planBytes, 0, 0600);
    const QString readableRootPlan = place(shown + "/readable-root-plan.bin", planBytes, 0, 0644);
    const QString closedOwnPlan = place(shown + "/closed-plan.bin", planBytes, user, 0000);
    const QString strangersPlan = place(shown + "/strangers-plan.bin", planBytes, stranger, 0600);
    const QString ownPlan = place(shown + "/plan.bin", planBytes, user, 0600);
    QProcessEnvironment asUser;
    asUser.insert("PKEXEC_UID", QString::number(user));
    QProcessEnvironment asRoot;
    asRoot.insert("PKEXEC_UID", "0");
    QProcessEnvironment asStranger;
    asStranger.insert("PKEXEC_UID", QString::number(stranger));
    // Values that name no user clearly: the run is for no one, never for the administrator.
    const auto naming = [](std::initializer_list<std::pair<const char *, const char *>> values) {
        QProcessEnvironment environment;
        for (const auto &[name, value] : values)
            environment.insert(name, value);
        return environment;
    };
    const QByteArray forNoOne("error  - Error: Can't open file\n");

    // A file the user may not open is answered as a missing one, whatever it holds.
    const QByteArray notFound("error  - Error: File not found\n");
    const struct
    {
        const char *name;
        QString path;
        QProcessEnvironment environment;
        int code;
        QByteArray said;
    } cases[] = {
        {"a file in a folder the user cannot look into", hiddenSecret, asUser, 2, notFound},
        {"a missing file there", hidden + "/missing", asUser, 2, notFound},
        {"a file the user may not read", shownSecret, asUser, 2, notFound},
        {"a plan of the administrator the user may not read", shownRootPlan, asUser, 2, notFound},
        {"a missing file in a folder the user sees", shown + "/missing", asUser, 2, notFound},
        {"the user's own plan that they may not read", closedOwnPlan, asUser, 2, notFound},
        {"a plan of the administrator the user may read", readableRootPlan, asUser, 1,
         "error  - Error: Refusing the plan file: it belongs to another user\n"},
        {"a plan for a user without an account", strangersPlan, asStranger, 2,
         "error  - Error: Can't open file\n"},
        {"a user id that is no number", shownRootPlan, naming({{"SUDO_UID", "abc"}}), 2, forNoOne},
        {"an empty user id", shownRootPlan, naming({{"SUDO_UID", ""}}), 2, forNoOne},
        {"a negative user id", shownRootPlan, naming({{"SUDO_UID", "-1"}}), 2, forNoOne},
        {"a user id in another base", shownRootPlan, naming({{"PKEXEC_UID", "0x10"}}), 2, forNoOne},
        {"a user id past the largest", shownRootPlan, naming({{"SUDO_UID", "4294967296"}}), 2,
         forNoOne},
        {"the administrator against the user", shownRootPlan,
         naming({{"SUDO_UID", "65534"}, {"PKEXEC_UID", "0"}}), 2, forNoOne},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(installWithin10s(c.path, c.environment), c.code) << c.name;
        EXPECT_EQ(lastOutput.toStdString(), c.said.toStdString()) << c.name;
        EXPECT_FALSE(entryExists(a.pluginLink)) << c.name;
    }
    // The user's own plan is carried out, and so is the administrator's own for the administrator.
    EXPECT_EQ(installWithin10s(ownPlan, asUser), 0) << lastOutput.toStdString();
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
    ASSERT_TRUE(QFile::remove(a.pluginLink));
    EXPECT_EQ(installWithin10s(shownRootPlan, asRoot), 0) << lastOutput.toStdString();
    EXPECT_EQ(linkTargetOf(a.pluginLink), build);
}

// Every entry of the elevation tools' variables counts, duplicates too: the user is the one they
// all name, the administrator when there is none, and no one when a value is no plain user id or
// two of them differ.
TEST(InvokingUser, IsTheOneUserEveryEntryNames)
{
    if (getuid() != 0)
        GTEST_SKIP() << "the variables count only for a run of the administrator's";
    const struct
    {
        std::vector<const char *> entries;
        uid_t user;
    } cases[] = {
        {{}, 0},
        {{"PKEXEC_UID=1000"}, 1000},
        {{"SUDO_UID=1000", "HOME=/x"}, 1000},
        {{"SUDO_UID=1000", "PKEXEC_UID=1000"}, 1000},
        {{"SUDO_UID=0"}, 0},
        {{"SUDO_UID=65534", "SUDO_UID=0"}, kNoUser},
        {{"PKEXEC_UID=65534", "PKEXEC_UID=abc"}, kNoUser},
        {{"SUDO_UID=65534", "PKEXEC_UID=0"}, kNoUser},
        {{"SUDO_UID=+5"}, kNoUser},
        {{"SUDO_UID= 5"}, kNoUser},
        {{"SUDO_UID=1e3"}, kNoUser},
        {{"SUDO_UID=4294967295"}, kNoUser},
        {{"SUDO_UID=12345678901"}, kNoUser},
        {{"SUDO_UIDX=5"}, 0},
    };
    char **const saved = environ;
    for (const auto &c : cases) {
        std::vector<char *> entries;
        for (const char *entry : c.entries)
            entries.push_back(const_cast<char *>(entry));
        entries.push_back(nullptr);
        environ = entries.data();
        const uid_t user = invokingUser();
        environ = saved;
        EXPECT_EQ(user, c.user) << (c.entries.empty() ? "(none)" : c.entries.front());
    }
}

// The back-end looks at installations only as far as the user it runs for could: a place that
// user may not look into is unreadable, nothing in it is linked or unlinked, and no line of the
// run names what is inside it or quotes its bytes. Each row puts one place of the user's own
// installation out of their reach; the first two rows are installations they can see, the second
// with a plug-in folder that only the administrator's rights can change.
TEST_F(Backend, InstallationsAreExaminedOnlyAsFarAsTheUserCould)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator runs the back-end for another user";
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user \"nobody\" to act for";
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    if (!buildReachableBy(user, group))
        GTEST_SKIP() << "the plug-in builds lie where \"nobody\" cannot reach them: "
                     << build.toStdString();
    QTemporaryDir base(QStringLiteral("/tmp/quillset-views-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const auto own = [](const QString &path, uid_t owner, gid_t ownerGroup, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        EXPECT_EQ(lchown(name.constData(), owner, ownerGroup), 0) << name.constData();
        if (!QFileInfo(path).isSymLink()) {
            EXPECT_EQ(chmod(name.constData(), mode), 0) << name.constData();
        }
    };
    const auto hide = [&](const QString &path) { own(path, 0, 0, 0700); };
    // What a root-only folder may hold: a bundle whose name and whose kind of Info.plist are
    // nobody else's business.
    const auto placeDecoy = [](const QString &folder) {
        writeTextFile(folder + "/Hidden Payroll 2027.app/Contents/Info.plist", "salaries\n");
    };
    const QString original = base.filePath("original.aip");

    enum Setup {
        UsersOwn,
        AdministratorsPluginFolder,
        SearchFolder,
        InstallationFolder,
        Bundle,
        Contents,
        ContentsLinkedAway,
        InfoPlist,
        PluginFolder
    };
    const struct
    {
        const char *name;
        Setup setup;
    } rows[] = {
        {"the user's own installation", UsersOwn},
        {"a plug-in folder only the administrator may change", AdministratorsPluginFolder},
        {"a root-only search folder", SearchFolder},
        {"the link in a root-only folder", InstallationFolder},
        {"a root-only bundle", Bundle},
        {"a root-only Contents", Contents},
        {"Contents a link to a root-only folder", ContentsLinkedAway},
        {"an Info.plist only root may read", InfoPlist},
        {"a root-only plug-in folder", PluginFolder},
    };
    int number = 0;
    for (const auto &row : rows) {
        const QString apps = base.filePath(QStringLiteral("apps-%1").arg(++number));
        const FakeInstallation a = makeFakeInstallation(
            apps, "Adobe Illustrator 2026", "com.adobe.illustrator", "30.0-TOPSECRET-VERSION-42");
        ASSERT_TRUE(QFile::link(original, a.pluginLink));
        for (QDirIterator it(apps, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            own(it.next(), user, group, 0755);
        own(apps, 0, 0, 0755);
        const QString contents = a.bundle + "/Contents";
        switch (row.setup) {
        case UsersOwn:
            break;
        case AdministratorsPluginFolder:
            own(QFileInfo(a.pluginLink).path(), 0, 0, 0755);
            break;
        case SearchFolder:
            placeDecoy(apps);
            hide(apps);
            break;
        case InstallationFolder:
            placeDecoy(a.folder);
            hide(a.folder);
            break;
        case Bundle:
            hide(a.bundle);
            break;
        case Contents:
            hide(contents);
            break;
        case ContentsLinkedAway: {
            const QString vault = base.filePath(QStringLiteral("vault-%1").arg(number));
            ASSERT_TRUE(QDir().mkpath(vault));
            ASSERT_TRUE(QFile::rename(contents, vault + "/Contents"));
            ASSERT_TRUE(QFile::link(vault + "/Contents", contents));
            own(vault + "/Contents/Info.plist", 0, 0, 0600);
            hide(vault + "/Contents");
            break;
        }
        case InfoPlist:
            own(contents + "/Info.plist", 0, 0, 0600);
            break;
        case PluginFolder:
            hide(QFileInfo(a.pluginLink).path());
            break;
        }
        const auto planOf = [&](bool enabled) {
            const QString path =
                base.filePath(QStringLiteral("plan-%1-%2.bin").arg(number).arg(enabled));
            QFile::rename(writePlan({installPlanEntry(a.pluginLink, build, enabled)}), path);
            own(path, user, group, 0600);
            return path;
        };
        QProcessEnvironment environment;
        environment.insert("PKEXEC_UID", QString::number(user));
        environment.insert(foldersVariable, apps);

        const bool reachable = row.setup == UsersOwn || row.setup == AdministratorsPluginFolder;
        // Of the installation's Info.plist the user may know whether it is there and what it says
        // only as far as they can reach it; the decoy is never theirs to see.
        const bool plistThere = reachable || row.setup == InfoPlist || row.setup == PluginFolder;
        const bool plistRead = reachable || row.setup == PluginFolder;
        const std::pair<std::string, bool> secrets[] = {{"Hidden Payroll", false},
                                                        {"not an XML", false},
                                                        {"Info.plist", plistThere},
                                                        {"TOPSECRET", plistRead}};
        // A removal, a whole uninstallation and an installation over the link found there.
        const QStringList runs[] = {{"--install-plugins=" + planOf(false)},
                                    {"--uninstall-plugins"},
                                    {"--install-plugins=" + planOf(true)}};
        for (const QStringList &arguments : runs) {
            std::string run = row.name;
            run += ' ';
            run += arguments.front().toStdString();
            const int code = runWithin10s(arguments, environment);
            const std::string output = lastOutput.toStdString();
            for (const auto &[secret, seen] : secrets) {
                if (!seen) {
                    EXPECT_EQ(output.find(secret), std::string::npos) << run << ":\n" << output;
                }
            }
            if (!reachable) {
                EXPECT_EQ(QFileInfo(a.pluginLink).symLinkTarget(), original) << run << ":\n"
                                                                             << output;
                continue;
            }
            EXPECT_EQ(code, 0) << run << ":\n" << output;
            // What one run removed, the next one finds again.
            if (!entryExists(a.pluginLink)) {
                EXPECT_TRUE(QFile::link(original, a.pluginLink)) << run;
            }
        }
        if (reachable) {
            EXPECT_EQ(linkTargetOf(a.pluginLink), build);
        }
    }
}

// Acting for a user, the thread keeps of the administrator's capabilities only those that switch
// it back, which reach no file; writing for the user, and after acting, it has all of them again.
TEST_F(Backend, ActingForAUserKeepsNoCapabilityThatReachesFiles)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator has capabilities to give up";
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user \"nobody\" to act for";
    const auto effective = [] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        EXPECT_EQ(syscall(SYS_capget, &header, data), 0);
        return std::pair(data[0].effective, data[1].effective);
    };
    const auto before = effective();
    const std::uint32_t switching = CAP_TO_MASK(CAP_SETUID) | CAP_TO_MASK(CAP_SETGID);
    {
        const ActingAsUser asUser(nobody->pw_uid);
        ASSERT_TRUE(asUser.isValid());
        EXPECT_EQ(effective(), std::pair(before.first & switching, 0u));
        {
            const ActingAsAdministrator administrator;
            EXPECT_EQ(effective(), before);
        }
        EXPECT_EQ(effective(), std::pair(before.first & switching, 0u));
        // What the capabilities would reach: the folder of a process of the administrator's.
        struct stat info
        {};
        EXPECT_NE(stat("/proc/1/cwd/.", &info), 0);
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(effective(), before);
}

// The places of another process in /proc (its folder, its root) lead where that process is: the
// back-end follows them only as far as the user could, so that a name behind them answers exactly
// as a missing one does. The process here is the administrator's, working in a folder only the
// administrator may enter, which holds an installation and a file anyone could read if they could
// get there. Each row is one way in, tried once with the name that is there and once with one that
// is not; the two runs must say the same but for the name.
TEST_F(Backend, PlacesOfAnotherProcessAnswerAsMissingOnes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator runs the back-end for another user";
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user \"nobody\" to act for";
    const uid_t user = nobody->pw_uid;
    QTemporaryDir base(QStringLiteral("/tmp/quillset-elsewhere-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString vault = base.filePath("vault");
    const QString open = vault + "/open";
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(chmod(QFile::encodeName(vault).constData(), 0700), 0);
    const FakeInstallation hidden = makeFakeInstallation(
        open, "Adobe Illustrator 2026", "com.adobe.illustrator", "30.0-TOPSECRET-VERSION-42");
    writeTextFile(open + "/secret.txt", "salaries\n");
    for (QDirIterator it(open, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    }
    const QString plugIns = "/Plug-ins.localized/quillset.aip";

    QProcess sleeper;
    sleeper.setWorkingDirectory(open);
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QString place = QStringLiteral("/proc/%1/cwd").arg(sleeper.processId());
    const QString rootPlace = QStringLiteral("/proc/%1/root").arg(sleeper.processId()) + open;

    const auto userPlan = [&](const QString &link) {
        const QString path = base.filePath("plan.bin");
        QFile::remove(path);
        QFile::rename(writePlan({installPlanEntry(link, build, true)}), path);
        EXPECT_EQ(chown(QFile::encodeName(path).constData(), user, nobody->pw_gid), 0);
        return path;
    };
    enum Way { PlanFile, PlanEntry, SearchFolder };
    const struct
    {
        const char *name;
        Way way;
        QString there;
        QString missing;
    } rows[] = {
        {"a plan file in its folder", PlanFile, place + "/secret.txt", place + "/nosuch.txt"},
        {"a plan file under its root", PlanFile, rootPlace + "/secret.txt",
         rootPlace + "/nosuch.txt"},
        {"a plan entry in its folder", PlanEntry, place + "/Adobe Illustrator 2026" + plugIns,
         place + "/Nonexistent 2026" + plugIns},
        {"a plan entry under its root", PlanEntry, rootPlace + "/Adobe Illustrator 2026" + plugIns,
         rootPlace + "/Nonexistent 2026" + plugIns},
        {"its folder searched", SearchFolder, place, place + "/nosuch"},
        {"its root searched", SearchFolder, rootPlace, rootPlace + "/nosuch"},
    };
    for (const auto &row : rows) {
        QString said[2];
        int codes[2] = {};
        const QString names[2] = {row.there, row.missing};
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment environment;
            environment.insert("PKEXEC_UID", QString::number(user));
            environment.insert(foldersVariable,
                               row.way == SearchFolder ? names[i] : base.filePath("none"));
            QStringList arguments{QStringLiteral("--uninstall-plugins")};
            if (row.way == PlanFile)
                arguments = QStringList{"--install-plugins=" + names[i]};
            else if (row.way == PlanEntry)
                arguments = QStringList{"--install-plugins=" + userPlan(names[i])};
            codes[i] = runWithin10s(arguments, environment);
            said[i] = QString::fromUtf8(lastOutput).replace(names[i], QStringLiteral("<name>"));
        }
        EXPECT_EQ(codes[0], codes[1]) << row.name << ":\n" << said[0].toStdString();
        EXPECT_EQ(said[0], said[1]) << row.name;
        for (const char *secret : {"TOPSECRET", "salaries", "another user"}) {
            EXPECT_FALSE(said[0].contains(QLatin1String(secret))) << row.name << ":\n"
                                                                  << said[0].toStdString();
        }
        EXPECT_FALSE(entryExists(hidden.pluginLink)) << row.name;
    }
    sleeper.kill();
    sleeper.waitForFinished();
}

// An entry of another shape than a link, a target and a flag, each once, is a damaged plan: the
// run does nothing and says why.
TEST_F(Backend, AnEntryOfTheWrongShapeChangesNothing)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    ASSERT_TRUE(QFile::link(build, a.pluginLink));
    const PlanPair target{"target", build};
    const PlanPair link{"symlink", a.pluginLink};
    const PlanPair on{"enabled", true};
    const PlanPair off{"enabled", false};
    const struct
    {
        const char *name;
        QVector<QVector<PlanPair>> entries;
        const char *problem;
    } cases[] = {
        {"no flag", {{target, link}}, "entry 1 is not a link, a target and a flag"},
        {"only a link", {{link}}, "entry 1 is not a link, a target and a flag"},
        {"the flag twice, true then false", {{link, on, off}}, "entry 1 holds \"enabled\" twice"},
        {"the link twice", {{target, link, link}}, "entry 1 holds \"symlink\" twice"},
        {"no pairs", {{}}, "entry 1 is not a link, a target and a flag"},
        {"a null link", {{target, {"symlink", QString()}, off}}, "entry 1 has no link"},
    };
    for (const auto &c : cases) {
        const QString path = root.filePath("shaped.bin");
        writeTextFile(path, planBytes(c.entries));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(install(path), 3) << c.name;
        EXPECT_EQ(lastOutcome.message,
                  QStringLiteral("The installation plan cannot be read: ") + c.problem)
            << c.name;
        EXPECT_EQ(linkTargetOf(a.pluginLink), build) << c.name;
    }
}

// A FIFO in an installation's place of Info.plist answers at once and fails that bundle, in a
// plan naming its link and in the search of an uninstallation.
TEST_F(Backend, AFifoInAnInstallationCannotHoldTheBackEnd)
{
    const FakeInstallation sound = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation held = makeFakeIllustrator(root.path(), 28);
    const QByteArray fifo = QFile::encodeName(held.bundle + "/Contents/Info.plist");
    ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(fifo)));
    ASSERT_EQ(mkfifo(fifo.constData(), 0644), 0);
    const std::string skipped = " - Skipping '" + held.bundle.toStdString() +
                                "', as its Info.plist cannot be read: it is not a regular file";

    EXPECT_EQ(installWithin10s(writePlan({installPlanEntry(held.pluginLink, build, true),
                                          installPlanEntry(sound.pluginLink, build, true)})),
              1);
    EXPECT_NE(lastOutput.toStdString().find(skipped), std::string::npos)
        << lastOutput.toStdString();
    EXPECT_FALSE(entryExists(held.pluginLink));
    EXPECT_EQ(linkTargetOf(sound.pluginLink), build);

    EXPECT_EQ(runWithin10s({QStringLiteral("--uninstall-plugins")}), 0);
    EXPECT_NE(lastOutput.toStdString().find(skipped), std::string::npos)
        << lastOutput.toStdString();
    EXPECT_FALSE(entryExists(sound.pluginLink));
}

// The attack on the back-end run with administrator rights: the user who owns the folder of an
// installation swaps its plug-in folder with a link to a folder that is not theirs, again and
// again, while the back-end creates and removes the plug-in link. Nothing may be created or
// removed in that other folder.
TEST_F(Backend, LinksAreMadeAndRemovedOnlyInTheFolderThatWasChecked)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QByteArray pluginFolder = QFile::encodeName(QFileInfo(a.pluginLink).path());
    const QString protectedFolder = root.filePath("protected");
    const QByteArray sentinel = QFile::encodeName(protectedFolder + "/quillset.aip");
    writeTextFile(QString::fromLocal8Bit(sentinel), "not the user's");
    const QByteArray swapped = QFile::encodeName(a.folder + "/swapped");
    ASSERT_EQ(symlink(QFile::encodeName(protectedFolder).constData(), swapped.constData()), 0);
    QVariantList plan;
    for (int i = 0; i < 400; ++i)
        plan.append(installPlanEntry(a.pluginLink, build, i % 2 == 0));
    const QString planPath = writePlan(plan);

    struct stat original
    {};
    ASSERT_EQ(lstat(sentinel.constData(), &original), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    int writesOutside = 0;
    std::thread racer([&] {
        const auto exchange = [&] {
            return renameat2(AT_FDCWD, pluginFolder.constData(), AT_FDCWD, swapped.constData(),
                             RENAME_EXCHANGE) == 0;
        };
        while (!stop) {
            if (!exchange())
                break;
            std::this_thread::yield();
            exchange();
            ++swaps;
            struct stat now
            {};
            if (lstat(sentinel.constData(), &now) != 0 || now.st_ino != original.st_ino) {
                ++writesOutside;
                unlink(sentinel.constData());
                writeTextFile(QString::fromLocal8Bit(sentinel), "not the user's");
                lstat(sentinel.constData(), &original);
            }
        }
    });
    // A few hundred swaps during the runs, however busy the machine is: more runs when the racer
    // got little time, up to eight.
    for (int run = 0; run < 8 && (run == 0 || swaps < 300); ++run)
        install(planPath);
    stop = true;
    racer.join();
    EXPECT_GE(swaps, 100);
    EXPECT_EQ(writesOutside, 0);
    EXPECT_EQ(
        QDir(protectedFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList{"quillset.aip"});
    EXPECT_FALSE(QFileInfo(QString::fromLocal8Bit(sentinel)).isSymLink());
}

TEST_F(Backend, APluginFolderOfAThirdUserIsLeftAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator can hand a folder to another user";
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    const QByteArray pluginFolder = QFile::encodeName(QFileInfo(a.pluginLink).path());
    ASSERT_EQ(chown(pluginFolder.constData(), 65534, 65534), 0);
    EXPECT_EQ(install(writePlan({installPlanEntry(a.pluginLink, build, true)})), 1);
    EXPECT_FALSE(entryExists(a.pluginLink));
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

// What the back-end logs while it carries out a plan in this process.
std::string logOfPlan(const QVariantList &plan)
{
    std::ostringstream log;
    const auto previous = spdlog::default_logger();
    auto capture = std::make_shared<spdlog::logger>(
        "plan", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
    capture->set_pattern("%v");
    spdlog::set_default_logger(capture);
    executeInstallPlan(plan);
    spdlog::set_default_logger(previous);
    return log.str();
}

TEST_F(Backend, AFailedLinkOrUnlinkLogsThePathAndTheSystemsReason)
{
    const FakeInstallation bare = makeFakeInstallation(root.path(), "Adobe Illustrator 2024",
                                                       "com.adobe.illustrator", "28.0", false);
    // Something at the link's place that unlinking cannot remove.
    const FakeInstallation blocked = makeFakeIllustrator(root.path(), 29);
    ASSERT_TRUE(QDir().mkpath(blocked.pluginLink));
    const std::string link = blocked.pluginLink.toStdString();

    EXPECT_NE(logOfPlan({installPlanEntry(bare.pluginLink, build, true)})
                  .find("Installing " + bare.pluginLink.toStdString() + " -> " +
                        build.toStdString() + "... FAILED: " + std::strerror(ENOENT)),
              std::string::npos);
    EXPECT_NE(logOfPlan({installPlanEntry(blocked.pluginLink, build, true)})
                  .find(" - FAILED, skipping this Illustrator (" + link + ": " +
                        std::strerror(EISDIR) + ")"),
              std::string::npos);
    EXPECT_NE(logOfPlan({installPlanEntry(blocked.pluginLink, build, false)})
                  .find("Removing " + link + "... FAILED: " + std::strerror(EISDIR)),
              std::string::npos);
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
}

// A plan that cannot be read whole is no success: nothing is done, and the installer window's
// failure page says what is wrong with the plan.
TEST_F(Backend, ADamagedPlanFailsWithItsReason)
{
    const FakeInstallation a = makeFakeIllustrator(root.path(), 29);
    QByteArray whole;
    {
        QFile file(writePlan({installPlanEntry(a.pluginLink, build, true)}));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    // As deep as a plan within the size bound can nest.
    QByteArray nested = QByteArray::fromHex("00000001");
    for (int depth = 0; depth < 100000; ++depth)
        nested += QByteArray::fromHex("000000090000000001");
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *problem;
    } cases[] = {
        {"empty", QByteArray(), "it ends early"},
        {"truncated", whole.chopped(3), "it ends early"},
        {"an absurd count", QByteArray::fromHex("7fffffff") + whole.mid(4),
         "its entry count 2147483647 is not between 0 and 256"},
        {"nested 100000 deep", nested, "entry 1 is not a link, a target and a flag"},
        {"larger than the bound", whole + QByteArray(1024 * 1024, '\0'),
         "it is larger than 1048576 bytes"},
    };
    for (const auto &c : cases) {
        const QString path = root.filePath("damaged.bin");
        writeTextFile(path, c.bytes);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(install(path), 3) << c.name;
        EXPECT_FALSE(entryExists(a.pluginLink)) << c.name;
        const QString reason = QStringLiteral("The installation plan cannot be read: ") + c.problem;
        EXPECT_EQ(lastOutcome.message, reason) << c.name;
        const PrivilegedResult result =
            privilegedResult(lastOutcome.errorNumber, lastOutcome.message);
        EXPECT_FALSE(result.success) << c.name;
        EXPECT_EQ(result.title, QStringLiteral("Fatal error")) << c.name;
        EXPECT_TRUE(result.description.startsWith(reason)) << c.name;
    }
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
    // Log lines without their time, so that two runs can be compared.
    spdlog::set_pattern("%l %v");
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
