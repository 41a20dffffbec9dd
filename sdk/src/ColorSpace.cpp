/*
 * Describes a color space as a family plus an ordered list of colorant names. The constructor
 * fills in the process colorants, and spot colorants are appended behind them, so process indices
 * stay fixed.
 */
#include "ai/ColorSpace.h"

namespace ai {

ColorSpace::ColorSpace(int family, bool hasAlpha)
    : family_(family)
    , hasAlpha_(hasAlpha)
{
    switch (family) {
    case kGrayColorFamily:
        colorants_ = {UnicodeString("Gray")};
        break;
    case kRgbColorFamily:
        colorants_ = {UnicodeString("Red"), UnicodeString("Green"), UnicodeString("Blue")};
        break;
    case kCmykColorFamily:
        colorants_ = {UnicodeString("Cyan"), UnicodeString("Magenta"), UnicodeString("Yellow"),
                      UnicodeString("Black")};
        break;
    // An unknown family is stored as kNoColorFamily and starts with no colorants.
    default:
        family_ = kNoColorFamily;
        break;
    }
}

int ColorSpace::NumColorComponents() const
{
    return static_cast<int>(colorants_.size());
}

// Depends on the family alone: CMYK with one added spot gives 4 here but 5 from
// NumColorComponents.
int ColorSpace::NumProcessComponents() const
{
    switch (family_) {
    case kGrayColorFamily:
        return 1;
    case kRgbColorFamily:
        return 3;
    case kCmykColorFamily:
        return 4;
    default:
        return 0;
    }
}

UnicodeString ColorSpace::NthColorant(int index) const
{
    if (index < 0 || index >= NumColorComponents())
        return UnicodeString();
    return colorants_[static_cast<std::size_t>(index)];
}

void ColorSpace::AddSpotColorant(const UnicodeString &name)
{
    colorants_.push_back(name);
}

} // namespace ai
