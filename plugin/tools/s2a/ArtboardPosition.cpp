#include "plugin/tools/s2a/ArtboardPosition.h"

#include "plugin/core/BuildSettings.h"

namespace S2A {
namespace {

constexpr int lastSinglePrecisionMajor = 23;

} // namespace

sdk::ErrorCode setArtboardPosition(ai::ArtboardProperties &properties, const AIDoubleRect &rect)
{
    if (buildMajorVersion() > lastSinglePrecisionMajor)
        return properties.setPositionDouble(rect);
    sdk::SingleRect position;
    position.left = static_cast<float>(rect.left);
    position.top = static_cast<float>(rect.top);
    position.right = static_cast<float>(rect.right);
    position.bottom = static_cast<float>(rect.bottom);
    return properties.setPositionSingle(position);
}

} // namespace S2A
