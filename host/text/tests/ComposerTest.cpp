/*
 * Checks how a story is broken into lines and glyph runs, for point text that grows from an anchor
 * and for area text that wraps in a rectangle. Each test makes a frame, inserts text, sets
 * features on the frame's story and then asks the frame for its composition, so a composition
 * taken earlier doesn't show later changes. Expected numbers follow from the fixed character
 * metrics given below, with y growing upwards.
 */
#include "host/text/tests/TextFixtures.h"

#include "host/text/Composer.h"
#include "host/text/TextFrame.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

using namespace testing;

// With the default style every character is 12 pt: 6 pt wide, lines 14.4 pt apart,
// ascent 9.6 and descent 2.4.

std::vector<std::pair<int, int>> lineRanges(const Composition &c)
{
    // Ranges are half open, in UTF-16 units, and include the break or space that ends the line.
    std::vector<std::pair<int, int>> out;
    for (const auto &line : c.lines) {
        out.emplace_back(line.start, line.end);
    }
    return out;
}

TEST(Composer, PointTextHasALinePerParagraphAndLineFeed)
{
    auto frame = TextFrame::pointText({10, 100}, testStyle());
    frame.textRange(true).insertAfter(u"ab\rcd\nef\r");
    const auto c = frame.composition();
    // The text has 9 units and ends with a break, so an empty line [9, 9) follows for the
    // paragraph after it.
    EXPECT_EQ(lineRanges(c), (std::vector<std::pair<int, int>>{{0, 3}, {3, 6}, {6, 9}, {9, 9}}));
    ASSERT_EQ(c.lines.size(), 4u);
    EXPECT_DOUBLE_EQ(c.lines[0].baseline, 100);
    EXPECT_DOUBLE_EQ(c.lines[1].baseline, 85.6);
    // Two characters of 6 pt; the paragraph break adds no width.
    EXPECT_DOUBLE_EQ(c.lines[0].width, 12);
    EXPECT_TRUE(c.lines[3].runs.empty());
    // The line feed keeps "ef" in the paragraph of "cd".
    frame.story()->setParaFeatures(3, 4, justified(Justification::Right));
    const auto right = frame.composition();
    // Right-justified point text ends at the anchor: the line is 12 wide, so it starts at 10 - 12
    // = -2. Setting only unit 3 reaches "ef" too, because paragraph features spread over the whole
    // paragraph.
    EXPECT_DOUBLE_EQ(right.lines[1].left, 10 - 12);
    EXPECT_DOUBLE_EQ(right.lines[2].left, 10 - 12);
    EXPECT_DOUBLE_EQ(right.lines[0].left, 10);
    EXPECT_EQ(c.composedEnd, 9);
}

TEST(Composer, PointTextBoundsFollowItsLines)
{
    auto frame = TextFrame::pointText({10, 100}, testStyle());
    // Without text the bounds shrink to the anchor point, a rectangle of no size.
    EXPECT_EQ(frame.bounds(), (Rect{10, 100, 10, 100}));
    EXPECT_TRUE(frame.composition().lines.empty());
    frame.textRange(true).insertAfter(u"ab\rcdef");
    const Rect b = frame.bounds();
    EXPECT_DOUBLE_EQ(b.left, 10);
    // The widest line decides: "cdef" is 4 * 6 = 24 wide, from 10 to 34. The top is the first
    // baseline plus the ascent, 100 + 9.6, and the bottom the second baseline less the descent,
    // 85.6 - 2.4.
    EXPECT_DOUBLE_EQ(b.right, 34);
    EXPECT_DOUBLE_EQ(b.top, 109.6);
    EXPECT_DOUBLE_EQ(b.bottom, 83.2);
}

struct RunCase
{
    const char *name;
    CharFeatures middle; // applied to "bb" in "aabbcc"
    // Three when the middle differs from its neighbours, one when it doesn't.
    size_t runs;
};

class ComposerRuns : public ::testing::TestWithParam<RunCase>
{};

TEST_P(ComposerRuns, AGlyphRunIsAStretchOfIdenticalFeatures)
{
    auto frame = TextFrame::pointText({0, 0}, testStyle());
    frame.textRange(true).insertAfter(u"aabbcc");
    frame.story()->setCharFeatures(2, 4, GetParam().middle);
    const auto c = frame.composition();
    ASSERT_EQ(c.lines.size(), 1u);
    const auto &runs = c.lines[0].runs;
    ASSERT_EQ(runs.size(), GetParam().runs);
    if (runs.size() == 3) {
        EXPECT_EQ(runs[1].start, 2);
        EXPECT_EQ(runs[1].end, 4);
        // A run holds resolved features: what the middle sets wins, and the style fills in the
        // rest.
        EXPECT_EQ(runs[1].features, GetParam().middle.over(testStyle().chars));
        EXPECT_DOUBLE_EQ(runs[2].x, runs[1].x + runs[1].width);
    }
}

CharFeatures withFont(FontKey font)
{
    CharFeatures f;
    f.font = font;
    return f;
}

CharFeatures withTracking(int tracking)
{
    CharFeatures f;
    f.tracking = tracking;
    return f;
}

// The last case sets 12 pt locally, which is the style's own size. Runs are split by resolved
// features, so it must not cut the line. The names become part of the test names and have to be
// unique, without spaces.
INSTANTIATE_TEST_SUITE_P(Features, ComposerRuns,
                         ::testing::Values(RunCase{"size", sized(20), 3},
                                           RunCase{"tracking", withTracking(100), 3},
                                           RunCase{"font", withFont(sansBold()), 3},
                                           RunCase{"sameAsStyle", sized(12), 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Composer, TrackingAndScaleWidenCharacters)
{
    auto frame = TextFrame::pointText({0, 0}, testStyle());
    frame.textRange(true).insertAfter(u"ab");
    CharFeatures wide = withTracking(500);
    wide.horizontalScale = 2.0;
    // Tracking counts in thousandths of the font size and isn't stretched by the horizontal scale.
    // It follows the last character too: 2 * 18 = 36.
    frame.story()->setCharFeatures(0, 2, wide);
    // 12 * (0.5 * 2 + 0.5) per character
    EXPECT_DOUBLE_EQ(frame.composition().lines[0].width, 36);
}

TEST(Composer, AreaTextWrapsAtSpacesAndLeavesOverflow)
{
    // Room for five characters per line and two lines.
    auto frame = TextFrame::areaText({0, 100, 30, 70}, testStyle());
    frame.textRange(true).insertAfter(u"aaa bbb ccc");
    const auto c = frame.composition();
    // "aaa b" would fit in 30 pt but "aaa bbb" doesn't, so the line breaks after the space. A
    // third line would need more than the 30 pt of height, so "ccc" overflows.
    EXPECT_EQ(lineRanges(c), (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}}));
    EXPECT_DOUBLE_EQ(c.lines[0].baseline, 90.4);
    EXPECT_EQ(c.composedEnd, 8);
    EXPECT_EQ(frame.bounds(), (Rect{0, 100, 30, 70}));

    // The flag decides whether the range takes in overflow: false stops at composedEnd.
    EXPECT_EQ(utf8(frame.textRange(false).contents()), "aaa bbb ");
    EXPECT_EQ(utf8(frame.textRange(true).contents()), "aaa bbb ccc");
}

TEST(Composer, AreaTextBreaksALongWordAndCentresLines)
{
    auto frame = TextFrame::areaText({0, 100, 30, 0}, testStyle());
    frame.textRange(true).insertAfter(u"abcdefghijk");
    // An empty range still selects the paragraph it lies in.
    frame.story()->setParaFeatures(0, 0, justified(Justification::Center));
    const auto c = frame.composition();
    EXPECT_EQ(lineRanges(c), (std::vector<std::pair<int, int>>{{0, 5}, {5, 10}, {10, 11}}));
    // One character is left for the last line: (30 - 6) / 2 = 12.
    EXPECT_DOUBLE_EQ(c.lines[2].left, 12);
}

TEST(Composer, ALongWordBreaksBetweenCharactersNotWithinOne)
{
    // Five units of room a line: the third character's two units would straddle the first break.
    auto frame = TextFrame::areaText({0, 100, 30, 0}, testStyle());
    frame.textRange(true).insertAfter(u"ab\U0001F600\U0001F600cd");
    // Units 4 and 5 are one surrogate pair. A cut at 5 would split it, so the first line ends at 4
    // and the pair starts the second.
    EXPECT_EQ(lineRanges(frame.composition()), (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}}));
}

TEST(Composer, AFrameTooSmallForOneLineShowsNothing)
{
    // The frame is 10 pt high, less than ascent and descent together (12 pt).
    auto frame = TextFrame::areaText({0, 10, 100, 0}, testStyle());
    frame.textRange(true).insertAfter(u"text");
    EXPECT_TRUE(frame.composition().lines.empty());
    EXPECT_EQ(frame.textRange(false).size(), 0);
    EXPECT_EQ(frame.textRange(true).size(), 4);
}

TEST(Composer, IsDeterministic)
{
    auto frame = TextFrame::areaText({0, 500, 80, 0}, testStyle());
    frame.textRange(true).insertAfter(u"some words to wrap\rand a paragraph\nwith a break");
    frame.story()->setCharFeatures(3, 9, sized(17));
    const auto a = frame.composition();
    const auto b = frame.clone().composition();
    // Must hold before the loop, which indexes both compositions by the lines of the first. The
    // baselines are then compared exactly, with no tolerance.
    ASSERT_EQ(lineRanges(a), lineRanges(b));
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].baseline, b.lines[i].baseline);
        EXPECT_EQ(a.lines[i].runs.size(), b.lines[i].runs.size());
    }
}

} // namespace
} // namespace host::text
