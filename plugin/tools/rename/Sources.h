#pragma once

#include "plugin/tools/rename/Source.h"

#include "plugin/core/SdkIncludes.h"

#include <memory>
#include <string>
#include <vector>

namespace Rename {

// Lists of named objects, one per option, each entry the object and its name when listed.
template<typename Handle>
struct OptionLists
{
    struct Entry
    {
        Handle object;
        std::string name;
    };
    std::vector<std::vector<Entry>> lists;

    std::vector<std::string> names(OptionIndex option) const;
    // Sets the name of every entry whose new name differs from the listed one, through
    // `setName` (its result is not checked). An option past the lists throws the protocol
    // error, a names list of another length `changedMessage`.
    template<typename SetName>
    void rename(OptionIndex option, const std::vector<std::string> &names,
                const char *changedMessage, SetName &&setName) const;
};

// Every art object below the layers, found by one walk. Options: all, selected, unselected,
// visible, hidden, unlocked, locked, named, unnamed; locked, hidden and fully selected hold
// for everything inside an object that is.
class PathsSource : public ISource
{
public:
    PathsSource();
    std::vector<std::string> titles() const override;
    std::vector<std::string> names(OptionIndex option) const override;
    void setNames(OptionIndex option, const std::vector<std::string> &names) override;

    // Lists `art` (unless it is a root: a layer's group, an envelope's contents or a repeat
    // art's object) and everything inside it, depth first, an object before its contents.
    void walkArt(sdk::ArtHandle art, bool root, bool locked, bool hidden, bool selected);

private:
    OptionLists<sdk::ArtHandle> entries;
};

// The layers, index 0 upwards. Options: all, selected, unselected, visible, hidden, unlocked,
// locked.
class LayersSource : public ISource
{
public:
    LayersSource();
    std::vector<std::string> titles() const override;
    std::vector<std::string> names(OptionIndex option) const override;
    void setNames(OptionIndex option, const std::vector<std::string> &names) override;

private:
    OptionLists<sdk::LayerHandle> entries;
};

// The artboards, index 0 upwards. Options: all, selected.
class ArtboardsSource : public ISource
{
public:
    ArtboardsSource();
    std::vector<std::string> titles() const override;
    std::vector<std::string> names(OptionIndex option) const override;
    void setNames(OptionIndex option, const std::vector<std::string> &names) override;

private:
    std::vector<std::string> all;
    std::vector<std::size_t> selected; // positions in `all`
};

// A family listed by one suite in its index order, with one option. `Family` names the title,
// the undo texts and the suite's calls.
template<typename Family>
class SingleOptionSource : public ISource
{
public:
    SingleOptionSource();
    std::vector<std::string> titles() const override;
    std::vector<std::string> names(OptionIndex option) const override;
    // A names list longer than the snapshot is refused before anything is written; a shorter
    // one renames the positions it has.
    void setNames(OptionIndex option, const std::vector<std::string> &names) override;

private:
    std::vector<typename Family::Handle> objects;
    std::vector<std::string> listed; // parallel to objects
};

struct SymbolFamily;
struct GradientFamily;
struct SpotColorFamily;
struct SwatchFamily;
struct PatternFamily;

// The symbols the symbol panel lists (unlisted ones left out).
using SymbolsSource = SingleOptionSource<SymbolFamily>;
using GradientsSource = SingleOptionSource<GradientFamily>;
// Every custom colour, whatever its kind.
using SpotColorsSource = SingleOptionSource<SpotColorFamily>;
// The current document's swatch list.
using SwatchesSource = SingleOptionSource<SwatchFamily>;
using PatternsSource = SingleOptionSource<PatternFamily>;

// All eight families as one source of 23 options: paths 0-8, layers 9-15, artboards 16-17,
// symbols 18, gradients 19, spot colours 20, swatches 21, patterns 22. An index goes to the
// family it falls in, relative to that family's first option.
class EverythingSource : public ISource
{
public:
    // Lists every family (in the order above).
    EverythingSource();
    std::vector<std::string> titles() const override;
    // Past the last option: an empty list.
    std::vector<std::string> names(OptionIndex option) const override;
    // Past the last option: the protocol error.
    void setNames(OptionIndex option, const std::vector<std::string> &names) override;

private:
    // The family `option` falls in, with `option` made relative to it; null past the last.
    ISource *route(OptionIndex &option) const;

    std::vector<std::shared_ptr<ISource>> sources;
};

} // namespace Rename
