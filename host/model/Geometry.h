#pragma once

// Points, rectangles and path segments in document points. The vertical axis grows upward:
// a rectangle's top is its larger y.

#include <vector>

namespace host::model {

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

    // What art without extent reports: right < left, so callers can tell it from a real box.
    static Rect none() { return {0, 0, -1, -1}; }
    bool isNone() const { return right < left; }
    // Union of two boxes; a none box does not count.
    Rect united(const Rect &other) const;
    // The box of one point.
    static Rect at(Point p) { return {p.x, p.y, p.x, p.y}; }
    Rect including(Point p) const;
};

// One anchor of a path with its two control points; a straight corner has both equal to the anchor.
struct Segment
{
    Point anchor;
    Point in;
    Point out;
    bool corner = true;
    bool operator==(const Segment &) const = default;
};

using Segments = std::vector<Segment>;

// Bounding box of the anchors and control points; none for an empty list.
Rect boundsOf(const Segments &segments);

} // namespace host::model
