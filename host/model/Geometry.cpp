/*
 * Grows boxes by union, with y upward, so the larger y wins at the top and the smaller at the
 * bottom; a list without segments leaves the none box.
 */
#include "host/model/Geometry.h"

#include <algorithm>

namespace host::model {

Rect Rect::united(const Rect &other) const
{
    if (other.isNone())
        return *this;
    if (isNone())
        return other;
    return {std::min(left, other.left), std::max(top, other.top), std::max(right, other.right),
            std::min(bottom, other.bottom)};
}

Rect Rect::including(Point p) const
{
    return united(at(p));
}

Rect boundsOf(const Segments &segments)
{
    Rect box = Rect::none();
    for (const Segment &s : segments)
        box = box.including(s.anchor).including(s.in).including(s.out);
    return box;
}

} // namespace host::model
