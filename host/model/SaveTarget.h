#pragma once

// Where saving a document file writes, reached so that another user cannot turn the save onto a
// file of their choice. The path is walked one name at a time from a folder held open, following
// symbolic links as the system would, but judging every link met on the way (a folder as well as
// the file): in a folder that all may write and that keeps its entries for their owners (as /tmp
// does), a link that is neither the folder owner's nor the saver's is not followed. What the
// walk ends on is a held folder and a name in it; the file found there is what the save checked,
// and every later step (opening it, putting the new file in its place) makes sure that the name
// still leads to that very file, failing with kMovedMeanwhile when it does not.

#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace host::model::detail {

// Why a save cannot go on: the text that follows the "Can't write document" of its error.
struct SaveProblem : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A file descriptor, closed when it goes.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    Descriptor(Descriptor &&other) noexcept;
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes it now: 0, or the error number.
    int close();

private:
    int fd_ = -1;
};

class SaveTarget
{
public:
    static constexpr const char *kMovedMeanwhile =
        "the file was moved or replaced while it was being saved";
    // How many symbolic links the walk follows, as the system does.
    static constexpr int kMaxLinks = 40;

    // Walks `path`; throws SaveProblem when it cannot be walked or meets a link it does not follow.
    explicit SaveTarget(const std::string &path);

    // What the walk found at the name: nothing when there is no file of that name yet.
    const std::optional<struct stat> &existing() const { return existing_; }
    // An entry of the target's folder as the walk reached it, for messages.
    std::string shown(const std::string &entry) const;

    // Opens the existing file with `flags` (never following a link, never waiting for a writer):
    // invalid with errno set when it cannot be opened. Throws SaveProblem(kMovedMeanwhile) when
    // the name no longer leads to the file that was found.
    Descriptor openExisting(int flags) const;
    // Throws SaveProblem(kMovedMeanwhile) unless the name still leads to what was found (to
    // nothing, for a new file).
    void checkUnchanged() const;

    // A new empty file of the saver's only (mode 0600) in the target's folder, with a name of
    // its own; throws SaveProblem when none can be made.
    struct Temporary
    {
        Descriptor fd;
        std::string name;
        struct stat made; // the file as it was made: which file it is
    };
    Temporary makeTemporary() const;
    // Whether the entry `name` of the target's folder is the very file `file` (never following a
    // link).
    bool holds(const std::string &name, const struct stat &file) const;
    // What removeMade() returns when the temporary name leads to a file the save did not make.
    static constexpr int kNotMade = -1;
    // Removes the temporary file, only while its name still leads to the file that was made: 0,
    // kNotMade when another file has the name (it stays), or the error number (ENOENT: none has).
    int removeMade(const Temporary &file) const;
    // Puts the temporary file in the target's place, and removes the file that was there: 0, or
    // the error number. Throws SaveProblem(kMovedMeanwhile) when the name no longer leads to what
    // was found, after putting back what had taken its place where each name still leads to what
    // the save expects there. Nothing the save did not make is ever removed.
    int takePlace(const Temporary &file) const;
    // Where things are after a save that failed with the temporary name leading elsewhere: what
    // that name leads to now, left as it is, and where the new file is.
    std::string whereabouts(const Temporary &file) const;

private:
    int folder() const { return folder_.get(); }
    // Exchanges the temporary name and the target's name back after an exchange that brought out
    // `out`, while the target's name leads to the new file and the temporary name to `out`.
    bool putBack(const Temporary &file, const struct stat &out) const;

    Descriptor folder_;
    std::string shownFolder_; // empty: the working folder
    std::string name_;
    std::optional<struct stat> existing_;
};

// The name of a temporary file beside `name` before its `suffix` random characters: "." and the
// name and ".", the name cut short (never inside a UTF-8 character) so that the whole is at most
// `limit` bytes.
std::string temporaryPrefix(const std::string &name, std::size_t suffix, std::size_t limit);

} // namespace host::model::detail
