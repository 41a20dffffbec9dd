// Crash handler tests. The test program plays two more roles for its own tests: "--crash-child"
// sets up the application's logging, installs the handler and crashes; "--crashdump=<path>" is
// the report run started by the handler, which only records how it was started.
#include "AppMode.h"
#include "BreakpadLib.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uintptr_t faultAddress = 0x40; // aligned: the write itself is sound but unmapped
const char *const recordVariable = "QUILLSET_TEST_CRASH_RECORD";
const char reportOutput[] = "what the report run printed";

// The child: the installer window's logging and crash handler, a line logged, then a write to a
// bad address at once.
int crashChild()
{
    setupLogging(AppMode({QStringLiteral("Quillset")}));
    if (!BreakpadLib::SetupHandler(QStringLiteral("Quillset")))
        return 3;
    spdlog::info("the line before the crash");
    volatile uintptr_t address = faultAddress; // opaque to the compiler
    *reinterpret_cast<volatile int *>(address) = 1;
    return 4;
}

// The report run: prints a line, records its arguments and whether fatal signals reach it
// unblocked.
int recordReportRun(const QStringList &arguments)
{
    std::printf("%s on standard output\n", reportOutput);
    std::fprintf(stderr, "%s on standard error\n", reportOutput);
    std::fflush(stdout);
    QFile record(QString::fromLocal8Bit(qgetenv(recordVariable)));
    if (!record.open(QIODevice::WriteOnly))
        return 1;
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    record.write(arguments.mid(1).join('\n').toUtf8());
    record.write(sigismember(&blocked, SIGSEGV) ? "\nsegv blocked" : "\nsegv open");
    return 0;
}

QByteArray waitForFile(const QString &path, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.contains("segv"))
                return content;
        }
        QThread::msleep(20);
    }
    return {};
}

TEST(SetupHandler, InstallsOnceAndKeepsTheFirstFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    EXPECT_TRUE(BreakpadLib::SetupHandler(QStringLiteral("Quillset")));
    EXPECT_EQ(BreakpadLib::dumpFolder(), QDir::cleanPath(temp.path()) + "/Quillset");
    EXPECT_FALSE(BreakpadLib::SetupHandler(QStringLiteral("/somewhere/else")));
    EXPECT_EQ(BreakpadLib::dumpFolder(), QDir::cleanPath(temp.path()) + "/Quillset");
    qputenv("TMPDIR", savedTemp);
}

TEST(CrashHandler, ACrashLeavesOneDumpAndStartsTheReportRunWithIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString record = temp.filePath("record.txt");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    environment.insert(recordVariable, record);
    // Under AddressSanitizer the child's own handler, not the sanitizer's, is to take the signal.
    environment.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") +
                                           ":handle_segv=0:allow_user_segv_handler=1");
    child.setProcessEnvironment(environment);
    // The crashed run's output, which the report run must not write into.
    child.setStandardOutputFile(temp.filePath("crashed-stdout.txt"));
    child.setStandardErrorFile(temp.filePath("crashed-stderr.txt"));
    child.start(QCoreApplication::applicationFilePath(), {"--crash-child"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 128 + SIGSEGV);

    const QDir folder(temp.filePath("Quillset"));
    const QStringList dumps = folder.entryList({"*.dmp"}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    const QString dumpPath = folder.filePath(dumps.first());
    const QString id = dumps.first().chopped(4);

    const QByteArray recorded = waitForFile(record, 20000);
    EXPECT_EQ(recorded, ("--crashdump=" + dumpPath + "\nsegv open").toUtf8());

    // The line logged right before the crash is in the copy.
    QFile logCopy(folder.filePath(id + "_log.txt"));
    ASSERT_TRUE(logCopy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logCopy.readAll().contains("the line before the crash"));

    // The report run writes into a file of its own in the dump folder, not into the output of
    // the run that crashed.
    for (const char *crashedOutput : {"crashed-stdout.txt", "crashed-stderr.txt"}) {
        QFile output(temp.filePath(crashedOutput));
        ASSERT_TRUE(output.open(QIODevice::ReadOnly));
        EXPECT_FALSE(output.readAll().contains(reportOutput)) << crashedOutput;
    }
    QFile ownOutput(folder.filePath(id + "_report.txt"));
    ASSERT_TRUE(ownOutput.open(QIODevice::ReadOnly));
    const QByteArray printed = ownOutput.readAll();
    EXPECT_TRUE(printed.contains(QByteArray(reportOutput) + " on standard output"));
    EXPECT_TRUE(printed.contains(QByteArray(reportOutput) + " on standard error"));
    EXPECT_EQ(QFileInfo(dumpPath).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    // The dump: magic, version, byte order, then the process record.
    QFile dump(dumpPath);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray bytes = dump.readAll();
    ASSERT_GT(bytes.size(), 56);
    EXPECT_EQ(bytes.left(8), QByteArray("QSETDUMP"));
    uint32_t header[2], recordHeader[2], process[4];
    uint64_t address = 0;
    std::memcpy(header, bytes.constData() + 8, sizeof header);
    std::memcpy(recordHeader, bytes.constData() + 16, sizeof recordHeader);
    std::memcpy(process, bytes.constData() + 24, sizeof process);
    std::memcpy(&address, bytes.constData() + 40, sizeof address);
    EXPECT_EQ(header[0], 1u);
    EXPECT_EQ(header[1], 0x01020304u);
    EXPECT_EQ(recordHeader[0], 1u);
    EXPECT_EQ(recordHeader[1], 32u);
    EXPECT_EQ(process[0], static_cast<uint32_t>(SIGSEGV));
    EXPECT_EQ(address, faultAddress);

    // The records after it cover the rest of the file exactly: registers, a stack snapshot that
    // holds more than its start address, and the program path last.
    qsizetype at = 16;
    QList<uint32_t> tags;
    QMap<uint32_t, QByteArray> payloads;
    while (at + 8 <= bytes.size()) {
        std::memcpy(recordHeader, bytes.constData() + at, sizeof recordHeader);
        tags.append(recordHeader[0]);
        payloads.insert(recordHeader[0], bytes.mid(at + 8, recordHeader[1]));
        at += 8 + recordHeader[1];
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(tags, QList<uint32_t>({1, 2, 3, 4}));
    EXPECT_GT(payloads.value(2).size(), 8);
    EXPECT_GT(payloads.value(3).size(), 64);
    EXPECT_EQ(payloads.value(4), QCoreApplication::applicationFilePath().toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--crash-child") == 0) {
        QCoreApplication app(argc, argv);
        return crashChild();
    }
    if (argc > 1 && std::strncmp(argv[1], "--crashdump=", 12) == 0) {
        QCoreApplication app(argc, argv);
        return recordReportRun(app.arguments());
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
