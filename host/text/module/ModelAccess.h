#pragma once

// How the text module reaches the document model from suite calls: handles checked, model
// failures turned into host codes.

#include "ai/Error.h"
#include "model/Art.h"
#include "model/ArtKinds.h"
#include "model/ModelError.h"
#include "sdk/Handles.h"

#include <cstdint>

namespace quillset::host::text {

// The art behind a handle, or ai::Error(kBadHandleError).
model::Art &artOf(sdk::ArtHandle handle);
sdk::ArtHandle handleOf(model::Art &art);
// A placement value, or ai::Error(kBadParameterError).
model::Placement placementOf(std::int16_t value);
// The host code of a model failure.
sdk::ErrorCode codeOf(const model::ModelError &error);

// Runs model work, turning a ModelError into ai::Error with its code.
template<class Work>
auto withModel(Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const model::ModelError &error) {
        throw ai::Error(codeOf(error));
    }
}

} // namespace quillset::host::text
