// The demo's work folder: a new run keeps the previous run's files in "<folder>-previous", in
// place of the run before it, and never moves or removes a folder that the demo did not make.
#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

QByteArray local(const QString &path)
{
    return QFile::encodeName(path);
}

// An account other than this user and root, whose group therefore has another member.
const passwd *anotherAccount()
{
    setpwent();
    const passwd *found = nullptr;
    while (const passwd *account = getpwent()) {
        if (account->pw_uid != geteuid() && account->pw_uid != 0) {
            found = account;
            break;
        }
    }
    endpwent();
    return found;
}

// An access control list as the kernel keeps it: the owner, one named entry (a user's, tag 2, or
// a group's, tag 8) that may write, the owning group, the mask and others.
QByteArray aclLettingWrite(quint16 tag, quint32 id)
{
    uchar bytes[4 + 5 * 8] = {};
    qToLittleEndian<quint32>(2, bytes);
    const quint32 none = 0xffffffff;
    // In the order of their tags, as the kernel wants them.
    quint32 entries[5][3] = {
        {0x01, 07, none}, {tag, 07, id}, {0x04, 05, none}, {0x10, 07, none}, {0x20, 05, none}};
    if (tag > 0x04)
        std::swap(entries[1], entries[2]);
    for (int i = 0; i < 5; ++i) {
        qToLittleEndian<quint16>(static_cast<quint16>(entries[i][0]), bytes + 4 + i * 8);
        qToLittleEndian<quint16>(static_cast<quint16>(entries[i][1]), bytes + 6 + i * 8);
        qToLittleEndian<quint32>(entries[i][2], bytes + 8 + i * 8);
    }
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// A default access control list (handed down to what is made in a folder): the owner, the owning
// group, the mask and others with these permissions, and one named entry when tag is not 0.
QByteArray defaultAcl(quint16 groupBits, quint16 otherBits, quint16 tag = 0, quint32 id = 0)
{
    std::vector<std::array<quint32, 3>> entries = {{0x01, 07, 0xffffffff}};
    if (tag == 0x02)
        entries.push_back({tag, 07, id});
    entries.push_back({0x04, groupBits, 0xffffffff});
    if (tag == 0x08)
        entries.push_back({tag, 07, id});
    entries.push_back({0x10, 07, 0xffffffff});
    entries.push_back({0x20, otherBits, 0xffffffff});
    QByteArray list(4 + static_cast<int>(entries.size()) * 8, '\0');
    auto *bytes = reinterpret_cast<uchar *>(list.data());
    qToLittleEndian<quint32>(2, bytes);
    for (size_t i = 0; i < entries.size(); ++i) {
        qToLittleEndian<quint16>(static_cast<quint16>(entries[i][0]), bytes + 4 + i * 8);
        qToLittleEndian<quint16>(static_cast<quint16>(entries[i][1]), bytes + 6 + i * 8);
        qToLittleEndian<quint32>(entries[i][2], bytes + 8 + i * 8);
    }
    return list;
}

class WorkFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString &name) const { return m_root.filePath(name); }

    static void write(const QString &file, const QByteArray &content = "x")
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // Prepares the folder (by default "demo") and returns the error, empty when it succeeded.
    QString prepare(QString *previous, const QString &name = QStringLiteral("demo"))
    {
        QString error;
        const bool prepared = prepareWorkFolder(path(name), previous, &error);
        EXPECT_EQ(prepared, error.isEmpty()) << error.toStdString();
        return error;
    }

    // Files that a run makes in "demo" and lists as its own.
    void madeByARun(const std::vector<const char *> &files)
    {
        for (const char *file : files)
            write(path(QLatin1String(file)));
        QString error;
        EXPECT_TRUE(recordWorkFolder(path(QStringLiteral("demo")), &error)) << error.toStdString();
    }

    QTemporaryDir m_root;
};

TEST_F(WorkFolder, ANewFolderIsMadeWithNothingToKeep)
{
    QString previous = QStringLiteral("stale");
    EXPECT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_EQ(previous.toStdString(), "");
    EXPECT_TRUE(QDir(path(QStringLiteral("demo"))).exists());
    EXPECT_FALSE(QDir(path(QStringLiteral("demo-previous"))).exists());
}

TEST_F(WorkFolder, ThePreviousRunMovesAsideInPlaceOfTheOneBeforeIt)
{
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    madeByARun({"demo/screenshots/first.png"});
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_EQ(previous.toStdString(), path(QStringLiteral("demo-previous")).toStdString());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/first.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo/screenshots/first.png"))));

    madeByARun({"demo/screenshots/second.png"});
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/second.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/first.png"))));
}

TEST_F(WorkFolder, OnlyWhatADemoRunMadeIsMovedOrRemoved)
{
    // Each case lays out what a run made (after a run when it says so: in "demo-previous" after
    // a second one) and then the user's files; the next run must refuse, say what it found and
    // leave every file where it was.
    struct Case
    {
        const char *name;
        int runs;
        std::vector<const char *> made;
        std::vector<const char *> users;
        const char *said;
        bool listedByARunSince = false; // a run went on after the user put them there
    };
    const Case cases[] = {
        {"a file of the user's in a demo run's folder", 1, {}, {"demo/notes.txt"}, "(notes.txt)"},
        {"a file the user saved during a run",
         1,
         {"demo/screenshots/first.png"},
         {"demo/notes.txt"},
         "(notes.txt)",
         true},
        {"a file the user saved in one of the demo's folders during a run",
         1,
         {"demo/screenshots/first.png"},
         {"demo/screenshots/notes.txt"},
         "(screenshots/notes.txt)",
         true},
        {"a folder of the user's behind the name of the list being written",
         1,
         {"demo/screenshots/first.png"},
         {"demo/.quillset-demo-made.new/notes.txt"},
         "(.quillset-demo-made.new)"},
        {"a folder of the user's", 0, {}, {"demo/letter.txt"}, "(letter.txt)"},
        {"the folder a run would replace", 2, {}, {"demo-previous/letter.txt"}, "(letter.txt)"},
        {"the user's pictures and applications, unmarked",
         0,
         {},
         {"demo/screenshots/holiday.png", "demo/Applications/editor"},
         "(Applications, screenshots)"},
        {"a hidden file among the demo's",
         1,
         {"demo/screenshots/first.png"},
         {"demo/.profile"},
         "(.profile)"},
        {"a file of the user's in one of the demo's folders",
         1,
         {"demo/documents/texts-and-shapes.ai"},
         {"demo/documents/notes.txt"},
         "(documents/notes.txt)"},
        {"a folder of the user's deeper down",
         1,
         {"demo/documents/Linked/placed.png"},
         {"demo/documents/Linked/mine/notes.txt"},
         "(documents/Linked/mine)"},
        {"a file of the user's in the demo's folder that a run would replace",
         2,
         {"demo/tmp/Quillset/merge.txt"},
         {"demo-previous/tmp/Quillset/notes.txt"},
         "(tmp/Quillset/notes.txt)"},
        {"a file of the demo's that the user changed",
         1,
         {"demo/documents/texts-and-shapes.ai"},
         {"demo/documents/texts-and-shapes.ai"},
         "changed since (documents/texts-and-shapes.ai)"},
        {"an older run's folder, which has no list",
         0,
         {},
         {"demo/.quillset-demo", "demo/screenshots/first.png"},
         "older demo run"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        QString previous;
        for (int run = 0; run < each.runs; ++run) {
            ASSERT_EQ(prepare(&previous).toStdString(), "");
            madeByARun(each.made);
        }
        for (const char *file : each.users)
            write(path(QLatin1String(file)), "the user's own words");
        if (each.listedByARunSince)
            madeByARun({});
        const QString error = prepare(&previous);
        EXPECT_THAT(error.toStdString(), HasSubstr(each.said));
        for (const char *file : each.users)
            EXPECT_TRUE(QFile::exists(path(QLatin1String(file)))) << file;
    }
}

TEST_F(WorkFolder, ALinkInPlaceOfAFolderIsNeverFollowed)
{
    // The user's folder, reached through a link named as the work folder or as its previous run.
    const QString mine = path(QStringLiteral("mine/letter.txt"));
    write(mine);
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("mine")), path(QStringLiteral("demo-previous"))));
    EXPECT_THAT(prepare(&previous).toStdString(), HasSubstr("not a folder that the demo made"));
    EXPECT_TRUE(QFile::exists(mine));

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("demo-previous"))));
    ASSERT_TRUE(QDir(path(QStringLiteral("demo"))).removeRecursively());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("mine")), path(QStringLiteral("demo"))));
    EXPECT_THAT(prepare(&previous).toStdString(), HasSubstr("not a folder that the demo made"));
    EXPECT_TRUE(QFile::exists(mine));
}

// A file the run writes again that also has a name outside the work folder: the outside name
// keeps what it held.
TEST_F(WorkFolder, ARunsFileIsNeverWrittenIntoAnotherNameOfIt)
{
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    const QString demo = path(QStringLiteral("demo"));
    const QString outside = path(QStringLiteral("essay.txt"));
    write(outside, "the essay");
    ASSERT_EQ(
        ::link(local(outside).constData(), local(demo + QStringLiteral("/host.txt")).constData()),
        0);
    QString error;
    EXPECT_TRUE(writeWorkFile(demo, QStringLiteral("host.txt"), "transcript", &error))
        << error.toStdString();
    QFile essay(outside);
    ASSERT_TRUE(essay.open(QIODevice::ReadOnly));
    EXPECT_EQ(essay.readAll().toStdString(), "the essay");
    QFile written(demo + QStringLiteral("/host.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), "transcript");
}

TEST_F(WorkFolder, ARunsFileIsNeverWrittenThroughALinkInPlaceOfItsFolder)
{
    // While the run writes its pictures, its pictures' folder and a link to another folder change
    // places again and again: no picture may land in the other folder.
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    const QString demo = path(QStringLiteral("demo"));
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(demo + QStringLiteral("/screenshots")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path(QStringLiteral("link"))));
    const QByteArray folder = local(demo + QStringLiteral("/screenshots"));
    const QByteArray link = local(path(QStringLiteral("link")));
    const auto swap = [&] {
        return renameat2(AT_FDCWD, folder.constData(), AT_FDCWD, link.constData(),
                         RENAME_EXCHANGE) == 0;
    };
    if (!swap() || !swap())
        GTEST_SKIP() << "this file system cannot exchange two names";

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done)
            swap();
    });
    int written = 0;
    for (int picture = 0; picture < 2000; ++picture) {
        QString error;
        written +=
            writeWorkFile(demo, QStringLiteral("screenshots/%1.png").arg(picture), "x", &error);
    }
    done = true;
    swapper.join();
    EXPECT_GT(written, 0);
    EXPECT_EQ(
        QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(),
        "");
}

TEST_F(WorkFolder, OnlyAFolderThatNoOneElseCanChangeIsUsed)
{
    // Each case gives someone else a way to change the work folder, its previous run's folder or
    // a folder above them, before the demo or between its runs; the demo must refuse and make
    // nothing there. Some ways need root to arrange, or a file system with access lists.
    const passwd *other = anotherAccount();
    ASSERT_NE(other, nullptr);
    const uid_t otherUser = other->pw_uid;
    const gid_t othersGroup = other->pw_gid;
    struct Case
    {
        const char *name;
        const char *folder;     // the folder the run is given
        const char *changeable; // the folder someone else may change
        bool afterARun;
        std::function<bool(const QByteArray &)> open; // false when it cannot be arranged here
        const char *said;
    };
    const auto mode = [](mode_t bits) {
        return [bits](const QByteArray &folder) { return chmod(folder.constData(), bits) == 0; };
    };
    const auto group = [&](mode_t bits) {
        return [bits, othersGroup](const QByteArray &folder) {
            return chown(folder.constData(), static_cast<uid_t>(-1), othersGroup) == 0 &&
                   chmod(folder.constData(), bits) == 0;
        };
    };
    const auto acl = [](quint16 tag, quint32 id) {
        return [tag, id](const QByteArray &folder) {
            const QByteArray list = aclLettingWrite(tag, id);
            return setxattr(folder.constData(), "system.posix_acl_access", list.constData(),
                            static_cast<size_t>(list.size()), 0) == 0;
        };
    };
    const auto inherited = [](const QByteArray &list) {
        return [list](const QByteArray &folder) {
            return setxattr(folder.constData(), "system.posix_acl_default", list.constData(),
                            static_cast<size_t>(list.size()), 0) == 0;
        };
    };
    const Case cases[] = {
        {"others may write", "demo", "demo", false, mode(0777), "not a folder of yours"},
        {"another user's", "demo", "demo", false,
         [&](const QByteArray &folder) {
             return chown(folder.constData(), otherUser, othersGroup) == 0;
         },
         "not a folder of yours"},
        {"a group with another member may write", "demo", "demo", false, group(0770),
         "not a folder of yours"},
        {"the previous run's, a group with another member may write", "demo", "demo-previous", true,
         group(0770), "not a folder of yours"},
        {"an access list lets another user write", "demo", "demo", false, acl(0x02, otherUser),
         "not a folder of yours"},
        {"an access list lets a group with another member write", "demo", "demo", false,
         acl(0x08, othersGroup), "not a folder of yours"},
        {"a folder above that others may write", "shared/demo", "shared", false, mode(0777),
         "lies in"},
        {"what is made in it lets another user write", "demo", "demo", false,
         inherited(defaultAcl(05, 05, 0x02, otherUser)), "not a folder of yours"},
        {"what is made in it lets a group with another member write", "demo", "demo", false,
         inherited(defaultAcl(05, 05, 0x08, othersGroup)), "not a folder of yours"},
        {"what is made in it lets others write", "demo", "demo", false,
         inherited(defaultAcl(05, 07)), "not a folder of yours"},
        {"what is made in it lets its group write", "demo", "demo", false,
         [&](const QByteArray &folder) {
             return group(0755)(folder) && inherited(defaultAcl(07, 05))(folder);
         },
         "not a folder of yours"},
        {"what is made in the folder above lets another user write", "shared/demo", "shared", false,
         inherited(defaultAcl(05, 05, 0x02, otherUser)), "lies in"},
        {"what is made in the previous run's lets another user write", "demo", "demo-previous",
         true, inherited(defaultAcl(05, 05, 0x02, otherUser)), "not a folder of yours"},
        {"a folder above that another user's group may write", "shared/inner/demo", "shared", false,
         group(0775), "lies in"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        const QString demo = path(QLatin1String(each.folder));
        QString previous;
        if (each.afterARun) {
            ASSERT_EQ(prepare(&previous, QLatin1String(each.folder)).toStdString(), "");
            madeByARun({"demo/screenshots/first.png"});
            ASSERT_EQ(prepare(&previous, QLatin1String(each.folder)).toStdString(), "");
            madeByARun({"demo/screenshots/second.png"});
        }
        const QString changeable = path(QLatin1String(each.changeable));
        ASSERT_TRUE(QDir().mkpath(changeable));
        if (!each.open(local(changeable))) {
            std::printf("skipped: %s cannot be arranged here\n", each.name);
            continue;
        }
        EXPECT_THAT(prepare(&previous, QLatin1String(each.folder)).toStdString(),
                    HasSubstr(each.said));
        EXPECT_EQ(QFile::exists(demo + QStringLiteral("/.quillset-demo")), each.afterARun);
        if (each.afterARun) {
            EXPECT_TRUE(QFile::exists(demo + QStringLiteral("/screenshots/second.png")));
            EXPECT_TRUE(QFile::exists(changeable + QStringLiteral("/screenshots/first.png")));
        }
    }
}

TEST_F(WorkFolder, AStickyFolderAboveOrAGroupOfTheUsersAloneMayLetOthersWrite)
{
    // As /tmp is: others may add their own entries but not move or remove the demo's.
    QString previous;
    const QString shared = path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(chmod(local(shared).constData(), 01777), 0);
    EXPECT_EQ(prepare(&previous, QStringLiteral("shared/demo")).toStdString(), "");

    // A group of the user's alone, as a private group of their own is.
    const passwd *me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    const gid_t mine = me->pw_gid;
    const group *entry = getgrgid(mine);
    bool alone = entry && !*entry->gr_mem;
    setpwent();
    while (const passwd *account = getpwent())
        alone = alone && !(account->pw_gid == mine && account->pw_uid != geteuid());
    endpwent();
    if (!alone)
        GTEST_SKIP() << "the user's group has other members here";
    const QString demo = path(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(demo));
    ASSERT_EQ(chown(local(demo).constData(), geteuid(), mine), 0);
    ASSERT_EQ(chmod(local(demo).constData(), 0770), 0);
    EXPECT_EQ(prepare(&previous).toStdString(), "");
}

TEST_F(WorkFolder, ALinkMadeAtThePreviousRunsPlaceMeanwhileIsNeverFollowed)
{
    // In a folder where others may add names, as /tmp, someone makes and removes a link at
    // "<folder>-previous" to the user's folder again and again while the runs move their files
    // there: nothing in the user's folder may go.
    const QString mine = path(QStringLiteral("mine"));
    for (const char *file : {"letter.txt", "photos/holiday.png"})
        write(mine + QLatin1Char('/') + QLatin1String(file));
    const QByteArray target = local(mine);
    const QByteArray moved = local(path(QStringLiteral("demo-previous")));
    std::atomic<bool> done{false};
    std::thread linker([&] {
        while (!done) {
            if (symlink(target.constData(), moved.constData()) != 0)
                continue;
            for (int pause = 0; pause < 20; ++pause)
                std::this_thread::yield();
            unlink(moved.constData());
        }
    });
    for (int run = 0; run < 1000; ++run) {
        QString previous;
        prepare(&previous);
        madeByARun({"demo/screenshots/first.png"});
        // The run's own previous folder goes, so that the next run finds its place free.
        struct stat info
        {};
        if (lstat(moved.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            QDir(path(QStringLiteral("demo-previous"))).removeRecursively();
    }
    done = true;
    linker.join();
    unlink(moved.constData());
    EXPECT_TRUE(QFile::exists(mine + QStringLiteral("/letter.txt")));
    EXPECT_TRUE(QFile::exists(mine + QStringLiteral("/photos/holiday.png")));
}

TEST_F(WorkFolder, AnEntryOthersMayChangeIsNeverTheDemos)
{
    // A run's files and folders, deep down, that someone else came to be able to change: the next
    // run refuses them and leaves everything where it was.
    const passwd *other = anotherAccount();
    ASSERT_NE(other, nullptr);
    struct Case
    {
        const char *name;
        const char *entry;
        std::function<bool(const QByteArray &)> open;
    };
    const uid_t otherUser = other->pw_uid;
    const Case cases[] = {
        {"a folder at depth two that others may write", "documents/Linked",
         [](const QByteArray &entry) { return chmod(entry.constData(), 0777) == 0; }},
        {"a file at depth three that others may write", "documents/Linked/placed.png",
         [](const QByteArray &entry) { return chmod(entry.constData(), 0666) == 0; }},
        {"a folder of another user's", "screenshots",
         [otherUser](const QByteArray &entry) {
             return chown(entry.constData(), otherUser, static_cast<gid_t>(-1)) == 0;
         }},
        {"a folder whose new entries let another user write", "documents/Linked",
         [otherUser](const QByteArray &entry) {
             const QByteArray list = defaultAcl(05, 05, 0x02, otherUser);
             return setxattr(entry.constData(), "system.posix_acl_default", list.constData(),
                             static_cast<size_t>(list.size()), 0) == 0;
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        QString previous;
        ASSERT_EQ(prepare(&previous).toStdString(), "");
        madeByARun({"demo/screenshots/first.png", "demo/documents/Linked/placed.png"});
        if (!each.open(local(path(QStringLiteral("demo/") + QLatin1String(each.entry))))) {
            std::printf("skipped: %s cannot be arranged here\n", each.name);
            continue;
        }
        EXPECT_THAT(prepare(&previous).toStdString(),
                    HasSubstr("others may change (" + std::string(each.entry) + ")"));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo/documents/Linked/placed.png"))));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-previous"))));
    }
}

TEST_F(WorkFolder, AFileEditedWithItsTimeSetBackIsNoLongerTheDemos)
{
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    const QString document = path(QStringLiteral("demo/documents/texts-and-shapes.ai"));
    write(document, "the demo's copy");
    madeByARun({});
    struct stat before
    {};
    ASSERT_EQ(stat(local(document).constData(), &before), 0);
    // The same size, and the time it had.
    write(document, "the user's copy");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, local(document).constData(), times, 0), 0);
    EXPECT_THAT(prepare(&previous).toStdString(),
                HasSubstr("changed since (documents/texts-and-shapes.ai)"));
    EXPECT_TRUE(QFile::exists(document));
}

TEST_F(WorkFolder, AListThatIsNoFileIsRefusedWithoutWaitingForIt)
{
    // A pipe in place of the list, fed by someone with a list that fits what the folder holds.
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    madeByARun({"demo/screenshots/first.png"});
    const QByteArray list = local(path(QStringLiteral("demo/.quillset-demo-made")));
    QFile file(QFile::decodeName(list));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    file.close();
    ASSERT_EQ(unlink(list.constData()), 0);
    ASSERT_EQ(mkfifo(list.constData(), 0600), 0);
    // The demo may open the pipe and close it again before the feeder writes: the write then
    // fails, and must not end the test with SIGPIPE.
    const auto previousPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread feeder([&] {
        const int pipe = open(list.constData(), O_WRONLY | O_CLOEXEC);
        if (pipe >= 0) {
            [[maybe_unused]] const ssize_t written =
                ::write(pipe, content.constData(), static_cast<size_t>(content.size()));
            close(pipe);
        }
    });
    const QString error = prepare(&previous);
    // Lets the feeder go when no one opened the pipe to read it.
    const int reader = open(list.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    feeder.join();
    std::signal(SIGPIPE, previousPipeHandler);
    if (reader >= 0)
        close(reader);
    EXPECT_THAT(error.toStdString(), HasSubstr("its list is no file"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo/screenshots/first.png"))));
}

TEST_F(WorkFolder, WhatTheProgramsWriteAfterTheLastListIsTheDemos)
{
    // A run ended early leaves its programs' logs, settings and lists of controls as they were
    // when they stopped, after its last list; the next run moves them with the rest.
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    madeByARun({"demo/tmp/Quillset/application-output.txt", "demo/screenshots/first.png"});
    const std::vector<const char *> written = {
        "demo/tmp/Quillset/application-output.txt", "demo/tmp/Quillset/merge.txt",
        "demo/config/Norvane/Quillset.settings", "demo/controls/controls-8836.txt"};
    for (const char *file : written)
        write(path(QLatin1String(file)), "more than before");
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    for (const char *file : written)
        EXPECT_TRUE(
            QFile::exists(path(QStringLiteral("demo-previous/") + QLatin1String(file).mid(5))))
            << file;
}

} // namespace
