#pragma once

#include <QString>

#include <functional>

// The folder that receives a run's log file and, after a crash, its dump and the log's copy: the
// user's own log folder in the system temporary folder, chosen as every program of ours chooses
// it (logfiles/LogFolder.h): "<temporary folder>/Quillset" when it is this user's own, otherwise
// the user's private folder "Quillset-<user id>" beside it, or the folder of the run that started
// this program when it handed one down and it passes the checks. The choice is made once, when
// the log is set up, and the crash handler uses the folder the log uses.
namespace crash {

// The system temporary folder, as every program of ours takes it (logfiles::temporaryFolder):
// an absolute path, never empty.
QString temporaryFolder();

// Whether fd, opened without following a link in its place, is a folder that no one but this
// process's user can have prepared: owned by the effective user and writable by no one else.
bool isOwnFolder(int fd);

// Opens path as a folder without following a link in its last step; -1 when it is not one or
// not this user's own (isOwnFolder). The caller closes it.
int openOwnFolder(const QString &path);

struct RunFolder
{
    QString shared; // the folder asked for: "<temporary folder>/Quillset"
    QString path;   // the folder chosen: shared, or the user's private one beside it
    int fd = -1;    // the chosen folder, open for the rest of the process
};

// Chooses the run's folder in place of shared (an absolute, clean path) as logfiles::
// chooseLogFolder does, use(its descriptor) deciding whether a folder is taken; with makeShared
// false, shared is used only when it is there already. The choice replaces any earlier one and
// is kept for the rest of the process. Null when no folder can be had.
const RunFolder *chooseRunFolder(const QString &shared,
                                 const std::function<bool(int folder)> &use = {},
                                 bool makeShared = true);

// The folder chosen for shared, choosing it now (without a use) if it was not chosen yet.
const RunFolder *runFolder(const QString &shared);

} // namespace crash
