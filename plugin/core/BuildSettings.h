#pragma once

// What differs between the plug-in builds, all following from the host major version a build
// accepts. Each build links exactly one definition of buildMajorVersion(). Which tools and menu
// rows a build has, each tool declares (PluginTool.h); so does a tool that behaves differently
// in some builds.

struct BuildSettings
{
    int majorVersion; // the only host major version the build runs in
    int year;         // majorVersion + 1996: names the build, its log and its version line

    static BuildSettings forMajorVersion(int majorVersion);
};

// Defined per build (plugin/builds).
int buildMajorVersion();

// The settings of the build this code is linked into.
const BuildSettings &buildSettings();
