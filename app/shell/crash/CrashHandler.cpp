#include "CrashHandler.h"

#include "LogFileSink.h"
#include "SignalStack.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crash {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr size_t pathCapacity = 4096;
constexpr size_t stackSnapshotBytes = 32 * 1024;
// How far above the stack pointer the stack snapshot looks for its first readable page: after an
// overflow the stack pointer lies at most one frame below the stack's end, in its guard.
constexpr size_t stackSearchBytes = 64 * 1024;

enum RecordTag : uint32_t { ProcessTag = 1, RegistersTag = 2, StackTag = 3, ProgramTag = 4 };

// Everything the handler needs, prepared at installation: the handler itself only reads it.
struct PreparedState
{
    int folder = -1; // the dump folder; every file is made inside it
    char dumpFolder[pathCapacity];
    char dumpId[128];
    char dumpName[160];
    char logSource[pathCapacity];
    char logCopyName[160];
    char reportOutputName[160];
    char program[pathCapacity];
    char argument[pathCapacity + 32];
    long pageSize;
};

PreparedState state;
std::atomic<bool> installed{false};
std::atomic<bool> handling{false};
char copyBuffer[4096];

// --- async-signal-safe helpers -------------------------------------------------------------

size_t textLength(const char *text)
{
    size_t n = 0;
    while (text[n] != '\0')
        ++n;
    return n;
}

// Appends text at position `at` of a buffer of the given capacity; returns the new end, or
// capacity when it did not fit.
size_t appendText(char *buffer, size_t capacity, size_t at, const char *text)
{
    for (size_t i = 0; text[i] != '\0'; ++i) {
        if (at + 1 >= capacity)
            return capacity;
        buffer[at++] = text[i];
    }
    buffer[at] = '\0';
    return at;
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool writeRecordHeader(int fd, uint32_t tag, uint32_t length)
{
    const uint32_t header[2] = {tag, length};
    return writeAll(fd, header, sizeof header);
}

bool writeProcessRecord(int fd, int signal, const siginfo_t *info)
{
    struct
    {
        uint32_t signal;
        int32_t code;
        uint32_t pid;
        uint32_t zero;
        uint64_t faultAddress;
        uint64_t time;
    } record{};
    record.signal = static_cast<uint32_t>(signal);
    record.code = info ? info->si_code : 0;
    record.pid = static_cast<uint32_t>(getpid());
    record.faultAddress = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) == 0)
        record.time = static_cast<uint64_t>(now.tv_sec);
    return writeRecordHeader(fd, ProcessTag, sizeof record) && writeAll(fd, &record, sizeof record);
}

// The registers of the interrupted context and its stack pointer.
bool writeRegistersRecord(int fd, const void *context, uintptr_t *stackPointer)
{
    uint32_t architecture = 0;
    uint64_t values[40];
    uint32_t count = 0;
    *stackPointer = 0;
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    if (uc) {
        architecture = 1;
        for (int i = 0; i < NGREG; ++i)
            values[count++] = static_cast<uint64_t>(uc->uc_mcontext.gregs[i]);
        *stackPointer = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    }
#elif defined(__aarch64__)
    if (uc) {
        architecture = 2;
        for (int i = 0; i < 31; ++i)
            values[count++] = uc->uc_mcontext.regs[i];
        values[count++] = uc->uc_mcontext.sp;
        values[count++] = uc->uc_mcontext.pc;
        values[count++] = uc->uc_mcontext.pstate;
        *stackPointer = static_cast<uintptr_t>(uc->uc_mcontext.sp);
    }
#else
    (void)uc;
#endif
    const uint32_t prefix[2] = {architecture, count};
    const uint32_t length = static_cast<uint32_t>(sizeof prefix + count * sizeof(uint64_t));
    return writeRecordHeader(fd, RegistersTag, length) && writeAll(fd, prefix, sizeof prefix) &&
           writeAll(fd, values, count * sizeof(uint64_t));
}

// Writes the stack from the stack pointer up, page by page, as far as it is readable: write()
// reports an unreadable source with EFAULT instead of faulting, so a broken stack pointer only
// shortens the snapshot. After a stack overflow the stack pointer lies in the guard below the
// stack, which cannot be read: the snapshot then starts at the first readable page above it,
// looking at most stackSearchBytes up. The record's start and length are patched once they are
// known. The write goes to the kernel directly: the snapshot takes the raw stack, padding between
// frames included, which AddressSanitizer's checked write() would refuse.
bool writeStackRecord(int fd, uintptr_t stackPointer)
{
    const off_t headerAt = lseek(fd, 0, SEEK_CUR);
    uint64_t start = stackPointer;
    if (headerAt < 0 || !writeRecordHeader(fd, StackTag, sizeof start) ||
        !writeAll(fd, &start, sizeof start))
        return false;
    // A stack pointer so near the end of the address space that the snapshot would wrap is no
    // stack's: it gets no snapshot.
    const bool plausible =
        stackPointer != 0 && stackPointer <= UINTPTR_MAX - stackSearchBytes - stackSnapshotBytes;
    uintptr_t at = stackPointer;
    uintptr_t end = plausible ? stackPointer + stackSnapshotBytes : stackPointer;
    while (at < end) {
        const uintptr_t pageEnd = (at / state.pageSize + 1) * state.pageSize;
        const size_t chunk = (pageEnd < end ? pageEnd : end) - at;
        const auto written =
            static_cast<ssize_t>(syscall(SYS_write, fd, reinterpret_cast<const void *>(at), chunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written > 0) {
            at += static_cast<uintptr_t>(written);
            continue;
        }
        // Nothing read yet: the snapshot starts further up, on the next page.
        if (written < 0 && errno == EFAULT && at == start &&
            pageEnd - stackPointer < stackSearchBytes) {
            start = at = pageEnd;
            end = at + stackSnapshotBytes;
            continue;
        }
        break;
    }
    const uint32_t length = static_cast<uint32_t>(sizeof start + (at - start));
    const bool patched = pwrite(fd, &length, sizeof length, headerAt + 4) == sizeof length &&
                         pwrite(fd, &start, sizeof start, headerAt + 8) == sizeof start;
    return patched && lseek(fd, 0, SEEK_END) >= 0;
}

// Creates a new file of this user in the dump folder, never following a link in its place.
int createInFolder(const char *name)
{
    return openat(state.folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool writeDump(int signal, const siginfo_t *info, const void *context)
{
    const int fd = createInFolder(state.dumpName);
    if (fd < 0)
        return false;
    const uint32_t version[2] = {1, 0x01020304};
    uintptr_t stackPointer = 0;
    const uint32_t programLength = static_cast<uint32_t>(textLength(state.program));
    const bool ok =
        writeAll(fd, "QSETDUMP", 8) && writeAll(fd, version, sizeof version) &&
        writeProcessRecord(fd, signal, info) && writeRegistersRecord(fd, context, &stackPointer) &&
        writeStackRecord(fd, stackPointer) && writeRecordHeader(fd, ProgramTag, programLength) &&
        writeAll(fd, state.program, programLength);
    close(fd);
    return ok;
}

// Copies the crashed run's log beside the dump. A later run of the same mode empties its log
// file, so the report needs a copy of its own, made now.
void copyLog()
{
    if (state.logSource[0] == '\0')
        return;
    const int source = open(state.logSource, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (source < 0)
        return;
    const int target = createInFolder(state.logCopyName);
    if (target >= 0) {
        for (;;) {
            const ssize_t got = read(source, copyBuffer, sizeof copyBuffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || !writeAll(target, copyBuffer, static_cast<size_t>(got)))
                break;
        }
        close(target);
    }
    close(source);
}

// The report run's standard input is empty, and what it prints goes to a file of its own beside
// the dump (or nowhere), never into the output of the crashed run: a tool dialog's output is the
// host's.
void giveOwnStandardFiles()
{
    const int input = open("/dev/null", O_RDONLY);
    int output = createInFolder(state.reportOutputName);
    if (output < 0)
        output = open("/dev/null", O_WRONLY);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
}

void closeInheritedFiles()
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0)
        return;
#endif
    for (int fd = 3; fd < 65536; ++fd)
        close(fd);
}

// Whether there is a folder to write the dump into. It was chosen, checked and made when the
// handler was installed; nothing is made at the moment of the crash, when a folder of the shared
// temporary folder could be anyone's.
bool FilterCallback(void * /*context*/)
{
    return state.folder >= 0;
}

// Starts the crash report: the program again, detached (in a session of its own, not a child
// of the dying process), with "--crashdump=<folder>/<id>.dmp". The success of the dump is not
// consulted: the report runs in any case.
bool ShowDumpResults(const char *dumpFolder, const char *dumpId, void * /*context*/,
                     bool /*succeeded*/)
{
    size_t at = appendText(state.argument, sizeof state.argument, 0, "--crashdump=");
    at = appendText(state.argument, sizeof state.argument, at, dumpFolder);
    at = appendText(state.argument, sizeof state.argument, at, "/");
    at = appendText(state.argument, sizeof state.argument, at, dumpId);
    at = appendText(state.argument, sizeof state.argument, at, ".dmp");
    if (at >= sizeof state.argument)
        return true;
    char *const arguments[] = {state.program, state.argument, nullptr};
    const pid_t child = _Fork();
    if (child == 0) {
        setsid();
        if (_Fork() == 0) {
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            giveOwnStandardFiles();
            closeInheritedFiles();
            execv(state.program, arguments);
        }
        _exit(0);
    }
    if (child > 0) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return true;
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    if (!handling.exchange(true)) {
        bool written = false;
        if (FilterCallback(nullptr)) {
            written = writeDump(signal, info, context);
            copyLog();
        }
        // Without a dump the report still tells the user about the crash.
        if (ShowDumpResults(state.dumpFolder, state.dumpId, nullptr, written))
            _exit(128 + signal);
    }
    // Not handled, or a second crash while handling the first: let the signal take its course.
    ::signal(signal, SIG_DFL);
    raise(signal);
}

bool copyText(char *target, size_t capacity, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (static_cast<size_t>(bytes.size()) >= capacity)
        return false;
    std::memcpy(target, bytes.constData(), static_cast<size_t>(bytes.size()));
    target[bytes.size()] = '\0';
    return true;
}

// Installs the signal handlers, on an alternate stack so that a stack overflow is reported too
// (the other threads have theirs from the start).
void prepareHandler()
{
    giveThreadSignalStack();

    struct sigaction action
    {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

bool installHandler(const HandlerSetup &setup)
{
    if (installed.exchange(true)) {
        if (setup.folder >= 0)
            close(setup.folder);
        return false;
    }
    state.folder = setup.folder;
    const bool fits = copyText(state.dumpFolder, sizeof state.dumpFolder, setup.dumpFolder) &&
                      copyText(state.dumpId, sizeof state.dumpId, setup.dumpId) &&
                      copyText(state.dumpName, sizeof state.dumpName, setup.dumpId + ".dmp") &&
                      copyText(state.logCopyName, sizeof state.logCopyName,
                               setup.dumpId + QStringLiteral("_log.txt")) &&
                      copyText(state.reportOutputName, sizeof state.reportOutputName,
                               setup.dumpId + QStringLiteral("_report.txt")) &&
                      copyText(state.program, sizeof state.program, setup.program);
    if (!fits || !copyText(state.logSource, sizeof state.logSource, setup.logFile))
        state.logSource[0] = '\0';
    state.pageSize = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    if (fits)
        prepareHandler();
    return true;
}

QString currentLogFile()
{
    const auto logger = spdlog::default_logger();
    if (!logger)
        return {};
    for (const auto &sink : logger->sinks()) {
        if (const auto file = std::dynamic_pointer_cast<LogFileSink>(sink))
            return QString::fromStdString(file->path());
        if (const auto file = std::dynamic_pointer_cast<spdlog::sinks::basic_file_sink_mt>(sink))
            return QString::fromStdString(file->filename());
        if (const auto file = std::dynamic_pointer_cast<spdlog::sinks::basic_file_sink_st>(sink))
            return QString::fromStdString(file->filename());
    }
    return {};
}

} // namespace crash
