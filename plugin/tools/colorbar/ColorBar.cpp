/*
 * Rebuilds a bar group from the parameters stored on it and the inks of the document. rebuild
 * compares the current ink names with the stored signature, and when they differ or it is forced,
 * it empties the group and places one painted copy of the source element per ink and repeat. Each
 * copy passes through placeCopy and colourCopy, with a shared Grid giving its position, and the
 * united bounds of the copies then set the clipping area. The stored entry is the authority:
 * parameters are read from the group again at each rebuild.
 */
#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/tools/colorbar/BarArt.h"

#include "plugin/core/ArtTree.h"
#include "plugin/tools/colorbar/Grid.h"

#include "plugin/core/BuildSettings.h"
#include "plugin/core/Exception.h"

#include "ai/ArtboardList.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ColorBar {

namespace {

constexpr std::int32_t kTransformFlags = 0x41;

const sdk::SuitePointers &host()
{
    return sdk::suites();
}

// The smallest rectangle holding both normalised rectangles.
AIDoubleRect unite(const AIDoubleRect &a, const AIDoubleRect &b)
{
    // Both rectangles need top >= bottom, or the result shrinks. For example, 0, 50, 50, 0 and 60,
    // 50, 110, 0 give 0, 50, 110, 0.
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Gives the copy its entry's colour and paints it; an ink without a colour in the document
// gets a placeholder in the copy's place instead.
void colourCopy(sdk::ArtHandle group, sdk::ArtHandle copy, const InkEntry &entry,
                const AIDoubleRect &area)
{
    // `color` is what the copy is painted with, whatever its source; `temporary` is set only for a
    // colour created here, which has to be disposed of again.
    sdk::CustomColorHandle color = nullptr;
    sdk::CustomColorHandle temporary = nullptr;
    // Process is tested first, so an entry that is also missing is painted with a temporary colour
    // and still hidden at the end.
    if (entry.process) {
        checkError("Unable to create custom color",
                   host().customColor->newCustomColor(
                       entry.definition, ai::UnicodeString("Quillset Custom Temp ") + entry.name,
                       &temporary),
                   FailureText::AsGiven);
        color = temporary;
    } else if (entry.missing) {
        host().customColor->getRegistrationColor(&color);
    } else {
        host().customColor->findCustomColor(entry.name, &color);
    }
    // Neither lookup above is checked for errors; a handle that is still null is what leads here.
    // The copy is removed first, so the placeholder takes its place instead of covering it.
    if (!color) {
        host().art->disposeArt(copy);
        placeholder(group, area, entry.name);
        return;
    }
    sdk::ate::ApplicationPaintRef paintRef = nullptr;
    checkError("Unable to create text paint color",
               host().atePaint->paintFromColor(customColor(color, 0), &paintRef),
               FailureText::AsGiven);
    const ATE::IApplicationPaint held(paintRef); // released with this scope
    paint(copy, {color, &held, entry.name, shortInk(entry.name)});
    // Disposal waits until painting is done, since both the ink and its text paint were made from
    // this colour. Colours found in the document are left alone.
    if (temporary)
        host().customColor->disposeCustomColor(temporary);
    // A missing ink's copy is hidden, not deleted. Its bounds were measured earlier, so it still
    // takes up its place in the bar.
    if (entry.missing)
        host().art->setArtUserAttributes(copy, sdk::kArtHidden, sdk::kArtHidden);
}

// A copy of `source` at the bottom of the bar for the entry, moved to its place, named and
// painted; gives its bounds in place.
AIDoubleRect placeCopy(sdk::ArtHandle group, sdk::ArtHandle source, const InkEntry &entry,
                       Grid &grid)
{
    // Each copy goes below the ones already there, so the first entry ends up uppermost.
    sdk::ArtHandle copy = nullptr;
    checkError("Unable to create a copy of color bar element",
               host().art->duplicateArt(source, sdk::kPlaceInsideOnBottom, group, &copy),
               FailureText::AsGiven);
    const AIDoubleRect before = boundsOf(copy, "Unable to get symbol bounds");
    checkError("Unable to transform art",
               host().transformArt->transformArt(copy, grid.moveTo(before), 1, kTransformFlags),
               FailureText::AsGiven);
    // The copy is measured again because the move changed its bounds. Normalising them here is
    // what lets rebuild unite them directly.
    const AIDoubleRect placed =
        normalised(boundsOf(copy, "Unable to get the transformed art boundaries"));
    host().art->setArtName(copy, entry.name);
    colourCopy(group, copy, entry, placed);
    // The grid moves on for hidden copies and placeholders too, so every ink keeps its own cell.
    // It gets the same bounds as moveTo did, those from before the move.
    grid.advance(before);
    return placed;
}

// Makes the rectangle `mask` a transparent clipping path on top of `group`, and `group` a
// clipping group.
void clipWith(sdk::ArtHandle mask, sdk::ArtHandle group)
{
    checkError("Unable to make clipping mask transparent",
               host().pathStyle->setPathStyle(mask, transparentStyle()), FailureText::AsGiven);
    // The mask was created without a parent; this call is what puts it into the group it is to
    // clip.
    checkError("Unable to place clipping mask inside the group",
               host().art->reorderArt(mask, sdk::kPlaceInsideOnTop, group), FailureText::AsGiven);
    checkError("Unable to make the group a clipping group",
               host().group->setGroupClipped(group, true), FailureText::AsGiven);
    checkError("Unable to make the rect a clipping rect", host().path->setPathIsClip(mask, true),
               FailureText::AsGiven);
}

// At the bottom of the bar, a locked group clipped to nothing that holds one instance of the
// symbol, so that the symbol stays in use while the bar shows only copies of its art.
void addHiddenSymbolCopy(sdk::ArtHandle group, sdk::SymbolHandle symbol, const AIDoubleRect &area)
{
    sdk::ArtHandle hidden = nullptr;
    checkError("Unable to create a hidden symbol clipping group",
               host().art->newArt(sdk::kGroupArt, sdk::kPlaceInsideOnBottom, group, &hidden),
               FailureText::AsGiven);
    checkError("Error naming a hidden symbol group in the color bar",
               host().art->setArtName(
                   hidden, ai::UnicodeString("A group to hide the color bar symbol copy")),
               FailureText::AsGiven);
    checkError("Error locking a hidden symbol group in the color bar",
               host().art->setArtUserAttributes(hidden, sdk::kArtLocked, sdk::kArtLocked),
               FailureText::AsGiven);
    sdk::ArtHandle mask = nullptr;
    // The arguments run top, left, bottom, right, unlike the order in AIDoubleRect. For an area of
    // 0, 50, 110, 0 the mask is a 0.01 by 0.01 square at the lower left corner, from (0, 0) to
    // (0.01, 0.01).
    checkError("Unable to create empty clip rect",
               host().shapeConstruction->newRectangleFromEdges(
                   area.bottom + 0.01, area.left, area.bottom, area.left + 0.01, false, &mask),
               FailureText::AsGiven);
    checkError("Error naming a hidden symbol group in the color bar",
               host().art->setArtName(mask, ai::UnicodeString("An empty clipping mask")),
               FailureText::AsGiven);
    clipWith(mask, hidden);
    sdk::ArtHandle instance = nullptr;
    // Centring the instance on the bar keeps the middle of the hidden art within the bar's area:
    // 0, 50, 110, 0 gives the point (55, 25).
    const sdk::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    checkError("Error adding a hidden symbol copy to the color bar",
               host().symbol->placeSymbolCentered(symbol, centre, sdk::kPlaceInsideOnBottom, hidden,
                                                  &instance),
               FailureText::AsGiven);
    checkError("Error naming a hidden symbol copy in the color bar",
               host().art->setArtName(instance, ai::UnicodeString("Hidden color bar symbol copy")),
               FailureText::AsGiven);
}

// Clips the bar to `area` with a transparent rectangle on top.
void clipTo(sdk::ArtHandle group, const AIDoubleRect &area)
{
    sdk::ArtHandle clip = nullptr;
    checkError("Error creating clipping mask rect",
               host().shapeConstruction->newRectangleFromEdges(area.top, area.left, area.bottom,
                                                               area.right, false, &clip),
               FailureText::AsGiven);
    clipWith(clip, group);
}

} // namespace

AIDoubleRect activeArtboardRect()
{
    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    checkError("Unable to get document artboards", list.GetCount(count), FailureText::AsGiven);
    ai::ArtboardID active = 0;
    checkError("Unable to get the active artboard", list.GetActive(active), FailureText::AsGiven);
    ai::ArtboardProperties properties;
    checkError("Unable to get the active artboard's properties",
               list.GetArtboardProperties(active, properties), FailureText::AsGiven);
    // The precision of the running build's SDK: single in the builds for 22 and 23.
    if (buildSettings().majorVersion <= 23) {
        // The single-precision edges widen to double on return, so callers get the same type from
        // either branch.
        sdk::SingleRect position;
        checkError("Unable to get the active artboard's boundaries",
                   properties.getPositionSingle(position), FailureText::AsGiven);
        return {position.left, position.top, position.right, position.bottom};
    }
    AIDoubleRect position;
    checkError("Unable to get the active artboard's boundaries",
               properties.getPositionDouble(position), FailureText::AsGiven);
    return position;
}

// ---------------------------------------------------------------- ColorBar

ColorBar::ColorBar(sdk::ArtHandle group, const ai::ColorSpace &colorSpace, bool force)
    : force(force)
    , barGroup(group)
    , colorSpace(colorSpace)
{
    auto [found, parameters] = parseProperties(group);
    if (!found)
        throw std::runtime_error("Can't create ColorBar object without a real colorbar");
    params = parameters;
    // Measured once, while the old art is still there. rebuild empties the group before it lays
    // out the copies, and by then the bar's place could no longer be read from it.
    initialBounds = boundsOf(group, "Unable to get initial group bounds");
    // A right edge left of the left edge encloses nothing, so the bar starts from the active
    // artboard instead. A width of exactly 0 is kept.
    if (initialBounds.right - initialBounds.left < 0)
        initialBounds = activeArtboardRect();
}

void ColorBar::setParameters(const Parameters &parameters)
{
    params = parameters;
    // Writing at once is necessary because rebuild reads the entry again and would otherwise
    // overwrite these values with the old ones.
    writeProperties(barGroup, params);
}

bool ColorBar::rebuild()
{
    auto [found, parameters] = parseProperties(barGroup);
    if (!found)
        throw std::runtime_error("This is not a color bar");
    params = parameters;
    const std::vector<InkEntry> entries = inkEntries(utils::getInks(colorSpace), params.colors);
    // The names are joined in entry order, so "Cyan" and "Magenta" give "CyanMagenta", and a
    // changed order counts as a change too.
    ai::UnicodeString signature;
    for (const InkEntry &entry : entries)
        signature += entry.name;
    // Only the ink names are compared. A change to other parameters, such as the number of
    // repeats, leads to new art only when forced or when the stored id differs as well.
    if (signature == params.id && !force)
        return false;
    params.id = signature;
    writeProperties(barGroup, params);

    // The last child first: each one then leaves the end of the group's list, so a bar of
    // thousands of elements is emptied in time proportional to them.
    const std::vector<sdk::ArtHandle> children = utils::children(barGroup);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        host().art->disposeArt(*child);

    const sdk::SymbolHandle symbol = findSymbol(params.symbol);
    // `source` is either the symbol's own art, which is only copied from, or a placeholder created
    // inside the bar itself, which has to be removed later.
    sdk::ArtHandle source = nullptr;
    if (symbol)
        checkError("Unable to get symbol art", host().symbol->getSymbolArt(symbol, &source),
                   FailureText::AsGiven);
    else
        source = placeholder(barGroup, {0, 0, 50, 50}, params.symbol);

    // One grid serves all repeats, so each repeat continues where the one before ended.
    Grid grid(params, initialBounds);
    // Starting from a zero rectangle would stretch the area to the origin: a first copy at 100,
    // 300, 114, 286 would give 0, 300, 114, 0. The optional lets the first copy set the area
    // alone.
    std::optional<AIDoubleRect> united;
    for (int repeat = 0; repeat < params.repeats; ++repeat) {
        for (const InkEntry &entry : entries) {
            const AIDoubleRect placed = placeCopy(barGroup, source, entry, grid);
            united = united ? unite(*united, placed) : placed;
        }
    }
    const AIDoubleRect area = united.value_or(AIDoubleRect{0, 0, 0, 0});

    // The placeholder can go only now, since every copy in the loop was duplicated from it.
    if (!symbol)
        host().art->disposeArt(source);
    else
        addHiddenSymbolCopy(barGroup, symbol, area);
    // Without entries or repeats the area is all zeros and no clip is made. An area with only one
    // side of zero length is still clipped. The clip comes last so that it lies on top of all
    // other children.
    if (!(area.right - area.left == 0 && area.top - area.bottom == 0))
        clipTo(barGroup, area);
    return true;
}

} // namespace ColorBar
