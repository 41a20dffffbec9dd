/*
 * Checks that text elements built from host rectangles come out with left at most right and top at
 * least bottom, since y grows upwards, and that half height, centres and unions follow from those
 * edges.
 */
#include "plugin/tools/merge/TextElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace MergeTexts {
namespace {

sdk::ArtHandle fakeArt(int n)
{
    // Multiples of 16 give distinct, non-null handles for n from 1 up, such as 0x10 and 0x20.
    return reinterpret_cast<sdk::ArtHandle>(static_cast<std::uintptr_t>(n) * 16);
}

struct BoundsCase
{
    const char *name;
    AIDoubleRect host;
    Rect expected;
};

TEST(TextElementTest, NormalisesTheHostBounds)
{
    const BoundsCase cases[] = {
        {"ordered", {10, 50, 30, 20}, {10, 50, 30, 20}},
        {"horizontal swapped", {30, 50, 10, 20}, {10, 50, 30, 20}},
        {"vertical swapped", {10, 20, 30, 50}, {10, 50, 30, 20}},
        {"both swapped", {30, 20, 10, 50}, {10, 50, 30, 20}},
        {"negative", {-5, -1, -9, -7}, {-9, -1, -5, -7}},
        {"flat", {4, 6, 4, 6}, {4, 6, 4, 6}},
    };
    for (const BoundsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TextElement e = TextElement::fromBounds(fakeArt(1), c.host);
        EXPECT_EQ(e.art, fakeArt(1));
        EXPECT_EQ(e.bounds, c.expected);
        EXPECT_FALSE(e.newRow);
    }
}

TEST(TextElementTest, DerivesHalfHeightAndCentres)
{
    // Top 50 and bottom 20 give (50 - 20) / 2 = 15, and the centre lies at y = 35, x = 20.
    const TextElement e = TextElement::fromBounds(fakeArt(1), {10, 50, 30, 20});
    EXPECT_DOUBLE_EQ(e.halfHeight(), 15);
    EXPECT_DOUBLE_EQ(e.centerY(), 35);
    EXPECT_DOUBLE_EQ(e.centerX(), 20);
}

TEST(TextElementTest, UnionTakesTheOuterEdges)
{
    const std::vector<TextElement> elements = {
        TextElement::fromBounds(fakeArt(1), {10, 50, 30, 20}),
        TextElement::fromBounds(fakeArt(2), {40, 10, 70, -5}),
        TextElement::fromBounds(fakeArt(3), {-3, 35, 0, 30}),
    };
    // The third element sets left, the first top, the second right and bottom, so no single
    // element can pass for the union.
    EXPECT_EQ(unionOf(elements), (Rect{.left = -3, .top = 50, .right = 70, .bottom = -5}));
    EXPECT_EQ(unionOf(std::span(elements).first(1)),
              (Rect{.left = 10, .top = 50, .right = 30, .bottom = 20}));
}

} // namespace
} // namespace MergeTexts
