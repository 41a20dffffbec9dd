/*
 * Checks how errorText writes a 32-bit host code: as four quoted characters plus hex when all its
 * bytes are printable, otherwise as hex alone. Each row of the table is a test of its own.
 */
#include "plugin/core/ErrorText.h"

#include <gtest/gtest.h>

namespace {

struct ErrorTextCase
{
    int32_t code;
    const char *text;
};

class ErrorTextTest : public testing::TestWithParam<ErrorTextCase>
{};

TEST_P(ErrorTextTest, WritesTheCodeAsText)
{
    EXPECT_EQ(errorText(GetParam().code), GetParam().text);
}

// The printable range is 0x20 to 0x7e, so a last byte of 0x1f or 0x7f gives hex only. Short
// numbers are zero-filled to eight characters with sign and prefix included: -108 becomes
// "-0x0006c". INT32_MIN is there because its magnitude does not fit in an int32_t.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorTextTest,
    testing::Values(ErrorTextCase{0x5041524d, "'PARM' (0x5041524d)"},
                    ErrorTextCase{0x21564552, "'!VER' (0x21564552)"},
                    ErrorTextCase{0x43414e54, "'CANT' (0x43414e54)"},
                    ErrorTextCase{0x214d454d, "'!MEM' (0x214d454d)"},
                    ErrorTextCase{0x4e455353, "'NESS' (0x4e455353)"},
                    // The rasterizer's "nothing to do" code spells its tag backwards.
                    ErrorTextCase{0x49414244, "'IABD' (0x49414244)"},
                    ErrorTextCase{0x20202020, "'    ' (0x20202020)"},
                    ErrorTextCase{0x7e7e7e7e, "'~~~~' (0x7e7e7e7e)"}, ErrorTextCase{1, "0x000001"},
                    ErrorTextCase{0, "0x000000"}, ErrorTextCase{0xabcdef, "0xabcdef"},
                    ErrorTextCase{0x1fffffff, "0x1fffffff"},
                    ErrorTextCase{0x5041521f, "0x5041521f"},
                    ErrorTextCase{0x5041527f, "0x5041527f"}, ErrorTextCase{-1, "-0x00001"},
                    ErrorTextCase{-108, "-0x0006c"}, ErrorTextCase{INT32_MIN, "-0x80000000"}));

} // namespace
