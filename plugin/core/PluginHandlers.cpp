#include "plugin/core/PluginHandlers.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Exception.h"
#include "plugin/core/PluginLog.h"
#include "plugin/core/PluginTool.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <new>

namespace {

PluginHandlers *gPluginHandlers = nullptr;

constexpr std::int32_t longTimerPeriod = 18000; // ticks of 1/60 s: five minutes
constexpr std::int32_t shortTimerPeriod = 60;   // one second

// Runs one host message's work: whatever it throws is logged, never passed to the host.
template<class Work>
void atHostEdge(const char *where, Work &&work) noexcept
{
    try {
        work();
    } catch (const std::exception &e) {
        spdlog::error("{} caught an exception: {}", where, e.what());
    } catch (...) {
        spdlog::error("{} caught an unknown exception", where);
    }
}

// The application context of the refresh, popped again on every way out of its scope.
class AppContextScope
{
public:
    explicit AppContextScope(sdk::PluginRef plugin)
    {
        pushed_ = sdk::suites().context->pushAppContext(plugin, &context_) == sdk::kNoError;
    }
    ~AppContextScope()
    {
        if (pushed_)
            sdk::suites().context->popAppContext(context_);
    }
    AppContextScope(const AppContextScope &) = delete;
    AppContextScope &operator=(const AppContextScope &) = delete;

    bool pushed() const { return pushed_; }

private:
    sdk::AppContextHandle context_ = nullptr;
    bool pushed_ = false;
};

} // namespace

Plugin *allocatePlugin(sdk::PluginRef pluginRef)
{
    auto *plugin = new (std::nothrow) PluginHandlers(pluginRef);
    if (plugin != nullptr)
        plugin->setPluginName("Quillset");
    return plugin;
}

PluginHandlers *pluginHandlers()
{
    return gPluginHandlers;
}

PluginHandlers::PluginHandlers(sdk::PluginRef pluginRef)
    : Plugin(pluginRef, buildSettings().majorVersion)
{}

PluginHandlers::~PluginHandlers()
{
    if (gPluginHandlers == this)
        gPluginHandlers = nullptr;
}

void PluginHandlers::SetGlobal(Plugin *plugin)
{
    gPluginHandlers = static_cast<PluginHandlers *>(plugin);
}

sdk::ErrorCode PluginHandlers::StartupPlugin(sdk::StartupMessage *message)
{
    if (const sdk::ErrorCode error = Plugin::StartupPlugin(message))
        return error;

    const BuildSettings &settings = buildSettings();
    const sdk::SuitePointers &suites = sdk::suites();
    std::int32_t hostMajor = 0;
    suites.runtime->getHostMajorVersion(&hostMajor);
    if (hostMajor != settings.majorVersion)
        return sdk::kBadHostVersionError;

    setUpPluginLogOnce(settings.year);

    try {
        spdlog::info("Starting the plugin");
        spdlog::info(" - adding menu items");
        addMenus();

        spdlog::info(" - creating timers");
        checkError("setting long timer", suites.timer->addTimer(pluginRef(), "Quillset Long Timer",
                                                                longTimerPeriod, &longTimer));
        checkError("setting short timer",
                   suites.timer->addTimer(pluginRef(), "Quillset Short Timer", shortTimerPeriod,
                                          &shortTimer));
        // Off until a document changes.
        suites.timer->setTimerActive(shortTimer, false);

        spdlog::info(" - creating notifiers");
        checkError("adding saving notifier",
                   suites.notifier->addNotifier(pluginRef(), "Quillset Document Saving Notifier",
                                                sdk::kDocumentWritePreprocessNotifier,
                                                &savingNotifier));
        checkError(
            "adding activating notifier",
            suites.notifier->addNotifier(pluginRef(), "Quillset Document Activating Notifier",
                                         sdk::kDocumentChangedNotifier, &activatingNotifier));
        spdlog::info(" - done");
        return sdk::kNoError;
    } catch (const Exception &e) {
        spdlog::error("StartupPlugin() failed with error {}: {}", e.code(), e.what());
        return e.code();
    } catch (const std::exception &e) {
        spdlog::error("StartupPlugin() failed with error: {}", e.what());
        return sdk::kCantHappenError;
    }
}

sdk::ErrorCode PluginHandlers::ShutdownPlugin(sdk::ShutdownMessage *message)
{
    const sdk::SuitePointers &suites = sdk::suites();
    spdlog::info("Stopping the plugin");
    spdlog::info(" - stopping timers");
    if (longTimer != nullptr)
        suites.timer->setTimerActive(longTimer, false);
    if (shortTimer != nullptr)
        suites.timer->setTimerActive(shortTimer, false);

    spdlog::info(" - releasing notifiers");
    if (savingNotifier != nullptr)
        suites.notifier->setNotifierActive(savingNotifier, false);
    if (activatingNotifier != nullptr)
        suites.notifier->setNotifierActive(activatingNotifier, false);

    spdlog::info(" - finalizing");
    const sdk::ErrorCode result = Plugin::ShutdownPlugin(message);
    spdlog::info(" - done");
    spdlog::default_logger()->flush();
    return result;
}

void PluginHandlers::addMenus()
{
    menus.add(pluginRef(), menuRows(pluginTools(), buildSettings().majorVersion));
}

sdk::ErrorCode PluginHandlers::GoMenuItem(sdk::MenuMessage *message)
{
    // Items that are not the plug-in's find no command and do nothing.
    atHostEdge("GoMenuItem()", [&] {
        const MenuCommand *command = menus.command(message->menuItem);
        if (command != nullptr && command->go != nullptr)
            command->go();
    });
    // Whatever the command logged reaches the log file now that it is over.
    flushPluginLog();
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::UpdateMenuItem(sdk::MenuMessage *message)
{
    // Items without an enabling rule of their tool are left as they are; failures are ignored.
    atHostEdge("UpdateMenuItem()", [&] {
        const MenuCommand *command = menus.command(message->menuItem);
        if (command == nullptr || command->enabled == nullptr)
            return;
        const sdk::MenuSuite &menu = *sdk::suites().menu;
        if (command->enabled())
            menu.enableMenuItem(message->menuItem);
        else
            menu.disableMenuItem(message->menuItem);
    });
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::GoTimer(sdk::TimerMessage *message)
{
    atHostEdge("GoTimer()", [&] {
        if (message->timer == nullptr)
            return;
        if (message->timer == longTimer) {
            refreshDynamicContent();
        } else if (message->timer == shortTimer) {
            // One refresh per document change: the next change switches it on again.
            sdk::suites().timer->setTimerActive(shortTimer, false);
            refreshDynamicContent();
        }
    });
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::Notify(sdk::NotifierMessage *message)
{
    // Nothing may leave here: the framework pops the context it pushed around this message only
    // when Notify returns.
    atHostEdge("Notify()", [&] {
        if (message->notifier == nullptr)
            return;
        if (message->notifier == savingNotifier)
            refreshDynamicContent();
        else if (message->notifier == activatingNotifier && shortTimer != nullptr)
            sdk::suites().timer->setTimerActive(shortTimer, true);
    });
    return sdk::kNoError;
}

void PluginHandlers::refreshDynamicContent() noexcept
{
    atHostEdge("refreshDynamicContent()", [&] {
        const sdk::SuitePointers &suites = sdk::suites();
        sdk::DocumentHandle document = nullptr;
        if (suites.document->getDocument(&document) != sdk::kNoError || document == nullptr)
            return;
        bool wasModified = false;
        if (suites.document->getDocumentModified(&wasModified) != sdk::kNoError)
            return;
        // A symbol's definition is open for editing: its art is not the document's to rewrite.
        // A failed query counts as editing, since the refresh skips its work on host errors.
        bool editingSymbol = true;
        if (suites.symbol->isEditingSymbol(&editingSymbol) != sdk::kNoError || editingSymbol)
            return;

        sdk::RestoreContextHandle restore = nullptr;
        if (suites.context->getRestoreContext(&restore) != sdk::kNoError)
            restore = nullptr;
        {
            const AppContextScope appContext(pluginRef());
            if (!appContext.pushed()) {
                spdlog::warn("Refresh skipped: the application context cannot be pushed");
            } else if (suites.undo->setUndoContextKind(1) != sdk::kNoError ||
                       suites.undo->setSilent(true) != sdk::kNoError) {
                // Not silent, the refresh would add an undo step to the user's history.
                spdlog::warn("Refresh skipped: the undo context cannot be made silent");
            } else {
                // Every tool that declares a refresh, in the order the tools declare. One that
                // throws all the same leaves the others to run.
                for (const PluginTool *tool : refreshingTools(pluginTools())) {
                    try {
                        tool->refresh.run();
                    } catch (...) {
                        spdlog::error("The refresh of {} failed",
                                      tool->name ? tool->name : "a tool");
                    }
                }
            }
        }
        if (restore != nullptr)
            suites.context->restoreContext(restore, document);
        // The refresh alone never marks a clean document as changed.
        if (!wasModified)
            suites.document->setDocumentModified(false);
    });
}
