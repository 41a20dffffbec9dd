/*
 * Keeps the process's current folder choice in one function-local static and converts paths
 * between Qt's and the logfiles library's types.
 */
#include "RunFolder.h"

#include <logfiles/LogFolder.h>

#include <QFile>

#include <memory>

#include <unistd.h>

namespace crash {

namespace {

std::unique_ptr<RunFolder> &chosenFolder()
{
    static std::unique_ptr<RunFolder> folder;
    return folder;
}

} // namespace

QString temporaryFolder()
{
    return QFile::decodeName(QByteArray::fromStdString(logfiles::temporaryFolder()));
}

bool isOwnFolder(int fd)
{
    return logfiles::isOwnFolder(fd);
}

int openOwnFolder(const QString &path)
{
    return logfiles::openOwnFolder(QFile::encodeName(path).toStdString());
}

const RunFolder *chooseRunFolder(const QString &shared, const std::function<bool(int folder)> &use,
                                 bool makeShared)
{
    auto &chosen = chosenFolder();
    // RunFolder does not close its descriptor itself, so this must come before the reset. Pointers
    // returned earlier are invalid afterwards, and a failed choice leaves none kept.
    if (chosen && chosen->fd >= 0)
        ::close(chosen->fd);
    chosen.reset();

    const auto folder =
        logfiles::chooseLogFolder(QFile::encodeName(shared).toStdString(), makeShared, use);
    if (!folder)
        return nullptr;
    chosen = std::make_unique<RunFolder>();
    chosen->shared = shared;
    chosen->path = QFile::decodeName(QByteArray::fromStdString(folder->path));
    chosen->fd = folder->fd;
    return chosen.get();
}

const RunFolder *runFolder(const QString &shared)
{
    const auto &chosen = chosenFolder();
    // Compares the folder asked for, not the one chosen, so a private folder taken in place of
    // shared is still found.
    if (chosen && chosen->shared == shared)
        return chosen.get();
    return chooseRunFolder(shared);
}

} // namespace crash
