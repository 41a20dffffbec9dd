/*
 * Tests a string class that stores UTF-16 code units and converts from and to UTF-8. The two
 * directions treat bad input differently: decoding puts U+FFFD in place of malformed bytes, while
 * encoding an unpaired surrogate throws an error carrying a host code. Lengths, positions and
 * ordering all count code units, not visible characters.
 */
#include "ai/UnicodeString.h"
#include "ai/Error.h"

#include <gtest/gtest.h>

namespace {

using ai::UnicodeString;

TEST(UnicodeStringTest, NonAsciiRoundTripsThroughPlatformAndUtf8)
{
    const std::string text = "Farbe Grün — 色 🎨";
    const UnicodeString platform(text);
    const UnicodeString utf8 = UnicodeString::FromUTF8(text);
    // Text read in the platform encoding must give the same units as text read explicitly as
    // UTF-8.
    EXPECT_EQ(platform, utf8);
    EXPECT_EQ(platform.toUtf8(), text);
    EXPECT_EQ(platform.getInStdString(ai::kUtf8Encoding), text);
    // The emoji takes two UTF-16 units.
    EXPECT_EQ(platform.length(), 17u);
}

TEST(UnicodeStringTest, InvalidUtf8BecomesReplacementCharacters)
{
    // The literal is split because b is a hex digit: written as one, the escape would run on as
    // \xffb. The byte ff never occurs in UTF-8, and c3 lacks its second byte, so each becomes one
    // replacement character.
    const UnicodeString text(std::string("a\xff") + "b\xc3");
    EXPECT_EQ(text.as_ASUnicode(), u"a\uFFFDb\uFFFD");
    // A sequence cut short, an overlong form and an encoded surrogate: one each.
    EXPECT_EQ(UnicodeString::FromUTF8("\xe2\x82z").as_ASUnicode(), u"\uFFFDz");
    EXPECT_EQ(UnicodeString::FromUTF8("\xc0\xaf").as_ASUnicode(), u"\uFFFD");
    EXPECT_EQ(UnicodeString::FromUTF8("\xed\xa0\x80").as_ASUnicode(), u"\uFFFD");
}

TEST(UnicodeStringTest, UnpairedSurrogateFailsConversionWithHostCode)
{
    // D800 is the first half of a surrogate pair; without its second half it has no UTF-8 form.
    const UnicodeString broken(std::u16string(u"x") + char16_t(0xD800));
    try {
        (void)broken.toUtf8();
        // Reached only if the conversion did not throw; FAIL also returns from the test.
        FAIL() << "no error";
    } catch (const ai::Error &error) {
        EXPECT_EQ(error.code(), sdk::kBadStringError);
        EXPECT_STREQ(error.what(), "host error '!UTF'");
    }
}

TEST(UnicodeStringTest, ComparisonIsCodeUnitOrderAndCaseCompareIgnoresCase)
{
    // B is 0x42 and a is 0x61, so the capital sorts first although it follows in the alphabet.
    EXPECT_LT(UnicodeString("B").compare(UnicodeString("a")), 0);
    EXPECT_GT(UnicodeString("b").compare(UnicodeString("B")), 0);
    EXPECT_EQ(UnicodeString("Ab").compare(UnicodeString("Ab")), 0);
    EXPECT_EQ(UnicodeString("FileName").caseCompare(UnicodeString("filename")), 0);
    EXPECT_EQ(UnicodeString("ÄRGER").caseCompare(UnicodeString("ärger")), 0);
    EXPECT_NE(UnicodeString("abc").caseCompare(UnicodeString("abd")), 0);
}

TEST(UnicodeStringTest, EditingOperations)
{
    UnicodeString text("  {ink} und {inkShort}  ");
    const UnicodeString blanks(" ");
    const auto first = text.find_first_not_of(blanks);
    const auto last = text.find_last_not_of(blanks);
    // The text runs from index 2 to 21, and both ends count, so the length is 21 - 2 + 1 = 20.
    UnicodeString trimmed = text.substr(first, last - first + 1);
    EXPECT_EQ(trimmed.toUtf8(), "{ink} und {inkShort}");
    const auto at = trimmed.find(UnicodeString("{inkShort}"));
    ASSERT_NE(at, UnicodeString::npos);
    // The second placeholder starts at index 10 and is 10 units long. Replacing it before the
    // first keeps the position in at valid, since the shorter {ink} replacement would shift it.
    trimmed.replace(at, 10, UnicodeString("C"));
    trimmed.replace(trimmed.find(UnicodeString("{ink}")), 5, UnicodeString("Cyan"));
    EXPECT_EQ(trimmed.toUtf8(), "Cyan und C");
    EXPECT_TRUE(trimmed.startsWith(UnicodeString("Cy")));
    EXPECT_TRUE(trimmed.endsWith(UnicodeString(" C")));
    EXPECT_EQ(trimmed.toUpper().toUtf8(), "CYAN UND C");
    EXPECT_EQ(UnicodeString("Straße ÉTÉ").toLower().toUtf8(), "straße été");
    // With no count given, erase removes everything from index 4 on and leaves Cyan.
    trimmed.erase(4);
    trimmed.insert(0, UnicodeString(">"));
    trimmed += u'!';
    EXPECT_EQ(trimmed.toUtf8(), ">Cyan!");
    // A start past the end gives an empty string here, where std::u16string would throw
    // std::out_of_range.
    EXPECT_EQ(trimmed.substr(99).length(), 0u);
}

TEST(UnicodeStringTest, BuildsFromZeroTerminatedUnits)
{
    const char16_t units[] = u"abc";
    // A length of npos means that the units are counted up to the terminating zero, here 3.
    EXPECT_EQ(UnicodeString(units, UnicodeString::npos).length(), 3u);
    EXPECT_EQ(UnicodeString(units, 2).toUtf8(), "ab");
    EXPECT_TRUE(UnicodeString(static_cast<const char *>(nullptr)).empty());
}

} // namespace
