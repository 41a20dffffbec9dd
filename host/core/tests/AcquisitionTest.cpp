/*
 * Tests that a plug-in's start-up acquires the suites of its build, that a failure on the way
 * gives them all back, and that shutdown and unload release them. Most tests set the build and the
 * host major, run PluginMain in process and then read the registry's counts. One asks the registry
 * directly, to check names, versions and counts without a plug-in.
 */
#include "host/core/tests/HostFixture.h"

namespace {

class AcquisitionPerBuildTest : public HostFixture, public testing::WithParamInterface<int>
{};

TEST_P(AcquisitionPerBuildTest, BuildStartsInItsOwnHostAndAcquiresItsTable)
{
    const int major = GetParam();
    host::Host &h = startedHost(major);
    EXPECT_TRUE(h.plugins().front()->started);
    // The total is the sum of the counts of all suites, so a suite left out or acquired twice
    // shows here.
    EXPECT_EQ(h.suites().totalAcquired(), 7 + sdk::tableSuiteCount(major));
    // Both suites depend on the build: the first is acquired from 26 on, the second from 27 on.
    // The 0 checks that older builds do not hold them.
    EXPECT_EQ(h.suites().acquiredCount("AI Repeat Suite"), major >= 26 ? 1 : 0);
    EXPECT_EQ(h.suites().acquiredCount("ATE ListStyle Suite"), major >= 27 ? 1 : 0);
    EXPECT_EQ(h.plugins().front()->name, "Test");
    ASSERT_FALSE(h.notifiers().all().empty());
    EXPECT_EQ(h.notifiers().all().front()->name, "Test App Started Notifier");
    EXPECT_EQ(h.notifiers().all().front()->type, "AI Application Started Notifier");
    EXPECT_TRUE(h.plugins().front()->keptLoaded);

    h.shutdown();
    // release() refuses a suite whose count is 0, so this total means that each acquisition was
    // paired with one release.
    EXPECT_EQ(h.suites().totalAcquired(), 0);
    EXPECT_EQ(testplugin::events().back(), "shutdown");
}

// testing::Range leaves out its end, so the majors run from 22 to 30. The values also apply to
// NewestHostServesTheBuildsTable further down, which belongs to the same test suite.
INSTANTIATE_TEST_SUITE_P(Majors, AcquisitionPerBuildTest, testing::Range(22, 31));

// The major the plug-in is built for and the major the host emulates; in each pair below the build
// is the later one.
struct WrongHostCase
{
    int build;
    int host;
};

class WrongHostTest : public HostFixture, public testing::WithParamInterface<WrongHostCase>
{};

// The plug-in's record stays in the list after the failure, which is why front() can be read. The
// total of 0 shows that suites acquired before the failing one were given back.
TEST_P(WrongHostTest, SuiteOfALaterVersionFailsStartUpAndReleasesTheRest)
{
    makeHost(GetParam().host);
    testplugin::settings().sdkMajor = GetParam().build;
    EXPECT_EQ(host->addPlugin("test", &PluginMain), sdk::kSuiteNotFoundError);
    EXPECT_FALSE(host->plugins().front()->started);
    EXPECT_EQ(host->suites().totalAcquired(), 0);
    EXPECT_TRUE(testplugin::events().empty());
    EXPECT_NE(printed.str().find("start-up failed with 'S!FD'"), std::string::npos);
}

// A build newer than the host asks for suite versions the host does not know yet.
INSTANTIATE_TEST_SUITE_P(Pairs, WrongHostTest,
                         testing::Values(WrongHostCase{30, 26}, WrongHostCase{23, 22},
                                         WrongHostCase{29, 28}, WrongHostCase{26, 25}));

// A host also serves the suite versions of the builds made for earlier majors.
TEST_P(AcquisitionPerBuildTest, NewestHostServesTheBuildsTable)
{
    // Here the host stays at 30 and the build varies. Where a suite's version has changed since
    // that build, the request can succeed only through the entry's earlier versions.
    const int major = GetParam();
    makeHost(30);
    testplugin::settings().sdkMajor = major;
    ASSERT_EQ(host->addPlugin("test", &PluginMain), sdk::kNoError) << printed.str();
    EXPECT_EQ(host->suites().totalAcquired(), 7 + sdk::tableSuiteCount(major));
    EXPECT_EQ(host->suites().acquiredCount("AI Repeat Suite"), major >= 26 ? 1 : 0);
    host->shutdown();
    EXPECT_EQ(host->suites().totalAcquired(), 0);
}

TEST_F(HostFixture, FailingSuiteStopsStartUpWithItsCode)
{
    makeHost(30);
    // The injected code differs from kSuiteNotFoundError, so the test shows that start-up passes
    // on the code it got. acquire() returns it before raising the count, hence the 0 for this
    // suite below.
    host->failures().inject("AI Menu Suite", host::FailureInjector::kAcquire,
                            sdk::kNoEditableLayerError);
    EXPECT_EQ(host->addPlugin("test", &PluginMain), sdk::kNoEditableLayerError);
    EXPECT_EQ(host->suites().totalAcquired(), 0);
    EXPECT_EQ(host->suites().acquiredCount("AI Menu Suite"), 0);
    // The injection was used up: a second start-up succeeds.
    EXPECT_EQ(host->addPlugin("again", &PluginMain), sdk::kNoError);
}

TEST_F(HostFixture, DirectAcquisitionChecksNameAndVersion)
{
    host::Host &h = makeHost(24);
    const void *table = nullptr;
    EXPECT_EQ(h.suites().acquire("AI Document Suite", 1019, &table), sdk::kNoError);
    EXPECT_NE(table, nullptr);
    // Host 24 has this suite at 1019, so 1021 is too new. The table from the successful call above
    // must be gone afterwards.
    EXPECT_EQ(h.suites().acquire("AI Document Suite", 1021, &table), sdk::kSuiteNotFoundError);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(h.suites().acquire("AI Repeat Suite", 1002, &table), sdk::kSuiteNotFoundError);
    EXPECT_EQ(h.suites().acquire("AI Nothing Suite", 1, &table), sdk::kSuiteNotFoundError);
    EXPECT_EQ(h.suites().acquire("ATE TextFrame Suite", 101, &table), sdk::kNoError);
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(h.suites().release("AI Document Suite", 1019), sdk::kNoError);
    // The release before this one brought the count to 0, so this one is refused although the
    // version is offered.
    EXPECT_EQ(h.suites().release("AI Document Suite", 1019), sdk::kSuiteNotFoundError);

    // Earlier versions: those of 22 and 23 are served by 24, under the one table.
    const void *earlier = nullptr;
    EXPECT_EQ(h.suites().acquire("AI Document Suite", 1016, &earlier), sdk::kNoError);
    EXPECT_EQ(h.suites().acquire("AI Document Suite", 1019, &table), sdk::kNoError);
    EXPECT_EQ(earlier, table);
    // Both versions count on the same entry, so two acquisitions give 2.
    EXPECT_EQ(h.suites().acquiredCount("AI Document Suite"), 2);
    EXPECT_EQ(h.suites().offeredVersion("AI Document Suite"), 1019);
    EXPECT_TRUE(h.suites().offers("AI User Suite", 1015));
    // Versions are matched exactly, not as a range: offering 1015 does not bring in a number near
    // it.
    EXPECT_FALSE(h.suites().offers("AI User Suite", 1017)); // no build asks for it
    EXPECT_FALSE(h.suites().offers("AI User Suite", 1019));
    EXPECT_EQ(h.suites().release("AI Document Suite", 1016), sdk::kNoError);
    // One acquisition is still open here, so the refusal comes from the version and not from the
    // count.
    EXPECT_EQ(h.suites().release("AI Document Suite", 1018), sdk::kSuiteNotFoundError);
}

TEST_F(HostFixture, UnloadReleasesAndReloadAcquiresAgain)
{
    host::Host &h = startedHost(30);
    // Kept for the comparison after the reload, which has to acquire as many suites as the first
    // start-up did.
    const int all = h.suites().totalAcquired();
    h.unloadPlugins();
    EXPECT_EQ(h.suites().totalAcquired(), 0);
    EXPECT_TRUE(h.plugins().front()->unloaded);
    // A message to an unloaded plug-in reloads it first.
    EXPECT_EQ(h.invokeMenuItem(item("Test Modal")), host::Host::Invoked::Went);
    EXPECT_EQ(h.suites().totalAcquired(), all);
    EXPECT_FALSE(h.plugins().front()->unloaded);
}

} // namespace
