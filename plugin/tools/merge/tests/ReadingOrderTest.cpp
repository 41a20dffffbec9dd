/*
 * Checks the rules that turn a set of frame bounds into reading order. Bounds become elements
 * through fromBounds(), onOneRow() and readsBefore() are tried on pairs, and putInReadingOrder()
 * is then run on whole sets, where it sorts the vector in place and sets newRow on the elements
 * that start a further row. The sets go from small tables over jittered grids to staircases,
 * random overlaps and bounds that are not numbers, where the pairwise rule alone gives no
 * consistent order. Handles made from small numbers tell the elements apart, so no host is needed.
 */
#include "plugin/tools/merge/ReadingOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace MergeTexts {
namespace {

// The handle is a number in disguise and must never be dereferenced. Ids start at 1, since 0 would
// give a null handle, and idOf() divides by the same 16 to get the id back.
sdk::ArtHandle fakeArt(int id)
{
    return reinterpret_cast<sdk::ArtHandle>(static_cast<std::uintptr_t>(id) * 16);
}

int idOf(const TextElement &e)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(e.art) / 16);
}

// A frame by its left edge, top edge, width and height (y grows upward).
TextElement frame(int id, double left, double top, double width, double height)
{
    // The bounds are left, top, right and bottom: left 0, top 50, width 80 and height 20 become 0,
    // 50, 80, 30.
    return TextElement::fromBounds(fakeArt(id), {left, top, left + width, top - height});
}

// A frame by its centre and half-height.
TextElement centred(int id, double cx, double cy, double h, double halfWidth = 10)
{
    // Lets a test state the two values that the row rule compares: a centre of 50 with a
    // half-height of 10 spans 60 down to 40.
    return TextElement::fromBounds(fakeArt(id), {cx - halfWidth, cy + h, cx + halfWidth, cy - h});
}

std::vector<int> ids(const std::vector<TextElement> &elements)
{
    std::vector<int> result;
    for (const TextElement &e : elements)
        result.push_back(idOf(e));
    return result;
}

// One flag per element in its sorted place. The first is false even though it starts the first
// row, as no delimiter goes before it.
std::vector<bool> rowFlags(const std::vector<TextElement> &elements)
{
    std::vector<bool> result;
    for (const TextElement &e : elements)
        result.push_back(e.newRow);
    return result;
}

// No element is placed after one that the pairwise test puts behind it.
::testing::AssertionResult acceptedByPairwiseTest(const std::vector<TextElement> &elements)
{
    // Compares every pair and not just neighbours. It suits layouts where the pairwise test has no
    // circle; for a staircase that closes a circle no order could pass.
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            if (readsBefore(elements[j], elements[i]))
                return ::testing::AssertionFailure()
                       << "frame " << idOf(elements[j]) << " reads before frame "
                       << idOf(elements[i]) << " but is placed after it";
    return ::testing::AssertionSuccess();
}

struct RowCase
{
    const char *name;
    TextElement a;
    TextElement b;
    bool oneRow;
};

TEST(ReadingOrderTest, SameRowTestNeedsEachCentreStrictlyInsideTheOther)
{
    // A distance of exactly 10 is out, 9.999 is in. The small frame at 51 spans 49 to 53 and so
    // holds the tall one's centre at 50; at 60 it spans 58 to 62 and does not, although the tall
    // frame holds its centre. A flat frame has no inside, so even two at the same height do not
    // share a row.
    const RowCase cases[] = {
        {"level", centred(1, 0, 50, 10), centred(2, 100, 50, 10), true},
        {"centres exactly one half-height apart", centred(1, 0, 90, 10), centred(2, 100, 80, 10),
         false},
        {"the same the other way", centred(1, 0, 80, 10), centred(2, 100, 90, 10), false},
        {"a little closer", centred(1, 0, 90, 10), centred(2, 100, 80.001, 10), true},
        {"a little closer the other way", centred(1, 0, 80.001, 10), centred(2, 100, 90, 10), true},
        {"small frame across a tall one's centre", centred(1, 0, 50, 40), centred(2, 100, 51, 2),
         true},
        {"small frame inside a tall one but off its centre", centred(1, 0, 50, 40),
         centred(2, 100, 60, 2), false},
        {"far apart", centred(1, 0, 50, 10), centred(2, 0, -50, 10), false},
        {"flat frames at one height", centred(1, 0, 50, 0), centred(2, 100, 50, 0), false},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onOneRow(c.a, c.b), c.oneRow);
        // The rule must not depend on which frame is asked first, so each case is tried both ways.
        EXPECT_EQ(onOneRow(c.b, c.a), c.oneRow);
    }
}

TEST(ReadingOrderTest, PairwiseTestReadsRowsLeftToRightAndRowsTopDown)
{
    // Within a row the left edge of the layout wins over height: frame 1 is read first although
    // its centre is 2 lower. In the second pair the centres are exactly a half-height apart, so
    // the higher frame wins although it is further right.
    EXPECT_TRUE(readsBefore(centred(1, 0, 50, 10), centred(2, 100, 52, 10)));
    EXPECT_FALSE(readsBefore(centred(2, 100, 52, 10), centred(1, 0, 50, 10)));
    EXPECT_TRUE(readsBefore(centred(1, 100, 90, 10), centred(2, 0, 80, 10)));
    EXPECT_FALSE(readsBefore(centred(2, 0, 80, 10), centred(1, 100, 90, 10)));
    // Equal centres leave two frames unordered.
    EXPECT_FALSE(readsBefore(centred(1, 0, 50, 10), centred(2, 0, 50, 10)));
    EXPECT_FALSE(readsBefore(centred(1, 0, 50, 0), centred(2, 100, 50, 0)));
}

// The expected flags are listed in sorted order, next to the ids, and not in the order of the
// input.
struct OrderCase
{
    const char *name;
    std::vector<TextElement> input;
    std::vector<int> order;
    std::vector<bool> newRows;
};

TEST(ReadingOrderTest, OrdersRowsAndColumns)
{
    // In the case of different lengths and heights the first three frames all have their centre at
    // 90, frame 4 has it at -20 and the last two at -95, which makes rows of three, one and two.
    const OrderCase cases[] = {
        {"one row", {frame(2, 100, 50, 80, 20), frame(1, 0, 50, 80, 20)}, {1, 2}, {false, false}},
        {"two by two grid",
         {frame(4, 100, 0, 80, 20), frame(1, 0, 50, 80, 20), frame(3, 0, 0, 80, 20),
          frame(2, 100, 50, 80, 20)},
         {1, 2, 3, 4},
         {false, false, true, false}},
        {"one column",
         {frame(3, 0, 0, 80, 20), frame(1, 0, 100, 80, 20), frame(2, 0, 50, 80, 20)},
         {1, 2, 3},
         {false, true, true}},
        {"rows of different lengths and heights",
         {frame(6, 200, -80, 60, 30), frame(4, 0, 10, 80, 60), frame(1, 0, 100, 80, 20),
          frame(5, 0, -90, 80, 10), frame(2, 100, 105, 50, 30), frame(3, 200, 98, 40, 16)},
         {1, 2, 3, 4, 5, 6},
         {false, false, false, true, true, false}},
        {"centres exactly one half-height apart make two rows",
         {centred(2, 0, 80, 10), centred(1, 100, 90, 10)},
         {1, 2},
         {false, true}},
        {"a little closer they share a row",
         {centred(2, 0, 80.001, 10), centred(1, 100, 90, 10)},
         {2, 1},
         {false, false}},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TextElement> elements = c.input;
        putInReadingOrder(elements);
        EXPECT_EQ(ids(elements), c.order);
        EXPECT_EQ(rowFlags(elements), c.newRows);
        EXPECT_TRUE(acceptedByPairwiseTest(elements));
    }
}

// Rows separated by more than any frame's height, each frame a little off its row's line and
// column: every order of the input gives the row-major order.
TEST(ReadingOrderTest, JitteredGridsComeOutRowMajorWhateverTheInputOrder)
{
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> jitter(-3, 3);
    std::uniform_real_distribution<double> halfHeight(10, 15);
    for (int round = 0; round < 50; ++round) {
        // Gives 1 to 7 rows and 1 to 5 columns, single rows and single columns among them.
        const int rows = 1 + round % 7;
        const int columns = 1 + (round * 3) % 5;
        std::vector<TextElement> elements;
        // Ids count along the rows from 1. Jitter moves two centres of a row at most 6 apart,
        // below the smallest half-height of 10, and leaves at least 44 between rows, above the
        // largest of 15, so the expected rows are certain.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                elements.push_back(centred(r * columns + c + 1, c * 100 + jitter(random),
                                           -r * 50 + jitter(random), halfHeight(random), 40));
        std::shuffle(elements.begin(), elements.end(), random);

        putInReadingOrder(elements);

        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        std::vector<int> expected(elements.size());
        std::vector<bool> newRows(elements.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expected[i] = static_cast<int>(i) + 1;
            // With three columns, places 3, 6 and so on start a row; place 0 is left out.
            newRows[i] = i > 0 && i % columns == 0;
        }
        EXPECT_EQ(ids(elements), expected);
        EXPECT_EQ(rowFlags(elements), newRows);
        EXPECT_TRUE(acceptedByPairwiseTest(elements));
    }
}

// A staircase: each frame shares a row with its neighbours only, so the pairwise test goes round
// in a circle (1 before 3 by height, 3 before 2 and 2 before 1 by position in their rows).
TEST(ReadingOrderTest, StaggeredFramesThatDefeatTransitivityStillSort)
{
    // Centres at 10, 8, 6 and 4 with a half-height of 3: a step of 2 shares a row, a step of 4
    // does not.
    const std::vector<TextElement> input = {centred(1, 300, 10, 3), centred(2, 200, 8, 3),
                                            centred(3, 100, 6, 3), centred(4, 0, 4, 3)};
    // Makes sure that the input really forms the circle. Without it the test could pass on frames
    // that any sort would manage.
    ASSERT_TRUE(readsBefore(input[0], input[2]));
    ASSERT_TRUE(readsBefore(input[2], input[1]));
    ASSERT_TRUE(readsBefore(input[1], input[0]));

    std::vector<TextElement> elements = input;
    putInReadingOrder(elements);
    // Two rows, 1 with 2 and 3 with 4, each read from the left. Frame 3 is placed last although
    // the pairwise test puts it before 2, the price of cutting the circle.
    EXPECT_EQ(ids(elements), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(rowFlags(elements), (std::vector<bool>{false, false, true, false}));
}

// Many overlapping frames at random: the order keeps every frame once, does not depend on the
// order of the input, and flags exactly the neighbours that do not share a row.
TEST(ReadingOrderTest, RandomOverlappingFramesKeepEveryFrameOnce)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, 400);
    std::uniform_real_distribution<double> size(0, 60);
    for (int round = 0; round < 20; ++round) {
        std::vector<TextElement> elements;
        for (int id = 1; id <= 300; ++id)
            elements.push_back(
                centred(id, position(random), position(random), size(random), size(random)));
        // The same frames in another order; both must come out alike, or the merged text would
        // depend on the order in which the frames were collected.
        std::vector<TextElement> shuffled = elements;
        std::shuffle(shuffled.begin(), shuffled.end(), random);

        putInReadingOrder(elements);
        putInReadingOrder(shuffled);

        std::vector<int> order = ids(elements);
        EXPECT_EQ(ids(shuffled), order);
        // Sorted ids must be exactly 1 to 300, so a lost or doubled frame shows at once. The
        // comparison of the two orders has to come before this.
        std::sort(order.begin(), order.end());
        for (int id = 1; id <= 300; ++id)
            ASSERT_EQ(order[id - 1], id);
        for (std::size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(elements[i].newRow, i > 0 && !onOneRow(elements[i - 1], elements[i]));
    }
}

TEST(ReadingOrderTest, BoundsThatAreNotNumbersKeepEveryFrameOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<TextElement> elements;
    for (int id = 1; id <= 40; ++id) {
        // Every third id gets NaN, every other fifth id infinity, and the rest a number from 0 to
        // 10: 4 gives 28 % 11 = 6, while 15 is NaN because the first test wins. The value serves
        // as left and bottom edge, so some of the finite frames are turned inside out as well.
        const double odd = id % 3 == 0 ? nan : id % 5 == 0 ? inf : id * 7 % 11;
        elements.push_back(TextElement::fromBounds(fakeArt(id), {odd, id % 4 * 10.0, 5, odd}));
    }
    // Comparisons with NaN are false, which breaks the ordering that std::sort relies on. No
    // particular order is expected here, just that the call returns with every frame still there
    // once.
    putInReadingOrder(elements);
    std::vector<int> order = ids(elements);
    std::sort(order.begin(), order.end());
    for (int id = 1; id <= 40; ++id)
        ASSERT_EQ(order[id - 1], id);
    EXPECT_FALSE(elements.front().newRow);
}

TEST(ReadingOrderTest, NoElementsAndOneElement)
{
    std::vector<TextElement> none;
    putInReadingOrder(none);
    EXPECT_TRUE(none.empty());

    std::vector<TextElement> one = {frame(1, 0, 0, 10, 10)};
    // Set beforehand to show that the flag is written afresh, also for a single element, and not
    // left over from an earlier sort.
    one[0].newRow = true;
    putInReadingOrder(one);
    EXPECT_EQ(ids(one), (std::vector<int>{1}));
    EXPECT_FALSE(one[0].newRow);
}

} // namespace
} // namespace MergeTexts
