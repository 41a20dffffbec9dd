// The document utilities against the stand-in host: the plug-in code linked into this process
// acquires its suites from the host, the documents are the host's document model.

#include "plugin/core/Exception.h"
#include "plugin/core/Utils.h"

#include "HostCallRecorder.h"
#include "PluginHostTest.h"
#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace model = host::model;
using model::Placement;

namespace {

using testing::ElementsAre;

// Starts the linked plug-in in the host and gives each test one new document with an open undo
// context. The helpers build art directly in the document model, while the functions under test
// reach the same document through the host's suites.
class UtilsInHostTest : public PluginHostTest
{
protected:
    void SetUp() override
    {
        // The host has to be running before the next line: the document module is looked up
        // through installed().
        startLinked(&PluginMain);
        documents = &host::DocumentModule::installed()->documents().documents();
        doc = &documents->create();
        // As inside a host message: one undo context around what the plug-in does.
        documents->journal().open();
    }

    // Closes the undo context before the base class tears the host down. The null check covers a
    // SetUp that ended before `documents` was set, and isOpen() a context that is already closed.
    void TearDown() override
    {
        if (documents && documents->journal().isOpen())
            documents->journal().close();
        PluginHostTest::TearDown();
    }

    // Every spot colour gets the same components, so the tests can tell them apart by name only.
    model::CustomColorPtr spot(const std::string &name)
    {
        model::CustomColorDefinition definition;
        definition.components = {0, 0.3, 1, 0};
        definition.spot = true;
        return doc->newCustomColor(name, definition);
    }

    // A rectangle on top of the current layer, filled with `fill` (gray when null).
    model::Art &shape(const model::CustomColorPtr &fill = nullptr)
    {
        // Each new shape moves 20 to the right and is 100 wide, so the first spans 40 - 20 = 20 to
        // 120 and the second 40 to 140: they overlap, but none covers another completely.
        left += 20;
        model::Art &art =
            doc->newRectangle({left, 200, left + 100, 100}, Placement::AboveAll, nullptr);
        paint(art, fill);
        return art;
    }

    // Art named `name` at the bottom of `container` (of the current layer when null): a
    // rectangle, or an empty group, compound path or text frame.
    model::Art &add(const std::string &name, model::ArtType type = model::ArtType::Path,
                    model::Art *container = nullptr)
    {
        // Adding at the bottom keeps the order of the calls: art added first lies on top. The
        // expected lists of the tests can therefore be read in the order of the add() calls.
        const Placement where = container ? Placement::InsideOnBottom : Placement::BelowAll;
        left += 20;
        model::Art &art = type == model::ArtType::Path
                              ? doc->newRectangle({left, 200, left + 100, 100}, where, container)
                              : doc->newArt(type, where, container);
        doc->setName(art, name);
        return art;
    }

    void paint(model::Art &art, const model::CustomColorPtr &fill)
    {
        // Changes a copy of the style and writes it back, so whatever else the style holds stays
        // as it was. Gray is set first and stays in force when `fill` is null; otherwise the kind
        // is switched to the custom colour.
        model::PathStyle style = art.style();
        style.fillPaint = true;
        style.fill = model::Color::gray(0.5);
        if (fill) {
            style.fill.kind = model::ColorKind::Custom;
            style.fill.custom = fill;
        }
        doc->setStyle(art, style);
    }

    // The utilities take host handles, not model objects; this gives the handle that stands for
    // `art`.
    static sdk::ArtHandle h(const model::Art &art) { return host::DocumentHost::handle(&art); }

    // Builds an expected colour space: the process family, then the named spot colorants in the
    // order given.
    static ai::ColorSpace space(int family, const std::vector<std::string> &spots = {})
    {
        ai::ColorSpace result(family, false);
        for (const std::string &name : spots)
            result.AddSpotColorant(ai::UnicodeString::FromUTF8(name));
        return result;
    }

    // The text of the Exception the colour space throws.
    static std::string failure()
    {
        // Only the plug-in's own Exception is turned into text; anything else thrown fails the
        // test by itself. When nothing is thrown, the returned words can't match an expected
        // message, so the comparison fails too.
        try {
            utils::documentColorSpace({});
        } catch (const Exception &e) {
            return e.what();
        }
        return "no exception";
    }

    // What the document holds and the host objects still out, to check that the colour space
    // left nothing behind.
    std::string outline() const
    {
        // Gives one string of the form "N out, current I: [title count] [title count]", so a
        // single comparison before and after a call shows a leaked host object, a changed current
        // layer and a leftover layer or raster. Only the direct children of a layer are counted,
        // not art nested in groups.
        std::ostringstream out;
        out << host::DocumentModule::installed()->documents().outstanding() << " out, current "
            << doc->indexOf(*doc->currentLayer()) << ":";
        for (const model::LayerPtr &layer : doc->layers())
            out << " [" << layer->title() << " " << layer->group()->children().size() << "]";
        return out.str();
    }

    // Stays null until SetUp has started the host; TearDown relies on that.
    model::DocumentList *documents = nullptr;
    model::Document *doc = nullptr;
    // The left edge of the latest rectangle. add() moves it on for groups and text frames as well.
    double left = 0;
};

using DocumentColorSpaceInHostTest = UtilsInHostTest;

TEST_F(DocumentColorSpaceInHostTest, ProcessColorantsFollowTheDocumentColorModel)
{
    // One visible shape without a spot colour: there is something to rasterize, and only process
    // inks can result.
    shape();
    const std::string before = outline();
    const struct
    {
        model::ColorModel colorModel;
        ai::ColorSpace expected;
        std::vector<std::string> inks;
    } rows[] = {
        {model::ColorModel::Cmyk,
         space(ai::kCmykColorFamily),
         {"Cyan", "Magenta", "Yellow", "Black"}},
        {model::ColorModel::Rgb, space(ai::kRgbColorFamily), {"Red", "Green", "Blue"}},
        {model::ColorModel::Gray, space(ai::kGrayColorFamily), {"Gray"}},
    };
    for (const auto &row : rows) {
        doc->setColorModel(row.colorModel);
        const ai::ColorSpace colorSpace = utils::documentColorSpace({});
        EXPECT_EQ(colorSpace, row.expected);
        std::vector<std::string> inks;
        for (const utils::Ink &ink : utils::getInks(colorSpace)) {
            EXPECT_FALSE(ink.spot);
            inks.push_back(ink.name.toUtf8());
        }
        EXPECT_EQ(inks, row.inks);
        // Checked after each row, so a leftover is reported for the colour model that caused it.
        EXPECT_EQ(outline(), before);
    }
}

// Puts spot colours in every place that decides whether they count: visible, hidden or excluded
// art, a hidden layer, and a colour defined but used by no art.
TEST_F(DocumentColorSpaceInHostTest, SpotColoursOfTheVisibleArtFollowTheProcessOnes)
{
    const model::CustomColorPtr gold = spot("Gold");
    const model::CustomColorPtr azure = spot("Azure");
    // Defined in the document but painted on nothing, so it must not show up among the inks.
    spot("Never Used");
    shape(gold);
    model::Art &hidden = shape(spot("Hidden Ink"));
    doc->setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    model::Art &excluded = shape(spot("Excluded Ink"));
    model::Layer &second = doc->insertLayer(Placement::BelowAll);
    shape(azure);
    // Gold is used on both layers and must still be listed once.
    shape(gold);
    model::Layer &hiddenLayer = doc->insertLayer(Placement::BelowAll);
    shape(spot("Hidden Layer Ink"));
    doc->setLayerVisible(hiddenLayer, false);
    // Makes a visible, unlocked layer current again, so the raster can go there without a
    // temporary layer.
    doc->setCurrentLayer(second);

    const ai::ColorSpace colorSpace = utils::documentColorSpace({h(excluded)});
    EXPECT_EQ(colorSpace, space(ai::kCmykColorFamily, {"Gold", "Azure"}));
    // The colour space names Gold before Azure, but getInks sorts the spot inks, so Azure comes
    // first here.
    const std::vector<utils::Ink> spots = utils::filterInks(utils::getInks(colorSpace), true);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].name.toUtf8(), "Azure");
    EXPECT_EQ(spots[1].name.toUtf8(), "Gold");

    // Left out no longer, the excluded art brings its ink in.
    EXPECT_EQ(utils::documentColorSpace({}),
              space(ai::kCmykColorFamily, {"Excluded Ink", "Gold", "Azure"}));
}

// With one shape hidden and the other excluded, no art is left to give a colour space. The result
// is the plain process family of the document, without the spot colours of the art left out.
TEST_F(DocumentColorSpaceInHostTest, NothingVisibleFallsBackToTheDocumentColorModel)
{
    model::Art &hidden = shape(spot("Hidden Ink"));
    doc->setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    model::Art &excluded = shape(spot("Excluded Ink"));
    const std::string before = outline();
    const std::pair<model::ColorModel, int> rows[] = {
        {model::ColorModel::Cmyk, ai::kCmykColorFamily},
        {model::ColorModel::Rgb, ai::kRgbColorFamily},
        {model::ColorModel::Gray, ai::kGrayColorFamily}};
    for (const auto &[colorModel, family] : rows) {
        doc->setColorModel(colorModel);
        EXPECT_EQ(utils::documentColorSpace({h(excluded)}), space(family));
        EXPECT_EQ(outline(), before);
    }
}

// The art with the spot colour is on the first layer and the current layer is another one. Gold
// must be found even though the current layer can't take the raster.
TEST_F(DocumentColorSpaceInHostTest, CurrentLayerThatCannotTakeTheRasterGetsATemporaryLayer)
{
    shape(spot("Gold"));
    model::Layer &other = doc->insertLayer(Placement::BelowAll);
    shape();
    model::Layer &first = *doc->layerAt(0);

    // A locked current layer, then a hidden one: the raster goes onto a temporary layer that
    // is gone again afterwards, and the current layer is the same as before.
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};
    // The first pass has the layer locked but visible, the second unlocked but hidden, so each
    // obstacle is tried alone.
    for (const auto &[locked, visible] : cases) {
        doc->setLayerLocked(other, locked);
        doc->setLayerVisible(other, visible);
        doc->setCurrentLayer(other);
        const std::string before = outline();
        EXPECT_EQ(utils::documentColorSpace({}), space(ai::kCmykColorFamily, {"Gold"}));
        EXPECT_EQ(outline(), before);
        EXPECT_EQ(doc->currentLayer(), &other);
        // The layer at the top must be the same object as before, which would not hold if a
        // temporary layer had stayed above it.
        EXPECT_EQ(doc->layerAt(0), &first);
    }

    // The temporary layer comes from the host's answer: without it the colour space fails.
    doc->setLayerLocked(other, true);
    const std::string before = outline();
    host().failures().inject("AI Layer Suite", "insertLayer", sdk::kCantHappenError);
    // The message ends with the error code twice, as four characters and in hexadecimal: 0x43,
    // 0x41, 0x4e and 0x54 are C, A, N and T.
    EXPECT_EQ(failure(), "Can't create a temporary layer 'CANT' (0x43414e54)");
    EXPECT_EQ(outline(), before);
    EXPECT_EQ(doc->currentLayer(), &other);
}

// Two failures in a row on the same document. The first comes when the raster already exists and
// has to be removed, the second before anything is rasterized. The unchanged outline after the
// first also shows that the second starts from a clean state.
TEST_F(DocumentColorSpaceInHostTest, HostFailureThrowsWithItsTextAndCleansUp)
{
    shape();
    const std::string before = outline();
    host().failures().inject("AI Raster Suite", "getRasterColorSpace", sdk::kCantHappenError);
    EXPECT_EQ(failure(), "Can't get raster color space info 'CANT' (0x43414e54)");
    EXPECT_EQ(outline(), before);

    host().failures().inject("AI Document Suite", "getDocumentColorModel", sdk::kNoDocumentError);
    EXPECT_EQ(failure(), "Can't get document color model 'DOC?' (0x444f433f)");
    EXPECT_EQ(outline(), before);
}

// --- setSelectedDeep ------------------------------------------------------------------------

using SetSelectedDeepTest = UtilsInHostTest;

// Builds groups within a group and a compound path, then checks both the resulting attributes and
// the order of the calls: depth first, each container before its children, and siblings from top
// to bottom.
TEST_F(SetSelectedDeepTest, ReachesEveryDescendantThroughGroupsAndCompoundPaths)
{
    model::Art &group = add("group", model::ArtType::Group);
    model::Art &compound = add("compound", model::ArtType::CompoundPath, &group);
    model::Art &part1 = add("part 1", model::ArtType::Path, &compound);
    model::Art &part2 = add("part 2", model::ArtType::Path, &compound);
    model::Art &nested = add("nested", model::ArtType::Group, &group);
    model::Art &inner = add("inner", model::ArtType::Path, &nested);
    model::Art &last = add("last", model::ArtType::Path, &group);
    const model::Art *all[] = {&group, &compound, &part1, &part2, &nested, &inner, &last};

    HostCallRecorder recorder;
    utils::setSelectedDeep(h(group), true);
    // Masking leaves other attribute bits out of the comparison, and comparing with the mask
    // itself requires every bit of it to be set.
    for (const model::Art *art : all)
        EXPECT_EQ(doc->attributes(*art) & model::attr::FullySelected, model::attr::FullySelected)
            << doc->name(*art);
    // The host selects inside a selected group by itself: the calls show the walk.
    EXPECT_THAT(recorder.calls,
                ElementsAre("setArtUserAttributes group", "setArtUserAttributes compound",
                            "setArtUserAttributes part 1", "setArtUserAttributes part 2",
                            "setArtUserAttributes nested", "setArtUserAttributes inner",
                            "setArtUserAttributes last"));

    // The recorder is still listening here, so its list had to be compared before this call.
    utils::setSelectedDeep(h(group), false);
    // Deselecting has to clear all selection bits on the descendants too, not just on the group.
    for (const model::Art *art : all)
        EXPECT_EQ(doc->attributes(*art) & model::attr::SelectionBits, 0u) << doc->name(*art);
}

// The sibling below the text frame shows that the walk covers the given art and its descendants
// but does not go on to the art next to it.
TEST_F(SetSelectedDeepTest, KeepsOtherAttributesAndLeavesOtherArtAlone)
{
    model::Art &text = add("text", model::ArtType::TextFrame);
    doc->setAttributes(text, model::attr::Locked, model::attr::Locked);
    model::Art &other = add("other");
    utils::setSelectedDeep(h(text), true);
    // Compares the complete attributes, so a lost lock or an additional bit would fail as well.
    EXPECT_EQ(doc->attributes(text),
              model::attr::Locked | model::attr::FullySelected | model::attr::Selected);
    EXPECT_EQ(doc->attributes(other), 0u);
}

// --- scopes ---------------------------------------------------------------------------------

using ScopesTest = UtilsInHostTest;

// The scope sets the flag when it is made and puts the earlier value back when it ends, which is
// why each one sits in its own block.
TEST_F(ScopesTest, ContextFlagIsSetAndRestored)
{
    HostCallRecorder recorder;
    host().context().setFlag(false);
    {
        utils::ContextFlagScope scope;
        EXPECT_TRUE(host().context().flag());
    }
    EXPECT_FALSE(host().context().flag());
    EXPECT_THAT(recorder.calls, ElementsAre("setContextFlag true", "setContextFlag false"));

    // Starting from true tells restoring apart from simply clearing: a scope that wrote false at
    // its end would pass the first half but fail here.
    host().context().setFlag(true);
    {
        utils::ContextFlagScope scope;
    }
    EXPECT_TRUE(host().context().flag());
}

// The keeper reads the flag when it is made and writes that value back at the end of the block,
// whatever happened in between.
TEST_F(ScopesTest, ModifiedFlagIsWrittenBack)
{
    doc->setModified(false);
    {
        utils::ModifiedFlagKeeper keeper;
        shape(); // a change inside the scope
        EXPECT_TRUE(doc->modified());
    }
    EXPECT_FALSE(doc->modified());

    // The opposite start value: a keeper that always marked the document as unmodified would fail
    // here.
    doc->setModified(true);
    {
        utils::ModifiedFlagKeeper keeper;
    }
    EXPECT_TRUE(doc->modified());
}

TEST_F(ScopesTest, ModifiedFlagThatCannotBeReadCountsAsClean)
{
    HostCallRecorder recorder;
    doc->setModified(true);
    host().failures().inject("AI Document Suite", "getDocumentModified", sdk::kNoDocumentError);
    {
        utils::ModifiedFlagKeeper keeper;
    }
    // The document was modified before the scope, but as the read failed the keeper writes false,
    // and the flag is lost.
    EXPECT_FALSE(doc->modified());
    EXPECT_THAT(recorder.calls, ElementsAre("setDocumentModified false"));
}

// --- documentColorSpace: the calls, the settings and the cleanup ----------------------------

class DocumentColorSpaceCallsTest : public UtilsInHostTest
{
protected:
    // Layer 1 holds "path", "hidden" and "group"; the group holds "grouped" in Gold, the excluded
    // group, the hidden group and the compound path, each of the last three with one child. Layer
    // 2 holds "text". So there is visible, hidden and excluded art, both directly on a layer and
    // nested.
    void SetUp() override
    {
        UtilsInHostTest::SetUp();
        model::Layer &first = *doc->layerAt(0);
        doc->setLayerTitle(first, "Layer 1");
        add("path");
        model::Art &hidden = add("hidden");
        doc->setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
        model::Art &group = add("group", model::ArtType::Group);
        paint(add("grouped", model::ArtType::Path, &group), spot("Gold"));
        excludedGroup = &add("excluded group", model::ArtType::Group, &group);
        add("inside excluded", model::ArtType::Path, excludedGroup);
        model::Art &hiddenGroup = add("hidden group", model::ArtType::Group, &group);
        add("in hidden", model::ArtType::Path, &hiddenGroup);
        doc->setAttributes(hiddenGroup, model::attr::Hidden, model::attr::Hidden);
        model::Art &compound = add("compound", model::ArtType::CompoundPath, &group);
        add("compound part", model::ArtType::Path, &compound);
        model::Layer &second = doc->insertLayer(Placement::BelowAll);
        doc->setLayerTitle(second, "Layer 2");
        // Puts the text frame on the second layer; the first is made current again afterwards,
        // since the raster goes to the current layer and the cleanup calls name "Layer 1".
        doc->setCurrentLayer(second);
        add("text", model::ArtType::TextFrame);
        doc->setCurrentLayer(first);
        doc->setColorModel(model::ColorModel::Cmyk);
        // Taken last, when the document is complete, as the state each call has to leave behind.
        before = outline();
    }

    // The call all these tests share: only the excluded group is left out, and its child must go
    // with it.
    ai::ColorSpace run() { return utils::documentColorSpace({h(*excludedGroup)}); }

    model::Art *excludedGroup = nullptr;
    std::string before;
};

TEST_F(DocumentColorSpaceCallsTest, RasterizesTheVisibleArtAndGivesItsColorSpace)
{
    HostCallRecorder recorder;
    EXPECT_EQ(run(), space(ai::kCmykColorFamily, {"Gold"}));
    // Groups are opened and their visible members listed in place of them, while a compound path
    // goes in whole, without its part. Nothing below a hidden or excluded group appears.
    EXPECT_THAT(recorder.artSetContents, ElementsAre("path", "grouped", "compound", "text"));
    EXPECT_EQ(recorder.lastSettings.type, sdk::kRasterizeCmyk);
    EXPECT_EQ(recorder.lastSettings.resolution, 1.0);
    EXPECT_EQ(recorder.lastSettings.antialiasing, 0);
    EXPECT_EQ(recorder.lastSettings.options, 0x300);
    EXPECT_EQ(recorder.lastSettings.colorConversion, 0);
    // Without this the Gold ink would be converted to process colour and be missing from the
    // raster's colour space.
    EXPECT_TRUE(recorder.lastSettings.preserveSpotColors);
    EXPECT_EQ(recorder.lastPlacement, sdk::kPlaceAboveAll);
    EXPECT_TRUE(recorder.lastReferenceWasNull);
    // The raster serves only to be asked for its colour space, so it is disposed of again, as is
    // the art set it was made from.
    EXPECT_THAT(recorder.calls, ElementsAre("newArtSet", "computeArtBounds", "rasterize",
                                            "disposeArtSet", "disposeArt raster"));
    EXPECT_EQ(outline(), before);
}

// The recorder replaces the answer to the colour model query, so the document itself can stay as
// it is. The value 7 is none of the three named models and ends up as grayscale.
TEST_F(DocumentColorSpaceCallsTest, RasterizeTypeFollowsTheColorModel)
{
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {sdk::kDocumentCmykModel, sdk::kRasterizeCmyk},
        {sdk::kDocumentRgbModel, sdk::kRasterizeRgb},
        {sdk::kDocumentGrayModel, sdk::kRasterizeGrayscale},
        {7, sdk::kRasterizeGrayscale}};
    for (const auto &[colorModel, type] : cases) {
        HostCallRecorder recorder;
        recorder.colorModelAnswer = colorModel;
        run();
        EXPECT_EQ(recorder.lastSettings.type, type) << colorModel;
    }
}

// The first attempt is made to fail for lack of an editable layer, and the second, on a temporary
// layer, succeeds. The current layer is asked for before the new one is inserted, so it can be
// restored. At the end the raster goes first, then the layer that held it, then the old current
// layer is set.
TEST_F(DocumentColorSpaceCallsTest, NoLayerForTheRasterMakesATemporaryOne)
{
    HostCallRecorder recorder;
    host().failures().inject("AI Rasterize Suite", "rasterize", sdk::kNoEditableLayerError);
    EXPECT_EQ(run(), space(ai::kCmykColorFamily, {"Gold"}));
    EXPECT_THAT(recorder.calls,
                ElementsAre("newArtSet", "computeArtBounds", "rasterize", "getCurrentLayer",
                            "insertLayer null 5", "rasterize", "disposeArtSet", "disposeArt raster",
                            "deleteLayer temporary", "setCurrentLayer Layer 1"));
    EXPECT_EQ(outline(), before);
}

// An unknown model, here 9, gives an empty colour space, unlike the rasterize type, which falls
// back to grayscale. No raster was made, so the calls end with disposing of the art set.
TEST_F(DocumentColorSpaceCallsTest, NothingToRasterizeFallsBackToTheColorModel)
{
    const std::pair<std::int16_t, ai::ColorSpace> cases[] = {
        {sdk::kDocumentCmykModel, ai::ColorSpace(ai::kCmykColorFamily, false)},
        {sdk::kDocumentRgbModel, ai::ColorSpace(ai::kRgbColorFamily, false)},
        {sdk::kDocumentGrayModel, ai::ColorSpace(ai::kGrayColorFamily, false)},
        {9, ai::ColorSpace()}};
    for (const auto &[colorModel, expected] : cases) {
        HostCallRecorder recorder;
        recorder.colorModelAnswer = colorModel;
        host().failures().inject("AI Rasterize Suite", "rasterize", sdk::kNothingToRasterizeError);
        EXPECT_EQ(run(), expected) << colorModel;
        EXPECT_THAT(recorder.calls,
                    ElementsAre("newArtSet", "computeArtBounds", "rasterize", "disposeArtSet"));
        EXPECT_EQ(outline(), before);
    }
}

// Uses the plain fixture, whose document holds only the two pieces added here. No failure is
// injected: the host itself has nothing to rasterize.
TEST_F(UtilsInHostTest, OnlyHiddenOrExcludedArtRasterizesAnEmptySet)
{
    model::Art &hidden = add("hidden");
    doc->setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    model::Art &excluded = add("excluded");
    doc->setColorModel(model::ColorModel::Rgb);
    HostCallRecorder recorder;
    EXPECT_EQ(utils::documentColorSpace({h(excluded)}), ai::ColorSpace(ai::kRgbColorFamily, false));
    EXPECT_TRUE(recorder.artSetContents.empty());
}

// One host function to fail, with the error code it returns.
struct Injection
{
    const char *suite;
    const char *function;
    sdk::ErrorCode code;
    // With 1 only the first call fails and a retry gets through; 2 makes the retry fail as well,
    // as the SecondRasterize case needs.
    int times = 1;
};

struct FailureCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::vector<Injection> injections;
    const char *message;
    std::vector<std::string> cleanup; // the calls after the failing one
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DocumentColorSpaceFailureTest : public DocumentColorSpaceCallsTest,
                                      public testing::WithParamInterface<FailureCase>
{};

TEST_P(DocumentColorSpaceFailureTest, ThrowsAndCleansUp)
{
    HostCallRecorder recorder;
    for (const Injection &injection : GetParam().injections)
        host().failures().inject(injection.suite, injection.function, injection.code,
                                 injection.times);
    try {
        run();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    // Guards the subtraction below: with fewer calls than expected, the iterator would point
    // before the start of the list.
    ASSERT_GE(recorder.calls.size(), GetParam().cleanup.size());
    // Only the last calls are compared, as many as the case lists. Where the failing call is
    // itself recorded, the list begins with it, as with "computeArtBounds" in the Bounds case.
    const std::vector<std::string> tail(recorder.calls.end() - GetParam().cleanup.size(),
                                        recorder.calls.end());
    EXPECT_EQ(tail, GetParam().cleanup);
    EXPECT_EQ(outline(), before);
}

// Fails the first rasterize call only, which leads to the temporary layer. Cases that fail a later
// step on that path put it first.
const Injection noLayerForTheRaster{"AI Rasterize Suite", "rasterize", sdk::kNoEditableLayerError};

// The cleanup depends on how far the call got. If the current layer can't be read, there is
// nothing to restore, so only the art set is disposed of. If inserting fails, the current layer is
// still set back, but no layer is deleted. If the second rasterize fails, the temporary layer goes
// but there is no raster to dispose of. The code 1 is not four printable characters, so its
// message has the hexadecimal form only.
INSTANTIATE_TEST_SUITE_P(
    Failures, DocumentColorSpaceFailureTest,
    testing::Values(
        FailureCase{"ColorModel",
                    {{"AI Document Suite", "getDocumentColorModel", sdk::kNoDocumentError}},
                    "Can't get document color model 'DOC?' (0x444f433f)",
                    {"newArtSet", "disposeArtSet"}},
        FailureCase{"Bounds",
                    {{"AI Rasterize Suite", "computeArtBounds", sdk::kBadHandleError}},
                    "Can't compute art bounds '!HND' (0x21484e44)",
                    {"computeArtBounds", "disposeArtSet"}},
        FailureCase{"Rasterize",
                    {{"AI Rasterize Suite", "rasterize", sdk::kCantHappenError}},
                    "Can't rasterize the document 'CANT' (0x43414e54)",
                    {"rasterize", "disposeArtSet"}},
        FailureCase{
            "SecondRasterize",
            {{"AI Rasterize Suite", "rasterize", sdk::kNoEditableLayerError, 2}},
            "Can't rasterize the document 'NESS' (0x4e455353)",
            {"rasterize", "disposeArtSet", "deleteLayer temporary", "setCurrentLayer Layer 1"}},
        FailureCase{
            "CurrentLayer",
            {noLayerForTheRaster, {"AI Layer Suite", "getCurrentLayer", sdk::kNoDocumentError}},
            "Can't get current layer 'DOC?' (0x444f433f)",
            {"getCurrentLayer", "disposeArtSet"}},
        FailureCase{"TemporaryLayer",
                    {noLayerForTheRaster, {"AI Layer Suite", "insertLayer", sdk::kCantHappenError}},
                    "Can't create a temporary layer 'CANT' (0x43414e54)",
                    {"insertLayer null 5", "disposeArtSet", "setCurrentLayer Layer 1"}},
        FailureCase{"RasterColorSpace",
                    {noLayerForTheRaster, {"AI Raster Suite", "getRasterColorSpace", 1}},
                    "Can't get raster color space info 0x000001",
                    {"disposeArtSet", "disposeArt raster", "deleteLayer temporary",
                     "setCurrentLayer Layer 1"}}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
