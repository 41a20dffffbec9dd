/*
 * Lists and renames the kinds of document object that need just one option, and joins them with
 * paths, layers and artboards into one source. Each family struct wraps the host calls for one
 * kind; SingleOptionSource reads handles and names through them when it is made and renames
 * through them later. EverythingSource strings the titles of its sources together, and route()
 * turns an index in that joined list back into a source and that source's own index.
 */
#include "plugin/tools/rename/OptionLists.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Utils.h"

#include <stdexcept>

// The families of one option each (symbols, gradients, spot colours, swatches, patterns) and
// the source of everything, which holds them beside the paths, layers and artboards.

namespace Rename {

// A family supplies what SingleOptionSource asks of it: a Handle type that can start as null, a
// title, the undo texts, and the count, nth, name and setName calls.
struct SymbolFamily
{
    using Handle = sdk::SymbolHandle;
    static constexpr const char *title = "Symbols";
    static constexpr const char *undoText = "Undo Rename Symbols";
    static constexpr const char *redoText = "Redo Rename Symbols";
    // The flag must match the one in nth, so that indexes from 0 to count - 1 run over the set
    // that was counted.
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
        // The same null list as in count, so that the index refers to the list that was counted.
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

// Reads the family once. objects and listed grow together, so position i means the same object in
// both, which setNames relies on.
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

// The index is ignored, as there is one list. EverythingSource passes 0 here, since route() stops
// only when the rest is below the title count of 1.
template<typename Family>
std::vector<std::string> SingleOptionSource<Family>::names(OptionIndex) const
{
    return listed;
}

// The check comes before the first write, so a refused request renames nothing and leaves the undo
// texts alone. A list shorter than the one read is accepted: two names for five objects touch
// positions 0 and 1 at most.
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

// The member templates are defined in this source file, so other files can link only against the
// instantiations made here; a new family needs its own line.
template class SingleOptionSource<SymbolFamily>;
template class SingleOptionSource<GradientFamily>;
template class SingleOptionSource<SpotColorFamily>;
template class SingleOptionSource<SwatchFamily>;
template class SingleOptionSource<PatternFamily>;

// ---------------------------------------------------------------- everything

EverythingSource::EverythingSource()
{
    // This order sets the order of the joined titles and so the option numbers; titles() and
    // route() both walk it.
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

// Takes each source's title count off the index until the rest fits. With 9 path, 7 layer and 2
// artboard titles, option 10 leaves 1 after the paths and means "Selected layers"; option 17
// leaves 8, then 1, and means "Selected Artboards". On success option holds the index within the
// returned source, which stays owned by sources.
ISource *EverythingSource::route(OptionIndex &option) const
{
    for (const auto &source : sources) {
        const std::size_t count = source->titles().size();
        if (option < count)
            return source.get();
        option -= count;
    }
    // A sign-extended negative index is so large that taking off the few title counts cannot bring
    // it into range, so it ends here too.
    return nullptr;
}

std::vector<std::string> EverythingSource::names(OptionIndex option) const
{
    ISource *source = route(option);
    // An index past the last title reads as an empty list here, while setNames throws for it.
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
