#pragma once

// The inks of a colour space. Main thread only.

#include "plugin/core/SdkIncludes.h"

#include <vector>

namespace utils {

struct Ink
{
    ai::UnicodeString name;
    bool spot = false; // a spot colorant, else a process colorant
};

// The process inks in component order, then the spot inks sorted by the host's comparison.
std::vector<Ink> getInks(const ai::ColorSpace &colorSpace);
// The inks whose `spot` equals `spot`, in their order.
std::vector<Ink> filterInks(const std::vector<Ink> &inks, bool spot);

} // namespace utils
