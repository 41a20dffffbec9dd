/*
 * Holds a path as UTF-8 text and takes it apart by its slashes, without checking that anything
 * exists on disk. Each way of building a path ends in tidy(), so the other methods can rely on
 * single delimiters and on no trailing one except in "/". Name, extension and parent are computed
 * from that text on request, and text leaves the class as UnicodeString except in components().
 */
#include "ai/FilePath.h"

#include <cstdlib>
#include <filesystem>

namespace ai {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decodeFileUrl(const std::string &url)
{
    std::string text = url;
    if (text.rfind("file://", 0) == 0)
        text = text.substr(7);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Skips the two digits; the loop's own increment passes the '%'.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Removes repeated and trailing delimiters ("/" itself stays).
std::string tidy(std::string path)
{
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

} // namespace

FilePath::FilePath(const UnicodeString &path, bool expandName, bool isUrl)
{
    std::string text = path.toUtf8();
    if (isUrl)
        text = decodeFileUrl(text);
    // Expansion runs after URL decoding, so it sees the real characters. Empty text is left empty
    // and does not turn into the current directory.
    if (expandName && !text.empty()) {
        // Only "~" alone or "~/..." means the home directory; "~x/y" is treated as a relative path
        // below.
        if (text[0] == '~' && (text.size() == 1 || text[1] == '/')) {
            const char *home = std::getenv("HOME");
            text = std::string(home ? home : "") + text.substr(1);
        }
        if (text[0] != '/') {
            std::error_code error;
            const auto current = std::filesystem::current_path(error);
            // If the current directory can't be read, the path stays relative.
            if (!error)
                text = current.string() + "/" + text;
        }
    }
    path_ = tidy(text);
}

FilePath FilePath::FromUTF8(const std::string &path)
{
    FilePath result;
    result.path_ = tidy(path);
    return result;
}

UnicodeString FilePath::GetFullPath(bool) const
{
    return UnicodeString::FromUTF8(path_);
}

UnicodeString FilePath::GetDirectory(bool) const
{
    return GetParent().GetFullPath();
}

UnicodeString FilePath::GetFileName(bool) const
{
    const auto slash = path_.rfind('/');
    // The root has no file name; without this test the outcome would depend on the substring after
    // its only slash.
    if (path_ == "/")
        return UnicodeString();
    return UnicodeString::FromUTF8(slash == std::string::npos ? path_ : path_.substr(slash + 1));
}

UnicodeString FilePath::GetFileNameNoExt() const
{
    const std::string name = GetFileName().toUtf8();
    // The last dot counts, and a leading one does not: "a.tar.gz" gives "a.tar", while ".profile"
    // stays whole and has no extension.
    const auto dot = name.rfind('.');
    return UnicodeString::FromUTF8(dot == std::string::npos || dot == 0 ? name
                                                                        : name.substr(0, dot));
}

UnicodeString FilePath::GetFileExtension() const
{
    const std::string name = GetFileName().toUtf8();
    const auto dot = name.rfind('.');
    return UnicodeString::FromUTF8(dot == std::string::npos || dot == 0 ? std::string()
                                                                        : name.substr(dot + 1));
}

bool FilePath::StartsWithDelimiter() const
{
    return !path_.empty() && path_[0] == '/';
}

// "/a/b" gives "/a" and "/a" gives "/". The root and a bare name such as "a" both give an empty
// path, which ends a walk upwards.
FilePath FilePath::GetParent() const
{
    const auto slash = path_.rfind('/');
    if (slash == std::string::npos || path_ == "/")
        return FilePath();
    return FromUTF8(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

FilePath FilePath::AddComponent(const UnicodeString &component) const
{
    const std::string part = component.toUtf8();
    if (path_.empty())
        return FromUTF8(part);
    // tidy() absorbs extra slashes, so "/a" plus "/b" is "/a/b", and an empty component changes
    // nothing.
    return FromUTF8(path_ + "/" + part);
}

std::vector<std::string> FilePath::components() const
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path_) {
        if (c == '/') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

} // namespace ai
