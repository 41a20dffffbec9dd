/*
 * Puts a small in-memory document behind the host's suites, so plug-in code can run without a
 * host. The constructor swaps in tables of functions that all work on the object `current` points
 * to, and the destructor restores the earlier suites. Many calls are noted in `calls` in the order
 * they arrive, and error fields set by a test make chosen calls fail. Only one FakeDocument should
 * live at a time, as the destructor leaves `current` null.
 */
#include "FakeDocument.h"

#include <algorithm>

// Points to the living FakeDocument without owning it; null before one is made and after it is
// destroyed.
FakeDocument *FakeDocument::current = nullptr;

namespace {

// The suite functions capture nothing and find their state through here, so they may be called
// only while a FakeDocument exists.
FakeDocument &doc()
{
    return *FakeDocument::current;
}

// What an ArtSetHandle really points to: newArtSet allocates it, disposeArtSet deletes it. It only
// refers to art that the document holds.
struct FakeArtSet
{
    std::vector<FakeArt *> items;
};

// Lets a recorded call show that it was given a null layer, instead of following the null handle.
std::string nameOf(sdk::LayerHandle layer)
{
    return layer != nullptr ? FakeDocument::layer(layer)->name : "null";
}

const sdk::ArtSuite artSuite = [] {
    sdk::ArtSuite s;
    s.getArtType = [](sdk::ArtHandle art, std::int16_t *type) {
        *type = FakeDocument::art(art)->type;
        return sdk::kNoError;
    };
    s.getArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t *value) {
        *value = FakeDocument::art(art)->attributes & mask;
        return sdk::kNoError;
    };
    s.setArtUserAttributes = [](sdk::ArtHandle art, std::int32_t mask, std::int32_t value) {
        FakeArt *a = FakeDocument::art(art);
        // Changes only the bits in the mask: attributes 6 with mask 3 and value 1 become 5.
        a->attributes = (a->attributes & ~mask) | (value & mask);
        return sdk::kNoError;
    };
    s.getFirstChild = [](sdk::ArtHandle art, sdk::ArtHandle *child) {
        const auto &children = FakeDocument::art(art)->children;
        *child = children.empty() ? nullptr : FakeDocument::handle(children.front());
        return sdk::kNoError;
    };
    // Art keeps no link to its parent, so every child list is searched. The last child, or art
    // without a parent, gets null.
    s.getNextSibling = [](sdk::ArtHandle art, sdk::ArtHandle *sibling) {
        *sibling = nullptr;
        for (FakeArt &candidate : doc().arts) {
            auto &c = candidate.children;
            auto it = std::find(c.begin(), c.end(), FakeDocument::art(art));
            if (it != c.end() && it + 1 != c.end())
                *sibling = FakeDocument::handle(*(it + 1));
        }
        return sdk::kNoError;
    };
    s.getFirstArtOfLayer = [](sdk::LayerHandle layer, sdk::ArtHandle *art) {
        *art = FakeDocument::handle(FakeDocument::layer(layer)->group);
        return sdk::kNoError;
    };
    // Only records the call. The art stays in the document, so its handle and name can still be
    // used afterwards.
    s.disposeArt = [](sdk::ArtHandle art) {
        doc().calls.push_back("disposeArt " + FakeDocument::art(art)->name);
        return sdk::kNoError;
    };
    return s;
}();

const sdk::ArtSetSuite artSetSuite = [] {
    sdk::ArtSetSuite s;
    s.newArtSet = [](sdk::ArtSetHandle *set) {
        *set = reinterpret_cast<sdk::ArtSetHandle>(new FakeArtSet);
        doc().calls.push_back("newArtSet");
        return sdk::kNoError;
    };
    s.addArtToSet = [](sdk::ArtSetHandle set, sdk::ArtHandle art) {
        reinterpret_cast<FakeArtSet *>(set)->items.push_back(FakeDocument::art(art));
        return sdk::kNoError;
    };
    s.disposeArtSet = [](sdk::ArtSetHandle set) {
        delete reinterpret_cast<FakeArtSet *>(set);
        doc().calls.push_back("disposeArtSet");
        return sdk::kNoError;
    };
    return s;
}();

const sdk::LayerSuite layerSuite = [] {
    sdk::LayerSuite s;
    s.countLayers = [](std::int32_t *count) {
        *count = static_cast<std::int32_t>(doc().layers.size());
        return sdk::kNoError;
    };
    // at() throws for an index outside the layers instead of reading past them.
    s.getNthLayer = [](std::int32_t index, sdk::LayerHandle *layer) {
        *layer = FakeDocument::handle(&doc().layers.at(index));
        return sdk::kNoError;
    };
    s.getCurrentLayer = [](sdk::LayerHandle *layer) {
        doc().calls.push_back("getCurrentLayer");
        // The call is already recorded at this point, so a failing call shows up too. On failure
        // `*layer` is not written.
        if (doc().currentLayerError != sdk::kNoError)
            return doc().currentLayerError;
        *layer = FakeDocument::handle(doc().currentLayer);
        return sdk::kNoError;
    };
    s.setCurrentLayer = [](sdk::LayerHandle layer) {
        doc().calls.push_back("setCurrentLayer " + nameOf(layer));
        doc().currentLayer = FakeDocument::layer(layer);
        return sdk::kNoError;
    };
    s.insertLayer = [](sdk::LayerHandle reference, std::int16_t placement,
                       sdk::LayerHandle *layer) {
        doc().calls.push_back("insertLayer " + nameOf(reference) + " " + std::to_string(placement));
        if (doc().insertLayerError != sdk::kNoError)
            return doc().insertLayerError;
        // Appended at the end whatever placement was asked for; the placement is only recorded.
        // The element's address becomes a handle and the current layer, so `layers` must keep its
        // elements in place when it grows.
        FakeLayer &added = doc().layers.emplace_back(FakeLayer{"temporary", nullptr});
        // The new layer becomes current, so the code under test has to set the earlier one back
        // itself.
        doc().currentLayer = &added;
        *layer = FakeDocument::handle(&added);
        return sdk::kNoError;
    };
    // The layer is not removed: countLayers still counts it, and it stays current until
    // setCurrentLayer is called.
    s.deleteLayer = [](sdk::LayerHandle layer) {
        doc().calls.push_back("deleteLayer " + nameOf(layer));
        return sdk::kNoError;
    };
    return s;
}();

const sdk::DocumentSuite documentSuite = [] {
    sdk::DocumentSuite s;
    s.getDocumentColorModel = [](std::int16_t *model) {
        if (doc().colorModelError != sdk::kNoError)
            return doc().colorModelError;
        *model = doc().colorModel;
        return sdk::kNoError;
    };
    s.getDocumentModified = [](bool *modified) {
        if (doc().modifiedError != sdk::kNoError)
            return doc().modifiedError;
        *modified = doc().modified;
        return sdk::kNoError;
    };
    s.setDocumentModified = [](bool modified) {
        doc().calls.push_back(std::string("setDocumentModified ") + (modified ? "true" : "false"));
        doc().modified = modified;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::RasterizeSuite rasterizeSuite = [] {
    sdk::RasterizeSuite s;
    // Reports the same 10 by 10 rectangle for any set, and writes it even when boundsError makes
    // the call fail.
    s.computeArtBounds = [](sdk::ArtSetHandle, AIDoubleRect *bounds) {
        doc().calls.push_back("computeArtBounds");
        *bounds = AIDoubleRect{0, 10, 10, 0};
        return doc().boundsError;
    };
    s.rasterize = [](sdk::ArtSetHandle set, const sdk::RasterizeSettings &settings,
                     const AIDoubleRect &, std::int16_t placement, sdk::ArtHandle reference,
                     sdk::ArtHandle *raster) {
        doc().calls.push_back("rasterize");
        // Keeps the names from the latest call only. They are copied because the set may be
        // disposed before the test looks at them.
        doc().artSetContents.clear();
        for (FakeArt *item : reinterpret_cast<FakeArtSet *>(set)->items)
            doc().artSetContents.push_back(item->name);
        doc().lastSettings = settings;
        doc().lastPlacement = placement;
        doc().lastReferenceWasNull = reference == nullptr;
        sdk::ErrorCode result = sdk::kNoError;
        // Each call takes the next prepared result, and an empty queue means success: with one
        // error queued, the first call fails and the second succeeds.
        if (!doc().rasterizeResults.empty()) {
            result = doc().rasterizeResults.front();
            doc().rasterizeResults.pop_front();
        }
        // Raster art is created only on success; otherwise `*raster` keeps its value.
        if (result == sdk::kNoError)
            *raster = FakeDocument::handle(doc().art("raster", sdk::kRasterArt));
        return result;
    };
    return s;
}();

const sdk::RasterSuite rasterSuite = [] {
    sdk::RasterSuite s;
    s.getRasterColorSpace = [](sdk::ArtHandle, ai::ColorSpace *colorSpace) {
        if (doc().rasterColorSpaceError != sdk::kNoError)
            return doc().rasterColorSpaceError;
        *colorSpace = doc().rasterColorSpace;
        return sdk::kNoError;
    };
    return s;
}();

const sdk::ContextSuite contextSuite = [] {
    sdk::ContextSuite s;
    s.setContextFlag = [](bool value, bool *previous) {
        doc().calls.push_back(std::string("setContextFlag ") + (value ? "true" : "false"));
        // The old value is handed out before the new one is stored, so a caller can restore it
        // later. Passing null skips this.
        if (previous != nullptr)
            *previous = doc().contextFlag;
        doc().contextFlag = value;
        return sdk::kNoError;
    };
    return s;
}();

} // namespace

// Copies the whole set of suite pointers before replacing seven of them; the others stay as they
// were.
FakeDocument::FakeDocument()
    : saved(sdk::suites())
{
    current = this;
    sdk::SuitePointers &suites = sdk::suites();
    suites.art = &artSuite;
    suites.artSet = &artSetSuite;
    suites.layer = &layerSuite;
    suites.document = &documentSuite;
    suites.rasterize = &rasterizeSuite;
    suites.raster = &rasterSuite;
    suites.context = &contextSuite;
}

// Restores the pointers first, so the suites no longer lead to this object when `current` is
// cleared.
FakeDocument::~FakeDocument()
{
    sdk::suites() = saved;
    current = nullptr;
}

// The document owns all art, and children are plain pointers to art made earlier. The returned
// pointer is used as a handle, so `arts` must not move its elements as it grows.
FakeArt *FakeDocument::art(const std::string &name, std::int16_t type,
                           std::vector<FakeArt *> children)
{
    return &arts.emplace_back(FakeArt{name, type, 0, std::move(children)});
}

// Gives the layer a group of the same name to hold its art. The first layer made becomes current,
// later ones do not. `this->` is needed because the parameter hides the art() method.
FakeLayer *FakeDocument::layer(const std::string &name, std::vector<FakeArt *> art)
{
    FakeLayer &added = layers.emplace_back(FakeLayer{name, this->art(name, sdk::kGroupArt, art)});
    if (currentLayer == nullptr)
        currentLayer = &added;
    return &added;
}
