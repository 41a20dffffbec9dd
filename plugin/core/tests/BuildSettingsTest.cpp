#include "plugin/core/BuildSettings.h"

#include <gtest/gtest.h>

namespace {

struct BuildRow
{
    int major;
    int year;
    bool collectResources;
    bool sameFontItems;
    bool repeatArt;
    bool cloudDocumentPath;
};

class BuildSettingsTest : public testing::TestWithParam<BuildRow>
{};

TEST_P(BuildSettingsTest, SwitchesFollowTheMajorVersion)
{
    const BuildRow &row = GetParam();
    const BuildSettings settings = BuildSettings::forMajorVersion(row.major);
    EXPECT_EQ(settings.majorVersion, row.major);
    EXPECT_EQ(settings.year, row.year);
    EXPECT_EQ(settings.collectResources, row.collectResources);
    EXPECT_EQ(settings.sameFontItems, row.sameFontItems);
    EXPECT_EQ(settings.repeatArt, row.repeatArt);
    EXPECT_EQ(settings.cloudDocumentPath, row.cloudDocumentPath);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildSettingsTest,
                         testing::Values(BuildRow{30, 2026, true, false, true, true},
                                         BuildRow{29, 2025, true, false, true, true},
                                         BuildRow{28, 2024, true, false, true, true},
                                         BuildRow{27, 2023, true, false, true, true},
                                         BuildRow{26, 2022, true, false, true, true},
                                         BuildRow{25, 2021, true, true, false, true},
                                         BuildRow{24, 2020, false, true, false, false},
                                         BuildRow{23, 2019, false, true, false, false},
                                         BuildRow{22, 2018, false, true, false, false}));

} // namespace
