#pragma once

#include <string>

// The plug-in's log file: "plugin-<year>-Intel.txt" in the run's log folder, the one the
// application it starts logs into (logfiles/LogFolder.h): "Quillset" in the system temporary
// folder when it is this user's own, otherwise "Quillset-<user id>" beside it.
std::string pluginLogName(int year);

// Creates the log once per process and writes the version line; later calls do nothing.
// Control characters in messages are escaped (logfiles/LogLines.h). A log that cannot be
// created leaves the logging library's default logger in place.
void setUpPluginLogOnce(int year);

// Writes out what the log holds: its lines are buffered, and only warnings and errors flush at
// once.
void flushPluginLog();
