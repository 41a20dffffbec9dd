/*
 * Finds the application bundle from the path of the binary this code is linked into.
 */
#include "plugin/core/CompanionApp.h"

#include <dlfcn.h>

#include <system_error>

namespace fs = std::filesystem;

std::string companionAppPathFor(const fs::path &pluginFile)
{
    if (pluginFile.empty())
        return {};
    std::error_code error;
    fs::path file = fs::canonical(pluginFile, error);
    // Reached when the links cannot be resolved, for instance because the file does not exist.
    if (error)
        file = fs::absolute(pluginFile, error).lexically_normal();
    if (error)
        return {};

    const fs::path folder = file.parent_path();
    // Three parents up from /A/Quillset.app/Contents/Resources/Extensions is /A/Quillset.app.
    if (folder.filename() == "Extensions")
        return folder.parent_path().parent_path().parent_path().string();
    return (folder / "Quillset.app").string();
}

std::string companionAppPath()
{
    // The file that holds this very function: the plug-in when linked into one.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&companionAppPath), &info) == 0 ||
        info.dli_fname == nullptr)
        return {};
    return companionAppPathFor(info.dli_fname);
}
