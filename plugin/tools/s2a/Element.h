#pragma once

#include "plugin/core/SelectedArt.h"

#include "ai/UnicodeString.h"

namespace S2A {

// One selected element, or one group of overlapping elements: its bounds in document points in
// the host's orientation (bottom <= top) and its name.
struct Element : Rect
{
    ai::UnicodeString name;
};

} // namespace S2A
