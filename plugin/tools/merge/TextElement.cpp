/*
 * Turns host bounds into merge elements and unites their rectangles, seeded with the first
 * element's bounds so an all-zero default never enters a non-empty union.
 */
#include "plugin/tools/merge/TextElement.h"

namespace MergeTexts {

TextElement TextElement::fromBounds(sdk::ArtHandle art, const AIDoubleRect &bounds)
{
    return {.art = art, .bounds = Rect::fromBounds(bounds)};
}

Rect unionOf(std::span<const TextElement> elements)
{
    if (elements.empty())
        return {};
    Rect bounds = elements.front().bounds;
    for (const TextElement &element : elements.subspan(1))
        bounds = bounds.united(element.bounds);
    return bounds;
}

} // namespace MergeTexts
