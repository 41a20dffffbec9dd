/*
 * Checks the shape of the generated pipe name, then reproduces its letters by seeding the same
 * generator with the same second.
 */
#include "core/PipeName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

TEST(PipeNameTest, IsThePrefixAndTenLowerCaseLetters)
{
    const std::string name = makePipeName();
    // 14 characters of prefix and 10 letters make 24; stopping here also keeps substr(14) within
    // range.
    ASSERT_EQ(name.size(), 24u);
    EXPECT_EQ(name.substr(0, 14), "quillset_pipe_");
    for (char c : name.substr(14))
        EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
}

TEST(PipeNameTest, FollowsTheGeneratorSeededWithTheTime)
{
    // Two runs within the same second draw the same letters.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const std::string first = makePipeName();
        const std::string second = makePipeName();
        if (std::time(nullptr) != before)
            continue; // crossed a second boundary; try again
        EXPECT_EQ(first, second);

        // Reseeding replays the draw: a value of 27, for instance, gives 27 % 26 = 1, the letter
        // 'b'.
        std::srand(static_cast<unsigned>(before));
        std::string expected = "quillset_pipe_";
        for (int i = 0; i < 10; ++i)
            expected += static_cast<char>('a' + std::rand() % 26);
        EXPECT_EQ(first, expected);
        return;
    }
    FAIL() << "the clock kept crossing second boundaries";
}

} // namespace
