/*
 * Checks the utilities that work on plain values: listing and filtering the inks of a colour
 * space, and splitting and trimming text. The helpers turn the results into UTF-8 strings, so
 * whole lists can be compared at once and a failure prints readably. Splitting and trimming run
 * from tables of cases.
 */
#include "plugin/core/Utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

ai::UnicodeString u(const char *text)
{
    return ai::UnicodeString::FromUTF8(text);
}

std::vector<std::string> texts(const std::vector<ai::UnicodeString> &pieces)
{
    std::vector<std::string> result;
    for (const auto &piece : pieces)
        result.push_back(piece.toUtf8());
    return result;
}

// Marks spot inks in the text, for example "Gold (spot)", so one comparison covers the name, the
// kind and the order.
std::vector<std::string> inkNames(const std::vector<utils::Ink> &inks)
{
    std::vector<std::string> result;
    for (const auto &ink : inks)
        result.push_back(ink.name.toUtf8() + (ink.spot ? " (spot)" : ""));
    return result;
}

// --- inks -----------------------------------------------------------------------------------

TEST(InksTest, ProcessOnlyInComponentOrder)
{
    EXPECT_THAT(inkNames(utils::getInks(ai::ColorSpace(ai::kCmykColorFamily, false))),
                ElementsAre("Cyan", "Magenta", "Yellow", "Black"));
    EXPECT_THAT(inkNames(utils::getInks(ai::ColorSpace(ai::kRgbColorFamily, false))),
                ElementsAre("Red", "Green", "Blue"));
    // A default colour space has no process family and no spots, so the list is empty.
    EXPECT_TRUE(utils::getInks(ai::ColorSpace()).empty());
}

TEST(InksTest, SpotsFollowSortedByHostComparison)
{
    ai::ColorSpace space(ai::kGrayColorFamily, false);
    // Added out of order on purpose: the result has to come from sorting, with the process ink
    // still in front of all spots.
    space.AddSpotColorant(u("Pantone 300"));
    space.AddSpotColorant(u("Gold"));
    space.AddSpotColorant(u("gold")); // lower case sorts after upper case
    space.AddSpotColorant(u("Black Varnish"));
    EXPECT_THAT(inkNames(utils::getInks(space)),
                ElementsAre("Gray", "Black Varnish (spot)", "Gold (spot)", "Pantone 300 (spot)",
                            "gold (spot)"));
}

// The flag picks spot inks when true and process inks when false. Silver is added before Orange,
// but getInks has already sorted them and the filter keeps that order.
TEST(InksTest, FilterKeepsOrder)
{
    ai::ColorSpace space(ai::kCmykColorFamily, false);
    space.AddSpotColorant(u("Silver"));
    space.AddSpotColorant(u("Orange"));
    const auto inks = utils::getInks(space);
    EXPECT_THAT(inkNames(utils::filterInks(inks, true)),
                ElementsAre("Orange (spot)", "Silver (spot)"));
    EXPECT_THAT(inkNames(utils::filterInks(inks, false)),
                ElementsAre("Cyan", "Magenta", "Yellow", "Black"));
    EXPECT_TRUE(utils::filterInks({}, true).empty());
}

// --- split and trim -------------------------------------------------------------------------

struct SplitCase
{
    const char *text;
    const char *delimiter;
    std::vector<std::string> pieces;
};

class SplitTest : public testing::TestWithParam<SplitCase>
{};

TEST_P(SplitTest, Pieces)
{
    EXPECT_EQ(texts(utils::split(u(GetParam().text), u(GetParam().delimiter))), GetParam().pieces);
}

// Empty pieces at the start and in the middle are kept, but one after a final delimiter is
// dropped: "a,b," gives two pieces and "," a single empty one. Empty text gives no piece at all. A
// longer delimiter such as "::" is matched as a whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTest,
    testing::Values(SplitCase{"", ",", {}}, SplitCase{"abc", ",", {"abc"}},
                    SplitCase{"a,b", ",", {"a", "b"}}, SplitCase{"a,,b", ",", {"a", "", "b"}},
                    SplitCase{"a,b,", ",", {"a", "b"}}, SplitCase{",a", ",", {"", "a"}},
                    SplitCase{",", ",", {""}}, SplitCase{"a::b::c", "::", {"a", "b", "c"}},
                    SplitCase{"Grün;Blau", ";", {"Grün", "Blau"}},
                    // No delimiter to look for: the text stays whole instead of looping.
                    SplitCase{"a,b", "", {"a,b"}}));

struct TrimCase
{
    const char *text;
    const char *characters;
    const char *trimmed;
};

class TrimTest : public testing::TestWithParam<TrimCase>
{};

TEST_P(TrimTest, Ends)
{
    EXPECT_EQ(utils::trim(u(GetParam().text), u(GetParam().characters)).toUtf8(),
              GetParam().trimmed);
}

// The second text is a set of characters, removed from both ends in any order; those inside the
// text stay, as in "axb". With an empty set nothing is removed, and text made only of such
// characters becomes empty.
INSTANTIATE_TEST_SUITE_P(Texts, TrimTest,
                         testing::Values(TrimCase{"  a b  ", " ", "a b"},
                                         TrimCase{"\t a\n", " \t\n", "a"}, TrimCase{"   ", " ", ""},
                                         TrimCase{"", " ", ""}, TrimCase{"abc", "", "abc"},
                                         TrimCase{"xxaxbxx", "x", "axb"},
                                         TrimCase{"«Wort»", "«»", "Wort"}));

} // namespace
