#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// Files and folders as the privileged back-end opens them: by descriptor, without following
// symbolic links, so that what was checked is what gets changed.

// A file descriptor, closed when it goes.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {}
    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor();

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Gives up ownership: the caller closes it.
    int release();

private:
    int m_fd = -1;
};

// No user: what invokingUser answers when the elevation tool's variables name no one clearly.
inline constexpr uid_t kNoUser = static_cast<uid_t>(-1);

// The user on whose behalf this process runs: the real user, or, when that is the administrator,
// the user who started the run through the elevation tool (pkexec and sudo name them); the
// administrator when no one else is named; kNoUser, for whom nothing may be done, when a value
// is no plain user id or the values disagree.
uid_t invokingUser();

// Opens the folder at an absolute, clean path step by step from the root folder, following no
// symbolic link on the way. Each step is opened as a place only (O_PATH), so that reaching it
// takes what the path's own lookup takes: the right to pass through every folder before it. The
// descriptor serves to examine the folder and to make and remove entries in it. Invalid with
// errno set when a step fails: ELOOP or ENOTDIR when a step is a symbolic link or no folder,
// ENOENT when it is missing, EACCES when a folder on the way may not be passed through, EINVAL for
// a path that is not absolute or holds "." or "..".
FileDescriptor openFolderWithoutLinks(const QString &path);

// The largest file read from disk: an installation plan, or the Info.plist of a bundle.
constexpr off_t maxReadFileBytes = 1024 * 1024;

// A file opened for reading, or why it was not.
struct OpenedFile
{
    FileDescriptor fd;
    // errno of the failed open; 0 when it opened (even if it was then refused)
    int error = 0;
    // the opened file's facts
    struct stat info
    {};
    // why fd is invalid; empty when it is valid
    QString problem;
};

// Opens a file to read it whole, the one way files found on disk are read: without waiting for a
// writer (a FIFO answers at once), without following a symbolic link in the last step, and
// judged on the opened descriptor: a regular file of at most maxReadFileBytes.
OpenedFile openFileForReading(const QString &path);

// Reads the rest of a file that openFileForReading opened, at most maxReadFileBytes of it: false,
// with problem saying why, when a read fails or the file has grown beyond the bound meanwhile.
bool readWholeFile(const FileDescriptor &fd, QByteArray &content, QString &problem);

// A file-system identity of a thread: its file-system user and group and its supplementary
// groups, which decide what opening, examining, listing and changing a file may do, and its
// effective capabilities, which may pass over those checks (reading any folder, following the
// links of another process in /proc, ...).
struct FileSystemIdentity
{
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> groups;
    // One bit per capability, as the kernel numbers them.
    std::array<std::uint32_t, 2> capabilities{};
};

// For as long as it lives, the calling thread reaches files as the given user would: its
// file-system identity is that user's, so that every look at the file system (opening, listing,
// examining, following a link) checks that user's permissions, and an error is the one that user
// would get. The thread keeps no effective capability but those it needs to switch back (setting
// its user and groups, which reach no file), so that none of the administrator's rights lets it
// pass where the user may not. Nothing changes when this process is that user already or runs
// without administrator rights. Invalid when the switch was needed but could not be made (the
// user has no account here, or a capability could not be given up): then nothing may be looked at
// for that user.
class ActingAsUser
{
public:
    explicit ActingAsUser(uid_t user);
    ~ActingAsUser();
    ActingAsUser(const ActingAsUser &) = delete;
    ActingAsUser &operator=(const ActingAsUser &) = delete;

    bool isValid() const { return m_valid; }

private:
    friend class ActingAsAdministrator;

    bool m_valid = true;
    bool m_switched = false;
    FileSystemIdentity m_saved; // what the thread had before
    FileSystemIdentity m_user;
    ActingAsUser *m_outer = nullptr; // the switch this one is nested in
};

// For as long as it lives, the calling thread has back the file-system identity that its
// innermost ActingAsUser replaced, the administrator's for the back-end: for the writing that the
// user may not do themselves (making and removing a plug-in link), never for looking. Nothing
// changes where no ActingAsUser has switched the thread.
class ActingAsAdministrator
{
public:
    ActingAsAdministrator();
    ~ActingAsAdministrator();
    ActingAsAdministrator(const ActingAsAdministrator &) = delete;
    ActingAsAdministrator &operator=(const ActingAsAdministrator &) = delete;

private:
    ActingAsUser *m_switch = nullptr;
};

// Why a file with these facts cannot be the input of the given user: it is no regular file, it
// belongs to someone else than that user, or others than its owner can write to it. Empty when it
// can.
QString foreignFileReason(const struct stat &info, uid_t user);
