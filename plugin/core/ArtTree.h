#pragma once

// Walks of the current document's art tree. Main thread only.

#include "plugin/core/SdkIncludes.h"

#include <vector>

namespace utils {

// Selects or deselects the art fully, and everything inside groups and compound paths.
void setSelectedDeep(sdk::ArtHandle art, bool selected);

// The group of each layer of the current document, layer 0 first. The host's answers are not
// checked: a failing count reads as no layer, a layer or group that cannot be read is left out.
std::vector<sdk::ArtHandle> layerGroups();

// The children of a group or compound path, first to last; the host's failures end the list.
std::vector<sdk::ArtHandle> children(sdk::ArtHandle art);

// Appends the text frames of `art` and of the groups inside it, in paint order.
void collectTextFrames(sdk::ArtHandle art, std::vector<sdk::ArtHandle> &frames);

} // namespace utils
