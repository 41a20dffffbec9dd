#include "logfiles/LogFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stands for the system's temporary folder: open to all, each keeping their own entries.
class LogFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quillset-log-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_EQ(chmod(root.c_str(), 01777), 0);
        shared = (root / "Quillset").string();
        own = logfiles::privateFolderPath(shared, geteuid());
        unsetenv(logfiles::kRunLogFolderVariable);
    }
    void TearDown() override
    {
        unsetenv(logfiles::kRunLogFolderVariable);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The folder chosen, closing its descriptor.
    std::string choose(bool makeShared = true)
    {
        const auto folder = logfiles::chooseLogFolder(shared, makeShared);
        if (!folder)
            return "none";
        ::close(folder->fd);
        return folder->path;
    }

    // The folder recorded for the run in this process's environment.
    static std::string recorded()
    {
        const char *value = std::getenv(logfiles::kRunLogFolderVariable);
        return value ? value : "none";
    }

    // The entries of root, sorted, as one text.
    std::string entries() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(root))
            names.insert(entry.path().filename().string());
        std::string text;
        for (const std::string &name : names)
            text += (text.empty() ? "" : " ") + name;
        return text;
    }

    static mode_t modeOf(const std::string &path)
    {
        struct stat info
        {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    fs::path root;
    std::string shared;
    std::string own;
};

// Every program of ours, the plug-in's side and the application alike, takes its temporary
// folder from this one rule: TMPDIR when it is an absolute path of an existing folder that every
// program can name, by its real path; otherwise /tmp. Never relative, never empty.
TEST(TemporaryFolder, EveryFormOfTmpdirGivesOneAbsoluteRealFolder)
{
    std::string pattern = "/tmp/quillset-temporary-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string base = fs::canonical(pattern).string();
    const std::string real = base + "/tmp";
    ASSERT_TRUE(fs::create_directory(real));
    ASSERT_TRUE(fs::create_directory(base + "/config"));
    fs::create_directory_symlink(real, base + "/link");
    const std::string notUtf8 = base + "/tmp-\xff";
    ASSERT_TRUE(fs::create_directory(notUtf8));
    std::ofstream(base + "/file") << "no folder";
    const std::string workingFolder = fs::current_path().string();
    ASSERT_EQ(::chdir(base.c_str()), 0);

    const char *const variables[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char *variable : variables) {
        if (const char *value = std::getenv(variable))
            saved.emplace_back(variable, value);
        unsetenv(variable);
    }
    const struct
    {
        const char *name;
        const char *variable; // set to value, the others unset; null: none set
        std::string value;
        std::string expected;
    } cases[] = {
        {"unset", nullptr, "", "/tmp"},
        {"a folder", "TMPDIR", real, real},
        {"a link to a folder", "TMPDIR", base + "/link", real},
        {"a trailing slash", "TMPDIR", real + "/", real},
        {"a step up", "TMPDIR", base + "/config/../tmp", real},
        {"a link, a step up and a trailing slash", "TMPDIR", base + "/link/../link/", real},
        {"relative", "TMPDIR", "tmp", "/tmp"},
        {"empty", "TMPDIR", "", "/tmp"},
        {"missing", "TMPDIR", base + "/missing", "/tmp"},
        {"a file", "TMPDIR", base + "/file", "/tmp"},
        {"not UTF-8", "TMPDIR", notUtf8, "/tmp"},
        {"only TMP set", "TMP", real, "/tmp"},
        {"only TEMP set", "TEMP", real, "/tmp"},
        {"only TEMPDIR set", "TEMPDIR", real, "/tmp"},
        {"the file system root", "TMPDIR", "/", "/tmp"},
        {"the file system root by a step up", "TMPDIR", "/..", "/tmp"},
    };
    for (const auto &form : cases) {
        SCOPED_TRACE(form.name);
        for (const char *variable : variables)
            unsetenv(variable);
        if (form.variable)
            setenv(form.variable, form.value.c_str(), 1);
        EXPECT_EQ(logfiles::sharedLogFolder(), form.expected + "/Quillset");
        // What a started program inherits leads to the same folder.
        if (form.variable && std::string(form.variable) == "TMPDIR") {
            EXPECT_EQ(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""),
                      form.expected);
        }
    }

    // A link changed after the first lookup leads neither this program nor those it starts
    // elsewhere: they inherit the folder it led to then.
    const std::string other = base + "/config";
    unsetenv("TMPDIR");
    setenv("TMPDIR", (base + "/link").c_str(), 1);
    EXPECT_EQ(logfiles::temporaryFolder(), real);
    fs::remove(base + "/link");
    fs::create_directory_symlink(other, base + "/link");
    EXPECT_EQ(logfiles::temporaryFolder(), real);
    EXPECT_EQ(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""), real);

    for (const char *variable : variables)
        unsetenv(variable);
    for (const auto &[variable, value] : saved)
        setenv(variable.c_str(), value.c_str(), 1);
    EXPECT_EQ(::chdir(workingFolder.c_str()), 0);
    std::error_code ignored;
    fs::remove_all(base, ignored);
}

TEST_F(LogFolderTest, AMissingSharedFolderIsMadeForThisUserAlone)
{
    EXPECT_EQ(choose(), shared);
    EXPECT_EQ(modeOf(shared), 0700u);
    EXPECT_EQ(choose(), shared);
    EXPECT_EQ(entries(), "Quillset");
}

// Whatever holds the shared name, a run that cannot use it goes to the user's private folder and
// every later run finds that folder again.
TEST_F(LogFolderTest, ASharedFolderNotOursLeadsToThePrivateFolderEveryTime)
{
    const std::string others = (root / "others").string();
    ASSERT_TRUE(fs::create_directory(others));
    ASSERT_EQ(chmod(others.c_str(), 0777), 0);
    const struct
    {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"open to all",
         [&] {
             ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
             ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
         }},
        {"a link", [&] { fs::create_directory_symlink(others, shared); }},
        {"a file", [&] { std::ofstream(shared) << "in the way"; }},
    };
    for (const auto &prepared : cases) {
        SCOPED_TRACE(prepared.name);
        prepared.prepare();
        for (int start = 0; start < 3; ++start)
            EXPECT_EQ(choose(), own);
        EXPECT_EQ(modeOf(own), 0700u);
        EXPECT_EQ(entries(), "Quillset " + fs::path(own).filename().string() + " others");
        EXPECT_TRUE(fs::is_empty(others));
        fs::remove_all(shared);
        fs::remove_all(own);
    }
}

TEST_F(LogFolderTest, ARunThatMayNotMakeTheSharedFolderLeavesItToTheUser)
{
    EXPECT_EQ(choose(false), own);
    EXPECT_FALSE(fs::exists(shared));
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    EXPECT_EQ(choose(false), shared);
}

// Only a private name held by someone else leaves a fresh folder of the run's own.
TEST_F(LogFolderTest, APrivateNameTakenByOthersLeadsToAFreshFolder)
{
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    fs::create_directory_symlink(shared, own);
    const std::string chosen = choose();
    EXPECT_EQ(chosen.rfind(own + "-", 0), 0u) << chosen;
    EXPECT_EQ(chosen.size(), own.size() + 7);
    EXPECT_EQ(modeOf(chosen), 0700u);
    EXPECT_TRUE(fs::is_empty(shared));
}

// However often a run looks its folder up, and whichever program of the run looks, it is the one
// folder: a fresh folder too is made once.
TEST_F(LogFolderTest, EveryLookupOfARunFindsTheFolderOfItsFirst)
{
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    fs::create_directory_symlink(shared, own);
    const std::string chosen = choose();
    ASSERT_EQ(chosen.rfind(own + "-", 0), 0u) << chosen;
    EXPECT_EQ(recorded(), chosen);
    int calls = 0;
    const auto withUse = logfiles::chooseLogFolder(shared, true, [&](int) { return ++calls > 0; });
    ASSERT_TRUE(withUse);
    ::close(withUse->fd);
    EXPECT_EQ(withUse->path, chosen);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(choose(), chosen);
    EXPECT_EQ(entries(), "Quillset " + fs::path(own).filename().string() + " " +
                             fs::path(chosen).filename().string());
}

// A fresh folder handed down to a program is taken, in place of making another, only when the
// program too can have neither the shared nor the private name, and the folder is still the
// user's own: no link, writable by no one else, a fresh name of this user in the temporary folder.
// Otherwise the program makes a fresh folder of its own, and hands it down.
TEST_F(LogFolderTest, AHandedDownFolderIsTakenOnlyWhenItIsTheUsersOwn)
{
    // Neither name can be had.
    std::ofstream(shared) << "in the way";
    std::ofstream(own) << "in the way";
    const std::string elsewhere = (root / "elsewhere").string();
    ASSERT_TRUE(fs::create_directory(elsewhere));
    const struct
    {
        const char *name;
        std::string handed;
        mode_t mode; // of the folder made under the handed name; 0 for none
        uid_t owner; // of that folder
        bool taken;
    } cases[] = {
        {"a fresh folder", own + "-a1B2c3", 0700, geteuid(), true},
        {"the private name", own, 0, geteuid(), false},
        {"the shared name", shared, 0, geteuid(), false},
        {"group writable", own + "-a1B2c4", 0770, geteuid(), false},
        {"writable by all", own + "-a1B2c5", 0777, geteuid(), false},
        {"another user's", own + "-a1B2c6", 0700, 65534, false},
        {"a link", own + "-a1B2c7", 0, geteuid(), false},
        {"missing", own + "-a1B2c8", 0, geteuid(), false},
        {"another name", (root / "Logs").string(), 0700, geteuid(), false},
        {"another user's fresh name", shared + "-65534-a1B2c9", 0700, geteuid(), false},
        {"a fresh name of another form", own + "-a1B2c", 0700, geteuid(), false},
        {"not in the temporary folder", elsewhere + "/Quillset", 0700, geteuid(), false},
        {"a relative path", "Quillset", 0, geteuid(), false},
    };
    for (const auto &handed : cases) {
        SCOPED_TRACE(handed.name);
        if (handed.owner != geteuid() && geteuid() != 0) {
            std::cout << "Skipped \"" << handed.name
                      << "\": only the administrator can hand a folder to another user\n";
            continue;
        }
        if (handed.mode != 0) {
            std::error_code ignored;
            fs::create_directory(handed.handed, ignored);
            ASSERT_EQ(chmod(handed.handed.c_str(), handed.mode), 0);
            ASSERT_EQ(chown(handed.handed.c_str(), handed.owner, handed.owner), 0);
        }
        if (std::string(handed.name) == "a link")
            fs::create_directory_symlink(elsewhere, handed.handed);
        setenv(logfiles::kRunLogFolderVariable, handed.handed.c_str(), 1);
        const std::string chosen = choose();
        if (handed.taken) {
            EXPECT_EQ(chosen, handed.handed);
        } else {
            EXPECT_NE(chosen, handed.handed);
            EXPECT_EQ(chosen.rfind(own + "-", 0), 0u) << chosen;
            EXPECT_EQ(chosen.size(), own.size() + 7) << chosen;
            EXPECT_EQ(modeOf(chosen), 0700u) << chosen;
        }
        EXPECT_EQ(recorded(), chosen);
    }
}

// A handed-down folder that the rule would not lead to now (an old private or fresh folder of the
// user's, while the shared name can be had, or the shared name once it is no longer the user's
// own) gives way to the rule's choice, which is then handed down.
TEST_F(LogFolderTest, AStaleHandedDownFolderGivesWayToTheRulesChoice)
{
    const std::string fresh = own + "-a1B2c3";
    const struct
    {
        const char *name;
        std::function<void()> prepare; // of the shared name
        std::string expected;
    } states[] = {
        {"shared name free", [] {}, shared},
        {"shared folder the user's own", [&] { ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0); },
         shared},
        {"shared folder open to all",
         [&] {
             ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
             ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
         },
         own},
    };
    for (const auto &state : states) {
        for (const std::string &handed : {own, fresh, shared}) {
            SCOPED_TRACE(std::string(state.name) + ", handed " + handed);
            ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
            ASSERT_EQ(::mkdir(fresh.c_str(), 0700), 0);
            state.prepare();
            setenv(logfiles::kRunLogFolderVariable, handed.c_str(), 1);
            EXPECT_EQ(choose(), state.expected);
            EXPECT_EQ(recorded(), state.expected);
            for (const std::string &folder : {shared, own, fresh})
                fs::remove_all(folder);
        }
    }
}

// The back-end, running with the administrator's rights for the user, keeps its own rules: it
// neither takes a folder from its environment nor hands one down.
TEST_F(LogFolderTest, ARunForAnotherUserTakesNoHandedDownFolder)
{
    const std::string fresh = own + "-a1B2c3";
    ASSERT_EQ(::mkdir(fresh.c_str(), 0700), 0);
    setenv(logfiles::kRunLogFolderVariable, fresh.c_str(), 1);
    EXPECT_EQ(choose(false), own);
    EXPECT_EQ(recorded(), fresh);
}

TEST_F(LogFolderTest, AFolderThatUseRefusesIsPassedOver)
{
    int calls = 0;
    const auto folder = logfiles::chooseLogFolder(shared, true, [&](int) { return ++calls > 1; });
    ASSERT_TRUE(folder);
    ::close(folder->fd);
    EXPECT_EQ(folder->path, own);
    EXPECT_EQ(calls, 2);
}

TEST_F(LogFolderTest, ALogFileIsCreatedPrivateAndFollowsNoLink)
{
    ASSERT_EQ(choose(), shared);
    const int folder = logfiles::openOwnFolder(shared);
    ASSERT_GE(folder, 0);
    const fs::path victim = root / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, fs::path(shared) / "linked.txt");
    EXPECT_EQ(logfiles::createLogFile(folder, "linked.txt"), -1);
    EXPECT_EQ(fs::file_size(victim), 8u);

    const std::string earlier = shared + "/earlier.txt";
    std::ofstream(earlier) << "earlier run";
    ASSERT_EQ(chmod(earlier.c_str(), 0644), 0);
    for (const char *name : {"earlier.txt", "new.txt"}) {
        const int file = logfiles::createLogFile(folder, name);
        ASSERT_GE(file, 0) << name;
        ::close(file);
        EXPECT_EQ(modeOf(shared + "/" + name), 0600u) << name;
        EXPECT_EQ(fs::file_size(shared + "/" + name), 0u) << name;
    }
    for (const char *name : {"", ".", "..", "a/b"})
        EXPECT_EQ(logfiles::createLogFile(folder, name), -1) << name;
    ::close(folder);
}

} // namespace
