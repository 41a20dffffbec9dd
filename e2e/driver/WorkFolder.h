#pragma once

#include <QString>

// The folder a demo run keeps everything in (installation, documents, pictures, logs). A new run
// moves the previous run's files to "<folder>-previous", in place of the run before that one, so
// that the last pictures stay until the next run but one. Only folders that a demo run made (its
// mark and the entries a run makes, nothing else) are moved or removed, whatever folder the user
// names: one that holds anything else is refused with the names of what it holds.
//
// Makes folder ready for a new run: empty, and marked as the demo's. *previous is where the
// previous run's files are now, empty when there were none. False, with the reason in *error,
// when folder (or its "-previous") holds files the demo did not make or could not be moved.
bool prepareWorkFolder(const QString &folder, QString *previous, QString *error);
