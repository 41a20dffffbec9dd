// Crash handler tests. The test program plays two more roles for its own tests:
// "--crash-child <kind>" sets up the application's logging, installs the handler and crashes in
// the way its kind names; "--crashdump=<path>" is the report run started by the handler, which
// only records how it was started.
#include "AppMode.h"
#include "BreakpadLib.h"
#include "Logging.h"
#include "Run.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <spdlog/spdlog.h>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <ostream>
#include <thread>

#include <grp.h>
#include <link.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/ucontext.h>
#include <unistd.h>

namespace {

constexpr uintptr_t faultAddress = 0x40; // aligned: the write itself is sound but unmapped
const char *const recordVariable = "QUILLSET_TEST_CRASH_RECORD";
const char *const userVariable = "QUILLSET_TEST_CRASH_USER";
const char reportOutput[] = "what the report run printed";
const char lineBeforeTheCrash[] = "the line before the crash";
constexpr uid_t otherUser = 65534;

void writeToBadAddress()
{
    volatile uintptr_t address = faultAddress; // opaque to the compiler
    *reinterpret_cast<volatile int *>(address) = 1;
}

volatile bool deeper = true;

// Takes a kilobyte of stack per call until the stack runs out.
[[gnu::noinline]] int exhaustStack(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (!deeper)
        return frame[0];
    return exhaustStack(depth + 1) + frame[0];
}

// Overflows the stack of a thread of its own, which has the given size.
void overflowThreadOfSize(size_t size)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size);
    const auto overflow = [](void *) -> void * {
        exhaustStack(0);
        return nullptr;
    };
    pthread_t thread;
    if (pthread_create(&thread, &attributes, overflow, nullptr) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Overflows the main thread's stack, which then ends at 8 MiB at most.
void overflowMainThread()
{
    rlimit limit{};
    getrlimit(RLIMIT_STACK, &limit);
    const rlim_t most = 8 * 1024 * 1024;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > most) {
        limit.rlim_cur = most;
        setrlimit(RLIMIT_STACK, &limit);
    }
    exhaustStack(0);
}

class OverflowingThread : public QThread
{
protected:
    void run() override { exhaustStack(0); }
};

// The child: the installer window's logging and crash handler, a line logged, then the crash
// its kind names.
int crashChild(const QString &kind, int argc, char **argv)
{
    if (kind == QLatin1String("start-up")) {
        // The whole start of the installer window, crashing as soon as the handler is in place.
        QByteArray program("Quillset");
        char *arguments[] = {program.data(), nullptr};
        RunHooks hooks;
        hooks.installCrashHandler = [] {
            BreakpadLib::SetupHandler(QStringLiteral("Quillset"));
            writeToBadAddress();
        };
        return run(1, arguments, {}, hooks);
    }
    QCoreApplication app(argc, argv);
    setupLogging(AppMode({QStringLiteral("Quillset")}));
    // A thread that already runs when the handler is installed, as the toolkit's own do.
    std::promise<void> go;
    std::thread early;
    if (kind == QLatin1String("early thread overflow"))
        early = std::thread([ready = go.get_future()]() mutable {
            ready.wait();
            exhaustStack(0);
        });
    if (!BreakpadLib::SetupHandler(QStringLiteral("Quillset")))
        return 3;
    spdlog::info(lineBeforeTheCrash);
    if (kind == QLatin1String("bad address")) {
        writeToBadAddress();
    } else if (kind == QLatin1String("main thread overflow")) {
        overflowMainThread();
    } else if (kind == QLatin1String("thread overflow")) {
        std::thread(exhaustStack, 0).join();
    } else if (kind == QLatin1String("small thread overflow")) {
        overflowThreadOfSize(256 * 1024);
    } else if (kind == QLatin1String("Qt thread overflow")) {
        OverflowingThread thread;
        thread.start();
        thread.wait();
    } else if (kind == QLatin1String("early thread overflow")) {
        go.set_value();
        early.join();
    }
    return 4;
}

// Whether otherUser (in its own group only) may do what `others` names (the bits of S_IRWXO) to
// the file or folder of the given status.
bool otherUserMay(const struct stat &info, mode_t others)
{
    if (info.st_uid == otherUser)
        return (info.st_mode & (others << 6)) == (others << 6);
    if (info.st_gid == otherUser)
        return (info.st_mode & (others << 3)) == (others << 3);
    return (info.st_mode & others) == others;
}

// Whether otherUser can reach the file at path and do what `others` names to it: every folder
// on the way must let that user pass.
bool otherUserCanReach(const QString &path, mode_t others)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return false;
    struct stat info
    {};
    for (QString folder = QFileInfo(real).path();; folder = QFileInfo(folder).path()) {
        if (stat(QFile::encodeName(folder).constData(), &info) != 0 || !otherUserMay(info, S_IXOTH))
            return false;
        if (folder == QLatin1String("/"))
            break;
    }
    return stat(QFile::encodeName(real).constData(), &info) == 0 && otherUserMay(info, others);
}

int collectLoadedLibrary(dl_phdr_info *info, size_t, void *libraries)
{
    if (info->dlpi_name && info->dlpi_name[0] == '/')
        static_cast<QStringList *>(libraries)->append(QFile::decodeName(info->dlpi_name));
    return 0;
}

// A copy of this program, for runs as otherUser, in the new folder `folder`, together with the
// libraries it loaded from folders that user cannot reach (those of the build): the runs must
// not depend on where the checkout lies. The copy's runs find those libraries through
// LD_LIBRARY_PATH. Empty when that user could not run the copy; the folder goes with its parent.
QString copyForOtherUser(const QString &folder)
{
    if (!QDir().mkpath(folder) || chmod(QFile::encodeName(folder).constData(), 0755) != 0)
        return {};
    QStringList libraries;
    dl_iterate_phdr(collectLoadedLibrary, &libraries);
    QStringList files{QCoreApplication::applicationFilePath()};
    for (const QString &library : libraries) {
        if (!otherUserCanReach(library, S_IROTH))
            files.append(library);
    }
    for (const QString &file : files) {
        const QString copy = folder + '/' + QFileInfo(file).fileName();
        if (!QFile::copy(file, copy) || chmod(QFile::encodeName(copy).constData(), 0755) != 0)
            return {};
    }
    const QString program = folder + '/' + QFileInfo(files.first()).fileName();
    return otherUserCanReach(program, S_IROTH | S_IXOTH) ? program : QString();
}

// Runs program (this program or a copy of it) as the crash child of the given kind, with TMPDIR
// at temporaryFolder, the report run recording into record, and as otherUser when asOtherUser.
// Returns the exit code, -1 when the child did not end normally.
int runCrashChild(const QString &program, const QString &kind, const QString &temporaryFolder,
                  const QString &record, bool asOtherUser)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporaryFolder);
    environment.insert(recordVariable, record);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", temporaryFolder + "/config");
    if (asOtherUser) {
        environment.insert(userVariable, QString::number(otherUser));
        const QString libraries = QFileInfo(program).path();
        const QString inherited = environment.value("LD_LIBRARY_PATH");
        environment.insert("LD_LIBRARY_PATH",
                           inherited.isEmpty() ? libraries : libraries + ':' + inherited);
    }
    // Under AddressSanitizer the child's own handler, not the sanitizer's, is to take the signal.
    environment.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") +
                                           ":handle_segv=0:allow_user_segv_handler=1");
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, {"--crash-child", kind});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// Every file below folder, however deep, with paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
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

// A dump file read by its format (CrashHandler.h).
struct Dump
{
    QByteArray header;                  // magic, version and byte order
    QList<uint32_t> tags;               // the records' tags in the order of the file
    QMap<uint32_t, QByteArray> records; // each record's payload by its tag
    bool whole = false;                 // the records cover the rest of the file exactly
};

Dump readDump(const QString &path)
{
    Dump dump;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return dump;
    const QByteArray bytes = file.readAll();
    dump.header = bytes.left(16);
    qsizetype at = 16;
    uint32_t recordHeader[2];
    while (at + 8 <= bytes.size()) {
        std::memcpy(recordHeader, bytes.constData() + at, sizeof recordHeader);
        dump.tags.append(recordHeader[0]);
        dump.records.insert(recordHeader[0], bytes.mid(at + 8, recordHeader[1]));
        at += 8 + recordHeader[1];
    }
    dump.whole = at == bytes.size();
    return dump;
}

template<typename T>
T valueAt(const QByteArray &bytes, qsizetype at)
{
    T value{};
    if (at >= 0 && at + static_cast<qsizetype>(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

// The dump's stack record holds stack: readable bytes, at most 32 KiB of them, from at or above
// the stack pointer up to above the faulting address.
void expectStackAboveTheFault(const Dump &dump)
{
    const QByteArray stack = dump.records.value(3);
    ASSERT_GE(stack.size(), 8);
    const auto first = valueAt<uint64_t>(stack, 0);
    const auto bytes = static_cast<uint64_t>(stack.size() - 8);
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, 32u * 1024);
    const auto faultAddress = valueAt<uint64_t>(dump.records.value(1), 8);
    EXPECT_GT(first + bytes, faultAddress) << std::hex << first << " + " << bytes;
#if defined(__x86_64__)
    // The registers of <sys/ucontext.h>, after the architecture and their count.
    const auto stackPointer = valueAt<uint64_t>(dump.records.value(2), 8 + 8 * REG_RSP);
    EXPECT_GE(first, stackPointer);
    EXPECT_LT(first - stackPointer, 64u * 1024);
#endif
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
    child.start(QCoreApplication::applicationFilePath(), {"--crash-child", "bad address"});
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
    EXPECT_TRUE(logCopy.readAll().contains(lineBeforeTheCrash));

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
    const Dump read = readDump(dumpPath);
    EXPECT_EQ(read.header.left(8), QByteArray("QSETDUMP"));
    EXPECT_EQ(valueAt<uint32_t>(read.header, 8), 1u);
    EXPECT_EQ(valueAt<uint32_t>(read.header, 12), 0x01020304u);
    const QByteArray process = read.records.value(1);
    EXPECT_EQ(process.size(), 32);
    EXPECT_EQ(valueAt<uint32_t>(process, 0), static_cast<uint32_t>(SIGSEGV));
    EXPECT_EQ(valueAt<uint64_t>(process, 16), faultAddress);

    // The records after it cover the rest of the file exactly: registers, a stack snapshot, and
    // the program path last.
    EXPECT_TRUE(read.whole);
    EXPECT_EQ(read.tags, QList<uint32_t>({1, 2, 3, 4}));
    EXPECT_GT(read.records.value(2).size(), 8);
    expectStackAboveTheFault(read);
    EXPECT_EQ(read.records.value(4), QCoreApplication::applicationFilePath().toUtf8());
}

// How the shared folder "<temporary folder>/Quillset" is found when the run starts.
enum class Prepared {
    Nothing,          // missing: the run makes it
    OtherUsersOpen,   // a folder of another user that everyone may write into
    OtherUsersLink,   // a link of another user to a folder of theirs that everyone may write into
    AdministratorOnly // the administrator's, closed to everyone else; the run is another user's
};

struct CrashCase
{
    const char *name;
    const char *kind;
    Prepared prepared;
    const char *logged; // what the log copy holds
};

void PrintTo(const CrashCase &crash, std::ostream *out)
{
    *out << crash.name;
}

class EveryCrash : public ::testing::TestWithParam<CrashCase>
{};

// Whatever crashes and however the shared folder was found, the dump, the log copy and the
// report's output go into the folder the log uses, which is the user's own, and the report run
// is started with the dump.
TEST_P(EveryCrash, LeavesItsFilesInTheUsersOwnLogFolder)
{
    const CrashCase &crash = GetParam();
    const bool asOtherUser = crash.prepared == Prepared::AdministratorOnly;
    if (crash.prepared != Prepared::Nothing && geteuid() != 0)
        GTEST_SKIP() << "only the administrator can hand a folder to another user";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Like the system's temporary folder: open to all, each keeping their own entries.
    const QString tmp = temp.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(tmp).constData(), 01777), 0);
    const QString shared = tmp + "/Quillset";
    const QString theirs = tmp + "/theirs";
    const QByteArray sharedName = QFile::encodeName(shared);
    switch (crash.prepared) {
    case Prepared::Nothing:
        break;
    case Prepared::OtherUsersOpen:
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_EQ(chown(sharedName.constData(), otherUser, otherUser), 0);
        ASSERT_EQ(chmod(sharedName.constData(), 0777), 0);
        break;
    case Prepared::OtherUsersLink:
        ASSERT_TRUE(QDir().mkpath(theirs));
        ASSERT_EQ(chown(QFile::encodeName(theirs).constData(), otherUser, otherUser), 0);
        ASSERT_EQ(chmod(QFile::encodeName(theirs).constData(), 0777), 0);
        ASSERT_TRUE(QFile::link(theirs, shared));
        ASSERT_EQ(lchown(sharedName.constData(), otherUser, otherUser), 0);
        break;
    case Prepared::AdministratorOnly:
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_EQ(chmod(sharedName.constData(), 0700), 0);
        break;
    }

    // The other user runs a copy of this program that it can reach.
    QString program = QCoreApplication::applicationFilePath();
    if (asOtherUser) {
        program = copyForOtherUser(temp.filePath("program"));
        if (program.isEmpty())
            GTEST_SKIP() << "the other user cannot reach a copy of this program in "
                         << temp.path().toStdString();
    }
    const QString record = tmp + "/record.txt";
    EXPECT_EQ(runCrashChild(program, crash.kind, tmp, record, asOtherUser), 128 + SIGSEGV);
    const QByteArray recorded = waitForFile(record, 20000);

    // Nothing reached a folder that is not the user's own.
    if (crash.prepared != Prepared::Nothing) {
        EXPECT_EQ(filesBelow(crash.prepared == Prepared::OtherUsersLink ? theirs : shared)
                      .join(' ')
                      .toStdString(),
                  std::string());
    }
    QStringList dumps;
    for (const QString &file : filesBelow(tmp)) {
        if (file.endsWith(".dmp"))
            dumps.append(file);
    }
    ASSERT_EQ(dumps.size(), 1) << filesBelow(tmp).join(' ').toStdString();
    const QFileInfo dump(tmp + '/' + dumps.first());
    const QString folder = dump.absolutePath();
    const uid_t user = asOtherUser ? otherUser : geteuid();
    struct stat info
    {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    if (crash.prepared == Prepared::Nothing) {
        EXPECT_EQ(folder.toStdString(), shared.toStdString());
    }
    // The log of the run is in the same folder, and its copy holds what was logged.
    EXPECT_TRUE(QFile::exists(folder + "/installer-ui.txt"));
    QFile logCopy(folder + '/' + dump.completeBaseName() + "_log.txt");
    ASSERT_TRUE(logCopy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logCopy.readAll().contains(crash.logged));
    EXPECT_TRUE(QFile::exists(folder + '/' + dump.completeBaseName() + "_report.txt"));
    EXPECT_EQ(recorded, ("--crashdump=" + dump.filePath() + "\nsegv open").toUtf8());
    // Even after an overflow the dump holds the stack above the fault.
    expectStackAboveTheFault(readDump(dump.filePath()));
}

const CrashCase crashCases[] = {
    {"main thread overflow", "main thread overflow", Prepared::Nothing, lineBeforeTheCrash},
    {"thread overflow", "thread overflow", Prepared::Nothing, lineBeforeTheCrash},
    {"Qt thread overflow", "Qt thread overflow", Prepared::Nothing, lineBeforeTheCrash},
    {"overflow of a thread of 256 KiB", "small thread overflow", Prepared::Nothing,
     lineBeforeTheCrash},
    {"overflow of a thread older than the handler", "early thread overflow", Prepared::Nothing,
     lineBeforeTheCrash},
    {"crash at start-up", "start-up", Prepared::Nothing, "[info] Quillset 2.3.5, running on"},
    {"folder of another user open to all", "bad address", Prepared::OtherUsersOpen,
     lineBeforeTheCrash},
    {"link of another user", "bad address", Prepared::OtherUsersLink, lineBeforeTheCrash},
    {"administrator's closed folder", "bad address", Prepared::AdministratorOnly,
     lineBeforeTheCrash},
    {"administrator's closed folder, crash at start-up", "start-up", Prepared::AdministratorOnly,
     "[info] Quillset 2.3.5, running on"},
};

INSTANTIATE_TEST_SUITE_P(Crashes, EveryCrash, ::testing::ValuesIn(crashCases),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The crash child runs as the user the test names, when it names one.
bool becomeTestUser()
{
    const QByteArray user = qgetenv(userVariable);
    if (user.isEmpty())
        return true;
    const auto id = static_cast<uid_t>(user.toUInt());
    return setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--crash-child") == 0) {
        if (!becomeTestUser())
            return 2;
        return crashChild(QString::fromLocal8Bit(argv[2]), argc, argv);
    }
    if (argc > 1 && std::strncmp(argv[1], "--crashdump=", 12) == 0) {
        QCoreApplication app(argc, argv);
        return recordReportRun(app.arguments());
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
