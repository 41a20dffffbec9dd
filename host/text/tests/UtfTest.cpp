/*
 * Checks the conversions between UTF-8 and UTF-16 and the test for well-formed UTF-16. Valid texts
 * must survive a round trip unchanged, while malformed input is replaced by U+FFFD rather than
 * refused, so converting it back does not restore it.
 */
#include "host/text/Utf.h"

#include <gtest/gtest.h>

namespace host::text {
namespace {

// The member units counts UTF-16 units, not characters: a letter, an emoji and a letter make 1 + 2
// + 1 = 4.
struct RoundTrip
{
    const char *name;
    std::string utf8;
    size_t units;
};

class UtfRoundTrip : public ::testing::TestWithParam<RoundTrip>
{};

TEST_P(UtfRoundTrip, Utf8ToUtf16AndBack)
{
    const auto &c = GetParam();
    const auto utf16 = utf8ToUtf16(c.utf8);
    EXPECT_EQ(utf16.size(), c.units);
    EXPECT_TRUE(isWellFormedUtf16(utf16));
    EXPECT_EQ(utf16ToUtf8(utf16), c.utf8);
}

// Some literals are split because a hex escape takes in every hex digit after it, so an "e" or "b"
// directly behind \x9F or \x80 would be read as part of the number.
INSTANTIATE_TEST_SUITE_P(Texts, UtfRoundTrip,
                         ::testing::Values(RoundTrip{"empty", "", 0},
                                           RoundTrip{"ascii", "Merge Texts", 11},
                                           RoundTrip{"latin",
                                                     "Gr\xC3\xBC\xC3\x9F"
                                                     "e",
                                                     5},
                                           RoundTrip{"cjk", "\xE6\x96\x87\xE5\xAD\x97", 2},
                                           RoundTrip{"surrogatePair",
                                                     "a\xF0\x9F\x98\x80"
                                                     "b",
                                                     4},
                                           RoundTrip{"breaks", "a\rb\nc", 5}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Utf, MalformedUtf8BecomesReplacementCharacters)
{
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    // A whole malformed sequence gives a single replacement character, whether it is one, two or
    // three bytes long.
    EXPECT_EQ(utf8ToUtf16("\xC3"), u"\uFFFD");         // cut short
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD");     // overlong
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD"); // encoded surrogate
}

TEST(Utf, UnpairedSurrogatesAreNotWellFormed)
{
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    EXPECT_FALSE(isWellFormedUtf16(lone));
    // EF BF BD is U+FFFD in UTF-8. The neighbouring letters are kept.
    EXPECT_EQ(utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                 "b");
    // A low surrogate needs a high one before it, so it is malformed on its own as well.
    EXPECT_FALSE(isWellFormedUtf16(std::u16string{char16_t(0xDC00)}));
}

} // namespace
} // namespace host::text
