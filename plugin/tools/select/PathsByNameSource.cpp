#include "plugin/tools/select/PathsByNameSource.h"

#include "plugin/core/Utils.h"

#include <stdexcept>

namespace Select {
namespace {

// What the tree reads of each art object.
constexpr std::int32_t listedAttributes =
    sdk::kArtLocked | sdk::kArtFullySelected | sdk::kArtExpanded;

} // namespace

// The host's answers are not checked: every output starts as zero or null, so a failing call
// reads as an empty name, no attributes, no layer or no further art, and ends that branch.
PathsByNameSource::PathsByNameSource()
{
    for (sdk::ArtHandle group : utils::layerGroups())
        visit(group, 0);
}

void PathsByNameSource::visit(sdk::ArtHandle art, std::int32_t depth)
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    ai::UnicodeString name;
    artSuite.getArtName(art, &name, nullptr);
    std::int32_t attributes = 0;
    artSuite.getArtUserAttributes(art, listedAttributes, &attributes);
    if (attributes & sdk::kArtLocked)
        return; // with everything inside it

    std::int16_t type = sdk::kUnknownArt;
    artSuite.getArtType(art, &type);
    Element element;
    element.name = name.toUtf8();
    element.level = depth;
    element.selected = (attributes & sdk::kArtFullySelected) != 0;
    element.folder = type == sdk::kGroupArt;
    element.expanded = (attributes & sdk::kArtExpanded) != 0;
    list.push_back(std::move(element));
    arts.push_back(art);

    if (type != sdk::kGroupArt)
        return; // compound paths and every other kind are leaves
    for (sdk::ArtHandle child : utils::children(art))
        visit(child, depth + 1);
}

const std::vector<Element> &PathsByNameSource::elements() const
{
    return list;
}

void PathsByNameSource::setSelection(const std::vector<std::uint64_t> &positions)
{
    // Every position is checked before the selection changes: a refused list changes nothing.
    for (std::uint64_t position : positions)
        if (position >= arts.size())
            throw std::runtime_error("Protocol error, please contact developer");
    const sdk::SuitePointers &suites = sdk::suites();
    suites.matchingArt->deselectAll();
    for (std::uint64_t position : positions)
        utils::setSelectedDeep(arts[position], true);
    suites.document->syncDocument();
    suites.document->redrawDocument();
    suites.undo->setSilent(true);
}

} // namespace Select
