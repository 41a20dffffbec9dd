/*
 * Runs the plug-in's life cycle and routes host messages to handler methods. PluginMain creates
 * the single Plugin object at startup, passes later messages to Message(), and deletes the object
 * at shutdown. Startup stores the host's basic suite, acquires the other suites through it into
 * the shared sdk::suites() table, and then registers the plug-in's name and notifier. Unload
 * releases the suites but keeps the object, so that reload can acquire them again.
 */
#include "sdk/Plugin.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

Plugin *gPlugin = nullptr; // the object between "Startup" and "Shutdown"

// A null text matches nothing, so a missing caller or selector falls through to the default
// result.
bool is(const char *text, const char *expected)
{
    return text && std::strcmp(text, expected) == 0;
}

// Acquires the rows of the list that the build uses, in order, into sdk::suites().
struct Acquirer
{
    const sdk::BasicSuite *basic;
    int major;
    std::vector<std::pair<const char *, std::int32_t>> &acquired;
    sdk::ErrorCode error = sdk::kNoError;

    template<class Table>
    void suite(const sdk::SuiteInfo &info, const Table *sdk::SuitePointers::*field)
    {
        // Version 0 means that the suite is not used with this major version. The stored error
        // makes the remaining rows do nothing, because the visit itself goes on to the end.
        const std::int32_t version = info.version(major);
        if (error || version == 0)
            return;
        const void *table = nullptr;
        error = basic->acquireSuite(info.name, version, &table);
        if (!error && !table)
            error = sdk::kSuiteNotFoundError;
        if (error)
            return;
        sdk::suites().*field = static_cast<const Table *>(table);
        // Recorded only after success, so releaseSuites() gives back exactly what was acquired,
        // with the same name and version.
        acquired.emplace_back(info.name, version);
    }
};

// Resets the shared pointers after release, so that wrappers which test for null report a missing
// suite and don't call through an old table.
struct Clearer
{
    template<class Table>
    void suite(const sdk::SuiteInfo &, const Table *sdk::SuitePointers::*field)
    {
        sdk::suites().*field = nullptr;
    }
};

} // namespace

Plugin::Plugin(sdk::PluginRef pluginRef, int sdkMajor)
    : pluginRef_(pluginRef)
    , sdkMajor_(sdkMajor)
{}

Plugin::~Plugin() = default;

void Plugin::setPluginName(const char *name)
{
    // Cuts a name that is too long to fit the buffer; null gives an empty name.
    std::snprintf(pluginName_, sizeof pluginName_, "%s", name ? name : "");
}

sdk::ErrorCode Plugin::acquireSuites()
{
    if (!basic_ || !basic_->acquireSuite)
        return sdk::kCantHappenError;
    // Suites already held are kept, so a repeated call does not acquire them twice.
    if (!acquired_.empty())
        return sdk::kNoError;
    Acquirer acquirer{basic_, sdkMajor_, acquired_};
    sdk::visitAllSuites(acquirer);
    // All or nothing: a failure halfway gives back the suites acquired before it.
    if (acquirer.error)
        releaseSuites();
    return acquirer.error;
}

void Plugin::releaseSuites()
{
    if (basic_ && basic_->releaseSuite) {
        // Releases in reverse order of acquisition. A second call, such as shutdown after unload,
        // finds the list empty and releases nothing.
        for (auto it = acquired_.rbegin(); it != acquired_.rend(); ++it)
            basic_->releaseSuite(it->first, it->second);
    }
    acquired_.clear();
    Clearer clearer;
    sdk::visitAllSuites(clearer);
}

sdk::ErrorCode Plugin::StartupPlugin(sdk::StartupMessage *message)
{
    // basic_ must be set first, since acquireSuites() works through it.
    if (message && message->d.basic)
        basic_ = message->d.basic;
    SetGlobal(this);
    if (sdk::ErrorCode error = acquireSuites())
        return error;

    const sdk::SuitePointers &suites = sdk::suites();
    if (sdk::ErrorCode error = suites.plugins->setPluginName(pluginRef_, pluginName_))
        return error;
    // The suffix takes 21 characters and the terminator one more, which the 32 extra places cover.
    char notifierName[kMaxNameLength + 32];
    std::snprintf(notifierName, sizeof notifierName, "%s App Started Notifier", pluginName_);
    if (sdk::ErrorCode error = suites.notifier->addNotifier(
            pluginRef_, notifierName, sdk::kApplicationStartedNotifier, &appStartedNotifier_))
        return error;
    return suites.access->keepLoaded(pluginRef_, true);
}

sdk::ErrorCode Plugin::ShutdownPlugin(sdk::ShutdownMessage *)
{
    releaseSuites();
    return sdk::kNoError;
}

void Plugin::SetGlobal(Plugin *) {}

sdk::ErrorCode Plugin::Notify(sdk::NotifierMessage *)
{
    return sdk::kNoError;
}

sdk::ErrorCode Plugin::GoMenuItem(sdk::MenuMessage *)
{
    return sdk::kNoError;
}

sdk::ErrorCode Plugin::UpdateMenuItem(sdk::MenuMessage *)
{
    return sdk::kNoError;
}

sdk::ErrorCode Plugin::GoTimer(sdk::TimerMessage *)
{
    return sdk::kNoError;
}

sdk::ErrorCode Plugin::UnloadPlugin(sdk::AccessMessage *)
{
    releaseSuites();
    return sdk::kNoError;
}

sdk::ErrorCode Plugin::ReloadPlugin(sdk::AccessMessage *message)
{
    // The basic suite pointer is taken from the message again before anything is acquired through
    // it.
    if (message && message->d.basic)
        basic_ = message->d.basic;
    return acquireSuites();
}

void Plugin::ReportError(sdk::ErrorCode, const char *, const char *, void *) {}

sdk::ErrorCode Plugin::Message(const char *caller, const char *selector, void *message)
{
    if (!message)
        return sdk::kBadParameterError;
    // The message is read as MessageData before its kind is known, which requires each message
    // type to begin with that data.
    auto *data = static_cast<sdk::MessageData *>(message);
    if (data->basic)
        basic_ = data->basic;

    if (is(caller, sdk::kMenuCaller)) {
        auto *menu = static_cast<sdk::MenuMessage *>(message);
        if (is(selector, sdk::kGoSelector))
            return GoMenuItem(menu);
        if (is(selector, sdk::kUpdateSelector))
            return UpdateMenuItem(menu);
    } else if (is(caller, sdk::kTimerCaller)) {
        if (is(selector, sdk::kGoSelector))
            return GoTimer(static_cast<sdk::TimerMessage *>(message));
    } else if (is(caller, sdk::kNotifierCaller)) {
        if (is(selector, sdk::kNotifySelector)) {
            // The handler runs inside the plug-in's own application context. The context is popped
            // before the result is returned, so an error code from Notify() does not leave it
            // pushed.
            const sdk::ContextSuite *context = sdk::suites().context;
            sdk::AppContextHandle appContext = nullptr;
            if (context)
                context->pushAppContext(pluginRef_, &appContext);
            const sdk::ErrorCode error = Notify(static_cast<sdk::NotifierMessage *>(message));
            if (context)
                context->popAppContext(appContext);
            return error;
        }
    } else if (is(caller, sdk::kAccessCaller)) {
        auto *access = static_cast<sdk::AccessMessage *>(message);
        if (is(selector, sdk::kUnloadSelector))
            return UnloadPlugin(access);
        if (is(selector, sdk::kReloadSelector))
            return ReloadPlugin(access);
    }
    // Unknown callers and selectors count as success.
    return sdk::kNoError;
}

// The host enters here. Exceptions are turned into error codes, because they must not cross the C
// interface into the host.
extern "C" sdk::ErrorCode PluginMain(const char *caller, const char *selector, void *message)
{
    try {
        if (is(caller, sdk::kInterfaceCaller) && is(selector, sdk::kStartupSelector)) {
            if (gPlugin)
                return sdk::kCantHappenError; // already started
            auto *startup = static_cast<sdk::StartupMessage *>(message);
            if (!startup)
                return sdk::kBadParameterError;
            Plugin *plugin = allocatePlugin(startup->d.self);
            if (!plugin)
                return sdk::kOutOfMemoryError;
            // Set before StartupPlugin() runs, so messages that arrive during startup already find
            // the object.
            gPlugin = plugin;
            const sdk::ErrorCode error = plugin->StartupPlugin(startup);
            if (error) {
                // Reported while the object still exists; afterwards gPlugin is null again and a
                // new startup can be tried.
                plugin->ReportError(error, caller, selector, message);
                gPlugin = nullptr;
                delete plugin;
            }
            return error;
        }
        if (is(caller, sdk::kInterfaceCaller) && is(selector, sdk::kShutdownSelector)) {
            if (!gPlugin)
                return sdk::kNoError;
            Plugin *plugin = gPlugin;
            const sdk::ErrorCode error =
                plugin->ShutdownPlugin(static_cast<sdk::ShutdownMessage *>(message));
            // The object goes even when shutdown returns an error, so the code is saved first.
            gPlugin = nullptr;
            delete plugin;
            return error;
        }
        if (!gPlugin)
            return sdk::kNoError;
        const sdk::ErrorCode error = gPlugin->Message(caller, selector, message);
        if (error)
            gPlugin->ReportError(error, caller, selector, message);
        return error;
    } catch (const std::bad_alloc &) {
        return sdk::kOutOfMemoryError;
    } catch (...) {
        return sdk::kCantHappenError;
    }
}
