/*
 * Tests the artboard wrappers against an in-memory suite, without a host. The fixture installs a
 * table of fake functions in sdk::suites(), and these work on a global vector of records. Two
 * counters follow the handles given out and returned, and teardown expects both at zero, so each
 * fixture test also checks ownership. A separate test without the fixture covers a suite that is
 * missing altogether.
 */
#include "ai/ArtboardList.h"
#include "sdk/SuiteList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// A fake artboard suite: the artboards are a vector of properties records.
struct sdk::ArtboardPropertiesObject
{
    AIDoubleRect position;
    ai::UnicodeString name;
    bool selected = false;
};

namespace {

using Properties = sdk::ArtboardPropertiesObject;

// Global because the fake functions are lambdas without captures, as conversion to plain function
// pointers requires, and so can't carry state.
std::vector<Properties> gArtboards;
int gLiveProperties = 0;
int gLists = 0;

// Builds the function table. Some entries are deliberately left unassigned; the tests rely on
// these being null to reach the wrapper's error for a missing function.
sdk::ArtboardSuite fakeSuite()
{
    sdk::ArtboardSuite suite;
    suite.getArtboardList = [](sdk::ArtboardListRef *list) -> sdk::ErrorCode {
        // The list handle is just the vector's address, and the other fakes ignore it. Only the
        // number of open lists is tracked.
        ++gLists;
        *list = reinterpret_cast<sdk::ArtboardListRef>(&gArtboards);
        return sdk::kNoError;
    };
    suite.releaseArtboardList = [](sdk::ArtboardListRef) -> sdk::ErrorCode {
        --gLists;
        return sdk::kNoError;
    };
    suite.countArtboards = [](sdk::ArtboardListRef, std::int32_t *count) -> sdk::ErrorCode {
        *count = static_cast<std::int32_t>(gArtboards.size());
        return sdk::kNoError;
    };
    suite.getArtboardProperties = [](sdk::ArtboardListRef, std::int32_t index,
                                     sdk::ArtboardPropertiesRef properties) -> sdk::ErrorCode {
        // The range check lives here because the wrapper passes the index on unchecked.
        if (index < 0 || index >= static_cast<std::int32_t>(gArtboards.size()))
            return sdk::kBadParameterError;
        *properties = gArtboards[static_cast<std::size_t>(index)];
        return sdk::kNoError;
    };
    suite.insertArtboard = [](sdk::ArtboardListRef, sdk::ArtboardPropertiesRef properties,
                              std::int32_t *index) -> sdk::ErrorCode {
        *index = std::clamp(*index, 0, static_cast<std::int32_t>(gArtboards.size()));
        // The index was clamped to the range from 0 to the current size, so the iterator is valid
        // and a number that is too large appends.
        gArtboards.insert(gArtboards.begin() + *index, *properties);
        return sdk::kNoError;
    };
    suite.newArtboardProperties = [](sdk::ArtboardPropertiesRef *properties) -> sdk::ErrorCode {
        ++gLiveProperties;
        *properties = new Properties;
        return sdk::kNoError;
    };
    suite.copyArtboardProperties = [](sdk::ArtboardPropertiesRef source,
                                      sdk::ArtboardPropertiesRef *copy) -> sdk::ErrorCode {
        // A copy counts as a live record of its own and needs its own dispose call.
        ++gLiveProperties;
        *copy = new Properties(*source);
        return sdk::kNoError;
    };
    suite.disposeArtboardProperties = [](sdk::ArtboardPropertiesRef properties) -> sdk::ErrorCode {
        --gLiveProperties;
        delete properties;
        return sdk::kNoError;
    };
    suite.getArtboardPosition = [](sdk::ArtboardPropertiesRef properties,
                                   AIDoubleRect *position) -> sdk::ErrorCode {
        *position = properties->position;
        return sdk::kNoError;
    };
    suite.setArtboardPosition = [](sdk::ArtboardPropertiesRef properties,
                                   const AIDoubleRect &position) -> sdk::ErrorCode {
        properties->position = position;
        return sdk::kNoError;
    };
    suite.setArtboardPositionSingle = [](sdk::ArtboardPropertiesRef properties,
                                         const sdk::SingleRect &position) -> sdk::ErrorCode {
        // Fills the double rectangle in the order left, top, right, bottom, so a value set in
        // single precision can be read back through the double getter.
        properties->position = {position.left, position.top, position.right, position.bottom};
        return sdk::kNoError;
    };
    suite.getArtboardName = [](sdk::ArtboardPropertiesRef properties,
                               ai::UnicodeString *name) -> sdk::ErrorCode {
        *name = properties->name;
        return sdk::kNoError;
    };
    suite.setArtboardName = [](sdk::ArtboardPropertiesRef properties,
                               const ai::UnicodeString &name) -> sdk::ErrorCode {
        properties->name = name;
        return sdk::kNoError;
    };
    return suite;
}

class ArtboardListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The vector outlives each test, so artboards from an earlier one must go first.
        gArtboards.clear();
        suite = fakeSuite();
        sdk::suites().artboard = &suite;
    }
    void TearDown() override
    {
        // Clears the shared pointer before the fixture, and the table in it, is destroyed. The
        // wrappers in the test body are gone by now and have returned their handles, so the
        // counters can be compared with zero.
        sdk::suites().artboard = nullptr;
        EXPECT_EQ(gLiveProperties, 0) << "every properties record disposed";
        EXPECT_EQ(gLists, 0) << "every list released";
    }
    // A member and not a local of SetUp(), because sdk::suites() keeps its address for the whole
    // test.
    sdk::ArtboardSuite suite;
};

TEST_F(ArtboardListTest, CopiesAreValuesOfTheirOwn)
{
    ai::ArtboardList list;
    ai::ArtboardProperties first;
    ASSERT_EQ(first.SetName(ai::UnicodeString("Zeichenfläche 1")), sdk::kNoError);
    ASSERT_EQ(first.SetPosition(AIDoubleRect{0, 100, 200, 0}), sdk::kNoError);
    // Copy construction must duplicate the record: renaming the copy may not change first, whose
    // name is read back below.
    ai::ArtboardProperties copy = first;
    ASSERT_EQ(copy.SetName(ai::UnicodeString("Copy")), sdk::kNoError);
    // Too large on purpose: with no artboards yet, the fake clamps 5 to 0 and writes that back
    // through the reference.
    ai::ArtboardID index = 5;
    ASSERT_EQ(list.Insert(first, index), sdk::kNoError);
    EXPECT_EQ(index, 0);
    index = 1;
    ASSERT_EQ(list.Insert(copy, index), sdk::kNoError);

    ai::ArtboardID count = 0;
    ASSERT_EQ(list.GetCount(count), sdk::kNoError);
    EXPECT_EQ(count, 2);
    ai::ArtboardProperties read;
    ASSERT_EQ(list.GetArtboardProperties(0, read), sdk::kNoError);
    ai::UnicodeString name;
    ASSERT_EQ(read.GetName(name), sdk::kNoError);
    EXPECT_EQ(name.toUtf8(), "Zeichenfläche 1");
    AIDoubleRect position;
    ASSERT_EQ(read.GetPosition(position), sdk::kNoError);
    EXPECT_EQ(position.right, 200);
    // Assigns over an object that already holds a record. The old one has to be disposed, or the
    // live count would not return to zero in teardown.
    read = copy;
    ASSERT_EQ(read.GetName(name), sdk::kNoError);
    EXPECT_EQ(name.toUtf8(), "Copy");
    // Two artboards exist, so 7 is out of range; the fake's own error code must come through the
    // wrapper unchanged.
    EXPECT_EQ(list.GetArtboardProperties(7, read), sdk::kBadParameterError);
}

TEST_F(ArtboardListTest, SinglePrecisionFormAndMissingFunctions)
{
    ai::ArtboardProperties properties;
    // Four different values, so that a swapped edge would show; the bottom is the fourth.
    EXPECT_EQ(properties.setPositionSingle(sdk::SingleRect{1, 2, 3, 4}), sdk::kNoError);
    AIDoubleRect position;
    EXPECT_EQ(properties.getPositionDouble(position), sdk::kNoError);
    EXPECT_EQ(position.bottom, 4);
    sdk::SingleRect single;
    // The fake suite does not serve this one.
    EXPECT_EQ(properties.getPositionSingle(single), sdk::kSuiteNotFoundError);
    ai::ArtboardList list;
    bool selected = false;
    // A missing function affects that call alone: the same object answered the position getter
    // before.
    EXPECT_EQ(properties.IsSelected(selected), sdk::kSuiteNotFoundError);
    ai::ArtboardID active = 0;
    EXPECT_EQ(list.GetActive(active), sdk::kSuiteNotFoundError);
}

TEST(ArtboardListWithoutSuiteTest, EveryCallReportsTheMissingSuite)
{
    // Set here because this test has no fixture and must not depend on what ran before it.
    sdk::suites().artboard = nullptr;
    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    EXPECT_EQ(list.GetCount(count), sdk::kSuiteNotFoundError);
    ai::ArtboardProperties properties;
    ai::UnicodeString name;
    EXPECT_EQ(properties.GetName(name), sdk::kSuiteNotFoundError);
    // The source has no record to duplicate, so the copy takes over its stored error and reports
    // the same code.
    ai::ArtboardProperties copy = properties;
    EXPECT_EQ(copy.SetName(name), sdk::kSuiteNotFoundError);
    // The list's own error is tested before the properties handle, so the result is the missing
    // suite and not kBadHandleError.
    EXPECT_EQ(list.Insert(properties, count), sdk::kSuiteNotFoundError);
}

} // namespace
