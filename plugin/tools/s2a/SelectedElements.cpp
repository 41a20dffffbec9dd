/*
 * Builds the element list with two callbacks: the first filters a piece of art and reads its name,
 * the second joins that name to the bounds. They share `name`, so an accepted art's bounds must
 * arrive before the next art is examined.
 */
#include "plugin/tools/s2a/SelectedElements.h"

#include <utility>

namespace S2A {

std::vector<Element> selectedElements()
{
    const SelectionReading reading{.unreadable = "Can't get selected artwork",
                                   .logPrefix = "S2A: selectedElements()"};
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    std::vector<Element> elements;
    ai::UnicodeString name; // of the art last accepted
    forEachFullySelectedArt(
        reading,
        [&](sdk::ArtHandle art) {
            bool isLayer = false;
            // A failure here drops only this piece of art; the others are still read.
            if (sdk::ErrorCode error = artSuite.isArtLayerGroup(art, &isLayer)) {
                logUnreadableArt(reading, "can't check if artwork is a layer", error);
                return false;
            }
            if (isLayer)
                return false;
            if (sdk::ErrorCode error = artSuite.getArtName(art, &name, nullptr)) {
                logUnreadableArt(reading, "can't get artwork name", error);
                return false;
            }
            return true;
        },
        [&](sdk::ArtHandle, const Rect &bounds) {
            // Moving gives up the contents of `name`; getArtName fills it again for the next
            // accepted art.
            elements.push_back({bounds, std::move(name)});
        });
    return elements;
}

} // namespace S2A
