#include "text/module/ModelAccess.h"

namespace quillset::host::text {

model::Art &artOf(sdk::ArtHandle handle)
{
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

sdk::ErrorCode codeOf(const model::ModelError &error)
{
    switch (error.fault()) {
    case model::Fault::NoEditableLayer:
        return sdk::kNoEditableLayerError;
    case model::Fault::BadParameter:
        return sdk::kBadParameterError;
    case model::Fault::BadFile:
        return sdk::kFileError;
    case model::Fault::NotAllowed:
        break;
    }
    return sdk::kCantHappenError;
}

} // namespace quillset::host::text
