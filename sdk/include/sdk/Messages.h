// The messages the host sends to a plug-in's PluginMain(caller, selector, message).
#pragma once

#include "sdk/Errors.h"
#include "sdk/Handles.h"

#include <cstdint>

namespace sdk {

// Acquires and releases suites by name and version; given with every message.
struct BasicSuite
{
    // table: the suite's function table; kSuiteNotFoundError when the host does not offer the
    // suite at that version.
    ErrorCode (*acquireSuite)(const char *name, std::int32_t version, const void **table);
    ErrorCode (*releaseSuite)(const char *name, std::int32_t version);
};

// The part every message starts with.
struct MessageData
{
    PluginRef self = nullptr; // the host's reference of the plug-in
    const BasicSuite *basic = nullptr;
    void *globals = nullptr; // kept by the host for the plug-in between messages
};

// "SP Interface"/"Startup", "SP Interface"/"Shutdown", "SP Access"/"Unload" and "Reload".
struct InterfaceMessage
{
    MessageData d;
};
using StartupMessage = InterfaceMessage;
using ShutdownMessage = InterfaceMessage;
using AccessMessage = InterfaceMessage;

// "AI Menu"/"AI Go" and "AI Menu"/"AI Update": the item is never null.
struct MenuMessage
{
    MessageData d;
    MenuItemHandle menuItem = nullptr;
};

// "AI Timer"/"AI Go"
struct TimerMessage
{
    MessageData d;
    TimerHandle timer = nullptr;
};

// "AI Notifier"/"AI Notify"
struct NotifierMessage
{
    MessageData d;
    NotifierHandle notifier = nullptr;
    const char *type = nullptr; // the notification's name
    const void *notifyData = nullptr;
};

// Callers and selectors.
inline constexpr const char *kInterfaceCaller = "SP Interface";
inline constexpr const char *kStartupSelector = "Startup";
inline constexpr const char *kShutdownSelector = "Shutdown";
inline constexpr const char *kAccessCaller = "SP Access";
inline constexpr const char *kUnloadSelector = "Unload";
inline constexpr const char *kReloadSelector = "Reload";
inline constexpr const char *kMenuCaller = "AI Menu";
inline constexpr const char *kTimerCaller = "AI Timer";
inline constexpr const char *kNotifierCaller = "AI Notifier";
inline constexpr const char *kGoSelector = "AI Go";
inline constexpr const char *kUpdateSelector = "AI Update";
inline constexpr const char *kNotifySelector = "AI Notify";

// Notifications the host sends.
inline constexpr const char *kApplicationStartedNotifier = "AI Application Started Notifier";
inline constexpr const char *kDocumentChangedNotifier = "AI Document Changed Notifier";
inline constexpr const char *kDocumentWritePreprocessNotifier =
    "AI Document Write Preprocess Notifier";

// The entry every plug-in exports under the name kPluginMainSymbol.
using PluginMainFunction = ErrorCode(const char *caller, const char *selector, void *message);
inline constexpr const char *kPluginMainSymbol = "PluginMain";

} // namespace sdk
