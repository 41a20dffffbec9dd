#include "plugin/tools/colorbar/BarArt.h"
#include "plugin/tools/colorbar/ColorBar.h"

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
    const bool tints = name == ai::UnicodeString("Color Bar 40/80/100");
    sdk::ArtHandle art = nullptr;
    sdk::CustomColorHandle registration = nullptr;
    if (tints) {
        check(host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &art),
              "Error creating color bar element group");
        registration = registrationColor();
        const std::array<double, 3> tintOf = {0.6, 0.2, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            const double left = kElementSize * static_cast<double>(i);
            sdk::ArtHandle rect = nullptr;
            check(host().shapeConstruction->newRoundedRectangle(
                      {left, kElementSize, left + kElementSize, 0}, 2, 2, false, &rect),
                  "Error creating basic color bar element");
            check(host().pathStyle->setPathStyle(rect, filledStyle(registration, tintOf[i])),
                  "Unable to change the color bar element fill color to registration");
            check(host().art->reorderArt(rect, sdk::kPlaceInsideOnTop, art),
                  "Unable to change the color bar element fill color to registration");
        }
    } else {
        registration = registrationColor();
        check(host().shapeConstruction->newRoundedRectangle({0, kElementSize, kElementSize, 0}, 2,
                                                            2, false, &art),
              "Error creating basic color bar element");
        check(host().pathStyle->setPathStyle(art, filledStyle(registration, 0)),
              "Unable to change the color bar element fill color to registration");
    }
    sdk::SymbolHandle symbol = nullptr;
    check(host().symbol->newSymbolFromArt(art, 5, 1, false, &symbol),
          "Error creating color bar symbol");
    check(host().symbol->setSymbolName(symbol, name), "Error renaming color bar symbol");
    check(host().art->disposeArt(art), "Error disposing temporary color bar artwork");
}

} // namespace

sdk::ArtHandle createBarGroup(int type)
{
    if (type != 0 && type != 1)
        throw std::runtime_error("Unsupported color bar type: " + std::to_string(type));
    sdk::ArtHandle group = nullptr;
    sdk::ErrorCode error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    if (error == sdk::kNoEditableLayerError) {
        sdk::LayerHandle layer = nullptr;
        check(host().layer->insertLayer(nullptr, sdk::kPlaceAboveAll, &layer),
              "Can't create a temporary layer");
        error = host().art->newArt(sdk::kGroupArt, sdk::kPlaceAboveAll, nullptr, &group);
    }
    check(error, "Unable to create group for color bar");
    check(host().art->setArtName(group, ai::UnicodeString("Color Bar")),
          "Unable to set color bar group name");
    Parameters parameters;
    parameters.symbol = ai::UnicodeString(type == 0 ? "Color Bar" : "Color Bar 40/80/100");
    if (!findSymbol(parameters.symbol))
        makeElementSymbol(parameters.symbol);
    writeProperties(group, parameters);
    return group;
}

} // namespace ColorBar
