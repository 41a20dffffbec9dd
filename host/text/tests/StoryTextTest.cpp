#include "host/text/StoryText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    EXPECT_EQ(text.view(), GetParam().after);
    EXPECT_EQ(copy.view(), u"abcde");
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
    EXPECT_EQ(first.view(), u"abcd");
    EXPECT_EQ(second.view(), u"abxyz");
    StoryText third = first;
    first.append(u"e");
    third.append(u"!");
    EXPECT_EQ(first.view(), u"abcde");
    EXPECT_EQ(third.view(), u"abcd!");
}

} // namespace
} // namespace host::text
