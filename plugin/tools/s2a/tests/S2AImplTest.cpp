// Selection To Artboards on an in-memory document: reading the selection, applying parameter
// sets, finishing, the request handler, and the single-precision positions of the oldest builds.
#include "plugin/tools/s2a/S2AImpl.h"
#include "plugin/tools/s2a/Communicator.h"
#include "plugin/tools/s2a/SelectedElements.h"

#include "FakeDocument.h"
#include "TestBuild.h"

#include "plugin/core/Exception.h"
#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <limits>
#include <memory>
#include <sstream>

namespace {

using s2atest::FakeArt;
using s2atest::FakeArtboard;
using s2atest::FakeDocument;

struct Params
{
    bool group = true;
    bool name = true;
    bool removeOld = true;
    double left = 0, top = 0, right = 0, bottom = 0;
};

void apply(S2A::S2AImpl &impl, const Params &p)
{
    impl.setParams(p.group, p.name, p.removeOld, p.left, p.top, p.right, p.bottom);
}

bool sameRect(const AIDoubleRect &a, const AIDoubleRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const AIDoubleRect &r)
{
    std::ostringstream out;
    out << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    return out.str();
}

class S2AImplTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testBuildMajor = 30;
        saved = spdlog::default_logger();
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
        sink->set_pattern("%l %v");
        auto logger = std::make_shared<spdlog::logger>("s2a", sink);
        // The grouping logs every comparison at info level; the tests read the rest.
        logger->set_level(spdlog::level::warn);
        spdlog::set_default_logger(logger);
        doc = std::make_unique<FakeDocument>();
    }
    void TearDown() override
    {
        doc.reset();
        spdlog::set_default_logger(saved);
        testBuildMajor = 30;
    }

    // Three originals, two overlapping elements and one apart (y grows upward in the host).
    void standardDocument()
    {
        doc->artboards =
            s2atest::artboardsOf({{0, 500, 500, 0}, {600, 500, 1100, 0}, {1200, 500, 1700, 0}});
        doc->selection = {{"left", {0, 50, 100, 0}},
                          {"middle", {90, 40, 150, 10}},
                          {"far", {400, 400, 410, 390}}};
        doc->beginContext();
    }

    std::shared_ptr<spdlog::logger> saved;
    std::ostringstream log;
    std::unique_ptr<FakeDocument> doc;
};

TEST_F(S2AImplTest, ReadsFullySelectedArtThatIsNoLayerNormalised)
{
    doc->selection = {{"upward", {10, 50, 20, 40}},
                      {"layer", {0, 0, 1, 1}, true},
                      {"partly", {0, 0, 1, 1}, false, false},
                      {"reversed", {30, 0, 20, 5}}};
    const auto elements = S2A::selectedElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name.toUtf8(), "upward");
    EXPECT_EQ(elements[0].top, 50);
    EXPECT_EQ(elements[0].bottom, 40);
    EXPECT_EQ(elements[1].name.toUtf8(), "reversed");
    EXPECT_EQ(elements[1].left, 20);
    EXPECT_EQ(elements[1].right, 30);
    EXPECT_EQ(doc->liveMemory, 0);
    EXPECT_EQ(log.str(), "");
}

struct SkipCase
{
    const char *function;
    const char *line;
};

class SkippedArt : public S2AImplTest, public testing::WithParamInterface<SkipCase>
{};

TEST_P(SkippedArt, IsLoggedAndLeftOut)
{
    doc->selection = {{"first", {0, 0, 1, 1}}, {"second", {5, 5, 6, 6}}};
    doc->fail(GetParam().function, sdk::kBadHandleError);
    const auto elements = S2A::selectedElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name.toUtf8(), "second");
    EXPECT_EQ(log.str(),
              std::string("error ") + GetParam().line + ", error = '!HND' (0x21484e44)\n");
    EXPECT_EQ(doc->liveMemory, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachRead, SkippedArt,
    testing::Values(
        SkipCase{"isArtLayerGroup", "S2A: selectedElements() can't check if artwork is a layer"},
        SkipCase{"getArtName", "S2A: selectedElements() can't get artwork name"},
        SkipCase{"getArtUserAttributes", "S2A: selectedElements() can't get artwork attributes"},
        SkipCase{"getArtBounds", "S2A: selectedElements() can't get artwork bounds"}));

TEST_F(S2AImplTest, AnUnreadableSelectionThrowsWithTheCode)
{
    doc->fail("getSelectedArt", sdk::kNoDocumentError);
    try {
        S2A::selectedElements();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "Can't get selected artwork 'DOC?' (0x444f433f)");
    }
    doc->selection = {{"a", {0, 0, 1, 1}}};
    doc->fail("getMemoryPointer", sdk::kOutOfMemoryError);
    EXPECT_THROW(S2A::selectedElements(), Exception);
    EXPECT_EQ(doc->liveMemory, 0);
}

TEST_F(S2AImplTest, NothingFullySelectedIsRefusedAndRollsBack)
{
    standardDocument();
    doc->selection = {{"layer", {0, 0, 1, 1}, true}};
    {
        S2A::S2AImpl impl;
        try {
            impl.prepare();
            FAIL() << "no exception";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "At least one fully selected element is needed.");
        }
    }
    EXPECT_EQ(doc->artboards, doc->contextStart);
    EXPECT_EQ(doc->liveMemory, 0);
    EXPECT_EQ(doc->liveProperties, 0);
}

TEST_F(S2AImplTest, PrepareGroupsAndCopiesWithoutChangingTheDocument)
{
    standardDocument();
    doc->calls.clear();
    S2A::S2AImpl impl;
    impl.prepare();
    EXPECT_EQ(impl.selected().size(), 3u);
    EXPECT_EQ(impl.grouped().size(), 2u);
    EXPECT_EQ(doc->artboards, doc->contextStart);
    EXPECT_TRUE(doc->calls.empty());
    impl.setCommit();
}

TEST_F(S2AImplTest, GroupsReplaceTheArtboardsLargestFirst)
{
    standardDocument();
    S2A::S2AImpl impl;
    impl.prepare();
    doc->calls.clear();
    apply(impl, {});
    ASSERT_EQ(doc->artboards.size(), 2u);
    EXPECT_TRUE(sameRect(doc->artboards[0].rect, {0, 50, 150, 0}))
        << describe(doc->artboards[0].rect);
    EXPECT_EQ(doc->artboards[0].name, "left");
    EXPECT_TRUE(sameRect(doc->artboards[1].rect, {400, 400, 410, 390}));
    EXPECT_EQ(doc->artboards[1].name, "far");
    EXPECT_FALSE(doc->artboards[0].singlePrecision);
    EXPECT_EQ(doc->calls, (std::vector<std::string>{"sync", "redraw"}));
    EXPECT_EQ(doc->liveProperties, 3); // the copies of the originals
}

TEST_F(S2AImplTest, WithoutGroupingOneArtboardPerElementInSelectionOrder)
{
    standardDocument();
    doc->selection.push_back({"twin", {0, 50, 100, 0}});
    S2A::S2AImpl impl;
    impl.prepare();
    apply(impl, {.group = false});
    ASSERT_EQ(doc->artboards.size(), 4u);
    EXPECT_EQ(doc->artboards[0].name, "left");
    EXPECT_EQ(doc->artboards[1].name, "middle");
    EXPECT_EQ(doc->artboards[2].name, "far");
    EXPECT_EQ(doc->artboards[3].name, "twin");
    EXPECT_TRUE(sameRect(doc->artboards[3].rect, doc->artboards[0].rect));
}

struct PaddingCase
{
    const char *title;
    Params params;
    AIDoubleRect expected;
};

class Paddings : public S2AImplTest, public testing::WithParamInterface<PaddingCase>
{};

TEST_P(Paddings, MoveEverySide)
{
    doc->selection = {{"box", {0, 0, 100, 50}}};
    S2A::S2AImpl impl;
    impl.prepare();
    apply(impl, GetParam().params);
    ASSERT_EQ(doc->artboards.size(), 1u);
    EXPECT_TRUE(sameRect(doc->artboards[0].rect, GetParam().expected))
        << describe(doc->artboards[0].rect);
}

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
    S2A::S2AImpl impl;
    impl.prepare();
    apply(impl, {.name = false});
    ASSERT_EQ(doc->artboards.size(), 2u);
    EXPECT_EQ(doc->artboards[0].name, "Artboard 1");
    EXPECT_EQ(doc->artboards[1].name, "Artboard 2");
}

TEST_F(S2AImplTest, KeepingTheOldArtboardsPutsTheirCopiesFirst)
{
    standardDocument();
    S2A::S2AImpl impl;
    impl.prepare();
    // Changed after the start: the copies are those of the start.
    doc->artboards[1].name = "renamed meanwhile";
    apply(impl, {.group = false, .removeOld = false});
    ASSERT_EQ(doc->artboards.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(doc->artboards[i].name, doc->contextStart[i].name);
        EXPECT_EQ(doc->artboards[i].id, doc->contextStart[i].id);
        EXPECT_TRUE(sameRect(doc->artboards[i].rect, doc->contextStart[i].rect));
    }
    EXPECT_EQ(doc->artboards[3].name, "left");
    EXPECT_EQ(doc->artboards[5].name, "far");
}

TEST_F(S2AImplTest, TogglingBackAndForthEndsWithTheSameResult)
{
    standardDocument();
    S2A::S2AImpl impl;
    impl.prepare();
    apply(impl, {.removeOld = false, .left = 5});
    const std::vector<FakeArtboard> first = doc->artboards;
    apply(impl, {.group = false, .name = false});
    apply(impl, {.group = true, .removeOld = true});
    apply(impl, {.removeOld = false, .left = 5});
    ASSERT_EQ(doc->artboards.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(sameRect(doc->artboards[i].rect, first[i].rect)) << i;
        EXPECT_EQ(doc->artboards[i].name, first[i].name) << i;
    }
}

struct FailureCase
{
    const char *function;
    const char *message;
};

class ApplyFailures : public S2AImplTest, public testing::WithParamInterface<FailureCase>
{};

TEST_P(ApplyFailures, ThrowAndTheNextApplyCleansUp)
{
    standardDocument();
    S2A::S2AImpl impl;
    impl.prepare();
    doc->fail(GetParam().function, sdk::kCantHappenError);
    try {
        apply(impl, {});
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(std::string(e.what()), std::string(GetParam().message) + " 'CANT' (0x43414e54)");
    }
    apply(impl, {});
    ASSERT_EQ(doc->artboards.size(), 2u);
    EXPECT_EQ(doc->artboards[0].name, "left");
    EXPECT_EQ(doc->artboards[1].name, "far");
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, ApplyFailures,
    testing::Values(FailureCase{"countArtboards", "Error while getting number of artboards"},
                    FailureCase{"setArtboardPosition", "Error while set artboard position"},
                    FailureCase{"setArtboardName", "Error while setting artboard name"},
                    FailureCase{"insertArtboard", "Error while inserting artboard"},
                    FailureCase{"deleteArtboards", "Error while deleting old artboards"}));

TEST_F(S2AImplTest, CommitKeepsTheResultAsOneNamedStep)
{
    standardDocument();
    {
        S2A::S2AImpl impl;
        impl.prepare();
        apply(impl, {});
        impl.setCommit();
        doc->calls.clear();
    }
    EXPECT_EQ(doc->calls, (std::vector<std::string>{"sync", "undo texts"}));
    EXPECT_EQ(doc->undoText, "Undo Selection To Artboards");
    EXPECT_EQ(doc->redoText, "Redo Selection To Artboards");
    EXPECT_EQ(doc->artboards.size(), 2u);
    EXPECT_EQ(doc->liveProperties, 0);
}

TEST_F(S2AImplTest, WithoutCommitEveryPreviewIsRolledBack)
{
    standardDocument();
    {
        S2A::S2AImpl impl;
        impl.prepare();
        apply(impl, {.removeOld = false});
        apply(impl, {.group = false, .top = 3});
        doc->calls.clear();
    }
    EXPECT_EQ(doc->calls, (std::vector<std::string>{"undo changes", "sync"}));
    EXPECT_EQ(doc->artboards, doc->contextStart);
    EXPECT_EQ(doc->undoText, "");
}

class Precision : public S2AImplTest, public testing::WithParamInterface<std::pair<int, bool>>
{};

TEST_P(Precision, FollowsTheBuild)
{
    testBuildMajor = GetParam().first;
    doc->selection = {{"box", {0.1, 0.2, 100.3, 50.4}}};
    S2A::S2AImpl impl;
    impl.prepare();
    apply(impl, {});
    ASSERT_EQ(doc->artboards.size(), 1u);
    EXPECT_EQ(doc->artboards[0].singlePrecision, GetParam().second);
    const double expectedLeft = GetParam().second ? double(0.1f) : 0.1;
    EXPECT_EQ(doc->artboards[0].rect.left, expectedLeft);
}

TEST_P(Precision, RefusesPositionsBeyondItsRange)
{
    testBuildMajor = GetParam().first;
    doc->selection = {{"box", {0, 0, 100, 50}}};
    S2A::S2AImpl impl;
    impl.prepare();
    if (GetParam().second) {
        EXPECT_THROW(apply(impl, {.left = 1e39}), Exception);
        EXPECT_TRUE(doc->artboards.empty());
    } else {
        apply(impl, {.left = 1e39});
        ASSERT_EQ(doc->artboards.size(), 1u);
        EXPECT_EQ(doc->artboards[0].rect.left, -1e39);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, Precision,
                         testing::Values(std::pair{22, true}, std::pair{23, true},
                                         std::pair{24, false}, std::pair{30, false}));

// The request handler, called directly as the main thread would.
class HandlerTest : public S2AImplTest
{
protected:
    std::string handle(const protocol::Bottle &bottle)
    {
        S2A::Communicator communicator(impl.get());
        return communicator.handleRequest(bottle.SerializeAsString());
    }
    protocol::Bottle params(double paddingLeft)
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
    protocol::Bottle done(bool commit)
    {
        protocol::Bottle bottle;
        bottle.mutable_request()->mutable_sel2artboardsdone()->set_commit(commit);
        return bottle;
    }
    void SetUp() override
    {
        S2AImplTest::SetUp();
        standardDocument();
        impl = std::make_unique<S2A::S2AImpl>();
        impl->prepare();
    }
    void TearDown() override
    {
        impl.reset();
        S2AImplTest::TearDown();
    }
    std::unique_ptr<S2A::S2AImpl> impl;
};

TEST_F(HandlerTest, ParametersAreAppliedAndAnsweredWithoutError)
{
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(params(7))));
    ASSERT_TRUE(reply.response().has_sel2artboardsparams());
    EXPECT_FALSE(reply.response().sel2artboardsparams().has_error());
    ASSERT_EQ(doc->artboards.size(), 3u);
    EXPECT_EQ(doc->artboards[0].rect.left, -7);
}

TEST_F(HandlerTest, AHostFailureBecomesTheResponsesError)
{
    doc->fail("insertArtboard", sdk::kNoEditableLayerError);
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(params(0))));
    EXPECT_EQ(reply.response().sel2artboardsparams().error(),
              "Error while inserting artboard 'NESS' (0x4e455353)");
}

TEST_F(HandlerTest, PaddingsThatAreNoFiniteNumbersAreRefusedWithoutAnApply)
{
    handle(params(7));
    const auto preview = doc->artboards;
    for (double padding :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        protocol::Bottle reply;
        ASSERT_TRUE(reply.ParseFromString(handle(params(padding))));
        EXPECT_EQ(reply.response().sel2artboardsparams().error(),
                  "Paddings must be finite numbers.")
            << padding;
        EXPECT_EQ(doc->artboards, preview) << padding;
    }
}

TEST_F(HandlerTest, DoneCommitsOnlyWhenAsked)
{
    protocol::Bottle reply;
    ASSERT_TRUE(reply.ParseFromString(handle(done(false))));
    EXPECT_TRUE(reply.response().has_sel2artboardsdone());
    handle(params(0));
    impl.reset();
    EXPECT_EQ(doc->artboards, doc->contextStart);

    impl = std::make_unique<S2A::S2AImpl>();
    impl->prepare();
    handle(params(0));
    handle(done(true));
    handle(done(false)); // leaves the commit as it was
    impl.reset();
    EXPECT_EQ(doc->undoText, "Undo Selection To Artboards");
    EXPECT_EQ(doc->artboards.size(), 3u);
}

TEST_F(HandlerTest, MalformedRequestsEndTheRun)
{
    protocol::Bottle response;
    response.mutable_response()->mutable_sel2artboardsdone();
    EXPECT_THROW(
        {
            try {
                handle(response);
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "Received Bottle has no request.");
                throw;
            }
        },
        std::runtime_error);
    protocol::Bottle other;
    other.mutable_request()->mutable_mergedone()->set_commit(true);
    try {
        handle(other);
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Unknown message received from the client application.");
    }
    S2A::Communicator communicator(impl.get());
    EXPECT_THROW(communicator.handleRequest("not a bottle at all"), std::runtime_error);
}

} // namespace
