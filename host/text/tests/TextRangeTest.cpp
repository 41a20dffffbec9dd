/*
 * Exercises editing and inspecting through TextRange on stories held by text frames. A range is
 * taken from a frame, grows as text or other ranges are inserted after it, and shrinks to nothing
 * when removed. The tests then read the shared story directly to see which character and paragraph
 * features arrived. They depend on the fixture's normal style, Sans-Regular at 12, to tell
 * inherited features from local ones.
 */
#include "host/text/tests/TextFixtures.h"

#include "host/text/TextFrame.h"
#include "host/text/TextRange.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

using namespace testing;

TextFrame frameWith(const std::string &utf8)
{
    // The text gets no local features, so it shows the normal style until a test sets some.
    auto frame = TextFrame::pointText({0, 0}, testStyle());
    frame.textRange(true).insertAfter(utf8ToUtf16(utf8));
    return frame;
}

// The merge of two frames: empty the target, then append text and whole ranges to one range.
TEST(TextRange, InsertingAfterGrowsTheRangeAndCarriesTheSourcesFeatures)
{
    auto left = frameWith("Left");
    auto right = frameWith("Right\rline");
    CharFeatures big = sized(24);
    big.font = serif();
    left.story()->setCharFeatures(0, 4, big);
    left.story()->setParaFeatures(0, 4, justified(Justification::Center));
    right.story()->setParaFeatures(6, 10, justified(Justification::Right));

    auto merged = TextFrame::areaText({0, 100, 200, 0}, testStyle());
    // The target starts with text so that the removal below has something to do and leftovers
    // would show in the final contents.
    merged.textRange(true).insertAfter(u"old text");
    TextRange range = merged.textRange(true);
    range.remove();
    EXPECT_EQ(range.size(), 0);

    // The order fixes the positions checked below: "Left" takes 0 to 3, the space 4, "Right" 5 to
    // 9, the break 10 and "line" 11 to 14, which makes 15 units.
    range.insertAfter(left.textRange(true));
    range.insertAfter(u" ");
    range.insertAfter(right.textRange(true));

    EXPECT_EQ(utf8(range.contents()), "Left Right\rline");
    EXPECT_EQ(range.size(), 15);
    EXPECT_EQ(merged.story()->size(), 15);
    const auto &c = merged.story()->content();
    EXPECT_EQ(c.charFeaturesAt(0).font, serif());
    EXPECT_EQ(c.charFeaturesAt(0).fontSize, 24);
    EXPECT_EQ(c.charFeaturesAt(4).fontSize, 24); // the delimiter takes the text before it
    // An inserted range brings its own look even where that came from its normal style, so the
    // serif at 24 before it does not spill over.
    EXPECT_EQ(c.charFeaturesAt(5).font, sans());
    EXPECT_EQ(c.charFeaturesAt(5).fontSize, 12);
    // "Right" joined the first paragraph, so the first frame's justification holds there;
    // the second frame's second paragraph keeps its own.
    EXPECT_EQ(c.paraFeaturesAt(7).justification, Justification::Center);
    EXPECT_EQ(c.paraFeaturesAt(12).justification, Justification::Right);
    // The sources are untouched.
    EXPECT_EQ(utf8(left.story()->text()), "Left");
    EXPECT_EQ(utf8(right.story()->text()), "Right\rline");
}

TEST(TextRange, InsertedRangeLooksAsItDidEvenWithAnotherNormalStyle)
{
    // The source's look sits wholly in its normal style, with no local features set. It would be
    // lost if an insertion carried over local features only.
    NormalStyle serifStyle = NormalStyle::defaults(serif());
    serifStyle.chars.fontSize = 9;
    auto source = TextFrame::pointText({0, 0}, serifStyle);
    source.textRange(true).insertAfter(u"abc");
    auto target = TextFrame::pointText({0, 0}, testStyle());
    target.textRange(true).insertAfter(source.textRange(true));
    EXPECT_EQ(target.story()->content().charFeaturesAt(1).font, serif());
    EXPECT_EQ(target.story()->content().charFeaturesAt(1).fontSize, 9);

    // Clearing shows where the look was kept: it had become local in the target, and without it
    // the target's own normal style, sans at 12, comes through.
    target.textRange(true).clearLocalCharFeatures();
    EXPECT_EQ(target.story()->content().charFeaturesAt(1).font, sans());
    EXPECT_EQ(target.story()->content().charFeaturesAt(1).fontSize, 12);
}

TEST(TextRange, InsertingARangeOfItsOwnStory)
{
    auto frame = frameWith("ab");
    auto all = frame.textRange(true);
    // The source is a second range over the same story. Its text must be taken as it stood before
    // the insertion, which gives four units.
    all.insertAfter(frame.textRange(true));
    EXPECT_EQ(utf8(all.contents()), "abab");
}

TEST(TextRange, InspectorsReportRunsAndParagraphs)
{
    auto frame = frameWith("aa bb\rcc\rdd");
    CharFeatures bold;
    bold.font = sansBold();
    // Units 3 and 4 are "bb", so the runs are [0, 3), [3, 5) and [5, 11). The last one crosses two
    // paragraph breaks, which do not split character runs.
    frame.story()->setCharFeatures(3, 5, bold);
    // One unit of "cc" is enough to justify its whole paragraph.
    frame.story()->setParaFeatures(6, 7, justified(Justification::Center));
    auto all = frame.textRange(true);

    std::vector<FontKey> fonts;
    for (const auto &run : all.charRuns()) {
        // The font is set even in runs without local features, because runs report the look after
        // the normal style is applied.
        fonts.push_back(*run.font);
    }
    EXPECT_EQ(fonts, (std::vector<FontKey>{sans(), sansBold(), sans()}));

    std::vector<Justification> justifications;
    for (const auto &p : all.paragraphs()) {
        justifications.push_back(*p.justification);
    }
    EXPECT_EQ(justifications,
              (std::vector<Justification>{Justification::Left, Justification::Center,
                                          Justification::Left}));
    // An empty range reports no runs, not one of length zero.
    EXPECT_TRUE(TextRange(frame.story(), 2, 2).charRuns().empty());
}

TEST(TextRange, CommonFeaturesKeepOnlyWhatAllCharactersShare)
{
    auto frame = frameWith("abcd");
    CharFeatures red;
    red.fillColor = TextPaint::custom("Spot 7");
    red.fontSize = 20;
    frame.story()->setCharFeatures(0, 4, red);
    // Only the size is overridden on "cd". The fill set on all four characters stays, which leaves
    // the fill shared and the size not.
    frame.story()->setCharFeatures(2, 4, sized(30));

    const auto common = frame.textRange(true).commonCharFeatures();
    EXPECT_EQ(common.fillColor, TextPaint::custom("Spot 7"));
    // The font was never set locally, but all characters get it from the normal style, so it
    // counts as shared.
    EXPECT_EQ(common.font, sans());
    EXPECT_FALSE(common.fontSize.has_value());

    // Setting the common features back keeps the differing sizes.
    CharFeatures paint;
    paint.fillColor = TextPaint::cmyk(0, 1, 0, 0);
    auto all = frame.textRange(true);
    // The size is unset in the common features, so writing them back leaves 20 and 30 alone. A
    // default filled in there would flatten the sizes.
    all.setCharFeatures(common.with(paint));
    EXPECT_EQ(frame.story()->content().charFeaturesAt(0).fontSize, 20);
    EXPECT_EQ(frame.story()->content().charFeaturesAt(3).fontSize, 30);
    EXPECT_EQ(frame.story()->content().charFeaturesAt(3).fillColor, TextPaint::cmyk(0, 1, 0, 0));
}

TEST(TextRange, ReplacedTextKeepsItsLook)
{
    auto frame = frameWith("{ink}");
    CharFeatures look = sized(18);
    look.fillColor = TextPaint::custom("Spot 3");
    frame.story()->setCharFeatures(0, 5, look);
    auto all = frame.textRange(true);
    // Removing the whole text must not lose its look: the emptied range passes size and fill on to
    // whatever is inserted next.
    all.remove();
    all.insertAfter(u"Cyan");
    EXPECT_EQ(utf8(all.contents()), "Cyan");
    EXPECT_EQ(frame.story()->content().charFeaturesAt(0).fontSize, 18);
    EXPECT_EQ(frame.story()->content().charFeaturesAt(3).fillColor, TextPaint::custom("Spot 3"));
}

} // namespace
} // namespace host::text
