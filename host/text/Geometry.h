#pragma once

namespace host::text {

// Artwork coordinates in points; y grows upwards, so a rectangle's top is its greater y.
struct Point
{
    double x = 0;
    double y = 0;

    bool operator==(const Point &) const = default;
};

struct Rect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const Rect &) const = default;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

enum class FrameKind : int {
    Point = 0, // one line per paragraph (and per line feed) from an anchor
    Area = 1,  // lines wrapped inside a rectangle
};

// Where a frame's text goes: the first baseline's start for point text, the area for area text.
struct FrameGeometry
{
    FrameKind kind = FrameKind::Point;
    Point anchor;
    Rect area;

    bool operator==(const FrameGeometry &) const = default;
};

} // namespace host::text
