/*
 * Drives a size-bounded log sink through a spdlog logger and compares the current and previous
 * files with what each case expects. Other tests pin how the previous file's name is formed and
 * that creating the log fails when a symbolic link holds its name. The sink gets an open folder
 * descriptor and a file name, not a path.
 */
#include "plugin/core/RollingFileSink.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One run of the logger: with a bound of 8, "aaa" and "bbb" fill the file, "ccc" moves them to the
// previous file, and "eee" replaces that with "ccc" and "ddd", so the first two are gone.
struct RollCase
{
    const char *name;
    std::size_t maxBytes;
    std::vector<std::string> lines;
    std::string current;  // what the file holds at the end
    std::string previous; // what its previous file holds ("-": there is none)
};

class RollingFileSinkTest : public testing::TestWithParam<RollCase>
{
protected:
    TempFolder temp;
};

// Lines are their text and a newline; each line below is 4 bytes.
const RollCase rollCases[] = {
    {"BelowTheBoundOneFile", 12, {"aaa", "bbb", "ccc"}, "aaa\nbbb\nccc\n", "-"},
    {"PassingTheBoundMovesEarlierLines",
     12,
     {"aaa", "bbb", "ccc", "ddd"},
     "ddd\n",
     "aaa\nbbb\nccc\n"},
    {"ThirdFillReplacesThePrevious", 8, {"aaa", "bbb", "ccc", "ddd", "eee"}, "eee\n", "ccc\nddd\n"},
    {"LongerLineThanTheBoundStaysWhole", 6, {"aa", "bbbbbbbbb", "c"}, "c\n", "bbbbbbbbb\n"},
};

TEST_P(RollingFileSinkTest, KeepsTheLatestLinesInOrderWithinTheBound)
{
    const RollCase &rollCase = GetParam();
    const fs::path log = temp.path() / "plugin.txt";
    // Text from an earlier run must appear in neither file: no case expects it, and the first case
    // expects no previous file at all.
    std::ofstream(log) << "old run\n";
    {
        const int folder = ::open(temp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        // The descriptor is closed right after construction, so the rolls during the loop must
        // work without the caller's copy.
        auto sink = std::make_shared<RollingFileSink>(folder, "plugin.txt", rollCase.maxBytes);
        ::close(folder);
        spdlog::logger logger("", sink);
        // Drops spdlog's default time and level prefix, which would upset the byte counts of the
        // table.
        logger.set_pattern("%v");
        for (const std::string &line : rollCase.lines)
            logger.info(line);
        logger.flush();
    }
    EXPECT_EQ(fileText(log), rollCase.current);
    const fs::path previous = temp.path() / "plugin.1.txt";
    if (std::string(rollCase.previous) == "-")
        EXPECT_FALSE(fs::exists(previous));
    else
        EXPECT_EQ(fileText(previous), rollCase.previous);
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollingFileSinkTest, testing::ValuesIn(rollCases),
                         [](const testing::TestParamInfo<RollCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(RollingFileSinkPath, PreviousFileKeepsTheExtension)
{
    EXPECT_EQ(RollingFileSink::previousName("plugin-2026-Intel.txt"), "plugin-2026-Intel.1.txt");
    EXPECT_EQ(RollingFileSink::previousName("plugin"), "plugin.1");
}

// The file is created, not opened through a link that takes its name.
TEST(RollingFileSinkFile, FollowsNoLinkInItsPlace)
{
    TempFolder temp;
    const fs::path victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, temp.path() / "plugin.txt");
    const int folder = ::open(temp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // Besides the exception, the link's target must keep its text: opening through the link could
    // have emptied it.
    EXPECT_THROW(RollingFileSink(folder, "plugin.txt", 100), spdlog::spdlog_ex);
    ::close(folder);
    EXPECT_EQ(fileText(victim), "precious");
}

} // namespace
