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

#include <atomic>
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
    };
    const Case cases[] = {
        {"a file of the user's in a demo run's folder", 1, {}, {"demo/notes.txt"}, "(notes.txt)"},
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
         {"demo/documents/links/placed.png"},
         {"demo/documents/links/mine/notes.txt"},
         "(documents/links/mine)"},
        {"a file of the user's in the demo's folder that a run would replace",
         2,
         {"demo/tmp/Quillset/host.log"},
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

} // namespace
