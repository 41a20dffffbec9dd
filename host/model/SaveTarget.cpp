#include "host/model/SaveTarget.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/random.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace host::model::detail {

namespace fs = std::filesystem;

Descriptor::Descriptor(Descriptor &&other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int Descriptor::close()
{
    const int closed = ::close(std::exchange(fd_, -1));
    return closed == 0 ? 0 : errno;
}

namespace {

[[noreturn]] void fail(int error)
{
    throw SaveProblem(std::strerror(error));
}

Descriptor openAt(int folder, const char *name, int flags, mode_t mode = 0)
{
    int fd = -1;
    do
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return Descriptor(fd);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Adds the names of `path` to `pending`, where the next name to walk is the last; a path that
// ends in "/" ends in the folder itself.
void addNames(std::vector<std::string> &pending, const std::string &path)
{
    std::vector<std::string> names;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at)
            names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (!path.empty() && path.back() == '/')
        names.emplace_back(".");
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

// Whether a link in a folder may lead the save elsewhere: not one that another user planted in a
// folder that all may write and that keeps its entries for their owners, where they may have put
// it to make the saver replace a file of theirs.
bool followable(const struct stat &folder, const struct stat &link)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

// What the link held open as `link` says.
std::string linkText(int link)
{
    std::array<char, PATH_MAX> text{};
    const ssize_t size = ::readlinkat(link, "", text.data(), text.size());
    if (size < 0)
        fail(errno);
    if (static_cast<std::size_t>(size) == text.size())
        fail(ENAMETOOLONG);
    return std::string(text.data(), static_cast<std::size_t>(size));
}

// Six characters that no one can foresee, from the characters a file name may hold anywhere.
std::string randomSuffix(std::size_t size)
{
    static constexpr char kCharacters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<unsigned char> bytes(size);
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char &byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (const unsigned char byte : bytes)
        suffix += kCharacters[byte % (sizeof kCharacters - 1)];
    return suffix;
}

constexpr std::size_t kSuffixSize = 6;

} // namespace

SaveTarget::SaveTarget(const std::string &path)
{
    if (path.empty())
        fail(ENOENT);
    const bool absolute = path.front() == '/';
    folder_ = openAt(AT_FDCWD, absolute ? "/" : ".", O_PATH | O_DIRECTORY);
    if (!folder_.valid())
        fail(errno);
    fs::path shownFolder = absolute ? "/" : "";
    std::vector<std::string> pending;
    addNames(pending, path);
    int links = 0;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        const bool last = pending.empty();
        if (name == "." && !last)
            continue;
        Descriptor found = openAt(folder(), name.c_str(), O_PATH | O_NOFOLLOW);
        if (!found.valid()) {
            if (errno != ENOENT || !last)
                fail(errno);
            name_ = name; // a new file
            break;
        }
        struct stat facts
        {};
        if (::fstat(found.get(), &facts) != 0)
            fail(errno);
        const fs::path shownName = (shownFolder.empty() ? fs::path(".") : shownFolder) / name;
        if (S_ISLNK(facts.st_mode)) {
            struct stat folderFacts
            {};
            if (::fstat(folder(), &folderFacts) != 0)
                fail(errno);
            if (!followable(folderFacts, facts)) {
                std::string problem = "'";
                problem += shownName.string();
                problem += "' is another user's link in a folder that all may write, and saving "
                           "does not follow it";
                throw SaveProblem(problem);
            }
            if (++links > kMaxLinks)
                fail(ELOOP);
            const std::string next = linkText(found.get());
            if (next.empty())
                fail(ENOENT);
            if (next.front() == '/') {
                folder_ = openAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY);
                if (!folder_.valid())
                    fail(errno);
                shownFolder = "/";
            }
            addNames(pending, next);
        } else if (!last) {
            if (!S_ISDIR(facts.st_mode))
                fail(ENOTDIR);
            folder_ = std::move(found);
            shownFolder = shownFolder / name;
        } else {
            name_ = name;
            existing_ = facts;
        }
    }
    shownFolder_ = shownFolder.string();
}

std::string SaveTarget::shown(const std::string &entry) const
{
    return ((shownFolder_.empty() ? fs::path(".") : fs::path(shownFolder_)) / entry).string();
}

Descriptor SaveTarget::openExisting(int flags) const
{
    Descriptor fd = openAt(folder(), name_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK);
    if (!fd.valid()) {
        // A link, a device without a reader or no file at all: something else has the name now.
        if (errno == ELOOP || errno == ENXIO || errno == ENOENT)
            throw SaveProblem(kMovedMeanwhile);
        return fd;
    }
    struct stat facts
    {};
    if (::fstat(fd.get(), &facts) != 0)
        fail(errno);
    if (!existing_ || !sameFile(facts, *existing_))
        throw SaveProblem(kMovedMeanwhile);
    return fd;
}

void SaveTarget::checkUnchanged() const
{
    struct stat facts
    {};
    if (::fstatat(folder(), name_.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT && !existing_)
            return;
        if (errno != ENOENT)
            fail(errno);
    } else if (existing_ && sameFile(facts, *existing_)) {
        return;
    }
    throw SaveProblem(kMovedMeanwhile);
}

SaveTarget::Temporary SaveTarget::makeTemporary() const
{
    const long limit = ::fpathconf(folder(), _PC_NAME_MAX);
    const std::string prefix = temporaryPrefix(
        name_, kSuffixSize, limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX});
    for (int tries = 0;; ++tries) {
        std::string name = prefix;
        name += randomSuffix(kSuffixSize);
        Descriptor fd = openAt(folder(), name.c_str(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd.valid()) {
            struct stat made
            {};
            if (::fstat(fd.get(), &made) != 0) {
                const int error = errno;
                ::unlinkat(folder(), name.c_str(), 0); // just made, and held: nothing else yet
                fail(error);
            }
            return {std::move(fd), std::move(name), made};
        }
        if (errno != EEXIST || tries == TMP_MAX)
            fail(errno);
    }
}

bool SaveTarget::holds(const std::string &name, const struct stat &file) const
{
    struct stat now
    {};
    return ::fstatat(folder(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, file);
}

// Every removal and every exchange back first looks at what the name leads to now, and leaves
// what the save did not make. The look and the step are two calls, so the name may still change
// between them; only someone who may rename entries of the folder can do that (in a folder that
// keeps entries for their owners, its owner, who may remove the file anyway).
int SaveTarget::removeMade(const Temporary &file) const
{
    struct stat now
    {};
    if (::fstatat(folder(), file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!sameFile(now, file.made))
        return kNotMade;
    return ::unlinkat(folder(), file.name.c_str(), 0) == 0 ? 0 : errno;
}

bool SaveTarget::putBack(const Temporary &file, const struct stat &out) const
{
    return holds(name_, file.made) && holds(file.name, out) &&
           ::renameat2(folder(), file.name.c_str(), folder(), name_.c_str(),
                       static_cast<unsigned>(RENAME_EXCHANGE)) == 0;
}

// A new file takes a name no one has taken meanwhile. An existing one is exchanged with the new
// file rather than renamed over, which also spares the wait ext4 gives a file renamed over
// another: what comes out under the temporary name must be the file that was found, else the two
// go back. File systems that know neither way get a plain rename after a last look at the name.
int SaveTarget::takePlace(const Temporary &file) const
{
    const char *const temporary = file.name.c_str();
    // Whatever has the temporary name would take the target's place: it must be the new file.
    if (!holds(file.name, file.made))
        throw SaveProblem(kMovedMeanwhile);
    const int how = existing_ ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(folder(), temporary, folder(), name_.c_str(), static_cast<unsigned>(how)) !=
        0) {
        if (errno == EEXIST)
            throw SaveProblem(kMovedMeanwhile);
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        checkUnchanged();
        return ::renameat(folder(), temporary, folder(), name_.c_str()) == 0 ? 0 : errno;
    }
    if (!existing_)
        return 0;
    struct stat out
    {};
    if (::fstatat(folder(), temporary, &out, AT_SYMLINK_NOFOLLOW) != 0)
        throw SaveProblem(kMovedMeanwhile); // nothing came out that could go back
    if (sameFile(out, *existing_)) {
        if (::unlinkat(folder(), temporary, 0) == 0)
            return 0;
        const int error = errno;
        putBack(file, out); // the file keeps its name, and the new file goes with the temporary one
        return error;
    }
    // What took the file's place meanwhile goes back, and the new file comes out again.
    putBack(file, out);
    throw SaveProblem(kMovedMeanwhile);
}

std::string SaveTarget::whereabouts(const Temporary &file) const
{
    const std::string temporary = shown(file.name);
    std::string text;
    struct stat now
    {};
    if (::fstatat(folder(), file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        text.append("the temporary file '").append(temporary).append("' is gone");
    } else {
        text.append("'").append(temporary);
        text.append(existing_ && sameFile(now, *existing_)
                        ? "' is the file itself now and is left there"
                        : "' is no longer the save's temporary file and is left as it is");
    }
    if (holds(name_, file.made))
        text.append(", and the new file is in '").append(shown(name_)).append("'");
    else
        text.append(", and the new file was moved elsewhere");
    return text;
}

std::string temporaryPrefix(const std::string &name, std::size_t suffix, std::size_t limit)
{
    const std::size_t room = limit > suffix + 2 ? limit - suffix - 2 : 0;
    std::size_t kept = std::min(name.size(), room);
    // A byte 10xxxxxx continues a UTF-8 character: the cut goes before the character's first.
    while (kept > 0 && kept < name.size() &&
           (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    std::string prefix = ".";
    prefix.append(name, 0, kept);
    prefix += ".";
    return prefix;
}

} // namespace host::model::detail
