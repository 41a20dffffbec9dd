#pragma once

// Paint of a path: fill and stroke colours, stroke width, flatness resolution.

#include <array>
#include <string>

#include "host/model/CustomColor.h"

namespace host::model {

enum class ColorKind : int {
    Gray = 0,   // components[0] = black, 0..1
    Cmyk = 1,   // components = c, m, y, k, 0..1
    Custom = 3, // a custom colour of the document with a tint (0 = full strength)
    Rgb = 5,    // components = r, g, b, 0..1
    None = 6,   // no paint
};

struct Color
{
    ColorKind kind = ColorKind::None;
    std::array<double, 4> components{};
    CustomColorPtr custom;
    double tint = 0;
    bool operator==(const Color &) const = default;

    static Color gray(double black)
    {
        Color c;
        c.kind = ColorKind::Gray;
        c.components[0] = black;
        return c;
    }
};

// The process colour (CMYK or RGB, as the definition) that looks like a custom colour of this
// definition at `tint`: what uses of a disposed custom colour turn into.
Color processEquivalent(const CustomColorDefinition &definition, double tint);

struct PathStyle
{
    bool fillPaint = false;
    Color fill;
    bool strokePaint = true;
    Color stroke = Color::gray(1);
    double strokeWidth = 1;
    double resolution = 800;
    bool evenOdd = false;
    bool operator==(const PathStyle &) const = default;
};

} // namespace host::model
