#include "plugin/tools/conical-label/ConicalLabelImpl.h"
#include "plugin/tools/conical-label/LabelArt.h"

#include "plugin/core/Exception.h"

// Artboard mode: the art of the active artboard selected, with a helper rectangle over the
// artboard so that the envelope takes the artboard's size.

namespace ConicalLabel {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// Selects the element when it overlaps `board` (touching edges meet); a group through its
// children. Locked and hidden elements are left alone.
bool selectOverlapping(sdk::ArtHandle element, const Rect &board)
{
    const sdk::ArtSuite &art = *suites().art;
    std::int32_t attributes = 0;
    require(art.getArtUserAttributes(element, sdk::kArtLocked | sdk::kArtHidden, &attributes),
            "Can't get the artwork attributes");
    if (attributes != 0)
        return false;
    AIDoubleRect bounds;
    require(art.getArtBounds(element, &bounds), "Can't get the artwork dimensions");
    if (!meets(board, normalized(bounds))) {
        require(art.setArtUserAttributes(element, sdk::kArtSelected, 0),
                "Can't reset the artwork selection");
        return false;
    }
    std::int16_t type = 0;
    require(art.getArtType(element, &type), "Can't get the artwork type");
    if (type != sdk::kGroupArt) {
        require(art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                "Can't set the artwork selection");
        return true;
    }
    require(art.setArtUserAttributes(element, sdk::kArtSelected, 0),
            "Can't reset the group selection");
    bool any = false;
    forEachChild(element, "Can't get the first artwork element of a group",
                 "Can't get the next artwork element of a group",
                 [&](sdk::ArtHandle child) { any = selectOverlapping(child, board) || any; });
    if (any)
        require(art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                "Can't set the artwork selection");
    return true;
}

} // namespace

void ConicalLabelImpl::selectArtboardArt()
{
    const sdk::SuitePointers &s = suites();
    const Rect board = activeArtboardRect("Can't get the active artboard",
                                          "Can't get the dimensions of the active artboard");
    std::int32_t layers = 0;
    require(s.layer->countLayers(&layers),
            "Can't get the number of layers of the current document");
    for (std::int32_t index = 0; index < layers; ++index) {
        sdk::LayerHandle layer = nullptr;
        require(s.layer->getNthLayer(index, &layer), "Can't get the layer of the current document");
        bool visible = false;
        bool editable = false;
        require(s.layer->getLayerVisible(layer, &visible), "Can't check if the layer is visible");
        require(s.layer->getLayerEditable(layer, &editable),
                "Can't check if the layer is editable");
        if (!visible || !editable)
            continue;
        require(s.layer->deselectArtOfLayer(layer), "Can't remove artwork selection for layer");
        sdk::ArtHandle group = nullptr;
        require(s.art->getFirstArtOfLayer(layer, &group), "Can't get the layer group");
        require(s.art->setArtUserAttributes(group, sdk::kArtSelected, 0),
                "Can't reset the layer group selection");
        forEachChild(group, "Can't get the first art of layer",
                     "Can't get the next artwork element of the layer",
                     [&](sdk::ArtHandle element) { selectOverlapping(element, board); });
    }

    sdk::ArtSetHandle set = nullptr;
    require(s.artSet->newArtSet(&set), "Can't create art set");
    sdk::ArtHandle first = nullptr;
    try {
        require(s.artSet->fillWithSelectedArt(set), "Can't get selected artwork");
        std::int32_t count = 0;
        require(s.artSet->countArtSet(set, &count), "Can't get the number of selected elements");
        if (count == 0)
            throw Exception(0, "There is no artwork in the current artboard");
        require(s.artSet->getArtSetItem(set, 0, &first), "Can't get layer artwork element");
    } catch (...) {
        s.artSet->disposeArtSet(set);
        throw;
    }
    require(s.artSet->disposeArtSet(set), "Can't delete artwork set");

    sdk::ArtHandle helper = nullptr;
    require(s.art->newArt(sdk::kPathArt, sdk::kPlaceAbove, first, &helper),
            "Can't create artwork boundaries helper object");
    s.art->setArtName(helper, ai::UnicodeString("Artboard Boundaries Helper"));
    const sdk::Point corners[] = {{board.left, board.bottom},
                                  {board.right, board.bottom},
                                  {board.right, board.top},
                                  {board.left, board.top}};
    sdk::PathSegment segments[4];
    for (int k = 0; k < 4; ++k)
        segments[k] = {corners[k], corners[k], corners[k], true};
    require(s.path->setPathSegments(helper, 0, 4, segments),
            "Can't add segments to the artwork boundaries helper object");
    require(s.path->setPathClosed(helper, true),
            "Can't make the artwork boundaries helper object closed");
    sdk::PathStyle style;
    style.fillPaint = false;
    style.fill.kind = sdk::kNoneColor;
    style.strokePaint = false;
    style.stroke.kind = sdk::kNoneColor;
    style.strokeWidth = 0;
    style.resolution = 800;
    require(s.pathStyle->setPathStyle(helper, style),
            "Can't configure the artwork boundaries helper object styles");
    require(s.art->setArtUserAttributes(helper, sdk::kArtSelected, sdk::kArtSelected),
            "Can't add the artwork boundaries helper object to selection");
}

} // namespace ConicalLabel
