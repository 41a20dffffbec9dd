/*
 * Checks that a colour space lists the process colorants of its family first and added spot
 * colorants after them, and that the component counts agree with that list.
 */
#include "ai/ColorSpace.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorSpaceTest, ProcessColorantsPerFamilyThenSpots)
{
    ai::ColorSpace cmyk(ai::kCmykColorFamily, false);
    cmyk.AddSpotColorant(ai::UnicodeString("Gold"));
    EXPECT_EQ(cmyk.NumProcessComponents(), 4);
    EXPECT_EQ(cmyk.NumColorComponents(), 5);
    EXPECT_EQ(cmyk.NthColorant(0).toUtf8(), "Cyan");
    EXPECT_EQ(cmyk.NthColorant(3).toUtf8(), "Black");
    EXPECT_EQ(cmyk.NthColorant(4).toUtf8(), "Gold");
    // Four process names plus one spot fill indices 0 to 4, so index 5 is past the end and gives
    // an empty name.
    EXPECT_TRUE(cmyk.NthColorant(5).empty());

    const ai::ColorSpace rgb(ai::kRgbColorFamily, false);
    EXPECT_EQ(rgb.NthColorant(2).toUtf8(), "Blue");
    const ai::ColorSpace gray(ai::kGrayColorFamily, false);
    EXPECT_EQ(gray.NthColorant(0).toUtf8(), "Gray");

    const ai::ColorSpace empty;
    EXPECT_EQ(empty.NumColorComponents(), 0);
    EXPECT_EQ(empty.NumProcessComponents(), 0);
    const ai::ColorSpace copy = cmyk;
    EXPECT_EQ(copy, cmyk);
}

} // namespace
