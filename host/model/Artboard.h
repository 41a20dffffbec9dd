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

} // namespace host::model
