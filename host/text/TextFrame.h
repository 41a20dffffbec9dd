#pragma once

#include "host/text/Composer.h"
#include "host/text/Story.h"
#include "host/text/TextRange.h"

#include <memory>

namespace host::text {

// A text frame's own data: where its text goes and its story. An area frame keeps a copy of its
// area, so the path it was made from may go away.
class TextFrame
{
public:
    TextFrame(FrameGeometry geometry, std::shared_ptr<Story> story);

    static TextFrame pointText(Point anchor, const NormalStyle &style);
    // Area text in the given rectangle (its corners in any order).
    static TextFrame areaText(Rect area, const NormalStyle &style);

    const FrameGeometry &geometry() const { return geometry_; }
    void setGeometry(const FrameGeometry &geometry) { geometry_ = geometry; }
    const std::shared_ptr<Story> &story() const { return story_; }

    // A frame with its own copy of the story.
    TextFrame clone() const;

    Composition composition() const { return compose(story_->content(), geometry_); }
    Rect bounds() const { return composition().bounds; }
    // The frame's text, with the overflow or only what the frame shows.
    TextRange textRange(bool includeOverflow) const;

private:
    FrameGeometry geometry_;
    std::shared_ptr<Story> story_;
};

} // namespace host::text
