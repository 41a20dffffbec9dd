/*
 * Gathers document helpers for inks, layers, selection, texts and host flags. The ink, layer and
 * text functions return new vectors or texts, while setSelectedDeep changes the art it walks
 * through. The two flag classes read a host flag when constructed and write it back when
 * destroyed, so they must live as long as the work they enclose.
 */
#include "plugin/core/Utils.h"

#include <algorithm>

namespace utils {

std::vector<Ink> getInks(const ai::ColorSpace &colorSpace)
{
    const int components = colorSpace.NumColorComponents();
    const int processComponents = colorSpace.NumProcessComponents();
    std::vector<Ink> inks;
    std::vector<Ink> spots;
    // Colorants below the process count are process inks and the rest spots: with 4 process
    // components out of 6, indexes 4 and 5 are spots.
    for (int i = 0; i < components; ++i) {
        if (i < processComponents)
            inks.push_back({colorSpace.NthColorant(i), false});
        else
            spots.push_back({colorSpace.NthColorant(i), true});
    }
    // Only the spots are sorted, so process inks keep the colour space's order: C, M, Y, K with
    // spots Red and Blue gives C, M, Y, K, Blue, Red. Spots of equal name keep their order too.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Ink &a, const Ink &b) { return a.name.compare(b.name) < 0; });
    inks.insert(inks.end(), spots.begin(), spots.end());
    return inks;
}

std::vector<Ink> filterInks(const std::vector<Ink> &inks, bool spot)
{
    std::vector<Ink> result;
    // Copying keeps the order, so the spots taken from a getInks result stay sorted by name.
    std::copy_if(inks.begin(), inks.end(), std::back_inserter(result),
                 [spot](const Ink &ink) { return ink.spot == spot; });
    return result;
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
        // Starting from null lets the check below leave out a layer for which no art was given, so
        // the result can be shorter than the layer count.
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
    artSuite.setArtUserAttributes(art, sdk::kArtFullySelected,
                                  selected ? sdk::kArtFullySelected : 0);
    // Only groups and compound paths are descended into; for other art, and when the type stays
    // unknown, the work ends with the art's own attribute.
    if (type != sdk::kGroupArt && type != sdk::kCompoundPathArt)
        return;
    sdk::ArtHandle child = nullptr;
    artSuite.getFirstChild(art, &child);
    while (child != nullptr) {
        setSelectedDeep(child, selected);
        // Reset for each child, so the loop ends after the last sibling and also when the call
        // writes nothing.
        sdk::ArtHandle next = nullptr;
        artSuite.getNextSibling(child, &next);
        child = next;
    }
}

std::vector<ai::UnicodeString> split(const ai::UnicodeString &text,
                                     const ai::UnicodeString &delimiter)
{
    std::vector<ai::UnicodeString> pieces;
    if (text.empty())
        return pieces;
    if (delimiter.empty()) // nothing to split at; searching for it would never move on
        return {text};
    ai::UnicodeString::size_type position = 0;
    for (auto found = text.find(delimiter, position); found != ai::UnicodeString::npos;
         found = text.find(delimiter, position)) {
        pieces.push_back(text.substr(position, found - position));
        // Moving past the whole delimiter keeps matches from overlapping: "a--b" at "--" goes on
        // at index 3 and gives "a" and "b".
        position = found + delimiter.length();
    }
    if (position < text.length())
        pieces.push_back(text.substr(position));
    return pieces;
}

ai::UnicodeString trim(const ai::UnicodeString &text, const ai::UnicodeString &characters)
{
    const auto first = text.find_first_not_of(characters);
    // A text that is empty or made only of the given characters has nothing to keep.
    if (first == ai::UnicodeString::npos)
        return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

ContextFlagScope::ContextFlagScope()
{
    // The flag's earlier value is kept, so nested scopes, destroyed in reverse order, each put
    // back what they found.
    sdk::suites().context->setContextFlag(true, &previous);
}

ContextFlagScope::~ContextFlagScope()
{
    sdk::suites().context->setContextFlag(previous, nullptr);
}

ModifiedFlagKeeper::ModifiedFlagKeeper()
{
    // A flag that cannot be read counts as false, so the destructor then marks the document as
    // unmodified.
    if (sdk::suites().document->getDocumentModified(&modified) != sdk::kNoError)
        modified = false;
}

ModifiedFlagKeeper::~ModifiedFlagKeeper()
{
    // Changes made to the document while the object lived do not show in its modified flag
    // afterwards.
    sdk::suites().document->setDocumentModified(modified);
}

} // namespace utils
