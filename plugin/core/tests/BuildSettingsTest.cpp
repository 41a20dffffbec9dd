/*
 * Checks that BuildSettings::forMajorVersion hands back the major version it was given and pairs
 * it with a year that is 1996 higher, so 30 gives 2026 and 22 gives 2018. Every row of the table
 * at the end runs as a test of its own.
 */
#include "plugin/core/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

struct BuildRow
{
    int major;
    int year;
};

class BuildSettingsTest : public testing::TestWithParam<BuildRow>
{};

TEST_P(BuildSettingsTest, TheYearFollowsTheMajorVersion)
{
    const BuildRow &row = GetParam();
    const BuildSettings settings = BuildSettings::forMajorVersion(row.major);
    EXPECT_EQ(settings.majorVersion, row.major);
    EXPECT_EQ(settings.year, row.year);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildSettingsTest,
                         testing::Values(BuildRow{30, 2026}, BuildRow{29, 2025}, BuildRow{28, 2024},
                                         BuildRow{27, 2023}, BuildRow{26, 2022}, BuildRow{25, 2021},
                                         BuildRow{24, 2020}, BuildRow{23, 2019},
                                         BuildRow{22, 2018}));

} // namespace
