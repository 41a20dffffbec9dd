/*
 * Writes a double-precision rectangle into artboard properties through the setter that suits the
 * running build: above major version 23 the doubles pass unchanged, otherwise each side is
 * range-checked and narrowed to float.
 */
#include "plugin/tools/s2a/ArtboardPosition.h"

#include "plugin/core/BuildSettings.h"

#include <cmath>
#include <limits>

namespace S2A {
namespace {

constexpr int lastSinglePrecisionMajor = 23;

// Beyond float's range a conversion has no defined result; the host gets no such position.
bool fitsSinglePrecision(double value)
{
    // A NaN compares false here, so it is refused along with the infinities.
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

} // namespace

sdk::ErrorCode setArtboardPosition(ai::ArtboardProperties &properties, const AIDoubleRect &rect)
{
    if (buildMajorVersion() > lastSinglePrecisionMajor)
        return properties.setPositionDouble(rect);
    // All four sides are checked before the setter is called, so a refusal leaves `properties`
    // untouched.
    if (!fitsSinglePrecision(rect.left) || !fitsSinglePrecision(rect.top) ||
        !fitsSinglePrecision(rect.right) || !fitsSinglePrecision(rect.bottom))
        return sdk::kBadParameterError;
    sdk::SingleRect position;
    position.left = static_cast<float>(rect.left);
    position.top = static_cast<float>(rect.top);
    position.right = static_cast<float>(rect.right);
    position.bottom = static_cast<float>(rect.bottom);
    return properties.setPositionSingle(position);
}

} // namespace S2A
