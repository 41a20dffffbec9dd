/*
 * Works out the place of each copy of a bar as an offset from one fixed corner. For every copy
 * moveTo gives the move and advance then steps past it, so both need the same bounds, taken before
 * the move. The parameters are kept by reference and must outlive the grid.
 */
#include "plugin/tools/colorbar/Grid.h"

#include "plugin/core/Exception.h"

namespace ColorBar {

Grid::Grid(const Parameters &parameters, const AIDoubleRect &bounds)
    : params(parameters)
    , reference(cornerOf(bounds))
    , limit(parameters.columnsFirst ? parameters.columns : parameters.rows)
    , signX(parameters.corner >= 2 ? -1 : 1)
    , signY(parameters.corner == 1 || parameters.corner == 3 ? -1 : 1)
{}

sdk::Point Grid::cornerOf(const AIDoubleRect &r) const
{
    switch (params.corner) {
    case 0:
        return {r.left, r.bottom};
    case 1:
        return {r.left, r.top};
    case 2:
        return {r.right, r.bottom};
    case 3:
        return {r.right, r.top};
    default:
        throw Exception(sdk::kCantHappenError, "Invalid corner parameter");
    }
}

sdk::Matrix Grid::moveTo(const AIDoubleRect &copy) const
{
    const sdk::Point from = cornerOf(copy);
    sdk::Matrix move;
    move.tx = reference.x + offX - from.x;
    move.ty = reference.y + offY - from.y;
    return move;
}

void Grid::advance(const AIDoubleRect &copy)
{
    const double sx = signX * ((copy.right - copy.left) + params.hstep);
    const double sy = signY * ((copy.top - copy.bottom) + params.vstep);
    // With a limit of 3, the copies numbered 0 and 1 step along the line, and copy 2 (2 % 3 == 2)
    // sends the next one back to offset 0 on a new line, set off by the size of copy 2 alone.
    const bool wrap = limit > 0 && placed % limit == limit - 1;
    if (params.columnsFirst) {
        if (wrap) {
            offX = 0;
            offY += sy;
        } else {
            offX += sx;
        }
    } else {
        if (wrap) {
            offY = 0;
            offX += sx;
        } else {
            offY += sy;
        }
    }
    ++placed;
}

} // namespace ColorBar
