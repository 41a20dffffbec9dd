// Writing the document file: the document as one JSON value, its text, and saving that text
// over a file so that the file stays the same file.

#include "host/model/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "host/model/DocumentText.h"

namespace host::model {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// How many symbolic links saving follows from the path it was given to the file.
constexpr int kMaxLinks = 40;

// The process's file creation mask, read without changing it.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// Writes `size` bytes from `data` into the open file at `offset`; the error number of a failure,
// else 0.
int writeAt(int fd, const char *data, std::size_t size, std::size_t offset)
{
    for (std::size_t written = 0; written < size;) {
        const ssize_t n =
            ::pwrite(fd, data + written, size - written, static_cast<off_t>(offset + written));
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            written += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads `size` bytes at `offset` of the open file into `data`; the error number of a failure
// (EIO when the file ends before), else 0.
int readAt(int fd, char *data, std::size_t size, std::size_t offset)
{
    for (std::size_t got = 0; got < size;) {
        const ssize_t n = ::pread(fd, data + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno != EINTR)
            return errno;
        if (n == 0)
            return EIO;
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    return 0;
}

// Makes room in the open file for `size` bytes before any of them is written, so that writing
// them over the old content cannot run out of space halfway; 0, or the error number.
// posix_fallocate reserves with fallocate and, where the file system cannot, writes a zero byte
// into each block the file does not have yet (past its end or in a hole, where the content is
// zero already): what overwriting in place then needs is all there. A failed reservation leaves
// the content as it was; `unchanged` says whether the length is too.
int reserve(int fd, std::size_t size, bool &unchanged)
{
    struct stat before
    {};
    unchanged = true;
    if (::fstat(fd, &before) != 0)
        return errno;
    int error = 0;
    do
        error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    while (error == EINTR);
    struct stat after
    {};
    if (error != 0 && (::fstat(fd, &after) != 0 || after.st_size != before.st_size))
        unchanged = ::ftruncate(fd, before.st_size) == 0; // what it added past the end goes again
    return error;
}

// The names of the open file's extended attributes, or nothing on a failure. A file system that
// keeps none has none.
std::optional<std::set<std::string>> attributeNames(int fd)
{
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::set<std::string>{}) : std::nullopt;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t listed = ::flistxattr(fd, list.data(), list.size());
        if (listed >= 0) {
            std::set<std::string> names;
            for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
                const std::string name(list.data() + at);
                at += name.size() + 1;
                names.insert(name);
            }
            return names;
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile
            return std::nullopt;
    }
}

// Gives the new file `to` the extended attributes of the old file `from` and none other (user
// attributes, the access control list, which is the attribute "system.posix_acl_access",
// security labels); false when one of them cannot be read, set or removed.
bool takeAttributes(int from, int to)
{
    const auto had = attributeNames(from);
    const auto has = attributeNames(to);
    if (!had || !has)
        return false;
    std::vector<char> value;
    for (const std::string &name : *had) {
        ssize_t size = 0;
        do {
            size = ::fgetxattr(from, name.c_str(), nullptr, 0);
            if (size < 0)
                return false;
            value.resize(static_cast<std::size_t>(size));
            size = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        } while (size < 0 && errno == ERANGE);
        if (size < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    for (const std::string &name : *has) // e.g. an access control list the folder gave it
        if (!had->contains(name) && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    return true;
}

// Gives the new file the old file `target`'s extended attributes; false when it cannot have
// them all.
bool takeAttributes(const fs::path &target, int to)
{
    const int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (from < 0)
        return false;
    const bool taken = takeAttributes(from, to);
    ::close(from);
    return taken;
}

// Renames `from` to `to`, replacing it; 0, or the error number.
int takePlace(const std::string &from, const fs::path &to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Puts `from` in the place of the existing file `to` and removes that file; 0, or the error
// number. The two names are exchanged rather than one renamed over the other: ext4 sends a
// file renamed over another to the disk at once, which a copy does not wait for. File systems
// that cannot exchange names get the rename.
int exchangeNames(const std::string &from, const fs::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0)
        return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? takePlace(from, to)
                                                                         : errno;
    if (::unlink(from.c_str()) != 0) { // what took the file's place meanwhile goes back
        const int error = errno;
        ::renameat2(AT_FDCWD, to.c_str(), AT_FDCWD, from.c_str(), RENAME_EXCHANGE);
        return error;
    }
    return 0;
}

// A file that is closed when it goes, unless it was closed before.
struct OpenFile
{
    explicit OpenFile(int descriptor)
        : fd(descriptor)
    {}
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Closes it now: 0, or the error number.
    int close()
    {
        const int closed = ::close(fd);
        fd = -1;
        return closed == 0 ? 0 : errno;
    }
    int fd;
};

// The temporary file a save writes: removed when it goes, unless it took the document file's
// place or is kept for the content it holds.
struct TemporaryFile
{
    explicit TemporaryFile(std::string name)
        : path(std::move(name))
    {}
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (!kept)
            ::unlink(path.c_str());
    }
    std::string path;
    bool kept = true; // until the file is made
};

// The file that saving to `path` writes: the one a symbolic link leads to, through a chain of
// links as the system follows them. In a folder that all may write and that keeps its entries
// for their owners (as /tmp does), a link that is neither the folder owner's nor the saver's is
// not followed: another user may have planted it there to make the saver replace a file of
// theirs. Throws `failure(problem)`.
template<class Failure>
fs::path followedLinks(const std::string &path, const Failure &failure)
{
    fs::path target = path;
    for (int links = 0;; ++links) {
        struct stat link
        {};
        if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return target;
        if (links == kMaxLinks)
            throw failure(std::strerror(ELOOP));
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        struct stat shared
        {};
        if (::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) &&
            (shared.st_mode & S_IWOTH) && link.st_uid != shared.st_uid &&
            link.st_uid != ::geteuid())
            throw failure("'" + target.string() +
                          "' is another user's link in a folder that all may write, and saving "
                          "does not follow it");
        std::error_code error;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            throw failure(error.message());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// Writes the text of `doc` into the open file, as it is made; the number of bytes written.
// Throws `failure(problem)` for a document the reader would refuse and for a failed write.
template<class Failure>
std::size_t writeText(const Document &doc, int fd, const Failure &failure)
{
    std::size_t written = 0;
    try {
        detail::DocumentText out([fd, &written](const std::string &piece) {
            if (const int error = writeAt(fd, piece.data(), piece.size(), written))
                throw std::system_error(error, std::generic_category());
            written += piece.size();
        });
        detail::writeDocument(doc, out);
    } catch (const detail::UnwritableDocument &e) {
        throw failure(e.what());
    } catch (const std::system_error &e) {
        throw failure(std::strerror(e.code().value()));
    }
    return written;
}

// Copies the first `size` bytes of the open file `from` over those of `to` through `chunk`; the
// error number of a failure, else 0.
int copyContent(int from, int to, std::size_t size, std::vector<char> &chunk)
{
    for (std::size_t at = 0; at < size; at += chunk.size()) {
        const std::size_t piece = std::min(chunk.size(), size - at);
        if (const int error = readAt(from, chunk.data(), piece, at))
            return error;
        if (const int error = writeAt(to, chunk.data(), piece, at))
            return error;
    }
    return 0;
}

// Saves `doc` to `path` (see DocumentFile::write); problems are thrown as `failure(problem)`.
template<class Failure>
void save(const Document &doc, const std::string &path, bool sync, const Failure &failure)
{
    const fs::path target = followedLinks(path, failure);
    struct stat existing
    {};
    const bool existed = ::stat(target.c_str(), &existing) == 0;
    if (existed) {
        if (!S_ISREG(existing.st_mode))
            throw failure("it is not a regular file");
        if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            throw failure("the file is read-only");
    } else if (errno != ENOENT) {
        throw failure(std::strerror(errno));
    }
    // A new file gets the mode that creating it would give; the mask is read only then.
    const mode_t mode = existed ? existing.st_mode & 07777 : 0666 & ~currentUmask();
    // A file that is not yet the document's, or is kept for its content, never runs as its owner.
    const mode_t setId = S_ISUID | S_ISGID;

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Built piecewise: "." + a temporary draws a false -Wrestrict from GCC 12 at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    TemporaryFile temporary((folder / hidden).string());
    OpenFile file(::mkstemp(temporary.path.data()));
    if (file.fd < 0)
        throw failure(std::strerror(errno));
    temporary.kept = false;
    const std::size_t size = writeText(doc, file.fd, failure);
    // The new file takes the old one's place only when it can be the old one in all but its
    // content: the same owner, group and extended attributes, and no other name still leading to
    // the old content. Otherwise the content goes into the old file itself, which keeps them all.
    const bool replaces = !existed || (existing.st_nlink == 1 &&
                                       ::fchown(file.fd, existing.st_uid, existing.st_gid) == 0 &&
                                       takeAttributes(target, file.fd));
    int error = ::fchmod(file.fd, mode & ~setId) == 0 ? 0 : errno;
    if (error == 0 && sync && ::fsync(file.fd) != 0)
        error = errno;
    if (error != 0)
        throw failure(std::strerror(error));
    if (replaces) {
        // The set-id bits are given once the file is the document's, through a second handle:
        // the first is closed before, so that a failed write-back still leaves the old file.
        OpenFile document((mode & setId) ? ::dup(file.fd) : -1);
        if ((mode & setId) && document.fd < 0)
            throw failure(std::strerror(errno));
        if (const int closed = file.close())
            throw failure(std::strerror(closed));
        error = existed && !sync ? exchangeNames(temporary.path, target)
                                 : takePlace(temporary.path, target);
        if (error != 0)
            throw failure(std::strerror(error));
        temporary.kept = true; // it is the document's file now
        // The document's file now: it takes the set-id bits too, through the handle kept for it.
        if (document.fd >= 0 && ::fchmod(document.fd, mode) == 0 && sync)
            ::fsync(document.fd);
        return;
    }
    std::vector<char> chunk(std::min<std::size_t>(std::max<std::size_t>(size, 1), 1 << 20));
    // Reserving may need to read the file; a file its user may only write is written all the same.
    int opened = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (opened < 0 && errno == EACCES)
        opened = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (opened < 0)
        throw failure(std::strerror(errno));
    OpenFile original(opened);
    const auto savedInstead = [&](int problem, const char *state) {
        temporary.kept = true;
        return failure(std::string(std::strerror(problem)) + "; the file " + state +
                       " and the document is saved in '" + temporary.path + "' instead");
    };
    bool unchanged = true;
    error = reserve(original.fd, size, unchanged);
    if (error != 0)
        throw savedInstead(error, unchanged ? "is unchanged" : "may be incomplete");
    error = copyContent(file.fd, original.fd, size, chunk);
    if (error == 0 && ::ftruncate(original.fd, static_cast<off_t>(size)) != 0)
        error = errno;
    if (error == 0 && sync && ::fsync(original.fd) != 0)
        error = errno;
    if (const int closed = original.close(); error == 0)
        error = closed;
    if (error != 0) // the old content may be gone: the new one stays in the temporary file
        throw savedInstead(error, "may be incomplete");
}

} // namespace

json DocumentFile::toJson(const Document &doc)
{
    return json::parse(toText(doc));
}

std::string DocumentFile::toText(const Document &doc)
{
    try {
        detail::DocumentText out;
        detail::writeDocument(doc, out);
        return out.made();
    } catch (const detail::UnwritableDocument &e) {
        throw writeError(doc.fileName(), e.what());
    } catch (const std::bad_alloc &) {
        throw writeError(doc.fileName());
    }
}

ModelError DocumentFile::writeError(const std::string &path, const std::string &problem)
{
    return ModelError(Fault::BadFile, "Can't write document '" + path + "': " + problem);
}

void DocumentFile::write(const Document &doc, const std::string &path, Written written)
{
    const auto failure = [&path](const std::string &problem) { return writeError(path, problem); };
    try {
        save(doc, path, written == Written::OwnFile, failure);
    } catch (const std::bad_alloc &) {
        // Whatever the save made is gone with it: the old file is as it was.
        throw writeError(path);
    }
}

} // namespace host::model
