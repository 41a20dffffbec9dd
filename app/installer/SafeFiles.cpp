#include "SafeFiles.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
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
