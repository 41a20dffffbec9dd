#pragma once

#include <QString>

// The in-process crash handler: on a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT,
// SIGTRAP) in any thread the crashing process itself writes one dump file "<id>.dmp" into the
// dump folder, copies its own log file beside it as "<id>_log.txt", starts the application again
// detached with the single argument "--crashdump=<folder>/<id>.dmp" (its standard output and
// error going to "<id>_report.txt" beside the dump, its input empty) and ends with exit status
// 128 + signal. The files are made only inside the folder opened at installation (without a
// folder, none are made and the report still runs). The handler runs on the crashing thread's
// alternate signal stack (SignalStack.h), so a stack overflow is reported too. Everything done at
// crash time uses async-signal-safe calls only; all paths and texts are prepared when the handler
// is installed.
//
// Dump file format (integers in the byte order of the crashed machine):
//   magic      8 bytes "QSETDUMP"
//   version    u32 = 1
//   byteOrder  u32 = 0x01020304 as written by the crashed machine
//   then records, each a u32 tag and a u32 payload length followed by the payload:
//   tag 1, process: u32 signal, i32 signal code, u32 process id, u32 zero, u64 faulting address,
//          u64 time of the crash in seconds since 1970
//   tag 2, registers: u32 architecture (1 x86-64: the general registers in the order of
//          <sys/ucontext.h>, REG_R8 to REG_CR2; 2 AArch64: x0 to x30, sp, pc, pstate; 0 unknown,
//          no registers), u32 count, count × u64 values
//   tag 3, stack: u64 address of the first byte, then the readable bytes of the stack from there,
//          at most 32 KiB. The first byte is the stack pointer's or, when its page cannot be
//          read (after a stack overflow it lies in the guard below the stack), the first of the
//          first readable page less than 64 KiB above it.
//   tag 4, program: the path of the crashed executable (UTF-8, no terminator)
namespace crash {

struct HandlerSetup
{
    QString dumpFolder; // absolute
    int folder = -1;    // dumpFolder, opened; the handler takes it over. -1: no files are made
    QString dumpId;     // the dump's file name without ".dmp"
    QString program;    // the executable started for the crash report
    QString logFile;    // the crashed run's log, copied beside the dump; empty for none
};

// Installs the handler for the rest of the process. Only the first call installs; later calls
// return false and change nothing.
bool installHandler(const HandlerSetup &setup);

// The log file of the default logger's file sink, or an empty text when it writes no file.
QString currentLogFile();

} // namespace crash
