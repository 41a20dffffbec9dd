#pragma once

#include <QByteArray>
#include <QString>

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

// The user on whose behalf this process runs: the real user, or, when that is the administrator,
// the user who started the run through the elevation tool (pkexec and sudo name them); the
// administrator when no one else is named.
uid_t invokingUser();

// Opens the folder at an absolute, clean path step by step from the root folder, following no
// symbolic link on the way. Invalid with errno set when a step fails: ELOOP or ENOTDIR when a
// step is a symbolic link or no folder, ENOENT when it is missing, EINVAL for a path that is not
// absolute or holds "." or "..".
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

// For as long as it lives, the calling thread reaches files as the given user would: its
// file-system user and group and its supplementary groups are that user's, so that opening a file
// checks that user's permissions. Nothing changes when this process is that user already or runs
// without administrator rights. Invalid when the switch was needed but could not be made (the user
// has no account here): then nothing may be opened for that user.
class ActingAsUser
{
public:
    explicit ActingAsUser(uid_t user);
    ~ActingAsUser();
    ActingAsUser(const ActingAsUser &) = delete;
    ActingAsUser &operator=(const ActingAsUser &) = delete;

    bool isValid() const { return m_valid; }

private:
    bool m_valid = true;
    bool m_switched = false;
    uid_t m_fsuid = 0;
    gid_t m_fsgid = 0;
    std::vector<gid_t> m_groups;
};

// Why a file with these facts cannot be the input of the given user: it is no regular file, it
// belongs to someone else than that user, or others than its owner can write to it. Empty when it
// can.
QString foreignFileReason(const struct stat &info, uid_t user);
