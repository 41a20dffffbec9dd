#pragma once

#include <filesystem>

// The plug-in's log: "Quillset/plugin-<year>-Intel.txt" in the system temporary folder.
std::filesystem::path pluginLogPath(int year);

// Creates the log once per process and writes the version line; later calls do nothing.
// A log that cannot be created leaves the logging library's default logger in place.
void setUpPluginLogOnce(int year);

// Writes out what the log holds: its lines are buffered, and only warnings and errors flush at
// once.
void flushPluginLog();
