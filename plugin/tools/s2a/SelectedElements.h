#pragma once

#include "plugin/tools/s2a/Element.h"

#include <vector>

namespace S2A {

// The fully selected art of the current document that is not a layer, in the host's selection
// order, with its name and normalised bounds (host orientation). Art that cannot be read is logged
// and left out; throws Exception when the selection itself cannot be read.
std::vector<Element> selectedElements();

} // namespace S2A
