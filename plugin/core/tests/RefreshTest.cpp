// The automatic refresh as the host drives it: the plug-in object linked into this process with a
// tool table of the test's own, whose refreshes note what they find and change the document as a
// refresh of dynamic texts does (every time). Timers run on the host's manual clock.

#include "plugin/core/PluginTool.h"

#include "PluginHostTest.h"

#include "host/model/Document.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Messages.h"
#include "sdk/Plugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What a refresh of the probe found when it ran.
struct Seen
{
    int contextDepth = 0;
    bool silent = false;
    int undoKind = 0;
};

std::vector<Seen> probeRuns;
std::vector<std::string> refreshed; // the refreshes that ran, in order
bool throwingRefreshThrows = false;
int throwingRefreshRuns = 0;

host::model::Document *currentDocument()
{
    return host::DocumentModule::installed()->documents().documents().current();
}

// Renames the art "Stamp ..." after the number of this run, as the dynamic texts are written
// anew at every refresh.
void probeRefresh()
{
    host::model::UndoJournal &journal =
        host::DocumentModule::installed()->documents().documents().journal();
    probeRuns.push_back(
        {host::Host::current()->context().depth(), journal.silent(), journal.kind()});
    refreshed.push_back("Probe");
    host::model::Document &doc = *currentDocument();
    host::model::Art *stamp = nullptr;
    doc.forEachArt([&](const host::model::Art &art) {
        if (doc.name(art).rfind("Stamp", 0) == 0)
            stamp = const_cast<host::model::Art *>(&art);
    });
    if (stamp != nullptr)
        doc.setName(*stamp, "Stamp " + std::to_string(probeRuns.size()));
}

void throwingRefresh()
{
    ++throwingRefreshRuns;
    refreshed.push_back("Throwing");
    if (throwingRefreshThrows)
        throw std::runtime_error("refresh blew up");
}

} // namespace

std::span<const PluginTool> pluginTools()
{
    static const std::vector<PluginTool> tools = {
        {.name = "Probe", .refresh = {.order = 2, .run = &probeRefresh}},
        {.name = "Without refresh"},
        {.name = "Throwing", .refresh = {.order = 1, .run = &throwingRefresh}}};
    return tools;
}

namespace {

constexpr std::int64_t second = 60;         // ticks
constexpr std::int64_t fiveMinutes = 18000; // the long timer's period

class RefreshTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        probeRuns.clear();
        refreshed.clear();
        throwingRefreshThrows = false;
        throwingRefreshRuns = 0;
        startLinked(&PluginMain);
    }

    void openStamped() { open(documentOf({pathArt("Stamp", {0, 100, 50, 0})})); }

    int refreshes() const { return static_cast<int>(probeRuns.size()); }
    bool shortTimerActive() { return host().timers().find("Quillset Short Timer")->active; }
    void fire(const std::string &timer)
    {
        const std::string out = run("fire " + timer);
        ASSERT_EQ(out.find("error"), std::string::npos) << out;
    }
    void saving() { host().notify(sdk::kDocumentWritePreprocessNotifier); }
    bool modified() { return currentDocument()->modified(); }
    std::string stampName() { return dump().at("layers").at(0).at("art").at(0).value("name", ""); }
};

TEST_F(RefreshTest, AChangeIsFollowedByOneRefreshASecondLaterAndNoneAfterIt)
{
    openStamped();
    host().advance(5 * second);
    EXPECT_EQ(refreshes(), 0) << "opening changed nothing";

    run("select Stamp"); // a change: the host announces it after the command
    EXPECT_TRUE(shortTimerActive());
    host().advance(second - 1);
    EXPECT_EQ(refreshes(), 0);
    host().advance(1);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_FALSE(shortTimerActive());
    EXPECT_EQ(stampName(), "Stamp 1");

    // The refresh changed the document itself, silently: that is no change of the user's, so
    // nothing switches the short timer on again, however long the clock runs.
    host().advance(10 * second);
    EXPECT_EQ(refreshes(), 1);
    host().advance(4 * 60 * second - 20);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_FALSE(shortTimerActive());

    // The next change brings the next refresh.
    run("deselect");
    host().advance(second);
    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(stampName(), "Stamp 2");
}

TEST_F(RefreshTest, TheLongTimerRefreshesEveryFiveMinutes)
{
    openStamped();
    host().advance(fiveMinutes - 1);
    EXPECT_EQ(refreshes(), 0);
    host().advance(1);
    EXPECT_EQ(refreshes(), 1);
    host().advance(fiveMinutes);
    EXPECT_EQ(refreshes(), 2);
    EXPECT_FALSE(shortTimerActive());
}

TEST_F(RefreshTest, SavingWritesTheRefreshedDocument)
{
    openStamped();
    const std::filesystem::path file = folder() / "saved.ai";
    const std::string out = run("save \"" + file.string() + "\"");
    ASSERT_NE(out.find("saved"), std::string::npos) << out;
    EXPECT_EQ(refreshes(), 1);
    std::ifstream in(file);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(written.find("\"Stamp 1\""), std::string::npos) << written;
    EXPECT_FALSE(modified());
}

TEST_F(RefreshTest, RunsInTheApplicationContextWithASilentUndoContextOfKindOne)
{
    openStamped();
    fire("Quillset Long Timer");
    saving(); // the framework pushes a context of its own around a notification
    ASSERT_EQ(refreshes(), 2);
    EXPECT_EQ(probeRuns[0].contextDepth, 1);
    EXPECT_EQ(probeRuns[1].contextDepth, 2);
    for (const Seen &seen : probeRuns) {
        EXPECT_TRUE(seen.silent);
        EXPECT_EQ(seen.undoKind, 1);
    }
    EXPECT_EQ(host().context().depth(), 0);
    // The handle taken before the refresh is given back after it, once per refresh.
    EXPECT_EQ(host().context().restores(), 2);
}

TEST_F(RefreshTest, ACleanDocumentStaysCleanAndAModifiedOneModified)
{
    openStamped();
    const std::string historyBefore = history();
    for (int i = 0; i < 5; ++i) {
        fire("Quillset Short Timer");
        saving();
    }
    EXPECT_EQ(refreshes(), 10);
    EXPECT_FALSE(modified());
    EXPECT_EQ(history(), historyBefore);

    // A change of the user's: one undo step, the document modified.
    asHostMessage([] { currentDocument()->setModified(true); });
    const std::string historyModified = history();
    for (int i = 0; i < 5; ++i)
        fire("Quillset Long Timer");
    EXPECT_TRUE(modified());
    EXPECT_EQ(history(), historyModified);
    EXPECT_EQ(stampName(), "Stamp 15");
}

// Each early end of the refresh: the tools' refreshes do not run and the document is as it was.
struct SkipCase
{
    const char *name;
    bool document = true;        // a document is open
    const char *suite = nullptr; // a host operation that fails at every call
    const char *function = nullptr;
    bool editingSymbol = false; // a symbol's definition is being edited
};

class RefreshSkipTest : public RefreshTest, public testing::WithParamInterface<SkipCase>
{};

TEST_P(RefreshSkipTest, ChangesNothing)
{
    const SkipCase &c = GetParam();
    std::string before;
    if (c.document) {
        json doc = documentOf({pathArt("Stamp", {0, 100, 50, 0})});
        doc["symbols"] = json::array({{{"name", "Mark"}, {"definition", {{"type", 1}}}}});
        open(doc);
        if (c.editingSymbol)
            run("edit-symbol Mark");
        before = dump().dump();
    }
    if (c.suite != nullptr)
        host().failures().inject(c.suite, c.function, sdk::kCantHappenError,
                                 host::FailureInjector::kAlways);
    fire("Quillset Long Timer");
    fire("Quillset Short Timer");
    saving();
    EXPECT_EQ(refreshes(), 0);
    EXPECT_EQ(throwingRefreshRuns, 0);
    if (c.document) {
        EXPECT_EQ(dump().dump(), before);
    }
    EXPECT_EQ(host().context().depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refresh, RefreshSkipTest,
    testing::Values(
        SkipCase{.name = "NoDocument", .document = false},
        SkipCase{
            .name = "FailedDocumentRead", .suite = "AI Document Suite", .function = "getDocument"},
        SkipCase{.name = "FailedModifiedFlagRead",
                 .suite = "AI Document Suite",
                 .function = "getDocumentModified"},
        SkipCase{.name = "SymbolBeingEdited", .editingSymbol = true},
        SkipCase{.name = "FailedSymbolEditingQuery",
                 .suite = "AI Symbol Suite",
                 .function = "isEditingSymbol"},
        SkipCase{
            .name = "FailedContextPush", .suite = "AI Context Suite", .function = "pushAppContext"},
        SkipCase{
            .name = "FailedUndoKind", .suite = "AI Undo Suite", .function = "setUndoContextKind"},
        SkipCase{.name = "FailedSilentUndo", .suite = "AI Undo Suite", .function = "setSilent"}),
    [](const testing::TestParamInfo<SkipCase> &info) { return std::string(info.param.name); });

TEST_F(RefreshTest, WithoutARestoreHandleTheRefreshStillRuns)
{
    openStamped();
    host().failures().inject("AI Context Suite", "getRestoreContext", sdk::kCantHappenError);
    fire("Quillset Long Timer");
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(host().context().restores(), 0);
    EXPECT_EQ(host().context().depth(), 0);
}

TEST_F(RefreshTest, TheRefreshesRunInTheOrderTheToolsDeclareNotTheTablesOrder)
{
    openStamped();
    fire("Quillset Long Timer");
    EXPECT_EQ(refreshed, (std::vector<std::string>{"Throwing", "Probe"}));
}

TEST_F(RefreshTest, AThrowingToolRefreshIsLoggedAndTheOthersStillRun)
{
    openStamped();
    throwingRefreshThrows = true;
    fire("Quillset Short Timer");
    saving();
    EXPECT_EQ(throwingRefreshRuns, 2);
    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(host().context().depth(), 0);
    EXPECT_FALSE(modified());
}

} // namespace
