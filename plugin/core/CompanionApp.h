#pragma once

#include <filesystem>
#include <string>

// The application bundle that serves this plug-in's tool runs, as UTF-8; empty when unknown.
std::string companionAppPath();

// The rule behind companionAppPath for a given plug-in file: links are resolved first, so a
// plug-in linked into a host's plug-in folder finds the bundle it was installed from.
// A plug-in in a folder named "Extensions" lives inside the bundle (Contents/Resources/Extensions);
// anywhere else the application is expected beside it as "Quillset.app".
std::string companionAppPathFor(const std::filesystem::path &pluginFile);
