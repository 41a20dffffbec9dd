// One host session with a tool dialog, as a user runs it: the stand-in host with the plug-in
// build, the real application started by the plug-in's launcher. Whatever the temporary folder
// holds, the run writes all its files (the plug-in's log, the dialog's log, the application's
// output) into one log folder, and what the host says names that folder.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shell-quoted word.
std::string quoted(const std::string &text)
{
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    word += "'";
    return word;
}

struct FolderState
{
    const char *name;
    // Prepares the temporary folder; false when the state needs the administrator.
    std::function<bool(const fs::path &shared, const fs::path &own)> prepare;
    // The folder the run must use: "shared", "own" or "fresh" (a "Quillset-<user id>-XXXXXX").
    const char *used;
    // Whether TMPDIR names the temporary folder through a link: the run's files and messages
    // then name the folder by its real path all the same.
    bool throughLink = false;
};

// Hands path to another user, as only the administrator can.
bool handToAnotherUser(const fs::path &path)
{
    return geteuid() == 0 && ::chown(path.c_str(), 65534, 65534) == 0;
}

const FolderState kStates[] = {
    {"SharedFolderIsTheUsers", [](const fs::path &, const fs::path &) { return true; }, "shared"},
    {"SharedFolderOpenToAll",
     [](const fs::path &shared, const fs::path &) {
         return ::mkdir(shared.c_str(), 0777) == 0 && ::chmod(shared.c_str(), 0777) == 0;
     },
     "own"},
    {"SharedFolderAnotherUsers",
     [](const fs::path &shared, const fs::path &) {
         return ::mkdir(shared.c_str(), 0755) == 0 && handToAnotherUser(shared);
     },
     "own"},
    {"SharedAndPrivateFoldersAnotherUsers",
     [](const fs::path &shared, const fs::path &own) {
         return ::mkdir(shared.c_str(), 0755) == 0 && handToAnotherUser(shared) &&
                ::mkdir(own.c_str(), 0755) == 0 && handToAnotherUser(own);
     },
     "fresh"},
    {"SharedFolderIsTheUsersTmpdirThroughALink",
     [](const fs::path &, const fs::path &) { return true; }, "shared", true},
    {"SharedAndPrivateFoldersAnotherUsersTmpdirThroughALink",
     [](const fs::path &shared, const fs::path &own) {
         return ::mkdir(shared.c_str(), 0755) == 0 && handToAnotherUser(shared) &&
                ::mkdir(own.c_str(), 0755) == 0 && handToAnotherUser(own);
     },
     "fresh", true},
};

class RunLogFolderTest : public testing::TestWithParam<FolderState>
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quillset-run-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        temporary = work / "tmp";
        for (const char *folder : {"tmp", "config", "runtime", "controls"})
            fs::create_directory(work / folder);
        // Stands for the system's temporary folder: open to all, each keeping their own entries.
        ASSERT_EQ(::chmod(temporary.c_str(), 01777), 0);
        ASSERT_EQ(::chmod((work / "runtime").c_str(), 0700), 0);
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!HasFailure())
            fs::remove_all(work, ignored);
    }

    // Runs the host with script on its standard input; the tool dialog that opens is ended by
    // ending its application once it shows. What the host printed.
    std::string runHost(const std::string &script, bool throughLink)
    {
        std::ofstream(work / "script.txt") << script;
        const fs::path plugin =
            fs::path(QUILLSET_BUNDLE) / "Contents/Resources/Extensions/quillset-2026.aip";
        std::string command = "env -u QUILLSET_LOG_FOLDER -u QUILLSET_APPLICATION_OUTPUT";
        const auto add = [&command](const char *before, const std::string &word) {
            command += before;
            command += quoted(word);
        };
        fs::path tmpdir = temporary;
        if (throughLink) {
            tmpdir = work / "link";
            fs::create_directory_symlink(temporary, tmpdir);
        }
        add(" TMPDIR=", tmpdir.string());
        add(" XDG_CONFIG_HOME=", (work / "config").string());
        add(" XDG_RUNTIME_DIR=", (work / "runtime").string());
        add(" QUILLSET_LIST_CONTROLS=", (work / "controls").string());
        add(" ", QUILLSET_HOST_PROGRAM);
        add(" --fixed-facts --plugin ", plugin.string());
        add(" ", std::string(QUILLSET_SAMPLES) + "/names-and-layers.ai");
        add(" <", (work / "script.txt").string());
        add(" >", (work / "output.txt").string());
        command += " 2>&1";
        const char *argv[] = {"sh", "-c", command.c_str(), nullptr};
        pid_t shell = 0;
        if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char **>(argv), environ) !=
            0)
            return "the host did not start";
        // The dialog lists its controls once it shows: its application is then ended.
        for (int waited = 0; waited < 600; ++waited) {
            if (const auto application = listingProcess()) {
                ::kill(*application, SIGKILL);
                break;
            }
            int status = 0;
            if (::waitpid(shell, &status, WNOHANG) == shell)
                return fileText(work / "output.txt");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        int status = 0;
        ::waitpid(shell, &status, 0);
        return fileText(work / "output.txt");
    }

    // The process that lists a dialog's controls, once there is one.
    std::optional<pid_t> listingProcess() const
    {
        for (const auto &entry : fs::directory_iterator(work / "controls")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("controls-", 0) == 0 && name.size() > 13)
                return static_cast<pid_t>(std::stol(name.substr(9, name.size() - 13)));
        }
        return std::nullopt;
    }

    // The names of the temporary folder's log folders.
    std::set<std::string> logFolders() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(temporary)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Quillset", 0) == 0)
                names.insert(name);
        }
        return names;
    }

    fs::path work;
    fs::path temporary;
};

TEST_P(RunLogFolderTest, AllFilesOfTheRunLieInOneFolderThatTheHostNames)
{
    const FolderState &state = GetParam();
    const fs::path shared = temporary / "Quillset";
    const fs::path own = temporary / ("Quillset-" + std::to_string(geteuid()));
    if (!state.prepare(shared, own))
        GTEST_SKIP() << "only the administrator can hand a folder to another user";
    const std::set<std::string> before = logFolders();

    const std::string output =
        runHost("invoke Select By Name...\nalerts\nhelp\n", state.throughLink);

    const std::set<std::string> after = logFolders();
    std::set<std::string> made;
    for (const std::string &name : after)
        if (!before.count(name))
            made.insert(name);
    fs::path used;
    const std::string kind = state.used;
    if (kind == "shared") {
        used = shared;
    } else if (kind == "own") {
        used = own;
    } else {
        ASSERT_EQ(made.size(), 1u) << testing::PrintToString(after) << "\n" << output;
        used = temporary / *made.begin();
        EXPECT_EQ(used.filename().string().rfind(own.filename().string() + "-", 0), 0u);
    }
    if (kind != "fresh") {
        // The shared and the private folder are found again by name: nothing fresh is made.
        for (const std::string &name : made)
            EXPECT_EQ(name, used.filename().string()) << output;
    }
    for (const char *file : {"plugin-2026-Intel.txt", "select.txt", "application-output.txt"})
        EXPECT_TRUE(fs::is_regular_file(used / file)) << file << "\n" << output;
    EXPECT_NE(fileText(used / "plugin-2026-Intel.txt").find("Starting the plugin"),
              std::string::npos);
    for (const std::string &name : after) {
        if (temporary / name == used || temporary / name == shared || temporary / name == own)
            continue;
        ADD_FAILURE() << "another log folder: " << name;
    }
    // The host's help and the failed dialog's alert name the files where they are.
    const std::string pluginLog = (used / "plugin-<year>-Intel.txt").string() + "\n";
    const std::string applicationOutput = (used / "application-output.txt").string();
    EXPECT_NE(output.find("\n  " + pluginLog), std::string::npos) << output;
    EXPECT_NE(output.find("\n  " + applicationOutput + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("its output is in " + applicationOutput), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(States, RunLogFolderTest, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<FolderState> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
