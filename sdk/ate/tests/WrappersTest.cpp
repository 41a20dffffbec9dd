/*
 * Checks the wrappers' reference counting, error codes, default arguments and unassigned features
 * against a fake host. The fixture fills three suite tables with functions that all work on one
 * Fake, reached through a global pointer because the lambdas capture nothing. SetUp saves the
 * global suite pointers before installing the tables, and TearDown restores them. Tests can then
 * compare what the wrappers return with what the Fake recorded.
 */
#include "ate/ATE.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using sdk::ErrorCode;

// A tiny text engine behind fake tables: counts references and records calls.
struct Fake
{
    // Maps each live reference to its count. Entries vanish at zero, so an empty map means that
    // everything was released.
    std::map<void *, int> refs;
    // Only the fake getTextRange looks at this; the other entries succeed regardless.
    ErrorCode failWith = sdk::kNoError;
    std::int32_t lastLength = 0;
    std::u16string inserted;
    // One assigned flag and one size serve all character features objects of a test.
    bool sizeAssigned = false;
    double size = 0;
};
// Points to the running test's state and is null between tests, so the fake functions work only
// between SetUp and TearDown.
Fake *fake = nullptr;
int next = 1;

template<class Ref>
Ref make()
{
    // The references are invented addresses that are never dereferenced. The counter makes each
    // one distinct: the first is 0x1000 + 16 * 1 = 0x1010, the next 0x1020.
    auto *ref = reinterpret_cast<Ref>(static_cast<std::uintptr_t>(0x1000 + 16 * next++));
    // The count starts at 1 for the reference that the adopting wrapper takes over without calling
    // addRef.
    fake->refs[ref] = 1;
    return ref;
}

template<class Ref>
ErrorCode addRef(Ref ref)
{
    // at() throws for a reference that is unknown or already released, where operator[] would
    // quietly add an entry.
    ++fake->refs.at(ref);
    return 0;
}

template<class Ref>
ErrorCode release(Ref ref)
{
    if (--fake->refs.at(ref) == 0) {
        fake->refs.erase(ref);
    }
    return 0;
}

class AteWrappers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake = &state;
        frames.addRef = addRef<sdk::ate::TextFrameRef>;
        frames.release = release<sdk::ate::TextFrameRef>;
        frames.getTextRange = [](sdk::ate::TextFrameRef, bool, sdk::ate::TextRangeRef *out) {
            // Tested before make, so a failing call leaves no reference behind to be counted.
            if (fake->failWith) {
                return fake->failWith;
            }
            *out = make<sdk::ate::TextRangeRef>();
            return ErrorCode(0);
        };
        ranges.addRef = addRef<sdk::ate::TextRangeRef>;
        ranges.release = release<sdk::ate::TextRangeRef>;
        ranges.insertTextAfter = [](sdk::ate::TextRangeRef, const char16_t *text,
                                    std::int32_t length) {
            fake->lastLength = length;
            // A negative length means up to the terminating zero; otherwise exactly length units
            // are taken.
            fake->inserted = length < 0 ? std::u16string(text) : std::u16string(text, length);
            return ErrorCode(0);
        };
        chars.create = [](sdk::ate::CharFeaturesRef *out) {
            *out = make<sdk::ate::CharFeaturesRef>();
            return ErrorCode(0);
        };
        chars.addRef = addRef<sdk::ate::CharFeaturesRef>;
        chars.release = release<sdk::ate::CharFeaturesRef>;
        chars.getFontSize = [](sdk::ate::CharFeaturesRef, bool *assigned, double *value) {
            *assigned = fake->sizeAssigned;
            // The value stays unwritten when unassigned, so the wrapper must supply the default
            // itself.
            if (fake->sizeAssigned) {
                *value = fake->size;
            }
            return ErrorCode(0);
        };
        chars.setFontSize = [](sdk::ate::CharFeaturesRef, double value) {
            fake->sizeAssigned = true;
            fake->size = value;
            return ErrorCode(0);
        };
        // Must come before the assignments below, or TearDown would restore pointers to this
        // fixture's own tables.
        saved = sdk::suites();
        sdk::suites().ateTextFrame = &frames;
        sdk::suites().ateTextRange = &ranges;
        sdk::suites().ateCharFeatures = &chars;
    }
    void TearDown() override
    {
        // The wrappers in a test body are locals and already destroyed here, so their releases
        // have gone through the fake tables.
        sdk::suites() = saved;
        fake = nullptr;
    }

    // GoogleTest builds a new fixture for each test, so counts and recorded calls start fresh.
    Fake state;
    sdk::ate::TextFrameSuite frames;
    sdk::ate::TextRangeSuite ranges;
    sdk::ate::CharFeaturesSuite chars;
    sdk::SuitePointers saved;
};

TEST_F(AteWrappers, CountReferencesAcrossCopiesAndMoves)
{
    const auto raw = make<sdk::ate::TextFrameRef>();
    {
        ATE::ITextFrame frame(raw); // takes the reference over
        EXPECT_EQ(state.refs.at(raw), 1);
        ATE::ITextFrame copy = frame;
        EXPECT_EQ(state.refs.at(raw), 2);
        // A move hands the reference over without addRef, so the count stays at 2 and the source
        // becomes null.
        ATE::ITextFrame moved = std::move(copy);
        EXPECT_EQ(state.refs.at(raw), 2);
        EXPECT_TRUE(copy.IsNull());
        ATE::ITextRange range = frame.GetTextRange(true);
        EXPECT_FALSE(range.IsNull());
        // Two entries: the frame's reference, held twice, and the range's, held once.
        EXPECT_EQ(state.refs.size(), 2u);
    }
    // Leaving the block releases frame, moved and range; copy is null and has nothing to release.
    EXPECT_TRUE(state.refs.empty());
}

TEST_F(AteWrappers, FailuresAreStdExceptionsCarryingTheCode)
{
    ATE::ITextFrame frame(make<sdk::ate::TextFrameRef>());
    state.failWith = sdk::kBadHandleError;
    try {
        frame.GetTextRange(true);
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        // Caught as std::exception to prove the base class; the cast then recovers the code.
        // ASSERT_NE ends the test before a null error could be dereferenced.
        const auto *error = dynamic_cast<const ai::Error *>(&e);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), sdk::kBadHandleError);
    }
}

TEST_F(AteWrappers, MissingSuitesFunctionsAndReferencesFail)
{
    ATE::ITextFrame frame(make<sdk::ate::TextFrameRef>());
    EXPECT_THROW(frame.GetTextLinesIterator(), ai::Error); // no such function in the fake

    // The suite is installed here, so the bad-handle code can only come from the null reference.
    ATE::ITextFrame empty;
    try {
        empty.GetTextRange(true);
        FAIL() << "no exception";
    } catch (const ai::Error &e) {
        EXPECT_EQ(e.code(), sdk::kBadHandleError);
    }

    // The reverse case: frame holds a valid reference, but the table is gone.
    sdk::suites().ateTextFrame = nullptr;
    try {
        frame.GetTextRange(true);
        FAIL() << "no exception";
    } catch (const ai::Error &e) {
        EXPECT_EQ(e.code(), sdk::kSuiteNotFoundError);
    }
    // Put back before the body ends, because frame's destructor needs the table to release its
    // reference.
    sdk::suites().ateTextFrame = &frames;
}

TEST_F(AteWrappers, InsertAfterDefaultsToTheTerminatingZero)
{
    ATE::ITextRange range(make<sdk::ate::TextRangeRef>());
    range.InsertAfter(u"abc");
    EXPECT_EQ(state.lastLength, -1);
    EXPECT_EQ(state.inserted, u"abc");
    // An explicit length stops the copy before the terminating zero.
    range.InsertAfter(u"abcdef", 2);
    EXPECT_EQ(state.inserted, u"ab");
}

TEST_F(AteWrappers, UnassignedFeaturesReadAsDefaults)
{
    ATE::ICharFeatures features;
    // Starts as true so that the check below proves the getter wrote false.
    bool assigned = true;
    EXPECT_EQ(features.GetFontSize(&assigned), 0);
    EXPECT_FALSE(assigned);
    features.SetFontSize(14);
    EXPECT_EQ(features.GetFontSize(&assigned), 14);
    EXPECT_TRUE(assigned);
    // Calls without a flag, covering the path where feature() gets a null isAssigned.
    EXPECT_EQ(features.GetFontSize(), 14);
}

} // namespace
