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
    };
    Temporary makeTemporary() const;
    // Removes the entry `name` of the target's folder: 0, or the error number.
    int remove(const std::string &name) const;
    // Puts the temporary file `name` in the target's place, and removes the file that was there:
    // 0, or the error number. Throws SaveProblem(kMovedMeanwhile), the target as it was, when
    // the name no longer leads to what was found.
    int takePlace(const std::string &name) const;

private:
    int folder() const { return folder_.get(); }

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
