#pragma once

// How the text module reaches the document model from suite calls: handles and placements
// checked (model failures are left to the suite guard).

#include "ai/Error.h"
#include "host/model/Art.h"
#include "host/model/ArtKinds.h"
#include "sdk/Handles.h"

#include <cstdint>

namespace host::text {

// The art behind a handle, or ai::Error(kBadHandleError).
model::Art &artOf(sdk::ArtHandle handle);
sdk::ArtHandle handleOf(model::Art &art);
// A placement value, or ai::Error(kBadParameterError).
model::Placement placementOf(std::int16_t value);

} // namespace host::text
