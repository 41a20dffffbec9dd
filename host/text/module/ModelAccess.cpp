/*
 * Converts between suite values and model objects; a handle is simply the address of its art.
 */
#include "host/text/module/ModelAccess.h"

namespace host::text {

model::Art &artOf(sdk::ArtHandle handle)
{
    // Liveness is checked on the handle itself, before anything dereferences it as art.
    if (!model::Art::isLive(handle)) {
        throw ai::Error(sdk::kBadHandleError);
    }
    return *reinterpret_cast<model::Art *>(handle);
}

sdk::ArtHandle handleOf(model::Art &art)
{
    return reinterpret_cast<sdk::ArtHandle>(&art);
}

model::Placement placementOf(std::int16_t value)
{
    const auto placement = model::placementFromNumber(value);
    if (!placement) {
        throw ai::Error(sdk::kBadParameterError);
    }
    return *placement;
}

} // namespace host::text
