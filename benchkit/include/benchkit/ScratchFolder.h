// A benchmark's files in the shared temporary folder: a fresh folder of this run alone, so that
// nothing written meets a name (a link, a folder) that another user prepared there.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchkit {

// "<temporary folder>/<prefix>-XXXXXX", made mode 0700 by mkdtemp and removed with everything in
// it at the end.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string &prefix)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        folder = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return folder; }

private:
    std::filesystem::path folder;
};

} // namespace benchkit
