/*
 * Builds point and area frames around a story that must not be null, copies them with a story of
 * their own, and gives out ranges that follow the frame's text.
 */
#include "host/text/TextFrame.h"

#include <algorithm>
#include <stdexcept>

namespace host::text {

TextFrame::TextFrame(FrameGeometry geometry, std::shared_ptr<Story> story)
    : geometry_(geometry)
    , story_(std::move(story))
{
    if (!story_) {
        throw std::invalid_argument("a text frame needs a story");
    }
}

TextFrame TextFrame::pointText(Point anchor, const NormalStyle &style)
{
    FrameGeometry geometry;
    geometry.kind = FrameKind::Point;
    geometry.anchor = anchor;
    return TextFrame(geometry, std::make_shared<Story>(style));
}

TextFrame TextFrame::areaText(Rect area, const NormalStyle &style)
{
    FrameGeometry geometry;
    geometry.kind = FrameKind::Area;
    // Top becomes the larger y: left 10, top 0, right 0, bottom 20 turns into left 0, top 20,
    // right 10, bottom 0.
    geometry.area = {std::min(area.left, area.right), std::max(area.top, area.bottom),
                     std::max(area.left, area.right), std::min(area.top, area.bottom)};
    geometry.anchor = {geometry.area.left, geometry.area.top};
    return TextFrame(geometry, std::make_shared<Story>(style));
}

TextFrame TextFrame::clone() const
{
    return TextFrame(geometry_, std::make_shared<Story>(story_->content()));
}

TextRange TextFrame::textRange(bool includeOverflow) const
{
    // Leaving out the overflow costs a whole layout, since composition() composes anew on each
    // call.
    const int end = includeOverflow ? story_->size() : composition().composedEnd;
    return TextRange(story_, 0, end);
}

} // namespace host::text
