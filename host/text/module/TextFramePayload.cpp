/*
 * Holds the geometry and story of a text frame as the payload of its art, and lays the text out on
 * demand. Operations that change something, such as moving the frame or following a custom colour
 * change, return a new payload and leave this one as it was. Custom colours are referred to by
 * name, both in the character runs and in the story's own style, so code that looks for them
 * visits both places.
 */
#include "host/text/module/TextFramePayload.h"

#include "host/text/FontCatalog.h"
#include "host/text/TextFormat.h"
#include "host/text/Utf.h"

#include "host/model/PathStyle.h"

#include <algorithm>
#include <memory>

namespace host::text {

namespace {
constexpr size_t kNameLength = 40;
// Calls `visit` with every paint of the features: their fill and their stroke.
template<class Chars, class Visit>
void forEachPaint(Chars &chars, Visit &&visit)
{
    // Works on const features for searching and on mutable ones for rewriting; a paint that is not
    // set is skipped.
    for (auto *paint : {&chars.fillColor, &chars.strokeColor}) {
        if (*paint) {
            visit(**paint);
        }
    }
}

bool paintsWith(const StoryContent &story, const std::string &name)
{
    bool found = false;
    auto check = [&](const TextPaint &paint) {
        found = found || (paint.kind == TextPaint::Kind::Custom && paint.customColor == name);
    };
    story.attributes.forEachRun(
        [&](std::size_t, std::size_t, const CharAttributes &a) { forEachPaint(a.chars, check); });
    // The story's style can name a colour that no character run uses, so it is checked as well.
    forEachPaint(story.style.chars, check);
    return found;
}

TextPaint processPaint(const model::CustomColorDefinition &definition, double tint)
{
    // The tint goes into the process colour here, as the resulting paint no longer refers to the
    // custom colour.
    const model::Color c = model::processEquivalent(definition, tint);
    const auto &v = c.components;
    return c.kind == model::ColorKind::Cmyk ? TextPaint::cmyk(v[0], v[1], v[2], v[3])
                                            : TextPaint::rgb(v[0], v[1], v[2]);
}

} // namespace

TextFramePayload::TextFramePayload(FrameGeometry geometry, StoryContent story)
    : geometry_(geometry)
    , story_(std::move(story))
{}

const Composition &TextFramePayload::composition() const
{
    // Composed at the first request and kept; geometry and story stay fixed in a payload, so the
    // result remains valid.
    if (!composition_) {
        composition_ = compose(story_, geometry_);
    }
    return *composition_;
}

std::unique_ptr<model::ArtPayload> TextFramePayload::clone() const
{
    // The composition is not passed on; the copy composes again when asked.
    return std::make_unique<TextFramePayload>(geometry_, story_);
}

nlohmann::json TextFramePayload::save() const
{
    // From the story itself: saving makes no copy of it.
    return frameToJson(geometry_, story_);
}

std::string TextFramePayload::defaultName() const
{
    const auto &text = story_.text;
    size_t end = 0;
    // Stops at the first break or after 40 UTF-16 units: "Title", a paragraph break and "Body"
    // give "Title". Empty text gives an empty name.
    while (end < text.size() && end < kNameLength && text[end] != kParagraphBreak &&
           text[end] != kLineBreak) {
        ++end;
    }
    return utf16ToUtf8(text.substr(0, end));
}

std::optional<model::Rect> TextFramePayload::bounds() const
{
    const Rect r = composition().bounds;
    return model::Rect{r.left, r.top, r.right, r.bottom};
}

std::unique_ptr<model::ArtPayload> TextFramePayload::translated(double dx, double dy) const
{
    FrameGeometry moved = geometry_;
    // Anchor and area move together. With dx 5, an area from 10 to 110 becomes 15 to 115 and keeps
    // its width of 100.
    moved.anchor = {moved.anchor.x + dx, moved.anchor.y + dy};
    moved.area = {moved.area.left + dx, moved.area.top + dy, moved.area.right + dx,
                  moved.area.bottom + dy};
    return std::make_unique<TextFramePayload>(moved, story_);
}

void TextFramePayload::addCustomColorsUsed(std::vector<std::string> &names) const
{
    auto add = [&](const TextPaint &paint) {
        // The list may already hold names from the caller, so a name is added only if it is not
        // there yet.
        if (paint.kind == TextPaint::Kind::Custom &&
            std::find(names.begin(), names.end(), paint.customColor) == names.end()) {
            names.push_back(paint.customColor);
        }
    };
    story_.attributes.forEachRun(
        [&](std::size_t, std::size_t, const CharAttributes &a) { forEachPaint(a.chars, add); });
    forEachPaint(story_.style.chars, add);
}

std::unique_ptr<model::ArtPayload>
TextFramePayload::afterCustomColorChange(const model::CustomColorChange &change) const
{
    // Null tells the caller that this payload does not use the colour and needs no replacement.
    if (!paintsWith(story_, change.name)) {
        return nullptr;
    }
    auto follow = [&](TextPaint &paint) {
        if (paint.kind != TextPaint::Kind::Custom || paint.customColor != change.name) {
            return;
        }
        // A rename keeps the paint custom with its tint; otherwise the paint becomes a process
        // colour worked out from the definition and that tint.
        if (change.renamedTo) {
            paint.customColor = *change.renamedTo;
        } else {
            paint = processPaint(change.definition, paint.tint);
        }
    };
    // Edits a copy, so a holder of the present payload still sees the old colours.
    StoryContent story = story_;
    story.attributes.update(0, story.attributes.size(),
                            [&](CharAttributes &a) { forEachPaint(a.chars, follow); });
    forEachPaint(story.style.chars, follow);
    return std::make_unique<TextFramePayload>(geometry_, std::move(story));
}

void TextFramePayload::registerKind()
{
    // Counterpart of save(): rebuilds the frame from its JSON with the system font catalog and
    // keeps just geometry and content.
    model::PayloadRegistry::add(kKind, [](const nlohmann::json &data) {
        TextFrame frame = frameFromJson(data, FontCatalog::system());
        return std::make_unique<TextFramePayload>(frame.geometry(), frame.story()->content());
    });
}

} // namespace host::text
