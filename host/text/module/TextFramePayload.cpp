#include "host/text/module/TextFramePayload.h"

#include "host/text/FontCatalog.h"
#include "host/text/TextFormat.h"
#include "host/text/Utf.h"

#include <memory>

namespace host::text {

namespace {
constexpr size_t kNameLength = 40;
} // namespace

TextFramePayload::TextFramePayload(FrameGeometry geometry, StoryContent story)
    : geometry_(geometry)
    , story_(std::move(story))
{}

const Composition &TextFramePayload::composition() const
{
    if (!composition_) {
        composition_ = compose(story_, geometry_);
    }
    return *composition_;
}

std::unique_ptr<model::ArtPayload> TextFramePayload::clone() const
{
    return std::make_unique<TextFramePayload>(geometry_, story_);
}

nlohmann::json TextFramePayload::save() const
{
    return frameToJson(TextFrame(geometry_, std::make_shared<Story>(story_)));
}

std::string TextFramePayload::defaultName() const
{
    const auto &text = story_.text;
    size_t end = 0;
    while (end < text.size() && end < kNameLength && text[end] != kParagraphBreak &&
           text[end] != kLineBreak) {
        ++end;
    }
    return utf16ToUtf8(std::u16string_view(text).substr(0, end));
}

std::optional<model::Rect> TextFramePayload::bounds() const
{
    const Rect r = composition().bounds;
    return model::Rect{r.left, r.top, r.right, r.bottom};
}

void TextFramePayload::registerKind()
{
    model::PayloadRegistry::add(kKind, [](const nlohmann::json &data) {
        TextFrame frame = frameFromJson(data, FontCatalog::system());
        return std::make_unique<TextFramePayload>(frame.geometry(), frame.story()->content());
    });
}

} // namespace host::text
