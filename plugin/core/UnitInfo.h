#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace utils {

// The short name of a ruler unit and its size in points; "pt" and 1.0 for unknown codes.
std::pair<std::string, double> unitInfo(uint16_t rulerUnits);
// The current document's ruler unit as unitInfo gives it; points when the host cannot tell or
// names no unit (0). Main thread only.
std::pair<std::string, double> documentUnit();

} // namespace utils
