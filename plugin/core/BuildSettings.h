#pragma once

// What differs between the plug-in builds, all following from the host major version a build
// accepts. Each build links exactly one definition of buildMajorVersion().

struct BuildSettings
{
    int majorVersion;       // the only host major version the build runs in
    int year;               // majorVersion + 1996: names the build, its log and its version line
    bool collectResources;  // the Collect Resources tool and its menu item
    bool sameFontItems;     // the select-same-font items in the host's "Same" menu
    bool repeatArt;         // Rename's path walk enters repeat art
    bool cloudDocumentPath; // Dynamic Texts asks whether a document lives in the cloud

    static BuildSettings forMajorVersion(int majorVersion);
};

// Defined per build (plugin/builds).
int buildMajorVersion();

// The settings of the build this code is linked into.
const BuildSettings &buildSettings();
