#include "plugin/tools/collect/CollectFiles.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Collect {

namespace {

fs::path nativePath(const ai::FilePath &path)
{
    return fs::path(path.utf8());
}

[[noreturn]] void fail(const std::string &text)
{
    spdlog::error("{}", text);
    throw Exception(0, text);
}

// An empty file of our own beside `target`, named after it and hidden; its path.
fs::path makeTemporaryFile(const fs::path &target)
{
    // Built piecewise: "." + a temporary draws a false -Wrestrict from GCC 12 at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (target.parent_path() / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw std::system_error(errno, std::generic_category());
    ::close(fd);
    return fs::path(name.data());
}

} // namespace

std::string fileKey(const ai::FilePath &path)
{
    struct stat file
    {};
    if (::stat(path.utf8().c_str(), &file) == 0)
        return fmt::format("id:{}:{}", file.st_dev, file.st_ino);
    std::error_code error;
    fs::path absolute = fs::absolute(nativePath(path), error);
    if (error)
        absolute = nativePath(path);
    return "path:" + absolute.lexically_normal().string();
}

bool FileSet::insert(const ai::FilePath &path)
{
    if (!keys_.insert(fileKey(path)).second)
        return false;
    paths_.insert(path);
    return true;
}

bool FileSet::contains(const ai::FilePath &path) const
{
    return keys_.contains(fileKey(path));
}

void SourceFiles::add(const ai::FilePath &path)
{
    struct stat file
    {};
    if (::stat(path.utf8().c_str(), &file) == 0)
        files_.emplace(file.st_dev, file.st_ino);
}

bool SourceFiles::isSource(const ai::FilePath &path) const
{
    struct stat file
    {};
    return ::stat(path.utf8().c_str(), &file) == 0 && files_.contains({file.st_dev, file.st_ino});
}

NameRegistry::NameRegistry(ai::FilePath folder, const SourceFiles &sources)
    : folder_(std::move(folder))
    , sources_(sources)
{}

bool NameRegistry::taken(const std::string &name) const
{
    return names_.contains(name) ||
           sources_.isSource(folder_.AddComponent(ai::UnicodeString::FromUTF8(name)));
}

std::string uniqueFileName(NameRegistry &registry, const ai::FilePath &path)
{
    const std::string name = path.GetFileName().toUtf8();
    if (!registry.taken(name)) {
        registry.add(name);
        return name;
    }
    const std::string stem = path.GetFileNameNoExt().toUtf8();
    const std::string extension = path.GetFileExtension().toUtf8();
    for (int n = 1; n <= 99999; ++n) {
        std::string candidate = stem + std::to_string(n) + "." + extension;
        if (!registry.taken(candidate)) {
            registry.add(candidate);
            return candidate;
        }
    }
    throw Exception(0, "Can't find unique file name");
}

void copyFile(const ai::FilePath &source, const ai::FilePath &target)
{
    const fs::path from = nativePath(source);
    const fs::path to = nativePath(target);
    std::error_code error;

    const fs::file_type sourceType = fs::status(from, error).type();
    if (sourceType == fs::file_type::not_found || sourceType == fs::file_type::none)
        fail(fmt::format("Source file not found: {}", source));

    const fs::path folder = to.parent_path();
    if (!fs::exists(folder, error)) {
        spdlog::info(" - creating target folder {}", folder.string());
        fs::create_directories(folder, error);
        if (error) {
            spdlog::error("Failed to create target folder: {}", folder.string());
            throw Exception(0, fmt::format("Failed to create target folder {}", folder.string()));
        }
    }

    // An earlier file of that name is replaced only by a complete copy (the rename below).
    const bool replacing = fs::exists(fs::symlink_status(to, error));
    if (replacing)
        spdlog::warn(" - target file exists, removing");

    const std::string copyFailure =
        fmt::format("Error copying '{}' to '{}'", from.string(), to.string());
    fs::path temporary;
    try {
        temporary = makeTemporaryFile(to);
    } catch (const std::system_error &) {
        fail(copyFailure);
    }
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    // The copy keeps the source's mode but is the user's to change: a collected document is
    // written again from its window.
    if (!error)
        fs::permissions(temporary, fs::perms::owner_write, fs::perm_options::add, error);
    if (error) {
        fs::remove(temporary, error);
        fail(copyFailure);
    }
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        fs::remove(temporary, error);
        fail(replacing ? fmt::format("Failed to remove file at destination {}", to.string())
                       : copyFailure);
    }
}

} // namespace Collect
