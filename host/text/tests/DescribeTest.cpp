#include "host/core/Printed.h"
#include "host/text/tests/TextFixtures.h"

#include "host/text/Describe.h"
#include "host/text/TextFrame.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

using namespace testing;

TEST(Describe, ListsLinesRunsAndOverflow)
{
    auto frame = TextFrame::areaText({0, 30, 60, 0}, testStyle());
    frame.textRange(true).insertAfter(u"ab\"c\rd\u00E9\nlong text that overflows");
    CharFeatures bold;
    bold.font = sansBold();
    bold.fillColor = TextPaint::custom("Gold", 0.5);
    frame.story()->setCharFeatures(1, 2, bold);
    frame.story()->setParaFeatures(5, 5, justified(Justification::Center));

    EXPECT_EQ(describeFrame(frame.geometry(), frame.story()->content()),
              "area text [0 30 60 0], 32 units, 2 lines\n"
              "line 1 [0, 5) \"ab\\\"c\\r\" justification 0\n"
              "  run [0, 1) \"a\" font Sans-Regular, size 12, hscale 1, vscale 1, tracking 0, "
              "shift 0, fill cmyk(0 0 0 1), stroke none\n"
              "  run [1, 2) \"b\" font Sans-Bold, size 12, hscale 1, vscale 1, tracking 0, "
              "shift 0, fill custom(\"Gold\" tint 0.5), stroke none\n"
              "  run [2, 4) \"\\\"c\" font Sans-Regular, size 12, hscale 1, vscale 1, tracking 0, "
              "shift 0, fill cmyk(0 0 0 1), stroke none\n"
              "line 2 [5, 8) \"dé\\n\" justification 2\n"
              "  run [5, 7) \"dé\" font Sans-Regular, size 12, hscale 1, vscale 1, tracking 0, "
              "shift 0, fill cmyk(0 0 0 1), stroke none\n"
              "overflow [8, 32) \"long text that overflows\"\n");
}

// A long story is kept in pieces; a character of two UTF-16 units may be cut between them and
// must still come out whole. The line, longer than a printed value may be, is cut after its
// first characters; its length counts every character once.
TEST(Describe, CharactersCutBetweenPiecesOfALongStoryStayWhole)
{
    auto frame = TextFrame::pointText({0, 0}, testStyle());
    // Of this length the story's pieces end at units 2001, 4002, 6003 and 8004: the third cuts a
    // character.
    std::u16string text = u"abcd";
    std::string shown = "abcd";
    for (std::size_t i = 0; i < 5000; ++i) {
        text += u"\U0001F600";
        if (i + 4 < ::host::kPrintedCharacters)
            shown += "\xF0\x9F\x98\x80";
    }
    frame.textRange(true).insertAfter(text);
    const std::string description = describeFrame(frame.geometry(), frame.story()->content());
    EXPECT_NE(description.find("\"" + shown + "\"... (cut from 5004 characters)"),
              std::string::npos)
        << description.substr(0, 200);
    EXPECT_EQ(description.find("\xEF\xBF\xBD"), std::string::npos) << "a replacement character";
}

TEST(Describe, PointTextAndUnassignedFeatures)
{
    auto frame = TextFrame::pointText({5, 6}, testStyle());
    EXPECT_EQ(describeFrame(frame.geometry(), frame.story()->content()),
              "point text at [5 6], 0 units, 0 lines\n");
    CharFeatures some;
    some.tracking = -5;
    some.strokeColor = TextPaint::rgb(1, 0, 0.5);
    EXPECT_EQ(describeFeatures(some), "tracking -5, stroke rgb(1 0 0.5)");
    EXPECT_EQ(describeFeatures({}), "");
}

} // namespace
} // namespace host::text
