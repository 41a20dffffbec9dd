/*
 * Translates the host's ruler-unit code into a short name and a size in points through a table
 * whose order must match the codes.
 */
#include "plugin/core/UnitInfo.h"

#include "plugin/core/SdkIncludes.h"

#include <array>

namespace utils {

namespace {

struct Unit
{
    const char *name;
    double pointsPerUnit;
};

// Indexed by the host's ruler-unit code.
constexpr std::array<Unit, 12> units{{
    {"??", 1.0},
    {"in", 72},
    {"cm", 28.3465},
    {"pt", 1},
    {"pc", 12},
    {"mm", 2.83465},
    {"px", 1},
    {"qs", 0.7086625},
    {"ft", 864},
    {"m", 2834.65},
    {"yd", 2592},
    {"ft", 864},
}};

} // namespace

std::pair<std::string, double> unitInfo(uint16_t rulerUnits)
{
    // The table covers codes 0 to 11; a negative code from documentUnit arrives as a large
    // unsigned number, -1 as 65535, and ends here too.
    if (rulerUnits >= units.size())
        return {"pt", 1.0};
    return {units[rulerUnits].name, units[rulerUnits].pointsPerUnit};
}

std::pair<std::string, double> documentUnit()
{
    std::int16_t units = 0;
    if (sdk::suites().document->getRulerUnits(&units) != sdk::kNoError || units == 0)
        units = sdk::kPointUnits;
    return unitInfo(static_cast<std::uint16_t>(units));
}

} // namespace utils
