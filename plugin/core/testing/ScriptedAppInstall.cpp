#include "ScriptedApp.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

ScriptedApp::ScriptedApp(fs::path bundle, const fs::path &program)
    : bundlePath(std::move(bundle))
    , folder(bundlePath / "Contents" / "MacOS")
{
    fs::create_directories(folder);
    // Copied beside and renamed into place: a run of an earlier test may still be ending, and its
    // executable cannot be written to.
    fs::copy_file(program, folder / "Quillset.new", fs::copy_options::overwrite_existing);
    fs::rename(folder / "Quillset.new", folder / "Quillset");
}

void ScriptedApp::setScript(const std::string &script) const
{
    std::ofstream(folder / "script.txt", std::ios::trunc) << script;
    std::error_code ignored;
    fs::remove(folder / "record.txt", ignored);
}

namespace {

bool isEnd(const std::string &line)
{
    return line.rfind("ended ", 0) == 0 || line.rfind("failed ", 0) == 0;
}

} // namespace

std::vector<std::string> ScriptedApp::record() const
{
    // The plug-in's side of a run may end before the application has written its last line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::vector<std::string> lines;
        std::ifstream in(folder / "record.txt");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if ((!lines.empty() && isEnd(lines.back())) || std::chrono::steady_clock::now() > deadline)
            return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
