#include "plugin/tools/merge/TextElement.h"

#include <algorithm>
#include <utility>

namespace MergeTexts {

TextElement TextElement::fromBounds(sdk::ArtHandle art, const AIDoubleRect &bounds)
{
    TextElement element;
    element.art = art;
    element.left = bounds.left;
    element.right = bounds.right;
    if (element.left > element.right)
        std::swap(element.left, element.right);
    element.minY = bounds.bottom;
    element.maxY = bounds.top;
    if (element.minY > element.maxY)
        std::swap(element.minY, element.maxY);
    return element;
}

Bounds unionOf(std::span<const TextElement> elements)
{
    if (elements.empty())
        return {};
    const TextElement &first = elements.front();
    Bounds bounds{first.left, first.minY, first.right, first.maxY};
    for (const TextElement &element : elements.subspan(1)) {
        bounds.left = std::min(bounds.left, element.left);
        bounds.minY = std::min(bounds.minY, element.minY);
        bounds.right = std::max(bounds.right, element.right);
        bounds.maxY = std::max(bounds.maxY, element.maxY);
    }
    return bounds;
}

} // namespace MergeTexts
