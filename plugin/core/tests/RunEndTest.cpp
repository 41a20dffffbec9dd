// The end of a tool run against the stand-in host: keeps the run's changes as one named undo
// step or rolls them back, once whatever is called after, and never throws. The document and
// its undo history are the host's; the undo and document suites are wrapped to count the calls.

#include "plugin/core/RunEnd.h"
#include "plugin/core/SdkIncludes.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every undo and synchronise call of the plug-in, in order, before it goes to the host.
std::vector<std::string> calls;
// Copies of the host's tables. The wrapping lambdas capture nothing, so they reach the real
// functions through these.
sdk::UndoSuite realUndo;
sdk::DocumentSuite realDocument;

struct Case
{
    std::string name;
    // Runs when the rename is already made; an empty one leaves the end to the destructor of
    // RunEnd.
    std::function<void(RunEnd &)> finish; // what the tool does at its end
    // Compared as a whole list, so a repeated or reordered call fails the case too.
    std::vector<std::string> calls;       // what reaches the host
    bool kept;                            // the rename stays, as one undo step
};

// The steps that throw use a runtime_error in one case and an int in the other, so catching
// standard exceptions alone would not pass.
const Case cases[] = {
    {"CommittedKeepsOnce",
     [](RunEnd &end) {
         // The decision is only carried out by finish(); the end(false) after it must neither undo
         // the kept rename nor add a call.
         end.decide(true);
         end.finish();
         end.end(false);
     },
     {"syncDocument", "setUndoTexts Undo Renaming/Redo Renaming"},
     true},
    {"RollsBackOnce",
     [](RunEnd &end) {
         // The first end settles the run: asking to keep afterwards finds it already rolled back.
         end.end(false);
         end.end(true);
     },
     {"undoChanges", "syncDocument"},
     false},
    {"CommittedButNotKeptRollsBack",
     [](RunEnd &end) {
         // A decision to keep does nothing by itself: the argument of end() overrules it as long
         // as the run has not ended.
         end.decide(true);
         end.end(false);
     },
     {"undoChanges", "syncDocument"},
     false},
    {"TheFirstDecisionCounts",
     [](RunEnd &end) {
         // The later decide(true) is ignored, so finish() rolls back.
         end.decide(false);
         end.decide(true);
         end.finish();
     },
     {"undoChanges", "syncDocument"},
     false},
    {"KeepingWithoutAWholeStateRollsBackAndTells",
     [](RunEnd &end) {
         // The decision to keep stands, but finish() turns it into a roll back, and this is the
         // one case that expects an alert.
         end.decide(true);
         end.setHoldsWholeState(false);
         end.finish();
     },
     {"undoChanges", "syncDocument", "alert"},
     false},
    {"AWholeStateAgainIsKept",
     [](RunEnd &end) {
         // The flag is read when the run ends, not when it is first cleared, so setting it again
         // restores the keep.
         end.decide(true);
         end.setHoldsWholeState(false);
         end.setHoldsWholeState(true);
         end.finish();
     },
     {"syncDocument", "setUndoTexts Undo Renaming/Redo Renaming"},
     true},
    {"LeftWithoutEndingRollsBack", [](RunEnd &) {}, {"undoChanges", "syncDocument"}, false},
    {"AFailingStepIsPassedOverAndTheKeepGoesOn",
     [](RunEnd &end) { end.end(true, {.beforeKeeping = [] { throw std::runtime_error("no"); }}); },
     {"syncDocument", "setUndoTexts Undo Renaming/Redo Renaming"},
     true},
    {"AFailingStepIsPassedOverAndTheRollBackGoesOn",
     [](RunEnd &end) { end.end(false, {.beforeRollingBack = [] { throw 42; }}); },
     {"undoChanges", "syncDocument"},
     false},
    {"ToolStepsRunBeforeTheHostsOnes",
     [](RunEnd &end) { end.end(false, {.beforeRollingBack = [] { calls.push_back("tool"); }}); },
     {"tool", "undoChanges", "syncDocument"},
     false},
};

// GoogleTest picks this up to print the parameter; without it a failure would show the raw bytes
// of the struct.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class RunEndTest : public PluginHostTest, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        startLinked(&PluginMain);
        open(documentOf({pathArt("Box", {0, 100, 50, 0})}), {"Box"});
        // The list outlives each test, so entries from the case before have to go before the
        // wrappers start recording.
        calls.clear();
        sdk::SuitePointers &suites = sdk::suites();
        realUndo = *suites.undo;
        realDocument = *suites.document;
        // Starts as a full copy, so functions that are not wrapped below still go straight to the
        // host.
        undo = realUndo;
        undo.undoChanges = [] {
            calls.push_back("undoChanges");
            return realUndo.undoChanges();
        };
        undo.setUndoTexts = [](const ai::UnicodeString &u, const ai::UnicodeString &r) {
            calls.push_back("setUndoTexts " + u.toUtf8() + "/" + r.toUtf8());
            return realUndo.setUndoTexts(u, r);
        };
        document = realDocument;
        document.syncDocument = [] {
            calls.push_back("syncDocument");
            return realDocument.syncDocument();
        };
        savedUndo = suites.undo;
        savedDocument = suites.document;
        // From here the plug-in's calls go through the wrappers; opening the document above was
        // not recorded.
        suites.undo = &undo;
        suites.document = &document;
    }
    void TearDown() override
    {
        // The replaced tables are members of this fixture, so the host's pointers must be back
        // before it is destroyed, and here even before the base class tears down.
        sdk::suites().undo = savedUndo;
        sdk::suites().document = savedDocument;
        PluginHostTest::TearDown();
    }

    // Renames the selected art, as a tool's run changes the document.
    static void rename()
    {
        sdk::MemoryHandle memory = nullptr;
        std::int32_t count = 0;
        // A failed ASSERT leaves only this function, and the test body goes on to its own checks.
        ASSERT_EQ(sdk::suites().matchingArt->getSelectedArt(&memory, &count), sdk::kNoError);
        void *data = nullptr;
        sdk::suites().mdMemory->getMemoryPointer(memory, &data);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(sdk::suites().art->setArtName(static_cast<sdk::ArtHandle *>(data)[0],
                                                ai::UnicodeString("Renamed")),
                  sdk::kNoError);
        sdk::suites().mdMemory->disposeMemory(memory);
    }

    sdk::UndoSuite undo;
    sdk::DocumentSuite document;
    const sdk::UndoSuite *savedUndo = nullptr;
    const sdk::DocumentSuite *savedDocument = nullptr;
};

TEST_P(RunEndTest, EndsOnce)
{
    const std::string historyBefore = history();
    // RunEnd lives inside this callback, so its destructor has run, still within the host message,
    // before the alerts, calls and history are looked at.
    asHostMessage([&] {
        RunEnd end("Undo Renaming", "Redo Renaming");
        rename();
        GetParam().finish(end);
        // The exempt case ends only in the destructor, which comes after this check.
        EXPECT_TRUE(end.hasEnded() || GetParam().name == "LeftWithoutEndingRollsBack");
    });
    // Alerts are added after the run, so "alert" stands last in the list whenever it was shown;
    // its place tells nothing about the order.
    for (const std::string &alert : alerts()) {
        EXPECT_EQ(alert, RunEnd::kNotKeptText);
        calls.push_back("alert");
    }
    EXPECT_EQ(calls, GetParam().calls);
    const std::string name = dump().at("layers").at(0).at("art").at(0).at("name");
    EXPECT_EQ(name, GetParam().kept ? "Renamed" : "Box");
    // A kept run adds exactly one named step to the history; a rolled back one leaves no trace
    // there, not even an empty step.
    EXPECT_EQ(history(),
              GetParam().kept ? historyBefore + "undo \"Undo Renaming\"\n" : historyBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunEndTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
