#pragma once

#include "ai/UnicodeString.h"

namespace S2A {

// One selected element, or one group of overlapping elements, in document points. Stored
// normalised: left <= right and top <= bottom, whatever the host's vertical orientation.
struct Element
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    ai::UnicodeString name;

    double area() const { return (right - left) * (bottom - top); }
};

} // namespace S2A
