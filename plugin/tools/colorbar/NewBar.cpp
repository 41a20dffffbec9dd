/*
 * Creates the group for a new bar and, if the document lacks it, the symbol that the bar's
 * elements are made from. The group comes back without any art in it: it has only a name and a
 * properties entry with the default layout, and its content is left to a later rebuild. A failing
 * step throws and removes nothing made before it, so undoing is up to the caller's run.
 */
#include "plugin/tools/colorbar/BarArt.h"
#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/Exception.h"

#include <array>
#include <stdexcept>
#include <string>

namespace ColorBar {

namespace {

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

void makeElementSymbol(const ai::UnicodeString &name)
{
    // The name alone picks the artwork, so this text must stay the same as the one createBarGroup
    // uses for type 1.
    const bool tints = name == ai::UnicodeString("Color Bar 40/80/100");
    sdk::ArtHandle art = nullptr;
    sdk::CustomColorHandle registration = nullptr;
    if (tints) {
        checkError("Error creating color bar element group",
                   host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &art),
                   FailureText::AsGiven);
        registration = registrationColor();
        // A tint is the share taken away from the full colour: 0.6 leaves 40 percent, 0.2 leaves
        // 80 and 0 leaves 100, in the order of the symbol's name.
        const std::array<double, 3> tintOf = {0.6, 0.2, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            const double left = kElementSize * static_cast<double>(i);
            sdk::ArtHandle rect = nullptr;
            checkError("Error creating basic color bar element",
                       host().shapeConstruction->newRoundedRectangle(
                           {left, kElementSize, left + kElementSize, 0}, 2, 2, false, &rect),
                       FailureText::AsGiven);
            checkError("Unable to change the color bar element fill color to registration",
                       host().pathStyle->setPathStyle(rect, filledStyle(registration, tintOf[i])),
                       FailureText::AsGiven);
            // The symbol is made from a single art object, so the three rectangles have to sit
            // inside the group.
            checkError("Unable to change the color bar element fill color to registration",
                       host().art->reorderArt(rect, sdk::kPlaceInsideOnTop, art),
                       FailureText::AsGiven);
        }
    } else {
        registration = registrationColor();
        checkError("Error creating basic color bar element",
                   host().shapeConstruction->newRoundedRectangle({0, kElementSize, kElementSize, 0},
                                                                 2, 2, false, &art),
                   FailureText::AsGiven);
        checkError("Unable to change the color bar element fill color to registration",
                   host().pathStyle->setPathStyle(art, filledStyle(registration, 0)),
                   FailureText::AsGiven);
    }
    sdk::SymbolHandle symbol = nullptr;
    checkError("Error creating color bar symbol",
               host().symbol->newSymbolFromArt(art, 5, 1, false, &symbol), FailureText::AsGiven);
    checkError("Error renaming color bar symbol", host().symbol->setSymbolName(symbol, name),
               FailureText::AsGiven);
    // The art served only as the source of the symbol, so it is removed once the symbol exists and
    // would otherwise stay on the page.
    checkError("Error disposing temporary color bar artwork", host().art->disposeArt(art),
               FailureText::AsGiven);
}

} // namespace

sdk::ArtHandle createBarGroup(int type)
{
    // Tested before anything is created, so an unknown type leaves the document unchanged.
    if (type != 0 && type != 1)
        throw std::runtime_error("Unsupported color bar type: " + std::to_string(type));
    sdk::ArtHandle group = nullptr;
    sdk::ErrorCode error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    // With no layer that can be edited, a new one is put on top and the group is tried once more.
    // The second result replaces the first in error, so the check below covers both attempts.
    if (error == sdk::kNoEditableLayerError) {
        sdk::LayerHandle layer = nullptr;
        checkError("Can't create a temporary layer",
                   host().layer->insertLayer(nullptr, sdk::kPlaceAboveAll, &layer),
                   FailureText::AsGiven);
        error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    }
    checkError("Unable to create group for color bar", error, FailureText::AsGiven);
    checkError("Unable to set color bar group name",
               host().art->setArtName(group, ai::UnicodeString("Color Bar")), FailureText::AsGiven);
    Parameters parameters;
    parameters.symbol = ai::UnicodeString(type == 0 ? "Color Bar" : "Color Bar 40/80/100");
    // A symbol that already has this name is used as it is, even if its art differs from what
    // makeElementSymbol would draw.
    if (!findSymbol(parameters.symbol))
        makeElementSymbol(parameters.symbol);
    // The entry stores the layout with the group itself, where parseProperties can find it again.
    writeProperties(group, parameters);
    return group;
}

} // namespace ColorBar
