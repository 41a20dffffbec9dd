#include "plugin/core/PluginLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>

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

    TempFolder temp;
};

TEST_F(PluginLogTest, PathIsInTheSharedTemporaryFolder)
{
    EXPECT_EQ(pluginLogPath(2026), temp.path() / "Quillset" / "plugin-2026-Intel.txt");
    EXPECT_EQ(pluginLogPath(2018), temp.path() / "Quillset" / "plugin-2018-Intel.txt");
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

TEST_F(PluginLogTest, FolderThatCannotBeMadeKeepsTheDefaultLogger)
{
    // A file where the folder should be.
    std::ofstream(temp.path() / "Quillset") << "in the way";
    EXPECT_EXIT(
        {
            auto before = spdlog::default_logger();
            setUpPluginLogOnce(2026);
            std::_Exit(spdlog::default_logger() == before ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::is_directory(temp.path() / "Quillset"));
}

} // namespace
