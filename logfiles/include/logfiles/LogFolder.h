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
// The temporary folder is the one temporaryFolder() gives, for every program of ours alike.
//
// The application, the plug-in and the launcher of the tool dialogs choose alike, and a run chooses
// once: the first choice in a process is recorded in its environment (kRunLogFolderVariable), where
// every later lookup in the process finds it and every program the run starts inherits it. The
// shared and the private folder are found again by name; a fresh folder recorded there is taken,
// in place of making another, only where the list above leads to a fresh folder (neither of the
// other two can be had) and when it is still its user's own, opened without following a link, and
// a fresh name of this user in the temporary folder. A recorded folder that the list would not
// lead to is passed over: the program chooses as above and records its choice. So all of a run's
// files lie side by side, also in a fresh folder. The first choice writes the environment, so a
// program makes it early, on its main thread: the stand-in host before it loads the plug-ins, the
// plug-in at its start-up, the application when it sets up its log.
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

// The system temporary folder, as every program of ours takes it for its logs and dumps: the real
// path of TMPDIR (links, "." and ".." resolved, no trailing slash) when TMPDIR is an absolute path
// naming an existing folder and that real path is well-formed UTF-8, so that every program can
// name it; otherwise "/tmp". Never empty and never relative.
std::string temporaryFolder();

// "<temporary folder>/Quillset", the shared log folder.
std::string sharedLogFolder();

// The private folder of a user beside shared: "<shared>-<user id>".
std::string privateFolderPath(const std::string &shared, uid_t user);

struct LogFolder
{
    std::string path; // the folder chosen
    int fd = -1;      // the folder, open; the caller closes it
};

// The run's folder in place of shared (an absolute path without a trailing slash), chosen as the
// list above says, a fresh folder recorded in kRunLogFolderVariable taken as said above; the
// choice is then recorded there. A folder is taken when it is this user's own and use(its
// descriptor), when given, succeeds. With makeShared false the run acts with another user's
// rights on their behalf: it uses the shared folder only when it is there already, leaving that
// name to the user, and neither takes a folder from its environment nor records its own. None
// when no folder can be had.
std::optional<LogFolder> chooseLogFolder(const std::string &shared, bool makeShared = true,
                                         const std::function<bool(int folder)> &use = {});

// Creates name in folder for writing, emptied, mode 0600, without following a link in its place
// and without waiting on a pipe; -1 when it cannot or name is not a plain file there.
int createLogFile(int folder, const std::string &name);

} // namespace logfiles
