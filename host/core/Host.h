// The stand-in host: loads plug-ins, sends them host messages on the main thread, one at a time,
// and serves their suite calls. It emulates one host major version (22 to 30) with that
// version's suites.
//
// Usable in-process: the thread that constructs the Host is its main thread. One Host at a time
// per process (a plug-in build per process; the suites' guards reach the Host made last).
//
// Host modules (document model, text engine) install themselves through
//   suites().offer(table)              their suite tables,
//   commands().add(...)                host commands,
//   addMessageObserver(observer)       the start and end of every host message,
//   setMenuStateSource(fn)             the flags of the automatic menu enabling,
//   documentChanged()                  "AI Document Changed Notifier" after the message,
//   addStateDumper(title, fn)          their part of the "state" command,
//   addChangeProbe(probe)              what a command left in their state ("invoke" says it),
//   emplaceModule<T>(...), module<T>() the module's own state, owned by the Host (made once per
//                                      type, destroyed after the plug-ins' shutdown, last made
//                                      first) and found again by the module's suite functions
//                                      through Host::current()->module<T>().
#pragma once

#include "host/core/Alerts.h"
#include "host/core/Commands.h"
#include "host/core/Context.h"
#include "host/core/FailureInjector.h"
#include "host/core/Menus.h"
#include "host/core/Records.h"
#include "host/core/Registrations.h"
#include "host/core/RuntimeFacts.h"
#include "host/core/SuiteRegistry.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace host {

struct HostOptions
{
    int major = sdk::kDefaultHostMajor;
    std::optional<RuntimeFacts> facts; // default: RuntimeFacts::fromMachine(major)
    std::ostream *out = nullptr;       // where the host prints; default std::cout
};

struct MessageInfo
{
    const char *caller;
    const char *selector;
    sdk::PluginObject *plugin;
    int depth; // 1 for a message sent while no other runs
};

class MessageObserver
{
public:
    virtual ~MessageObserver() = default;
    virtual void messageStarting(const MessageInfo &) {}
    virtual void messageFinished(const MessageInfo &, sdk::ErrorCode) {}
};

class Host
{
public:
    explicit Host(HostOptions options = {});
    ~Host(); // shuts the plug-ins down
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    static Host *current();

    int major() const { return major_; }
    SuiteRegistry &suites() { return *suites_; }
    FailureInjector &failures() { return failures_; }
    Menus &menus() { return menus_; }
    Timers &timers() { return timers_; }
    Notifiers &notifiers() { return notifiers_; }
    ContextState &context() { return context_; }
    Alerts &alerts() { return alerts_; }
    RuntimeFacts &facts() { return facts_; }
    Commands &commands() { return commands_; }
    std::ostream &out() { return *out_; }
    void print(const std::string &line); // one line to out()

    // ---- plug-ins
    // Loads a plug-in library and sends it "Startup"; the result is its answer, or a host code
    // (kFileError with *error set) when the library cannot be loaded. One plug-in library per
    // process: a second one is refused.
    sdk::ErrorCode loadPlugin(const std::filesystem::path &file, std::string *error = nullptr);
    // Every ".aip" in the "Plug-ins.localized" folder of an installation (links followed, in
    // name order); returns the number started.
    int loadInstallation(const std::filesystem::path &installation);
    // An entry linked into this process (tests): sends it "Startup".
    sdk::ErrorCode addPlugin(const std::string &name, sdk::PluginMainFunction *main);
    // Sends "AI Application Started Notifier" (once, after the plug-ins have started).
    void applicationStarted();
    // "Shutdown" to every started plug-in, last loaded first.
    void shutdown();
    // "SP Access"/"Unload" and "Reload" to every started plug-in. A message to an unloaded
    // plug-in reloads it first.
    void unloadPlugins();
    void reloadPlugins();
    const std::vector<std::unique_ptr<sdk::PluginObject>> &plugins() const { return plugins_; }
    std::optional<std::filesystem::path> installation() const { return installation_; }

    // ---- messages
    sdk::ErrorCode send(sdk::PluginObject &plugin, const char *caller, const char *selector,
                        sdk::MessageData &message);
    bool busy() const; // a message or a modal loop runs
    // Prints a line for every message sent (caller, selector, plug-in, result).
    void setTrace(bool on) { trace_ = on; }
    int messageDepth() const { return depth_; }

    enum class Invoked { Went, Disabled, NotRunning, NotAnItem };
    // "AI Update" when the item wants it, the automatic rule, then "AI Go" when enabled.
    Invoked invokeMenuItem(sdk::MenuItemObject &item);
    // Before the menus are shown: "AI Update" to every item that wants it, rules applied.
    void updateMenus();

    // The manual clock, in ticks of 1/60 s: advancing fires the timers that come due, in order.
    std::int64_t now() const { return now_; }
    void advance(std::int64_t ticks);
    // Sends "AI Timer"/"AI Go" to one timer now (whatever its state); false when not sent.
    bool fireTimer(sdk::TimerObject &timer);
    // Sends "AI Notifier"/"AI Notify" to the active notifiers of a notification; returns how
    // many got it. Not delivered while a message or modal loop runs (the document-changed
    // notification then follows when the outermost message ends).
    int notify(const std::string &type);
    void documentChanged();

    // ---- module hooks
    void addMessageObserver(MessageObserver *observer);
    void removeMessageObserver(MessageObserver *observer);
    void setMenuStateSource(std::function<MenuState()> source);
    MenuState menuState() const;
    void addStateDumper(std::string title, std::function<void(std::ostream &)> dump);
    void dumpState(std::ostream &out);
    // A probe notes what it watches before a command and returns what says afterwards what
    // the command left there, one phrase a change ("undo step \"Undo Merge Texts\"").
    using ChangeProbe = std::function<std::function<std::vector<std::string>()>()>;
    void addChangeProbe(ChangeProbe probe);
    // Runs `command` and returns what every probe saw it leave, in the probes' order.
    std::vector<std::string> changesOf(const std::function<void()> &command);

    template<class T, class... Args>
    T &emplaceModule(Args &&...args);
    template<class T>
    T *module() const;

    // ---- MdMemory
    sdk::MemoryObject *newMemory(std::size_t size);
    bool isMemory(const sdk::MemoryObject *memory) const;
    void disposeMemory(sdk::MemoryObject *memory);

    bool isPlugin(const sdk::PluginObject *plugin) const;

private:
    sdk::ErrorCode start(sdk::PluginObject &plugin);
    void messageEnded();

    int major_;
    std::ostream *out_;
    FailureInjector failures_;
    std::unique_ptr<SuiteRegistry> suites_;
    Menus menus_;
    Timers timers_;
    Notifiers notifiers_;
    ContextState context_;
    Alerts alerts_;
    RuntimeFacts facts_;
    Commands commands_;
    std::vector<std::unique_ptr<sdk::PluginObject>> plugins_;
    std::optional<std::filesystem::path> installation_;
    std::vector<MessageObserver *> observers_;
    std::function<MenuState()> menuStateSource_;
    std::vector<std::pair<std::string, std::function<void(std::ostream &)>>> dumpers_;
    std::vector<ChangeProbe> changeProbes_;
    std::vector<std::unique_ptr<sdk::MemoryObject>> memory_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> modules_;
    std::int64_t now_ = 0;
    int depth_ = 0;
    bool documentChangedPending_ = false;
    bool applicationStarted_ = false;
    bool libraryLoaded_ = false;
    bool trace_ = false;
    Host *previous_;
};

template<class T, class... Args>
T &Host::emplaceModule(Args &&...args)
{
    if (T *existing = module<T>())
        return *existing;
    auto created = std::make_shared<T>(std::forward<Args>(args)...);
    T &result = *created;
    modules_.emplace_back(std::type_index(typeid(T)), std::move(created));
    return result;
}

template<class T>
T *Host::module() const
{
    for (const auto &[type, instance] : modules_)
        if (type == std::type_index(typeid(T)))
            return static_cast<T *>(instance.get());
    return nullptr;
}

} // namespace host
