#include "plugin/core/PluginHandlers.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Exception.h"
#include "plugin/core/MenuTable.h"
#include "plugin/core/PluginLog.h"

#include "plugin/tools/merge/MergeTexts.h"
#include "plugin/tools/s2a/Selection2Artboards.h"
#include "plugin/tools/select/PathsByNameSource.h"
#include "plugin/tools/select/SameFont.h"
#include "plugin/tools/select/SelectByName.h"

#include <spdlog/spdlog.h>

#include <new>

namespace {

PluginHandlers *gPluginHandlers = nullptr;

constexpr std::int32_t longTimerPeriod = 18000; // ticks of 1/60 s: five minutes
constexpr std::int32_t shortTimerPeriod = 60;   // one second

void addMenuRow(PluginHandlers &plugin, const MenuRow &row)
{
    const sdk::MenuSuite &menu = *sdk::suites().menu;
    sdk::MenuItemHandle local = nullptr;
    sdk::MenuItemHandle *place = nullptr;
    if (row.place == MenuRow::Place::Field)
        place = &(plugin.*row.field);
    else if (row.place == MenuRow::Place::Local)
        place = &local;

    checkError(row.description, menu.addMenuItem(plugin.pluginRef(), row.itemName, row.group,
                                                 ai::UnicodeString(row.text), row.options, place));
    if (row.kind == MenuRow::Kind::Submenu) {
        sdk::MenuGroupHandle group = nullptr;
        checkError(row.submenuDescription,
                   menu.addMenuGroupAsSubMenu(row.submenuGroup, 0, *place, &group));
    }
    if (row.automaticEnabling) {
        menu.setAutomaticEnabling(*place, sdk::kAutoEnableAction, 0, 0, row.selection, 0, row.state,
                                  0);
    }
}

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
    for (const MenuRow &row : menuTable(buildSettings()))
        addMenuRow(*this, row);
}

sdk::ErrorCode PluginHandlers::GoMenuItem(sdk::MenuMessage *message)
{
    // The tools' entries are dispatched here by item handle as they join the plug-in.
    if (message->menuItem == selectionToArtboardsItem)
        S2A::selection2artboards();
    else if (message->menuItem == selectByNameItem)
        displaySelectUI<Select::PathsByNameSource>();
    else if (message->menuItem == sameFontFamilyItem)
        selectSameFontFamily();
    else if (message->menuItem == sameFontFamilySizeItem)
        selectSameFontFamilyAndSize();
    else if (message->menuItem == sameFontEverythingItem)
        selectSameFontEverything();
    else if (message->menuItem == mergeTextsItem)
        MergeTexts::mergeTexts();
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::UpdateMenuItem(sdk::MenuMessage *)
{
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::GoTimer(sdk::TimerMessage *message)
{
    if (message->timer == longTimer) {
        refreshDynamicContent();
    } else if (message->timer == shortTimer) {
        // One refresh per document change: the next change switches it on again.
        sdk::suites().timer->setTimerActive(shortTimer, false);
        refreshDynamicContent();
    }
    return sdk::kNoError;
}

sdk::ErrorCode PluginHandlers::Notify(sdk::NotifierMessage *message)
{
    if (message->notifier == savingNotifier)
        refreshDynamicContent();
    else if (message->notifier == activatingNotifier)
        sdk::suites().timer->setTimerActive(shortTimer, true);
    return sdk::kNoError;
}

void PluginHandlers::refreshDynamicContent() {}
