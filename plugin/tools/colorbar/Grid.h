#pragma once

#include "plugin/tools/colorbar/Parameters.h"

#include "plugin/core/SdkIncludes.h"

#include <cstdint>

namespace ColorBar {

// Where the copies of a bar go: from the parameters' corner of the bar's first bounds, along x
// first (columnsFirst) or along y, wrapping after the rows or columns limit (0: never); each step
// is the size of the copy just placed plus the gap, away from the corner.
class Grid
{
public:
    // Throws Exception for a corner outside 0..3.
    Grid(const Parameters &parameters, const AIDoubleRect &bounds);

    // The move that puts the corner of a copy whose bounds are `copy` on its place.
    sdk::Matrix moveTo(const AIDoubleRect &copy) const;
    // On to the next place, past a copy whose bounds before its move were `copy`.
    void advance(const AIDoubleRect &copy);

private:
    sdk::Point cornerOf(const AIDoubleRect &r) const;

    const Parameters &params;
    sdk::Point reference;
    double offX = 0;
    double offY = 0;
    std::int64_t placed = 0;
    int limit;
    double signX;
    double signY;
};

} // namespace ColorBar
