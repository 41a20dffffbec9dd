#include "plugin/tools/s2a/SelectedElements.h"

#include "plugin/core/ErrorText.h"
#include "plugin/core/Exception.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace S2A {
namespace {

// The selection's art handles, released through the MdMemory suite however the reading ends.
class SelectedArt
{
public:
    SelectedArt()
    {
        std::int32_t count = 0;
        sdk::ErrorCode err = sdk::suites().matchingArt->getSelectedArt(&matches, &count);
        if (err)
            throw Exception(err, "Can't get selected artwork");
        void *data = nullptr;
        if (count > 0) {
            err = sdk::suites().mdMemory->getMemoryPointer(matches, &data);
            if (err) {
                release();
                throw Exception(err, "Can't get selected artwork");
            }
        }
        art = static_cast<sdk::ArtHandle *>(data);
        size = count > 0 ? count : 0;
    }
    ~SelectedArt() { release(); }
    SelectedArt(const SelectedArt &) = delete;
    SelectedArt &operator=(const SelectedArt &) = delete;

    const sdk::ArtHandle *begin() const { return art; }
    const sdk::ArtHandle *end() const { return art + size; }

private:
    void release()
    {
        if (matches)
            sdk::suites().mdMemory->disposeMemory(std::exchange(matches, nullptr));
    }

    sdk::MemoryHandle matches = nullptr;
    sdk::ArtHandle *art = nullptr;
    std::int32_t size = 0;
};

} // namespace

std::vector<Element> selectedElements()
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    std::vector<Element> elements;
    SelectedArt selection;
    for (sdk::ArtHandle art : selection) {
        bool isLayer = false;
        if (sdk::ErrorCode err = artSuite.isArtLayerGroup(art, &isLayer)) {
            spdlog::error("S2A: selectedElements() can't check if artwork is a layer, error = {}",
                          errorText(err));
            continue;
        }
        if (isLayer)
            continue;

        Element element;
        if (sdk::ErrorCode err = artSuite.getArtName(art, &element.name, nullptr)) {
            spdlog::error("S2A: selectedElements() can't get artwork name, error = {}",
                          errorText(err));
            continue;
        }

        std::int32_t attributes = 0;
        if (sdk::ErrorCode err =
                artSuite.getArtUserAttributes(art, sdk::kArtFullySelected, &attributes)) {
            spdlog::error("S2A: selectedElements() can't get artwork attributes, error = {}",
                          errorText(err));
            continue;
        }
        if (attributes != sdk::kArtFullySelected)
            continue;

        AIDoubleRect bounds;
        if (sdk::ErrorCode err = artSuite.getArtBounds(art, &bounds)) {
            spdlog::error("S2A: selectedElements() can't get artwork bounds, error = {}",
                          errorText(err));
            continue;
        }
        element.left = bounds.left;
        element.top = bounds.top;
        element.right = bounds.right;
        element.bottom = bounds.bottom;
        if (element.left > element.right)
            std::swap(element.left, element.right);
        if (element.top > element.bottom)
            std::swap(element.top, element.bottom);
        elements.push_back(std::move(element));
    }
    return elements;
}

} // namespace S2A
