#include "CrashReport.h"
#include "BreakpadLib.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Alert
{
    int calls = 0;
    QString caption, title, text;
};

BreakpadLib::AlertFunction recorder(Alert &alert)
{
    return [&alert](const QString &caption, const QString &title, const QString &text) {
        ++alert.calls;
        alert.caption = caption;
        alert.title = title;
        alert.text = text;
    };
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CrashReportTexts, NameTheDumpAndItsLogCopyOnLinesOfTheirOwn)
{
    const auto texts = BreakpadLib::crashReportTexts(QStringLiteral("/var/tmp/Quillset/abc.dmp"),
                                                     QStringLiteral("Quillset"),
                                                     QStringLiteral("help@example.org"));
    EXPECT_EQ(texts.folder, QStringLiteral("/var/tmp/Quillset"));
    EXPECT_EQ(texts.dumpName, QStringLiteral("abc.dmp"));
    EXPECT_EQ(texts.logCopyName, QStringLiteral("abc_log.txt"));
    EXPECT_EQ(texts.caption, QStringLiteral("Fatal Error"));
    EXPECT_EQ(texts.title, QStringLiteral("Something went wrong and Quillset has crashed."));
    EXPECT_EQ(texts.text,
              QStringLiteral("Please open the folder:\n\n/var/tmp/Quillset\n\nThen send "
                             "the following files to help@example.org:\n\nabc.dmp\n"
                             "abc_log.txt\n\nSorry about that."));
}

TEST(CrashReportTexts, KeepPercentSignsOfTheFolderLiterally)
{
    const auto texts = BreakpadLib::crashReportTexts(
        QStringLiteral("/tmp/%2 x/id.1.dmp"), QStringLiteral("Quillset"), QStringLiteral("s@x"));
    EXPECT_EQ(texts.logCopyName, QStringLiteral("id.1_log.txt"));
    EXPECT_TRUE(texts.text.startsWith(QStringLiteral("Please open the folder:\n\n/tmp/%2 x\n\n")));
    EXPECT_TRUE(texts.text.contains(QStringLiteral("files to s@x:\n\nid.1.dmp\nid.1_log.txt\n")));
}

TEST(CrashReport, CopiesTheNamedLogBesideTheDumpAndShowsTheMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("abc.dmp"), "dump");
    writeFile(dir.filePath("application.txt"), "the log");
    Alert alert;
    BreakpadLib::ShowErrorMessage(dir.filePath("abc.dmp"), QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), QStringLiteral("s@x"),
                                  recorder(alert));
    EXPECT_EQ(readFile(dir.filePath("abc_log.txt")), QByteArray("the log"));
    EXPECT_EQ(alert.calls, 1);
    EXPECT_EQ(alert.caption, QStringLiteral("Fatal Error"));
    EXPECT_TRUE(alert.text.contains(QStringLiteral("\n\nabc.dmp\nabc_log.txt\n\n")));
}

TEST(CrashReport, KeepsAnExistingLogCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("application.txt"), "another log");
    writeFile(dir.filePath("abc_log.txt"), "the crashed run's log");
    Alert alert;
    BreakpadLib::ShowErrorMessage(dir.filePath("abc.dmp"), QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), QStringLiteral("s@x"),
                                  recorder(alert));
    EXPECT_EQ(readFile(dir.filePath("abc_log.txt")), QByteArray("the crashed run's log"));
    EXPECT_EQ(alert.calls, 1);
}

TEST(CrashReport, ShowsTheMessageWhenNothingCanBeCopied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missingFolder = dir.filePath("gone");
    Alert alert;
    BreakpadLib::ShowErrorMessage(missingFolder + "/abc.dmp", QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), QStringLiteral("s@x"),
                                  recorder(alert));
    EXPECT_FALSE(QFile::exists(missingFolder + "/abc_log.txt"));
    EXPECT_EQ(alert.calls, 1);
    EXPECT_EQ(alert.title, QStringLiteral("Something went wrong and Quillset has crashed."));
}

TEST(CrashReportRun, ShowsTheCriticalMessageAndEndsWithZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("f00d.dmp"), "dump");
    writeFile(dir.filePath("f00d_log.txt"), "the crashed run's log");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->text();
        text = box->informativeText();
        icon = box->icon();
        box->buttons().first()->click();
    });
    answer.start();
    EXPECT_EQ(runCrashReport(dir.filePath("f00d.dmp")), 0);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, QStringLiteral("Something went wrong and Quillset has crashed."));
    EXPECT_EQ(text, QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following files "
                                   "to %2:\n\nf00d.dmp\nf00d_log.txt\n\nSorry about that.")
                        .arg(QDir::cleanPath(dir.path()), supportAddress()));
    EXPECT_EQ(readFile(dir.filePath("f00d_log.txt")), QByteArray("the crashed run's log"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
