#include "plugin/tools/merge/TextElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace MergeTexts {
namespace {

sdk::ArtHandle fakeArt(int n)
{
    return reinterpret_cast<sdk::ArtHandle>(static_cast<std::uintptr_t>(n) * 16);
}

struct BoundsCase
{
    const char *name;
    AIDoubleRect host;
    Bounds expected;
};

TEST(TextElementTest, NormalisesTheHostBounds)
{
    const BoundsCase cases[] = {
        {"ordered", {10, 50, 30, 20}, {10, 20, 30, 50}},
        {"horizontal swapped", {30, 50, 10, 20}, {10, 20, 30, 50}},
        {"vertical swapped", {10, 20, 30, 50}, {10, 20, 30, 50}},
        {"both swapped", {30, 20, 10, 50}, {10, 20, 30, 50}},
        {"negative", {-5, -1, -9, -7}, {-9, -7, -5, -1}},
        {"flat", {4, 6, 4, 6}, {4, 6, 4, 6}},
    };
    for (const BoundsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TextElement e = TextElement::fromBounds(fakeArt(1), c.host);
        EXPECT_EQ(e.art, fakeArt(1));
        EXPECT_EQ(e.left, c.expected.left);
        EXPECT_EQ(e.minY, c.expected.minY);
        EXPECT_EQ(e.right, c.expected.right);
        EXPECT_EQ(e.maxY, c.expected.maxY);
        EXPECT_FALSE(e.newRow);
    }
}

TEST(TextElementTest, DerivesHalfHeightAndCentres)
{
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
    const Bounds bounds = unionOf(elements);
    EXPECT_EQ(bounds.left, -3);
    EXPECT_EQ(bounds.minY, -5);
    EXPECT_EQ(bounds.right, 70);
    EXPECT_EQ(bounds.maxY, 50);

    const Bounds single = unionOf(std::span(elements).first(1));
    EXPECT_EQ(single.left, 10);
    EXPECT_EQ(single.minY, 20);
    EXPECT_EQ(single.right, 30);
    EXPECT_EQ(single.maxY, 50);
}

} // namespace
} // namespace MergeTexts
