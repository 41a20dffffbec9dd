// utils::documentColorSpace against the stand-in host: the plug-in code linked into this
// process acquires its suites from the host, the documents are the host's document model.

#include "plugin/core/Exception.h"
#include "plugin/core/Utils.h"

#include "PluginHostTest.h"
#include "host/model/Model.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Plugin.h"

#include <gtest/gtest.h>

#include <sstream>

namespace model = host::model;
using model::Placement;

namespace {

// Each test gets one new document in the linked host, with an open undo context that lasts until
// TearDown.
class DocumentColorSpaceInHostTest : public PluginHostTest
{
protected:
    // The suites have to be acquired by startLinked before a test calls plug-in code. The document
    // stays in the host's list; the fixture keeps plain pointers to it.
    void SetUp() override
    {
        startLinked(&PluginMain);
        documents = &host::DocumentModule::installed()->documents().documents();
        doc = &documents->create();
        // As inside a host message: one undo context around what the plug-in does.
        documents->journal().open();
    }

    // Also runs when SetUp stopped early, so `documents` may still be null and the journal may not
    // be open. The context is closed before the base class does its own teardown.
    void TearDown() override
    {
        if (documents && documents->journal().isOpen())
            documents->journal().close();
        PluginHostTest::TearDown();
    }

    // Defines a spot colour without painting anything with it, so a test can also have a colour
    // that no art uses.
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
        // Moves each rectangle 20 to the right of the one before: the first spans 20 to 120, the
        // second 40 to 140. They overlap but none covers another completely.
        left += 20;
        model::Art &art =
            doc->newRectangle({left, 200, left + 100, 100}, Placement::AboveAll, nullptr);
        // Changes a copy of the style and hands it back through setStyle, so the document makes
        // the change itself.
        model::PathStyle style = art.style();
        style.fillPaint = true;
        style.fill = model::Color::gray(0.5);
        if (fill) {
            style.fill.kind = model::ColorKind::Custom;
            style.fill.custom = fill;
        }
        doc->setStyle(art, style);
        return art;
    }

    // Turns a model object into the handle that the plug-in side takes, for the list of art to
    // leave out.
    static sdk::ArtHandle h(const model::Art &art) { return host::DocumentHost::handle(&art); }

    // Builds an expected colour space: the process family, then the spot names added in the order
    // given.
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
        try {
            utils::documentColorSpace({});
        } catch (const Exception &e) {
            return e.what();
        }
        // Reached only when nothing was thrown; the text then fails the comparison and shows up in
        // the test's message.
        return "no exception";
    }

    // What the document holds and the host objects still out, to check that the colour space
    // left nothing behind.
    std::string outline() const
    {
        // Gives a line such as "0 out, current 1: [A 1] [B 2]": outstanding host objects, index of
        // the current layer, then each layer's title with the number of its direct children.
        // Comparing it before and after a call shows a leaked handle, a layer or raster left
        // behind, or a changed current layer.
        std::ostringstream out;
        out << host::DocumentModule::installed()->documents().outstanding() << " out, current "
            << doc->indexOf(*doc->currentLayer()) << ":";
        for (const model::LayerPtr &layer : doc->layers())
            out << " [" << layer->title() << " " << layer->group()->children().size() << "]";
        return out.str();
    }

    // Stays null until SetUp has started the host, which TearDown relies on.
    model::DocumentList *documents = nullptr;
    model::Document *doc = nullptr;
    double left = 0;
};

// One gray rectangle is visible throughout, so there is something to rasterize, and only the
// document's colour model changes between rows. No spot ink may appear for it.
TEST_F(DocumentColorSpaceInHostTest, ProcessColorantsFollowTheDocumentColorModel)
{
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
        EXPECT_EQ(outline(), before);
    }
}

// Covers the ways a spot colour stays out: never used, on hidden art, on excluded art and on a
// hidden layer. Gold is painted on two layers but counts once.
TEST_F(DocumentColorSpaceInHostTest, SpotColoursOfTheVisibleArtFollowTheProcessOnes)
{
    const model::CustomColorPtr gold = spot("Gold");
    const model::CustomColorPtr azure = spot("Azure");
    spot("Never Used");
    shape(gold);
    model::Art &hidden = shape(spot("Hidden Ink"));
    doc->setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    model::Art &excluded = shape(spot("Excluded Ink"));
    // The following shapes land on the layer inserted last, which is why setCurrentLayer has to
    // bring `second` back once the hidden layer is filled.
    model::Layer &second = doc->insertLayer(Placement::BelowAll);
    shape(azure);
    shape(gold);
    model::Layer &hiddenLayer = doc->insertLayer(Placement::BelowAll);
    shape(spot("Hidden Layer Ink"));
    doc->setLayerVisible(hiddenLayer, false);
    doc->setCurrentLayer(second);

    const ai::ColorSpace colorSpace = utils::documentColorSpace({h(excluded)});
    EXPECT_EQ(colorSpace, space(ai::kCmykColorFamily, {"Gold", "Azure"}));
    // The filtered inks come back with Azure first, although Gold was added first to the expected
    // space.
    const std::vector<utils::Ink> spots = utils::filterInks(utils::getInks(colorSpace), true);
    // Stops the test here if the count is off, as the indexing below would otherwise run past the
    // end.
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].name.toUtf8(), "Azure");
    EXPECT_EQ(spots[1].name.toUtf8(), "Gold");

    // Left out no longer, the excluded art brings its ink in.
    EXPECT_EQ(utils::documentColorSpace({}),
              space(ai::kCmykColorFamily, {"Excluded Ink", "Gold", "Azure"}));
}

// Art exists, but one piece is hidden and the other is passed as excluded, so nothing is left to
// rasterize and the family has to come from the document's colour model. Neither spot ink may slip
// in.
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

// The visible Gold art is on the first layer while the current layer is the one that refuses new
// art.
TEST_F(DocumentColorSpaceInHostTest, CurrentLayerThatCannotTakeTheRasterGetsATemporaryLayer)
{
    shape(spot("Gold"));
    model::Layer &other = doc->insertLayer(Placement::BelowAll);
    shape();
    model::Layer &first = *doc->layerAt(0);

    // A locked current layer, then a hidden one: the raster goes onto a temporary layer that
    // is gone again afterwards, and the current layer is the same as before.
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};
    // Each pair is locked, then visible: {true, true} is the locked layer, {false, false} the
    // hidden one.
    for (const auto &[locked, visible] : cases) {
        doc->setLayerLocked(other, locked);
        doc->setLayerVisible(other, visible);
        doc->setCurrentLayer(other);
        // Taken after the layer is made current, because the outline includes the current layer's
        // index.
        const std::string before = outline();
        EXPECT_EQ(utils::documentColorSpace({}), space(ai::kCmykColorFamily, {"Gold"}));
        EXPECT_EQ(outline(), before);
        EXPECT_EQ(doc->currentLayer(), &other);
        EXPECT_EQ(doc->layerAt(0), &first);
    }

    // The temporary layer comes from the host's answer: without it the colour space fails.
    doc->setLayerLocked(other, true);
    const std::string before = outline();
    // Makes the host's insertLayer answer with an error. The failure has to carry that step's own
    // text, and the current layer must stay the same on this path too.
    host().failures().inject("AI Layer Suite", "insertLayer", sdk::kCantHappenError);
    EXPECT_EQ(failure(), "Can't create a temporary layer 'CANT' (0x43414e54)");
    EXPECT_EQ(outline(), before);
    EXPECT_EQ(doc->currentLayer(), &other);
}

// Fails two different host calls in turn. Each must surface as an Exception with its own
// description and code, and the unchanged outline shows that what was made before the failure is
// released while the exception passes.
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

} // namespace
