#include "host/text/StoryText.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace host::text {
namespace {

struct SharedEdit
{
    const char *name;
    std::function<void(StoryText &)> edit;
    std::u16string after;
};

class StoryTextSharing : public testing::TestWithParam<SharedEdit>
{};

// A copy keeps its text whatever the text it was copied from does next, and the same edit on a
// text that shares no buffer gives the same result.
TEST_P(StoryTextSharing, CopiesKeepTheirText)
{
    StoryText text(u"abc");
    text.append(u"de");
    const StoryText copy = text;
    const StoryText older = StoryText(u"abcde");
    GetParam().edit(text);
    EXPECT_EQ(text.toString(), GetParam().after);
    EXPECT_EQ(copy.toString(), u"abcde");
    EXPECT_TRUE(copy == older);
    StoryText alone(u"abcde");
    GetParam().edit(alone);
    EXPECT_TRUE(alone == text);
}

const SharedEdit sharedEdits[] = {
    {"AppendAtTheEnd", [](StoryText &t) { t.append(u"fg"); }, u"abcdefg"},
    {"InsertAtTheEnd", [](StoryText &t) { t.insert(5, u"f"); }, u"abcdef"},
    {"InsertInside", [](StoryText &t) { t.insert(1, u"xy"); }, u"axybcde"},
    {"EraseTheEnd", [](StoryText &t) { t.erase(3, 2); }, u"abc"},
    {"EraseEverything", [](StoryText &t) { t.erase(0, 5); }, u""},
    {"EraseThenAppend",
     [](StoryText &t) {
         t.erase(4, 1);
         t.append(u"z");
     },
     u"abcdz"},
};

INSTANTIATE_TEST_SUITE_P(Edits, StoryTextSharing, testing::ValuesIn(sharedEdits),
                         [](const testing::TestParamInfo<SharedEdit> &info) {
                             return std::string(info.param.name);
                         });

// Two copies that both grow at the same end: the second must not see the first one's units.
TEST(StoryText, CopiesGrowingFromTheSameEndStayApart)
{
    StoryText first(u"ab");
    StoryText second = first;
    first.append(u"cd");
    second.append(u"xy");
    second.push_back(u'z');
    EXPECT_EQ(first.toString(), u"abcd");
    EXPECT_EQ(second.toString(), u"abxyz");
    StoryText third = first;
    first.append(u"e");
    third.append(u"!");
    EXPECT_EQ(first.toString(), u"abcde");
    EXPECT_EQ(third.toString(), u"abcd!");
}

// Long texts span many leaves and levels: random edits, half of them near the end,, each on a copy
// of the text before it, against a plain string; every version kept stays as it was, and reading
// and searching agree with the string's.
TEST(StoryText, ManyEditsOnSharedVersionsMatchAString)
{
    std::mt19937 random(7);
    const auto number = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const auto someText = [&](std::size_t length) {
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(number(40) == 0 ? u'\r' : static_cast<char16_t>(u'a' + number(26)));
        }
        return text;
    };
    std::u16string expected = someText(150000);
    StoryText text(expected);
    std::vector<std::pair<StoryText, std::u16string>> versions;
    for (int step = 0; step < 600; ++step) {
        if (step % 20 == 0) {
            versions.emplace_back(text, expected);
        }
        // Half the edits near the end, where the text grows.
        const std::size_t pos = number(2) == 0
                                    ? number(expected.size() + 1)
                                    : expected.size() - std::min(expected.size(), number(3000));
        switch (number(5)) {
        case 0: { // a large paste
            const std::u16string pasted = someText(number(20000));
            text.insert(pos, pasted);
            expected.insert(pos, pasted);
            break;
        }
        case 1: { // a large cut
            const std::size_t count = number(30000);
            text.erase(pos, count);
            expected.erase(pos, std::min(count, expected.size() - pos));
            break;
        }
        case 2:
            text.erase(pos, 1);
            expected.erase(pos, pos < expected.size() ? 1 : 0);
            break;
        default:
            text.insert(pos, u"x");
            expected.insert(pos, 1, u'x'); // a string literal draws a false -Wrestrict (GCC 12)
        }
        ASSERT_EQ(text.size(), expected.size()) << "step " << step;
        if (!expected.empty()) {
            const std::size_t at = number(expected.size());
            ASSERT_EQ(text[at], expected[at]) << "step " << step;
            ASSERT_EQ(text.find(u'\r', at), expected.find(u'\r', at)) << "step " << step;
            const std::size_t before = expected.rfind(u'\r', at == 0 ? 0 : at - 1);
            ASSERT_EQ(text.findBefore(u'\r', at), at == 0 ? StoryText::npos : before)
                << "step " << step;
        }
        if (expected.size() < 1000) {
            expected += someText(100000);
            text.append(expected.substr(expected.size() - 100000));
        }
    }
    EXPECT_EQ(text.toString(), expected);
    EXPECT_TRUE(text == StoryText(expected));
    for (const auto &[version, string] : versions) {
        ASSERT_EQ(version.toString(), string);
    }
    // Equal texts cut into different leaves still compare equal, and a one-unit change does not.
    StoryText built;
    for (char16_t unit : expected) {
        built.push_back(unit);
    }
    EXPECT_TRUE(built == text);
    built.erase(expected.size() / 2, 1);
    built.insert(expected.size() / 2, u"#");
    EXPECT_FALSE(built == text);
}

} // namespace
} // namespace host::text
