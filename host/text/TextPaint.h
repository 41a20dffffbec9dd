#pragma once

#include <array>
#include <string>

namespace host::text {

// The colour of a text fill or stroke: a host colour held by value inside the story. A custom
// colour is held by its name in the document, as path styles hold it.
struct TextPaint
{
    enum class Kind : int { None = 0, Gray = 1, Rgb = 2, Cmyk = 3, Custom = 4 };

    Kind kind = Kind::None;
    // Gray: [0] = grey level; Rgb: [0..2]; Cmyk: [0..3]; components in 0..1.
    std::array<double, 4> components{};
    std::string customColor; // Custom: the custom colour's name
    double tint = 0;         // Custom: 0 = full strength

    bool operator==(const TextPaint &) const = default;

    static TextPaint none() { return {}; }
    static TextPaint gray(double level) { return {Kind::Gray, {level, 0, 0, 0}, {}, 0}; }
    static TextPaint rgb(double r, double g, double b) { return {Kind::Rgb, {r, g, b, 0}, {}, 0}; }
    static TextPaint cmyk(double c, double m, double y, double k)
    {
        return {Kind::Cmyk, {c, m, y, k}, {}, 0};
    }
    static TextPaint custom(std::string name, double tint = 0)
    {
        return {Kind::Custom, {}, std::move(name), tint};
    }
};

} // namespace host::text
