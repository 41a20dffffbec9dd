// The demo's work folder: a new run keeps the previous run's files in "<folder>-previous", in
// place of the run before it, and never moves or removes a folder that the demo did not make.
#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

class WorkFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString &name) const { return m_root.filePath(name); }

    static void write(const QString &file)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }

    // Prepares the folder "demo" and returns the error, empty when it succeeded.
    QString prepare(QString *previous)
    {
        QString error;
        const bool prepared = prepareWorkFolder(path(QStringLiteral("demo")), previous, &error);
        EXPECT_EQ(prepared, error.isEmpty()) << error.toStdString();
        return error;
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
    write(path(QStringLiteral("demo/screenshots/first.png")));
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_EQ(previous.toStdString(), path(QStringLiteral("demo-previous")).toStdString());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/first.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo/screenshots/first.png"))));

    write(path(QStringLiteral("demo/screenshots/second.png")));
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/second.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/first.png"))));
}

TEST_F(WorkFolder, OnlyWhatADemoRunMadeIsMovedOrRemoved)
{
    // Each case lays out the user's files (after a demo run when it says so); the next run must
    // refuse, name what is not the demo's and leave every file where it was.
    struct Case
    {
        const char *name;
        bool afterARun;
        std::vector<const char *> files;
        const char *named;
    };
    const Case cases[] = {
        {"a file of the user's in a demo run's folder", true, {"demo/notes.txt"}, "notes.txt"},
        {"a folder of the user's", false, {"demo/letter.txt"}, "letter.txt"},
        {"the folder a run would replace", true, {"demo-previous/letter.txt"}, "letter.txt"},
        {"the user's pictures and applications, unmarked",
         false,
         {"demo/screenshots/holiday.png", "demo/Applications/editor"},
         "Applications, screenshots"},
        {"a hidden file among the demo's",
         true,
         {"demo/screenshots/first.png", "demo/.profile"},
         ".profile"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        QString previous;
        if (each.afterARun) {
            ASSERT_EQ(prepare(&previous).toStdString(), "");
            if (QLatin1String(each.files.front()).startsWith(QLatin1String("demo-previous"))) {
                ASSERT_EQ(prepare(&previous).toStdString(), "");
            }
        }
        for (const char *file : each.files)
            write(path(QLatin1String(file)));
        const QString error = prepare(&previous);
        EXPECT_THAT(error.toStdString(),
                    HasSubstr(std::string("did not make (") + each.named + ")"));
        for (const char *file : each.files)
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

TEST_F(WorkFolder, OnlyAFolderOfTheUsersOwnThatOthersCannotChangeIsUsed)
{
    // A folder that someone else made in a shared place, before the demo or between its runs.
    const QString demo = path(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(demo));
    ASSERT_EQ(chmod(QFile::encodeName(demo).constData(), 0777), 0);
    QString previous;
    EXPECT_THAT(prepare(&previous).toStdString(), HasSubstr("not a folder of yours"));
    EXPECT_FALSE(QFile::exists(demo + QStringLiteral("/.quillset-demo")));

    if (geteuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    ASSERT_EQ(chmod(QFile::encodeName(demo).constData(), 0755), 0);
    ASSERT_EQ(chown(QFile::encodeName(demo).constData(), 65534, 65534), 0);
    EXPECT_THAT(prepare(&previous).toStdString(), HasSubstr("not a folder of yours"));
    EXPECT_FALSE(QFile::exists(demo + QStringLiteral("/.quillset-demo")));
}

} // namespace
