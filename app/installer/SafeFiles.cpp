#include "SafeFiles.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FileDescriptor::release()
{
    return std::exchange(m_fd, -1);
}

uid_t invokingUser()
{
    const uid_t real = getuid();
    if (real != 0)
        return real;
    // The elevation tools set these themselves and clear what the user passed in.
    for (const char *variable : {"PKEXEC_UID", "SUDO_UID"}) {
        bool ok = false;
        const uint named = qEnvironmentVariable(variable).toUInt(&ok);
        if (ok)
            return static_cast<uid_t>(named);
    }
    return 0;
}

FileDescriptor openFolderWithoutLinks(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/'))) {
        errno = EINVAL;
        return {};
    }
    const QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (steps.contains(QStringLiteral(".")) || steps.contains(QStringLiteral(".."))) {
        errno = EINVAL;
        return {};
    }
    FileDescriptor folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const QString &step : steps) {
        if (!folder.isValid())
            break;
        const int next = ::openat(folder.get(), QFile::encodeName(step).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        folder = FileDescriptor(next);
        errno = error;
    }
    return folder;
}

namespace {

QString tooLarge()
{
    return QStringLiteral("it is larger than %1 bytes").arg(maxReadFileBytes);
}

} // namespace

OpenedFile openFileForReading(const QString &path)
{
    OpenedFile file;
    file.fd = FileDescriptor(::open(QFile::encodeName(path).constData(),
                                    O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.fd.isValid()) {
        file.error = errno;
        file.problem = file.error == ELOOP
                           ? QStringLiteral("it is a symbolic link")
                           : QStringLiteral("it cannot be opened: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(file.error)));
        return file;
    }
    if (fstat(file.fd.get(), &file.info) != 0)
        file.problem = QStringLiteral("it cannot be examined: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
    else if (!S_ISREG(file.info.st_mode))
        file.problem = QStringLiteral("it is not a regular file");
    else if (file.info.st_size > maxReadFileBytes)
        file.problem = tooLarge();
    if (!file.problem.isEmpty())
        file.fd = FileDescriptor();
    return file;
}

bool readWholeFile(const FileDescriptor &fd, QByteArray &content, QString &problem)
{
    content.resize(static_cast<int>(maxReadFileBytes) + 1);
    qsizetype filled = 0;
    while (filled < content.size()) {
        const ssize_t got =
            ::read(fd.get(), content.data() + filled, static_cast<size_t>(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = QStringLiteral("it cannot be read: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            content.clear();
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxReadFileBytes) {
        problem = tooLarge();
        content.clear();
        return false;
    }
    content.resize(static_cast<int>(filled));
    return true;
}

QString foreignFileReason(const struct stat &info, uid_t user)
{
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    if (info.st_uid != user && info.st_uid != 0)
        return QStringLiteral("it belongs to another user");
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others than its owner can write to it");
    return {};
}
