#pragma once

#include "sdk/Handles.h"
#include "sdk/Types.h"

#include <span>

namespace MergeTexts {

// One source frame of a merge: its art and its bounds in artwork coordinates (y grows upward),
// normalised so that left <= right and minY <= maxY.
struct TextElement
{
    sdk::ArtHandle art = nullptr;
    double left = 0;
    double minY = 0;
    double right = 0;
    double maxY = 0;
    // After ordering: the element starts a new row (never the first one).
    bool newRow = false;

    // The element for `art` with the host's bounds, normalised.
    static TextElement fromBounds(sdk::ArtHandle art, const AIDoubleRect &bounds);

    double halfHeight() const { return (maxY - minY) / 2; }
    double centerY() const { return minY + halfHeight(); }
    double centerX() const { return left + (right - left) / 2; }
};

// A rectangle in artwork coordinates, minY <= maxY.
struct Bounds
{
    double left = 0;
    double minY = 0;
    double right = 0;
    double maxY = 0;
};

// The smallest rectangle holding every element; all zero for none.
Bounds unionOf(std::span<const TextElement> elements);

} // namespace MergeTexts
