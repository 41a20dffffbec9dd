#pragma once

// The art a bar is made of, shared by the files of the tool: bounds and children, path styles in
// the registration colour, the placeholder of an element that cannot be drawn and the painting
// of a copy with its ink. Host failures throw the tool's own texts (checkError, AsGiven).

#include "plugin/core/SdkIncludes.h"

#include "ate/ATE.h"

#include <vector>

namespace ColorBar {

constexpr double kElementSize = 14.1732; // 5 mm

// The art's bounds without its strokes; throws `text`.
AIDoubleRect boundsOf(sdk::ArtHandle art, const char *text);
// The rectangle with left <= right and bottom <= top.
AIDoubleRect normalised(const AIDoubleRect &r);
std::int16_t typeOf(sdk::ArtHandle art);

sdk::CustomColorHandle registrationColor();
sdk::Color customColor(sdk::CustomColorHandle color, double tint);
// Fill on with the custom colour at `tint`, no stroke.
sdk::PathStyle filledStyle(sdk::CustomColorHandle color, double tint);
// Neither fill nor stroke.
sdk::PathStyle transparentStyle();

// A group named `name` inside `target` on top: the area's rectangle and diagonals, with the
// name centred in it.
sdk::ArtHandle placeholder(sdk::ArtHandle target, const AIDoubleRect &area,
                           const ai::UnicodeString &name);

// The ink a copy is painted with.
struct PaintInk
{
    sdk::CustomColorHandle color;
    const ATE::IApplicationPaint *paint;
    ai::UnicodeString name;
    ai::UnicodeString shortName;
};

// Paints `art` and what it holds with the ink: custom colours of paths and texts become the
// ink's, "{ink}" and "{inkShort}" in texts its names. Locked art (and what it holds) keeps its
// colours; its texts still get the names.
void paint(sdk::ArtHandle art, const PaintInk &ink, bool skip = false);

} // namespace ColorBar
