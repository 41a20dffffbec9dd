#include "plugin/core/BuildSettings.h"

BuildSettings BuildSettings::forMajorVersion(int majorVersion)
{
    return BuildSettings{
        .majorVersion = majorVersion,
        .year = majorVersion + 1996,
        .collectResources = majorVersion >= 25,
        .sameFontItems = majorVersion <= 25,
        .repeatArt = majorVersion >= 26,
        .cloudDocumentPath = majorVersion >= 25,
    };
}

const BuildSettings &buildSettings()
{
    static const BuildSettings settings = BuildSettings::forMajorVersion(buildMajorVersion());
    return settings;
}
