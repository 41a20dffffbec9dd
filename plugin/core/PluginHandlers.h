#pragma once

#include "plugin/core/MenuTable.h"

#include "sdk/Plugin.h"

// The plug-in object: answers the host's start-up and shutdown, its menu commands, timers and
// notifications. One per process, between "Startup" and "Shutdown".
class PluginHandlers : public Plugin
{
public:
    explicit PluginHandlers(sdk::PluginRef pluginRef);
    ~PluginHandlers() override;

    sdk::ErrorCode StartupPlugin(sdk::StartupMessage *message) override;
    sdk::ErrorCode ShutdownPlugin(sdk::ShutdownMessage *message) override;
    void SetGlobal(Plugin *plugin) override;
    sdk::ErrorCode Notify(sdk::NotifierMessage *message) override;
    sdk::ErrorCode GoMenuItem(sdk::MenuMessage *message) override;
    sdk::ErrorCode UpdateMenuItem(sdk::MenuMessage *message) override;
    sdk::ErrorCode GoTimer(sdk::TimerMessage *message) override;

    // Registers the menu rows of the build's tools; the first failing registration throws
    // Exception.
    void addMenus();
    // The automatic refresh of the current document's dynamic content, silent and leaving a
    // clean document clean; skips its work on host errors and throws nothing.
    void refreshDynamicContent() noexcept;

    // The registered menu items and their commands.
    MenuTable menus;

    sdk::TimerHandle longTimer = nullptr;
    sdk::TimerHandle shortTimer = nullptr;

    sdk::NotifierHandle savingNotifier = nullptr;
    sdk::NotifierHandle activatingNotifier = nullptr;
};

// The plug-in object between start-up and shutdown, null otherwise.
PluginHandlers *pluginHandlers();
