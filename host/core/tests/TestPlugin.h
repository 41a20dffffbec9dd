// A small plug-in for the host's tests: registers menu items, a timer and a notifier the way the
// real plug-in does, and records every message it gets.
#pragma once

#include "sdk/Plugin.h"

#include <functional>
#include <string>
#include <vector>

namespace testplugin {

struct Settings
{
    int sdkMajor = sdk::kDefaultHostMajor;
    // Run inside "AI Go" for the item named "Test Modal": gets the handle of the item.
    std::function<void()> onModalGo;
    // Run inside "Shutdown".
    std::function<void()> onShutdown;
    // Run inside every "AI Notify".
    std::function<void()> onNotify;
    // Whether UpdateMenuItem enables the update item.
    bool enableUpdateItem = true;
};

Settings &settings();
std::vector<std::string> &events();
void reset();

} // namespace testplugin
