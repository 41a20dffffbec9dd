#include "plugin/tools/collect/CollectFiles.h"

#include "plugin/core/Exception.h"
#include "plugin/core/LogFormat.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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

// A new empty file of our own beside `target`, named after it and hidden, open for writing
// (`fd`, -1 when it cannot be made); its path.
fs::path makeTemporaryFile(const fs::path &target, int &fd)
{
    // Built piecewise: "." + a temporary draws a false -Wrestrict from GCC 12 at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (target.parent_path() / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    return fd < 0 ? fs::path() : fs::path(name.data());
}

// Copies the whole of the open file `from` into the empty open file `to`; 0, or the error
// number. The kernel moves the bytes (and may share them, on file systems that can); a pair of
// files it cannot copy between goes through a buffer.
int copyContent(int from, int to)
{
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = 0;
        if (kernelCopy) {
            n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t(1) << 30, 0);
            if (n < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                kernelCopy = false;
                continue;
            }
        } else {
            buffer.resize(std::size_t(1) << 17);
            n = ::read(from, buffer.data(), buffer.size());
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w =
                    ::write(to, buffer.data() + written, static_cast<std::size_t>(n - written));
                if (w < 0 && errno != EINTR)
                    return errno;
                written += std::max<ssize_t>(w, 0);
            }
        }
        if (n == 0)
            return 0;
        if (n < 0 && errno != EINTR)
            return errno;
    }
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

const std::string &FileKeys::operator()(const ai::FilePath &path) const
{
    auto found = keys_.find(path);
    if (found == keys_.end())
        found = keys_.emplace(path, fileKey(path)).first;
    return found->second;
}

bool FileSet::insert(const ai::FilePath &path)
{
    if (!identities_.insert(keys_(path)).second)
        return false;
    paths_.insert(path);
    return true;
}

bool FileSet::contains(const ai::FilePath &path) const
{
    return identities_.contains(keys_(path));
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

    const bool replacing = fs::exists(fs::symlink_status(to, error));
    if (replacing)
        spdlog::warn(" - target file exists, removing");

    const std::string copyFailure =
        fmt::format("Error copying '{}' to '{}'", from.string(), to.string());
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat file
    {};
    if (in < 0 || ::fstat(in, &file) != 0 || !S_ISREG(file.st_mode)) {
        if (in >= 0)
            ::close(in);
        fail(copyFailure);
    }
    // A new name is written directly and removed if the copy fails; an earlier file of that
    // name is replaced only by a complete copy, renamed over it. Either file is new, never
    // truncated: the kernel sends a file that was emptied to the disk when it is closed.
    int out = replacing ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool direct = out >= 0;
    const fs::path written = direct ? to : makeTemporaryFile(to, out);
    if (out < 0) {
        ::close(in);
        fail(copyFailure);
    }
    int failure = copyContent(in, out);
    ::close(in);
    // The copy keeps the source's mode but is the user's to change: a collected document is
    // written again from its window.
    if (failure == 0 && ::fchmod(out, (file.st_mode & 07777) | S_IWUSR) != 0)
        failure = errno;
    if (::close(out) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(written.c_str());
        fail(copyFailure);
    }
    if (!direct && ::rename(written.c_str(), to.c_str()) != 0) {
        ::unlink(written.c_str());
        fail(replacing ? fmt::format("Failed to remove file at destination {}", to.string())
                       : copyFailure);
    }
}

} // namespace Collect
