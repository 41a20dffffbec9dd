// A file-system path, held as UTF-8 text with "/" as the delimiter.
#pragma once

#include "ai/UnicodeString.h"

#include <compare>
#include <string>
#include <vector>

namespace ai {

class FilePath
{
public:
    FilePath() = default;
    // expandName: turn a leading "~" into the home folder and make a relative path absolute
    // against the current folder; isUrl: the text is a "file://" URL to decode.
    explicit FilePath(const UnicodeString &path, bool expandName = true, bool isUrl = false);

    static FilePath FromUTF8(const std::string &path);

    bool IsEmpty() const { return path_.empty(); }
    // The whole path (displayName is accepted for symmetry; both forms are the same here).
    UnicodeString GetFullPath(bool displayName = false) const;
    // The parent folder without a trailing delimiter ("/" for a file at the root).
    UnicodeString GetDirectory(bool displayName = false) const;
    UnicodeString GetFileName(bool displayName = false) const;
    UnicodeString GetFileNameNoExt() const;
    // The extension without its dot, empty when there is none.
    UnicodeString GetFileExtension() const;
    bool StartsWithDelimiter() const;

    FilePath GetParent() const;
    // This path with one more component.
    FilePath AddComponent(const UnicodeString &component) const;
    std::vector<std::string> components() const;
    const std::string &utf8() const { return path_; }

    bool operator==(const FilePath &other) const = default;
    std::strong_ordering operator<=>(const FilePath &other) const = default;

private:
    std::string path_;
};

} // namespace ai
