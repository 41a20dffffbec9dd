/*
 * Walks the layers and art of the current document through the host's suites, turning sibling
 * links into vectors that the recursive functions iterate. Results of host calls are not tested:
 * handles start as null, the layer count as zero and types as unknown, so a call that fails
 * without writing its output ends the list or makes the art a leaf.
 */
#include "plugin/core/ArtTree.h"

namespace utils {

// The siblings are all read before returning, so a caller's loop does not follow host links while
// it changes the art.
std::vector<sdk::ArtHandle> children(sdk::ArtHandle art)
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    std::vector<sdk::ArtHandle> list;
    sdk::ArtHandle child = nullptr;
    artSuite.getFirstChild(art, &child);
    while (child != nullptr) {
        list.push_back(child);
        sdk::ArtHandle next = nullptr;
        artSuite.getNextSibling(child, &next);
        child = next;
    }
    return list;
}

void collectTextFrames(sdk::ArtHandle art, std::vector<sdk::ArtHandle> &frames)
{
    std::int16_t type = sdk::kUnknownArt;
    sdk::suites().art->getArtType(art, &type);
    if (type == sdk::kTextFrameArt) {
        frames.push_back(art);
        return;
    }
    if (type != sdk::kGroupArt)
        return;
    for (sdk::ArtHandle child : children(art))
        collectTextFrames(child, frames);
}

std::vector<sdk::ArtHandle> layerGroups()
{
    const sdk::SuitePointers &suites = sdk::suites();
    std::vector<sdk::ArtHandle> groups;
    std::int32_t count = 0;
    suites.layer->countLayers(&count);
    for (std::int32_t index = 0; index < count; ++index) {
        sdk::LayerHandle layer = nullptr;
        suites.layer->getNthLayer(index, &layer);
        sdk::ArtHandle group = nullptr;
        if (layer != nullptr)
            suites.art->getFirstArtOfLayer(layer, &group);
        if (group != nullptr)
            groups.push_back(group);
    }
    return groups;
}

void setSelectedDeep(sdk::ArtHandle art, bool selected)
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    std::int16_t type = sdk::kUnknownArt;
    artSuite.getArtType(art, &type);
    // The second argument picks the attribute to change and the third gives its value, so the
    // art's other attributes keep theirs.
    artSuite.setArtUserAttributes(art, sdk::kArtFullySelected,
                                  selected ? sdk::kArtFullySelected : 0);
    if (type != sdk::kGroupArt && type != sdk::kCompoundPathArt)
        return;
    for (sdk::ArtHandle child : utils::children(art))
        setSelectedDeep(child, selected);
}

} // namespace utils
