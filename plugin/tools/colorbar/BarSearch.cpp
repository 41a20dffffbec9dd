/*
 * Finds bars and symbols in the current document. Bars are recognised by their stored properties,
 * not by name or position, and both bar searches rest on isColorBar for that. Nothing here changes
 * the document, and a search without a match gives an empty list or null instead of throwing.
 */
#include "plugin/tools/colorbar/BarArt.h"
#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/SelectedArt.h"
#include "plugin/core/Utils.h"

#include <algorithm>
#include <functional>

namespace ColorBar {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

} // namespace

bool isColorBar(sdk::ArtHandle art)
{
    return readProperties(art).first;
}

std::vector<sdk::ArtHandle> allColorBars()
{
    std::vector<sdk::ArtHandle> bars;
    // A std::function, because the lambda has to call itself for nested groups.
    std::function<void(sdk::ArtHandle)> walk = [&](sdk::ArtHandle group) {
        for (sdk::ArtHandle child : utils::children(group)) {
            if (typeOf(child) != sdk::kGroupArt)
                continue;
            if (isColorBar(child))
                bars.push_back(child);
            else
                walk(child);
        }
    };
    for (sdk::ArtHandle group : utils::layerGroups())
        walk(group);
    return bars;
}

sdk::ArtHandle selectedColorBar()
{
    for (sdk::ArtHandle art : selectedArt()) {
        // Starting at 0 makes art whose attributes cannot be read count as not selected.
        std::int32_t attributes = 0;
        host().art->getArtUserAttributes(art, sdk::kArtFullySelected, &attributes);
        if ((attributes & sdk::kArtFullySelected) && typeOf(art) == sdk::kGroupArt &&
            isColorBar(art))
            return art;
    }
    return nullptr;
}

sdk::SymbolHandle findSymbol(const ai::UnicodeString &name)
{
    std::int32_t count = 0;
    host().symbol->countSymbols(true, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        sdk::SymbolHandle symbol = nullptr;
        ai::UnicodeString symbolName;
        // The tests run in order, so a name is read only once its symbol was obtained. A symbol
        // that fails either call is skipped and the search goes on.
        if (host().symbol->getNthSymbol(i, true, &symbol) == sdk::kNoError &&
            host().symbol->getSymbolName(symbol, &symbolName) == sdk::kNoError &&
            symbolName == name)
            return symbol;
    }
    return nullptr;
}

} // namespace ColorBar
