#pragma once

// One artboard's properties. A value: copying it copies every property.

#include <string>

#include "host/model/Geometry.h"

namespace host::model {

struct Artboard
{
    std::string name; // empty on insert: the document gives the default name
    Rect position{0, 612, 792, 0};
    bool selected = false;
    bool showCenter = false;
    bool showCrossHairs = false;
    bool showSafeAreas = false;
    double pixelAspectRatio = 1;
    bool operator==(const Artboard &) const = default;
};

// The canvas that every artboard lies on: a square of 16383 points each way, centred on the
// origin, as a vector host's pasteboard is.
inline constexpr double kCanvasHalfSize = 16383.0 / 2;

// Whether `position` can be an artboard's: finite numbers, a width and a height (left < right,
// bottom < top) and no edge beyond the canvas (the canvas's own edges are inside).
bool isArtboardPosition(const Rect &position);

} // namespace host::model
