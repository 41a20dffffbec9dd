#include "WorkFolder.h"

#include "SafeFiles.h"

#include <protocol/ToolModes.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <fnmatch.h>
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

// What a listed attribute of a file holds, read through fd when it is valid, else at path: empty
// when it has none; nothing when it cannot be read.
std::optional<QByteArray> attribute(int fd, const QByteArray &path, const char *name)
{
    const auto readInto = [&](char *into, size_t size) {
        return fd >= 0 ? fgetxattr(fd, name, into, size)
                       : getxattr(path.constData(), name, into, size);
    };
    QByteArray value;
    ssize_t size = readInto(nullptr, 0);
    if (size > 0) {
        value.resize(static_cast<int>(size));
        size = readInto(value.data(), static_cast<size_t>(value.size()));
    }
    if (size < 0)
        return errno == ENODATA || errno == EOPNOTSUPP ? std::optional<QByteArray>(QByteArray())
                                                       : std::nullopt;
    value.resize(static_cast<int>(size));
    return value;
}

// An access control list as the kernel keeps it: a version word, then entries of a tag,
// permissions and an id, all little-endian.
struct AclEntry
{
    quint16 tag;
    quint16 permissions;
    quint32 id;
};
constexpr quint16 kNamedUser = 0x02, kOwningGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10,
                  kOthers = 0x20, kWrite = 0x02;

std::optional<std::vector<AclEntry>> aclEntries(const QByteArray &acl)
{
    constexpr int kHeader = 4;
    constexpr int kEntry = 8;
    const auto *bytes = reinterpret_cast<const uchar *>(acl.constData());
    if (acl.size() < kHeader || (acl.size() - kHeader) % kEntry != 0 ||
        qFromLittleEndian<quint32>(bytes) != 2)
        return std::nullopt;
    std::vector<AclEntry> entries;
    for (int at = kHeader; at < acl.size(); at += kEntry)
        entries.push_back({qFromLittleEndian<quint16>(bytes + at),
                           qFromLittleEndian<quint16>(bytes + at + 2),
                           qFromLittleEndian<quint32>(bytes + at + 4)});
    return entries;
}

// Whether a named entry lets someone but the user, root or a group of theirs alone write.
bool namedEntryLetsOthersWrite(const AclEntry &entry)
{
    if (!(entry.permissions & kWrite))
        return false;
    if (entry.tag == kNamedUser)
        return !isTheUserOrRoot(entry.id);
    return entry.tag == kNamedGroup && !groupIsTheUsers(entry.id);
}

// Whether anyone but the user or root may write into the file or folder with these facts: others,
// its group (unless the user is alone in it) or a named entry of its access control list, which
// the kernel keeps in the attribute "system.posix_acl_access" (read through fd when it is valid,
// else at path). For a folder, also whether what is made in it later would let them: its default
// list ("system.posix_acl_default") is handed down to every new entry, its group and others'
// entries included, whatever mode the maker asked for. An attribute that cannot be read or
// understood counts as letting others write.
bool othersMayWrite(const struct stat &info, int fd, const QByteArray &path)
{
    if (info.st_mode & S_IWOTH)
        return true;
    const bool groupIsAlone = groupIsTheUsers(info.st_gid);
    bool groupWrites = info.st_mode & S_IWGRP;
    const std::optional<QByteArray> access = attribute(fd, path, "system.posix_acl_access");
    if (!access)
        return true;
    if (!access->isEmpty()) {
        const std::optional<std::vector<AclEntry>> entries = aclEntries(*access);
        if (!entries)
            return true;
        quint16 mask = kWrite;
        quint16 owningGroup = 0;
        bool namedWriters = false;
        for (const AclEntry &entry : *entries) {
            if (entry.tag == kMask)
                mask = entry.permissions;
            else if (entry.tag == kOwningGroup)
                owningGroup = entry.permissions;
            else
                namedWriters = namedWriters || namedEntryLetsOthersWrite(entry);
        }
        if ((mask & kWrite) && namedWriters)
            return true;
        // With a list, the mode's group bits are its mask; the owning group has its own entry.
        groupWrites = (owningGroup & mask & kWrite) != 0;
    }
    if (groupWrites && !groupIsAlone)
        return true;
    if (!S_ISDIR(info.st_mode))
        return false;
    const std::optional<QByteArray> inherited = attribute(fd, path, "system.posix_acl_default");
    if (!inherited)
        return true;
    if (inherited->isEmpty())
        return false;
    const std::optional<std::vector<AclEntry>> entries = aclEntries(*inherited);
    if (!entries)
        return true;
    // A new entry's mode may widen the mask it inherits: the mask does not count here.
    for (const AclEntry &entry : *entries) {
        if (namedEntryLetsOthersWrite(entry) ||
            (entry.tag == kOthers && (entry.permissions & kWrite)) ||
            (entry.tag == kOwningGroup && (entry.permissions & kWrite) &&
             !(groupIsAlone && groupIsTheUsers(getegid()))))
            return true;
    }
    return false;
}

QString chooseAnother()
{
    return QStringLiteral("; choose another folder with --work DIR");
}

// Empty when the folder open at fd is the user's own and no one else may change it, or what is
// made in it; otherwise why the demo may not use it.
QString whyNotTheUsers(int fd, const QString &path)
{
    struct stat info
    {};
    if (fstat(fd, &info) != 0)
        return QStringLiteral("cannot look at %1").arg(path);
    if (info.st_uid != geteuid() || othersMayWrite(info, fd, QByteArray()))
        return QStringLiteral("%1 is not a folder of yours that only you can change").arg(path) +
               chooseAnother();
    return QString();
}

// The folder name inside parent, opened without following a link in its place, when it is the
// user's own and no one else may change it. Invalid with *why empty when it is missing.
FileDescriptor openUsersFolder(int parent, const QString &name, const QString &path, QString *why)
{
    FileDescriptor folder(
        openat(parent, encoded(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isValid()) {
        if (errno == ENOENT)
            why->clear();
        else if (errno == ELOOP || errno == ENOTDIR)
            *why = QStringLiteral("%1 is not a folder that the demo made").arg(path);
        else
            *why = QStringLiteral("cannot look at %1").arg(path);
        return folder;
    }
    *why = whyNotTheUsers(folder.get(), path);
    return why->isEmpty() ? std::move(folder) : FileDescriptor();
}

// Makes the folder at path and those above it that are missing, each closed to others' writes
// whatever the umask.
bool makeFolders(const QString &path)
{
    const QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString made = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &step : steps) {
        made += step;
        if (mkdir(encoded(made).constData(), 0755) != 0 && errno != EEXIST)
            return false;
        made += QLatin1Char('/');
    }
    return true;
}

// Empty when no one but the user or root can move the folder away or put another in its place:
// every folder above it belongs to one of them and, unless it is sticky, no one else may write
// into it. The folders above are made when missing; both the path as named and the folders its
// links lead to are looked at.
QString whyNotASafePlace(const QString &folder)
{
    const QString parent = QDir::cleanPath(folder + QStringLiteral("/.."));
    if (!makeFolders(parent))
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

// The kinds of entry a place of the demo's layout may hold.
enum Kind : unsigned { kFolder = 1, kFile = 2, kLink = 4, kOther = 8 };

unsigned kindOf(const struct stat &info)
{
    return S_ISDIR(info.st_mode)   ? kFolder
           : S_ISREG(info.st_mode) ? kFile
           : S_ISLNK(info.st_mode) ? kLink
                                   : kOther;
}

// A place in the work folder where the demo or the programs it starts put things.
struct Place
{
    QByteArray pattern; // shell pattern of the path inside the work folder
    unsigned kinds;
    bool deep;          // the pattern's "*" matches across folders too
    bool programsWrite; // the host or the application may write here after the run's last list
};

// Everything a demo run makes, and nothing else: the stand-in installation, the samples' copies,
// the pictures and the host's transcript, and what the programs it starts keep in their
// temporary, settings and runtime folders (HostSession::environment): logs, settings, the
// dialogs' lists of controls, sockets.
const std::vector<Place> &layout()
{
    static const std::vector<Place> places = [] {
        std::vector<Place> all = {
            {"Applications", kFolder, false, false},
            {"Applications/*", kFolder | kFile | kLink, true, false},
            {"config", kFolder, false, true},
            {"config/Norvane", kFolder, false, true},
            {"config/Norvane/*", kFile, false, true},
            {"controls", kFolder, false, true},
            {"controls/controls-*.txt", kFile, false, true},
            {"documents", kFolder, false, false},
            {"documents/*.ai", kFile, false, false},
            {"documents/README.md", kFile, false, false},
            {"documents/Linked", kFolder, false, false},
            {"documents/Linked/*", kFile | kLink, false, false},
            // What the collecting tool gathers: the document, its fonts and its placed files.
            {"documents/collected", kFolder, false, false},
            {"documents/collected/*.ai", kFile, false, false},
            {"documents/collected/Fonts", kFolder, false, false},
            {"documents/collected/Fonts/*", kFile, false, false},
            {"documents/collected/Linked", kFolder, false, false},
            {"documents/collected/Linked/*", kFile | kLink, false, false},
            {"host.txt", kFile, false, false},
            {"runtime", kFolder, false, true},
            {"runtime/*", kFolder | kFile | kOther, true, true},
            {"screenshots", kFolder, false, false},
            {"screenshots/*.png", kFile, false, false},
            {"tmp", kFolder, false, true},
            {"tmp/Quillset", kFolder, false, true},
            {"tmp/Quillset-*", kFolder, false, true},
        };
        // The logs: the plug-in's, the application's output, and the application's own, named
        // after its mode.
        std::vector<QByteArray> logs = {"plugin-*", "application-output", "installer-ui",
                                        "installer-backend"};
        for (const char *mode : protocol::modes::all)
            logs.emplace_back(mode);
        for (const QByteArray &log : logs)
            all.push_back({"tmp/Quillset*/" + log + ".txt", kFile, false, true});
        return all;
    }();
    return places;
}

const Place *placeOf(const QByteArray &path, const struct stat &info)
{
    for (const Place &place : layout()) {
        if ((place.kinds & kindOf(info)) &&
            fnmatch(place.pattern.constData(), path.constData(),
                    place.deep ? 0 : FNM_PATHNAME | FNM_PERIOD) == 0)
            return &place;
    }
    return nullptr;
}

// What an entry is, as the list keeps it: "folder", "file <size> <mtime> <ctime> <inode>",
// "link <target>" or "other". Any change to a file, its time set back or not, shows in its
// change time; a file put in its place has another inode.
QByteArray describe(int folder, const char *name, const struct stat &info)
{
    const auto time = [](const timespec &at) {
        return QByteArray::number(static_cast<qint64>(at.tv_sec)) + '.' +
               QByteArray::number(static_cast<qint64>(at.tv_nsec));
    };
    if (S_ISDIR(info.st_mode))
        return QByteArrayLiteral("folder");
    if (S_ISREG(info.st_mode)) {
        QByteArray description = QByteArrayLiteral("file ");
        description += QByteArray::number(static_cast<qint64>(info.st_size));
        description += ' ';
        description += time(info.st_mtim);
        description += ' ';
        description += time(info.st_ctim);
        description += ' ';
        description += QByteArray::number(static_cast<quint64>(info.st_ino));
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

// Whether someone but the user may change the entry name of folder, whose facts are info: its
// owner is another, or its mode or access lists let others write into it (or, for a folder, into
// what is made in it). A link cannot be changed, only replaced by who may write into its folder.
bool othersMayChange(int folder, const char *name, const struct stat &info)
{
    if (info.st_uid != geteuid())
        return true;
    if (S_ISLNK(info.st_mode))
        return false;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const FileDescriptor entry(
        openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat now
    {};
    return !entry.isValid() || fstat(entry.get(), &now) != 0 || now.st_ino != info.st_ino ||
           now.st_dev != info.st_dev || othersMayWrite(now, entry.get(), QByteArray());
}

// Calls visit(folder, name, path, info) for each entry below folder in order of their names,
// paths relative to the walk's start; goes into a folder (never a link) when visit says so.
// False when a folder could not be read.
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
        if (!visit(folder, name, path, info) || !S_ISDIR(info.st_mode))
            continue;
        const FileDescriptor inner(
            openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened
        {};
        if (!inner.isValid() || fstat(inner.get(), &opened) != 0 || opened.st_ino != info.st_ino ||
            opened.st_dev != info.st_dev || !walk(inner.get(), path + '/', visit))
            return false;
    }
    return true;
}

// The run's list of what it made, path to description: nothing when there is none, or when what
// has its name is no file of the user's (it is opened without following a link or waiting for a
// writer).
std::optional<QMap<QByteArray, QByteArray>> readRecord(int folder)
{
    const FileDescriptor file(openat(folder, encoded(kRecord).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info
    {};
    QByteArray content;
    QString problem;
    if (!file.isValid() || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid() || !readWholeFile(file, content, problem))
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

// What a walk of a work folder finds about one entry.
enum class Verdict { Demos, Foreign, Changeable };

// Whether the entry (path inside the work folder, in folder as name) is one the demo made: a file
// of its own where its layout puts it, listed by the run and unchanged since, or where the
// programs it starts write (they may have written it after the run's last list). The mark and
// the lists are files of the user's, nothing hides behind their names. No entry someone else may
// change counts as the demo's.
Verdict judge(const QMap<QByteArray, QByteArray> &record, int folder, const QByteArray &name,
              const QByteArray &path, const struct stat &info)
{
    if (othersMayChange(folder, name.constData(), info))
        return Verdict::Changeable;
    if (isBookkeeping(path))
        return S_ISREG(info.st_mode) ? Verdict::Demos : Verdict::Foreign;
    const Place *place = placeOf(path, info);
    if (!place)
        return Verdict::Foreign;
    if (place->programsWrite && !S_ISLNK(info.st_mode))
        return Verdict::Demos;
    const auto listed = record.constFind(path);
    return listed != record.constEnd() && *listed == describe(folder, name.constData(), info)
               ? Verdict::Demos
               : Verdict::Foreign;
}

QString named(const QStringList &paths)
{
    constexpr int kNamed = 5;
    QString names = paths.mid(0, kNamed).join(QStringLiteral(", "));
    if (paths.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(paths.size() - kNamed);
    return names;
}

// Empty when the work folder open at fd (named path) is empty or holds only what a demo run
// made; otherwise why it may not be touched.
QString whyNotTheDemos(int fd, const QString &path)
{
    QStringList held;
    QStringList foreign;
    QStringList changeable;
    const bool marked = exists(fd, kMark);
    const std::optional<QMap<QByteArray, QByteArray>> record = readRecord(fd);
    const bool read = walk(
        fd, QByteArray(),
        [&](int folder, const QByteArray &name, const QByteArray &at, const struct stat &info) {
            if (at.indexOf('/') < 0 && !isBookkeeping(at))
                held.append(QFile::decodeName(at));
            Verdict verdict =
                judge(record.value_or(QMap<QByteArray, QByteArray>()), folder, name, at, info);
            // A folder without the mark is no run's at all.
            if (verdict == Verdict::Demos && !marked && !isBookkeeping(at))
                verdict = Verdict::Foreign;
            if (verdict == Verdict::Changeable)
                changeable.append(QFile::decodeName(at));
            else if (verdict == Verdict::Foreign)
                foreign.append(QFile::decodeName(at));
            return verdict == Verdict::Demos;
        });
    if (!read)
        return QStringLiteral("cannot look at everything %1 holds").arg(path);
    if (!changeable.isEmpty())
        return QStringLiteral("%1 holds files that others may change (%2)")
                   .arg(path, named(changeable)) +
               chooseAnother();
    if (marked && !record && !held.isEmpty())
        return QStringLiteral("%1 was left by an older demo run, which kept no list of the files "
                              "it made, or its list is no file: remove it yourself if nothing in "
                              "it is yours")
                   .arg(path) +
               chooseAnother();
    if (foreign.isEmpty())
        return QString();
    return QStringLiteral("%1 holds files that the demo did not make or that changed since (%2)")
               .arg(path, named(foreign)) +
           chooseAnother() + QStringLiteral(", or move them away");
}

// Removes what the folder open at fd holds, through descriptors only and following no link, entry
// by entry as judged again now: an entry that is not the demo's stops the removal.
bool removeContents(int fd)
{
    const std::optional<QMap<QByteArray, QByteArray>> record = readRecord(fd);
    if (!record)
        return false;
    bool removed = true;
    std::vector<std::pair<int, QByteArray>> folders;
    // Files go as they are met; a folder once its contents are gone, deepest first.
    std::vector<FileDescriptor> held;
    const bool read = walk(
        fd, QByteArray(),
        [&](int folder, const QByteArray &name, const QByteArray &at, const struct stat &info) {
            if (!removed || judge(*record, folder, name, at, info) != Verdict::Demos) {
                removed = false;
                return false;
            }
            if (S_ISDIR(info.st_mode)) {
                held.emplace_back(fcntl(folder, F_DUPFD_CLOEXEC, 0));
                folders.emplace_back(held.back().get(), name);
                return true;
            }
            // The list goes last: without it, a folder half removed is not taken for the demo's.
            if (at == encoded(kRecord))
                return false;
            removed = unlinkat(folder, name.constData(), 0) == 0;
            return false;
        });
    for (auto folder = folders.rbegin(); removed && folder != folders.rend(); ++folder)
        removed = folder->first >= 0 &&
                  unlinkat(folder->first, folder->second.constData(), AT_REMOVEDIR) == 0;
    return read && removed && unlinkat(fd, encoded(kRecord).constData(), 0) == 0;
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
    // A file of that name goes first and a new one is made: writing over it would also write
    // every other name it has, a hard link outside the work folder among them.
    struct stat there
    {};
    if (fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(there.st_mode) || unlinkat(folder, name.constData(), 0) != 0)
            return {};
    } else if (errno != ENOENT) {
        return {};
    }
    FileDescriptor file(openat(folder, name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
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
    if (!error->isEmpty())
        return false;
    // Both folders are reached from their parent's descriptor, never again by path: what was
    // looked at is what is moved or removed.
    const QString parentPath = QDir::cleanPath(folder + QStringLiteral("/.."));
    const QString name = QFileInfo(folder).fileName();
    const QString movedName = name + QStringLiteral("-previous");
    const FileDescriptor parent(
        open(encoded(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isValid() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        *error = QStringLiteral("cannot look at %1").arg(folder);
        return false;
    }
    {
        const FileDescriptor work = openUsersFolder(parent.get(), name, folder, error);
        if (!error->isEmpty())
            return false;
        if (work.isValid()) {
            *error = whyNotTheDemos(work.get(), folder);
            if (!error->isEmpty())
                return false;
        }
        const auto movedAway = [&] {
            *error = QStringLiteral("cannot move the previous run's files from %1 to %2")
                         .arg(folder, moved);
            return false;
        };
        bool holdsAnything = false;
        if (work.isValid())
            walk(work.get(), QByteArray(),
                 [&](int, const QByteArray &, const QByteArray &, const struct stat &) {
                     holdsAnything = true;
                     return false;
                 });
        if (holdsAnything) {
            const FileDescriptor before = openUsersFolder(parent.get(), movedName, moved, error);
            if (!error->isEmpty())
                return false;
            if (before.isValid()) {
                *error = whyNotTheDemos(before.get(), moved);
                if (!error->isEmpty())
                    return false;
                if (!removeContents(before.get()) ||
                    unlinkat(parent.get(), encoded(movedName).constData(), AT_REMOVEDIR) != 0)
                    return movedAway();
            }
            // Whatever took the place of the removed folder meanwhile stays where it is.
            if (renameat2(parent.get(), encoded(name).constData(), parent.get(),
                          encoded(movedName).constData(), RENAME_NOREPLACE) != 0 &&
                (errno != EINVAL || exists(parent.get(), movedName) ||
                 renameat(parent.get(), encoded(name).constData(), parent.get(),
                          encoded(movedName).constData()) != 0))
                return movedAway();
            *previous = moved;
        }
    }
    if (mkdirat(parent.get(), encoded(name).constData(), 0755) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    // Someone else may have made it first.
    const FileDescriptor work = openUsersFolder(parent.get(), name, folder, error);
    if (!work.isValid() && error->isEmpty())
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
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
    // Only what lies where the demo's layout puts things is listed: anything else is the user's.
    QByteArray record;
    const bool read =
        walk(work.get(), QByteArray(),
             [&](int at, const QByteArray &name, const QByteArray &path, const struct stat &info) {
                 if (isBookkeeping(path) || othersMayChange(at, name.constData(), info) ||
                     !placeOf(path, info))
                     return false;
                 record += path.toPercentEncoding("/");
                 record += ' ';
                 record += describe(at, name.constData(), info);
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
