/*
 * Checks the run-compressed attribute store by applying each edit twice, to the runs and to a
 * plain vector with one entry per position, and comparing the two after every step. The steps
 * build on each other, so positions in a later step depend on all the edits before it. A second
 * test sends a long story through its JSON form and counts the runs that come back.
 */
#include "host/text/tests/TextFixtures.h"

#include "host/text/StoryContent.h"
#include "host/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace host::text {
namespace {

using namespace testing;

CharAttributes sizedAt(double points)
{
    return {sized(points), {}};
}

// The runs against a plain list of features per position: equal everywhere, and every run as
// long as it can be.
void expectSame(const AttributeRuns &runs, const std::vector<CharAttributes> &plain,
                const char *step)
{
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // edit.
    ASSERT_EQ(runs.size(), plain.size()) << step;
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(runs[i], plain[i]) << step << " at " << i;
    // Points at the value of the last run visited, so it relies on forEachRun handing out
    // references that outlive one call. Null marks the first run, which has no neighbour to differ
    // from.
    const CharAttributes *previous = nullptr;
    std::size_t covered = 0;
    runs.forEachRun([&](std::size_t from, std::size_t to, const CharAttributes &value) {
        EXPECT_EQ(from, covered) << step;
        EXPECT_LT(from, to) << step;
        if (previous) {
            EXPECT_FALSE(*previous == value) << step << ": equal neighbouring runs at " << from;
        }
        previous = &value;
        covered = to;
    });
    // The checks in the callback can't notice runs that stop early; this one does.
    EXPECT_EQ(covered, plain.size()) << step;
}

TEST(AttributeRuns, EditsMatchFeaturesKeptPerPosition)
{
    AttributeRuns runs(10, sizedAt(10));
    std::vector<CharAttributes> plain(10, sizedAt(10));
    expectSame(runs, plain, "made");

    runs.insert(4, 3, sizedAt(20));
    plain.insert(plain.begin() + 4, 3, sizedAt(20));
    expectSame(runs, plain, "inserted inside a run");

    runs.insert(0, 2, sizedAt(10));
    plain.insert(plain.begin(), 2, sizedAt(10));
    expectSame(runs, plain, "inserted equal features at the start");

    runs.insert(runs.size(), AttributeRuns(2, sizedAt(30)));
    plain.insert(plain.end(), 2, sizedAt(30));
    expectSame(runs, plain, "appended runs");

    runs.update(5, 12, [](CharAttributes &a) { a.chars.tracking = 50; });
    for (std::size_t i = 5; i < 12; ++i)
        plain[i].chars.tracking = 50;
    expectSame(runs, plain, "updated across runs");

    // The callback gets the index of the range, and the empty range {3, 3} still uses up index 1,
    // so position 8 gets 40 + 2 = 42. Positions 14 to 16 had sizes 10, 30 and 30; all become 43
    // and must merge into one run.
    runs.updateRanges({{0, 1}, {3, 3}, {8, 9}, {14, 17}},
                      [](std::size_t k, CharAttributes &a) { a.chars.fontSize = 40.0 + k; });
    plain[0].chars.fontSize = 40;
    plain[8].chars.fontSize = 42;
    for (std::size_t i = 14; i < 17; ++i)
        plain[i].chars.fontSize = 43;
    expectSame(runs, plain, "updated ranges");

    // Takes out the positions between 5 and 9, which both have size 10 and tracking 50, so the
    // runs on either side of the gap must join.
    runs.erase(6, 9);
    plain.erase(plain.begin() + 6, plain.begin() + 9);
    expectSame(runs, plain, "erased inside");

    runs.update(0, runs.size(), [](CharAttributes &a) { a = sizedAt(12); });
    plain.assign(plain.size(), sizedAt(12));
    expectSame(runs, plain, "made uniform");

    runs.erase(0, runs.size() - 1);
    plain.erase(plain.begin(), plain.end() - 1);
    expectSame(runs, plain, "erased all but the end");
}

// A long story read from its file keeps its features as the runs the file gives, not one
// entry per character.
TEST(AttributeRuns, ALongStoryKeepsOneEntryPerRun)
{
    auto frame = TextFrame::areaText({0, 200, 150, 0}, testStyle());
    std::u16string text;
    for (int i = 0; i < 20000; ++i)
        text += i % 50 == 49 ? u"para\r" : u"word ";
    frame.textRange(true).insertAfter(text);
    frame.story()->setCharFeatures(100, 200, sized(30));
    const TextFrame read = frameFromJson(frameToJson(frame), testFonts());
    const StoryContent &content = read.story()->content();
    EXPECT_EQ(content, frame.story()->content());
    int runs = 0;
    content.attributes.forEachRun(
        [&](std::size_t, std::size_t, const CharAttributes &) { ++runs; });
    // Before, inside and after [100, 200). The end position has the features of the last run and
    // adds no fourth.
    EXPECT_EQ(runs, 3);
}

} // namespace
} // namespace host::text
