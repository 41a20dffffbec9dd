/*
 * Runs a table of unit codes through utils::unitInfo and compares the name and the points per unit
 * it returns, covering code 0 and codes beyond the table as well.
 */
#include "plugin/core/UnitInfo.h"

#include <gtest/gtest.h>

namespace {

struct UnitCase
{
    uint16_t code;
    const char *name;
    double points;
};

class UnitInfoTest : public testing::TestWithParam<UnitCase>
{};

TEST_P(UnitInfoTest, GivesNameAndPointsPerUnit)
{
    const auto [name, points] = utils::unitInfo(GetParam().code);
    EXPECT_EQ(name, GetParam().name);
    EXPECT_DOUBLE_EQ(points, GetParam().points);
}

// An inch is 72 points, so a foot is 12 * 72 = 864 and a yard 3 * 864 = 2592. Codes 8 and 11 both
// give "ft".
INSTANTIATE_TEST_SUITE_P(
    Units, UnitInfoTest,
    testing::Values(UnitCase{0, "??", 1.0}, UnitCase{1, "in", 72}, UnitCase{2, "cm", 28.3465},
                    UnitCase{3, "pt", 1}, UnitCase{4, "pc", 12}, UnitCase{5, "mm", 2.83465},
                    UnitCase{6, "px", 1}, UnitCase{7, "qs", 0.7086625}, UnitCase{8, "ft", 864},
                    UnitCase{9, "m", 2834.65}, UnitCase{10, "yd", 2592}, UnitCase{11, "ft", 864},
                    // Codes past the table fall back to points.
                    UnitCase{12, "pt", 1.0}, UnitCase{13, "pt", 1.0}, UnitCase{65535, "pt", 1.0}));

} // namespace
