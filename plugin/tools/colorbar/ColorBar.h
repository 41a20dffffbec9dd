#pragma once

#include "plugin/tools/colorbar/InkEntries.h"
#include "plugin/tools/colorbar/Parameters.h"

#include "plugin/core/Utils.h"

#include <vector>

namespace ColorBar {

// The dictionary entry is present.
bool isColorBar(sdk::ArtHandle art);
// Every bar group of the current document, in document order (a bar is not searched further).
std::vector<sdk::ArtHandle> allColorBars();
// The first fully selected group of the selection that is a bar; null when there is none.
sdk::ArtHandle selectedColorBar();
// The first symbol of the document of exactly that name; null when there is none.
sdk::SymbolHandle findSymbol(const ai::UnicodeString &name);
// The active artboard's rectangle: left, top, right, bottom.
AIDoubleRect activeArtboardRect();
// A new, empty bar group for the type (0 simple, 1 40/80/100) above all art, with its element
// symbol made when the document has none of that name.
sdk::ArtHandle createBarGroup(int type);

// One bar being worked on.
class ColorBar
{
public:
    // Throws std::runtime_error when the group is no bar, and what reading the entry throws.
    ColorBar(sdk::ArtHandle group, const ai::ColorSpace &colorSpace, bool force);

    const Parameters &parameters() const { return params; }
    // Stores new parameters and writes the entry.
    void setParameters(const Parameters &parameters);
    // Builds the bar anew when its inks changed since the last rebuild (or always when forced);
    // true when it did.
    bool rebuild();
    sdk::ArtHandle group() const { return barGroup; }

private:
    bool force;
    sdk::ArtHandle barGroup;
    ai::ColorSpace colorSpace;
    Parameters params;
    AIDoubleRect initialBounds;
};

} // namespace ColorBar
