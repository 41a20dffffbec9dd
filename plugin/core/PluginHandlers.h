#pragma once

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

    // Registers the plug-in's menu items; the first failing registration throws Exception.
    void addMenus();
    // The automatic refresh of the current document's dynamic content, silent and leaving a
    // clean document clean; skips its work on host errors and throws nothing.
    void refreshDynamicContent() noexcept;

    sdk::MenuItemHandle conicalFromSelectionItem = nullptr;
    sdk::MenuItemHandle conicalFromArtboardItem = nullptr;
    sdk::MenuItemHandle renameEverythingItem = nullptr;
    sdk::MenuItemHandle selectionToArtboardsItem = nullptr;
    sdk::MenuItemHandle selectByNameItem = nullptr;
    sdk::MenuItemHandle sameFontFamilyItem = nullptr;
    sdk::MenuItemHandle sameFontFamilySizeItem = nullptr;
    sdk::MenuItemHandle sameFontEverythingItem = nullptr;
    sdk::MenuItemHandle mergeTextsItem = nullptr;
    sdk::MenuItemHandle dynamicTextsItem = nullptr;
    sdk::MenuItemHandle createSimpleColorBarItem = nullptr;
    sdk::MenuItemHandle create4080100ColorBarItem = nullptr;
    sdk::MenuItemHandle colorBarParametersItem = nullptr;
    sdk::MenuItemHandle updateAllColorBarsItem = nullptr;
    sdk::MenuItemHandle collectResourcesItem = nullptr;

    sdk::TimerHandle longTimer = nullptr;
    sdk::TimerHandle shortTimer = nullptr;

    sdk::NotifierHandle savingNotifier = nullptr;
    sdk::NotifierHandle activatingNotifier = nullptr;
};

// The plug-in object between start-up and shutdown, null otherwise.
PluginHandlers *pluginHandlers();
