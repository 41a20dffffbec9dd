#pragma once

#include "plugin/tools/s2a/Element.h"

#include <vector>

namespace S2A {

// Merges overlapping (or touching) elements into groups, each carrying the bounds of its members
// and the name of its largest one, largest group first. Runs passes until one leaves the list
// unchanged; throws Exception when 10 passes per element do not settle it. Logs every pass and
// every comparison at info level.
std::vector<Element> groupOverlapping(const std::vector<Element> &elements);

} // namespace S2A
