// Selection To Artboards against the stand-in host, the tool's code linked into this program:
// reading the selection, applying parameter sets, finishing and the request handler. The runs
// through the menu item and the application, the builds' precision and the log of unreadable
// art are in S2AHostTest.

#include "plugin/tools/s2a/S2AImpl.h"
#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/SelectedElements.h"

#include "plugin/core/Exception.h"

#include "PluginHostTest.h"
#include "sdk/Plugin.h"

#include <protocol/messages.pb.h>

#include <spdlog/spdlog.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The defaults are every option on and no padding, so a test names only the fields it changes, as
// in {.group = false}, and {} stands for the plain run.
struct Params
{
    bool group = true;
    bool name = true;
    bool removeOld = true;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// setParams takes three bools and four doubles by position, so a swapped pair would still compile.
// The "positive" padding case uses four different values and would expose such a swap.
void apply(S2A::S2AImpl &impl, const Params &p)
{
    impl.setParams(p.group, p.name, p.removeOld, p.left, p.top, p.right, p.bottom);
}

// One artboard as the host keeps it.
struct Board
{
    std::string name;
    std::vector<double> position; // left, top, right, bottom

    // Coordinates are compared exactly, without tolerance, so expected values should be exactly
    // representable, as 0.25 and 50.5 are.
    bool operator==(const Board &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a Board when an
// expectation fails.
void PrintTo(const Board &b, std::ostream *out)
{
    *out << "\"" << b.name << "\" " << json(b.position).dump();
}

class S2AImplTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        // The grouping logs every comparison at info level.
        spdlog::set_level(spdlog::level::warn);
        startLinked(&PluginMain);
    }
    // An engaged impl means the test left its run open, perhaps through a failed ASSERT. The host
    // message has to end before the base class tears down. The log level is global to the process,
    // so it is put back for other tests.
    void TearDown() override
    {
        if (impl)
            finish();
        PluginHostTest::TearDown();
        spdlog::set_level(spdlog::level::info);
    }

    // Three artboards, two overlapping elements and one apart, all selected.
    void standardDocument(json more = json::array(), std::vector<std::string> selected = {})
    {
        // Rectangles are left, top, right, bottom with y growing upwards. "left" and "middle"
        // share x 90 to 100 and y 10 to 40, so they group into {0, 50, 150, 0}, while "far"
        // touches neither.
        json art =
            json::array({pathArt("left", {0, 50, 100, 0}), pathArt("middle", {90, 40, 150, 10}),
                         pathArt("far", {400, 400, 410, 390})});
        for (const json &a : more)
            art.push_back(a);
        // Inserting at the front keeps the three standard names first and the caller's extra names
        // after them.
        selected.insert(selected.begin(), {"left", "middle", "far"});
        open(
            documentOf(art, json::array({{{"name", "One"}, {"position", {0, 500, 500, 0}}},
                                         {{"name", "Two"}, {"position", {600, 500, 1100, 0}}},
                                         {{"name", "Three"}, {"position", {1200, 500, 1700, 0}}}})),
            selected);
        remember();
    }

    // Takes the state that rollbacks are compared with. A test that changes the document or
    // selection after opening it must call this again before prepare().
    void remember()
    {
        before = dump();
        historyBefore = history();
    }

    // Prepares the run inside the host message that finish() ends.
    void prepare()
    {
        beginHostMessage();
        // impl is engaged before its prepare() can throw, so finish() and TearDown can still close
        // the host message after a failure.
        impl.emplace();
        impl->prepare();
    }

    // Destroys the run while its host message is still open, then ends the message. Unless the run
    // was decided with true, the tests expect the document and history to be as they were before
    // prepare().
    void finish()
    {
        impl.reset();
        endHostMessage();
    }

    // Reads a fresh dump on each call and keeps the host's artboard order, which the tests compare
    // too. A missing key throws through at() instead of passing as an empty value.
    std::vector<Board> boards()
    {
        std::vector<Board> result;
        const json document = dump();
        for (const json &board : document.at("artboards"))
            result.push_back({board.at("name"), board.at("position").get<std::vector<double>>()});
        return result;
    }

    // Engaged from prepare() to finish(); TearDown reads it to tell whether a run is still open.
    std::optional<S2A::S2AImpl> impl;
    json before;
    std::string historyBefore;
};

TEST_F(S2AImplTest, ReadsTheFullySelectedArtWithItsNameAndBounds)
{
    // Only one of the group's two paths is selected, so the group is not fully selected and the
    // result holds "inside" itself, not "Group".
    open(documentOf(json::array({pathArt("upward", {10, 50, 20, 40}),
                                 groupArt("Group", json::array({pathArt("inside", {0, 5, 1, 0}),
                                                                pathArt("other", {3, 5, 4, 0})})),
                                 pathArt("unselected", {30, 5, 40, 0})})),
         {"upward", "inside"});
    std::vector<S2A::Element> elements;
    asHostMessage([&] { elements = S2A::selectedElements(); });
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name.toUtf8(), "upward");
    // The name was checked just above, so reusing it here leaves the bounds as the part under
    // test.
    EXPECT_EQ(elements[0], (S2A::Element{{10, 50, 20, 40}, elements[0].name}));
    EXPECT_EQ(elements[1].name.toUtf8(), "inside");
    // The cast to the Rect base compares the bounds alone and leaves the name out.
    EXPECT_EQ(static_cast<const Rect &>(elements[1]), (Rect{0, 5, 1, 0}));
}

TEST_F(S2AImplTest, AnUnreadableSelectionThrowsWithTheCode)
{
    standardDocument();
    host().failures().inject("AI Matching Art Suite", "getSelectedArt", sdk::kNoDocumentError);
    asHostMessage([] {
        try {
            S2A::selectedElements();
            FAIL() << "no exception";
        } catch (const Exception &e) {
            // The error code appears both as four characters and in hex: 'D' is 44, 'O' 4f, 'C' 43
            // and '?' 3f.
            EXPECT_STREQ(e.what(), "Can't get selected artwork 'DOC?' (0x444f433f)");
        }
    });
    host().failures().inject("AI MdMemory Suite", "getMemoryPointer", sdk::kOutOfMemoryError);
    asHostMessage([] { EXPECT_THROW(S2A::selectedElements(), Exception); });
    EXPECT_EQ(dump(), before);
}

TEST_F(S2AImplTest, NothingFullySelectedIsRefusedAndRollsBack)
{
    standardDocument();
    run("deselect \"left\"");
    run("deselect \"middle\"");
    run("deselect \"far\"");
    // The snapshot from standardDocument() predates the deselecting, so it is taken again to
    // compare with the state the run really starts from.
    remember();
    try {
        prepare();
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "At least one fully selected element is needed.");
    }
    // prepare() threw after the host message had begun, so the message still has to be ended
    // before the state is compared.
    finish();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

TEST_F(S2AImplTest, PrepareGroupsAndCopiesWithoutChangingTheDocument)
{
    standardDocument();
    prepare();
    EXPECT_EQ(impl->selected().size(), 3u);
    // "left" and "middle" merge into one group and "far" forms its own, so three elements give two
    // groups.
    EXPECT_EQ(impl->grouped().size(), 2u);
    EXPECT_EQ(dump(), before);
}

TEST_F(S2AImplTest, GroupsReplaceTheArtboardsLargestFirst)
{
    standardDocument();
    prepare();
    apply(*impl, {});
    // The merged group covers 150 by 50, or 7500, against 100 for "far", so it comes first. It
    // carries the name "left", the larger of its two members.
    EXPECT_EQ(boards(),
              (std::vector<Board>{{"left", {0, 50, 150, 0}}, {"far", {400, 400, 410, 390}}}));
}

TEST_F(S2AImplTest, WithoutGroupingOneArtboardPerElementInSelectionOrder)
{
    // "twin" has exactly the bounds of "left", which shows that identical elements are not merged
    // when grouping is off.
    standardDocument(json::array({pathArt("twin", {0, 50, 100, 0})}), {"twin"});
    prepare();
    apply(*impl, {.group = false});
    EXPECT_EQ(boards(), (std::vector<Board>{{"left", {0, 50, 100, 0}},
                                            {"middle", {90, 40, 150, 10}},
                                            {"far", {400, 400, 410, 390}},
                                            {"twin", {0, 50, 100, 0}}}));
}

struct PaddingCase
{
    const char *title;
    Params params;
    std::vector<double> expected;
};

void PrintTo(const PaddingCase &c, std::ostream *out)
{
    *out << c.title;
}

class Paddings : public S2AImplTest, public testing::WithParamInterface<PaddingCase>
{};

TEST_P(Paddings, MoveEverySide)
{
    open(documentOf(json::array({pathArt("box", {0, 50, 100, 0})})), {"box"});
    prepare();
    apply(*impl, GetParam().params);
    EXPECT_EQ(boards(), (std::vector<Board>{{"box", GetParam().expected}}));
}

// Positive padding moves each side outwards, and y grows upwards. For the box {0, 50, 100, 0},
// "positive" gives 0 - 10, 50 + 20, 100 + 30 and 0 - 40; "negative" shrinks it to {10, 45, 80, 1}.
// Titles become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, Paddings,
    testing::Values(PaddingCase{"none", {}, {0, 50, 100, 0}},
                    PaddingCase{"positive",
                                {.left = 10, .top = 20, .right = 30, .bottom = 40},
                                {-10, 70, 130, -40}},
                    PaddingCase{"negative",
                                {.left = -10, .top = -5, .right = -20, .bottom = -1},
                                {10, 45, 80, 1}},
                    PaddingCase{"fractional", {.left = 0.25, .top = 0.5}, {-0.25, 50.5, 100, 0}}),
    [](const testing::TestParamInfo<PaddingCase> &info) { return info.param.title; });

TEST_F(S2AImplTest, NamesOffKeepsTheHostsDefaultNames)
{
    standardDocument();
    prepare();
    apply(*impl, {.name = false});
    const std::vector<Board> result = boards();
    ASSERT_EQ(result.size(), 2u);
    for (const Board &board : result) {
        const std::string prefix = "Artboard ";
        // rfind with position 0 tests only the start of the name. The size check is needed because
        // a bare prefix has no tail, and the digit search would then return npos and pass.
        EXPECT_TRUE(board.name.rfind(prefix, 0) == 0 && board.name.size() > prefix.size() &&
                    board.name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            << board.name;
    }
}

TEST_F(S2AImplTest, KeepingTheOldArtboardsPutsTheirCopiesFirst)
{
    standardDocument();
    const json originals = before.at("artboards");
    prepare();
    // Without grouping, three elements add three artboards to the three originals, which makes the
    // six expected below.
    apply(*impl, {.group = false, .removeOld = false});
    const json now = dump().at("artboards");
    ASSERT_EQ(now.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(now[i], originals[i]) << i;
    EXPECT_EQ(now[3].at("name"), "left");
    EXPECT_EQ(now[5].at("name"), "far");
}

// Each apply must start from the original document, not from the previous preview. With removeOld
// off, previews that piled up would leave more artboards each time, and the last result would
// differ from the first.
TEST_F(S2AImplTest, TogglingBackAndForthEndsWithTheSameResult)
{
    standardDocument();
    prepare();
    apply(*impl, {.removeOld = false, .left = 5});
    const json first = dump().at("artboards");
    apply(*impl, {.group = false, .name = false});
    apply(*impl, {.group = true, .removeOld = true});
    apply(*impl, {.removeOld = false, .left = 5});
    EXPECT_EQ(dump().at("artboards"), first);
}

struct FailureCase
{
    const char *function;
    const char *message;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.function;
}

class ApplyFailures : public S2AImplTest, public testing::WithParamInterface<FailureCase>
{};

TEST_P(ApplyFailures, ThrowAndTheNextApplyCleansUp)
{
    standardDocument();
    prepare();
    // Injected after prepare(), so the failure strikes inside the apply. Nothing clears it before
    // the second apply, which succeeds, so one injection does not outlast the failed attempt.
    host().failures().inject("AI Artboard Suite", GetParam().function, sdk::kCantHappenError);
    try {
        apply(*impl, {});
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(std::string(e.what()), std::string(GetParam().message) + " 'CANT' (0x43414e54)");
    }
    // The run is neither finished nor prepared again. The result must equal that of an undisturbed
    // apply, with nothing left over from the one that stopped halfway.
    apply(*impl, {});
    EXPECT_EQ(boards(),
              (std::vector<Board>{{"left", {0, 50, 150, 0}}, {"far", {400, 400, 410, 390}}}));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, ApplyFailures,
    testing::Values(FailureCase{"countArtboards", "Error while getting number of artboards"},
                    FailureCase{"setArtboardPosition", "Error while set artboard position"},
                    FailureCase{"setArtboardName", "Error while setting artboard name"},
                    FailureCase{"insertArtboard", "Error while inserting artboard"},
                    FailureCase{"deleteArtboards", "Error while deleting old artboards"}),
    [](const testing::TestParamInfo<FailureCase> &info) {
        return std::string(info.param.function);
    });

TEST_F(S2AImplTest, CommitKeepsTheResultAsOneNamedStep)
{
    standardDocument();
    prepare();
    apply(*impl, {});
    // This only records the decision; the run ends in finish(), after which the history must hold
    // exactly one new step.
    impl->runEnd().decide(true);
    finish();
    EXPECT_EQ(boards().size(), 2u);
    EXPECT_EQ(history(), historyBefore + "undo \"Undo Selection To Artboards\"\n");
    EXPECT_EQ(run("undo"), "Undo Selection To Artboards\n");
    EXPECT_EQ(dump(), before);
}

// Two different previews are applied and no decision is made, so finish() must take back both the
// artboards and any history entries.
TEST_F(S2AImplTest, WithoutCommitEveryPreviewIsRolledBack)
{
    standardDocument();
    prepare();
    apply(*impl, {.removeOld = false});
    apply(*impl, {.group = false, .top = 3});
    finish();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(history(), historyBefore);
}

// ---- The request handler, called directly as the main thread would (the parse rule shared by
// every tool: RequestParseTest) -----------------------------------------------------------------

class HandlerTest : public S2AImplTest
{
protected:
    // Each test starts with a run already open, as a request needs one to act on. The inherited
    // TearDown closes it if the test does not.
    void SetUp() override
    {
        S2AImplTest::SetUp();
        standardDocument();
        prepare();
    }

    // A new Communicator serves each request, so whatever lasts from one request to the next is
    // held by impl. Request and reply both travel as serialized bytes.
    std::string handle(const protocol::Bottle &bottle)
    {
        S2A::Communicator communicator(&*impl);
        return communicator.handleRequest(bottle.SerializeAsString());
    }
    // Grouping is off, so the standard document yields three artboards, and the first one shows
    // the left padding directly.
    static protocol::Bottle params(double paddingLeft)
    {
        protocol::Bottle bottle;
        auto *p = bottle.mutable_request()->mutable_sel2artboardsparams();
        p->set_nameafterelement(true);
        p->set_removeoldartboards(true);
        p->set_groupoverlappingelements(false);
        p->set_paddingleft(paddingLeft);
        p->set_paddingtop(0);
        p->set_paddingright(0);
        p->set_paddingbottom(0);
        return bottle;
    }
    static protocol::Bottle done(bool commit)
    {
        protocol::Bottle bottle;
        bottle.mutable_request()->mutable_sel2artboardsdone()->set_commit(commit);
        return bottle;
    }
};

TEST_F(HandlerTest, ParametersAreAppliedAndAnsweredWithoutError)
{
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(params(7))));
    ASSERT_TRUE(reply.response().has_sel2artboardsparams());
    EXPECT_FALSE(reply.response().sel2artboardsparams().has_error());
    const std::vector<Board> result = boards();
    ASSERT_EQ(result.size(), 3u);
    // The first artboard belongs to "left", whose left edge moves from 0 to 0 - 7.
    EXPECT_EQ(result[0].position[0], -7);
}

TEST_F(HandlerTest, AHostFailureBecomesTheResponsesError)
{
    // The host's failure must not leave handleRequest as an exception; its text, code included,
    // comes back in the reply's error field.
    host().failures().inject("AI Artboard Suite", "insertArtboard", sdk::kNoEditableLayerError);
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(params(0))));
    EXPECT_EQ(reply.response().sel2artboardsparams().error(),
              "Error while inserting artboard 'NESS' (0x4e455353)");
}

TEST_F(HandlerTest, PaddingsThatAreNoFiniteNumbersAreRefusedWithoutAnApply)
{
    // A valid preview is applied first, so the dump comparison catches both an apply with the bad
    // value and a rollback of the standing preview.
    handle(params(7));
    const json preview = dump();
    // NaN makes every ordered comparison false, so it needs its own case beside the two
    // infinities.
    for (double padding :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        protocol::Bottle reply;
        ASSERT_TRUE(reply.ParseFromString(handle(params(padding))));
        EXPECT_EQ(reply.response().sel2artboardsparams().error(),
                  "Paddings must be finite numbers.")
            << padding;
        EXPECT_EQ(dump(), preview) << padding;
    }
}

TEST_F(HandlerTest, DoneCommitsOnlyWhenAsked)
{
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(done(false))));
    EXPECT_TRUE(reply.response().has_sel2artboardsdone());
    // A done request without commit does not close the run: parameters are still accepted, and
    // finish() then rolls them back.
    handle(params(0));
    finish();
    EXPECT_EQ(dump(), before);

    // A second run in the same test is possible because finish() ended the first. Its rollback
    // also keeps historyBefore valid for the check below.
    prepare();
    handle(params(0));
    handle(done(true));
    handle(done(false)); // leaves the commit as it was
    finish();
    EXPECT_EQ(history(), historyBefore + "undo \"Undo Selection To Artboards\"\n");
    EXPECT_EQ(boards().size(), 3u);
}

} // namespace
