/*
 * Checks the guarded suite tables through which a plug-in calls the host. Calls go through a guard
 * that checks the thread and handles, applies injected failures, counts the call and turns
 * exceptions from a module's function into error codes. Tests take a table from the registry or
 * from the pointers the started plug-in holds, then call it as a plug-in would and look at the
 * returned code and the printed text. The later tests cover the suites the host itself serves,
 * using fixed runtime facts so that versions, dates and names are predictable.
 */
#include "host/core/tests/HostFixture.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Asks the registry for the table by name and version, as a plug-in would, so calls made through
// the result pass the guard. The registry hands out an untyped pointer, so the cast must match the
// name and version requested.
const sdk::MenuSuite &menuSuite(host::Host &h)
{
    const void *table = nullptr;
    EXPECT_EQ(h.suites().acquire("AI Menu Suite", 1011, &table), sdk::kNoError);
    return *static_cast<const sdk::MenuSuite *>(table);
}

struct InjectionCase
{
    // How many calls fail once the failure takes effect; 0 fails none, and kAlways keeps failing.
    int times;
    // The expected code of each call in turn; its length also sets how many calls are made.
    std::vector<sdk::ErrorCode> results;
    int after = 0; // calls that go through first
};

class InjectionTest : public HostFixture, public testing::WithParamInterface<InjectionCase>
{};

// Injects one failure, then calls the same function once per expected result. The order of the
// codes shows both when the failure starts and when it is used up.
TEST_P(InjectionTest, NamedOperationFailsTheGivenNumberOfTimes)
{
    host::Host &h = startedHost();
    sdk::MenuItemObject &target = item("Test Document");
    const sdk::MenuSuite &menu = menuSuite(h);
    h.failures().inject("AI Menu Suite", "enableMenuItem", sdk::kCantHappenError, GetParam().times,
                        GetParam().after);
    std::vector<sdk::ErrorCode> results;
    for (std::size_t i = 0; i < GetParam().results.size(); ++i)
        results.push_back(menu.enableMenuItem(&target));
    EXPECT_EQ(results, GetParam().results);
    // Other functions of the suite are not touched.
    EXPECT_EQ(menu.disableMenuItem(&target), sdk::kNoError);
}

constexpr sdk::ErrorCode kCant = sdk::kCantHappenError;
// For {1, {0, 0, kCant, 0}, 2} two calls go through, the third fails and uses up the single
// failure, and the fourth succeeds. With times 2 and after 1, the failures fall on the second and
// third calls.
INSTANTIATE_TEST_SUITE_P(
    Counts, InjectionTest,
    testing::Values(InjectionCase{1, {kCant, 0, 0}}, InjectionCase{2, {kCant, kCant, 0}},
                    InjectionCase{host::FailureInjector::kAlways, {kCant, kCant, kCant, kCant}},
                    InjectionCase{0, {0, 0}}, InjectionCase{1, {0, 0, kCant, 0}, 2},
                    InjectionCase{2, {0, kCant, kCant, 0}, 1}));

TEST_F(HostFixture, GuardsCheckHandlesAndThreads)
{
    host::Host &h = startedHost();
    const sdk::MenuSuite &menu = menuSuite(h);
    // A valid address of something that is not a menu item: the guard has to recognise its own
    // handles, as a test for null would let this one pass.
    auto *bogus = reinterpret_cast<sdk::MenuItemHandle>(&h);
    EXPECT_EQ(menu.enableMenuItem(bogus), sdk::kBadHandleError);
    EXPECT_EQ(menu.enableMenuItem(nullptr), sdk::kBadHandleError);
    sdk::ErrorCode fromThread = 0;
    std::thread other([&] { fromThread = menu.enableMenuItem(&item("Test Document")); });
    // Joining first makes the other thread's write to fromThread visible here and ends its use of
    // the locals.
    other.join();
    // A call from another thread is refused with a code and a printed line; it does not throw into
    // the caller.
    EXPECT_EQ(fromThread, sdk::kCantHappenError);
    EXPECT_NE(printed.str().find("from a thread other than the main thread refused"),
              std::string::npos);
}

TEST_F(HostFixture, FunctionsNoModuleServesAnswerNotImplemented)
{
    host::Host &h = makeHost();
    const void *table = nullptr;
    // Acquiring succeeds although no module serves the suite. The table's functions then answer
    // with the not-implemented code.
    ASSERT_EQ(h.suites().acquire("AI Art Suite", 1021, &table), sdk::kNoError);
    const auto &art = *static_cast<const sdk::ArtSuite *>(table);
    std::int16_t type = -1;
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNotImplementedError);
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNotImplementedError);
    EXPECT_FALSE(h.suites().isServed("AI Art Suite"));
    // Reported once.
    const std::string text = printed.str();
    const auto first = text.find("AI Art Suite getArtType is not served");
    ASSERT_NE(first, std::string::npos);
    // The search resumes just after the first hit, so a second report from the repeated call would
    // be found.
    EXPECT_EQ(text.find("AI Art Suite getArtType is not served", first + 1), std::string::npos);
}

TEST_F(HostFixture, OfferedTableIsServedBehindTheGuards)
{
    host::Host &h = makeHost();
    // Only three functions are filled in. The lambdas capture nothing, which lets them convert to
    // the plain function pointers of the table.
    sdk::ArtSuite served;
    served.getArtType = [](sdk::ArtHandle, std::int16_t *type) -> sdk::ErrorCode {
        *type = sdk::kGroupArt;
        return sdk::kNoError;
    };
    served.disposeArt = [](sdk::ArtHandle) -> sdk::ErrorCode {
        // An ordinary exception has no code of its own, so the guard returns kCantHappenError and
        // prints the suite, the function and the message.
        throw std::runtime_error("model broke");
    };
    served.newArt = [](std::int16_t, std::int16_t, sdk::ArtHandle,
                       sdk::ArtHandle *) -> sdk::ErrorCode {
        // This exception carries a code, and the plug-in receives exactly that one.
        throw ai::Error(sdk::kNoEditableLayerError);
    };
    h.suites().offer(served);
    EXPECT_TRUE(h.suites().isServed("AI Art Suite"));
    const void *table = nullptr;
    ASSERT_EQ(h.suites().acquire("AI Art Suite", 1021, &table), sdk::kNoError);
    const auto &art = *static_cast<const sdk::ArtSuite *>(table);
    std::int16_t type = 0;
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNoError);
    EXPECT_EQ(type, sdk::kGroupArt);
    EXPECT_EQ(art.disposeArt(nullptr), sdk::kCantHappenError);
    EXPECT_NE(printed.str().find("AI Art Suite disposeArt failed: model broke"), std::string::npos);
    sdk::ArtHandle created = nullptr;
    EXPECT_EQ(art.newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &created),
              sdk::kNoEditableLayerError);
    // With no count given, one call fails. The injected code takes the place of the served
    // function's answer, and the next call reaches that function again.
    h.failures().inject("AI Art Suite", "getArtType", sdk::kNothingToRasterizeError);
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNothingToRasterizeError);
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNoError);
}

// A module function fails by throwing; the guard gives the plug-in the code, the document
// model's faults included, and refuses a null out-pointer through out().
TEST_F(HostFixture, GuardTurnsModelFaultsAndNullOutPointersIntoCodes)
{
    host::Host &h = makeHost();
    // Static so that the lambda below can read it without a capture, which would prevent its
    // conversion to a function pointer. Each row of the table sets it before the call.
    static host::model::Fault fault = host::model::Fault::BadParameter;
    sdk::ArtSuite served;
    served.disposeArt = [](sdk::ArtHandle) -> sdk::ErrorCode {
        throw host::model::ModelError(fault, "refused");
    };
    served.getArtType = [](sdk::ArtHandle, std::int16_t *type) -> sdk::ErrorCode {
        // Writing through out() makes a null pointer an error the guard can report as
        // kBadParameterError, instead of a write to address zero.
        host::out(type) = sdk::kGroupArt;
        return sdk::kNoError;
    };
    h.suites().offer(served);
    const auto &art = host::SuiteRegistry::guarded<sdk::ArtSuite>();
    // Pairs each model fault with the code a plug-in must see. NotAllowed has no counterpart of
    // its own here and arrives as kCantHappenError.
    const std::pair<host::model::Fault, sdk::ErrorCode> cases[] = {
        {host::model::Fault::BadParameter, sdk::kBadParameterError},
        {host::model::Fault::NoEditableLayer, sdk::kNoEditableLayerError},
        {host::model::Fault::NotAllowed, sdk::kCantHappenError},
        {host::model::Fault::BadFile, sdk::kFileError},
    };
    for (const auto &[thrown, code] : cases) {
        fault = thrown;
        EXPECT_EQ(art.disposeArt(nullptr), code);
    }
    // Model faults are expected refusals, so they are passed on as codes without the "failed" line
    // that other exceptions cause.
    EXPECT_EQ(printed.str().find("disposeArt failed"), std::string::npos);
    EXPECT_EQ(art.getArtType(nullptr, nullptr), sdk::kBadParameterError);
    std::int16_t type = 0;
    EXPECT_EQ(art.getArtType(nullptr, &type), sdk::kNoError);
    EXPECT_EQ(type, sdk::kGroupArt);
}

TEST_F(HostFixture, ContextSuiteStackRestoreAndFlag)
{
    host::Host &h = startedHost();
    // These pointers are the ones the plug-in acquired, so the test needs a started host.
    const sdk::ContextSuite &context = *sdk::suites().context;
    sdk::PluginRef plugin = h.plugins().front().get();
    sdk::AppContextHandle outer = nullptr;
    sdk::AppContextHandle inner = nullptr;
    ASSERT_EQ(context.pushAppContext(plugin, &outer), sdk::kNoError);
    ASSERT_EQ(context.pushAppContext(plugin, &inner), sdk::kNoError);
    // Contexts must be popped in reverse order. Popping the outer one first is refused and leaves
    // the stack as it was, so both pops in the right order still succeed.
    EXPECT_EQ(context.popAppContext(outer), sdk::kBadParameterError);
    EXPECT_EQ(context.popAppContext(inner), sdk::kNoError);
    EXPECT_EQ(context.popAppContext(outer), sdk::kNoError);
    EXPECT_EQ(context.pushAppContext(nullptr, &outer), sdk::kBadHandleError);

    sdk::RestoreContextHandle restore = nullptr;
    ASSERT_EQ(context.getRestoreContext(&restore), sdk::kNoError);
    EXPECT_EQ(context.restoreContext(restore, nullptr), sdk::kNoError);
    // A restore handle is good for one use; the second attempt finds it unknown.
    EXPECT_EQ(context.restoreContext(restore, nullptr), sdk::kBadHandleError);

    // Starts as the opposite of the expected answer, so the check fails if the call does not write
    // the old value.
    bool previous = true;
    EXPECT_EQ(context.setContextFlag(true, &previous), sdk::kNoError);
    EXPECT_FALSE(previous);
    EXPECT_EQ(context.setContextFlag(false, &previous), sdk::kNoError);
    EXPECT_TRUE(previous);
}

TEST_F(HostFixture, RuntimeAndUserSuitesReportTheFixedFacts)
{
    // A major other than the fixture's default shows that the reported version follows the host's
    // options.
    startedHost(27);
    const sdk::SuitePointers &s = sdk::suites();
    // The starting values differ from the expected ones, so a call that returns success without
    // writing is noticed.
    std::int32_t major = 0, minor = -1, revision = -1, system = 0;
    EXPECT_EQ(s.runtime->getHostMajorVersion(&major), sdk::kNoError);
    EXPECT_EQ(major, 27);
    EXPECT_EQ(s.runtime->getHostVersion(&major, &minor, &revision), sdk::kNoError);
    EXPECT_EQ(minor + revision, 0);
    EXPECT_EQ(s.runtime->getSystemVersion(&system), sdk::kNoError);
    EXPECT_EQ(system, 1406);
    ai::UnicodeString text;
    EXPECT_EQ(s.runtime->getUserName(&text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "Test User");
    bool mac = true;
    EXPECT_EQ(s.runtime->isMacPlatform(&mac), sdk::kNoError);
    EXPECT_FALSE(mac);

    sdk::DateTime now = 0;
    EXPECT_EQ(s.user->getDateTime(&now), sdk::kNoError);
    // The long date spells out weekday and month, while the short one is year, month and day in
    // digits. For times, the long form adds the seconds.
    EXPECT_EQ(s.user->formatDate(now, sdk::kLongDateTime, &text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "Friday, January 2, 2026");
    EXPECT_EQ(s.user->formatDate(now, sdk::kShortDateTime, &text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "2026-01-02");
    EXPECT_EQ(s.user->formatTime(now, sdk::kLongDateTime, &text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "03:04:05");
    EXPECT_EQ(s.user->formatTime(now, sdk::kShortDateTime, &text), sdk::kNoError);
    EXPECT_EQ(text.toUtf8(), "03:04");
}

TEST_F(HostFixture, ATickingClockMovesOnAfterEachRead)
{
    host::Host &h = startedHost();
    const sdk::UserSuite &user = *sdk::suites().user;
    struct Case
    {
        // Seconds added to the clock after a read, so the first read still gives the starting
        // time.
        int tick;
        std::vector<std::string> times; // three reads in a row
    };
    const std::vector<Case> cases = {
        {0, {"03:04:05", "03:04:05", "03:04:05"}},
        {1, {"03:04:05", "03:04:06", "03:04:07"}},
        {60, {"03:04:05", "03:05:05", "03:06:05"}},
    };
    for (const Case &c : cases) {
        // Set again for each case because the reads of the previous one moved the clock. The value
        // is 2026-01-02 03:04:05 UTC in seconds since 1970; with a tick of 60 the reads give
        // 03:04:05, 03:05:05 and 03:06:05.
        h.facts().fixedNow = 1767323045;
        h.facts().tickSeconds = c.tick;
        std::vector<std::string> times;
        for (int i = 0; i < 3; ++i) {
            sdk::DateTime now = 0;
            ai::UnicodeString text;
            EXPECT_EQ(user.getDateTime(&now), sdk::kNoError);
            EXPECT_EQ(user.formatTime(now, sdk::kLongDateTime, &text), sdk::kNoError);
            times.push_back(text.toUtf8());
        }
        EXPECT_EQ(times, c.times) << c.tick;
    }
}

TEST_F(HostFixture, SuiteCallsAreCountedPerFunction)
{
    host::Host &h = startedHost();
    sdk::MenuItemObject &target = item("Test Document");
    const sdk::MenuSuite &menu = menuSuite(h);
    // Starting the plug-in may already have called this function, so the test compares against a
    // baseline.
    const int before = h.suites().calls("AI Menu Suite", "enableMenuItem");
    menu.enableMenuItem(&target);
    h.failures().inject("AI Menu Suite", "enableMenuItem", sdk::kCantHappenError);
    EXPECT_EQ(menu.enableMenuItem(&target), sdk::kCantHappenError);
    menu.disableMenuItem(&target);
    std::thread other([&] { menu.enableMenuItem(&target); });
    other.join();
    // The plain call and the injected failure make two. The call from the other thread is turned
    // away before it is counted.
    EXPECT_EQ(h.suites().calls("AI Menu Suite", "enableMenuItem"), before + 2)
        << "failed calls count, calls refused on other threads do not";
    EXPECT_GE(h.suites().calls("AI Menu Suite", "disableMenuItem"), 1);
    // Asking about an unknown function or suite gives 0 and is not an error.
    EXPECT_EQ(h.suites().calls("AI Menu Suite", "noSuchFunction"), 0);
    EXPECT_EQ(h.suites().calls("No Such Suite", "enableMenuItem"), 0);
}

TEST_F(HostFixture, AlertsAreRecordedAndPrintedAndFolderDialogsAnswered)
{
    host::Host &h = startedHost();
    const sdk::UserSuite &user = *sdk::suites().user;
    EXPECT_EQ(user.errorAlert(ai::UnicodeString("Error running\n\nGrün")), sdk::kNoError);
    EXPECT_EQ(user.warningAlert(ai::UnicodeString("careful")), sdk::kNoError);
    ASSERT_EQ(h.alerts().all().size(), 2u);
    EXPECT_EQ(h.alerts().all()[0].text, "Error running\n\nGrün");
    // The record keeps the real line breaks, but the printed form writes them as \n so that an
    // alert stays on one line.
    EXPECT_NE(printed.str().find("alert (error): Error running\\n\\nGrün\n"), std::string::npos);

    h.alerts().queueFolderAnswer("/tmp/target");
    // An empty answer stands for a user who cancels. Answers are used in the order they were
    // queued.
    h.alerts().queueFolderAnswer(std::nullopt);
    ai::FilePath folder;
    EXPECT_EQ(user.chooseFolder(ai::UnicodeString("Select Target Folder"), &folder), sdk::kNoError);
    EXPECT_EQ(folder.utf8(), "/tmp/target");
    // A cancelled dialog is reported as an error code, so callers have to check the result before
    // using the folder.
    EXPECT_EQ(user.chooseFolder(ai::UnicodeString("Select Target Folder"), &folder),
              sdk::kUserCanceledError);
    EXPECT_EQ(user.chooseFolder(ai::UnicodeString("Select Target Folder"), &folder),
              sdk::kUserCanceledError)
        << "no answer and no prompt: cancelled";
    EXPECT_EQ(user.revealFolder(ai::FilePath::FromUTF8("/tmp/target")), sdk::kNoError);
    EXPECT_EQ(h.alerts().revealed(), (std::vector<std::string>{"/tmp/target"}));
}

TEST_F(HostFixture, MemoryHandlesHoldTheirBytesUntilDisposed)
{
    host::Host &h = startedHost();
    const sdk::MdMemorySuite &memory = *sdk::suites().mdMemory;
    sdk::MemoryHandle handle = nullptr;
    ASSERT_EQ(memory.newMemory(16, &handle), sdk::kNoError);
    void *data = nullptr;
    std::int32_t size = 0;
    EXPECT_EQ(memory.getMemoryPointer(handle, &data), sdk::kNoError);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(memory.getMemorySize(handle, &size), sdk::kNoError);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(memory.disposeMemory(handle), sdk::kNoError);
    // The host remembers which handles are live, so disposing one twice is refused with a code.
    EXPECT_EQ(memory.disposeMemory(handle), sdk::kBadHandleError);
    EXPECT_FALSE(h.isMemory(handle));
}

} // namespace
