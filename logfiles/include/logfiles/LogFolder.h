// The folder our programs write their logs into. The system temporary folder is shared by every
// user of the machine and anyone may prepare a name in it, so a program writes only into a folder
// that is its user's own, and creates its files there without following a link:
//
// 1. "<temporary folder>/Quillset", the shared name, when it is a folder of this user that no one
//    else may write into (made, mode 0700, when it is missing and the caller may make it);
// 2. otherwise "Quillset-<user id>" beside it, the user's private folder, made mode 0700 when
//    missing and found again by every later run;
// 3. only when that name too is taken by someone else, a fresh "Quillset-<user id>-XXXXXX".
//
// The application, the plug-in and the launcher of the tool dialogs choose alike, and a run chooses
// once: the first choice in a process is recorded in its environment (kRunLogFolderVariable), where
// every later lookup in the process finds it and every program the run starts inherits it. A
// program takes the folder recorded there only when it is still its user's own, opened without
// following a link, and one of the names above in the temporary folder; otherwise it chooses as
// above. So all of a run's files lie side by side, also in a fresh folder. The first choice writes
// the environment, so a program makes it early, on its main thread: the stand-in host before it
// loads the plug-ins, the plug-in at its start-up, the application when it sets up its log.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace logfiles {

// The environment variable that holds the log folder of the run.
inline constexpr char kRunLogFolderVariable[] = "QUILLSET_LOG_FOLDER";

// Whether fd, opened without following a link in its place, is a folder that no one but this
// process's user can have prepared: owned by the effective user and writable by no one else.
bool isOwnFolder(int fd);

// Opens path as a folder without following a link in its last step; -1 when it is not one or
// not this user's own (isOwnFolder). The caller closes it.
int openOwnFolder(const std::string &path);

// "<temporary folder>/Quillset", the temporary folder as the standard library names it (TMPDIR
// when set); empty when there is none.
std::string sharedLogFolder();

// The private folder of a user beside shared: "<shared>-<user id>".
std::string privateFolderPath(const std::string &shared, uid_t user);

struct LogFolder
{
    std::string path; // the folder chosen
    int fd = -1;      // the folder, open; the caller closes it
};

// The run's folder in place of shared (an absolute path without a trailing slash): the one recorded
// in kRunLogFolderVariable when it passes the checks above and use accepts it, otherwise chosen as
// the list above says, and then recorded there. A folder is taken when it is this user's own and
// use(its descriptor), when given, succeeds. With makeShared false the run acts with another
// user's rights on their behalf: it uses the shared folder only when it is there already, leaving
// that name to the user, and neither takes a folder from its environment nor records its own.
// None when no folder can be had.
std::optional<LogFolder> chooseLogFolder(const std::string &shared, bool makeShared = true,
                                         const std::function<bool(int folder)> &use = {});

// Creates name in folder for writing, emptied, mode 0600, without following a link in its place
// and without waiting on a pipe; -1 when it cannot or name is not a plain file there.
int createLogFile(int folder, const std::string &name);

} // namespace logfiles
