#include "SafeFiles.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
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

namespace {

// The user id a value of PKEXEC_UID or SUDO_UID names: plain decimal digits, as the elevation
// tools write it; none for anything else.
std::optional<uid_t> namedUser(const char *value)
{
    const std::size_t length = std::strlen(value);
    if (length == 0 || length > 10 || std::strspn(value, "0123456789") != length)
        return std::nullopt;
    const unsigned long long named = std::strtoull(value, nullptr, 10);
    if (named >= static_cast<unsigned long long>(kNoUser))
        return std::nullopt;
    return static_cast<uid_t>(named);
}

} // namespace

uid_t invokingUser()
{
    const uid_t real = getuid();
    if (real != 0)
        return real;
    // The elevation tools set these themselves and clear what the user passed in. Every entry
    // of either name counts, duplicates too, so that no reading of the environment can find
    // another user than this one: a value that is no user id, or two that differ, name no one.
    std::optional<uid_t> user;
    for (char **entry = environ; entry && *entry; ++entry) {
        for (const char *name : {"PKEXEC_UID=", "SUDO_UID="}) {
            const std::size_t length = std::strlen(name);
            if (std::strncmp(*entry, name, length) != 0)
                continue;
            const std::optional<uid_t> named = namedUser(*entry + length);
            if (!named || (user && *user != *named))
                return kNoUser;
            user = named;
        }
    }
    return user.value_or(0);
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
    constexpr int placeOnly = O_PATH | O_DIRECTORY | O_CLOEXEC;
    FileDescriptor folder(::open("/", placeOnly));
    for (const QString &step : steps) {
        if (!folder.isValid())
            break;
        const int next =
            ::openat(folder.get(), QFile::encodeName(step).constData(), placeOnly | O_NOFOLLOW);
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

// The identity calls below go to the kernel directly: it keeps them per thread, whereas the C
// library's setgroups changes every thread of the process.
bool setThreadGroups(const std::vector<gid_t> &groups)
{
    return syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

// setfsuid and setfsgid answer the previous value; an invalid one changes nothing.
uid_t currentFsuid()
{
    return static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1)));
}

gid_t currentFsgid()
{
    return static_cast<gid_t>(setfsgid(static_cast<gid_t>(-1)));
}

// The calling thread's capability sets, read and written with the kernel's calls on the thread
// itself (pid 0): each thread has its own.
using CapabilityData = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;
static_assert(std::tuple_size<decltype(FileSystemIdentity::capabilities)>::value ==
              _LINUX_CAPABILITY_U32S_3);

bool readCapabilities(CapabilityData &data)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data.data()) == 0;
}

bool effectiveCapabilities(std::array<std::uint32_t, 2> &effective)
{
    CapabilityData data{};
    if (!readCapabilities(data))
        return false;
    for (size_t i = 0; i < data.size(); ++i)
        effective[i] = data[i].effective;
    return true;
}

// Whether the thread's effective capabilities are now the given ones; the permitted and the
// inheritable sets stay as they are, so that what is given up here can be taken back.
bool setEffectiveCapabilities(const std::array<std::uint32_t, 2> &effective)
{
    CapabilityData data{};
    if (!readCapabilities(data))
        return false;
    for (size_t i = 0; i < data.size(); ++i)
        data[i].effective = effective[i];
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<std::uint32_t, 2> now{};
    return syscall(SYS_capset, &header, data.data()) == 0 && effectiveCapabilities(now) &&
           now == effective;
}

// Of the effective capabilities, those that switch the thread's identity back: setting its
// file-system user and group and its groups. They reach no file.
std::array<std::uint32_t, 2> switchingCapabilities(const std::array<std::uint32_t, 2> &effective)
{
    std::array<std::uint32_t, 2> kept{};
    for (const int capability : {CAP_SETUID, CAP_SETGID})
        kept[CAP_TO_INDEX(capability)] |= CAP_TO_MASK(capability);
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i] &= effective[i];
    return kept;
}

bool currentIdentity(FileSystemIdentity &identity)
{
    identity.user = currentFsuid();
    identity.group = currentFsgid();
    const int count = getgroups(0, nullptr);
    identity.groups.resize(static_cast<size_t>(std::max(count, 0)));
    return count >= 0 && getgroups(count, identity.groups.data()) == count &&
           effectiveCapabilities(identity.capabilities);
}

// Whether the thread now has the identity. The capabilities come last: the switches before them
// need theirs, and a change of the file-system user raises or clears some of them by itself.
bool takeIdentity(const FileSystemIdentity &identity)
{
    if (!setThreadGroups(identity.groups))
        return false;
    setfsgid(identity.group);
    setfsuid(identity.user);
    return currentFsuid() == identity.user && currentFsgid() == identity.group &&
           setEffectiveCapabilities(identity.capabilities);
}

// The innermost switch of the calling thread.
thread_local ActingAsUser *currentSwitch = nullptr;

// The primary and supplementary groups of user; false when the user has no account.
bool groupsOf(uid_t user, gid_t &primary, std::vector<gid_t> &groups)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    if (!found)
        return false;
    primary = entry.pw_gid;
    int count = 32;
    groups.resize(static_cast<size_t>(count));
    while (getgrouplist(entry.pw_name, primary, groups.data(), &count) < 0) {
        if (static_cast<size_t>(count) <= groups.size())
            return false;
        groups.resize(static_cast<size_t>(count));
    }
    groups.resize(static_cast<size_t>(count));
    return true;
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

ActingAsUser::ActingAsUser(uid_t user)
{
    if (geteuid() != 0 || user == 0)
        return;
    m_user.user = user;
    if (!groupsOf(user, m_user.group, m_user.groups) || !currentIdentity(m_saved)) {
        m_valid = false;
        return;
    }
    m_user.capabilities = switchingCapabilities(m_saved.capabilities);
    m_switched = true;
    m_outer = std::exchange(currentSwitch, this);
    m_valid = takeIdentity(m_user);
}

ActingAsUser::~ActingAsUser()
{
    if (!m_switched)
        return;
    currentSwitch = m_outer;
    // Going on with another identity than the administrator's would act for the wrong user.
    if (!takeIdentity(m_saved))
        std::abort();
}

ActingAsAdministrator::ActingAsAdministrator()
    : m_switch(currentSwitch)
{
    // A write that is not granted fails as the user's would and is reported as such.
    if (m_switch)
        takeIdentity(m_switch->m_saved);
}

ActingAsAdministrator::~ActingAsAdministrator()
{
    // Looking on with the administrator's rights would show the user what is not theirs to see.
    if (m_switch && !takeIdentity(m_switch->m_user))
        std::abort();
}

QString foreignFileReason(const struct stat &info, uid_t user)
{
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    if (info.st_uid != user)
        return QStringLiteral("it belongs to another user");
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others than its owner can write to it");
    return {};
}
