// The plug-in framework: the base class of a plug-in object and the entry PluginMain.
//
// PluginMain (defined with this class, exported from the plug-in) answers:
//   "SP Interface"/"Startup":  allocatePlugin(ref), null -> !MEM; then StartupPlugin; a non-zero
//                              result deletes the object and is returned.
//   "SP Interface"/"Shutdown": ShutdownPlugin, then the object is deleted.
//   everything else:           Message() on the object, which dispatches by caller and selector.
// The plug-in defines allocatePlugin, which constructs its Plugin subclass without throwing.
#pragma once

#include "sdk/Errors.h"
#include "sdk/Handles.h"
#include "sdk/Messages.h"
#include "sdk/SuiteList.h"

#include <string>
#include <utility>
#include <vector>

class Plugin
{
public:
    static constexpr std::size_t kMaxNameLength = 256;

    // sdkMajor: the host major version whose suite versions this build acquires.
    explicit Plugin(sdk::PluginRef pluginRef, int sdkMajor = sdk::kDefaultHostMajor);
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    // The handler slots, in this order.
    virtual ~Plugin();
    // SetGlobal(this); acquires the basic suites, then the suite table of sdkMajor in order,
    // stopping at (and returning) the first failure; registers the plug-in name, adds the
    // notifier "<name> App Started Notifier" for "AI Application Started Notifier" and keeps
    // the plug-in loaded.
    virtual sdk::ErrorCode StartupPlugin(sdk::StartupMessage *message);
    // Releases the suites.
    virtual sdk::ErrorCode ShutdownPlugin(sdk::ShutdownMessage *message);
    virtual void SetGlobal(Plugin *plugin);
    virtual sdk::ErrorCode Notify(sdk::NotifierMessage *message);
    virtual sdk::ErrorCode GoMenuItem(sdk::MenuMessage *message);
    virtual sdk::ErrorCode UpdateMenuItem(sdk::MenuMessage *message);
    virtual sdk::ErrorCode GoTimer(sdk::TimerMessage *message);

    // Further framework slots.
    // Dispatch by caller and selector; "AI Notifier" messages run between a push and a pop of
    // the application context; unknown messages are answered with 0.
    virtual sdk::ErrorCode Message(const char *caller, const char *selector, void *message);
    virtual sdk::ErrorCode UnloadPlugin(sdk::AccessMessage *message); // releases the suites
    virtual sdk::ErrorCode ReloadPlugin(sdk::AccessMessage *message); // acquires them again
    // Called by PluginMain for a failed message; shows nothing to the user.
    virtual void ReportError(sdk::ErrorCode error, const char *caller, const char *selector,
                             void *message);

    sdk::PluginRef pluginRef() const { return pluginRef_; }
    const char *pluginName() const { return pluginName_; }
    void setPluginName(const char *name); // cut to kMaxNameLength - 1 bytes
    int sdkMajor() const { return sdkMajor_; }
    sdk::NotifierHandle appStartedNotifier() const { return appStartedNotifier_; }

protected:
    sdk::ErrorCode acquireSuites();
    void releaseSuites();

private:
    sdk::PluginRef pluginRef_;
    char pluginName_[kMaxNameLength] = {};
    int sdkMajor_;
    const sdk::BasicSuite *basic_ = nullptr;
    sdk::NotifierHandle appStartedNotifier_ = nullptr;
    std::vector<std::pair<const char *, std::int32_t>> acquired_;
};

// Defined by the plug-in: its Plugin subclass for the host's reference, or null when it cannot
// be allocated.
Plugin *allocatePlugin(sdk::PluginRef pluginRef);

extern "C" __attribute__((visibility("default"))) sdk::ErrorCode
PluginMain(const char *caller, const char *selector, void *message);
