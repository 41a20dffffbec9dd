/*
 * Measures artwork for the label: rectangle arithmetic, the active artboard, and the visible
 * extent of an element found by walking its tree. contentRect calls itself for each child through
 * forEachChild, unites what comes back and then cuts the union to the group's clipping paths. Host
 * failures go through checkError with a text naming the step. The comparisons rely on y growing
 * upward, so a rectangle's top is not below its bottom.
 */
#include "plugin/tools/conical-label/LabelArt.h"

#include "plugin/core/Exception.h"

#include "ai/ArtboardList.h"

#include <algorithm>

namespace ConicalLabel {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

// A template because the artboard rectangle's edges differ in precision between host versions; the
// casts widen either kind to double.
template<typename ArtboardRect>
Rect normalizedBoard(const ArtboardRect &r)
{
    return Rect::fromBounds({static_cast<double>(r.left), static_cast<double>(r.top),
                             static_cast<double>(r.right), static_cast<double>(r.bottom)});
}

} // namespace

Rect normalized(const AIDoubleRect &bounds)
{
    return Rect::fromBounds(bounds);
}

bool isEmpty(const Rect &r)
{
    return r.width() == 0 && r.height() == 0;
}

// The comparisons are strict, so a shared edge counts: art whose left edge is at 612 meets an
// artboard whose right edge is at 612.
bool meets(const Rect &a, const Rect &b)
{
    return !(a.left > b.right || b.left > a.right || a.top < b.bottom || b.top < a.bottom);
}

Rect intersected(const Rect &a, const Rect &b)
{
    if (!meets(a, b))
        return {};
    return {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool isInside(const Rect &inner, const Rect &outer)
{
    return inner.left >= outer.left && inner.left <= outer.right && inner.right >= outer.left &&
           inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.bottom <= outer.top && inner.top >= outer.bottom && inner.top <= outer.top;
}

Rect activeArtboardRect(const char *noActive, const char *noDimensions)
{
    ai::ArtboardList list;
    ai::ArtboardID index = -1;
    checkError(noActive, list.GetActive(index), FailureText::AsGiven);
    ai::ArtboardProperties properties;
    checkError(noDimensions, list.GetArtboardProperties(index, properties), FailureText::AsGiven);
    ai::ArtboardRect position;
    checkError(noDimensions, properties.GetPosition(position), FailureText::AsGiven);
    return normalizedBoard(position);
}

void forEachChild(sdk::ArtHandle container, const char *firstText, const char *nextText,
                  const std::function<void(sdk::ArtHandle)> &visit)
{
    const sdk::ArtSuite &art = *suites().art;
    sdk::ArtHandle child = nullptr;
    checkError(firstText, art.getFirstChild(container, &child), FailureText::AsGiven);
    // The visitor runs before the next sibling is asked for, and that request starts from the
    // child just visited, so a visitor must not delete or move it.
    while (child) {
        visit(child);
        checkError(nextText, art.getNextSibling(child, &child), FailureText::AsGiven);
    }
}

std::optional<Rect> contentRect(sdk::ArtHandle element)
{
    const sdk::ArtSuite &art = *suites().art;
    std::int32_t attributes = 0;
    checkError("Can't get the attributes of the art element",
               art.getArtUserAttributes(element, sdk::kArtLocked | sdk::kArtHidden, &attributes),
               FailureText::AsGiven);
    if (attributes != 0)
        return std::nullopt;
    std::int16_t type = 0;
    checkError("Can't get the type of enveloped art", art.getArtType(element, &type),
               FailureText::AsGiven);
    // A group's own bounds are not used, since they can take in hidden children; its extent is
    // built from the children below.
    if (type != sdk::kGroupArt) {
        AIDoubleRect bounds;
        checkError("Can't get the size of enveloped art", art.getArtBounds(element, &bounds),
                   FailureText::AsGiven);
        return normalized(bounds);
    }
    bool clipped = false;
    checkError("Can't get the clipping flag of the group",
               suites().group->getGroupClipped(element, &clipped), FailureText::AsGiven);
    Rect result;
    Rect clip;
    bool hasClip = false;
    forEachChild(element, "Can't get the first element of the group",
                 "Can't get the next art element of the group", [&](sdk::ArtHandle child) {
                     const std::optional<Rect> childContent = contentRect(child);
                     if (!childContent)
                         return;
                     const Rect childRect = *childContent;
                     // The first child's rectangle replaces the empty start value instead of being
                     // united with it, so the start value never widens the union.
                     result = isEmpty(result) ? childRect : result.united(childRect);
                     bool isClip = false;
                     // A failed query simply means the child is no clipping path; it does not end
                     // the walk.
                     if (clipped && suites().path->getPathIsClip(child, &isClip) == sdk::kNoError &&
                         isClip) {
                         clip = hasClip ? intersected(clip, childRect) : childRect;
                         hasClip = true;
                     }
                 });
    // With a clip from (20, 10) to (80, 40) and a path from (0, 5) to (90, 45), the union is 90 by
    // 40 and the result is the clip's 60 by 30.
    if (hasClip && !isEmpty(clip))
        result = intersected(clip, result);
    // A visible, unlocked group in which no child counts gives an empty rectangle, not nullopt, so
    // a caller has to tell the two apart.
    return result;
}

} // namespace ConicalLabel
