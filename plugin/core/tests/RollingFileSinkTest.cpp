#include "plugin/core/RollingFileSink.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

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
    std::ofstream(log) << "old run\n";
    {
        auto sink = std::make_shared<RollingFileSink>(log, rollCase.maxBytes);
        spdlog::logger logger("", sink);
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
    EXPECT_EQ(RollingFileSink::previousPath("/tmp/Quillset/plugin-2026-Intel.txt"),
              fs::path("/tmp/Quillset/plugin-2026-Intel.1.txt"));
}

} // namespace
