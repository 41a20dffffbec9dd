#pragma once

#include <QString>

#include <functional>

// Crash reporting: the handler set-up of the interactive runs and the crash-report run that
// follows a crash.
namespace BreakpadLib {

// Installs the crash handler for the given dump folder (relative folders are taken inside the
// system temporary folder). The dumps go into the run's folder for it, the folder the log uses
// (RunFolder.h): the given one when it is the user's own, otherwise a private one beside it.
// True when it did so; false on every later call, which keeps the folder of the first.
bool SetupHandler(const QString &folder);

// The dump folder with native separators; empty until SetupHandler has set it.
QString dumpFolder();

// Which of a crash's two files are there for the user to send.
struct CrashFiles
{
    bool dump = true;
    bool logCopy = true;
};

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

// The texts of the report; the text names only the files that are present, and none when neither
// is.
CrashReportTexts crashReportTexts(const QString &dumpPath, const QString &appName,
                                  const QString &supportAddress, CrashFiles present = {});

// The files of the crash whose dump is at dumpPath that the report may ask the user to send:
// those that are regular files of this user (not links) in a folder that is the user's own.
CrashFiles presentCrashFiles(const QString &dumpPath);

// Shows a critical message box and waits for "OK": caption, message text, informative text.
using AlertFunction =
    std::function<void(const QString &caption, const QString &title, const QString &text)>;

// The crash report: when the dump's folder is the user's own, copies the log named logName from it
// beside the dump (an existing copy is kept, a failed copy ignored) and, when there are files to
// send, opens the folder with the system's URL handler; then shows the crash message, naming the
// files that are present, through alert.
void ShowErrorMessage(const QString &dumpPath, const QString &appName, const QString &logName,
                      const QString &supportAddress, const AlertFunction &alert);

} // namespace BreakpadLib
