// A colour space: a family with its process colorants, plus spot colorants.
#pragma once

#include "ai/UnicodeString.h"

#include <vector>

namespace ai {

enum ColorSpaceFamily : int {
    kNoColorFamily = 0,
    kGrayColorFamily = 1,
    kRgbColorFamily = 2,
    kCmykColorFamily = 4,
};

class ColorSpace
{
public:
    ColorSpace() = default; // empty: no family, no colorants
    // The family's process colorants: "Gray"; "Red", "Green", "Blue"; "Cyan", "Magenta",
    // "Yellow", "Black".
    ColorSpace(int family, bool hasAlpha);

    int Family() const { return family_; }
    bool HasAlpha() const { return hasAlpha_; }
    int NumColorComponents() const;
    int NumProcessComponents() const;
    // Process colorants first, then spot colorants; an empty text past the end.
    UnicodeString NthColorant(int index) const;
    void AddSpotColorant(const UnicodeString &name);

    bool operator==(const ColorSpace &other) const = default;

private:
    int family_ = kNoColorFamily;
    bool hasAlpha_ = false;
    std::vector<UnicodeString> colorants_;
};

} // namespace ai
