#pragma once

#include <QString>

// The address to which the crash report asks the user to send the dump and the log.
QString supportAddress();

// The crash-report run of the application, started by the crash handler with the dump's path:
// tells the user about the crash and where its files are. Returns the run's exit code, 0.
int runCrashReport(const QString &dumpPath);
