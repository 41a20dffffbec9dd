#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace utils {

// The short name of a ruler unit and its size in points; "pt" and 1.0 for unknown codes.
std::pair<std::string, double> unitInfo(uint16_t rulerUnits);

} // namespace utils
