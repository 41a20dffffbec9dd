/*
 * Turns the active artboard into a selection that an envelope can be made from. selectArtboardArt
 * walks the visible, editable layers and hands each top-level element to selectOverlapping, which
 * goes down into groups and sets or clears the selected flag by the board's rectangle. The first
 * selected element then gives the place for the helper path, which joins the selection last. In
 * artboard mode ConicalLabelImpl::prepare calls this before it checks the selection and creates
 * the envelope, as both work on what is selected here.
 */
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
    checkError("Can't get the artwork attributes",
               art.getArtUserAttributes(element, sdk::kArtLocked | sdk::kArtHidden, &attributes),
               FailureText::AsGiven);
    // Leaves before the selected flag is touched, and a locked or hidden group keeps its children
    // out of the walk too.
    if (attributes != 0)
        return false;
    AIDoubleRect bounds;
    checkError("Can't get the artwork dimensions", art.getArtBounds(element, &bounds),
               FailureText::AsGiven);
    // A group that misses the board ends here without a visit to its children: with a board from 0
    // to 400 across, one from 450 to 500 is only deselected.
    if (!meets(board, normalized(bounds))) {
        checkError("Can't reset the artwork selection",
                   art.setArtUserAttributes(element, sdk::kArtSelected, 0), FailureText::AsGiven);
        return false;
    }
    std::int16_t type = 0;
    checkError("Can't get the artwork type", art.getArtType(element, &type), FailureText::AsGiven);
    if (type != sdk::kGroupArt) {
        checkError("Can't set the artwork selection",
                   art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                   FailureText::AsGiven);
        return true;
    }
    // The group's own flag starts cleared, since its bounds may meet the board while its children
    // lie elsewhere, such as one on each side of it.
    checkError("Can't reset the group selection",
               art.setArtUserAttributes(element, sdk::kArtSelected, 0), FailureText::AsGiven);
    bool any = false;
    // The recursive call stands left of ||, so it runs for each child; with the operands swapped,
    // the first selected child would keep later ones from being visited.
    forEachChild(element, "Can't get the first artwork element of a group",
                 "Can't get the next artwork element of a group",
                 [&](sdk::ArtHandle child) { any = selectOverlapping(child, board) || any; });
    if (any)
        checkError("Can't set the artwork selection",
                   art.setArtUserAttributes(element, sdk::kArtSelected, sdk::kArtSelected),
                   FailureText::AsGiven);
    return true;
}

} // namespace

void ConicalLabelImpl::selectArtboardArt()
{
    const sdk::SuitePointers &s = suites();
    const Rect board = activeArtboardRect("Can't get the active artboard",
                                          "Can't get the dimensions of the active artboard");
    std::int32_t layers = 0;
    checkError("Can't get the number of layers of the current document",
               s.layer->countLayers(&layers), FailureText::AsGiven);
    for (std::int32_t index = 0; index < layers; ++index) {
        sdk::LayerHandle layer = nullptr;
        checkError("Can't get the layer of the current document",
                   s.layer->getNthLayer(index, &layer), FailureText::AsGiven);
        bool visible = false;
        bool editable = false;
        checkError("Can't check if the layer is visible", s.layer->getLayerVisible(layer, &visible),
                   FailureText::AsGiven);
        checkError("Can't check if the layer is editable",
                   s.layer->getLayerEditable(layer, &editable), FailureText::AsGiven);
        if (!visible || !editable)
            continue;
        // Drops what was selected before the run, so that the overlap with the board decides what
        // this layer contributes.
        checkError("Can't remove artwork selection for layer", s.layer->deselectArtOfLayer(layer),
                   FailureText::AsGiven);
        sdk::ArtHandle group = nullptr;
        checkError("Can't get the layer group", s.art->getFirstArtOfLayer(layer, &group),
                   FailureText::AsGiven);
        // The walk below starts at the layer group's children, so the group's own flag has to be
        // cleared here.
        checkError("Can't reset the layer group selection",
                   s.art->setArtUserAttributes(group, sdk::kArtSelected, 0), FailureText::AsGiven);
        forEachChild(group, "Can't get the first art of layer",
                     "Can't get the next artwork element of the layer",
                     [&](sdk::ArtHandle element) { selectOverlapping(element, board); });
    }

    sdk::ArtSetHandle set = nullptr;
    checkError("Can't create art set", s.artSet->newArtSet(&set), FailureText::AsGiven);
    sdk::ArtHandle first = nullptr;
    try {
        checkError("Can't get selected artwork", s.artSet->fillWithSelectedArt(set),
                   FailureText::AsGiven);
        std::int32_t count = 0;
        checkError("Can't get the number of selected elements", s.artSet->countArtSet(set, &count),
                   FailureText::AsGiven);
        // Without this check item 0 would be asked of an empty set; the throw also comes before a
        // helper is made.
        if (count == 0)
            throw Exception(0, "There is no artwork in the current artboard");
        checkError("Can't get layer artwork element", s.artSet->getArtSetItem(set, 0, &first),
                   FailureText::AsGiven);
    } catch (...) {
        // The result is ignored here so that the first failure is the one that reaches the caller.
        s.artSet->disposeArtSet(set);
        throw;
    }
    checkError("Can't delete artwork set", s.artSet->disposeArtSet(set), FailureText::AsGiven);

    sdk::ArtHandle helper = nullptr;
    checkError("Can't create artwork boundaries helper object",
               s.art->newArt(sdk::kPathArt, sdk::kPlaceAbove, first, &helper),
               FailureText::AsGiven);
    s.art->setArtName(helper, ai::UnicodeString("Artboard Boundaries Helper"));
    // Corners in order round the edge, so that the closed path doesn't cross itself: for a board
    // 400 wide and 300 high with its lower left at 0, 0 they are (0, 0), (400, 0), (400, 300), (0,
    // 300).
    const sdk::Point corners[] = {{board.left, board.bottom},
                                  {board.right, board.bottom},
                                  {board.right, board.top},
                                  {board.left, board.top}};
    sdk::PathSegment segments[4];
    // Both control points sit on the anchor, which makes the sides straight.
    for (int k = 0; k < 4; ++k)
        segments[k] = {corners[k], corners[k], corners[k], true};
    checkError("Can't add segments to the artwork boundaries helper object",
               s.path->setPathSegments(helper, 0, 4, segments), FailureText::AsGiven);
    checkError("Can't make the artwork boundaries helper object closed",
               s.path->setPathClosed(helper, true), FailureText::AsGiven);
    sdk::PathStyle style;
    style.fillPaint = false;
    style.fill.kind = sdk::kNoneColor;
    style.strokePaint = false;
    style.stroke.kind = sdk::kNoneColor;
    style.strokeWidth = 0;
    style.resolution = 800;
    checkError("Can't configure the artwork boundaries helper object styles",
               s.pathStyle->setPathStyle(helper, style), FailureText::AsGiven);
    checkError("Can't add the artwork boundaries helper object to selection",
               s.art->setArtUserAttributes(helper, sdk::kArtSelected, sdk::kArtSelected),
               FailureText::AsGiven);
}

} // namespace ConicalLabel
