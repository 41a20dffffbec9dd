#pragma once

// A small in-memory document behind the host suites that the document utilities call, for
// tests that need exact control over the host's answers. Install() points sdk::suites() at it.

#include "plugin/core/SdkIncludes.h"

#include <deque>
#include <string>
#include <vector>

struct FakeArt
{
    std::string name;
    std::int16_t type = sdk::kPathArt;
    std::int32_t attributes = 0;
    std::vector<FakeArt *> children;
};

struct FakeLayer
{
    std::string name;
    FakeArt *group = nullptr;
};

class FakeDocument
{
public:
    FakeDocument();
    ~FakeDocument();

    FakeArt *art(const std::string &name, std::int16_t type = sdk::kPathArt,
                 std::vector<FakeArt *> children = {});
    FakeLayer *layer(const std::string &name, std::vector<FakeArt *> art);

    static sdk::ArtHandle handle(FakeArt *art) { return reinterpret_cast<sdk::ArtHandle>(art); }
    static sdk::LayerHandle handle(FakeLayer *layer)
    {
        return reinterpret_cast<sdk::LayerHandle>(layer);
    }
    static FakeArt *art(sdk::ArtHandle art) { return reinterpret_cast<FakeArt *>(art); }
    static FakeLayer *layer(sdk::LayerHandle layer) { return reinterpret_cast<FakeLayer *>(layer); }

    // Host state and answers.
    std::deque<FakeArt> arts;
    std::deque<FakeLayer> layers;
    FakeLayer *currentLayer = nullptr;
    std::int16_t colorModel = sdk::kDocumentCmykModel;
    sdk::ErrorCode colorModelError = sdk::kNoError;
    sdk::ErrorCode boundsError = sdk::kNoError;
    std::deque<sdk::ErrorCode> rasterizeResults; // one per call, then success
    ai::ColorSpace rasterColorSpace;
    sdk::ErrorCode rasterColorSpaceError = sdk::kNoError;
    sdk::ErrorCode currentLayerError = sdk::kNoError;
    sdk::ErrorCode insertLayerError = sdk::kNoError;
    bool modified = false;
    sdk::ErrorCode modifiedError = sdk::kNoError;
    bool contextFlag = false;

    // What the plug-in did.
    std::vector<std::string> calls;
    std::vector<std::string> artSetContents; // names, as given to the last rasterize
    sdk::RasterizeSettings lastSettings;
    std::int16_t lastPlacement = 0;
    bool lastReferenceWasNull = false;

    static FakeDocument *current;

private:
    sdk::SuitePointers saved;
};
