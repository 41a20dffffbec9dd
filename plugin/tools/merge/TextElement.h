#pragma once

#include "plugin/core/SelectedArt.h"

#include "sdk/Handles.h"
#include "sdk/Types.h"

#include <span>

namespace MergeTexts {

// One source frame of a merge: its art and its bounds in artwork coordinates (y grows upward),
// normalised.
struct TextElement
{
    sdk::ArtHandle art = nullptr;
    Rect bounds;
    // After ordering: the element starts a new row (never the first one).
    bool newRow = false;

    // The element for `art` with the host's bounds, normalised.
    static TextElement fromBounds(sdk::ArtHandle art, const AIDoubleRect &bounds);

    double halfHeight() const { return bounds.height() / 2; }
    double centerY() const { return bounds.bottom + halfHeight(); }
    double centerX() const { return bounds.centerX(); }
};

// The smallest rectangle holding every element; all zero for none.
Rect unionOf(std::span<const TextElement> elements);

} // namespace MergeTexts
