/*
 * Lists paths, layers and artboards under filtering options and renames what an option covers.
 * Each constructor reads the document once and sorts its objects into lists; names() reads those
 * lists back, and setNames() matches the given names to them by position. Paths and layers keep
 * host handles beside the names, while artboards keep positions, because they are addressed by
 * index. setNames() checks option and length before its first write and ends with finishRename(),
 * so a refused request leaves names and undo texts untouched.
 */
#include "plugin/tools/rename/Sources.h"

#include "plugin/tools/rename/OptionLists.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Utils.h"

#include "ai/ArtboardList.h"

#include <stdexcept>

namespace Rename {

// ---------------------------------------------------------------- paths

namespace {

// The values index entries.lists and must keep the order of the strings in titles(); PathOptions,
// last, is the number of lists.
enum PathOption : std::size_t {
    AllPaths,
    SelectedPaths,
    UnselectedPaths,
    VisiblePaths,
    HiddenPaths,
    UnlockedPaths,
    LockedPaths,
    NamedPaths,
    UnnamedPaths,
    PathOptions
};

// These flags are passed down the tree, so an object counts as locked, hidden or selected when
// something that holds it is.
constexpr std::int32_t inheritedAttributes =
    sdk::kArtLocked | sdk::kArtHidden | sdk::kArtFullySelected;

bool isRepeatArt(std::int16_t type)
{
    return type >= sdk::kRepeatArtFirst && type <= sdk::kRepeatArtLast;
}

} // namespace

// The host's answers are not checked: every output is set before the call, so a failed count
// reads 0, a failed layer, child or sibling ends that branch and a failed name reads empty.
PathsSource::PathsSource()
{
    entries.lists.resize(PathOptions);
    // The groups enter as roots: their flags reach what they hold, but they are not listed
    // themselves.
    for (sdk::ArtHandle group : utils::layerGroups())
        walkArt(group, true, false, false, false);
}

// Goes depth first, listing an object before its children. The three flags arrive by value from
// the parent and are widened for this subtree only, so siblings do not affect each other.
void PathsSource::walkArt(sdk::ArtHandle art, bool root, bool locked, bool hidden, bool selected)
{
    const sdk::SuitePointers &suites = sdk::suites();
    const sdk::ArtSuite &artSuite = *suites.art;
    ai::UnicodeString name;
    bool isDefaultName = false;
    artSuite.getArtName(art, &name, &isDefaultName);
    std::int32_t attributes = 0;
    artSuite.getArtUserAttributes(art, inheritedAttributes, &attributes);
    std::int16_t type = sdk::kUnknownArt;
    artSuite.getArtType(art, &type);

    locked = locked || (attributes & sdk::kArtLocked) != 0;
    hidden = hidden || (attributes & sdk::kArtHidden) != 0;
    selected = selected || (attributes & sdk::kArtFullySelected) != 0;

    if (!root) {
        // The object lands in five lists: all paths plus one of each opposing pair. A named,
        // visible, unselected path in a locked group goes to lists 0, 2, 3, 6 and 7.
        const OptionLists<sdk::ArtHandle>::Entry entry{art, name.toUtf8()};
        auto &lists = entries.lists;
        lists[AllPaths].push_back(entry);
        lists[locked ? LockedPaths : UnlockedPaths].push_back(entry);
        lists[selected ? SelectedPaths : UnselectedPaths].push_back(entry);
        lists[isDefaultName ? UnnamedPaths : NamedPaths].push_back(entry);
        lists[hidden ? HiddenPaths : VisiblePaths].push_back(entry);
    }

    if (type == sdk::kPluginArt) {
        // An envelope's art to rename is its contents; its envelope object is the mesh that
        // distorts them, which holds nothing to rename. Other plug-in art has no contents: it
        // is listed by itself.
        sdk::ArtHandle contents = nullptr;
        // The contents are walked as a root, so the object that holds them is left out and its
        // children are listed. The suite pointer is tested before the call because it may be null.
        if (suites.envelope != nullptr &&
            suites.envelope->getEnvelopeContents(art, &contents) == sdk::kNoError &&
            contents != nullptr)
            walkArt(contents, true, locked, hidden, selected);
        return;
    }
    if (isRepeatArt(type)) {
        // Builds for hosts before major 26, which have no repeat art, list it by itself.
        sdk::ArtHandle object = nullptr;
        // Evaluated left to right, so the suite is not called in a build for an older host or
        // through a null pointer.
        if (buildSettings().majorVersion >= 26 && suites.repeat != nullptr &&
            suites.repeat->getRepeatObject(art, &object) == sdk::kNoError && object != nullptr)
            walkArt(object, true, locked, hidden, selected);
        return;
    }
    if (type != sdk::kGroupArt)
        return; // compound paths, text frames, symbol instances and the rest: one object each
    for (sdk::ArtHandle child : utils::children(art))
        walkArt(child, false, locked, hidden, selected);
}

std::vector<std::string> PathsSource::titles() const
{
    return {"All paths",      "Selected paths", "Unselected paths", "Visible paths", "Hidden paths",
            "Unlocked paths", "Locked paths",   "Named paths",      "Unnamed paths"};
}

std::vector<std::string> PathsSource::names(OptionIndex option) const
{
    return entries.names(option);
}

void PathsSource::setNames(OptionIndex option, const std::vector<std::string> &names)
{
    // rename() skips names equal to the listed ones, so art left alone in the dialog gets no
    // setArtName call and its default name is not written back as a set one.
    entries.rename(
        option, names,
        "Paths list has changed by something else, please cancel the current editing and try "
        "again.",
        [](sdk::ArtHandle art, const ai::UnicodeString &name) {
            sdk::suites().art->setArtName(art, name);
        });
    finishRename("Undo Rename Paths", "Redo Rename Paths");
}

// ---------------------------------------------------------------- layers

namespace {

// Kept in step with titles() like PathOption, but without a named and unnamed pair.
enum LayerOption : std::size_t {
    AllLayers,
    SelectedLayers,
    UnselectedLayers,
    VisibleLayers,
    HiddenLayers,
    UnlockedLayers,
    LockedLayers,
    LayerOptions
};

} // namespace

LayersSource::LayersSource()
{
    entries.lists.resize(LayerOptions);
    const sdk::LayerSuite &layers = *sdk::suites().layer;
    std::int32_t count = 0;
    layers.countLayers(&count);
    for (std::int32_t index = 0; index < count; ++index) {
        sdk::LayerHandle layer = nullptr;
        layers.getNthLayer(index, &layer);
        ai::UnicodeString title;
        // False until the host says otherwise, so a layer whose queries write nothing is filed as
        // unselected, hidden and locked.
        bool selected = false;
        bool visible = false;
        bool editable = false;
        layers.getLayerTitle(layer, &title);
        layers.getLayerSelected(layer, &selected);
        layers.getLayerVisible(layer, &visible);
        layers.getLayerEditable(layer, &editable);
        const OptionLists<sdk::LayerHandle>::Entry entry{layer, title.toUtf8()};
        auto &lists = entries.lists;
        lists[AllLayers].push_back(entry);
        lists[selected ? SelectedLayers : UnselectedLayers].push_back(entry);
        lists[visible ? VisibleLayers : HiddenLayers].push_back(entry);
        // Not editable is taken as locked. A selected, visible layer that is not editable ends up
        // in lists 0, 1, 3 and 6.
        lists[editable ? UnlockedLayers : LockedLayers].push_back(entry);
    }
}

std::vector<std::string> LayersSource::titles() const
{
    return {"All layers",    "Selected layers", "Unselected layers", "Visible layers",
            "Hidden layers", "Unlocked layers", "Locked layers"};
}

std::vector<std::string> LayersSource::names(OptionIndex option) const
{
    return entries.names(option);
}

void LayersSource::setNames(OptionIndex option, const std::vector<std::string> &names)
{
    entries.rename(
        option, names,
        "Layers list has changed by something else, please cancel the current editing and try "
        "again.",
        [](sdk::LayerHandle layer, const ai::UnicodeString &title) {
            sdk::suites().layer->setLayerTitle(layer, title);
        });
    finishRename("Undo Rename Layers", "Redo Rename Layers");
}

// ---------------------------------------------------------------- artboards

namespace {

constexpr const char *artboardsChanged =
    "Artboards list has changed by something else, please cancel the current editing and try "
    "again.";

} // namespace

ArtboardsSource::ArtboardsSource()
{
    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    list.GetCount(count);
    for (ai::ArtboardID index = 0; index < count; ++index) {
        ai::ArtboardProperties properties;
        list.GetArtboardProperties(index, properties);
        ai::UnicodeString name;
        properties.GetName(name);
        bool isSelected = false;
        properties.IsSelected(isSelected);
        // Runs before the name is added, so all.size() is this artboard's own position: with only
        // the second of three selected, selected holds {1}.
        if (isSelected)
            selected.push_back(all.size());
        all.push_back(name.toUtf8());
    }
}

std::vector<std::string> ArtboardsSource::titles() const
{
    return {"All Artboards", "Selected Artboards"};
}

std::vector<std::string> ArtboardsSource::names(OptionIndex option) const
{
    if (option == 0)
        return all;
    std::vector<std::string> result;
    for (std::size_t position : selected)
        result.push_back(all[position]);
    return result;
}

void ArtboardsSource::setNames(OptionIndex option, const std::vector<std::string> &names)
{
    if (option > 1)
        throw std::runtime_error(protocolError);
    // Both options become a list of artboard positions, so one loop serves them: with selected =
    // {1, 3}, names[0] goes to artboard 1 and names[1] to artboard 3.
    std::vector<std::size_t> positions;
    if (option == 0) {
        for (std::size_t position = 0; position < all.size(); ++position)
            positions.push_back(position);
    } else {
        positions = selected;
    }
    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    list.GetCount(count);
    // The count is read anew because positions, unlike handles, shift: once an artboard is added
    // or removed, an old position may mean another artboard.
    if (static_cast<std::size_t>(count) != all.size() || names.size() != positions.size())
        throw std::runtime_error(artboardsChanged);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto index = static_cast<ai::ArtboardID>(positions[i]);
        ai::ArtboardProperties properties;
        list.GetArtboardProperties(index, properties);
        ai::UnicodeString current;
        properties.GetName(current);
        const ai::UnicodeString wanted = ai::UnicodeString::FromUTF8(names[i]);
        // Compared with the name in the document now, not the one listed. properties is a local
        // object, so SetName needs Update to reach the document.
        if (current.compare(wanted) != 0) {
            properties.SetName(wanted);
            list.Update(index, properties);
        }
    }
    finishRename("Undo Rename Artboards", "Redo Rename Artboards");
}

} // namespace Rename
