/*
 * Checks how sets of art are turned into raster art, and what colour space and pixel format the
 * result reports. A test paints shapes with spot or process colours, gathers them in an art set,
 * computes the set's bounds and passes both to the rasterize call. The new raster is then queried
 * through the raster suite or read back from the document text. Art sets are made by hand and
 * disposed of by the test that made them. Refused calls are checked for their code and, in several
 * cases, for leaving the document and the output handle without new art.
 */
#include "ai/ColorSpace.h"
#include "host/model/DocumentFile.h"
#include "host/suites/tests/SuiteFixture.h"

using namespace host;
using namespace host::test;
using model::ArtType;
using model::Placement;

namespace {

class RasterSuites : public SuiteFixture
{
protected:
    // The components are the same for every colour made here, so colours in a test differ only by
    // name and by whether they are spot colours.
    model::CustomColorPtr customColor(const std::string &name, bool spot)
    {
        model::CustomColorDefinition definition;
        definition.components = {0, 0.2, 1, 0};
        definition.spot = spot;
        return doc.newCustomColor(name, definition);
    }

    model::Art &rectangle(model::Art *container = nullptr)
    {
        // Each rectangle starts 10 points further right, so no two in a test share a box: the
        // first covers x 10..60, the second 20..70, both with y 40..100.
        left += 10;
        const model::Rect box{left, 100, left + 50, 40};
        // Inside a container each new rectangle goes to the bottom, so creation order is the order
        // from top to bottom. Without a container it goes on top of everything.
        return container ? doc.newRectangle(box, Placement::InsideOnBottom, container)
                         : doc.newRectangle(box, Placement::AboveAll, nullptr);
    }

    // A null colour switches that part of the painting off, so leaving out the stroke also removes
    // one the art had before.
    void paint(model::Art &target, const model::CustomColorPtr &fill,
               const model::CustomColorPtr &stroke = nullptr)
    {
        // Starts from the current style so that the settings not touched here survive when the
        // whole style is written back.
        model::PathStyle style = target.style();
        style.fillPaint = fill != nullptr;
        if (fill) {
            style.fill.kind = model::ColorKind::Custom;
            style.fill.custom = fill;
        }
        style.strokePaint = stroke != nullptr;
        if (stroke) {
            style.stroke.kind = model::ColorKind::Custom;
            style.stroke.custom = stroke;
        }
        doc.setStyle(target, style);
    }

    // The caller owns the returned set and has to dispose of it.
    sdk::ArtSetHandle setOf(const std::vector<model::Art *> &items)
    {
        sdk::ArtSetHandle set = nullptr;
        EXPECT_EQ(SuiteRegistry::guarded<sdk::ArtSetSuite>().newArtSet(&set), sdk::kNoError);
        for (model::Art *item : items)
            EXPECT_EQ(SuiteRegistry::guarded<sdk::ArtSetSuite>().addArtToSet(set, h(*item)),
                      sdk::kNoError);
        return set;
    }

    static sdk::RasterizeSettings settings(std::int16_t type, bool spots = true)
    {
        sdk::RasterizeSettings s;
        s.type = type;
        // One pixel per inch keeps the images tiny: a shape of 50 by 60 points is less than 72
        // points each way and gives a single pixel.
        s.resolution = 1.0;
        s.options = 0x300;
        s.preserveSpotColors = spots;
        return s;
    }

    // Rasterizes the set into *raster; the code of the rasterizing.
    sdk::ErrorCode rasterize(sdk::ArtSetHandle set, const sdk::RasterizeSettings &s,
                             sdk::ArtHandle *raster)
    {
        // The bounds come from the suite itself, so the rasterize call gets the box that belongs
        // to the set. The set must be valid even in tests that expect a refusal, since a failure
        // here is recorded separately.
        AIDoubleRect bounds{};
        EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterizeSuite>().computeArtBounds(set, &bounds),
                  sdk::kNoError);
        return SuiteRegistry::guarded<sdk::RasterizeSuite>().rasterize(
            set, s, bounds, sdk::kPlaceAboveAll, nullptr, raster);
    }

    ai::ColorSpace colorSpaceOf(sdk::ArtHandle raster)
    {
        ai::ColorSpace space;
        EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterSuite>().getRasterColorSpace(raster, &space),
                  sdk::kNoError);
        return space;
    }

    // Builds the expected value to compare with colorSpaceOf: the process colorants of the family,
    // followed by the spot names in the given order.
    static ai::ColorSpace space(int family, const std::vector<std::string> &spots = {})
    {
        ai::ColorSpace result(family, false);
        for (const std::string &name : spots)
            result.AddSpotColorant(ai::UnicodeString::FromUTF8(name));
        return result;
    }

    // Left edge of the latest rectangle; it starts again at 0 for each test because the fixture is
    // rebuilt.
    double left = 0;
};

} // namespace

TEST_F(RasterSuites, RasterOfEachTypeHasItsProcessColorantsAndTheSpotColoursUsed)
{
    model::Art &shape = rectangle();
    paint(shape, customColor("Gold", true));
    const sdk::ArtSetHandle set = setOf({&shape});

    // Depth is 8 bits for each colorant, spot colours included: CMYK with Gold has 5 and needs 40
    // bits, RGB with Gold has 4 and needs 32, gray with Gold has 2 and needs 16.
    const struct
    {
        std::int16_t type;
        int family;
        std::vector<std::string> colorants;
        int bitsPerPixel;
    } rows[] = {
        {sdk::kRasterizeCmyk,
         ai::kCmykColorFamily,
         {"Cyan", "Magenta", "Yellow", "Black", "Gold"},
         40},
        {sdk::kRasterizeRgb, ai::kRgbColorFamily, {"Red", "Green", "Blue", "Gold"}, 32},
        {sdk::kRasterizeGrayscale, ai::kGrayColorFamily, {"Gray", "Gold"}, 16},
    };
    for (const auto &row : rows) {
        sdk::ArtHandle raster = nullptr;
        ASSERT_EQ(rasterize(set, settings(row.type), &raster), sdk::kNoError);
        // New art on top of the current layer.
        EXPECT_EQ(doc.currentLayer()->group()->firstChild(), &art(raster));
        EXPECT_EQ(art(raster).type(), ArtType::Raster);

        const ai::ColorSpace colorSpace = colorSpaceOf(raster);
        EXPECT_EQ(colorSpace.Family(), row.family);
        std::vector<std::string> names;
        // Read one by one, so a wrong order of colorants fails as well as a wrong name.
        for (int i = 0; i < colorSpace.NumColorComponents(); ++i)
            names.push_back(colorSpace.NthColorant(i).toUtf8());
        EXPECT_EQ(names, row.colorants);

        sdk::RasterInfo info;
        ASSERT_EQ(SuiteRegistry::guarded<sdk::RasterSuite>().getRasterInfo(raster, &info),
                  sdk::kNoError);
        EXPECT_EQ(info.colorFamily, row.family);
        EXPECT_EQ(info.bitsPerPixel, row.bitsPerPixel);
        EXPECT_EQ(info.width, 1); // 50 points at one pixel per inch
        EXPECT_EQ(info.height, 1);
        // Removed so that the next row starts with just the source shape on the layer. The set
        // refers to the shape and can be used again.
        EXPECT_EQ(arts.disposeArt(raster), sdk::kNoError);
    }
    EXPECT_EQ(SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set), sdk::kNoError);
}

TEST_F(RasterSuites, SpotColoursAreThoseTheDrawnArtPaintsWithInOrderOfUse)
{
    const model::CustomColorPtr gold = customColor("Gold", true);
    const model::CustomColorPtr teal = customColor("Teal", true);
    const model::CustomColorPtr hiddenInk = customColor("Hidden Ink", true);
    const model::CustomColorPtr clipInk = customColor("Clip Ink", true);
    const model::CustomColorPtr unused = customColor("Unused", true);
    // Not a spot colour, so although it fills a drawn shape it must not appear as a colorant.
    const model::CustomColorPtr global = customColor("Global Process", false);

    model::Art &group = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    model::Art &first = rectangle(&group);
    paint(first, global, teal); // stroke in a spot colour, fill in a process one
    model::Art &hidden = rectangle(&group);
    paint(hidden, hiddenInk);
    // Hidden art is not drawn, so its ink is left out. The same holds for the clipping path below,
    // which shapes other art but adds no colorant.
    doc.setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    model::Art &clip = rectangle(&group);
    paint(clip, clipInk);
    doc.setClippingPath(clip, true);
    model::Art &compound = doc.newArt(ArtType::CompoundPath, Placement::InsideOnBottom, &group);
    model::Art &part = rectangle(&compound);
    // Art nested in a compound path counts too. Gold comes in here, while Teal is already known
    // from the first rectangle and must not be listed twice.
    paint(part, gold, teal);
    model::Art &registered = rectangle(&group);
    // The registration colour adds no colorant of its own to the result.
    paint(registered, doc.registrationColor());
    (void)unused;

    const sdk::ArtSetHandle set = setOf({&group});
    sdk::ArtHandle raster = nullptr;
    ASSERT_EQ(rasterize(set, settings(sdk::kRasterizeCmyk), &raster), sdk::kNoError);
    EXPECT_EQ(colorSpaceOf(raster), space(ai::kCmykColorFamily, {"Teal", "Gold"}));

    // Without keeping spot colours the raster has the process colorants only.
    sdk::ArtHandle flat = nullptr;
    ASSERT_EQ(rasterize(set, settings(sdk::kRasterizeCmyk, false), &flat), sdk::kNoError);
    // Same set, with only the spot setting changed: Teal and Gold are gone and the plain CMYK
    // space remains.
    EXPECT_EQ(colorSpaceOf(flat), space(ai::kCmykColorFamily));

    // Raster art brings its own spot colorants into a later raster.
    const sdk::ArtSetHandle again = setOf({&art(raster)});
    sdk::ArtHandle second = nullptr;
    ASSERT_EQ(rasterize(again, settings(sdk::kRasterizeRgb), &second), sdk::kNoError);
    // The process part changes from CMYK to RGB while the two spot names pass through in the same
    // order.
    EXPECT_EQ(colorSpaceOf(second), space(ai::kRgbColorFamily, {"Teal", "Gold"}));
    SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(again);
    SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set);
}

TEST_F(RasterSuites, NothingToDrawIsRefusedWithoutNewArt)
{
    model::Art &emptyGroup = doc.newArt(ArtType::Group, Placement::AboveAll, nullptr);
    model::Art &hidden = rectangle();
    doc.setAttributes(hidden, model::attr::Hidden, model::attr::Hidden);
    // Counted after the setup, so a raster added by any of the refused calls would show at the
    // end.
    const std::size_t before = doc.currentLayer()->group()->children().size();

    // Three ways to have nothing to draw: a set without art, a group without children, and a shape
    // that is hidden.
    for (const std::vector<model::Art *> &items :
         {std::vector<model::Art *>{}, {&emptyGroup}, {&hidden}}) {
        const sdk::ArtSetHandle set = setOf(items);
        AIDoubleRect bounds{};
        ASSERT_EQ(SuiteRegistry::guarded<sdk::RasterizeSuite>().computeArtBounds(set, &bounds),
                  sdk::kNoError);
        // Empty bounds are reported as an inverted box with a success code, so a caller has to
        // compare the edges to notice them.
        EXPECT_LT(bounds.right, bounds.left);
        // Starts as a real handle, so the null below shows that the refused call cleared it.
        sdk::ArtHandle raster = h(emptyGroup);
        EXPECT_EQ(
            SuiteRegistry::guarded<sdk::RasterizeSuite>().rasterize(
                set, settings(sdk::kRasterizeCmyk), bounds, sdk::kPlaceAboveAll, nullptr, &raster),
            sdk::kNothingToRasterizeError);
        EXPECT_EQ(raster, nullptr);
        SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set);
    }
    EXPECT_EQ(doc.currentLayer()->group()->children().size(), before);
}

TEST_F(RasterSuites, CurrentLayerThatCannotTakeTheRasterGivesNoEditableLayer)
{
    model::Art &shape = rectangle();
    const sdk::ArtSetHandle set = setOf({&shape});
    model::Layer &layer = *doc.currentLayer();
    // One flag drives both settings: true gives a locked but visible layer, false an unlocked but
    // hidden one. Either state alone must be enough for the refusal.
    for (const bool locked : {true, false}) {
        doc.setLayerLocked(layer, locked);
        doc.setLayerVisible(layer, locked); // the other case: hidden
        sdk::ArtHandle raster = nullptr;
        EXPECT_EQ(rasterize(set, settings(sdk::kRasterizeCmyk), &raster),
                  sdk::kNoEditableLayerError);
        EXPECT_EQ(raster, nullptr);
        // The source shape is still the only art, so nothing was added before the refusal.
        EXPECT_EQ(layer.group()->children().size(), 1u);
    }
    SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set);
}

TEST_F(RasterSuites, BadInputIsRefused)
{
    model::Art &shape = rectangle();
    const sdk::ArtSetHandle set = setOf({&shape});
    sdk::ArtHandle raster = nullptr;
    // 7 stands for a type that the call does not accept.
    EXPECT_EQ(rasterize(set, settings(7), &raster), sdk::kBadParameterError);
    sdk::RasterizeSettings noResolution = settings(sdk::kRasterizeRgb);
    // A resolution of 0 is refused even though the type and the art are fine.
    noResolution.resolution = 0;
    EXPECT_EQ(rasterize(set, noResolution, &raster), sdk::kBadParameterError);
    EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterizeSuite>().rasterize(
                  set, settings(sdk::kRasterizeRgb), {}, 42, nullptr, &raster),
              sdk::kBadParameterError);
    // Without a place for the result the call is refused, so the new art cannot be left without a
    // handle.
    EXPECT_EQ(rasterize(set, settings(sdk::kRasterizeRgb), nullptr), sdk::kBadParameterError);
    AIDoubleRect bounds{};
    // A null set counts as a bad handle, not as a bad parameter or as an empty set.
    EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterizeSuite>().computeArtBounds(nullptr, &bounds),
              sdk::kBadHandleError);

    // The raster suite takes raster art only.
    sdk::RasterInfo info;
    ai::ColorSpace colorSpace;
    // The shape is a live path, so the code is about its type and not about its handle.
    EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterSuite>().getRasterInfo(h(shape), &info),
              sdk::kWrongTypeError);
    EXPECT_EQ(SuiteRegistry::guarded<sdk::RasterSuite>().getRasterColorSpace(h(shape), &colorSpace),
              sdk::kWrongTypeError);
    SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set);
}

TEST_F(RasterSuites, RasterWithoutImageDataReportsTheDocumentModel)
{
    doc.setColorModel(model::ColorModel::Rgb);
    // No image is attached, so there is no colour model to read and the raster falls back to that
    // of the document, set to RGB just before.
    model::Art &raster = doc.newArt(ArtType::Raster, Placement::AboveAll, nullptr);
    EXPECT_EQ(colorSpaceOf(h(raster)), space(ai::kRgbColorFamily));
}

TEST_F(RasterSuites, DocumentFileKeepsTheRasterImage)
{
    model::Art &shape = rectangle();
    paint(shape, customColor("Gold", true));
    const sdk::ArtSetHandle set = setOf({&shape});
    sdk::ArtHandle raster = nullptr;
    ASSERT_EQ(rasterize(set, settings(sdk::kRasterizeGrayscale), &raster), sdk::kNoError);
    SuiteRegistry::guarded<sdk::ArtSetSuite>().disposeArtSet(set);

    const std::unique_ptr<model::Document> copy = model::DocumentFile::fromText(
        model::DocumentFile::toText(doc), "copy", std::make_shared<model::UndoJournal>());
    // The raster was placed above all, so it is the first child of the layer in the copy, with the
    // source shape after it.
    const model::Art *read = copy->layerAt(0)->group()->firstChild();
    ASSERT_NE(read, nullptr);
    const model::RasterImage image = model::rasterImageOf(*read);
    EXPECT_EQ(image.colorModel(), model::ColorModel::Gray);
    EXPECT_EQ(image.spotColorants(), std::vector<std::string>{"Gold"});
    // Compared with the image in the original document, so the position has to survive the text
    // form as well as the colours.
    EXPECT_EQ(image.box(), model::rasterImageOf(art(raster)).box());
}
