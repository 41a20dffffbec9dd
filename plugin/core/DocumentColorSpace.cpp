/*
 * Finds the colour space by letting the host rasterize the visible art and asking the resulting
 * raster for its own. The layers' art is gathered into an art set, the raster is made from that
 * set and read, and RasterCleanup removes it again on return or throw. If no layer is editable, a
 * temporary one is added and the rasterizing repeated. If there is nothing to rasterize, the
 * document's colour model decides.
 */
#include "plugin/core/DocumentColorSpace.h"

#include "plugin/core/ArtTree.h"
#include "plugin/core/Exception.h"

namespace utils {

namespace {

// Visible art of the layers, leaving out `excluded` and hidden art with everything inside
// them; groups are opened, anything else is taken whole.
class ArtCollector
{
public:
    // Keeps a reference, so the caller's set must outlive the collector.
    explicit ArtCollector(const std::set<sdk::ArtHandle> &excluded)
        : excluded(excluded)
    {}

    void walk(sdk::ArtHandle art)
    {
        const sdk::ArtSuite &artSuite = *sdk::suites().art;
        // Tested before anything is read from the host: a layer without a group arrives as null,
        // and an excluded group drops its whole subtree.
        if (art == nullptr || excluded.count(art) != 0)
            return;
        std::int32_t hidden = 0;
        artSuite.getArtUserAttributes(art, sdk::kArtHidden, &hidden);
        if (hidden != 0)
            return;
        std::int16_t type = sdk::kUnknownArt;
        artSuite.getArtType(art, &type);
        if (type != sdk::kGroupArt) {
            collected.push_back(art);
            return;
        }
        for (sdk::ArtHandle child : utils::children(art))
            walk(child);
    }

    std::vector<sdk::ArtHandle> collected;

private:
    const std::set<sdk::ArtHandle> &excluded;
};

std::vector<sdk::ArtHandle> visibleArt(const std::set<sdk::ArtHandle> &excluded)
{
    const sdk::SuitePointers &suites = sdk::suites();
    ArtCollector collector(excluded);
    std::int32_t layers = 0;
    suites.layer->countLayers(&layers);
    for (std::int32_t i = 0; i < layers; ++i) {
        sdk::LayerHandle layer = nullptr;
        sdk::ArtHandle group = nullptr;
        if (suites.layer->getNthLayer(i, &layer) == sdk::kNoError &&
            suites.art->getFirstArtOfLayer(layer, &group) == sdk::kNoError)
            collector.walk(group);
    }
    return collector.collected;
}

// What the rasterizing leaves behind, released in this order however the function ends.
struct RasterCleanup
{
    // A null handle is skipped on release, so an early throw cleans up just what was made by then.
    sdk::ArtSetHandle artSet = nullptr;
    sdk::ArtHandle raster = nullptr;
    sdk::LayerHandle temporaryLayer = nullptr;
    sdk::LayerHandle rememberedLayer = nullptr;

    void disposeArtSet()
    {
        if (artSet != nullptr)
            sdk::suites().artSet->disposeArtSet(artSet);
        // Nulling the handle lets the destructor call this again after an early disposal.
        artSet = nullptr;
    }

    ~RasterCleanup()
    {
        const sdk::SuitePointers &suites = sdk::suites();
        disposeArtSet();
        // The raster goes before the temporary layer that may hold it, and the current layer is
        // restored last, once that layer is gone.
        if (raster != nullptr)
            suites.art->disposeArt(raster);
        if (temporaryLayer != nullptr)
            suites.layer->deleteLayer(temporaryLayer);
        if (rememberedLayer != nullptr)
            suites.layer->setCurrentLayer(rememberedLayer);
    }
};

ai::ColorSpace colorSpaceOfModel(std::int16_t colorModel)
{
    switch (colorModel) {
    case sdk::kDocumentCmykModel:
        return ai::ColorSpace(ai::kCmykColorFamily, false);
    case sdk::kDocumentRgbModel:
        return ai::ColorSpace(ai::kRgbColorFamily, false);
    case sdk::kDocumentGrayModel:
        return ai::ColorSpace(ai::kGrayColorFamily, false);
    // A model outside these three yields a default-constructed colour space, not an error.
    default:
        return {};
    }
}

} // namespace

ai::ColorSpace documentColorSpace(const std::set<sdk::ArtHandle> &excluded)
{
    const sdk::SuitePointers &suites = sdk::suites();
    const std::vector<sdk::ArtHandle> art = visibleArt(excluded);

    RasterCleanup cleanup;
    suites.artSet->newArtSet(&cleanup.artSet);
    for (sdk::ArtHandle item : art)
        suites.artSet->addArtToSet(cleanup.artSet, item);

    // Needed twice: to choose the raster type below, and as the answer when there is nothing to
    // rasterize.
    std::int16_t colorModel = 0;
    if (const sdk::ErrorCode error = suites.document->getDocumentColorModel(&colorModel))
        throw Exception(error, "Can't get document color model");

    sdk::RasterizeSettings settings;
    // A model that is neither CMYK nor RGB is rasterized as grayscale.
    settings.type = colorModel == sdk::kDocumentCmykModel  ? sdk::kRasterizeCmyk
                    : colorModel == sdk::kDocumentRgbModel ? sdk::kRasterizeRgb
                                                           : sdk::kRasterizeGrayscale;
    settings.resolution = 1.0;
    settings.antialiasing = 0;
    settings.options = 0x300;
    settings.colorConversion = 0;
    settings.preserveSpotColors = true;

    AIDoubleRect bounds;
    if (const sdk::ErrorCode error = suites.rasterize->computeArtBounds(cleanup.artSet, &bounds))
        throw Exception(error, "Can't compute art bounds");

    const auto rasterizeInto = [&](RasterCleanup &into) {
        sdk::ArtHandle raster = nullptr;
        const sdk::ErrorCode error = suites.rasterize->rasterize(
            into.artSet, settings, bounds, sdk::kPlaceAboveAll, nullptr, &raster);
        // The handle is kept on success only, so the cleanup does not dispose of a raster from a
        // failed attempt.
        if (error == sdk::kNoError)
            into.raster = raster;
        return error;
    };
    sdk::ErrorCode result = rasterizeInto(cleanup);
    if (result == sdk::kNoEditableLayerError) {
        // No layer takes the raster: make one for it, and put things back afterwards.
        sdk::LayerHandle current = nullptr;
        if (const sdk::ErrorCode error = suites.layer->getCurrentLayer(&current))
            throw Exception(error, "Can't get current layer");
        // Stored before the insertion, so the current layer is restored even if inserting fails.
        cleanup.rememberedLayer = current;
        sdk::LayerHandle temporary = nullptr;
        if (const sdk::ErrorCode error =
                suites.layer->insertLayer(nullptr, sdk::kPlaceAboveAll, &temporary))
            throw Exception(error, "Can't create a temporary layer");
        cleanup.temporaryLayer = temporary;
        result = rasterizeInto(cleanup);
    }
    // Not before this point, since the second attempt rasterizes the same set.
    cleanup.disposeArtSet();

    if (result == sdk::kNoError) {
        ai::ColorSpace colorSpace;
        // The raster must still exist here; the cleanup disposes of it once the function is left.
        if (const sdk::ErrorCode error =
                suites.raster->getRasterColorSpace(cleanup.raster, &colorSpace))
            throw Exception(error, "Can't get raster color space info");
        return colorSpace;
    }
    if (result == sdk::kNothingToRasterizeError)
        return colorSpaceOfModel(colorModel);
    throw Exception(result, "Can't rasterize the document");
}

} // namespace utils
