// The suites the host core serves itself: SP Access, SP Plug-ins, AI Notifier, AI Context,
// AI User, AI Folders, AI Menu, AI MdMemory, AI Runtime and AI Timer.
#include "host/core/Host.h"

#include <cstring>

namespace host {
namespace {

using sdk::ErrorCode;

// The suite functions receive no host from their caller, so they find it here at the time of the
// call. Host::current() must not be null by then, as the result is dereferenced at once.
Host &host()
{
    return *Host::current();
}

// Callers use this before they touch a plug-in's fields: null is ruled out first, then the host is
// asked whether the plug-in is one of its own.
bool livePlugin(sdk::PluginRef plugin)
{
    return plugin && host().isPlugin(plugin);
}

// Runs a body that may throw ai::Error (text conversion) and gives its code.
template<class Body>
ErrorCode guarded(Body body)
{
    // Only ai::Error becomes a code; an exception of another type passes through to the caller.
    // The body has to return an ErrorCode on its normal path.
    try {
        return body();
    } catch (const ai::Error &error) {
        return error.code();
    }
}

// The flag lives on the plug-in's own record; these functions only store it and read it back.
sdk::AccessSuite accessSuite()
{
    sdk::AccessSuite suite;
    suite.keepLoaded = [](sdk::PluginRef plugin, bool keep) -> ErrorCode {
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        plugin->keptLoaded = keep;
        return sdk::kNoError;
    };
    suite.isKeptLoaded = [](sdk::PluginRef plugin, bool *kept) -> ErrorCode {
        // Two failures share this test, and the bad plug-in wins: with an unknown plug-in and a
        // null kept the answer is kBadHandleError, with a known plug-in and a null kept it is
        // kBadParameterError.
        if (!livePlugin(plugin) || !kept)
            return livePlugin(plugin) ? sdk::kBadParameterError : sdk::kBadHandleError;
        *kept = plugin->keptLoaded;
        return sdk::kNoError;
    };
    return suite;
}

sdk::PluginsSuite pluginsSuite()
{
    sdk::PluginsSuite suite;
    suite.setPluginName = [](sdk::PluginRef plugin, const char *name) -> ErrorCode {
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        if (!name)
            return sdk::kBadParameterError;
        plugin->name = name;
        return sdk::kNoError;
    };
    // The caller gets a pointer into the plug-in's own name, not a copy. A later setPluginName
    // changes that string, so the pointer must not be kept across it.
    suite.getPluginName = [](sdk::PluginRef plugin, const char **name) -> ErrorCode {
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        if (!name)
            return sdk::kBadParameterError;
        *name = plugin->name.c_str();
        return sdk::kNoError;
    };
    return suite;
}

sdk::NotifierSuite notifierSuite()
{
    sdk::NotifierSuite suite;
    suite.addNotifier = [](sdk::PluginRef plugin, const char *name, const char *type,
                           sdk::NotifierHandle *notifier) -> ErrorCode {
        // Cleared before any check, so a refused call leaves a null handle with the caller and not
        // whatever the variable held before.
        if (notifier)
            *notifier = nullptr;
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        if (!name || !type || !notifier)
            return sdk::kBadParameterError;
        *notifier = host().notifiers().add(plugin, name, type);
        return sdk::kNoError;
    };
    // The handle points to the notifier's record itself, which is written directly; that is why
    // the host must recognise it first.
    suite.setNotifierActive = [](sdk::NotifierHandle notifier, bool active) -> ErrorCode {
        if (!host().notifiers().isNotifier(notifier))
            return sdk::kBadHandleError;
        notifier->active = active;
        return sdk::kNoError;
    };
    suite.isNotifierActive = [](sdk::NotifierHandle notifier, bool *active) -> ErrorCode {
        if (!host().notifiers().isNotifier(notifier))
            return sdk::kBadHandleError;
        if (!active)
            return sdk::kBadParameterError;
        *active = notifier->active;
        return sdk::kNoError;
    };
    return suite;
}

sdk::ContextSuite contextSuite()
{
    sdk::ContextSuite suite;
    suite.pushAppContext = [](sdk::PluginRef plugin, sdk::AppContextHandle *context) -> ErrorCode {
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        if (!context)
            return sdk::kBadParameterError;
        *context = host().context().push(plugin);
        return sdk::kNoError;
    };
    // Contexts come off in the reverse order of their pushes. After pushing A and then B, popping
    // A gives kBadParameterError and leaves both in place; B has to go first.
    suite.popAppContext = [](sdk::AppContextHandle context) -> ErrorCode {
        return host().context().pop(context);
    };
    // Each call makes a new handle, which the host owns until restoreContext uses it up. Restoring
    // the same handle a second time gives kBadHandleError.
    suite.getRestoreContext = [](sdk::RestoreContextHandle *context) -> ErrorCode {
        if (!context)
            return sdk::kBadParameterError;
        *context = host().context().newRestoreHandle();
        return sdk::kNoError;
    };
    // The document argument has no name because it plays no part: the handle alone decides the
    // result.
    suite.restoreContext = [](sdk::RestoreContextHandle context, sdk::DocumentHandle) -> ErrorCode {
        return host().context().restore(context);
    };
    suite.setContextFlag = [](bool value, bool *previous) -> ErrorCode {
        // The flag is set in any case; previous is optional, and a caller who does not want the
        // old value may pass null.
        const bool old = host().context().setFlag(value);
        if (previous)
            *previous = old;
        return sdk::kNoError;
    };
    return suite;
}

sdk::UserSuite userSuite()
{
    sdk::UserSuite suite;
    suite.errorAlert = [](const ai::UnicodeString &message) -> ErrorCode {
        // The text is converted before add() is entered, so a message that fails to convert
        // returns its error code and records no alert.
        return guarded([&] {
            host().alerts().add(Alert::Kind::Error, message.toUtf8());
            return sdk::kNoError;
        });
    };
    suite.warningAlert = [](const ai::UnicodeString &message) -> ErrorCode {
        return guarded([&] {
            host().alerts().add(Alert::Kind::Warning, message.toUtf8());
            return sdk::kNoError;
        });
    };
    suite.chooseFolder = [](const ai::UnicodeString &title, ai::FilePath *folder) -> ErrorCode {
        if (!folder)
            return sdk::kBadParameterError;
        return guarded([&] {
            const auto answer = host().alerts().chooseFolder(title.toUtf8());
            // A cancelled dialog is reported as an error code, and the caller's folder keeps its
            // old value.
            if (!answer)
                return sdk::kUserCanceledError;
            *folder = ai::FilePath::FromUTF8(*answer);
            return sdk::kNoError;
        });
    };
    suite.revealFolder = [](const ai::FilePath &folder) -> ErrorCode {
        host().alerts().reveal(folder.utf8());
        return sdk::kNoError;
    };
    // The time comes from the host's facts, as do the date and time texts below, and not from a
    // system call made here.
    suite.getDateTime = [](sdk::DateTime *now) -> ErrorCode {
        if (!now)
            return sdk::kBadParameterError;
        *now = host().facts().now();
        return sdk::kNoError;
    };
    suite.formatDate = [](sdk::DateTime when, std::int32_t format,
                          ai::UnicodeString *text) -> ErrorCode {
        if (!text)
            return sdk::kBadParameterError;
        *text = ai::UnicodeString::FromUTF8(host().facts().dateText(when, format));
        return sdk::kNoError;
    };
    suite.formatTime = [](sdk::DateTime when, std::int32_t format,
                          ai::UnicodeString *text) -> ErrorCode {
        if (!text)
            return sdk::kBadParameterError;
        *text = ai::UnicodeString::FromUTF8(host().facts().timeText(when, format));
        return sdk::kNoError;
    };
    return suite;
}

sdk::FoldersSuite foldersSuite()
{
    sdk::FoldersSuite suite;
    suite.findFolder = [](std::int32_t kind, ai::FilePath *folder) -> ErrorCode {
        if (!folder)
            return sdk::kBadParameterError;
        // The installation is optional. Without one the application and plug-ins folders are not
        // found, while the temporary folder still is.
        const auto installation = host().installation();
        switch (kind) {
        case sdk::kApplicationFolder:
        case sdk::kPluginsFolder:
            // Both kinds need the installation, since the plug-ins folder is derived from it:
            // /opt/app gives /opt/app/Plug-ins.localized.
            if (!installation)
                return sdk::kNotFoundError;
            *folder = ai::FilePath::FromUTF8(
                (kind == sdk::kPluginsFolder ? *installation / "Plug-ins.localized" : *installation)
                    .string());
            return sdk::kNoError;
        // On POSIX systems the standard library looks at TMPDIR first, so the environment the host
        // was started with decides this folder.
        case sdk::kTemporaryFolder:
            *folder = ai::FilePath::FromUTF8(std::filesystem::temp_directory_path().string());
            return sdk::kNoError;
        default:
            return sdk::kNotFoundError;
        }
    };
    return suite;
}

sdk::MenuSuite menuSuite()
{
    sdk::MenuSuite suite;
    suite.addMenuItem = [](sdk::PluginRef plugin, const char *itemName, const char *groupName,
                           const ai::UnicodeString &text, std::int32_t options,
                           sdk::MenuItemHandle *item) -> ErrorCode {
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        // Only the plug-in is checked here; names, text, options and the item pointer go on as
        // they came, and the code of addItem is the answer.
        return host().menus().addItem(plugin, itemName, groupName, text, options, item);
    };
    // The unnamed integer is accepted to fit the suite's signature and is not used.
    suite.addMenuGroupAsSubMenu = [](const char *groupName, std::int32_t,
                                     sdk::MenuItemHandle parent,
                                     sdk::MenuGroupHandle *group) -> ErrorCode {
        return host().menus().addSubmenuGroup(groupName, parent, group);
    };
    suite.setAutomaticEnabling =
        [](sdk::MenuItemHandle item, std::int32_t action, std::int32_t ifObjectTypes,
           std::int32_t ifNotObjectTypes, std::int32_t ifSelection, std::int32_t ifNotSelection,
           std::int32_t ifStateTrue, std::int32_t ifStateFalse) -> ErrorCode {
        if (!host().menus().isItem(item))
            return sdk::kBadHandleError;
        // One action is supported. Another value is refused before the assignment, so the item
        // keeps the rule it had.
        if (action != sdk::kAutoEnableAction)
            return sdk::kBadParameterError;
        // The whole rule is replaced, not merged with an earlier one. The values are matched by
        // position, so their order must follow the fields of AutoEnableRule.
        item->rule = AutoEnableRule{action,         ifObjectTypes, ifNotObjectTypes, ifSelection,
                                    ifNotSelection, ifStateTrue,   ifStateFalse};
        return sdk::kNoError;
    };
    suite.enableMenuItem = [](sdk::MenuItemHandle item) -> ErrorCode {
        if (!host().menus().isItem(item))
            return sdk::kBadHandleError;
        item->enabled = true;
        return sdk::kNoError;
    };
    // Writes the same flag that enableMenuItem sets and isMenuItemEnabled reads.
    suite.disableMenuItem = [](sdk::MenuItemHandle item) -> ErrorCode {
        if (!host().menus().isItem(item))
            return sdk::kBadHandleError;
        item->enabled = false;
        return sdk::kNoError;
    };
    suite.isMenuItemEnabled = [](sdk::MenuItemHandle item, bool *enabled) -> ErrorCode {
        if (!host().menus().isItem(item))
            return sdk::kBadHandleError;
        if (!enabled)
            return sdk::kBadParameterError;
        *enabled = item->enabled;
        return sdk::kNoError;
    };
    suite.getUpdateFlags = [](std::int32_t *objectTypes, std::int32_t *selection,
                              std::int32_t *state) -> ErrorCode {
        // The state is taken once, so the three values belong to the same moment. Each pointer may
        // be null here, and a caller asks only for the flags it needs.
        const MenuState now = host().menuState();
        if (objectTypes)
            *objectTypes = now.objectTypes;
        if (selection)
            *selection = now.selection;
        if (state)
            *state = now.state;
        return sdk::kNoError;
    };
    return suite;
}

sdk::MdMemorySuite mdMemorySuite()
{
    sdk::MdMemorySuite suite;
    suite.newMemory = [](std::int32_t size, sdk::MemoryHandle *memory) -> ErrorCode {
        // A size of zero is allowed; a negative one must be stopped here, because the cast to
        // size_t would turn -1 into a huge number.
        if (size < 0 || !memory)
            return sdk::kBadParameterError;
        *memory = host().newMemory(static_cast<std::size_t>(size));
        return sdk::kNoError;
    };
    // The pointer leads into the block's own bytes, so what the plug-in writes through it is the
    // block's content. It must not be used after disposeMemory.
    suite.getMemoryPointer = [](sdk::MemoryHandle memory, void **data) -> ErrorCode {
        if (!host().isMemory(memory))
            return sdk::kBadHandleError;
        if (!data)
            return sdk::kBadParameterError;
        *data = memory->bytes.data();
        return sdk::kNoError;
    };
    // The size of a block made by newMemory began as a non-negative 32-bit number, so the cast
    // back loses nothing.
    suite.getMemorySize = [](sdk::MemoryHandle memory, std::int32_t *size) -> ErrorCode {
        if (!host().isMemory(memory))
            return sdk::kBadHandleError;
        if (!size)
            return sdk::kBadParameterError;
        *size = static_cast<std::int32_t>(memory->bytes.size());
        return sdk::kNoError;
    };
    // The host is asked about the handle first, so null or foreign pointers are meant to be
    // answered with kBadHandleError and not passed on for disposal.
    suite.disposeMemory = [](sdk::MemoryHandle memory) -> ErrorCode {
        if (!host().isMemory(memory))
            return sdk::kBadHandleError;
        host().disposeMemory(memory);
        return sdk::kNoError;
    };
    return suite;
}

// These functions answer from the host's facts and change nothing, so a plug-in sees the platform
// and version the facts state, whatever system the host runs on.
sdk::RuntimeSuite runtimeSuite()
{
    sdk::RuntimeSuite suite;
    suite.getHostMajorVersion = [](std::int32_t *major) -> ErrorCode {
        if (!major)
            return sdk::kBadParameterError;
        *major = host().facts().major;
        return sdk::kNoError;
    };
    suite.getHostVersion = [](std::int32_t *major, std::int32_t *minor,
                              std::int32_t *revision) -> ErrorCode {
        // All three pointers are required, unlike in getUpdateFlags: if one is null, none of the
        // others is written.
        if (!major || !minor || !revision)
            return sdk::kBadParameterError;
        *major = host().facts().major;
        *minor = host().facts().minor;
        *revision = host().facts().revision;
        return sdk::kNoError;
    };
    suite.getUserName = [](ai::UnicodeString *name) -> ErrorCode {
        if (!name)
            return sdk::kBadParameterError;
        *name = ai::UnicodeString::FromUTF8(host().facts().userName);
        return sdk::kNoError;
    };
    suite.getUserOrganization = [](ai::UnicodeString *organization) -> ErrorCode {
        if (!organization)
            return sdk::kBadParameterError;
        *organization = ai::UnicodeString::FromUTF8(host().facts().organization);
        return sdk::kNoError;
    };
    suite.isMacPlatform = [](bool *mac) -> ErrorCode {
        if (!mac)
            return sdk::kBadParameterError;
        *mac = host().facts().mac;
        return sdk::kNoError;
    };
    suite.getSystemVersion = [](std::int32_t *version) -> ErrorCode {
        if (!version)
            return sdk::kBadParameterError;
        *version = host().facts().systemVersion;
        return sdk::kNoError;
    };
    return suite;
}

sdk::TimerSuite timerSuite()
{
    sdk::TimerSuite suite;
    suite.addTimer = [](sdk::PluginRef plugin, const char *name, std::int32_t period,
                        sdk::TimerHandle *timer) -> ErrorCode {
        // As with addNotifier, the handle is null after a refused call.
        if (timer)
            *timer = nullptr;
        if (!livePlugin(plugin))
            return sdk::kBadHandleError;
        // The period must be at least 1; zero and negative values are refused before a timer is
        // made.
        if (!name || !timer || period <= 0)
            return sdk::kBadParameterError;
        *timer = host().timers().add(plugin, name, period, host().now());
        return sdk::kNoError;
    };
    suite.setTimerActive = [](sdk::TimerHandle timer, bool active) -> ErrorCode {
        if (!host().timers().isTimer(timer))
            return sdk::kBadHandleError;
        // Goes through the timer list and not straight to the flag, as the notifiers do, because
        // the change is passed on together with the host's current time.
        host().timers().setActive(*timer, active, host().now());
        return sdk::kNoError;
    };
    suite.isTimerActive = [](sdk::TimerHandle timer, bool *active) -> ErrorCode {
        if (!host().timers().isTimer(timer))
            return sdk::kBadHandleError;
        if (!active)
            return sdk::kBadParameterError;
        *active = timer->active;
        return sdk::kNoError;
    };
    return suite;
}

} // namespace

// Building the suites does not touch the current host; only their functions do, when called. They
// then act on Host::current() and not on the host passed here, so the two should be the same when
// plug-ins run.
void offerCoreSuites(Host &host)
{
    SuiteRegistry &suites = host.suites();
    suites.offer(accessSuite());
    suites.offer(pluginsSuite());
    suites.offer(notifierSuite());
    suites.offer(contextSuite());
    suites.offer(userSuite());
    suites.offer(foldersSuite());
    suites.offer(menuSuite());
    suites.offer(mdMemorySuite());
    suites.offer(runtimeSuite());
    suites.offer(timerSuite());
}

} // namespace host
