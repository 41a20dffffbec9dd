/*
 * Runs plug-ins inside one process: loads them, sends them messages and keeps the clock, timers,
 * notifiers, menus and memory they work with. Messages go through send(), which counts nesting in
 * depth_; busy() reads that count, and timers and notifications are held back while it is true. A
 * document change during a message is remembered in documentChangedPending_ and announced once the
 * outermost message has ended. The basic suite's plain functions find their Host through gCurrent,
 * so a Host must exist while plug-ins run.
 */
#include "host/core/Host.h"

#include "host/core/CoreCommands.h"
#include "host/core/ErrorText.h"
#include "host/core/Printed.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <dlfcn.h>
#include <iostream>

namespace host {

void offerCoreSuites(Host &host);

namespace {

// The Host made last. The constructor saves the former value in previous_ and the destructor puts
// it back.
Host *gCurrent = nullptr;

// The suite table holds plain function pointers with no room for a Host argument, so the call is
// routed through gCurrent. Without a Host it answers kCantHappenError.
sdk::ErrorCode acquireSuite(const char *name, std::int32_t version, const void **table)
{
    if (!gCurrent)
        return sdk::kCantHappenError;
    return gCurrent->suites().acquire(name, version, table);
}

sdk::ErrorCode releaseSuite(const char *name, std::int32_t version)
{
    if (!gCurrent)
        return sdk::kCantHappenError;
    return gCurrent->suites().release(name, version);
}

// Static, because send() hands its address to plug-ins in each message.
const sdk::BasicSuite kBasicSuite{&acquireSuite, &releaseSuite};

// What a start-up's code says about the plug-in, where it says something.
std::string startFailureReason(sdk::ErrorCode error, int major)
{
    const std::string host = "this host (major " + std::to_string(major) + ")";
    if (error == sdk::kSuiteNotFoundError)
        return ": it needs a suite version that " + host +
               " does not offer, so it is built for another host version";
    if (error == sdk::kBadHostVersionError)
        return ": it refuses " + host + ", so it is built for another host version";
    return {};
}

// Compares the characters, not the addresses, so equal names held in different places match.
bool is(const char *text, const char *expected)
{
    return std::string_view(text) == expected;
}

} // namespace

// Members are built in the order the class declares them: failures_ comes before suites_, which is
// given a reference to it, and previous_ reads gCurrent before the body replaces it.
Host::Host(HostOptions options)
    : major_(options.major)
    , out_(options.out ? options.out : &std::cout)
    , suites_(std::make_unique<SuiteRegistry>(options.major, failures_))
    , alerts_([this](const std::string &line) { print(line); })
    , facts_(options.facts ? *options.facts : RuntimeFacts::fromMachine(options.major))
    , previous_(gCurrent)
{
    // Facts passed in the options may name another major version; the one from the options' own
    // major field wins.
    facts_.major = major_;
    qplatform::claimMainThread();
    gCurrent = this;
    // Set before the core suites are offered, so the registry already has somewhere to report to.
    suites_->setReporter(
        [this](const std::string &message) { print("host: " + printedValue(message)); });
    offerCoreSuites(*this);
    addCoreCommands(commands_);
}

// Plug-ins are shut down first, while the suites and modules they may call still exist. Observers
// and callbacks go next, since they can refer to state inside the modules.
Host::~Host()
{
    shutdown();
    observers_.clear();
    menuStateSource_ = nullptr;
    dumpers_.clear();
    changeProbes_.clear();
    // Popped one by one to destroy the last made first; clear() would not promise that order.
    // Modules made earlier can still be found through module<T>() meanwhile.
    while (!modules_.empty())
        modules_.pop_back();
    suites_.reset();
    if (gCurrent == this)
        gCurrent = previous_;
}

Host *Host::current()
{
    return gCurrent;
}

void Host::print(const std::string &line)
{
    *out_ << line << "\n" << std::flush;
}

// Looks the pointer up among the owned objects without dereferencing it, so it can be asked about
// a pointer of unknown origin. Null gives false.
bool Host::isPlugin(const sdk::PluginObject *plugin) const
{
    return std::any_of(plugins_.begin(), plugins_.end(),
                       [plugin](const auto &owned) { return owned.get() == plugin; });
}

sdk::ErrorCode Host::loadPlugin(const std::filesystem::path &file, std::string *error)
{
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        print("host: " + printedValue(why));
        return sdk::kFileError;
    };
    if (libraryLoaded_)
        return fail("one plug-in library per host process: " + file.string() + " not loaded");
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a later call.
    // RTLD_NODELETE keeps the code mapped even after dlclose().
    void *library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        // Read once into a variable, because dlerror() clears the error it returns.
        const char *why = dlerror();
        return fail("cannot load " + file.string() + ": " + (why ? why : "unknown error"));
    }
    void *entry = dlsym(library, sdk::kPluginMainSymbol);
    if (!entry) {
        dlclose(library);
        return fail(file.string() + " has no " + sdk::kPluginMainSymbol);
    }
    // Set only when the entry point was found, so a file that failed before this does not use up
    // the single library slot. A failed start-up does use it up.
    libraryLoaded_ = true;
    auto plugin = std::make_unique<sdk::PluginObject>();
    plugin->file = file.string();
    plugin->library = library;
    plugin->main = reinterpret_cast<sdk::PluginMainFunction *>(entry);
    plugins_.push_back(std::move(plugin));
    return start(*plugins_.back());
}

int Host::loadInstallation(const std::filesystem::path &installation)
{
    // Stored before the folder is checked, so installation() answers even when no plug-ins are
    // found.
    installation_ = installation;
    const std::filesystem::path folder = installation / "Plug-ins.localized";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        print("host: no plug-in folder " + printedValue(folder.string()));
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code statError;
        // is_regular_file() follows links, so a link to a plug-in file counts, while a folder
        // named ".aip" is skipped.
        if (entry.path().extension() == ".aip" &&
            std::filesystem::is_regular_file(entry.path(), statError))
            files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes it repeatable which file is tried
    // first.
    std::sort(files.begin(), files.end());
    if (files.empty())
        print("host: no plug-ins (.aip) in " + printedValue(folder.string()));
    int started = 0;
    // Each success adds 1. Once a library's entry point has been found, loadPlugin() refuses the
    // remaining files, so the total is at most 1.
    for (const auto &file : files)
        started += loadPlugin(file) == sdk::kNoError;
    return started;
}

// Leaves libraryLoaded_ alone, so several linked entries can be added beside one loaded library.
// The name is stored as the plug-in's file and appears in messages.
sdk::ErrorCode Host::addPlugin(const std::string &name, sdk::PluginMainFunction *main)
{
    if (!main)
        return sdk::kBadParameterError;
    auto plugin = std::make_unique<sdk::PluginObject>();
    plugin->file = name;
    plugin->main = main;
    plugins_.push_back(std::move(plugin));
    return start(*plugins_.back());
}

sdk::ErrorCode Host::start(sdk::PluginObject &plugin)
{
    sdk::StartupMessage message;
    const sdk::ErrorCode error =
        send(plugin, sdk::kInterfaceCaller, sdk::kStartupSelector, message.d);
    // A plug-in that fails start-up stays in the list with started false, and the other senders in
    // this class then pass it over.
    plugin.started = error == sdk::kNoError;
    if (error)
        print("host: " + printedValue(plugin.file) + ": start-up failed with " + codeText(error) +
              startFailureReason(error, major_));
    return error;
}

void Host::applicationStarted()
{
    if (applicationStarted_)
        return;
    // Set before sending, so a repeated call from inside a handler returns at once.
    applicationStarted_ = true;
    notify(sdk::kApplicationStartedNotifier);
}

// Clearing started after each message makes a second call harmless, such as the destructor's after
// an explicit shutdown. An unloaded plug-in is reloaded by send() before it gets the message.
void Host::shutdown()
{
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
        sdk::PluginObject &plugin = **it;
        if (!plugin.started)
            continue;
        sdk::ShutdownMessage message;
        send(plugin, sdk::kInterfaceCaller, sdk::kShutdownSelector, message.d);
        plugin.started = false;
    }
}

void Host::unloadPlugins()
{
    for (auto &plugin : plugins_) {
        if (!plugin->started || plugin->unloaded)
            continue;
        sdk::AccessMessage message;
        send(*plugin, sdk::kAccessCaller, sdk::kUnloadSelector, message.d);
        plugin->unloaded = true;
    }
}

void Host::reloadPlugins()
{
    for (auto &plugin : plugins_) {
        if (!plugin->started || !plugin->unloaded)
            continue;
        // Cleared before the message, as in send(), so the plug-in already counts as loaded while
        // it handles the reload.
        plugin->unloaded = false;
        sdk::AccessMessage message;
        send(*plugin, sdk::kAccessCaller, sdk::kReloadSelector, message.d);
    }
}

// Delivers one message and returns the plug-in's answer. Without an entry point it answers
// kBadHandleError and calls no observers.
sdk::ErrorCode Host::send(sdk::PluginObject &plugin, const char *caller, const char *selector,
                          sdk::MessageData &message)
{
    if (!plugin.main)
        return sdk::kBadHandleError;
    // Access messages are exempt, otherwise the reload sent here would ask for another reload. The
    // reload is a complete message of its own and finishes before this one starts.
    if (plugin.unloaded && !is(caller, sdk::kAccessCaller)) {
        plugin.unloaded = false;
        sdk::AccessMessage reload;
        send(plugin, sdk::kAccessCaller, sdk::kReloadSelector, reload.d);
    }
    message.self = &plugin;
    message.basic = &kBasicSuite;
    message.globals = plugin.globals;

    ++depth_;
    const MessageInfo info{caller, selector, &plugin, depth_};
    // Loops over a copy, so observers may add or remove observers while being called. The loop
    // after the message takes a fresh copy, so one added meanwhile sees the finish without the
    // start.
    for (MessageObserver *observer : std::vector<MessageObserver *>(observers_))
        observer->messageStarting(info);
    // Remains the answer when the plug-in throws.
    sdk::ErrorCode error = sdk::kCantHappenError;
    // An exception escaping from the plug-in would skip the decrement of depth_, and busy() would
    // then stay true, blocking timers and notifications.
    try {
        // The message structs start with their MessageData.
        error = plugin.main(caller, selector, &message);
    } catch (...) {
        print("host: " + printedValue(plugin.file) + " let an exception out of " + caller + "/" +
              selector);
    }
    // The plug-in may have replaced its globals during the call; they are kept for its next
    // message whatever the result.
    plugin.globals = message.globals;
    if (trace_)
        print(std::string("message ") + caller + "/" + selector + " to " +
              printedValue(plugin.name.empty() ? plugin.file : plugin.name) + ": " +
              codeText(error));
    for (MessageObserver *observer : std::vector<MessageObserver *>(observers_))
        observer->messageFinished(info, error);
    // Lowered after the observers have run, so the Host still counts as busy for them.
    --depth_;
    if (depth_ == 0)
        messageEnded();
    return error;
}

bool Host::busy() const
{
    return depth_ > 0 || qplatform::modalDepth() > 0;
}

void Host::messageEnded()
{
    if (documentChangedPending_ && !busy()) {
        // Cleared first, because notify() sends messages that end at depth 0 and come back here; a
        // flag still set would start the notification again.
        documentChangedPending_ = false;
        notify(sdk::kDocumentChangedNotifier);
    }
}

Host::Invoked Host::invokeMenuItem(sdk::MenuItemObject &item)
{
    if (item.isSeparator() || item.submenu)
        return Invoked::NotAnItem;
    if (!item.owner || !item.owner->started)
        return Invoked::NotRunning;
    if (item.wantsUpdate()) {
        sdk::MenuMessage update;
        update.menuItem = &item;
        send(*item.owner, sdk::kMenuCaller, sdk::kUpdateSelector, update.d);
    }
    // The rule is applied after the update message, so it overrides whatever enabled state the
    // plug-in has just set. Went is returned whatever the plug-in answers to the go message.
    if (item.rule)
        item.enabled = item.rule->holds(menuState());
    if (!item.enabled)
        return Invoked::Disabled;
    sdk::MenuMessage go;
    go.menuItem = &item;
    send(*item.owner, sdk::kMenuCaller, sdk::kGoSelector, go.d);
    return Invoked::Went;
}

void Host::updateMenus()
{
    // Read once for the whole pass, so all rules are judged by the state from before the update
    // messages.
    const MenuState state = menuState();
    for (const auto &item : menus_.items()) {
        if (item->wantsUpdate() && item->owner && item->owner->started) {
            sdk::MenuMessage update;
            update.menuItem = item.get();
            send(*item->owner, sdk::kMenuCaller, sdk::kUpdateSelector, update.d);
        }
        if (item->rule)
            item->enabled = item->rule->holds(state);
    }
}

// Steps the clock from one due timer to the next. From 100 with 35 ticks, a timer due at 110 with
// period 10 is fired at 110, 120 and 130; its next due time is 140 and the clock ends at 135.
void Host::advance(std::int64_t ticks)
{
    if (ticks < 0)
        return;
    const std::int64_t target = now_ + ticks;
    while (sdk::TimerObject *timer = timers_.nextDue(target)) {
        // A timer that was already overdue must not turn the clock back.
        now_ = std::max(now_, timer->due);
        // Moved on before firing, and by at least 1, so a period of 0 cannot keep the loop at the
        // same tick. A timer that cannot fire now loses this turn.
        timer->due += std::max<std::int32_t>(timer->period, 1);
        fireTimer(*timer);
    }
    now_ = target;
}

bool Host::fireTimer(sdk::TimerObject &timer)
{
    if (busy() || !timer.owner || !timer.owner->started)
        return false;
    sdk::TimerMessage message;
    message.timer = &timer;
    send(*timer.owner, sdk::kTimerCaller, sdk::kGoSelector, message.d);
    return true;
}

int Host::notify(const std::string &type)
{
    // While busy, just the document-changed type is remembered; other types are dropped and 0 is
    // returned.
    if (busy()) {
        if (type == sdk::kDocumentChangedNotifier)
            documentChangedPending_ = true;
        return 0;
    }
    int delivered = 0;
    for (sdk::NotifierObject *notifier : notifiers_.activeFor(type)) {
        if (!notifier->owner || !notifier->owner->started)
            continue;
        sdk::NotifierMessage message;
        message.notifier = notifier;
        message.type = notifier->type.c_str();
        send(*notifier->owner, sdk::kNotifierCaller, sdk::kNotifySelector, message.d);
        // Counts messages sent, whatever the plug-ins answer.
        ++delivered;
    }
    return delivered;
}

// Several changes within one message set the same flag, so they lead to one notification
// afterwards.
void Host::documentChanged()
{
    if (busy())
        documentChangedPending_ = true;
    else
        notify(sdk::kDocumentChangedNotifier);
}

// Null and repeated observers are ignored. The pointer is not owned: the observer must outlive its
// registration, which lasts through the shutdown messages in the destructor.
void Host::addMessageObserver(MessageObserver *observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Host::removeMessageObserver(MessageObserver *observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Host::setMenuStateSource(std::function<MenuState()> source)
{
    menuStateSource_ = std::move(source);
}

// Without a source the rules are judged by a default MenuState.
MenuState Host::menuState() const
{
    return menuStateSource_ ? menuStateSource_() : MenuState{};
}

void Host::addStateDumper(std::string title, std::function<void(std::ostream &)> dump)
{
    dumpers_.emplace_back(std::move(title), std::move(dump));
}

void Host::addChangeProbe(ChangeProbe probe)
{
    changeProbes_.push_back(std::move(probe));
}

// Each probe runs before the command and returns a function that holds what it noted; those
// functions run afterwards and compare. A probe added by the command itself is not asked this
// time.
std::vector<std::string> Host::changesOf(const std::function<void()> &command)
{
    std::vector<std::function<std::vector<std::string>()>> afterwards;
    for (const ChangeProbe &probe : changeProbes_)
        afterwards.push_back(probe());
    command();
    std::vector<std::string> changes;
    for (const auto &changed : afterwards)
        for (std::string &change : changed())
            changes.push_back(std::move(change));
    return changes;
}

void Host::dumpState(std::ostream &out)
{
    out << "host: major " << major_ << " (" << facts_.major << "." << facts_.minor << "."
        << facts_.revision << "), clock " << now_ << " ticks\n";
    for (const auto &plugin : plugins_) {
        out << "plug-in " << printedValue(std::filesystem::path(plugin->file).filename().string());
        if (!plugin->name.empty())
            out << " " << quotedValue(plugin->name);
        out << ": " << (plugin->started ? "started" : "not started")
            << (plugin->unloaded ? ", unloaded" : "") << "\n";
    }
    out << "suites acquired: " << suites_->totalAcquired() << "\n";
    for (const auto &timer : timers_.all())
        out << "timer " << quotedValue(timer->name) << ": period " << timer->period << ", "
            << (timer->active ? "active, due " + std::to_string(timer->due) : "inactive") << "\n";
    for (const auto &notifier : notifiers_.all())
        out << "notifier " << quotedValue(notifier->name) << " for " << quotedValue(notifier->type)
            << ": " << (notifier->active ? "active" : "inactive") << "\n";
    out << "contexts pushed: " << context_.depth() << ", context flag "
        << (context_.flag() ? "on" : "off") << "\n";
    out << "alerts: " << alerts_.all().size() << "\n";
    // Shows how many failures are left, such as "3 more", but not the calls still let through
    // first.
    for (const auto &entry : failures_.entries())
        out << "failure: " << entry.suite << " " << entry.function << " -> " << codeText(entry.code)
            << " "
            << (entry.remaining == FailureInjector::kAlways
                    ? std::string("always")
                    : std::to_string(entry.remaining) + " more")
            << "\n";
    for (const auto &[title, dump] : dumpers_) {
        out << "-- " << title << "\n";
        dump(out);
    }
}

// resize() fills the block with zeros. The Host owns the object, and its address stays the same
// when the list grows, so it can serve as a handle until disposeMemory().
sdk::MemoryObject *Host::newMemory(std::size_t size)
{
    auto memory = std::make_unique<sdk::MemoryObject>();
    memory->bytes.resize(size);
    memory_.push_back(std::move(memory));
    return memory_.back().get();
}

bool Host::isMemory(const sdk::MemoryObject *memory) const
{
    return std::any_of(memory_.begin(), memory_.end(),
                       [memory](const auto &owned) { return owned.get() == memory; });
}

// A null or unknown pointer matches nothing and leaves the list unchanged.
void Host::disposeMemory(sdk::MemoryObject *memory)
{
    memory_.erase(std::remove_if(memory_.begin(), memory_.end(),
                                 [memory](const auto &owned) { return owned.get() == memory; }),
                  memory_.end());
}

} // namespace host
