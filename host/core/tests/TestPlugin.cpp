/*
 * Gives the host's tests a plug-in whose calls they can watch and steer. allocatePlugin makes a
 * TestPlugin; its handlers add a line to the shared events() list and run the hooks a test put
 * into settings(). StartupPlugin registers the menu items, the timer and the notifier and keeps
 * their handles, which the later handlers compare with the handle in each message. The notifier
 * switches the timer on and the timer switches itself off again. Settings must be in place before
 * the plug-in is made if they are to change its SDK version.
 */
#include "host/core/tests/TestPlugin.h"

#include <cstdio>
#include <new>

namespace testplugin {

// Lives apart from the plug-in object, so a test can fill it in before the plug-in exists.
Settings &settings()
{
    static Settings instance;
    return instance;
}

// Outlives the plug-in object, so "shutdown" can still be read after the plug-in is gone.
std::vector<std::string> &events()
{
    static std::vector<std::string> list;
    return list;
}

// Also drops the hooks, which may refer to local variables of a test that has ended. A plug-in
// that is already loaded keeps its handles and its SDK version.
void reset()
{
    settings() = Settings();
    events().clear();
}

namespace {

class TestPlugin : public Plugin
{
public:
    // sdkMajor is read here once; changing it later has no effect on this object.
    explicit TestPlugin(sdk::PluginRef ref)
        : Plugin(ref, settings().sdkMajor)
    {
        setPluginName("Test");
    }

    // Stops at the first error and returns it: each later step runs only while error is still
    // zero. When the base class fails, not even "startup" is recorded.
    sdk::ErrorCode StartupPlugin(sdk::StartupMessage *message) override
    {
        if (sdk::ErrorCode error = Plugin::StartupPlugin(message))
            return error;
        events().push_back("startup");
        const sdk::SuitePointers &s = sdk::suites();
        sdk::MenuItemHandle submenu = nullptr;
        sdk::MenuGroupHandle group = nullptr;
        sdk::ErrorCode error = s.menu->addMenuItem(pluginRef(), nullptr, "Objects Paths",
                                                   ai::UnicodeString("Test Submenu"), 0, &submenu);
        // The order matters: the submenu's item gives the handle the group hangs from, and the
        // group must exist before "Test Update" is added to it by name.
        if (!error)
            error = s.menu->addMenuGroupAsSubMenu("com.test.Group", 0, submenu, &group);
        if (!error)
            error = s.menu->addMenuItem(pluginRef(), "Test Update", "com.test.Group",
                                        ai::UnicodeString("Updated Item..."), sdk::kMenuWantsUpdate,
                                        &updateItem_);
        // Nothing refers to the separator later, so its handle is not asked for.
        if (!error)
            error = s.menu->addMenuItem(pluginRef(), nullptr, "Edit Text", ai::UnicodeString(""),
                                        sdk::kMenuSeparator, nullptr);
        if (!error)
            error = s.menu->addMenuItem(pluginRef(), "Test Document", "Edit Text",
                                        ai::UnicodeString("Needs Document..."), sdk::kMenuPlainItem,
                                        &documentItem_);
        // Enabling this item is left to the host's rule about an open document; UpdateMenuItem
        // below changes updateItem_ only.
        if (!error)
            error = s.menu->setAutomaticEnabling(documentItem_, sdk::kAutoEnableAction, 0, 0, 0, 0,
                                                 sdk::kIfDocumentOpen, 0);
        if (!error)
            error = s.menu->addMenuItem(pluginRef(), "Test Modal", "Object Utilities",
                                        ai::UnicodeString("Modal Run..."), sdk::kMenuPlainItem,
                                        &modalItem_);
        if (!error)
            error = s.timer->addTimer(pluginRef(), "Test Timer", 60, &timer_);
        if (!error)
            error = s.notifier->addNotifier(pluginRef(), "Test Changed Notifier",
                                            sdk::kDocumentChangedNotifier, &notifier_);
        return error;
    }

    // The hook runs before the base class shuts down, and "shutdown" is recorded before either.
    sdk::ErrorCode ShutdownPlugin(sdk::ShutdownMessage *message) override
    {
        events().push_back("shutdown");
        if (settings().onShutdown)
            settings().onShutdown();
        return Plugin::ShutdownPlugin(message);
    }

    sdk::ErrorCode GoMenuItem(sdk::MenuMessage *message) override
    {
        events().push_back("go " + nameOf(message->menuItem));
        if (message->menuItem == modalItem_) {
            // A plug-in's own line on standard output, as a plug-in's log echoes its lines.
            std::printf("test plug-in: modal run\n");
            // Standard output may be buffered; without the flush this line could come out after
            // what onModalGo prints.
            std::fflush(stdout);
        }
        if (message->menuItem == modalItem_ && settings().onModalGo)
            settings().onModalGo();
        return sdk::kNoError;
    }

    // An update is recorded for whichever item it concerns, but only updateItem_ is switched, to
    // the state the test asked for.
    sdk::ErrorCode UpdateMenuItem(sdk::MenuMessage *message) override
    {
        events().push_back("update " + nameOf(message->menuItem));
        if (message->menuItem == updateItem_) {
            if (settings().enableUpdateItem)
                sdk::suites().menu->enableMenuItem(updateItem_);
            else
                sdk::suites().menu->disableMenuItem(updateItem_);
        }
        return sdk::kNoError;
    }

    // A foreign handle shows up as "timer ?" in the events. The timer stops itself, so it does not
    // go on firing until the next change notice starts it again.
    sdk::ErrorCode GoTimer(sdk::TimerMessage *message) override
    {
        events().push_back(message->timer == timer_ ? "timer" : "timer ?");
        sdk::suites().timer->setTimerActive(timer_, false);
        return sdk::kNoError;
    }

    // The hook runs before the timer is switched on, and it runs for a notifier that is not ours
    // as well. Only our own notifier starts the timer.
    sdk::ErrorCode Notify(sdk::NotifierMessage *message) override
    {
        events().push_back(std::string("notify ") + message->type);
        if (settings().onNotify)
            settings().onNotify();
        if (message->notifier == notifier_)
            sdk::suites().timer->setTimerActive(timer_, true);
        return sdk::kNoError;
    }

private:
    std::string nameOf(sdk::MenuItemHandle item) const
    {
        if (item == updateItem_)
            return "Test Update";
        if (item == documentItem_)
            return "Test Document";
        if (item == modalItem_)
            return "Test Modal";
        return "?";
    }

    // Null until StartupPlugin has registered the object behind each handle.
    sdk::MenuItemHandle updateItem_ = nullptr;
    sdk::MenuItemHandle documentItem_ = nullptr;
    sdk::MenuItemHandle modalItem_ = nullptr;
    sdk::TimerHandle timer_ = nullptr;
    sdk::NotifierHandle notifier_ = nullptr;
};

} // namespace
} // namespace testplugin

// Returns null rather than throwing when there is no memory for the object.
Plugin *allocatePlugin(sdk::PluginRef pluginRef)
{
    return new (std::nothrow) testplugin::TestPlugin(pluginRef);
}
