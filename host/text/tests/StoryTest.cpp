/*
 * Checks the editing rules of a story: which features new text takes, how paragraph features
 * spread, and how tracked ranges move with edits. Tests change the story through its own methods
 * and read the outcome from its content, which holds one attribute entry per UTF-16 unit plus one
 * for the end position. That extra entry lets an empty story, or an empty last paragraph, have
 * features. Ranges are half open throughout.
 */
#include "host/text/tests/TextFixtures.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

using namespace testing;

TEST(Story, TypedTextTakesTheFeaturesOfTheCharacterBeforeIt)
{
    auto story = storyOf("ab");
    story->setCharFeatures(1, 2, sized(30));
    story->insertText(2, u"c");
    story->insertText(0, u"z"); // at the start: the features of the first character
    EXPECT_EQ(utf8(story->text()), "zabc");
    EXPECT_EQ(story->content().charFeaturesAt(0).fontSize, 12);
    // The final text is "zabc": "c" was typed after the 30 pt "b" and sits at 3, while "z" took
    // the 12 pt of "a".
    EXPECT_EQ(story->content().charFeaturesAt(3).fontSize, 30);
}

TEST(Story, EmptiedStoryKeepsTheRemovedTextsFeaturesForNewText)
{
    auto story = storyOf("styled");
    CharFeatures bold;
    bold.font = sansBold();
    story->setCharFeatures(0, 6, bold);
    story->setParaFeatures(0, 6, justified(Justification::Center));
    // No character is left to copy features from, so the end position has to carry them until text
    // is typed again.
    story->remove(0, 6);
    story->insertText(0, u"new");
    EXPECT_EQ(story->content().charFeaturesAt(1).font, sansBold());
    EXPECT_EQ(story->content().paraFeaturesAt(0).justification, Justification::Center);
}

TEST(Story, ClearingLocalFeaturesReturnsToTheNormalStyle)
{
    auto story = storyOf("one\rtwo");
    CharFeatures local = sized(20);
    local.font = serif();
    local.tracking = 50;
    story->setCharFeatures(0, 7, local);
    story->setParaFeatures(0, 7, justified(Justification::Right));
    ASSERT_EQ(story->content().charFeaturesAt(5).font, serif());

    story->clearLocalCharFeatures(0, 7);
    story->clearLocalParaFeatures(0, 7);
    // Runs up to and including size(), as the end position has an entry too. Each entry must be
    // empty, not merely equal to the style, so that the resolved values come from the style alone.
    for (int i = 0; i <= story->size(); ++i) {
        EXPECT_TRUE(story->content().attributes[i].chars.empty()) << i;
        EXPECT_TRUE(story->content().attributes[i].paragraph.empty()) << i;
        EXPECT_EQ(story->content().charFeaturesAt(i), testStyle().chars);
        EXPECT_EQ(story->content().paraFeaturesAt(i), testStyle().paragraphs);
    }
}

TEST(Story, ParagraphFeaturesCoverWholeParagraphs)
{
    auto story = storyOf("first\rsecond\rthird");
    // One unit is enough: the call widens to the whole paragraph [6, 13), which includes its break
    // at 12.
    story->setParaFeatures(7, 8, justified(Justification::Center)); // inside "second"
    const auto &c = story->content();
    EXPECT_EQ(c.paraFeaturesAt(0).justification, Justification::Left);
    EXPECT_EQ(c.paraFeaturesAt(6).justification, Justification::Center);
    EXPECT_EQ(c.paraFeaturesAt(12).justification, Justification::Center); // its break
    EXPECT_EQ(c.paraFeaturesAt(13).justification, Justification::Left);

    // Removing the break between them joins "second" into "first", whose features win.
    story->remove(5, 6);
    // The text is now "firstsecond\rthird", and position 8 lies in what was "second". A paragraph
    // takes the features of its first position, here the "f".
    EXPECT_EQ(story->content().paraFeaturesAt(8).justification, Justification::Left);
}

TEST(Story, TextEndingWithABreakHasAnEmptyLastParagraphOfItsOwn)
{
    auto story = storyOf("a\r");
    // Position 2 is the end of the text, after the break, and forms a paragraph without
    // characters. The empty range reaches it and leaves "a" alone.
    story->setParaFeatures(2, 2, justified(Justification::Right));
    EXPECT_EQ(story->content().paraFeaturesAt(0).justification, Justification::Left);
    EXPECT_EQ(story->content().paraFeaturesAt(2).justification, Justification::Right);
    EXPECT_EQ(story->content().paragraphStarts(0, 2), (std::vector<int>{0, 2}));
}

struct AnchorCase
{
    const char *name;
    int start, end; // the tracked range in "0123456789"
    bool insert;    // insert 3 units, or remove
    // An insertion uses only the first of these; its second is 0.
    int at, to;     // insertion point, or removed [at, to)
    int newStart, newEnd;
};

class StoryAnchors : public ::testing::TestWithParam<AnchorCase>
{};

TEST_P(StoryAnchors, FollowEdits)
{
    const auto &c = GetParam();
    auto story = storyOf("0123456789");
    // Tracking has to start before the edit, and the story then updates the object behind this
    // pointer in place.
    auto anchor = story->track(c.start, c.end);
    if (c.insert) {
        story->insertText(c.at, u"abc");
    } else {
        story->remove(c.at, c.to);
    }
    EXPECT_EQ(anchor->start, c.newStart);
    EXPECT_EQ(anchor->end, c.newEnd);
}

// Text inserted at the end of a range joins it, while text at its start pushes it along: three
// units at 4 turn [4, 6) into [7, 9). An empty range is both start and end, and there growing
// wins: [4, 4) becomes [4, 7). When a removal cuts into the range, the start falls back to the
// cut: without [3, 5), [4, 6) becomes [3, 4).
INSTANTIATE_TEST_SUITE_P(Edits, StoryAnchors,
                         ::testing::Values(AnchorCase{"insertBefore", 4, 6, true, 2, 0, 7, 9},
                                           AnchorCase{"insertInside", 4, 6, true, 5, 0, 4, 9},
                                           AnchorCase{"insertAtEndGrows", 4, 6, true, 6, 0, 4, 9},
                                           AnchorCase{"insertAtStartMoves", 4, 6, true, 4, 0, 7, 9},
                                           AnchorCase{"emptyRangeGrows", 4, 4, true, 4, 0, 4, 7},
                                           AnchorCase{"insertAfter", 4, 6, true, 8, 0, 4, 6},
                                           AnchorCase{"removeBefore", 4, 6, false, 0, 2, 2, 4},
                                           AnchorCase{"removeOverlapsStart", 4, 6, false, 3, 5, 3,
                                                      4},
                                           AnchorCase{"removeAll", 4, 6, false, 2, 8, 2, 2},
                                           AnchorCase{"removeAfter", 4, 6, false, 6, 9, 4, 6}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Story, RefusesPositionsOutsideTheText)
{
    auto story = storyOf("abc");
    // Position 3, the end, would still be valid; 4 is past it. The other calls give a reversed
    // range and a negative start. All of them throw and leave the text as it was.
    EXPECT_THROW(story->insertText(4, u"x"), std::out_of_range);
    EXPECT_THROW(story->remove(2, 1), std::out_of_range);
    EXPECT_THROW(story->setCharFeatures(-1, 2, sized(3)), std::out_of_range);
    EXPECT_EQ(utf8(story->text()), "abc");
}

TEST(Story, ReplacingTheContentClampsLiveRanges)
{
    auto story = storyOf("0123456789");
    auto anchor = story->track(3, 9);
    StoryContent shorter = storyOf("0123")->content();
    story->replaceContent(shorter);
    EXPECT_EQ(anchor->start, 3);
    // The new text has 4 units, so the end comes down from 9 to 4, while the start at 3 still
    // fits.
    EXPECT_EQ(anchor->end, 4);
    StoryContent broken = shorter;
    // Without the entry for the end position the attributes no longer match the text, and such
    // content is refused.
    broken.attributes.erase(broken.attributes.size() - 1, broken.attributes.size());
    EXPECT_THROW(story->replaceContent(broken), std::invalid_argument);
}

// Edits that join and split paragraphs keep every paragraph's positions on its first one's
// features, exactly as a full pass over the story would leave them.
TEST(Story, EditsKeepEachParagraphOnItsFirstPositionsFeatures)
{
    auto story = storyOf("one\rtwo\rthree\rfour");
    ParaFeatures right;
    right.justification = Justification::Right;
    ParaFeatures centred;
    centred.justification = Justification::Center;
    story->setParaFeatures(4, 5, right);
    story->setParaFeatures(14, 15, centred);
    // Runs the full pass on a copy. If the edit has already left every paragraph uniform, the pass
    // changes nothing and the two stay equal.
    const auto expectNormal = [&](const char *step) {
        StoryContent whole = story->content();
        whole.normaliseParagraphs();
        EXPECT_EQ(story->content(), whole) << step;
    };
    expectNormal("made");
    story->insertText(6, u"x\ry");
    expectNormal("a break typed inside a paragraph");
    // Removes the first break and the "t" after it, so the rest of a right-justified paragraph
    // joins "one" and must take over its features.
    story->remove(3, 5);
    expectNormal("a break removed");
    story->insertText(0, u"\r");
    expectNormal("a break typed at the start");
    // The story is its own source here: its first 9 units are appended with their features, and
    // the first of them is a break, so the old last paragraph gets an end.
    story->insertStyled(story->size(), story->content(), 0, 9);
    expectNormal("styled text appended");
    story->remove(2, story->size() - 2);
    expectNormal("most removed");
    // The text now ends with a break, which leaves an empty last paragraph at the end position.
    story->insertText(story->size(), u"end\r");
    expectNormal("a break appended");
}

} // namespace
} // namespace host::text
