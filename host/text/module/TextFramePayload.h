#pragma once

#include "host/text/Composer.h"
#include "host/text/StoryContent.h"

#include "host/model/ArtPayload.h"

#include <optional>

namespace host::text {

// A text frame art's own data in the document: where its text goes and its story, kept as the
// art's payload (kind "text-frame"), so undo, duplication and the document file cover it.
// Immutable like every payload: a change makes a new one (see LiveFrame).
class TextFramePayload final : public model::ArtPayload
{
public:
    static constexpr const char *kKind = "text-frame";

    TextFramePayload(FrameGeometry geometry, StoryContent story);

    const FrameGeometry &geometry() const { return geometry_; }
    const StoryContent &story() const { return story_; }
    // The composition of the story in the frame (made once).
    const Composition &composition() const;

    std::string kind() const override { return kKind; }
    std::unique_ptr<model::ArtPayload> clone() const override;
    nlohmann::json save() const override;
    // The first line of the text, as the host names unnamed text frames.
    std::string defaultName() const override;
    std::optional<model::Rect> bounds() const override;
    std::unique_ptr<model::ArtPayload> translated(double dx, double dy) const override;
    // Custom colours of the story's fills and strokes, held there by name.
    void addCustomColorsUsed(std::vector<std::string> &names) const override;
    std::unique_ptr<model::ArtPayload>
    afterCustomColorChange(const model::CustomColorChange &change) const override;

    // Lets the document file read text frames.
    static void registerKind();

private:
    FrameGeometry geometry_;
    StoryContent story_;
    mutable std::optional<Composition> composition_;
};

} // namespace host::text
