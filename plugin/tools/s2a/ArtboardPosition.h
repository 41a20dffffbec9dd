#pragma once

#include "ai/ArtboardList.h"

namespace S2A {

// Sets an artboard's position in the precision of the running build's SDK: single precision in
// the builds for 22 and 23, double precision in the others. The tools are compiled once for
// every build, so the choice follows the build's major version at run time. A position that
// single precision cannot hold is refused with kBadParameterError.
sdk::ErrorCode setArtboardPosition(ai::ArtboardProperties &properties, const AIDoubleRect &rect);

} // namespace S2A
