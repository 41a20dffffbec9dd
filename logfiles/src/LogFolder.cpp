#include "logfiles/LogFolder.h"

#include <cstdlib>
#include <filesystem>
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

std::string sharedLogFolder()
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error || temporary.empty())
        return {};
    return (temporary / "Quillset").lexically_normal().string();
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

    LogFolder folder;
    folder.fd = takeFolder(parent, sharedName, makeShared, use);
    folder.path = shared;
    if (folder.fd < 0) {
        folder.fd = takeFolder(parent, privateName, true, use);
        folder.path = parentPath + (slash == 0 ? "" : "/") + privateName;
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
