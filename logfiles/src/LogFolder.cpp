#include "logfiles/LogFolder.h"

#include "logfiles/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logfiles {

namespace {

void closeFolder(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Makes name in parent (mode 0700) when asked and it is missing, and opens it when it is this
// user's own and use accepts it; -1 otherwise.
int takeFolder(int parent, const std::string &name, bool make,
               const std::function<bool(int folder)> &use)
{
    if (make)
        ::mkdirat(parent, name.c_str(), 0700);
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!isOwnFolder(fd) || (use && !use(fd)))
        closeFolder(fd);
    return fd;
}

// Whether name is a fresh folder name of this user beside privateName: "<private>-XXXXXX", as
// mkdtemp makes it.
bool isFreshFolderName(const std::string &name, const std::string &privateName)
{
    const std::string fresh = privateName + "-";
    return name.size() == fresh.size() + 6 && name.compare(0, fresh.size(), fresh) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(fresh.size()), name.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9');
                       });
}

// The name of the fresh folder recorded in the environment when it lies in the folder that prefix
// names (with its slash) and isFreshFolderName allows it; empty otherwise.
std::string recordedFreshName(const std::string &prefix, const std::string &privateName)
{
    const char *recorded = std::getenv(kRunLogFolderVariable);
    if (!recorded)
        return {};
    const std::string path = recorded;
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::string name = path.substr(prefix.size());
    return isFreshFolderName(name, privateName) ? name : std::string();
}

} // namespace

bool isOwnFolder(int fd)
{
    struct stat info
    {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int openOwnFolder(const std::string &path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!isOwnFolder(fd))
        closeFolder(fd);
    return fd;
}

std::string temporaryFolder()
{
    std::string folder = "/tmp";
    const char *variable = std::getenv("TMPDIR");
    if (variable && variable[0] == '/') {
        if (char *real = ::realpath(variable, nullptr)) {
            const std::string path = real;
            std::free(real);
            struct stat info
            {};
            if (path != "/" && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                utf8::isWellFormed(path))
                folder = path;
        }
    }
    // The programs this one starts inherit the folder as resolved here, so that a link changed
    // meanwhile, or a name that leads elsewhere in each process (/proc/self/cwd, /dev/fd/N),
    // cannot send them to another folder than this one's.
    if (variable && folder != variable)
        setenv("TMPDIR", folder.c_str(), 1);
    return folder;
}

std::string sharedLogFolder()
{
    return temporaryFolder() + "/Quillset";
}

std::string privateFolderPath(const std::string &shared, uid_t user)
{
    return shared + "-" + std::to_string(user);
}

std::optional<LogFolder> chooseLogFolder(const std::string &shared, bool makeShared,
                                         const std::function<bool(int folder)> &use)
{
    const std::size_t slash = shared.rfind('/');
    if (slash == std::string::npos || slash + 1 == shared.size())
        return std::nullopt;
    const std::string parentPath = slash == 0 ? std::string("/") : shared.substr(0, slash);
    const std::string sharedName = shared.substr(slash + 1);
    const std::string privateName = privateFolderPath(sharedName, geteuid());
    int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return std::nullopt;

    const std::string prefix = slash == 0 ? parentPath : parentPath + "/";
    LogFolder folder;
    folder.fd = takeFolder(parent, sharedName, makeShared, use);
    folder.path = shared;
    if (folder.fd < 0) {
        folder.fd = takeFolder(parent, privateName, true, use);
        folder.path = prefix + privateName;
    }
    if (folder.fd < 0 && makeShared) {
        // Neither name can be had: the fresh folder of the run, when a program before this one in
        // the run made it, rather than one more.
        const std::string recorded = recordedFreshName(prefix, privateName);
        if (!recorded.empty()) {
            folder.fd = takeFolder(parent, recorded, false, use);
            if (folder.fd >= 0)
                folder.path = prefix + recorded;
        }
    }
    closeFolder(parent);
    if (folder.fd < 0) {
        // The private name is taken by someone else: a fresh folder of this run alone.
        std::string fresh = folder.path + "-XXXXXX";
        if (!mkdtemp(fresh.data()))
            return std::nullopt;
        folder.path = fresh;
        folder.fd = openOwnFolder(fresh);
        if (folder.fd < 0 || (use && !use(folder.fd))) {
            closeFolder(folder.fd);
            return std::nullopt;
        }
    }
    const char *recordedPath = std::getenv(kRunLogFolderVariable);
    if (makeShared && (!recordedPath || folder.path != recordedPath))
        ::setenv(kRunLogFolderVariable, folder.path.c_str(), 1);
    return folder;
}

int createLogFile(int folder, const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return -1;
    int fd = ::openat(folder, name.c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info
    {};
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // A file left by an earlier run keeps its mode: it becomes private too.
        ::fchmod(fd, 0600);
    }
    return fd;
}

} // namespace logfiles
