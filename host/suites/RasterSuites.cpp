// AI Raster and AI Rasterize suites over the document model's raster images.
#include "host/core/SuiteRegistry.h"
#include "host/model/RasterImage.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

namespace host {

namespace {

using model::Art;

DocumentHost &dh()
{
    return DocumentHost::active();
}

// Turns the model's color model into the family number that both raster info functions report.
int colorFamily(model::ColorModel colorModel)
{
    switch (colorModel) {
    case model::ColorModel::Gray:
        return ai::kGrayColorFamily;
    case model::ColorModel::Rgb:
        return ai::kRgbColorFamily;
    case model::ColorModel::Cmyk:
        return ai::kCmykColorFamily;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new color model is not handled.
    return ai::kNoColorFamily;
}

// Goes the other way from the SDK's number, which comes from the caller, so an unknown type is
// refused and not mapped to a fallback.
model::ColorModel colorModelOf(std::int16_t rasterizeType)
{
    switch (rasterizeType) {
    case sdk::kRasterizeGrayscale:
        return model::ColorModel::Gray;
    case sdk::kRasterizeRgb:
        return model::ColorModel::Rgb;
    case sdk::kRasterizeCmyk:
        return model::ColorModel::Cmyk;
    default:
        throw ai::Error(sdk::kBadParameterError);
    }
}

const Art &rasterArt(sdk::ArtHandle handle)
{
    const Art &art = dh().art(handle);
    if (art.type() != model::ArtType::Raster)
        throw ai::Error(sdk::kWrongTypeError);
    return art;
}

// The set's art as the model takes it; art disposed since it was added draws nothing.
std::vector<const Art *> setItems(sdk::ArtSetHandle set)
{
    const std::vector<Art *> &items = dh().artSet(set);
    // Copies the pointers, since a vector of Art * does not convert to one of const Art *. The
    // result no longer depends on the set, but the art itself is still shared.
    return {items.begin(), items.end()};
}

// ---------------------------------------------------------------- AI Raster Suite

sdk::RasterSuite makeRasterSuite()
{
    sdk::RasterSuite s;
    s.getRasterInfo = [](sdk::ArtHandle raster, sdk::RasterInfo *info) {
        const model::RasterImage image = model::rasterImageOf(rasterArt(raster));
        sdk::RasterInfo &o = out(info);
        o.width = image.width();
        o.height = image.height();
        o.bitsPerPixel = static_cast<std::int16_t>(image.bitsPerPixel());
        o.colorFamily = static_cast<std::int16_t>(colorFamily(image.colorModel()));
        return sdk::kNoError;
    };
    s.getRasterColorSpace = [](sdk::ArtHandle raster, ai::ColorSpace *colorSpace) {
        const model::RasterImage image = model::rasterImageOf(rasterArt(raster));
        ai::ColorSpace space(colorFamily(image.colorModel()), false);
        // Colorants are added in the image's own order, their names converted from UTF-8.
        for (const std::string &name : image.spotColorants())
            space.AddSpotColorant(ai::UnicodeString::FromUTF8(name));
        // Written only once the space is complete, so a failure on the way leaves no half-filled
        // result.
        out(colorSpace) = std::move(space);
        return sdk::kNoError;
    };
    return s;
}

// ---------------------------------------------------------------- AI Rasterize Suite

sdk::RasterizeSuite makeRasterizeSuite()
{
    sdk::RasterizeSuite s;
    s.computeArtBounds = [](sdk::ArtSetHandle set, AIDoubleRect *bounds) {
        // Unlike rasterize, this does not refuse a set without an extent; the box is passed on as
        // extentOf gives it.
        const model::Rect box = model::extentOf(setItems(set));
        out(bounds) = {box.left, box.top, box.right, box.bottom};
        return sdk::kNoError;
    };
    s.rasterize = [](sdk::ArtSetHandle set, const sdk::RasterizeSettings &settings,
                     const AIDoubleRect &bounds, std::int16_t placement, sdk::ArtHandle reference,
                     sdk::ArtHandle *raster) {
        // Null until the image exists. Type, placement, reference and extent are all checked
        // before model::rasterize is called, so a refused call has not changed the document.
        out(raster) = nullptr;
        const std::vector<const Art *> items = setItems(set);
        model::RasterSettings rasterSettings;
        rasterSettings.colorModel = colorModelOf(settings.type);
        rasterSettings.resolution = settings.resolution;
        rasterSettings.preserveSpotColors = settings.preserveSpotColors;
        const auto where = model::placementFromNumber(placement);
        if (!where)
            throw ai::Error(sdk::kBadParameterError);
        // A null reference is allowed and reaches the model as null; any other handle must
        // resolve.
        Art *ref = reference ? &dh().art(reference) : nullptr;
        // Judged by the extent of the items and not by their number, so a set that still lists art
        // but draws nothing is refused as well.
        if (model::extentOf(items).isNone())
            throw ai::Error(sdk::kNothingToRasterizeError);
        // With a reference the image goes into that art's document, which need not be the current
        // one; without it the current document is used.
        model::Document &doc = ref ? *ref->document() : dh().current();
        *raster = DocumentHost::handle(
            &model::rasterize(doc, items, rasterSettings,
                              {bounds.left, bounds.top, bounds.right, bounds.bottom}, *where, ref));
        return sdk::kNoError;
    };
    return s;
}

} // namespace

const sdk::RasterSuite &rasterSuite()
{
    // Filled once, on first use; the functions in it capture nothing and find the active host at
    // each call.
    static const sdk::RasterSuite table = makeRasterSuite();
    return table;
}

const sdk::RasterizeSuite &rasterizeSuite()
{
    static const sdk::RasterizeSuite table = makeRasterizeSuite();
    return table;
}

} // namespace host
