// The log file of each run mode, what reaches it and how Qt types are written into it.
#include "Logging.h"
#include "AppMode.h"
#include "CrashHandler.h"
#include "LogFormat.h"
#include "OsFacts.h"

#include <logfiles/LogFolder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <spdlog/spdlog.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the file anew at each call, so it sees what has reached the file and not what a logger
// still buffers. A file that cannot be opened reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What function writes to the standard error of this process.
template<typename Function>
QByteArray standardErrorOf(const QString &capture, Function function)
{
    // Text still buffered from before has to leave now, or it would end up in the capture.
    std::fflush(stderr);
    // A second descriptor for the real standard error, kept so that it can be put back afterwards.
    const int saved = dup(STDERR_FILENO);
    // Truncating lets the same capture path be used again: each call returns just its own output.
    const int file =
        ::open(QFile::encodeName(capture).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // From here descriptor 2 itself refers to the file, so writes that bypass stdio are caught
    // too, and the extra descriptor can be closed.
    dup2(file, STDERR_FILENO);
    ::close(file);
    function();
    // Flushed while descriptor 2 still points at the file; after the switch back this text would
    // go to the real standard error.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    ::close(saved);
    return readFile(capture);
}

} // namespace

// The tests change state that belongs to the whole process: environment variables, the current
// folder and the default logger. init() notes what cleanup() has to put back, so a test that
// changes more of it needs a matching line in both.
class LoggingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;
    QString m_workingFolder;
    // Null when TMP was not set, which cleanup() tells apart from set but empty.
    QByteArray m_tmp;

private slots:
    void init()
    {
        QVERIFY(m_temp.isValid());
        // One temporary folder serves all tests of the class, so log files of earlier tests may
        // still lie in it. Tests that count or prepare folders therefore make a temporary folder
        // of their own.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        m_workingFolder = QDir::currentPath();
        m_tmp = qgetenv("TMP");
    }

    void cleanup()
    {
        shutdownLogging();
        // Runs even when a check failed halfway through a test, which makes this the right place
        // to restore state.
        QDir::setCurrent(m_workingFolder);
        // A null array means that the variable did not exist, so it is removed again instead of
        // being set to an empty text.
        m_tmp.isNull() ? qunsetenv("TMP") : qputenv("TMP", m_tmp);
        qunsetenv("QUILLSET_LOG_FOLDER");
    }

    void logFilePerMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The file name without its extension; an empty name stands for a mode that gets no log
        // file.
        QTest::addColumn<QString>("name");

        QTest::newRow("installer window") << QStringList{"Quillset"} << "installer-ui";
        QTest::newRow("back-end") << QStringList{"Quillset", "--install-plugins=/p"}
                                  << "installer-backend";
        QTest::newRow("tool") << QStringList{"Quillset", "--pipe=p", "--mode=rename"} << "rename";
        QTest::newRow("other tool")
            << QStringList{"Quillset", "--pipe=p", "--mode=selection-to-artboards"}
            << "selection-to-artboards";
        QTest::newRow("crash report") << QStringList{"Quillset", "--crashdump=/d.dmp"} << "";
        // The log is named before the mode is checked: an unknown tool's fatal error is kept.
        QTest::newRow("unknown tool")
            << QStringList{"Quillset", "--pipe=p", "--mode=paint"} << "paint";
        // The tool name comes from the command line and becomes a file name, so one that contains
        // a path gives no log file instead of one outside the log folder.
        QTest::newRow("path as tool")
            << QStringList{"Quillset", "--pipe=p", "--mode=../../evil"} << "";
        QTest::newRow("folder in tool") << QStringList{"Quillset", "--pipe=p", "--mode=a/b"} << "";
        // The two dot names contain no slash, so a check for separators alone would let them
        // through.
        QTest::newRow("parent as tool") << QStringList{"Quillset", "--pipe=p", "--mode=.."} << "";
        QTest::newRow("dot as tool") << QStringList{"Quillset", "--pipe=p", "--mode=."} << "";
        // 252 characters plus the four of .txt make 256, one more than the 255 that common file
        // systems allow in a name.
        QTest::newRow("overlong tool")
            << QStringList{"Quillset", "--pipe=p", "--mode=" + QString(252, QLatin1Char('x'))}
            << "";
        QTest::newRow("empty tool") << QStringList{"Quillset", "--pipe=p", "--mode="} << "";
        QTest::newRow("no tool") << QStringList{"Quillset", "--pipe=p"} << "";
    }

    void logFilePerMode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        const AppMode mode(arguments);
        // Just the path is worked out here; no logger is set up.
        const auto path = logFilePath(mode);
        // Compared as two booleans, so a path where none is expected fails just as a missing one
        // does.
        QCOMPARE(path.has_value(), !name.isEmpty());
        if (path)
            QCOMPARE(*path, m_temp.path() + QStringLiteral("/Quillset/%1.txt").arg(name));
    }

    // Going back to rename for a third setup shows both rules at once: the rename file is begun
    // again, while the merge file written in between keeps its line.
    void twoToolsTwoFilesAndARerunStartsAfresh()
    {
        const AppMode rename({"Quillset", "--pipe=p", "--mode=rename"});
        const AppMode merge({"Quillset", "--pipe=p", "--mode=merge"});
        setupLogging(rename);
        spdlog::info("first rename run");
        setupLogging(merge);
        spdlog::info("merge run");
        setupLogging(rename);
        spdlog::info("second rename run");
        // Makes sure that the last line is in the file before it is read back.
        spdlog::default_logger()->flush();

        const QByteArray renameLog =
            readFile(m_temp.path() + QStringLiteral("/Quillset/rename.txt"));
        QVERIFY(renameLog.contains("[info] second rename run"));
        QVERIFY(!renameLog.contains("first rename run"));
        QVERIFY(
            readFile(m_temp.path() + QStringLiteral("/Quillset/merge.txt")).contains("merge run"));
    }

    void qtWarningsAreWrittenAtOnce()
    {
        setupLogging(AppMode({"Quillset"}));
        qWarning("binding trouble in %s", "Page.qml");
        // Lies below the level that is logged; the last check of this test relies on it being
        // dropped.
        qDebug("not at the info level");
        qInfo("an info line");
        // Read without a flush in between, so the warning must have reached the file by itself.
        const QByteArray log =
            readFile(m_temp.path() + QStringLiteral("/Quillset/installer-ui.txt"));
        QVERIFY2(log.contains("[warning] binding trouble in Page.qml"), log.constData());
        qCritical("critical trouble");
        const QByteArray later =
            readFile(m_temp.path() + QStringLiteral("/Quillset/installer-ui.txt"));
        // Qt's critical messages appear under the level name error.
        QVERIFY(later.contains("[error] critical trouble"));
        QVERIFY(later.contains("[info] an info line"));
        QVERIFY(!later.contains("not at the info level"));
    }

    void nonAsciiIsUtf8InTheFile()
    {
        setupLogging(AppMode({"Quillset"}));
        // The literal is split because a hex escape takes in every hex digit that follows: without
        // the break, the b and e of the word would be read as part of \x9c.
        spdlog::warn("name {}", QString::fromUtf8("\xc3\x9c"
                                                  "berschrift \xe2\x80\x94 \xd0\xa1"));
        const QByteArray log =
            readFile(m_temp.path() + QStringLiteral("/Quillset/installer-ui.txt"));
        QVERIFY(log.contains("name \xc3\x9c"
                             "berschrift \xe2\x80\x94 \xd0\xa1"));
    }

    void aLogFolderThatCannotBeMadeGivesNoFileAndNoError()
    {
        // A plain file stands where the temporary folder should be, so no folder can be created
        // beneath it, whatever rights the test runs with.
        QFile blocker(m_temp.path() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("TMPDIR", blocker.fileName().toLocal8Bit());
        setupLogging(AppMode({"Quillset"}));
        // Both ways into the log are tried, the logger itself and Qt's messages; neither may fail
        // for want of a file.
        spdlog::warn("still logging");
        qWarning("and Qt messages still arrive");
        QVERIFY(!QFile::exists(blocker.fileName() + QStringLiteral("/Quillset/installer-ui.txt")));
    }

    // Every line is in the file as soon as it is logged: the crash handler copies the file.
    void eachLineIsInTheFileAtOnce()
    {
        setupLogging(AppMode({"Quillset", "--pipe=p", "--mode=merge"}));
        spdlog::info("an info line");
        QVERIFY(readFile(m_temp.path() + QStringLiteral("/Quillset/merge.txt"))
                    .contains("[info] an info line"));
    }

    // A log folder that someone else may have prepared is not written into: the log goes to a
    // private folder of its own, and standard error says where.
    void anUnsafeLogFolderIsReplacedByAPrivateOne_data()
    {
        QTest::addColumn<QString>("prepared");
        QTest::newRow("folder is a link") << "folder link";
        QTest::newRow("file is a link") << "file link";
        QTest::newRow("folder writable by others") << "writable";
        QTest::newRow("folder writable by the group") << "group writable";
        QTest::newRow("folder of another user") << "foreign";
    }

    void anUnsafeLogFolderIsReplacedByAPrivateOne()
    {
        QFETCH(QString, prepared);
        // A folder of its own, since the shared one may already hold a Quillset folder from
        // earlier tests, which would spoil both the preparation and the count at the end.
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        const QString shared = temp.filePath(QStringLiteral("Quillset"));
        const QString victim = temp.filePath(QStringLiteral("victim"));
        QVERIFY(QDir().mkpath(victim));
        // Named exactly as the log of this mode would be, so that following either the folder link
        // or the file link would overwrite it.
        QFile precious(victim + QStringLiteral("/installer-ui.txt"));
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("precious");
        precious.close();
        if (prepared == QLatin1String("folder link")) {
            // The first argument is the target and the second the link to create: the shared name
            // leads to the victim folder.
            QVERIFY(QFile::link(victim, shared));
        } else {
            QVERIFY(QDir().mkpath(shared));
            if (prepared == QLatin1String("file link"))
                QVERIFY(QFile::link(precious.fileName(), shared + "/installer-ui.txt"));
            // Set with chmod because the mode of a newly made folder is reduced by the process's
            // umask.
            if (prepared == QLatin1String("writable"))
                QCOMPARE(chmod(QFile::encodeName(shared).constData(), 0777), 0);
            if (prepared == QLatin1String("group writable"))
                QCOMPARE(chmod(QFile::encodeName(shared).constData(), 0770), 0);
            if (prepared == QLatin1String("foreign")) {
                // Changing an owner needs root, so for other users this row is skipped, not
                // failed.
                if (geteuid() != 0)
                    QSKIP("only the administrator can hand a folder to another user");
                // The id just has to differ from that of the running user, which is 0 at this
                // point.
                QCOMPARE(chown(QFile::encodeName(shared).constData(), 65534, 65534), 0);
            }
        }

        // Setup is captured because the notice about the replacement folder goes to standard
        // error, not into the log alone.
        const QByteArray said = standardErrorOf(temp.filePath(QStringLiteral("stderr.txt")),
                                                [] { setupLogging(AppMode({"Quillset"})); });
        spdlog::info("the line of this run");
        // Checked after a line was logged, so a log opened through one of the links would have
        // shown up here.
        QCOMPARE(readFile(precious.fileName()), QByteArray("precious"));
        // Asks the crash handler's side for the path, which shows that it was told of the
        // replacement folder and not of the usual one.
        const QString used = crash::currentLogFile();
        const QFileInfo folder(QFileInfo(used).path());
        QVERIFY2(folder.fileName().startsWith(QStringLiteral("Quillset-")), qPrintable(used));
        // The private folder lies beside the shared one, directly in the temporary folder.
        QCOMPARE(folder.path(), temp.path());
        struct stat info
        {};
        QCOMPARE(stat(QFile::encodeName(folder.filePath()).constData(), &info), 0);
        // st_mode also holds the file type, so it is masked down to the permission bits: exactly
        // 0700, with nothing for group or others.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QCOMPARE(info.st_uid, geteuid());
        QVERIFY(readFile(used).contains("the line of this run"));
        QVERIFY2(said.contains(QFile::encodeName(folder.filePath())), said.constData());
        // The user's private folder, found again by every later run.
        QCOMPARE(folder.fileName(), QStringLiteral("Quillset-%1").arg(geteuid()));
        // The same struct is filled again, this time for the log file, which must be readable and
        // writable by its owner alone.
        QCOMPARE(stat(QFile::encodeName(used).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        // Three more starts have to settle on the same folder. If each made a new one, the count
        // below would be 4 instead of 1.
        for (int start = 0; start < 3; ++start) {
            standardErrorOf(temp.filePath(QStringLiteral("stderr.txt")),
                            [] { setupLogging(AppMode({"Quillset"})); });
            QCOMPARE(QFileInfo(crash::currentLogFile()).path(), folder.filePath());
        }
        // The pattern needs the dash, so the prepared Quillset folder itself is not counted.
        QCOMPARE(QDir(temp.path()).entryList({"Quillset-*"}, QDir::Dirs).size(), 1);
    }

    // The back-end runs with the administrator's rights for the user: it leaves the shared
    // folder for the user to make, and uses it only when it is its own already.
    void theBackEndLeavesTheSharedFolderToTheUser()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        const AppMode backEnd({"Quillset", "--install-plugins=/p"});
        standardErrorOf(temp.filePath(QStringLiteral("stderr.txt")),
                        [&] { setupLogging(backEnd); });
        // Checked before the window's run below, which does create this folder; in the other order
        // the check would say nothing about the back-end.
        QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("Quillset"))));
        QCOMPARE(crash::currentLogFile(),
                 temp.filePath(QStringLiteral("Quillset-%1/installer-backend.txt").arg(geteuid())));

        // An ordinary run now makes the shared folder. Test and back-end have the same user id
        // here, so the next back-end setup finds a folder of its own and moves into it.
        setupLogging(AppMode({"Quillset"}));
        QCOMPARE(crash::currentLogFile(),
                 temp.filePath(QStringLiteral("Quillset/installer-ui.txt")));
        setupLogging(backEnd);
        QCOMPARE(crash::currentLogFile(),
                 temp.filePath(QStringLiteral("Quillset/installer-backend.txt")));
    }

    // A tool dialog started by the plug-in logs into the fresh folder of the plug-in's run, handed
    // down to it, when it too can have neither the shared nor the private folder; a handed-down
    // folder that the rule would not lead to gives way. The back-end, acting for the user with the
    // administrator's rights, keeps its own. What standard error says of the shared folder is true.
    void aHandedDownFolderIsTakenOnlyWhereTheRuleLeads_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // True when both the shared and the private name are taken by plain files, so that neither
        // can become a folder.
        QTest::addColumn<bool>("namesHeld");
        // Relative to the temporary folder, with %1 standing for the effective user id.
        QTest::addColumn<QString>("file");
        // With both usual names taken, the handed-down folder is the one left, and the tool logs
        // there.
        QTest::newRow("tool, neither name to be had")
            << QStringList{"Quillset", "--pipe=p", "--mode=select"} << true
            << "Quillset-%1-a1B2c3/select.txt";
        // The handed-down folder exists here too, but the shared one can be made and comes first.
        QTest::newRow("tool, shared name free")
            << QStringList{"Quillset", "--pipe=p", "--mode=select"} << false
            << "Quillset/select.txt";
        // Nothing is in the way, yet the back-end takes neither the shared folder, which does not
        // exist yet, nor the handed-down one.
        QTest::newRow("back-end") << QStringList{"Quillset", "--install-plugins=/p"} << false
                                  << "Quillset-%1/installer-backend.txt";
    }
    void aHandedDownFolderIsTakenOnlyWhereTheRuleLeads()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, namesHeld);
        QFETCH(QString, file);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        const QString shared = temp.filePath(QStringLiteral("Quillset"));
        if (namesHeld) {
            // An empty file under each name blocks it. The file stays on disk when the QFile goes
            // out of scope, which closes it.
            for (const QString &name : {shared, shared + QStringLiteral("-%1").arg(geteuid())}) {
                QFile inTheWay(name);
                QVERIFY(inTheWay.open(QIODevice::WriteOnly));
            }
        }
        const QString handed = temp.filePath(QStringLiteral("Quillset-%1-a1B2c3").arg(geteuid()));
        // Made with mode 0700, like the private folder checked above, so its rights give no reason
        // to turn it down.
        QCOMPARE(::mkdir(QFile::encodeName(handed).constData(), 0700), 0);
        // This variable is how the folder is handed down; cleanup() removes it again so that later
        // tests start without one.
        qputenv("QUILLSET_LOG_FOLDER", QFile::encodeName(handed));
        const QByteArray said = standardErrorOf(temp.filePath(QStringLiteral("stderr.txt")),
                                                [&] { setupLogging(AppMode(arguments)); });
        QCOMPARE(crash::currentLogFile(), temp.filePath(file.arg(geteuid())));
        const QFileInfo sharedFolder(shared);
        // Read after setup, because the run itself may have created the shared folder: in the row
        // with the free name it has.
        const bool sharedIsOwnFolder = sharedFolder.isDir() && sharedFolder.ownerId() == geteuid();
        // Comparing two booleans with != demands that exactly one holds: the complaint appears
        // when the shared name is no folder of this user, and is absent when it is.
        QVERIFY2(said.contains(QFile::encodeName(shared) + " is no folder") != sharedIsOwnFolder,
                 said.constData());
    }

    // Whatever TMPDIR holds, a tool dialog's log lands in the folder that the plug-in's side chose
    // for the run, named alike by both.
    void aToolLogsWhereThePluginSideChose_data()
    {
        QTest::addColumn<QByteArray>("tmpdir"); // "<temp>" stands for the test's own folder
        QTest::addColumn<bool>("write");        // false: the folder is /tmp, compared by path only
        QTest::newRow("a link") << QByteArray("<temp>/link") << true;
        // Leads to the same tmp folder as the link row once the step up and the slash are
        // resolved.
        QTest::newRow("a step up and a trailing slash")
            << QByteArray("<temp>/config/../tmp/") << true;
        // The current folder is set so that tmp does exist below it; the row shows that a relative
        // path is passed over even then.
        QTest::newRow("relative") << QByteArray("tmp") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("missing") << QByteArray("<temp>/missing") << false;
        // This folder exists as well, so what turns it down is its name, not its absence.
        QTest::newRow("not UTF-8") << QByteArray("<temp>/tmp-\xff") << false;
        // A null array stands for an unset variable. TMP then points at a usable folder, and /tmp
        // is still expected, so TMP has no say.
        QTest::newRow("unset, TMP set") << QByteArray() << false;
    }
    void aToolLogsWhereThePluginSideChose()
    {
        QFETCH(QByteArray, tmpdir);
        QFETCH(bool, write);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // Links in the path of the temporary folder are resolved first, since the expected paths
        // below are compared as text.
        const QByteArray base = QFile::encodeName(QFileInfo(temp.path()).canonicalFilePath());
        const QByteArray real = base + "/tmp";
        // Paths are built as bytes because \xff is not valid UTF-8 and could be lost on the way
        // through a QString.
        for (const QByteArray &folder : {real, base + "/config", base + "/tmp-\xff"})
            QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(::symlink(real.constData(), (base + "/link").constData()), 0);
        // Gives the relative row something to find; cleanup() returns to the folder noted in
        // init().
        QVERIFY(QDir::setCurrent(QFile::decodeName(base)));
        // isNull() separates unset from the empty row, which isEmpty() would lump together.
        if (tmpdir.isNull()) {
            qunsetenv("TMPDIR");
            qputenv("TMP", real);
        } else {
            // Works on a copy, as replace() changes the array it is called on.
            qputenv("TMPDIR", QByteArray(tmpdir).replace("<temp>", base));
        }
        // Neither name can be had: the plug-in's side makes a fresh folder for the run.
        for (const QByteArray &name :
             {real + "/Quillset", real + "/Quillset-" + QByteArray::number(geteuid())}) {
            QFile inTheWay(QFile::decodeName(name));
            QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        }
        const AppMode tool({"Quillset", "--pipe=p", "--mode=select"});
        const QString pluginShared =
            QFile::decodeName(QByteArray::fromStdString(logfiles::sharedLogFolder()));
        // Both sides are asked for the path in every row, before anything is set up. With no path
        // at all, value_or() lets the comparison fail instead of throwing.
        QCOMPARE(QFileInfo(logFilePath(tool).value_or(QString())).path(), pluginShared);
        if (write) {
            // No folder may be handed down at this point, so that the plug-in's side makes its own
            // choice.
            qunsetenv("QUILLSET_LOG_FOLDER");
            const auto chosen = logfiles::chooseLogFolder(logfiles::sharedLogFolder());
            // The result carries an open descriptor that belongs to the caller. Just the path is
            // needed here, so it is closed at once.
            QVERIFY(chosen);
            ::close(chosen->fd);
            standardErrorOf(temp.filePath(QStringLiteral("stderr.txt")),
                            [&] { setupLogging(tool); });
            const QString pluginFolder = QFile::decodeName(QByteArray::fromStdString(chosen->path));
            // Confirms that the blocked names did lead to a fresh folder; otherwise the comparison
            // below would say little about handing it down.
            QVERIFY2(pluginFolder.startsWith(QFile::decodeName(real + "/Quillset-")),
                     qPrintable(pluginFolder));
            QCOMPARE(crash::currentLogFile(), pluginFolder + QStringLiteral("/select.txt"));
            QVERIFY(QFileInfo(pluginFolder + QStringLiteral("/select.txt")).isFile());
            // Two dashes match the fresh folders alone. A count of 1 shows that the tool joined
            // the plug-in's folder and made none of its own.
            QCOMPARE(QDir(QFile::decodeName(real)).entryList({"Quillset-*-*"}, QDir::Dirs).size(),
                     1);
        } else {
            // The unusable values of TMPDIR all lead to the same fallback, and nothing is written
            // there.
            QCOMPARE(pluginShared, QStringLiteral("/tmp/Quillset"));
        }
    }

    // A message quoting a text from outside (an error, an address, a path) stays on its line,
    // and a terminal's control sequence reaches neither the file nor standard output raw.
    void aMessageKeepsToItsLine()
    {
        setupLogging(AppMode({"Quillset"}));
        // After the line break comes text shaped like the start of a real log line, with a time
        // stamp and a level, then the terminal sequence that clears the screen.
        const QString forged =
            QStringLiteral("gone\n[2026-01-01 00:00:00.000] [info] FORGED LINE\x1b[2J");
        spdlog::info("Update check failed: {}", forged);
        // Sent through Qt's messages too, since the escaping has to cover both routes into the
        // file.
        qWarning("url %s", qPrintable(forged));
        const QByteArray log =
            readFile(m_temp.path() + QStringLiteral("/Quillset/installer-ui.txt"));
        // The line break is expected as a backslash and an n, the escape character as the four
        // characters \x1b, and the one real line break at the very end.
        QVERIFY2(log.contains("[info] Update check failed: gone\\n[2026-01-01 00:00:00.000] [info] "
                              "FORGED LINE\\x1b[2J\n"),
                 log.constData());
        QVERIFY2(log.contains("[warning] url gone\\n[2026-01-01"), log.constData());
        // Looks at line starts, because the forged stamp may well appear inside a line.
        for (const QByteArray &line : log.split('\n'))
            QVERIFY2(!line.startsWith("[2026-01-01 00:00:00.000]"), log.constData());
        QVERIFY(!log.contains('\x1b'));
    }

    void qtTypesInPlaceholders()
    {
        // Width, fill and alignment apply to a QString as to a standard string: two letters in a
        // width of 6 get four spaces in front.
        QCOMPARE(fmt::format("[{:>6}]", QStringLiteral("ab")), std::string("[    ab]"));
        QCOMPARE(fmt::format("[{:*<4}]", QStringLiteral("ab")), std::string("[ab**]"));
        QCOMPARE(fmt::format("{}", QString::fromUtf8("\xc3\xa9")), std::string("\xc3\xa9"));
        // A QVariant is written as the text of the value it holds, whatever its type: a bool as
        // true, a number in digits.
        QCOMPARE(
            fmt::format("{} {} {}", QVariant(true), QVariant(42), QVariant(QStringLiteral("x"))),
            std::string("true 42 x"));
    }

    void startBanner()
    {
        // The banner takes the version from the application object's settings, so it has to be set
        // before the banner is logged.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.5"));
        setupLogging(AppMode({"Quillset"}));
        logStartBanner();
        spdlog::default_logger()->flush();
        const QByteArray log =
            readFile(m_temp.path() + QStringLiteral("/Quillset/installer-ui.txt"));
        // Both texts go into one arg() call, which fills the two places in a single pass; with
        // chained calls, a percent sign in the first text could be taken for a place.
        const QByteArray expected = QStringLiteral("[info] Quillset 2.3.5, running on %1 %2")
                                        .arg(osver::GetOSName(), osver::GetOSVersion())
                                        .toUtf8();
        QVERIFY2(log.contains(expected), log.constData());
    }

    // Major and minor number are always written and a patch number just when it is not zero: 15
    // becomes 15.0, 12.1.0 becomes 12.1, and an empty text 0.0.
    void systemVersionText_data()
    {
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<QString>("text");
        QTest::newRow("two parts") << "14.5"
                                   << "14.5 (Intel)";
        QTest::newRow("three parts") << "13.6.1"
                                     << "13.6.1 (Intel)";
        QTest::newRow("one part") << "15"
                                  << "15.0 (Intel)";
        QTest::newRow("patch zero") << "12.1.0"
                                    << "12.1 (Intel)";
        QTest::newRow("missing") << ""
                                 << "0.0 (Intel)";
    }

    void systemVersionText()
    {
        QFETCH(QString, productVersion);
        QFETCH(QString, text);
        QCOMPARE(osver::formatProductVersion(productVersion), text);
    }

    void kernelVersionText_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("text");
        QTest::newRow("distribution suffix") << "6.1.0-18-amd64"
                                             << "x86_64"
                                             << "6.1.0 (x86_64)";
        QTest::newRow("build suffix") << "6.18.44-fc-v2771"
                                      << "x86_64"
                                      << "6.18.44 (x86_64)";
        QTest::newRow("two numbers") << "5.15+"
                                     << "aarch64"
                                     << "5.15 (aarch64)";
        QTest::newRow("four numbers") << "4.19.0.1"
                                      << "x86_64"
                                      << "4.19.0 (x86_64)";
        QTest::newRow("one number") << "6"
                                    << "riscv64"
                                    << "6.0 (riscv64)";
        // Both readings may be empty; the text then still has its usual shape, with 0.0 and the
        // word unknown.
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "0.0 (unknown)";
    }

    void kernelVersionText()
    {
        QFETCH(QString, release);
        QFETCH(QString, machine);
        QFETCH(QString, text);
        QCOMPARE(osver::formatKernelVersion(release, machine), text);
    }

    void runningSystem()
    {
#if defined(Q_OS_LINUX)
        QCOMPARE(osver::GetOSName(), QStringLiteral("Linux"));
        const QString version = osver::GetOSVersion();
        // Two or three numbers, a space and one word in brackets. The anchors at both ends rule
        // out any leftover suffix of the kernel release.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)? \\(\\S+\\)$"))
                     .match(version)
                     .hasMatch(),
                 qPrintable(version));
        // section() takes the part before the first space, such as 6.1.0 out of 6.1.0 (x86_64),
        // and the release that Qt reports has to begin with it.
        QVERIFY2(QSysInfo::kernelVersion().startsWith(version.section(QLatin1Char(' '), 0, 0)),
                 qPrintable(version));
        QVERIFY(!version.contains(QStringLiteral("Intel")));
#else
        QSKIP("the running system's reading is checked on Linux");
#endif
    }

    void systemVersionFile()
    {
        QFile plist(m_temp.path() + QStringLiteral("/SystemVersion.plist"));
        QVERIFY(plist.open(QIODevice::WriteOnly));
        // ProductName comes first on purpose of the check: a reader that took the first string it
        // met would return macOS instead of 14.5.
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                    "<key>ProductName</key><string>macOS</string>\n"
                    "<key>ProductVersion</key><string>14.5</string>\n</dict></plist>\n");
        // Closed so that the text is on disk when the reader opens the file by name.
        plist.close();
        QCOMPARE(osver::readProductVersion(plist.fileName()), QStringLiteral("14.5"));
        // A missing file gives an empty text and no error, which formatProductVersion() turns into
        // 0.0.
        QCOMPARE(osver::readProductVersion(m_temp.path() + QStringLiteral("/missing.plist")),
                 QString());
    }
};

// Creates a QCoreApplication, so the tests run without a display. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(LoggingTest)
#include "LoggingTest.moc"
