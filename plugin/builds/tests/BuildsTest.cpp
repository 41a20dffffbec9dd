// Each plug-in build started and stopped by the stand-in host: versions, log, menus, timers and
// notifiers as the host sees them.

#include "TempFolder.h"

#include "host/core/Host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Loads each built plug-in bundle into a host created by the test, then compares what that host
// recorded (menu items, timers, notifiers, error codes) and what the plug-in logged with expected
// tables. The fixture redirects TMPDIR to a folder of its own before a plug-in starts, so each
// test reads a fresh log. Bundles and logs are named by year while hosts take a major version; the
// two differ by 1996, so major 30 goes with the 2026 bundle. The parameterised suites further down
// repeat the checks over versions and over the menu table of each build.
fs::path pluginFile(int year)
{
    return fs::path(QUILLSET_EXTENSIONS_DIR) / ("quillset-" + std::to_string(year) + ".aip");
}

// The log's lines without the time stamp: "[info] Starting the plugin".
std::vector<std::string> logLines(const fs::path &file)
{
    // Matches a bracketed date and time, one space, and captures the rest, level tag included.
    static const std::regex stamp(R"(^\[[0-9-]+ [0-9:.]+\] (.*)$)");
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // A line without the expected stamp is kept whole, so it shows up in the comparison
        // instead of vanishing.
        lines.push_back(std::regex_match(line, match, stamp) ? match[1].str() : line);
    }
    return lines;
}

class BuildTest : public testing::Test
{
protected:
    // This has to happen before a plug-in is loaded, because logFile() looks for the log under
    // this folder. TearDown removes the variable and does not put back an earlier value.
    void SetUp() override { setenv("TMPDIR", temp.path().c_str(), 1); }
    void TearDown() override { unsetenv("TMPDIR"); }

    // Has to agree with the path the plug-in forms itself. The year is part of the name, so two
    // builds don't share a log: 2026 gives Quillset/plugin-2026-Intel.txt.
    fs::path logFile(int year) const
    {
        return temp.path() / "Quillset" / ("plugin-" + std::to_string(year) + "-Intel.txt");
    }
    // The host gets a pointer to the fixture's stream, which outlives the hosts made inside the
    // test bodies. Tests append its text to their failure messages.
    host::HostOptions options(int major)
    {
        host::HostOptions o;
        o.major = major;
        o.out = &hostOutput;
        return o;
    }

    TempFolder temp;
    std::ostringstream hostOutput;
};

// The version line is left out because it depends on the year and is written once per process,
// while these lines come with each startup.
const std::vector<std::string> startupLines = {
    "[info] Starting the plugin", "[info]  - adding menu items", "[info]  - creating timers",
    "[info]  - creating notifiers", "[info]  - done"};
const std::vector<std::string> shutdownLines = {
    "[info] Stopping the plugin", "[info]  - stopping timers", "[info]  - releasing notifiers",
    "[info]  - finalizing", "[info]  - done"};

// Joins the groups in the order given, so an expected log reads as a list of phases; a single line
// is passed as a group of one.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The timer pointers are read again after shutdown(), so those checks stay inside the block where
// the host lives. The log is compared after the host is gone.
TEST_F(BuildTest, StartupAndShutdownInOrder)
{
    {
        host::Host host(options(30));
        ASSERT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kNoError) << hostOutput.str();

        const sdk::TimerObject *longTimer = host.timers().find("Quillset Long Timer");
        const sdk::TimerObject *shortTimer = host.timers().find("Quillset Short Timer");
        ASSERT_NE(longTimer, nullptr);
        ASSERT_NE(shortTimer, nullptr);
        // Periods are in ticks of a sixtieth of a second: 18000 / 60 = 300 seconds, or five
        // minutes, against one second for the short timer.
        EXPECT_EQ(longTimer->period, 18000);
        EXPECT_TRUE(longTimer->active);
        EXPECT_EQ(shortTimer->period, 60);
        // The short timer is created switched off; a document change turns it on, as
        // ShortTimerRunsOnceAfterADocumentChange shows.
        EXPECT_FALSE(shortTimer->active);

        std::vector<std::pair<std::string, std::string>> notifiers;
        for (const auto &notifier : host.notifiers().all()) {
            notifiers.emplace_back(notifier->name, notifier->type);
            EXPECT_TRUE(notifier->active) << notifier->name;
        }
        // Comparing whole vectors fixes the number and order of the notifiers as well as their
        // names. The index checks after shutdown rely on this order.
        EXPECT_EQ(
            notifiers,
            (std::vector<std::pair<std::string, std::string>>{
                {"Quillset App Started Notifier", "AI Application Started Notifier"},
                {"Quillset Document Saving Notifier", "AI Document Write Preprocess Notifier"},
                {"Quillset Document Activating Notifier", "AI Document Changed Notifier"}}));

        host.shutdown();
        EXPECT_FALSE(longTimer->active);
        EXPECT_FALSE(shortTimer->active);
        // Entries 1 and 2 are the saving and activating notifiers from the list above; the
        // application started notifier at 0 is not checked here.
        EXPECT_FALSE(host.notifiers().all()[1]->active);
        EXPECT_FALSE(host.notifiers().all()[2]->active);
    }
    // The complete log is compared, so one extra warning or a swapped step fails the test.
    EXPECT_EQ(logLines(logFile(2026)),
              concat({{"[info] Quillset Plugin version 2.3.5, running on Illustrator 2026 (Intel "
                       "processor)"},
                      startupLines,
                      shutdownLines}));
}

TEST_F(BuildTest, SecondStartupInTheProcessKeepsTheLog)
{
    // Keep the library loaded between the two hosts, and start it a second time by its entry.
    // It stays loaded to the end of the process, as a host keeps it: the process-wide logger
    // it made lives on.
    void *library = dlopen(pluginFile(2026).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The lookup by plain name needs the bundle to export its entry unmangled, that is with C
    // linkage.
    auto *entry = reinterpret_cast<sdk::PluginMainFunction *>(dlsym(library, "PluginMain"));
    ASSERT_NE(entry, nullptr);
    {
        // addPlugin() takes the entry found above, so both hosts run the same loaded code and
        // share its process-wide state.
        host::Host host(options(30));
        ASSERT_EQ(host.addPlugin("first", entry), sdk::kNoError) << hostOutput.str();
        host.shutdown();
    }
    {
        host::Host host(options(30));
        ASSERT_EQ(host.addPlugin("second", entry), sdk::kNoError) << hostOutput.str();
        host.shutdown();
    }
    // The version line is expected once but the startup and shutdown lines twice: the second start
    // adds to the log and neither empties it nor writes the heading again.
    EXPECT_EQ(logLines(logFile(2026)),
              concat({{"[info] Quillset Plugin version 2.3.5, running on Illustrator 2026 (Intel "
                       "processor)"},
                      startupLines,
                      shutdownLines,
                      startupLines,
                      shutdownLines}));
}

TEST_F(BuildTest, LogFolderThatCannotBeMadeLeavesStartupWorking)
{
    // A plain file with the folder's name makes creating the log folder fail. The temporary stream
    // closes at the end of the statement, so the file is in place before the plug-in loads.
    std::ofstream(temp.path() / "Quillset") << "a file in the way";
    host::Host host(options(30));
    EXPECT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kNoError) << hostOutput.str();
    // The short timer is created after the menus and the long timer, so finding it shows that
    // startup went on without a log.
    EXPECT_NE(host.timers().find("Quillset Short Timer"), nullptr);
}

// The failure hits acquiring the suite, not a call through it. No log file and no menu item may
// exist afterwards, so suites have to be acquired before either is made.
TEST_F(BuildTest, FailingSuiteStopsStartupWithItsCodeAndNoLog)
{
    host::Host host(options(30));
    host.failures().inject("AI Timer Suite", host::FailureInjector::kAcquire,
                           sdk::kBadParameterError);
    EXPECT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kBadParameterError);
    EXPECT_FALSE(fs::exists(logFile(2026)));
    EXPECT_TRUE(host.menus().items().empty());
}

TEST_F(BuildTest, FailingRegistrationIsLoggedAndReturned)
{
    host::Host host(options(30));
    // Here the suite is acquired normally and its addTimer call fails, so the log is already open
    // and can record the error.
    host.failures().inject("AI Timer Suite", "addTimer", sdk::kBadParameterError);
    EXPECT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kBadParameterError);
    const auto lines = logLines(logFile(2026));
    // Six lines are the version, the start, the menu step, the timer step and the two errors. The
    // check also keeps end() - 2 inside the vector.
    ASSERT_GE(lines.size(), 6u);
    // The failing step logs first, then the startup as a whole. Both give the code in decimal, as
    // four characters and in hex: 1346458189 is 0x5041524d, whose bytes 50 41 52 4d spell PARM.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "[error] Exception is thrown while setting long timer, error code: 1346458189 "
                  "('PARM' (0x5041524d))",
                  "[error] StartupPlugin() failed with error 1346458189: Error while setting long "
                  "timer 'PARM' (0x5041524d)"}));
    // What was registered before the failure stays with the host.
    EXPECT_FALSE(host.menus().items().empty());
    // The long timer is added first, so its failure ends startup before the short one is tried.
    EXPECT_EQ(host.timers().find("Quillset Short Timer"), nullptr);
}

// The first row of the menu table is the Conical Label submenu, which is why the messages name it.
// Timers come after menus, so none may exist.
TEST_F(BuildTest, FailingMenuItemEndsStartupAtTheFirstRow)
{
    host::Host host(options(30));
    host.failures().inject("AI Menu Suite", "addMenuItem", sdk::kCantHappenError);
    EXPECT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kCantHappenError);
    const auto lines = logLines(logFile(2026));
    // Needed before the index below, as size() - 2 would wrap round on a shorter log.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "[error] Exception is thrown while adding conical label submenu, error code: "
              "1128353364 ('CANT' (0x43414e54))");
    EXPECT_EQ(lines.back(), "[error] StartupPlugin() failed with error 1128353364: Error while "
                            "adding conical label submenu 'CANT' (0x43414e54)");
    EXPECT_EQ(host.timers().find("Quillset Long Timer"), nullptr);
}

TEST_F(BuildTest, ShortTimerRunsOnceAfterADocumentChange)
{
    host::Host host(options(30));
    ASSERT_EQ(host.loadPlugin(pluginFile(2026)), sdk::kNoError) << hostOutput.str();
    sdk::TimerObject *shortTimer = host.timers().find("Quillset Short Timer");
    ASSERT_NE(shortTimer, nullptr);

    // Two full periods pass without effect because the timer is still switched off.
    host.advance(120);
    EXPECT_FALSE(shortTimer->active);
    // The answer 1 matches the single notifier registered for this type.
    EXPECT_EQ(host.notify("AI Document Changed Notifier"), 1);
    EXPECT_TRUE(shortTimer->active);
    host.advance(60); // fires once and switches itself off
    EXPECT_FALSE(shortTimer->active);
    EXPECT_TRUE(host.timers().find("Quillset Long Timer")->active);
    // Every context pushed while handling the notification and the timer has been popped again.
    EXPECT_EQ(host.context().depth(), 0);
}

// --- versions --------------------------------------------------------------------------------

class BuildVersionTest : public BuildTest, public testing::WithParamInterface<int>
{};

// Tries the build in each of the other eight versions from 22 to 30 and expects no menu items,
// timers or log from any of them.
TEST_P(BuildVersionTest, StartsInNoOtherVersion)
{
    // A newer host still serves this build's suite versions, so the build itself refuses it
    // with !VER. An older host may not know them yet and refuse the suites first, or the build
    // refuses the host: either way nothing of the plug-in's own is made.
    const int major = GetParam();
    // Major 22 gives 2018 and major 30 gives 2026.
    const int year = major + 1996;
    for (int other = 22; other <= 30; ++other) {
        if (other == major)
            continue;
        // A new host for each round, so nothing left from one refusal can influence the next.
        host::Host host(options(other));
        const sdk::ErrorCode result = host.loadPlugin(pluginFile(year));
        if (other > major)
            EXPECT_EQ(result, sdk::kBadHostVersionError) << "in " << other << hostOutput.str();
        else
            EXPECT_NE(result, sdk::kNoError) << "in " << other;
        EXPECT_TRUE(host.menus().items().empty()) << "in " << other;
        EXPECT_TRUE(host.timers().all().empty()) << "in " << other;
        // At most the framework's own notifier.
        EXPECT_LE(host.notifiers().all().size(), 1u) << "in " << other;
    }
    // All rounds share one folder, so a single check after the loop covers a log written in any of
    // them.
    EXPECT_FALSE(fs::exists(logFile(year)));
}

TEST_P(BuildVersionTest, WritesItsYearIntoTheLog)
{
    const int major = GetParam();
    const int year = major + 1996;
    {
        // The host ends with this block, so the log is read after the plug-in has been shut down.
        host::Host host(options(major));
        ASSERT_EQ(host.loadPlugin(pluginFile(year)), sdk::kNoError) << hostOutput.str();
    }
    const auto lines = logLines(logFile(year));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[info] Quillset Plugin version 2.3.5, running on Illustrator " +
                                 std::to_string(year) + " (Intel processor)");
}

// Range() leaves out its upper end, so the suite runs for majors 22 to 30.
INSTANTIATE_TEST_SUITE_P(Builds, BuildVersionTest, testing::Range(22, 31),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Illustrator" + std::to_string(info.param);
                         });

// Both numbers are major versions; the test turns the build into a year to find its bundle.
struct VersionPair
{
    int build;
    int host;
};

class WrongVersionTest : public BuildTest, public testing::WithParamInterface<VersionPair>
{};

// Stricter than StartsInNoOtherVersion, which accepts any error from an older host: here the
// suites are acquired first, so the refusal must carry the version code and leave exactly one
// notifier.
TEST_P(WrongVersionTest, SameSuitesOtherVersionIsRefusedWithBadVersion)
{
    const int year = GetParam().build + 1996;
    {
        host::Host host(options(GetParam().host));
        EXPECT_EQ(host.loadPlugin(pluginFile(year)), sdk::kBadHostVersionError) << hostOutput.str();
        EXPECT_TRUE(host.menus().items().empty());
        EXPECT_TRUE(host.timers().all().empty());
        // Only the framework's own notifier.
        EXPECT_EQ(host.notifiers().all().size(), 1u);
    }
    EXPECT_FALSE(fs::exists(logFile(year)));
}

// Builds in newer hosts, and in older ones whose suite versions agree with the build's.
INSTANTIATE_TEST_SUITE_P(Builds, WrongVersionTest,
                         testing::Values(VersionPair{30, 29}, VersionPair{29, 30},
                                         VersionPair{28, 27}, VersionPair{27, 28},
                                         VersionPair{22, 30}, VersionPair{24, 25},
                                         VersionPair{26, 27}),
                         [](const testing::TestParamInfo<VersionPair> &info) {
                             return "Build" + std::to_string(info.param.build) + "InHost" +
                                    std::to_string(info.param.host);
                         });

// --- menus -----------------------------------------------------------------------------------

struct Item
{
    std::string group;
    std::string text;
    std::string name;
    // Kept as the raw number given to the host, so a changed option bit shows up as a different
    // row.
    int options;
    std::string rule; // "S/T", empty without a rule; "> group" for a submenu
    // Compares all five fields, which lets a row be checked with one EXPECT_EQ.
    bool operator==(const Item &) const = default;
};

// GoogleTest uses this to print a differing row; without it a failure would show the object's raw
// bytes.
std::ostream &operator<<(std::ostream &out, const Item &item)
{
    return out << item.group << " | " << item.text << " | " << item.name << " | " << item.options
               << " | " << item.rule;
}

// Flattens the host's menu objects into plain rows, in registration order, so they can be compared
// with the tables below.
std::vector<Item> registeredItems(const host::Host &host)
{
    std::vector<Item> items;
    // The cast drops const just to call menus(); the loop only reads.
    for (const auto &item : const_cast<host::Host &>(host).menus().items()) {
        std::string rule;
        // A submenu takes precedence over a rule, and an item with neither keeps an empty text. An
        // item with ifSelection 16 and ifStateTrue 0 becomes "16/0".
        if (item->submenu != nullptr)
            rule = "> " + item->submenu->name;
        else if (item->rule)
            rule = std::to_string(item->rule->ifSelection) + "/" +
                   std::to_string(item->rule->ifStateTrue);
        items.push_back({item->group->name, item->text, item->name, item->options, rule});
    }
    return items;
}

// The rows stand in registration order, which the test compares too. A submenu's own row comes
// before the rows that use its name as their group.
const std::vector<Item> commonItems = {
    {"Objects Paths", "Conical Label", "", 0, "> com.tessel.ConicalLabel"},
    {"com.tessel.ConicalLabel", "Make From Selection...", "Quillset Conical Label From Selection",
     1, ""},
    {"com.tessel.ConicalLabel", "Make From Selected Artboard...",
     "Quillset Conical Label From Artboard", 1, ""},
    {"Edit Text", "", "", 4, ""},
    {"Edit Text", "Rename Everything...", "Quillset Rename Everything", 0, "0/64"},
    {"Object Utilities", "Convert Selection to Artboards...",
     "Quillset Convert Selection to Artboards", 0, "-1/0"},
    {"SelectExternal", "", "", 4, ""},
    {"SelectExternal", "Select By Name...", "Quillset Select By Name", 0, "0/64"},
    {"Type Plugins2", "Merge Texts...", "Quillset Merge Texts", 0, "16/0"},
};
const Item collectResources = {"Export Document", "Collect Resources...",
                               "Quillset Collect Resources", 0, "0/64"};
// Kept apart from commonItems because the Collect Resources row goes between the two in builds
// that have it.
const std::vector<Item> colorBarItems = {
    {"Type Plugins2", "Dynamic Texts...", "Quillset Dynamic Texts", 0, "0/64"},
    {"Objects Paths", "Color Bar", "", 0, "> com.tessel.Quillset.Colorbar"},
    {"com.tessel.Quillset.Colorbar", "Color Bar Parameters...", "Quillset Color Bar Parameters", 1,
     ""},
    {"com.tessel.Quillset.Colorbar", "", "", 4, ""},
    {"com.tessel.Quillset.Colorbar", "Update All Color Bars", "Quillset Update All Color Bars", 0,
     "0/64"},
    {"com.tessel.Quillset.Colorbar", "", "", 4, ""},
    {"com.tessel.Quillset.Colorbar", "Create Simple Color Bar", "Quillset Create Simple Color Bar",
     1, ""},
    {"com.tessel.Quillset.Colorbar", "Create 40/80/100 Color Bar",
     "Quillset Create 40-80-100 Color Bar", 1, ""},
};
const std::vector<Item> sameFontItems = {
    {"Same", "Font", "", 4, ""},
    {"Same", "Font Family", "", 0, "16/0"},
    {"Same", "Font Family and Size", "", 0, "16/0"},
    {"Same", "Font Family, Size and Everything", "", 0, "16/0"},
};

struct MenuCase
{
    int major;
    std::vector<Item> items;
};

class BuildMenuTest : public BuildTest, public testing::WithParamInterface<MenuCase>
{};

// Starts the build in its own host version and compares the menu row by row.
TEST_P(BuildMenuTest, RegistersTheBuildsMenuTable)
{
    host::Host host(options(GetParam().major));
    ASSERT_EQ(host.loadPlugin(pluginFile(GetParam().major + 1996)), sdk::kNoError)
        << hostOutput.str();
    const std::vector<Item> items = registeredItems(host);
    // A different count stops the test here, so the loop can't read past the end of the expected
    // table.
    ASSERT_EQ(items.size(), GetParam().items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], GetParam().items[i]) << "row " << i + 1;
}

// Puts the optional rows where the builds register them: Collect Resources after the 9 common
// rows, the font rows after the 8 colour bar rows. With both switches that makes 9 + 1 + 8 + 4 =
// 22 rows, with collect alone 18.
std::vector<Item> menuOf(bool collect, bool sameFont)
{
    std::vector<Item> items = commonItems;
    if (collect)
        items.push_back(collectResources);
    items.insert(items.end(), colorBarItems.begin(), colorBarItems.end());
    if (sameFont)
        items.insert(items.end(), sameFontItems.begin(), sameFontItems.end());
    return items;
}

// Collect Resources is expected from major 25 on and the font items up to major 25, so 25 is the
// one build with both.
INSTANTIATE_TEST_SUITE_P(Builds, BuildMenuTest,
                         testing::Values(MenuCase{30, menuOf(true, false)},
                                         MenuCase{29, menuOf(true, false)},
                                         MenuCase{28, menuOf(true, false)},
                                         MenuCase{27, menuOf(true, false)},
                                         MenuCase{26, menuOf(true, false)},
                                         MenuCase{25, menuOf(true, true)},
                                         MenuCase{24, menuOf(false, true)},
                                         MenuCase{23, menuOf(false, true)},
                                         MenuCase{22, menuOf(false, true)}),
                         [](const testing::TestParamInfo<MenuCase> &info) {
                             return "Illustrator" + std::to_string(info.param.major);
                         });

} // namespace
