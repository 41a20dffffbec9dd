/*
 * Swaps six of the host's suite tables for copies in which selected functions are replaced by
 * recording ones. A replaced function notes its call or arguments in the recorder's public fields
 * and then passes the call on to the saved original table; only the colour model can be answered
 * here instead. The lambdas find the recorder through a static pointer, so one recorder can be
 * active at a time, and it must outlive the calls made through its tables.
 */
#pragma once

// Notes, in order, the host calls that the document utilities make, with the arguments that the
// host's document does not keep (the rasterize settings, the art set handed over), then lets the
// stand-in host answer them. Construct it after the plug-in code has acquired the host's suites;
// it points sdk::suites() at recording copies of those tables and restores them when it goes.

#include "plugin/core/SdkIncludes.h"

#include "host/model/Art.h"
#include "host/model/Document.h"
#include "host/model/Layer.h"
#include "host/suites/DocumentHost.h"

#include <optional>
#include <string>
#include <vector>

class HostCallRecorder
{
public:
    // The copies keep the host's own functions wherever the body below does not replace them. The
    // suite pointers must already be set, since each of the six is dereferenced here.
    HostCallRecorder()
        : host(sdk::suites())
        , art(*host.art)
        , artSet(*host.artSet)
        , layer(*host.layer)
        , document(*host.document)
        , rasterize(*host.rasterize)
        , context(*host.context)
    {
        // The lambdas capture nothing and so have no access to this object except through the
        // static pointer.
        current = this;
        art.setArtUserAttributes = [](sdk::ArtHandle a, std::int32_t mask, std::int32_t value) {
            current->calls.push_back("setArtUserAttributes " + nameOf(a));
            // The call goes through the saved pointers; going through sdk::suites() would land in
            // this same lambda again and never end.
            return current->host.art->setArtUserAttributes(a, mask, value);
        };
        art.disposeArt = [](sdk::ArtHandle a) {
            // The name is looked up before the call, while the handle still refers to living art.
            current->calls.push_back("disposeArt " + nameOf(a));
            return current->host.art->disposeArt(a);
        };
        artSet.newArtSet = [](sdk::ArtSetHandle *set) {
            current->calls.push_back("newArtSet");
            // Starting afresh here makes the contents those of the latest set rather than a sum
            // over several.
            current->artSetContents.clear();
            return current->host.artSet->newArtSet(set);
        };
        artSet.addArtToSet = [](sdk::ArtSetHandle set, sdk::ArtHandle a) {
            // Additions go to a list of their own, so they do not appear in the order of calls.
            current->artSetContents.push_back(nameOf(a));
            return current->host.artSet->addArtToSet(set, a);
        };
        artSet.disposeArtSet = [](sdk::ArtSetHandle set) {
            current->calls.push_back("disposeArtSet");
            return current->host.artSet->disposeArtSet(set);
        };
        layer.getCurrentLayer = [](sdk::LayerHandle *l) {
            current->calls.push_back("getCurrentLayer");
            return current->host.layer->getCurrentLayer(l);
        };
        layer.setCurrentLayer = [](sdk::LayerHandle l) {
            current->calls.push_back("setCurrentLayer " + current->nameOf(l));
            return current->host.layer->setCurrentLayer(l);
        };
        layer.insertLayer = [](sdk::LayerHandle reference, std::int16_t placement,
                               sdk::LayerHandle *l) {
            // Noted before the host answers, so a refused insertion is recorded too. A null
            // reference with placement 1 gives "insertLayer null 1".
            current->calls.push_back("insertLayer " + current->nameOf(reference) + " " +
                                     std::to_string(placement));
            const sdk::ErrorCode result = current->host.layer->insertLayer(reference, placement, l);
            // The handle is read only after success; from then on nameOf() recognises the new
            // layer by it.
            if (result == sdk::kNoError)
                current->inserted = *l;
            return result;
        };
        layer.deleteLayer = [](sdk::LayerHandle l) {
            current->calls.push_back("deleteLayer " + current->nameOf(l));
            return current->host.layer->deleteLayer(l);
        };
        document.getDocumentColorModel = [](std::int16_t *model) {
            // This query leaves no entry in calls, whichever way it is answered.
            if (!current->colorModelAnswer)
                return current->host.document->getDocumentColorModel(model);
            *model = *current->colorModelAnswer;
            return sdk::kNoError;
        };
        document.setDocumentModified = [](bool modified) {
            current->calls.push_back(std::string("setDocumentModified ") +
                                     (modified ? "true" : "false"));
            return current->host.document->setDocumentModified(modified);
        };
        rasterize.computeArtBounds = [](sdk::ArtSetHandle set, AIDoubleRect *bounds) {
            current->calls.push_back("computeArtBounds");
            return current->host.rasterize->computeArtBounds(set, bounds);
        };
        rasterize.rasterize = [](sdk::ArtSetHandle set, const sdk::RasterizeSettings &settings,
                                 const AIDoubleRect &bounds, std::int16_t placement,
                                 sdk::ArtHandle reference, sdk::ArtHandle *raster) {
            current->calls.push_back("rasterize");
            // The settings are copied, because the reference is only good for the duration of the
            // call.
            current->lastSettings = settings;
            current->lastPlacement = placement;
            current->lastReferenceWasNull = reference == nullptr;
            return current->host.rasterize->rasterize(set, settings, bounds, placement, reference,
                                                      raster);
        };
        context.setContextFlag = [](bool value, bool *previous) {
            current->calls.push_back(std::string("setContextFlag ") + (value ? "true" : "false"));
            return current->host.context->setContextFlag(value, previous);
        };
        // Only these six pointers change; the other suites keep pointing at the host's tables.
        sdk::SuitePointers &suites = sdk::suites();
        suites.art = &art;
        suites.artSet = &artSet;
        suites.layer = &layer;
        suites.document = &document;
        suites.rasterize = &rasterize;
        suites.context = &context;
    }

    ~HostCallRecorder()
    {
        // The whole structure is put back, so a change made to any other suite pointer during the
        // recording is undone as well.
        sdk::suites() = host;
        current = nullptr;
    }

    // The global suite pointers refer to members of this very object, and a copy's destructor
    // would end the recording early.
    HostCallRecorder(const HostCallRecorder &) = delete;
    HostCallRecorder &operator=(const HostCallRecorder &) = delete;

    std::vector<std::string> calls;
    std::vector<std::string> artSetContents; // names, as added to the last art set
    sdk::RasterizeSettings lastSettings;
    std::int16_t lastPlacement = 0;
    bool lastReferenceWasNull = false;
    // A colour model number for getDocumentColorModel to answer instead of the host, which
    // only knows gray, RGB and CMYK.
    std::optional<std::int16_t> colorModelAnswer;

private:
    // Art by its name in the document; raster art, which the utilities make, as "raster".
    static std::string nameOf(sdk::ArtHandle handle)
    {
        // An active DocumentHost is needed to resolve the handle.
        const host::model::Art &a = host::DocumentHost::active().art(handle);
        if (a.type() == host::model::ArtType::Raster)
            return "raster";
        return a.document()->name(a);
    }
    // A layer by its title; the one inserted during the recording as "temporary".
    std::string nameOf(sdk::LayerHandle handle) const
    {
        if (handle == nullptr)
            return "null";
        // Tested before the title is asked for, so the expected text does not depend on the title
        // the layer was given.
        if (handle == inserted)
            return "temporary";
        return host::DocumentHost::active().layer(handle).title();
    }

    inline static HostCallRecorder *current = nullptr;
    // Members are initialised in the order of declaration, so this must stay ahead of the tables,
    // which are copied through it.
    sdk::SuitePointers host;
    sdk::ArtSuite art;
    sdk::ArtSetSuite artSet;
    sdk::LayerSuite layer;
    sdk::DocumentSuite document;
    sdk::RasterizeSuite rasterize;
    sdk::ContextSuite context;
    sdk::LayerHandle inserted = nullptr;
};
