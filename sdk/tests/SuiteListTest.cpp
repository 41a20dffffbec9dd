/*
 * Pins the list of host suites and the version of each one that is requested per major build, 22
 * to 30. Seven basic suites are kept apart from a table of 131 rows; lookups by name reach both,
 * and a visitor walks both with the typed pointer field that belongs to each row. The expected
 * numbers are literals, so a change to the suite list has to be repeated here.
 */
#include "sdk/SuiteList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

struct CountCase
{
    int major;
    // Number of table rows that apply to this build; the seven basic suites are not included.
    int tableSuites;
};

class SuiteCountTest : public testing::TestWithParam<CountCase>
{};

TEST_P(SuiteCountTest, EachBuildAcquiresItsTable)
{
    EXPECT_EQ(sdk::tableSuiteCount(GetParam().major), GetParam().tableSuites);
}

// The count steps from 126 to 127 at major 26, the build where the AI Repeat Suite row below goes
// from 0 to 1002.
INSTANTIATE_TEST_SUITE_P(Builds, SuiteCountTest,
                         testing::Values(CountCase{30, 131}, CountCase{29, 131}, CountCase{28, 131},
                                         CountCase{27, 131}, CountCase{26, 127}, CountCase{25, 126},
                                         CountCase{24, 126}, CountCase{23, 126},
                                         CountCase{22, 126}));

TEST(SuiteListTest, BasicSuitesComeFirstInOrder)
{
    const char *expected[] = {"SP Access Suite",  "SP Plug-ins Suite", "AI Notifier Suite",
                              "AI Context Suite", "AI User Suite",     "AI File Path Suite",
                              "AI Folders Suite"};
    // This has to be an ASSERT, because the loop and the checks after it index the list up to 6.
    ASSERT_EQ(sdk::basicSuites().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_STREQ(sdk::basicSuites()[i].name, expected[i]);
    EXPECT_EQ(sdk::basicSuites()[0].version(30), 3);
    EXPECT_EQ(sdk::basicSuites()[1].version(30), 4);
    EXPECT_EQ(sdk::basicSuites()[2].version(30), 1004);
    EXPECT_EQ(sdk::basicSuites()[3].version(30), 1010);
    EXPECT_EQ(sdk::basicSuites()[4].version(30), 1021);
    EXPECT_EQ(sdk::basicSuites()[5].version(30), 1008);
    EXPECT_EQ(sdk::basicSuites()[6].version(30), 1005);
}

TEST(SuiteListTest, TableStartsWithGeneralThenTextEngineSuites)
{
    const auto table = sdk::tableSuites();
    ASSERT_EQ(table.size(), 131u);
    EXPECT_STREQ(table[0].name, "AI Filter Suite");
    // Indices 39 and 40 pin the border where the text engine suites begin; 130 is the last row.
    EXPECT_STREQ(table[39].name, "AI Repeat Suite");
    EXPECT_STREQ(table[40].name, "ATE ApplicationPaint Suite");
    EXPECT_STREQ(table[130].name, "ATE ArrayComposerEngine Suite");
    // A set drops repeated names, so 131 entries left from 131 rows means that no name occurs
    // twice.
    std::set<std::string> names;
    for (const auto &info : table)
        names.insert(info.name);
    EXPECT_EQ(names.size(), 131u) << "every suite once";
}

struct VersionCase
{
    const char *suite;
    // One version per major, indexed by major - 22, with 0 where the build does not have the
    // suite. A row with fewer than nine values would be filled up with zeros silently, so a new
    // major needs the array size, the loop in the test and each row extended together.
    int versions[9];
};

class SuiteVersionTest : public testing::TestWithParam<VersionCase>
{};

TEST_P(SuiteVersionTest, VersionsPerBuild)
{
    const sdk::SuiteInfo *info = sdk::findSuite(GetParam().suite);
    // Stops the test on a misspelt name before the loop dereferences the pointer.
    ASSERT_NE(info, nullptr);
    for (int major = 22; major <= 30; ++major)
        EXPECT_EQ(info->version(major), GetParam().versions[major - 22]) << "major " << major;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, SuiteVersionTest,
    testing::Values(
        VersionCase{"AI Document Suite", {1016, 1016, 1019, 1019, 1019, 1021, 1021, 1021, 1021}},
        VersionCase{"AI Undo Suite", {1008, 1009, 1009, 1009, 1009, 1012, 1012, 1012, 1012}},
        VersionCase{"AI Artboard Suite", {1004, 1004, 1004, 1005, 1006, 1006, 1006, 1008, 1008}},
        VersionCase{"AI User Suite", {1015, 1016, 1018, 1019, 1019, 1021, 1021, 1021, 1021}},
        VersionCase{"ATE TextFrame Suite", {101, 101, 101, 101, 101, 101, 101, 102, 102}},
        VersionCase{"AI Repeat Suite", {0, 0, 0, 0, 1002, 1002, 1002, 1002, 1002}},
        VersionCase{"ATE ListStyle Suite", {0, 0, 0, 0, 0, 1, 1, 1, 1}},
        VersionCase{"AI Art Suite", {1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021, 1021}},
        VersionCase{"AI Menu Suite", {1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011, 1011}},
        VersionCase{"SP Blocks Suite", {2, 2, 2, 2, 2, 2, 2, 2, 2}},
        VersionCase{"ATE CharFeatures Suite", {103, 103, 103, 103, 103, 103, 103, 103, 103}}));

TEST(SuiteListTest, UnknownMajorAndNameGiveNothing)
{
    EXPECT_EQ(sdk::findSuite("AI Nonexistent Suite"), nullptr);
    EXPECT_EQ(sdk::findSuite(nullptr), nullptr);
    // Majors 21 and 31 lie just outside the known range and give 0, the same answer as for a suite
    // that a build lacks.
    EXPECT_EQ(sdk::findSuite("AI Art Suite")->version(21), 0);
    EXPECT_EQ(sdk::findSuite("AI Art Suite")->version(31), 0);
}

// Each code packs four ASCII characters with the first in the highest byte: 0x43414e54 holds 43 41
// 4e 54, which reads CANT.
TEST(SuiteListTest, FourCharCodes)
{
    EXPECT_EQ(sdk::kBadHostVersionError, 0x21564552);
    EXPECT_EQ(sdk::kCantHappenError, 0x43414e54);
    EXPECT_EQ(sdk::kBadParameterError, 0x5041524d);
    EXPECT_EQ(sdk::kOutOfMemoryError, 0x214d454d);
    EXPECT_EQ(sdk::kNoEditableLayerError, 0x4e455353);
    EXPECT_EQ(sdk::kNothingToRasterizeError, 0x49414244);
}

// Walks the typed rows: the visitor sees every row once, with its destination field.
struct FieldCounter
{
    int rows = 0;
    int nullFields = 0;
    // Each suite has its own table type, so this is a template: the compiler deduces Table from
    // the member pointer passed for the row.
    template<class Table>
    void suite(const sdk::SuiteInfo &, const Table *sdk::SuitePointers::*field)
    {
        ++rows;
        // The .* operator binds tighter than ==, so this reads the row's pointer, compares it with
        // null and adds 0 or 1.
        nullFields += sdk::suites().*field == nullptr;
    }
};

TEST(SuiteListTest, VisitorSeesEveryRow)
{
    FieldCounter counter;
    sdk::visitAllSuites(counter);
    // 7 basic suites and 131 table rows make 138.
    EXPECT_EQ(counter.rows, 138);
    // Holds only while nothing in the test process has filled the shared suite pointers; a test
    // that does so must clear them again.
    EXPECT_EQ(counter.nullFields, 138);
}

} // namespace
