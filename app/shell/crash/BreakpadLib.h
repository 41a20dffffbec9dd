#pragma once

#include <QString>

#include <functional>

// Crash reporting: the handler set-up of the interactive runs and the crash-report run that
// follows a crash.
namespace BreakpadLib {

// Installs the crash handler with the given dump folder (relative folders are taken inside the
// system temporary folder). True when it did so; false on every later call, which keeps the
// folder of the first.
bool SetupHandler(const QString &folder);

// The dump folder with native separators; empty until SetupHandler has set it.
QString dumpFolder();

// What the crash report tells the user about a dump.
struct CrashReportTexts
{
    QString folder;      // absolute folder of the dump, native separators
    QString dumpName;    // file name of the dump
    QString logCopyName; // the dump's complete base name followed by "_log.txt"
    QString caption;
    QString title;
    QString text;
};

CrashReportTexts crashReportTexts(const QString &dumpPath, const QString &appName,
                                  const QString &supportAddress);

// Shows a critical message box and waits for "OK": caption, message text, informative text.
using AlertFunction =
    std::function<void(const QString &caption, const QString &title, const QString &text)>;

// The crash report: copies the log named logName from the dump's folder beside the dump (an
// existing copy is kept, a failed copy ignored), opens the folder with the system's URL handler
// and shows the crash message through alert.
void ShowErrorMessage(const QString &dumpPath, const QString &appName, const QString &logName,
                      const QString &supportAddress, const AlertFunction &alert);

} // namespace BreakpadLib
