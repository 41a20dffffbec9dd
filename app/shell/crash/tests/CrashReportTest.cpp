/*
 * Exercises the crash report from message texts to the dialog the user sees. The text builder is
 * checked on its own, then ShowErrorMessage runs against real files in temporary folders with a
 * callback in place of the dialog, and one test answers the real message box opened by
 * runCrashReport. A table of folder and file situations checks which names the message may list
 * and that no log is copied into a folder that fails the ownership rules. Each test makes its own
 * temporary folder, so file tests share no state, but the dialog test needs the QApplication
 * created in main.
 */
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

#include <cctype>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the arguments of the latest call only; earlier ones are overwritten, so tests check the
// count as well.
struct Alert
{
    int calls = 0;
    QString caption, title, text;
};

// The returned function keeps a reference to the caller's Alert, which must outlive every call
// made through it. The tests read the Alert right after ShowErrorMessage returns, so they rely on
// the callback having run by then.
BreakpadLib::AlertFunction recorder(Alert &alert)
{
    return [&alert](const QString &caption, const QString &title, const QString &text) {
        ++alert.calls;
        alert.caption = caption;
        alert.title = title;
        alert.text = text;
    };
}

// Returns void because ASSERT_TRUE needs it. A failed open ends only this helper, not the calling
// test, though the test is still marked as failed. The file is flushed and closed when the QFile
// goes out of scope, so code that runs next sees the whole content.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file, so
// callers compare with non-empty content.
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
    // "%2" in the folder would be taken for a placeholder if the values were filled in by
    // successive arg() calls. The dump name "id.1.dmp" also shows that only the last suffix is
    // dropped: the log copy is "id.1_log.txt", not "id_log.txt".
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
    // The log is given as a bare name and is looked for in the dump's folder, not in the working
    // directory.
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
    // The two contents differ so that overwriting the copy would show. No dump is written here, so
    // keeping the copy must not depend on one.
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
    // The folder is never created, so neither dump nor log exists and a copy has nowhere to go.
    // The message must still appear exactly once.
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
    // With the copy already in place, the run has no need of a log from elsewhere, and the final
    // check shows it was left as it was.
    writeFile(dir.filePath("f00d_log.txt"), "the crashed run's log");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    answer.setInterval(20);
    // runCrashReport blocks while its box is open, so the answer has to come from a timer served
    // by the box's own event loop. A tick that finds no modal message box returns and the next one
    // tries again 20 ms later. The texts are read before the click, because the click closes the
    // box and lets runCrashReport return.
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
    // Both values go into one arg() call, so a percent sign in the temporary path is not taken for
    // a placeholder.
    EXPECT_EQ(text, QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following files "
                                   "to %2:\n\nf00d.dmp\nf00d_log.txt\n\nSorry about that.")
                        .arg(QDir::cleanPath(dir.path()), supportAddress()));
    EXPECT_EQ(readFile(dir.filePath("f00d_log.txt")), QByteArray("the crashed run's log"));
}

// The report names only the files that are there to be sent, and only from a folder that is the
// user's own.
struct PresentFilesCase
{
    // Becomes part of the test's name, so rows must still differ once other characters are turned
    // into underscores.
    const char *name;
    bool dump;          // "abc.dmp" is written
    bool logCopy;       // "abc_log.txt" is written
    const char *folder; // "own", "link", "writable by others", "writable by the group",
                        // "another user's", or "dump is a link"
    const char *listed; // the lines naming files in the text; empty for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it, failures would print the row as raw bytes.
void PrintTo(const PresentFilesCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReportedFiles : public ::testing::TestWithParam<PresentFilesCase>
{};

TEST_P(ReportedFiles, AreThoseThatExistInTheUsersOwnFolder)
{
    const PresentFilesCase &row = GetParam();
    const QString folderKind = QString::fromLatin1(row.folder);
    // Changing a folder's owner needs root, so this row is skipped for ordinary users rather than
    // failing.
    if (folderKind == QLatin1String("another user's") && geteuid() != 0)
        GTEST_SKIP() << "only the administrator can hand a folder to another user";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath("real");
    ASSERT_TRUE(QDir().mkpath(real));
    if (row.dump)
        writeFile(real + "/abc.dmp", "dump");
    if (row.logCopy)
        writeFile(real + "/abc_log.txt", "the crashed run's log");
    // Written for every row, so a missing log copy is never due to a missing source.
    writeFile(real + "/application.txt", "a log to copy");
    QString folder = real;
    const QByteArray realName = QFile::encodeName(real);
    if (folderKind == QLatin1String("link")) {
        // Only the path handed to the report changes; the files stay in the real folder, which is
        // the user's own. What is refused is reaching it through a link.
        folder = dir.filePath("link");
        ASSERT_TRUE(QFile::link(real, folder));
    } else if (folderKind == QLatin1String("writable by others")) {
        // chmod sets the mode exactly, whereas a mode given at creation would be narrowed by the
        // umask.
        ASSERT_EQ(chmod(realName.constData(), 0777), 0);
    } else if (folderKind == QLatin1String("writable by the group")) {
        ASSERT_EQ(chmod(realName.constData(), 0770), 0);
    } else if (folderKind == QLatin1String("another user's")) {
        ASSERT_EQ(chown(realName.constData(), 65534, 65534), 0);
    } else if (folderKind == QLatin1String("dump is a link")) {
        writeFile(dir.filePath("elsewhere.dmp"), "someone's dump");
        // The row leaves the dump unwritten because creating a link fails if the name is already
        // taken.
        ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.dmp"), real + "/abc.dmp"));
    }

    Alert alert;
    BreakpadLib::ShowErrorMessage(folder + "/abc.dmp", QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), QStringLiteral("s@x"),
                                  recorder(alert));
    ASSERT_EQ(alert.calls, 1);
    EXPECT_EQ(alert.title.toStdString(), "Something went wrong and Quillset has crashed.");
    const QString listed = QString::fromLatin1(row.listed);
    QString expected;
    // A list with a line break holds two names and takes "files"; "abc_log.txt" alone takes
    // "file". An empty list expects a different message that names neither the folder nor the
    // address.
    if (listed.isEmpty())
        expected = QStringLiteral("The crash could not be recorded, so there are no files to "
                                  "send.\n\nSorry about that.");
    else
        expected = QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following %2 to "
                                  "s@x:\n\n%3\n\nSorry about that.")
                       .arg(folder, listed.contains('\n') ? "files" : "file", listed);
    EXPECT_EQ(alert.text.toStdString(), expected.toStdString());
    // Nothing is copied into a folder that is not the user's own.
    if (folderKind != QLatin1String("own") && folderKind != QLatin1String("dump is a link")) {
        // These rows all start without a log copy, so one found here could only have been made by
        // the report. The real folder is checked, which is also where a copy made through the link
        // would land.
        EXPECT_FALSE(QFile::exists(real + "/abc_log.txt"));
    }
}

// The third row starts without a log copy yet lists one, since the report makes it from
// "application.txt" before naming the files.
const PresentFilesCase presentFilesCases[] = {
    {"both", true, true, "own", "abc.dmp\nabc_log.txt"},
    {"no dump", false, true, "own", "abc_log.txt"},
    {"copy made by the report", true, false, "own", "abc.dmp\nabc_log.txt"},
    {"folder is a link", true, false, "link", ""},
    {"folder writable by others", true, false, "writable by others", ""},
    {"folder writable by the group", true, false, "writable by the group", ""},
    {"folder of another user", true, false, "another user's", ""},
    {"dump is a link", false, true, "dump is a link", "abc_log.txt"},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "no dump" becomes
// "no_dump". The cast is needed because std::isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Folders, ReportedFiles, ::testing::ValuesIn(presentFilesCases),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Stands outside the table because the table's test always writes "application.txt". Only the dump
// can be named here, so the text uses the singular "file".
TEST(ReportedFiles, NoLogCopyWhenThereIsNoLogToCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("abc.dmp"), "dump");
    Alert alert;
    BreakpadLib::ShowErrorMessage(dir.filePath("abc.dmp"), QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), QStringLiteral("s@x"),
                                  recorder(alert));
    EXPECT_EQ(alert.text.toStdString(),
              QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following file to "
                             "s@x:\n\nabc.dmp\n\nSorry about that.")
                  .arg(QDir::cleanPath(dir.path()))
                  .toStdString());
}

} // namespace

// The application object must exist before any widget is created and outlive the tests, as the
// dialog test opens a real message box.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
