/*
 * Derives the build's settings from its host major version, once, at first use: 27 gives year
 * 2023.
 */
#include "plugin/core/BuildSettings.h"

BuildSettings BuildSettings::forMajorVersion(int majorVersion)
{
    return BuildSettings{.majorVersion = majorVersion, .year = majorVersion + 1996};
}

const BuildSettings &buildSettings()
{
    static const BuildSettings settings = BuildSettings::forMajorVersion(buildMajorVersion());
    return settings;
}
