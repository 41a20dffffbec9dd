#include "plugin/tools/s2a/ArtboardPosition.h"

#include "plugin/core/BuildSettings.h"

#include "sdk/SuiteList.h"

namespace S2A {
namespace {

constexpr int lastSinglePrecisionMajor = 23;

} // namespace

sdk::ErrorCode setArtboardPosition(ai::ArtboardProperties &properties, const AIDoubleRect &rect)
{
    if (buildMajorVersion() > lastSinglePrecisionMajor) {
        ai::ArtboardRect position{};
        position.left = rect.left;
        position.top = rect.top;
        position.right = rect.right;
        position.bottom = rect.bottom;
        return properties.SetPosition(position);
    }
    const sdk::ArtboardSuite *suite = sdk::suites().artboard;
    if (!suite || !suite->setArtboardPositionSingle)
        return sdk::kSuiteNotFoundError;
    if (!properties.ref())
        return sdk::kBadHandleError;
    sdk::SingleRect position;
    position.left = static_cast<float>(rect.left);
    position.top = static_cast<float>(rect.top);
    position.right = static_cast<float>(rect.right);
    position.bottom = static_cast<float>(rect.bottom);
    return suite->setArtboardPositionSingle(properties.ref(), position);
}

} // namespace S2A
