/*
 * Checks how Illustrator installations are found, listed and given plug-in links, from reading a
 * bundle's Info.plist up to handing an install plan to a back-end. The lookup tests build fake
 * installations in a temporary folder, search it through a BundleLocator, and compare the
 * resulting list, which PluginsInstaller shows both as QVariant maps and as Installation values.
 * The install tests put a recording runner in place of the real one, so that the plan can be read
 * before its file is removed. Environment variables, settings and the default logger are shared by
 * the whole process, so a test that changes one puts it back before it ends.
 */
#include "BundleLocator.h"
#include "FakeInstallations.h"
#include "Installations.h"
#include "PluginsInstaller.h"
#include "PrivilegedRun.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <panelkit/settingsstore.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These identifiers, written to CFBundleIdentifier, decide whether a bundle is listed at all and
// whether its name gets a beta or pre-release suffix.
const QString release = QStringLiteral("com.adobe.illustrator");
const QString beta = QStringLiteral("com.adobe.illustratorBeta");
const QString preRelease = QStringLiteral("com.adobe.illustratorPreRelease");

// Each test gets a new fixture and so an empty search folder of its own, which is deleted with the
// fixture. Bundles made by one test can't turn up in the list of another.
class InstallerLookup : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running. An invalid QTemporaryDir has an empty
    // path, and the fakes would then be built somewhere else.
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // Goes through the QVariant maps instead of installations(), so the order and the "name" key
    // of the exposed list are tested as well.
    QStringList names(const PluginsInstaller &installer) const
    {
        QStringList result;
        for (const QVariant &entry : installer.illustrators())
            result.append(entry.toMap().value("name").toString());
        return result;
    }

    QTemporaryDir root;
};

TEST(PropertyList, ReadsTheTextValuesOfTheTopLevelDictionary)
{
    QTemporaryDir dir;
    const FakeInstallation fake =
        makeFakeInstallation(dir.path(), "Adobe Illustrator 2025", release, "29.0.1");
    const auto strings = plist::readStrings(fake.bundle + "/Contents/Info.plist");
    EXPECT_EQ(strings.value("CFBundleIdentifier"), release);
    EXPECT_EQ(strings.value("CFBundleVersion"), QStringLiteral("29.0.1"));
    EXPECT_FALSE(strings.contains("LSRequiresNativeExecution"));
    EXPECT_TRUE(plist::readStrings(dir.filePath("missing.plist")).isEmpty());
    // The text breaks off inside the value of A. The result must be empty, not a map with the part
    // read before the error.
    writeTextFile(dir.filePath("broken.plist"), "<plist><dict><key>A</key><string>x");
    EXPECT_TRUE(plist::readStrings(dir.filePath("broken.plist")).isEmpty());
}

TEST(PropertyList, IntegerValueReadsTheLeadingInteger)
{
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit, so "29.0.1" gives 29 and "-4x" gives -4. Without a leading number the result is 0.
    // Twenty nines exceed the range of long long and are held at its maximum instead of wrapping
    // round.
    const std::pair<const char *, long long> cases[] = {
        {"29.0.1", 29}, {"  30", 30},
        {"-4x", -4},    {"+7", 7},
        {"", 0},        {"beta", 0},
        {"x12", 0},     {"99999999999999999999", std::numeric_limits<long long>::max()}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(plist::integerValue(QString::fromLatin1(text)), value) << text;
}

TEST_F(InstallerLookup, ListsMajors22To30NewestFirstAndLeavesOthersOut)
{
    // 22 and 30 are the ends of the supported range, 21 and 31 the first values outside it. The
    // year in the name is the major version plus 1996, so 30 becomes 2026 and 22 becomes 2018.
    for (int major : {21, 22, 26, 29, 30, 31})
        makeFakeIllustrator(root.path(), major);
    // The version lies within the range, so only the foreign identifier can keep this bundle out
    // of the list.
    makeFakeInstallation(root.path(), "Other Editor", "com.example.editor", "29.0");
    // Searching and toggling work without a runner, so tests that never call install pass a null
    // one.
    PluginsInstaller installer(BundleLocator({root.path()}), nullptr);
    QSignalSpy changed(&installer, &PluginsInstaller::illustratorsChanged);
    installer.findIllustrators();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names(installer), QStringList({"Adobe Illustrator 2026", "Adobe Illustrator 2025",
                                             "Adobe Illustrator 2022", "Adobe Illustrator 2018"}));
    const QVariantMap first = installer.illustrators().first().toMap();
    EXPECT_EQ(first.value("path").toString(),
              root.path() + "/Adobe Illustrator 2026/Adobe Illustrator 2026.app");
    EXPECT_EQ(first.value("installed").toBool(), false);
    EXPECT_EQ(installer.installations().first().major, 30);
    // The link belongs in the folder that holds the .app, beside the bundle and not inside it.
    EXPECT_EQ(installer.installations().first().link,
              root.path() + "/Adobe Illustrator 2026/Plug-ins.localized/quillset.aip");

    installer.findIllustrators();
    EXPECT_EQ(changed.count(), 2); // even when nothing changed
}

TEST_F(InstallerLookup, NamesBetasAndPreReleasesUnlessTheirNameSaysSo)
{
    makeFakeInstallation(root.path(), "Adobe Illustrator 2026", beta, "30.1");
    makeFakeInstallation(root.path(), "Adobe Illustrator Beta", beta, "30.2");
    makeFakeInstallation(root.path(), "Adobe Illustrator Next", preRelease, "30.3");
    makeFakeInstallation(root.path(), "Illustrator PreRelease", preRelease, "30.4");
    // All four share major 30 and the names are compared in sequence, so the order among equal
    // majors is fixed here too. The suffix is left out when the name already says it, even in
    // another spelling: "PreRelease" without a hyphen is enough to prevent "(Pre-Release)".
    const QVector<Installation> found = searchIllustrators(BundleLocator({root.path()}));
    QStringList foundNames;
    for (const Installation &installation : found)
        foundNames.append(installation.name);
    EXPECT_EQ(foundNames,
              QStringList({"Adobe Illustrator 2026 (Beta)", "Adobe Illustrator Beta",
                           "Adobe Illustrator Next (Pre-Release)", "Illustrator PreRelease"}));
}

TEST_F(InstallerLookup, FindsBundlesDirectlyInASearchFolderAndInEveryListedFolder)
{
    QTemporaryDir second;
    makeFakeInstallation(second.path(), "Adobe Illustrator 2024", release, "28.0");
    // A bundle placed directly into the search folder.
    writeTextFile(root.filePath("Illustrator.app/Contents/Info.plist"),
                  "<plist><dict><key>CFBundleIdentifier</key><string>com.adobe.illustrator</string>"
                  "<key>CFBundleVersion</key><string>27.9</string></dict></plist>");
    // The last folder does not exist. It must add nothing and must not stop the search of the
    // others.
    QVector<Installation> found =
        searchIllustrators(BundleLocator({root.path(), second.path(), root.filePath("missing")}));
    ASSERT_EQ(found.size(), 2);
    // Puts major 27 first whatever order the search returned, so the checks below depend only on
    // what was found.
    if (found[0].major != 27)
        std::swap(found[0], found[1]);
    EXPECT_EQ(found[0].name, QStringLiteral("Illustrator"));
    // For a bundle lying directly in the search folder, that folder itself is the one beside which
    // the plug-in folder is expected.
    EXPECT_EQ(found[0].link, root.path() + "/Plug-ins.localized/quillset.aip");
    EXPECT_EQ(found[1].major, 28);
}

TEST_F(InstallerLookup, TheEnvironmentNamesFurtherSearchFolders)
{
    makeFakeIllustrator(root.path(), 27);
    // The variable holds several folders separated by colons. It is unset as soon as the defaults
    // are read, because later tests in the same process would otherwise search this folder as
    // well.
    qputenv("QUILLSET_APPLICATION_FOLDERS", (root.path() + ":/nowhere").toLocal8Bit());
    const QStringList folders = BundleLocator::defaultFolders();
    qunsetenv("QUILLSET_APPLICATION_FOLDERS");
    EXPECT_EQ(folders.first(), QStringLiteral("/opt"));
    EXPECT_TRUE(folders.contains(root.path()));
    EXPECT_EQ(BundleLocator(folders).applicationPaths(release).size(), 1);
}

TEST_F(InstallerLookup, TheSettingNamesFurtherSearchFolders)
{
    makeFakeIllustrator(root.path(), 26);
    // The setting is removed again before anything is checked, so it does not reach later calls of
    // defaultFolders.
    panelkit::openSettings()->setValue("Installer/SearchFolders", QStringList{root.path()});
    const QStringList folders = BundleLocator::defaultFolders();
    panelkit::openSettings()->remove("Installer/SearchFolders");
    // An exact comparison, unlike the one for the environment: it holds only while
    // QUILLSET_APPLICATION_FOLDERS is unset.
    EXPECT_EQ(folders, QStringList({"/opt", root.path()}));
    EXPECT_EQ(BundleLocator(folders).applicationPaths(release).size(), 1);
}

TEST_F(InstallerLookup, TwoInstallationsOfOneMajorVersionAreBothListed)
{
    makeFakeInstallation(root.path(), "Adobe Illustrator 2025", release, "29.0");
    makeFakeInstallation(root.path(), "Adobe Illustrator 2025 Copy", release, "29.2");
    PluginsInstaller installer(BundleLocator({root.path()}), nullptr);
    installer.findIllustrators();
    ASSERT_EQ(installer.installations().size(), 2);
    // The target follows from the major version alone, so 29.0 and 29.2 share one plug-in file
    // while each keeps its own entry in the list.
    EXPECT_EQ(linkTarget(installer.installations()[0].major),
              linkTarget(installer.installations()[1].major));
}

TEST_F(InstallerLookup, ALinkEvenADanglingOneCountsAsInstalled)
{
    const FakeInstallation linked = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation dangling = makeFakeIllustrator(root.path(), 28);
    const FakeInstallation plain = makeFakeIllustrator(root.path(), 27);
    writeTextFile(root.filePath("build.aip"), "plug-in");
    ASSERT_TRUE(QFile::link(root.filePath("build.aip"), linked.pluginLink));
    // gone.aip is never created. A check that follows the link, as QFile::exists does, would
    // report this installation as not installed, so the link itself has to be looked for.
    ASSERT_TRUE(QFile::link(root.filePath("gone.aip"), dangling.pluginLink));
    PluginsInstaller installer(BundleLocator({root.path()}), nullptr);
    installer.findIllustrators();
    QList<bool> installed;
    for (const QVariant &entry : installer.illustrators())
        installed.append(entry.toMap().value("installed").toBool());
    // The list runs from newest to oldest, so the values belong to majors 29 (linked), 28
    // (dangling) and 27 (no link).
    EXPECT_EQ(installed, QList<bool>({true, true, false}));
    (void)plain;
}

TEST_F(InstallerLookup, ToggleChangesTheChoiceAndIgnoresIndexesOutsideTheList)
{
    makeFakeIllustrator(root.path(), 30);
    PluginsInstaller installer(BundleLocator({root.path()}), nullptr);
    installer.findIllustrators();
    // Attached after the search, so the signal of the search is not counted and the zero below
    // speaks for toggle alone.
    QSignalSpy changed(&installer, &PluginsInstaller::illustratorsChanged);
    installer.toggle(0, true);
    // The list has one entry, so 1 is the first index past its end and -1 the first before its
    // start. Both must leave the list alone.
    installer.toggle(1, true);
    installer.toggle(-1, true);
    EXPECT_TRUE(installer.installations()[0].enabled);
    EXPECT_TRUE(installer.illustrators()[0].toMap().value("installed").toBool());
    EXPECT_EQ(changed.count(), 0);
}

// Runs work on a thread of its own. Should it still run after a generous while, it is taken to be
// held in opening one of the FIFOs, which waits for a writer: each is then opened for writing,
// which lets the reader go on, and the answer is false.
bool endsUnheld(const std::function<void()> &work, const QStringList &fifos)
{
    // The async policy is needed: a deferred task would never become ready. The future's
    // destructor also waits for the thread, so returning while the work is still held would hang
    // the test, which is why the loop below frees it first.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        return true;
    // Repeated until the work ends, as it may open several FIFOs, or the same one again, after
    // being let go.
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        for (const QString &fifo : fifos) {
            // With O_NONBLOCK, opening a FIFO that nobody is reading fails at once instead of
            // blocking this thread too. If a reader is waiting, the open succeeds, and closing
            // straight away gives that reader an end of file.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return false;
}

// An installation is a folder of others, which may hold anything in place of a file: what the
// search reads is judged before it is read, never waited for, and a bundle that fails is skipped
// with the reason.
TEST_F(InstallerLookup, ABundleWhoseInfoPlistIsNoSmallRegularFileIsSkippedWithItsReason)
{
    // This intact installation must stay listed in each case, which shows that a skipped bundle
    // does not end the search.
    makeFakeIllustrator(root.path(), 29);
    const QString bundle = makeFakeIllustrator(root.path(), 28).bundle;
    const QString plist = bundle + "/Contents/Info.plist";
    // The original contents are reused for the symbolic link and the oversized file, so those are
    // refused for their kind or size and not for what they say.
    QByteArray sound;
    {
        QFile file(plist);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        sound = file.readAll();
    }
    const QByteArray path = QFile::encodeName(plist);
    // Each case puts something else in the place of Info.plist and names the reason expected in
    // the log. The oversized one adds 1048576 blanks to the sound text, which takes it past the
    // bound by the length of that text.
    const struct
    {
        const char *name;
        std::function<void()> make;
        const char *reason;
    } cases[] = {
        {"a FIFO", [&] { mkfifo(path.constData(), 0644); }, "it is not a regular file"},
        {"a folder", [&] { QDir().mkpath(plist); }, "it is not a regular file"},
        {"a symbolic link",
         [&] {
             writeTextFile(root.filePath("elsewhere.plist"), sound);
             QFile::link(root.filePath("elsewhere.plist"), plist);
         },
         "it is a symbolic link"},
        {"larger than the bound",
         [&] { writeTextFile(plist, sound + QByteArray(1024 * 1024, ' ')); },
         "it is larger than 1048576 bytes"},
    };
    for (const auto &c : cases) {
        // Clears what the previous case left: remove takes files, FIFOs and links, rmdir takes the
        // folder, and the call that does not fit simply fails. A link left in place would make the
        // oversized case write through it into elsewhere.plist.
        QFile::remove(plist);
        QDir().rmdir(plist);
        c.make();
        std::ostringstream log;
        const auto previous = spdlog::default_logger();
        // The sink keeps a reference to log, which ends with this round of the loop. The previous
        // logger must therefore be back in place before then.
        auto capture = std::make_shared<spdlog::logger>(
            "lookup", std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
        capture->set_pattern("%v");
        spdlog::set_default_logger(capture);
        PluginsInstaller installer(BundleLocator({root.path()}), nullptr);
        // A search that blocks on the FIFO is reported as a failure instead of hanging the run. In
        // either case the work has ended on return, so the logger can be changed and the log read.
        EXPECT_TRUE(endsUnheld([&] { installer.findIllustrators(); }, {plist})) << c.name;
        spdlog::set_default_logger(previous);
        EXPECT_EQ(names(installer), QStringList({"Adobe Illustrator 2025"})) << c.name;
        EXPECT_NE(log.str().find(" - Skipping '" + bundle.toStdString() +
                                 "', as its Info.plist cannot be read: " + c.reason),
                  std::string::npos)
            << c.name << "\n"
            << log.str();
    }
}

TEST(InstallerPaths, YearsExistForMajors22To30Only)
{
    EXPECT_EQ(pluginYear(22), QStringLiteral("2018"));
    EXPECT_EQ(pluginYear(26), QStringLiteral("2022"));
    EXPECT_EQ(pluginYear(30), QStringLiteral("2026"));
    // Outside the supported majors the year is an empty string, not a computed one such as 2017
    // for 21.
    EXPECT_EQ(pluginYear(21), QString());
    EXPECT_EQ(pluginYear(31), QString());
}

TEST(InstallerPaths, TargetsLieInTheBundlesExtensionsFolder)
{
    // cleanPath resolves the ".." by text, so the expected path holds no such step, and neither
    // may the result of extensionsDir.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources/Extensions");
    EXPECT_EQ(extensionsDir(), expected);
    EXPECT_EQ(linkTarget(29), expected + "/quillset-2025.aip");
    EXPECT_TRUE(isExtensionsTarget(linkTarget(29)));
    // A known file name is not enough: the file must lie directly in the folder. The path through
    // sub/.. would end up there, yet it is refused for the way it is written.
    EXPECT_FALSE(isExtensionsTarget(expected + "/../quillset-2025.aip"));
    EXPECT_FALSE(isExtensionsTarget(expected + "/sub/quillset-2025.aip"));
    EXPECT_FALSE(isExtensionsTarget(expected + "/sub/../quillset-2025.aip"));
    EXPECT_FALSE(isExtensionsTarget(expected + "/.."));
    EXPECT_FALSE(isExtensionsTarget(expected + "/."));
    EXPECT_FALSE(isExtensionsTarget(expected + "/notes.txt"));
    // 2017 is the year just before the first supported one. The two accepted names that follow are
    // the ends of the range, 2018 and 2026.
    EXPECT_FALSE(isExtensionsTarget(expected + "/quillset-2017.aip"));
    EXPECT_TRUE(isExtensionsTarget(expected + "/quillset-2018.aip"));
    EXPECT_TRUE(isExtensionsTarget(expected + "/quillset-2026.aip"));
    EXPECT_FALSE(isExtensionsTarget(QStringLiteral("/etc/passwd")));
    EXPECT_FALSE(isExtensionsTarget(QStringLiteral("quillset-2025.aip")));
    EXPECT_FALSE(isExtensionsTarget(QString()));
}

TEST(InstallerPaths, OnlyThePluginLinkOfAnInstallationIsAnInstallationLink)
{
    QTemporaryDir root;
    const FakeInstallation fake = makeFakeIllustrator(root.path(), 29);
    const FakeInstallation other =
        makeFakeInstallation(root.path(), "Other Editor", "com.example.editor", "29.0");
    QDir().mkpath(root.filePath("elsewhere"));
    // A link inside a real installation that leads out of it. The path through it ends in the
    // right file name but must still be refused.
    ASSERT_TRUE(
        QFile::link(root.filePath("elsewhere"), root.filePath("Adobe Illustrator 2025/sneaky")));
    // Only the first path fits in full: absolute, in Plug-ins.localized, named quillset.aip, and
    // beside an Illustrator bundle. The others each break a condition: another file name, another
    // folder name, a foreign application, no bundle beside it, the detour through the link, a
    // relative path, and an empty one.
    const std::pair<QString, bool> cases[] = {
        {fake.pluginLink, true},
        {fake.folder + "/Plug-ins.localized/other.aip", false},
        {fake.folder + "/Plug-ins/quillset.aip", false},
        {other.pluginLink, false},
        {root.filePath("Plug-ins.localized/quillset.aip"), false},
        {fake.folder + "/sneaky/quillset.aip", false},
        {"Adobe Illustrator 2025/Plug-ins.localized/quillset.aip", false},
        {QString(), false}};
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(isInstallationLink(path), expected) << path.toStdString();
}

TEST(PrivilegedResults, FollowTheErrorTable)
{
    struct Case
    {
        int errorNumber;
        bool success;
        QString title;
        QString description;
    };
    // Numbers without an entry of their own, such as 253 and -1, fall back to the text that quotes
    // number and message. The "%1" in the message must come out unchanged, which would fail if the
    // message were put in first and a later arg() call then filled its marker.
    const Case cases[] = {
        {0, true, {}, {}},
        {1, false, "Some of the installation operations failed",
         "Please make sure that no copies of Illustrator is running and you have enough privileges "
         "to perform the operation."},
        {2, false, "Fatal error",
         "Problems with accessing installation configuration file. Make sure you allowed Quillset "
         "Installer full access to your computer when prompted."},
        {3, false, "Fatal error", "went %1 wrong\n\nPlease report this to developers"},
        {-128, false, "Authorization error",
         "Please allow Quillset Installer to make changes to your system, so it can install the "
         "plugins."},
        {253, false, "Unknown error",
         "Error code is 253\nError message is: went %1 wrong\n\nPlease report this to developers"},
        {-1, false, "Unknown error",
         "Error code is -1\nError message is: went %1 wrong\n\nPlease report this to developers"},
    };
    for (const Case &c : cases) {
        const PrivilegedResult result = privilegedResult(c.errorNumber, "went %1 wrong");
        EXPECT_EQ(result.success, c.success) << c.errorNumber;
        EXPECT_EQ(result.title, c.title) << c.errorNumber;
        EXPECT_EQ(result.description, c.description) << c.errorNumber;
    }
}

// Answers as the run of the back-end would, and looks at the plan it was handed.
class FakeRunner : public PrivilegedRunner
{
public:
    explicit FakeRunner(Outcome outcome)
        : m_outcome(std::move(outcome))
    {}

    // The plan has to be examined during this call, as install removes the file once the run
    // returns.
    Outcome run(const QString &program, const QStringList &arguments, bool elevate) override
    {
        this->program = program;
        this->arguments = arguments;
        this->elevate = elevate;
        // Cuts off the option name and then the surrounding quotes: --install-plugins="/tmp/plan"
        // gives /tmp/plan.
        const QString value = arguments.value(0).mid(QStringLiteral("--install-plugins=").size());
        planPath = value.mid(1, value.size() - 2);
        QFile file(planPath);
        planPermissions = file.permissions();
        if (file.open(QIODevice::ReadOnly)) {
            QDataStream stream(&file);
            // The plan is a 32-bit count followed by that many QVariants. With a count of zero or
            // less, nothing is read and the plan stays empty.
            qint32 count = -1;
            stream >> count;
            for (qint32 i = 0; i < count; ++i) {
                QVariant entry;
                stream >> entry;
                plan.append(entry);
            }
        }
        return m_outcome;
    }

    QString program;
    QStringList arguments;
    // Starts as true, so a test that expects false also proves that run was called and stored its
    // argument.
    bool elevate = true;
    QString planPath;
    QFile::Permissions planPermissions;
    QVariantList plan;

private:
    Outcome m_outcome;
};

TEST_F(InstallerLookup, InstallHandsThePlanToTheBackEndAndReportsItsOutcome)
{
    const FakeInstallation newer = makeFakeIllustrator(root.path(), 30);
    makeFakeIllustrator(root.path(), 24);
    // -128 is the number that maps to "Authorization error". The test keeps its own share of the
    // runner so it can look at the recorded values after install.
    auto runner = std::make_shared<FakeRunner>(PrivilegedRunner::Outcome{-128, QString()});
    PluginsInstaller installer(BundleLocator({root.path()}), runner);
    installer.findIllustrators();
    // Index 0 is the newest installation, major 30. The one with major 24 keeps its unset choice.
    installer.toggle(0, true);
    QSignalSpy listChanged(&installer, &PluginsInstaller::illustratorsChanged);
    QSignalSpy titleChanged(&installer, &PluginsInstaller::errorTitleChanged);

    EXPECT_FALSE(installer.install());
    EXPECT_EQ(installer.errorTitle(), QStringLiteral("Authorization error"));
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(titleChanged.count(), 1);

    EXPECT_EQ(runner->program, QCoreApplication::applicationFilePath());
    EXPECT_FALSE(runner->elevate); // the temporary folders are writable
    ASSERT_EQ(runner->arguments.size(), 1);
    EXPECT_EQ(runner->arguments[0], "--install-plugins=\"" + runner->planPath + "\"");
    // Only the owner may read or write the plan. Qt reports the rights of the current user
    // separately, so the User flags appear beside the Owner flags for the same file.
    EXPECT_EQ(runner->planPermissions,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_FALSE(QFile::exists(runner->planPath)); // removed once the back-end is done
    // Both installations are in the plan, including the one not chosen: its enabled value is
    // false, and it still carries a target, 2020 for major 24.
    ASSERT_EQ(runner->plan.size(), 2);
    const QVariantMap first = runner->plan[0].toMap();
    EXPECT_EQ(first.value("symlink").toString(), newer.pluginLink);
    EXPECT_EQ(first.value("target").toString(), extensionsDir() + "/quillset-2026.aip");
    EXPECT_EQ(first.value("enabled").toBool(), true);
    EXPECT_EQ(runner->plan[1].toMap().value("target").toString(),
              extensionsDir() + "/quillset-2020.aip");
    EXPECT_EQ(runner->plan[1].toMap().value("enabled").toBool(), false);

    // The list shows what is on disk again: the fake back-end changed nothing.
    EXPECT_FALSE(installer.installations()[0].enabled);
}

TEST_F(InstallerLookup, InstallAsksForElevationWhenAPluginFolderIsNotWritable)
{
    // The administrator can write regardless of the permission bits, so the folder could not be
    // made to need elevation.
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for the administrator";
    const FakeInstallation locked = makeFakeIllustrator(root.path(), 29);
    // Creating a link needs write permission on the folder that holds it. Reading and entering
    // stay allowed, so the lookup itself is not affected.
    QFile::setPermissions(locked.folder + "/Plug-ins.localized",
                          QFile::ReadOwner | QFile::ExeOwner);
    auto runner = std::make_shared<FakeRunner>(PrivilegedRunner::Outcome{0, QString()});
    PluginsInstaller installer(BundleLocator({root.path()}), runner);
    installer.findIllustrators();
    EXPECT_TRUE(installer.install());
    EXPECT_TRUE(runner->elevate);
    EXPECT_EQ(installer.errorTitle(), QString());
    // Write permission is given back so that the temporary folder can be deleted with its
    // contents.
    QFile::setPermissions(locked.folder + "/Plug-ins.localized",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
