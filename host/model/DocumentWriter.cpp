// Writing the document file: the document as one JSON value, its text, and saving that text
// over a file so that the file stays the same file.

#include "host/model/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
#include "host/model/SaveTarget.h"

namespace host::model {

using nlohmann::json;

namespace {

using detail::Descriptor;
using detail::SaveProblem;
using detail::SaveTarget;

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

// Writes the text of `doc` into the open file, as it is made; the number of bytes written.
// Throws SaveProblem for a document the reader would refuse and for a failed write.
std::size_t writeText(const Document &doc, int fd)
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
        throw SaveProblem(e.what());
    } catch (const std::system_error &e) {
        throw SaveProblem(std::strerror(e.code().value()));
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

[[noreturn]] void fail(int error)
{
    throw SaveProblem(std::strerror(error));
}

// Writing into a file takes its set-id bits away unless the writer may keep them: the file gets
// its `mode` again where the saver may give it (its owner, an administrator). The system still
// drops the set-group-ID bit for an owner outside the file's group, and lets no one else set the
// mode at all.
void giveModeBack(int fd, mode_t mode)
{
    struct stat now
    {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != mode &&
        (::geteuid() == 0 || ::geteuid() == now.st_uid))
        ::fchmod(fd, mode);
}

// The temporary file a save writes. A failed save removes it, or, where the folder does not let
// it go (one that only takes new entries, say), says in its error where it is and what it holds.
class TemporaryFile
{
public:
    explicit TemporaryFile(const SaveTarget &target)
        : target_(target)
        , file_(target.makeTemporary())
    {}
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (!placed_ && !named_)
            target_.removeMade(file_);
    }

    int fd() const { return file_.fd.get(); }
    const SaveTarget::Temporary &file() const { return file_; }
    // Closes it now: 0, or the error number.
    int close() { return file_.fd.close(); }
    // It holds the whole saved document with the mode it may have.
    void complete() { complete_ = true; }
    // It is the document's file now.
    void placed() { placed_ = true; }

    // The problem of a save that ends here, the file left as it was: the temporary file goes,
    // and when it cannot, the problem says where it stays. Should the temporary name lead to
    // another file by now, that file stays, and the problem says what is where.
    std::string givenUp(const std::string &problem)
    {
        if (placed_ || named_)
            return problem;
        const int removed = target_.removeMade(file_);
        if (removed == 0)
            return problem;
        if (removed == SaveTarget::kNotMade || removed == ENOENT)
            return elsewhere(problem);
        return kept(problem, "is unchanged");
    }
    // The problem of a save whose new content stays in the temporary file: the problem, the
    // file's `state`, and where the content is.
    std::string kept(const std::string &problem, const char *state)
    {
        std::string text = problem;
        text += "; the file ";
        text += state;
        if (!target_.holds(file_.name, file_.made))
            return elsewhere(text);
        text += complete_ ? " and the document is saved in '"
                          : " and part of the document is left in '";
        text += target_.shown(file_.name);
        text += complete_ ? "' instead" : "'";
        named_ = true;
        return text;
    }

private:
    // The problem, and what the temporary name and the target's name lead to now.
    std::string elsewhere(const std::string &problem)
    {
        std::string text = problem;
        text += "; ";
        text += target_.whereabouts(file_);
        named_ = true;
        return text;
    }

    const SaveTarget &target_;
    SaveTarget::Temporary file_;
    bool complete_ = false;
    bool placed_ = false;
    bool named_ = false;
};

// Puts the document into the temporary file and the temporary file, or its content, in the place
// of the target's file `original` (invalid for a new file).
void saveThrough(const Document &doc, const SaveTarget &target, Descriptor &original,
                 TemporaryFile &temporary, bool sync)
{
    const auto &existing = target.existing();
    // A new file gets the mode that creating it would give; the mask is read only then.
    const mode_t mode = existing ? existing->st_mode & 07777 : 0666 & ~currentUmask();
    // A file that is not yet the document's, or is kept for its content, never runs as its owner.
    const mode_t setId = S_ISUID | S_ISGID;
    const std::size_t size = writeText(doc, temporary.fd());
    // The new file takes the old one's place only when it can be the old one in all but its
    // content: the same owner, group and extended attributes, and no other name still leading to
    // the old content. Otherwise the content goes into the old file itself, which keeps them all.
    const bool replaces =
        !existing || (existing->st_nlink == 1 &&
                      ::fchown(temporary.fd(), existing->st_uid, existing->st_gid) == 0 &&
                      takeAttributes(original.get(), temporary.fd()));
    if (::fchmod(temporary.fd(), mode & ~setId) != 0 || (sync && ::fsync(temporary.fd()) != 0))
        fail(errno);
    temporary.complete();
    if (replaces) {
        // The set-id bits are given once the file is the document's, through a second handle:
        // the first is closed before, so that a failed write-back still leaves the old file.
        Descriptor document((mode & setId) ? ::dup(temporary.fd()) : -1);
        if ((mode & setId) && !document.valid())
            fail(errno);
        if (const int closed = temporary.close())
            fail(closed);
        if (const int error = target.takePlace(temporary.file()))
            fail(error);
        temporary.placed();
        // The document's file now: it takes the set-id bits too, through the handle kept for it.
        if (document.valid() && ::fchmod(document.get(), mode) == 0 && sync)
            ::fsync(document.get());
        return;
    }
    // The content goes into the very file that was found, through the handle opened then, and
    // only while the name still leads to it: a file put in its place meanwhile fails the save.
    target.checkUnchanged();
    std::vector<char> chunk(std::min<std::size_t>(std::max<std::size_t>(size, 1), 1 << 20));
    bool unchanged = true;
    int error = reserve(original.get(), size, unchanged);
    if (error != 0)
        throw SaveProblem(
            temporary.kept(std::strerror(error), unchanged ? "is unchanged" : "may be incomplete"));
    error = copyContent(temporary.fd(), original.get(), size, chunk);
    if (error == 0 && ::ftruncate(original.get(), static_cast<off_t>(size)) != 0)
        error = errno;
    if (error == 0)
        giveModeBack(original.get(), mode);
    if (error == 0 && sync && ::fsync(original.get()) != 0)
        error = errno;
    if (const int closed = original.close(); error == 0)
        error = closed;
    if (error != 0) // the old content may be gone: the new one stays in the temporary file
        throw SaveProblem(temporary.kept(std::strerror(error), "may be incomplete"));
}

// Saves `doc` to `path` (see DocumentFile::write); throws SaveProblem.
void save(const Document &doc, const std::string &path, bool sync)
{
    const SaveTarget target(path);
    const auto &existing = target.existing();
    Descriptor original;
    if (existing) {
        const char *const readOnly = "the file is read-only";
        if (!S_ISREG(existing->st_mode))
            throw SaveProblem("it is not a regular file");
        if ((existing->st_mode & 0222) == 0)
            throw SaveProblem(readOnly);
        // Opened for writing now, though only a copy writes through it: that is the check of who
        // may write the file, as the system makes it. Reserving may need to read the file; a file
        // its user may only write is written all the same.
        original = target.openExisting(O_RDWR);
        if (!original.valid() && errno == EACCES)
            original = target.openExisting(O_WRONLY);
        if (!original.valid())
            throw SaveProblem(errno == EACCES || errno == EPERM || errno == EROFS
                                  ? readOnly
                                  : std::strerror(errno));
    }
    TemporaryFile temporary(target);
    try {
        saveThrough(doc, target, original, temporary, sync);
    } catch (const SaveProblem &e) {
        throw SaveProblem(temporary.givenUp(e.what()));
    } catch (const std::bad_alloc &) {
        throw SaveProblem(temporary.givenUp(DocumentFile::kNoMemoryToWrite));
    }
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
    try {
        save(doc, path, written == Written::OwnFile);
    } catch (const SaveProblem &e) {
        throw writeError(path, e.what());
    } catch (const std::bad_alloc &) {
        // Whatever the save made is gone with it: the old file is as it was.
        throw writeError(path);
    }
}

} // namespace host::model
