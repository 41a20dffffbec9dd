// The demo's work folder: a new run keeps the previous run's files in "<folder>-previous", in
// place of the run before it, and never moves or removes a folder that the demo did not make.
#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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

TEST_F(WorkFolder, ARunFromBeforeTheMarkIsKeptToo)
{
    write(path(QStringLiteral("demo/screenshots/old.png")));
    write(path(QStringLiteral("demo/Applications/host")));
    QString previous;
    ASSERT_EQ(prepare(&previous).toStdString(), "");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("demo-previous/screenshots/old.png"))));
}

TEST_F(WorkFolder, FilesTheDemoDidNotMakeAreLeftAlone)
{
    // The folder named, or the one its previous run would replace, holds the user's files.
    for (const char *userFolder : {"demo", "demo-previous"}) {
        SCOPED_TRACE(userFolder);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        QString previous;
        if (QLatin1String(userFolder) == QLatin1String("demo-previous")) {
            ASSERT_EQ(prepare(&previous).toStdString(), "");
        }
        const QString letter = path(QStringLiteral("%1/letter.txt").arg(userFolder));
        write(letter);
        EXPECT_TRUE(prepare(&previous).contains(QStringLiteral("did not make")));
        EXPECT_TRUE(QFile::exists(letter));
    }
}

} // namespace
