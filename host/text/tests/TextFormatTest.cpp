/*
 * Checks the JSON form of a text frame in both directions. A richly styled frame is written and
 * read back and must come out equal, hand-written JSON must pick up defaults, and damaged JSON
 * must be refused with an exception. The refusal tests are parameterised: one set plants a bad
 * value in a good saved frame, the other feeds whole small frames whose numbers are too large or
 * too small and compares the exact message.
 */
#include "host/text/tests/TextFixtures.h"

#include "host/text/TextFormat.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

using namespace testing;
using nlohmann::json;

TextFrame styledFrame()
{
    // The box is left, top, right, bottom, with top above bottom, so y grows upwards.
    auto frame = TextFrame::areaText({0, 200, 150, 0}, testStyle());
    auto all = frame.textRange(true);
    // This makes 25 UTF-16 units: the first paragraph with its break takes 0 to 11, where the
    // emoji counts as two units, and the second takes 12 to 24. The closing break opens an empty
    // third paragraph at 25.
    all.insertAfter(utf8ToUtf16("Grüße 文字 \xF0\x9F\x98\x80\rzweite Zeile\r"));
    CharFeatures look = sized(18);
    look.font = serif();
    look.horizontalScale = 0.8;
    look.tracking = -20;
    look.baselineShift = 2.5;
    look.fillColor = TextPaint::custom("Spot 42", 0.25);
    look.strokeColor = TextPaint::rgb(1, 0.5, 0);
    frame.story()->setCharFeatures(0, 5, look);
    // Unit 12 is the first of the second paragraph, and one unit is enough to address the
    // paragraph.
    frame.story()->setParaFeatures(12, 13, justified(Justification::Center));
    // The empty range at the very end addresses the empty last paragraph, which has no unit of its
    // own but still carries a justification that must be saved.
    frame.story()->setParaFeatures(frame.story()->size(), frame.story()->size(),
                                   justified(Justification::Right));
    return frame;
}

TEST(TextFormat, FramesSurviveASaveAndRead)
{
    const auto frame = styledFrame();
    // Going through a string rather than handing over the json object also puts the escaping and
    // number output to the test.
    const std::string saved = frameToJson(frame).dump();
    const auto read = frameFromJson(json::parse(saved), testFonts());
    EXPECT_EQ(read.geometry(), frame.geometry());
    EXPECT_EQ(read.story()->content(), frame.story()->content());
    // Comparing with the literal guards against both stories being equal but wrong.
    EXPECT_EQ(utf8(read.story()->text()), "Grüße 文字 \xF0\x9F\x98\x80\rzweite Zeile\r");
}

TEST(TextFormat, NamesFontsAndReadsUnknownOnesAsMissing)
{
    auto frame = styledFrame();
    json saved = frameToJson(frame);
    EXPECT_EQ(saved["story"]["chars"][0]["font"], "Serif-Regular");
    saved["story"]["chars"][0]["font"] = "Gone-Regular";
    FontCatalog fonts({});
    const auto read = frameFromJson(saved, fonts);
    const FontKey gone = *read.story()->content().charFeaturesAt(0).font;
    EXPECT_TRUE(gone->missing);
    EXPECT_EQ(gone->postscriptName, "Gone-Regular");
    // Writing the frame again must give the name that was read, so a document keeps its fonts
    // after passing through a machine that lacks them.
    EXPECT_EQ(frameToJson(read)["story"]["chars"][0]["font"], "Gone-Regular");
}

TEST(TextFormat, KeepsUnpairedSurrogates)
{
    auto frame = TextFrame::pointText({0, 0}, testStyle());
    // A high surrogate followed by a plain letter has no valid UTF-8 form. The story is therefore
    // saved as an array of numbers under "units", which can hold it without loss.
    frame.textRange(true).insertAfter(std::u16string{u'a', char16_t(0xD83D), u'b'});
    const json saved = frameToJson(frame);
    EXPECT_TRUE(saved["story"].contains("units"));
    EXPECT_EQ(frameFromJson(saved, testFonts()).story()->text(), frame.story()->text());
}

TEST(TextFormat, ReadsHandWrittenFramesWithDefaults)
{
    // Inside the raw string \r stays two characters, and the JSON parser turns it into the
    // paragraph break.
    const auto frame = frameFromJson(json::parse(R"({"kind": "area", "area": [10, 50, 110, 0],
                        "story": {"text": "columns\rrows", "style": {"chars": {"size": 20}}}})"),
                                     testFonts());
    EXPECT_EQ(frame.geometry().kind, FrameKind::Area);
    EXPECT_EQ(frame.geometry().area, (Rect{10, 50, 110, 0}));
    // The JSON gives no anchor, so it is taken from the left and top of the area.
    EXPECT_EQ(frame.geometry().anchor, (Point{10, 50}));
    const auto &c = frame.story()->content();
    EXPECT_EQ(utf8(c.text), "columns\rrows");
    EXPECT_EQ(c.charFeaturesAt(0).fontSize, 20);
    EXPECT_EQ(c.charFeaturesAt(0).horizontalScale, 1);
    EXPECT_EQ(c.charFeaturesAt(0).font, testFonts().defaultFont());
    EXPECT_EQ(c.paraFeaturesAt(9).justification, Justification::Left);
    // The size 20 belongs to the story's normal style. The runs hold only local differences, and
    // here there are none.
    EXPECT_TRUE(c.attributes[3].chars.empty());
}

// A case is one value to plant in an otherwise good saved frame. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct BadCase
{
    const char *name;
    const char *pointer; // a JSON pointer into a saved frame
    json value;
};

class TextFormatRefuses : public ::testing::TestWithParam<BadCase>
{};

TEST_P(TextFormatRefuses, BrokenDocuments)
{
    json saved = frameToJson(styledFrame());
    // Indexing with a JSON pointer creates a member that is absent, so a case can add a key as
    // well as overwrite one.
    saved[json::json_pointer(GetParam().pointer)] = GetParam().value;
    // The JSON library's own exceptions do not derive from std::runtime_error, so a type error
    // such as a number where text belongs passes only if the reader turns it into its own error.
    EXPECT_THROW(frameFromJson(saved, testFonts()), std::runtime_error);
}

// Each value breaks one rule. For example, a run of 1000 is far longer than the 25 units and the
// end position, 70000 is above 65535, the largest UTF-16 unit, and 1.5 is no whole number.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatRefuses,
    ::testing::Values(BadCase{"kind", "/kind", "circle"},
                      BadCase{"anchor", "/anchor", json::array()}, BadCase{"area", "/area", "wide"},
                      BadCase{"text", "/story/text", 5},
                      BadCase{"runLength", "/story/chars/0/length", 1000},
                      BadCase{"negativeRun", "/story/chars/0/length", -1},
                      BadCase{"size", "/story/chars/0/size", "big"},
                      BadCase{"tracking", "/story/chars/0/tracking", 1.5},
                      BadCase{"font", "/story/chars/0/font", ""},
                      BadCase{"paint", "/story/chars/0/fill/kind", "glitter"},
                      BadCase{"paragraphs", "/story/paragraphs", json::array()},
                      BadCase{"justification", "/story/paragraphs/0/justification", 99},
                      BadCase{"units", "/story/units", json::array({70000})},
                      BadCase{"style", "/story/style", json::array()}),
    [](const auto &info) { return std::string(info.param.name); });

// Here the whole frame is written out, and problem is the part of the message that follows the
// fixed prefix.
struct RangeCase
{
    const char *name;
    const char *frame; // a hand-written frame holding the number
    const char *problem;
};

class TextFormatRanges : public ::testing::TestWithParam<RangeCase>
{};

// A whole number that its field's type cannot hold is refused, not wrapped into one it can.
TEST_P(TextFormatRanges, NumbersOutOfTheirFieldsRangeAreRefused)
{
    // The message matters as well as the type, so the exception is caught and compared by hand.
    // Reaching the line after the call means that the frame was accepted, which is a failure.
    try {
        frameFromJson(json::parse(GetParam().frame), testFonts());
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("bad text in document: ") + GetParam().problem);
    }
}

// Most numbers are chosen to look valid once cut to 32 bits: 4294967298 would become 2, exactly
// the length needed for "a" and the end position, 4294967396 and -4294967196 would both become
// 100, and 4294967361 would become 65. In zeroRun the lengths add up to the right total of 2, so
// only the check of the single run can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatRanges,
    ::testing::Values(
        RangeCase{"runLength",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "chars": [{"length": 4294967298}]}})",
                  "character runs do not match the text"},
        RangeCase{"runLengthPast64BitsSigned",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "chars": [{"length": 18446744073709551615}]}})",
                  "character runs do not match the text"},
        RangeCase{"zeroRun",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "chars": [{"length": 0}, {"length": 2}]}})",
                  "\"length\" must be a whole number from 1 to 18446744073709551615"},
        RangeCase{"tracking",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "chars": [{"length": 2, "tracking": 4294967396}]}})",
                  "\"tracking\" must be a whole number from -2147483648 to 2147483647"},
        RangeCase{"styleTracking",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "style": {"chars": {"tracking": -4294967196}}}})",
                  "\"tracking\" must be a whole number from -2147483648 to 2147483647"},
        RangeCase{"justification",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"text": "a", "paragraphs": [{"justification": 4294967297}]}})",
                  "\"justification\" must be a whole number from 0 to 6"},
        RangeCase{"unit",
                  R"({"kind": "point", "anchor": [0, 0],
                      "story": {"units": [65, 4294967361]}})",
                  "\"units\" holds a value that is no UTF-16 unit"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace host::text
