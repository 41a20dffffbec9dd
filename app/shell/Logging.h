#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class AppMode;

// The log name of a run mode: "installer-ui", "installer-backend" or the tool mode, whether or not
// it names a tool. None for the crash report, and none for a tool mode that is not a plain file
// name: it would name a file outside the log folder.
std::optional<QString> logName(const AppMode &mode);

// "<temporary folder>/Quillset/<log name>.txt", or none when the mode has no log file.
std::optional<QString> logFilePath(const AppMode &mode);

// Makes the default logger write to standard output and to the mode's log file (emptied first,
// mode 0600), and routes Qt's messages into it. Each line reaches the file as it is logged, and
// control characters in a message are escaped (logfiles/LogLines.h), so that a text from outside
// keeps to its line. A log folder or file that this user does not own alone, or a link in their
// place, is not used: the log then goes to the user's private folder "Quillset-<user id>" beside
// it (logfiles/LogFolder.h), named on standard error. Started by the plug-in, the run takes the
// plug-in's log folder, handed down to it, when it is still the user's own; the back-end takes no
// folder handed down to it and uses "Quillset" only when it is there already. The folder chosen is
// the run's folder (RunFolder.h), where the crash handler writes too. Never throws: without a file
// the run logs to standard output.
void setupLogging(const AppMode &mode);

void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// "Quillset <version>, running on <OS name> <OS version>".
void logStartBanner();

// Detaches Qt's messages from the logger and flushes it; the last step of a run.
void shutdownLogging();
