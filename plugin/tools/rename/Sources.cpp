#include "plugin/tools/rename/Sources.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Utils.h"

#include "ai/ArtboardList.h"

#include <stdexcept>

namespace Rename {

namespace {

// After a rename, changed or not: the document synchronised and the family's undo step named.
// Results are not checked.
void finishRename(const char *undoText, const char *redoText)
{
    const sdk::SuitePointers &suites = sdk::suites();
    suites.document->syncDocument();
    suites.undo->setUndoTexts(ai::UnicodeString(undoText), ai::UnicodeString(redoText));
}

} // namespace

// ---------------------------------------------------------------- option lists

template<typename Handle>
std::vector<std::string> OptionLists<Handle>::names(OptionIndex option) const
{
    std::vector<std::string> result;
    if (option >= lists.size())
        return result;
    result.reserve(lists[option].size());
    for (const Entry &entry : lists[option])
        result.push_back(entry.name);
    return result;
}

template<typename Handle>
template<typename SetName>
void OptionLists<Handle>::rename(OptionIndex option, const std::vector<std::string> &names,
                                 const char *changedMessage, SetName &&setName) const
{
    if (option >= lists.size())
        throw std::runtime_error(protocolError);
    const std::vector<Entry> &list = lists[option];
    if (names.size() != list.size())
        throw std::runtime_error(changedMessage);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (names[i] != list[i].name)
            setName(list[i].object, ai::UnicodeString::FromUTF8(names[i]));
}

// ---------------------------------------------------------------- paths

namespace {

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
    for (sdk::ArtHandle group : utils::layerGroups())
        walkArt(group, true, false, false, false);
}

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
        if (suites.envelope != nullptr &&
            suites.envelope->getEnvelopeContents(art, &contents) == sdk::kNoError &&
            contents != nullptr)
            walkArt(contents, true, locked, hidden, selected);
        return;
    }
    if (isRepeatArt(type)) {
        // Builds for hosts before major 26, which have no repeat art, list it by itself.
        sdk::ArtHandle object = nullptr;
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
    if (static_cast<std::size_t>(count) != all.size() || names.size() != positions.size())
        throw std::runtime_error(artboardsChanged);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto index = static_cast<ai::ArtboardID>(positions[i]);
        ai::ArtboardProperties properties;
        list.GetArtboardProperties(index, properties);
        ai::UnicodeString current;
        properties.GetName(current);
        const ai::UnicodeString wanted = ai::UnicodeString::FromUTF8(names[i]);
        if (current.compare(wanted) != 0) {
            properties.SetName(wanted);
            list.Update(index, properties);
        }
    }
    finishRename("Undo Rename Artboards", "Redo Rename Artboards");
}

// ---------------------------------------------------------------- single-option families

struct SymbolFamily
{
    using Handle = sdk::SymbolHandle;
    static constexpr const char *title = "Symbols";
    static constexpr const char *undoText = "Undo Rename Symbols";
    static constexpr const char *redoText = "Redo Rename Symbols";
    static void count(std::int32_t *count) { sdk::suites().symbol->countSymbols(false, count); }
    static void nth(std::int32_t index, Handle *object)
    {
        sdk::suites().symbol->getNthSymbol(index, false, object);
    }
    static void name(Handle object, ai::UnicodeString *name)
    {
        sdk::suites().symbol->getSymbolName(object, name);
    }
    static void setName(Handle object, const ai::UnicodeString &name)
    {
        sdk::suites().symbol->setSymbolName(object, name);
    }
};

struct GradientFamily
{
    using Handle = sdk::GradientHandle;
    static constexpr const char *title = "Gradients";
    static constexpr const char *undoText = "Undo Rename Gradients";
    static constexpr const char *redoText = "Redo Rename Gradients";
    static void count(std::int32_t *count) { sdk::suites().gradient->countGradients(count); }
    static void nth(std::int32_t index, Handle *object)
    {
        sdk::suites().gradient->getNthGradient(index, object);
    }
    static void name(Handle object, ai::UnicodeString *name)
    {
        sdk::suites().gradient->getGradientName(object, name);
    }
    static void setName(Handle object, const ai::UnicodeString &name)
    {
        sdk::suites().gradient->setGradientName(object, name);
    }
};

struct SpotColorFamily
{
    using Handle = sdk::CustomColorHandle;
    static constexpr const char *title = "Spot Colors";
    static constexpr const char *undoText = "Undo Rename Custom Colors";
    static constexpr const char *redoText = "Redo Rename Custom Colors";
    static void count(std::int32_t *count) { sdk::suites().customColor->countCustomColors(count); }
    static void nth(std::int32_t index, Handle *object)
    {
        sdk::suites().customColor->getNthCustomColor(index, object);
    }
    static void name(Handle object, ai::UnicodeString *name)
    {
        sdk::suites().customColor->getCustomColorName(object, name);
    }
    static void setName(Handle object, const ai::UnicodeString &name)
    {
        sdk::suites().customColor->setCustomColorName(object, name);
    }
};

struct SwatchFamily
{
    using Handle = sdk::SwatchRef;
    static constexpr const char *title = "Swatches";
    static constexpr const char *undoText = "Undo Rename Swatches";
    static constexpr const char *redoText = "Redo Rename Swatches";
    // The null list: the current document's.
    static void count(std::int32_t *count)
    {
        sdk::suites().swatchList->countSwatches(nullptr, count);
    }
    static void nth(std::int32_t index, Handle *object)
    {
        sdk::suites().swatchList->getNthSwatch(nullptr, index, object);
    }
    static void name(Handle object, ai::UnicodeString *name)
    {
        sdk::suites().swatchList->getSwatchName(object, name);
    }
    static void setName(Handle object, const ai::UnicodeString &name)
    {
        sdk::suites().swatchList->setSwatchName(object, name);
    }
};

struct PatternFamily
{
    using Handle = sdk::PatternHandle;
    static constexpr const char *title = "Patterns";
    static constexpr const char *undoText = "Undo Rename Patterns";
    static constexpr const char *redoText = "Redo Rename Patterns";
    static void count(std::int32_t *count) { sdk::suites().pattern->countPatterns(count); }
    static void nth(std::int32_t index, Handle *object)
    {
        sdk::suites().pattern->getNthPattern(index, object);
    }
    static void name(Handle object, ai::UnicodeString *name)
    {
        sdk::suites().pattern->getPatternName(object, name);
    }
    static void setName(Handle object, const ai::UnicodeString &name)
    {
        sdk::suites().pattern->setPatternName(object, name);
    }
};

template<typename Family>
SingleOptionSource<Family>::SingleOptionSource()
{
    std::int32_t count = 0;
    Family::count(&count);
    for (std::int32_t index = 0; index < count; ++index) {
        typename Family::Handle object = nullptr;
        Family::nth(index, &object);
        ai::UnicodeString name;
        Family::name(object, &name);
        objects.push_back(object);
        listed.push_back(name.toUtf8());
    }
}

template<typename Family>
std::vector<std::string> SingleOptionSource<Family>::titles() const
{
    return {Family::title};
}

template<typename Family>
std::vector<std::string> SingleOptionSource<Family>::names(OptionIndex) const
{
    return listed;
}

template<typename Family>
void SingleOptionSource<Family>::setNames(OptionIndex option, const std::vector<std::string> &names)
{
    if (option != 0 || names.size() > listed.size())
        throw std::runtime_error(protocolError);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != listed[i])
            Family::setName(objects[i], ai::UnicodeString::FromUTF8(names[i]));
    finishRename(Family::undoText, Family::redoText);
}

template class SingleOptionSource<SymbolFamily>;
template class SingleOptionSource<GradientFamily>;
template class SingleOptionSource<SpotColorFamily>;
template class SingleOptionSource<SwatchFamily>;
template class SingleOptionSource<PatternFamily>;

// ---------------------------------------------------------------- everything

EverythingSource::EverythingSource()
{
    sources.push_back(std::make_shared<PathsSource>());
    sources.push_back(std::make_shared<LayersSource>());
    sources.push_back(std::make_shared<ArtboardsSource>());
    sources.push_back(std::make_shared<SymbolsSource>());
    sources.push_back(std::make_shared<GradientsSource>());
    sources.push_back(std::make_shared<SpotColorsSource>());
    sources.push_back(std::make_shared<SwatchesSource>());
    sources.push_back(std::make_shared<PatternsSource>());
}

std::vector<std::string> EverythingSource::titles() const
{
    std::vector<std::string> result;
    for (const auto &source : sources)
        for (std::string &title : source->titles())
            result.push_back(std::move(title));
    return result;
}

ISource *EverythingSource::route(OptionIndex &option) const
{
    for (const auto &source : sources) {
        const std::size_t count = source->titles().size();
        if (option < count)
            return source.get();
        option -= count;
    }
    return nullptr;
}

std::vector<std::string> EverythingSource::names(OptionIndex option) const
{
    ISource *source = route(option);
    return source != nullptr ? source->names(option) : std::vector<std::string>{};
}

void EverythingSource::setNames(OptionIndex option, const std::vector<std::string> &names)
{
    ISource *source = route(option);
    if (source == nullptr)
        throw std::runtime_error(protocolError);
    source->setNames(option, names);
}

} // namespace Rename
