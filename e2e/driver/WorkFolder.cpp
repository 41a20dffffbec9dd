#include "WorkFolder.h"

#include "SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QString kMark = QStringLiteral(".quillset-demo");
// The list of what the run made, beside the mark, and the list while it is being rewritten.
const QString kRecord = QStringLiteral(".quillset-demo-made");
const QString kRecordDraft = QStringLiteral(".quillset-demo-made.new");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool isTheUserOrRoot(uid_t user)
{
    return user == geteuid() || user == 0;
}

// Whether no one but the user (or root) is in the group: neither as a listed member nor as the
// group of their account. A group that is not known here counts as having others in it.
bool groupIsTheUsers(gid_t id)
{
    const group *entry = getgrgid(id);
    if (!entry)
        return false;
    std::vector<QByteArray> members;
    for (char **member = entry->gr_mem; *member; ++member)
        members.emplace_back(*member);
    for (const QByteArray &member : members) {
        const passwd *account = getpwnam(member.constData());
        if (!account || !isTheUserOrRoot(account->pw_uid))
            return false;
    }
    bool alone = true;
    setpwent();
    while (const passwd *account = getpwent()) {
        if (account->pw_gid == id && !isTheUserOrRoot(account->pw_uid)) {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

// Whether anyone but the user or root may write into the folder with these facts: others, its
// group (unless the user is alone in it) or a named entry of its access control list, which the
// kernel keeps in the attribute "system.posix_acl_access" (read through fd when it is valid,
// else at path). An attribute that cannot be read or understood counts as letting others write.
bool othersMayWrite(const struct stat &info, int fd, const QByteArray &path)
{
    if (info.st_mode & S_IWOTH)
        return true;
    constexpr const char *kAccessAcl = "system.posix_acl_access";
    const auto readAcl = [&](char *into, size_t size) {
        return fd >= 0 ? fgetxattr(fd, kAccessAcl, into, size)
                       : getxattr(path.constData(), kAccessAcl, into, size);
    };
    bool groupWrites = info.st_mode & S_IWGRP;
    QByteArray acl;
    ssize_t size = readAcl(nullptr, 0);
    if (size > 0) {
        acl.resize(static_cast<int>(size));
        size = readAcl(acl.data(), static_cast<size_t>(acl.size()));
    }
    if (size < 0 && errno != ENODATA && errno != EOPNOTSUPP)
        return true;
    if (size > 0) {
        // A version word, then entries of a tag, permissions and an id, all little-endian.
        constexpr int kHeader = 4;
        constexpr int kEntry = 8;
        constexpr quint16 kNamedUser = 0x02, kOwningGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10,
                          kWrite = 0x02;
        acl.resize(static_cast<int>(size));
        const auto *bytes = reinterpret_cast<const uchar *>(acl.constData());
        if (size < kHeader || (size - kHeader) % kEntry != 0 ||
            qFromLittleEndian<quint32>(bytes) != 2)
            return true;
        quint16 mask = kWrite;
        quint16 owningGroup = 0;
        std::vector<std::pair<quint16, quint32>> writers;
        for (ssize_t at = kHeader; at < size; at += kEntry) {
            const quint16 tag = qFromLittleEndian<quint16>(bytes + at);
            const quint16 permissions = qFromLittleEndian<quint16>(bytes + at + 2);
            const quint32 id = qFromLittleEndian<quint32>(bytes + at + 4);
            if (tag == kMask)
                mask = permissions;
            else if (tag == kOwningGroup)
                owningGroup = permissions;
            else if ((tag == kNamedUser || tag == kNamedGroup) && (permissions & kWrite))
                writers.emplace_back(tag, id);
        }
        if (!(mask & kWrite))
            writers.clear();
        for (const auto &[tag, id] : writers) {
            if (tag == kNamedUser ? !isTheUserOrRoot(id) : !groupIsTheUsers(id))
                return true;
        }
        // With a list, the mode's group bits are its mask; the owning group has its own entry.
        groupWrites = (owningGroup & mask & kWrite) != 0;
    }
    return groupWrites && !groupIsTheUsers(info.st_gid);
}

QString chooseAnother()
{
    return QStringLiteral("; choose another folder with --work DIR");
}

// Empty when the folder is missing, or is the user's own and no one else may change it;
// otherwise why the demo may not use it. A link in its place is never followed.
QString whyNotTheUsers(const QString &path)
{
    const FileDescriptor folder(
        open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info
    {};
    if (!folder.isValid()) {
        if (errno == ENOENT)
            return QString();
        if (errno == ELOOP || errno == ENOTDIR)
            return QStringLiteral("%1 is not a folder that the demo made").arg(path);
        return QStringLiteral("cannot look at %1").arg(path);
    }
    if (fstat(folder.get(), &info) != 0)
        return QStringLiteral("cannot look at %1").arg(path);
    if (info.st_uid != geteuid() || othersMayWrite(info, folder.get(), QByteArray()))
        return QStringLiteral("%1 is not a folder of yours that only you can change").arg(path) +
               chooseAnother();
    return QString();
}

// Empty when no one but the user or root can move the folder away or put another in its place:
// every folder above it belongs to one of them and, unless it is sticky, no one else may write
// into it. The folders above are made when missing; both the path as named and the folders its
// links lead to are looked at.
QString whyNotASafePlace(const QString &folder)
{
    const QString parent = QDir::cleanPath(folder + QStringLiteral("/.."));
    if (!QDir().mkpath(parent))
        return QStringLiteral("cannot make the folder %1").arg(parent);
    QStringList places = {parent};
    if (char *real = realpath(encoded(parent).constData(), nullptr)) {
        places.append(QFile::decodeName(real));
        std::free(real);
    } else {
        return QStringLiteral("cannot look at %1").arg(parent);
    }
    for (const QString &place : places) {
        const QStringList steps = place.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString above = QStringLiteral("/");
        for (int step = 0; step <= steps.size(); ++step) {
            if (step > 0)
                above = QDir::cleanPath(above + QLatin1Char('/') + steps[step - 1]);
            struct stat info
            {};
            if (stat(encoded(above).constData(), &info) != 0)
                return QStringLiteral("cannot look at %1").arg(above);
            if (!isTheUserOrRoot(info.st_uid) ||
                (!(info.st_mode & S_ISVTX) && othersMayWrite(info, -1, encoded(above))))
                return QStringLiteral("%1 lies in %2, a folder that others may change")
                           .arg(folder, above) +
                       chooseAnother();
        }
    }
    return QString();
}

// What an entry is, as the list keeps it: "folder", "file <size> <time>", "link <target>" or
// "other". A file's size or time that differs from the list's makes it the user's.
QByteArray describe(int folder, const char *name, const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return QByteArrayLiteral("folder");
    if (S_ISREG(info.st_mode)) {
        QByteArray description = QByteArrayLiteral("file ");
        description += QByteArray::number(static_cast<qint64>(info.st_size));
        description += ' ';
        description += QByteArray::number(static_cast<qint64>(info.st_mtim.tv_sec));
        description += '.';
        description += QByteArray::number(static_cast<qint64>(info.st_mtim.tv_nsec));
        return description;
    }
    if (S_ISLNK(info.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = readlinkat(folder, name, target, sizeof target);
        return QByteArrayLiteral("link ") +
               QByteArray(target, length < 0 ? 0 : static_cast<int>(length)).toPercentEncoding();
    }
    return QByteArrayLiteral("other");
}

bool isBookkeeping(const QByteArray &path)
{
    return path == encoded(kMark) || path == encoded(kRecord) || path == encoded(kRecordDraft);
}

// Calls visit(path, description) for each entry below folder in order of their names, paths
// relative to the walk's start; goes into a folder (never a link) when visit says so. False when
// a folder could not be read.
template<typename Visit>
bool walk(int folder, const QByteArray &prefix, const Visit &visit)
{
    const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = copy < 0 ? nullptr : fdopendir(copy);
    if (!listing) {
        if (copy >= 0)
            close(copy);
        return false;
    }
    std::vector<QByteArray> names;
    while (const dirent *entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    for (const QByteArray &name : names) {
        struct stat info
        {};
        if (fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        const QByteArray path = prefix + name;
        if (!visit(path, describe(folder, name.constData(), info)) || !S_ISDIR(info.st_mode))
            continue;
        const FileDescriptor inner(
            openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!inner.isValid() || !walk(inner.get(), path + '/', visit))
            return false;
    }
    return true;
}

// The run's list of what it made, path to description; nothing when there is none.
std::optional<QMap<QByteArray, QByteArray>> readRecord(int folder)
{
    const FileDescriptor file(
        openat(folder, encoded(kRecord).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    QByteArray content;
    QString problem;
    if (!file.isValid() || !readWholeFile(file, content, problem))
        return std::nullopt;
    QMap<QByteArray, QByteArray> record;
    for (const QByteArray &line : content.split('\n')) {
        const int space = line.indexOf(' ');
        if (space > 0)
            record.insert(QByteArray::fromPercentEncoding(line.left(space)), line.mid(space + 1));
    }
    return record;
}

bool exists(int folder, const QString &name)
{
    struct stat info
    {};
    return fstatat(folder, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Empty when the folder is missing, empty or holds only what a demo run listed as its own;
// otherwise why it may not be touched.
QString whyNotTheDemos(const QString &path)
{
    if (QString why = whyNotTheUsers(path); !why.isEmpty())
        return why;
    const FileDescriptor folder(
        open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isValid())
        return errno == ENOENT ? QString() : QStringLiteral("cannot look at %1").arg(path);
    QStringList held;
    QStringList foreign;
    const bool marked = exists(folder.get(), kMark);
    const std::optional<QMap<QByteArray, QByteArray>> record = readRecord(folder.get());
    const bool read = walk(folder.get(), QByteArray(),
                           [&](const QByteArray &name, const QByteArray &description) {
                               if (name.indexOf('/') < 0 && !isBookkeeping(name))
                                   held.append(QFile::decodeName(name));
                               if (!marked || !record || isBookkeeping(name))
                                   return false;
                               if (record->value(name) == description)
                                   return true;
                               foreign.append(QFile::decodeName(name));
                               return false;
                           });
    if (!read)
        return QStringLiteral("cannot look at everything %1 holds").arg(path);
    if (!marked)
        foreign = held;
    else if (!record && !held.isEmpty())
        return QStringLiteral("%1 was left by an older demo run, which kept no list of the files "
                              "it made: remove it yourself if nothing in it is yours")
                   .arg(path) +
               chooseAnother();
    if (foreign.isEmpty())
        return QString();
    constexpr int kNamed = 5;
    QString names = foreign.mid(0, kNamed).join(QStringLiteral(", "));
    if (foreign.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(foreign.size() - kNamed);
    return QStringLiteral("%1 holds files that the demo did not make or that changed since (%2)")
               .arg(path, names) +
           chooseAnother() + QStringLiteral(", or move them away");
}

bool writeAll(int fd, const QByteArray &content)
{
    qint64 written = 0;
    while (written < content.size()) {
        const ssize_t now =
            write(fd, content.constData() + written, static_cast<size_t>(content.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// A file of the run's, made or emptied inside folder, never through a link in its place.
FileDescriptor openToWrite(int folder, const QByteArray &name)
{
    FileDescriptor file(openat(folder, name.constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                               0644));
    struct stat info
    {};
    if (file.isValid() &&
        (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()))
        return {};
    return file;
}

} // namespace

bool prepareWorkFolder(const QString &folder, QString *previous, QString *error)
{
    previous->clear();
    const QString moved = folder + QStringLiteral("-previous");
    *error = whyNotASafePlace(folder);
    if (error->isEmpty())
        *error = whyNotTheDemos(folder);
    if (!error->isEmpty())
        return false;
    const QStringList held = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
    if (!held.isEmpty()) {
        *error = whyNotTheDemos(moved);
        if (!error->isEmpty())
            return false;
        // Nothing may have taken the place of the removed folder when this one moves there.
        if (!QDir(moved).removeRecursively() ||
            (renameat2(AT_FDCWD, encoded(folder).constData(), AT_FDCWD, encoded(moved).constData(),
                       RENAME_NOREPLACE) != 0 &&
             (errno != EINVAL ||
              rename(encoded(folder).constData(), encoded(moved).constData()) != 0))) {
            *error = QStringLiteral("cannot move the previous run's files from %1 to %2")
                         .arg(folder, moved);
            return false;
        }
        *previous = moved;
    }
    if (mkdir(encoded(folder).constData(), 0755) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    // Someone else may have made it first.
    *error = whyNotTheUsers(folder);
    if (!error->isEmpty())
        return false;
    return writeWorkFile(folder, kMark, QByteArray(), error) && recordWorkFolder(folder, error);
}

bool recordWorkFolder(const QString &folder, QString *error)
{
    const FileDescriptor work(
        open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!work.isValid() || !exists(work.get(), kMark)) {
        *error = QStringLiteral("%1 is not a folder that the demo made").arg(folder);
        return false;
    }
    QByteArray record;
    const bool read =
        walk(work.get(), QByteArray(), [&](const QByteArray &path, const QByteArray &description) {
            if (isBookkeeping(path))
                return false;
            record += path.toPercentEncoding("/");
            record += ' ';
            record += description;
            record += '\n';
            return true;
        });
    const FileDescriptor draft = openToWrite(work.get(), encoded(kRecordDraft));
    if (!read || !draft.isValid() || !writeAll(draft.get(), record) ||
        renameat(work.get(), encoded(kRecordDraft).constData(), work.get(),
                 encoded(kRecord).constData()) != 0) {
        *error = QStringLiteral("cannot list what %1 holds").arg(folder);
        return false;
    }
    return true;
}

bool writeWorkFile(const QString &folder, const QString &relativePath, const QByteArray &content,
                   QString *error)
{
    const QString file = folder + QLatin1Char('/') + relativePath;
    const QStringList steps = relativePath.split(QLatin1Char('/'));
    if (steps.contains(QString()) || steps.contains(QStringLiteral(".")) ||
        steps.contains(QStringLiteral(".."))) {
        *error = QStringLiteral("cannot write %1").arg(file);
        return false;
    }
    FileDescriptor at(
        open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    QString reached = folder;
    for (int step = 0; at.isValid() && step + 1 < steps.size(); ++step) {
        const QByteArray name = encoded(steps[step]);
        reached += QLatin1Char('/') + steps[step];
        if (mkdirat(at.get(), name.constData(), 0755) != 0 && errno != EEXIST)
            break;
        FileDescriptor inner(
            openat(at.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info
        {};
        if (inner.isValid() && (fstat(inner.get(), &info) != 0 || info.st_uid != geteuid() ||
                                othersMayWrite(info, inner.get(), QByteArray()))) {
            *error = QStringLiteral("cannot write %1: %2 is not a folder of yours that only you "
                                    "can change")
                         .arg(file, reached);
            return false;
        }
        at = std::move(inner);
    }
    const FileDescriptor out =
        at.isValid() ? openToWrite(at.get(), encoded(steps.last())) : FileDescriptor();
    if (!out.isValid() || !writeAll(out.get(), content)) {
        *error = QStringLiteral("cannot write %1, or a link or someone else's file is in its "
                                "way")
                     .arg(file);
        return false;
    }
    return true;
}
