#include "plugin/core/PluginLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The set-up happens once per process, so each case runs in a child process of its own.
class PluginLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        setenv("TMPDIR", temp.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("TMPDIR"); }

    // The log in the shared folder "Quillset" of the temporary folder.
    fs::path pluginLogPath(int year) const
    {
        return temp.path() / "Quillset" / pluginLogName(year);
    }

    TempFolder temp;
};

TEST_F(PluginLogTest, NameHoldsTheYearAndTheArchitecture)
{
    EXPECT_EQ(pluginLogName(2026), "plugin-2026-Intel.txt");
    EXPECT_EQ(pluginLogName(2018), "plugin-2018-Intel.txt");
}

TEST_F(PluginLogTest, FirstSetUpCreatesTheFileAndWritesTheVersionLine)
{
    const fs::path log = pluginLogPath(2026);
    EXPECT_EXIT(
        {
            setUpPluginLogOnce(2026);
            spdlog::info("Starting the plugin");
            spdlog::debug("below the level");
            flushPluginLog();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = fileText(log);
    const auto version = text.find(
        "[info] Quillset Plugin version 2.3.5, running on Illustrator 2026 (Intel processor)\n");
    const auto starting = text.find("[info] Starting the plugin\n");
    EXPECT_NE(version, std::string::npos) << text;
    EXPECT_NE(starting, std::string::npos) << text;
    EXPECT_LT(version, starting);
    EXPECT_EQ(text.find("below the level"), std::string::npos);
}

TEST_F(PluginLogTest, SetUpTruncatesAnOldFileOnceOnly)
{
    const fs::path log = pluginLogPath(2021);
    fs::create_directories(log.parent_path());
    std::ofstream(log) << "old run\n";
    EXPECT_EXIT(
        {
            setUpPluginLogOnce(2021);
            spdlog::info("first start-up");
            setUpPluginLogOnce(2021);
            spdlog::info("second start-up");
            flushPluginLog();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = fileText(log);
    EXPECT_EQ(text.find("old run"), std::string::npos);
    EXPECT_NE(text.find("first start-up"), std::string::npos);
    EXPECT_NE(text.find("second start-up"), std::string::npos);
    const auto first = text.find("running on Illustrator 2021");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("running on Illustrator 2021", first + 1), std::string::npos);
}

// Lines wait in the log's buffers; a warning writes them out at once, in order, with itself.
TEST_F(PluginLogTest, WarningWritesOutTheBufferedLines)
{
    const fs::path log = pluginLogPath(2026);
    EXPECT_EXIT(
        {
            setUpPluginLogOnce(2026);
            spdlog::info("compared one");
            spdlog::info("compared two");
            const bool waited = fileText(log).find("compared") == std::string::npos;
            spdlog::warn("worth seeing at once");
            std::_Exit(waited ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = fileText(log);
    const auto one = text.find("[info] compared one\n");
    const auto two = text.find("[info] compared two\n");
    const auto warning = text.find("[warning] worth seeing at once\n");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    ASSERT_NE(warning, std::string::npos) << text;
    EXPECT_LT(one, two);
    EXPECT_LT(two, warning);
}

// A run that logs more than the file may hold keeps the latest lines in the file and the ones
// before them in its previous file, never more than the bound in either.
TEST_F(PluginLogTest, LongLogRollsOverToOnePreviousFile)
{
    const fs::path log = pluginLogPath(2026);
    const std::string filler(1 << 20, 'x');
    EXPECT_EXIT(
        {
            setUpPluginLogOnce(2026);
            for (int i = 0; i < 70; ++i)
                spdlog::info("line {} {}", i, filler);
            spdlog::info("last line");
            flushPluginLog();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const fs::path previous = temp.path() / "Quillset" / "plugin-2026-Intel.1.txt";
    constexpr std::uintmax_t bound = std::uintmax_t{64} << 20;
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_LE(fs::file_size(log), bound);
    EXPECT_LE(fs::file_size(previous), bound);
    const std::string text = fileText(log);
    const std::string before = fileText(previous);
    EXPECT_NE(before.find("running on Illustrator 2026"), std::string::npos);
    EXPECT_NE(before.find("[info] line 62 x"), std::string::npos);
    EXPECT_NE(text.find("[info] line 63 x"), std::string::npos);
    EXPECT_NE(text.find("[info] last line\n"), std::string::npos);
}

// A message quoting a document's text keeps to its line, and no control sequence reaches the log.
TEST_F(PluginLogTest, AMessageKeepsToItsLine)
{
    const fs::path log = pluginLogPath(2026);
    EXPECT_EXIT(
        {
            setUpPluginLogOnce(2026);
            spdlog::info("Renamed '{}'", "a\n[2026-01-01 00:00:00.000] [info] FORGED LINE\x1b[2J");
            flushPluginLog();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string text = fileText(log);
    EXPECT_NE(text.find("[info] Renamed 'a\\n[2026-01-01 00:00:00.000] [info] FORGED "
                        "LINE\\x1b[2J'\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\n[2026-01-01"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
}

// Another user may have made the shared folder open to all and put links in it to the user's
// files: the log goes into the user's private folder, found again at every start, and neither
// file is touched.
TEST_F(PluginLogTest, ASharedFolderNotTheUsersOwnIsPassedOver)
{
    const struct
    {
        const char *name;
        uid_t owner; // of the shared folder and its links
    } cases[] = {{"the user's own, open to all", geteuid()}, {"another user's", 65534}};
    for (const auto &prepared : cases) {
        SCOPED_TRACE(prepared.name);
        if (prepared.owner != geteuid() && geteuid() != 0) {
            std::cout << "Skipped \"" << prepared.name
                      << "\": only the administrator can hand a folder to another user\n";
            continue;
        }
        const fs::path shared = temp.path() / "Quillset";
        const fs::path own = temp.path() / ("Quillset-" + std::to_string(geteuid()));
        const fs::path victim = temp.path() / "victim.txt";
        std::ofstream(victim) << "precious";
        ASSERT_EQ(chmod(temp.path().c_str(), 01777), 0);
        ASSERT_TRUE(fs::create_directory(shared));
        fs::create_symlink(victim, shared / pluginLogName(2026));
        fs::create_symlink(victim, shared / "plugin-2026-Intel.1.txt");
        ASSERT_EQ(lchown((shared / pluginLogName(2026)).c_str(), prepared.owner, prepared.owner),
                  0);
        ASSERT_EQ(chown(shared.c_str(), prepared.owner, prepared.owner), 0);
        ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
        for (int start = 0; start < 2; ++start) {
            EXPECT_EXIT(
                {
                    setUpPluginLogOnce(2026);
                    spdlog::info("start {}", start);
                    flushPluginLog();
                    std::_Exit(0);
                },
                testing::ExitedWithCode(0), "");
            EXPECT_EQ(fileText(victim), "precious");
            EXPECT_NE(
                fileText(own / pluginLogName(2026)).find("[info] start " + std::to_string(start)),
                std::string::npos);
        }
        struct stat info
        {};
        ASSERT_EQ(stat((own / pluginLogName(2026)).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ASSERT_EQ(stat(own.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        std::size_t folders = 0;
        for (const auto &entry : fs::directory_iterator(temp.path()))
            folders += entry.path().filename().string().starts_with("Quillset");
        EXPECT_EQ(folders, 2u);
        fs::remove_all(shared);
        fs::remove_all(own);
    }
}

// A TMPDIR that names no folder is passed over for /tmp, as every program of ours passes it over:
// the plug-in still logs, and the file in TMPDIR's place is left alone.
TEST_F(PluginLogTest, ATemporaryFolderThatIsNoFolderGivesWayToTmp)
{
    const fs::path notAFolder = temp.path() / "not-a-folder";
    std::ofstream(notAFolder) << "in the way";
    setenv("TMPDIR", notAFolder.c_str(), 1);
    EXPECT_EXIT(
        {
            auto before = spdlog::default_logger();
            setUpPluginLogOnce(2026);
            const char *folder = std::getenv("QUILLSET_LOG_FOLDER");
            std::_Exit(spdlog::default_logger() != before && folder &&
                               std::string(folder).rfind("/tmp/Quillset", 0) == 0
                           ? 0
                           : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(fileText(notAFolder), "in the way");
}

} // namespace
