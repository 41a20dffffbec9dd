/*
 * Checks when the host sends messages to the plug-in and when it holds them back: menu choices,
 * notifiers, timers, shutdown and modal loops. The test plug-in appends each message it handles to
 * the shared events() log, and tests change its behaviour through hooks in settings(). Most tests
 * start the plug-in, clear the log and then compare its exact order. Time moves only through
 * advance(), so timer results do not depend on the real clock.
 */
#include "host/core/tests/HostFixture.h"

#include "platform/MainThread.h"

#include <thread>

namespace {

using host::Host;
using testplugin::events;

TEST_F(HostFixture, MenuGoReachesTheItemAndUpdateOnlyItemsThatAskForIt)
{
    Host &h = startedHost();
    // The rule of "Test Document" needs an open document; with an empty state the item would be
    // refused as disabled.
    h.setMenuStateSource([] { return host::MenuState{0, 0, sdk::kIfDocumentOpen}; });
    events().clear();
    EXPECT_EQ(h.invokeMenuItem(item("Test Document")), Host::Invoked::Went);
    EXPECT_EQ(h.invokeMenuItem(item("Test Update")), Host::Invoked::Went);
    // Only "Test Update" gets an update message, and it comes before the go.
    EXPECT_EQ(events(), (std::vector<std::string>{"go Test Document", "update Test Update",
                                                  "go Test Update"}));
}

TEST_F(HostFixture, UpdateThatDisablesTheItemKeepsGoAway)
{
    Host &h = startedHost();
    // The plug-in now leaves the item disabled while handling the update. The host must look at
    // the enabled state again after that message, so the log shows the update but no go.
    testplugin::settings().enableUpdateItem = false;
    events().clear();
    EXPECT_EQ(h.invokeMenuItem(item("Test Update")), Host::Invoked::Disabled);
    EXPECT_EQ(events(), (std::vector<std::string>{"update Test Update"}));
}

TEST_F(HostFixture, AutomaticRuleFollowsTheDocumentState)
{
    Host &h = startedHost();
    host::MenuState state;
    // The source captures the state by reference, so later changes to the variable reach the host
    // without setting the source again.
    h.setMenuStateSource([&] { return state; });
    events().clear();
    EXPECT_EQ(h.invokeMenuItem(item("Test Document")), Host::Invoked::Disabled);
    // The host judges the rule by itself; a refused item causes no message to the plug-in.
    EXPECT_TRUE(events().empty());
    state.state = sdk::kIfDocumentOpen | sdk::kIfDocumentModified;
    EXPECT_EQ(h.invokeMenuItem(item("Test Document")), Host::Invoked::Went);
    state.state = 0;
    // Applies the rules to all items without invoking one, which is how the enabled flag changes
    // here.
    h.updateMenus();
    EXPECT_FALSE(item("Test Document").enabled);
}

TEST_F(HostFixture, SeparatorsAndSubmenusCannotBeInvoked)
{
    Host &h = startedHost();
    // The submenu is found by name like an item, but invoking it is refused.
    EXPECT_EQ(h.invokeMenuItem(item("Test Submenu")), Host::Invoked::NotAnItem);
    EXPECT_EQ(h.menus().findItem("no such item"), nullptr);
}

TEST_F(HostFixture, NotifierMessagesRunInsideAPushedContext)
{
    Host &h = startedHost();
    // Starts at a value no real depth has, so a hook that did not run would show.
    int depthInside = -1;
    testplugin::settings().onNotify = [&] { depthInside = h.context().depth(); };
    events().clear();
    // The result is the number of notifiers that were reached; a name without listeners gives 0.
    EXPECT_EQ(h.notify(sdk::kDocumentChangedNotifier), 1);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(h.context().depth(), 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"notify AI Document Changed Notifier"}));
    EXPECT_EQ(h.notify("AI Nobody Listens Notifier"), 0);
}

TEST_F(HostFixture, ApplicationStartedGoesOutOnce)
{
    Host &h = startedHost();
    events().clear();
    // Starting the plug-in does not send this notification; the first call does, and the second
    // has no effect.
    h.applicationStarted();
    h.applicationStarted();
    EXPECT_EQ(events(), (std::vector<std::string>{"notify AI Application Started Notifier"}));
}

TEST_F(HostFixture, TimerFiresEveryPeriodWhileActiveOnTheManualClock)
{
    Host &h = startedHost();
    events().clear();
    h.advance(59);
    EXPECT_TRUE(events().empty());
    h.advance(1); // due at 60; the plug-in switches it off when it fires
    EXPECT_EQ(events(), (std::vector<std::string>{"timer"}));
    h.advance(600);
    EXPECT_EQ(events().size(), 1u);
    // The document-changed notifier switches it on again: due one period later.
    h.notify(sdk::kDocumentChangedNotifier);
    // The clock stands at 660 when the timer is switched on again, so it is due at 720. At 719 the
    // log holds only the first timer and the notification.
    h.advance(59);
    EXPECT_EQ(events().size(), 2u);
    h.advance(1);
    EXPECT_EQ(events().back(), "timer");
    EXPECT_EQ(h.now(), 720);
}

TEST_F(HostFixture, DocumentChangeDuringAMessageIsNotifiedAfterIt)
{
    Host &h = startedHost();
    // Reporting a change inside a message only records it. "changed" is logged before the
    // notification, which shows that the notification waits until the go handler has returned.
    testplugin::settings().onModalGo = [&] {
        h.documentChanged();
        events().push_back("changed");
    };
    events().clear();
    h.invokeMenuItem(item("Test Modal"));
    EXPECT_EQ(events(), (std::vector<std::string>{"go Test Modal", "changed",
                                                  "notify AI Document Changed Notifier"}));
}

TEST_F(HostFixture, ModalLoopRunsPostedTasksAndHoldsTimersAndNotifiersBack)
{
    Host &h = startedHost();
    h.notify(sdk::kDocumentChangedNotifier); // timer on, due at 60
    std::vector<std::string> seen;
    testplugin::settings().onModalGo = [&] {
        qplatform::ModalLoop loop;
        std::thread run([&] {
            // The worker only posts; the task itself runs on the main thread, inside loop.run(),
            // while the go message is still being handled.
            qplatform::postToMainThread(
                [&] {
                    // This passes the timer's due time of 60, yet no timer message may appear
                    // while the modal loop runs.
                    h.advance(120);
                    seen.push_back("notified " +
                                   std::to_string(h.notify(sdk::kDocumentChangedNotifier)));
                },
                true);
            qplatform::postToMainThread([&] { loop.stop(); }, true);
        });
        loop.run();
        // The worker uses locals of this handler by reference, and destroying a thread that was
        // not joined ends the process.
        run.join();
    };
    events().clear();
    EXPECT_EQ(h.invokeMenuItem(item("Test Modal")), Host::Invoked::Went);
    EXPECT_EQ(seen, (std::vector<std::string>{"notified 0"}));
    // Nothing was delivered inside; the change notification followed the message.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"go Test Modal", "notify AI Document Changed Notifier"}));
    h.advance(60);
    EXPECT_EQ(events().back(), "timer");
}

TEST_F(HostFixture, ShutdownIsSentOnceAndTheHostToleratesAFailedStartUp)
{
    // The plug-in is added by hand because startedHost() expects the start-up to succeed. The
    // failure must be injected first, as the notifier is registered during start-up.
    makeHost();
    host->failures().inject("AI Notifier Suite", "addNotifier", sdk::kCantHappenError);
    // The framework's own notifier fails: the start-up fails, registrations made so far stay.
    EXPECT_EQ(host->addPlugin("test", &PluginMain), sdk::kCantHappenError);
    // A plug-in that failed to start stays in the list, marked as not started, and so gets no
    // shutdown message.
    EXPECT_FALSE(host->plugins().front()->started);
    host->shutdown();
    EXPECT_TRUE(testplugin::events().empty());
}

} // namespace

namespace {

// Logs its own construction and destruction, so the test can place its lifetime relative to the
// plug-in's shutdown. It keeps only a reference to the log, which must outlive the host that owns
// the state.
struct ModuleState
{
    explicit ModuleState(std::vector<std::string> &log)
        : log(log)
    {
        log.push_back("made");
    }
    ~ModuleState() { log.push_back("destroyed"); }
    std::vector<std::string> &log;
};

TEST_F(HostFixture, ModuleStateLivesUntilThePluginsHaveShutDown)
{
    std::vector<std::string> log;
    Host &h = startedHost();
    ModuleState &state = h.emplaceModule<ModuleState>(log);
    // A second request returns the existing object and builds nothing, so "made" appears once in
    // the log.
    EXPECT_EQ(&h.emplaceModule<ModuleState>(log), &state) << "one per type";
    EXPECT_EQ(Host::current()->module<ModuleState>(), &state);
    EXPECT_EQ(h.module<int>(), nullptr);
    testplugin::settings().onShutdown = [&] {
        // The lookup goes through Host::current() because reset() clears the fixture's pointer
        // before the host's destructor runs.
        log.push_back(Host::current()->module<ModuleState>() ? "alive at shutdown" : "gone");
    };
    // Destroying the host shuts the plug-in down first and drops the module states afterwards. The
    // references h and state dangle from here on.
    host.reset();
    EXPECT_EQ(testplugin::events().back(), "shutdown");
    EXPECT_EQ(log, (std::vector<std::string>{"made", "alive at shutdown", "destroyed"}));
}

} // namespace
