#include "RunFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crash {

namespace {

std::unique_ptr<RunFolder> &chosenFolder()
{
    static std::unique_ptr<RunFolder> folder;
    return folder;
}

void closeFolder(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

bool isOwnFolder(int fd)
{
    struct stat info
    {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

int openOwnFolder(const QString &path)
{
    int fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (!isOwnFolder(fd))
        closeFolder(fd);
    return fd;
}

const RunFolder *chooseRunFolder(const QString &shared, const std::function<bool(int folder)> &use)
{
    auto &chosen = chosenFolder();
    if (chosen)
        closeFolder(chosen->fd);
    chosen.reset();

    const QByteArray parentName = QFile::encodeName(QFileInfo(shared).path());
    const QByteArray folderName = QFile::encodeName(QFileInfo(shared).fileName());
    int parent = ::open(parentName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return nullptr;
    auto folder = std::make_unique<RunFolder>();
    folder->shared = shared;
    ::mkdirat(parent, folderName.constData(), 0700);
    folder->fd =
        ::openat(parent, folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    closeFolder(parent);
    if (isOwnFolder(folder->fd) && (!use || use(folder->fd))) {
        folder->path = shared;
    } else {
        closeFolder(folder->fd);
        QByteArray privateName = QFile::encodeName(shared) + "-XXXXXX";
        if (!mkdtemp(privateName.data()))
            return nullptr;
        folder->path = QFile::decodeName(privateName);
        folder->fd = openOwnFolder(folder->path);
        if (folder->fd < 0)
            return nullptr;
        if (use)
            use(folder->fd);
    }
    chosen = std::move(folder);
    return chosen.get();
}

const RunFolder *runFolder(const QString &shared)
{
    const auto &chosen = chosenFolder();
    if (chosen && chosen->shared == shared)
        return chosen.get();
    return chooseRunFolder(shared);
}

} // namespace crash
